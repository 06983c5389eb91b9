#pragma once
// 'Select property to modify' (template 3067): which property of a line, an
// arc or a contour Modify object changes, and for "Edit radius" the radius.
#include "platform/ui/Dialog.h"

class CSelectPropertyDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3067,
        IDC_EDIT_END_POINT = 5427,
        IDC_EDIT_CENTER_POINT = 5672,
        IDC_EDIT_RADIUS = 5673,
        IDC_RADIUS = 5095,
        IDC_CHANGE_COLOR = 5800,
        IDC_CHANGE_STYLE = 5674,
        IDC_CHANGE_THICKNESS = 5449,
        IDC_HELP_BUTTON = 5735,
    };

    CSelectPropertyDlg(int entityType, int fullCircle, QWidget* parent = nullptr);

    // The radius shown in the field (preset by the caller).
    double m_dValue = 0.0;
    // -1 until OK; then the index of the checked button (0 Edit end point
    // ... 5 Change thickness).
    int m_nChoice = -1;
    int m_nEntityType = 0;
    int m_nFullCircle = 0;
    // The help context asked for by the Help button (0 none).
    unsigned m_nHelpShown = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnRadio(int id);
    // The button last clicked (0 none).
    int m_nClicked = 0;
};
