#pragma once
// One page of a property sheet: a dialog of controls by id that lives in the
// sheet's tab widget. A page may refuse to be left (OnKillActive returning
// false keeps it on top, also when OK is pressed), learns when it is shown
// (OnSetActive) and stores its values when the sheet is closed with OK or
// Apply (OnApply).
#include "platform/ui/Dialog.h"

namespace platform {

class PropertySheet;

class PropertyPage : public Dialog {
public:
    explicit PropertyPage(const std::string& caption = std::string());

    std::string GetCaption() const { return caption_; }
    // A new caption, shown at once on the page's tab.
    void SetCaption(const std::string& caption);
    PropertySheet* GetSheet() const { return sheet_; }

    // Marks the page changed, which enables the sheet's Apply button.
    void SetModified(bool changed = true);
    bool IsModified() const { return modified_; }

    // True when the page may be left; checks and stores its fields.
    virtual bool OnKillActive();
    // Called each time the page comes on top (the result is not used).
    virtual bool OnSetActive();
    // OK or Apply: default OnOK(), then true. False keeps the sheet open on this page.
    virtual bool OnApply();
    // Cancel of the sheet: default OnCancel().
    virtual void OnReset();

protected:
    // On a page, OK and Cancel belong to the sheet: these do not end anything.
    void OnOK() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class PropertySheet;
    std::string caption_;
    PropertySheet* sheet_ = nullptr;
    bool modified_ = false;
};

}  // namespace platform
