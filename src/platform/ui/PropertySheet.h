#pragma once
// A property sheet: a dialog with a tab of pages above OK, Cancel and an
// optional Apply button. Changing the tab asks the page being left
// (OnKillActive), which may refuse; OK asks the active page, then applies
// every page that has been shown and closes with IDOK; Cancel resets them
// and closes with IDCANCEL.
#include "platform/ui/Dialog.h"

#include <QPointer>

#include <vector>

class QTabWidget;

namespace platform {

class PropertyPage;

// Id of the Apply button.
constexpr int ID_APPLY_NOW = 0x3021;

class PropertySheet : public Dialog {
public:
    explicit PropertySheet(const std::string& caption, QWidget* parent = nullptr,
                           bool withApply = false);
    // Hands the pages back to their owner instead of deleting them.
    ~PropertySheet() override;

    // Pages are not owned (they are usually members of the sheet's owner).
    // Add them before the sheet is shown.
    void AddPage(PropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* GetPage(int index) const;
    PropertyPage* GetActivePage() const { return GetPage(active_); }
    int GetActiveIndex() const { return active_; }
    int GetPageIndex(const PropertyPage* page) const;
    // Leaves the active page (which may refuse) and shows the other one.
    bool SetActivePage(int index);
    bool SetActivePage(PropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    // The first page to show when the sheet opens.
    void SetStartPage(int index) { startPage_ = index; }

    // Apply: the active page must let go, then every shown page applies.
    bool Apply();
    void UpdateApplyButton();

    QTabWidget* Tabs() const { return tabs_; }

    // The sheet's own context when it has one, else the active page's.
    unsigned HelpContext() const override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool ActivatePage(int index);
    void OnTabChanged(int index);
    bool ApplyShownPages();

    QTabWidget* tabs_ = nullptr;
    std::vector<QPointer<PropertyPage>> pages_;  // a page may go before the sheet
    std::vector<bool> shown_;
    int active_ = -1;
    int startPage_ = 0;
    bool switching_ = false;
};

}  // namespace platform
