#pragma once
// What the shape, ring and groove dialogs share: the Color button (5800)
// with its refusal of black, and the colour the caller sets before the
// dialog opens and reads after it closes.
#include "platform/ui/Dialog.h"

class CShapeDlgBase : public platform::Dialog {
public:
    enum : int { IDC_COLOR = 5800 };

    CShapeDlgBase(QWidget* parent, const std::string& caption);

    platform::COLORREF m_color = 0xFFFFFF;

protected:
    // Adds the Color button and OK and Cancel.
    void AddButtons();
    // The system colour chooser on the colour; false when cancelled.
    virtual bool ChooseColor(platform::COLORREF& color);

private:
    void OnColor();
};
