#pragma once
// What the pattern dialogs share: the values they edit, the modify flag, the
// input mode, the Color button (black refused) and the field readers'
// settings (every double re-shown with five decimals).
#include "commands/patterns/PatternCommands.h"
#include "platform/ui/Dialog.h"

class CPatternDlgBase : public platform::Dialog {
public:
    enum : int { IDC_COLOR = 1290 };

    CPatternDlgBase(QWidget* parent, const std::string& caption);

    // The values shown on opening (with the modify flag, the input mode and
    // the colour) and taken over on OK.
    CPatternValues m_values;

protected:
    // The colour chooser on the colour; false when cancelled.
    virtual bool ChooseColor(platform::COLORREF& colour);
    void OnColor();
    void AddColorButton();

    // Field helpers: a double shown as the field readers write it back, and
    // an empty field.
    void ShowDouble(int id, double value);
    void ShowInt(int id, int value);
    void Empty(int id) { SetDlgItemText(id, std::string()); }
    bool IsFilled(int id) const { return !GetDlgItemText(id).empty(); }
    // Applies the two-of-three rule after a change of x.
    void DecideThird(int x, int first, int second);
};
