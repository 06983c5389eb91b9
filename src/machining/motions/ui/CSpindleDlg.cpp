/*
 * Runs the spindle settings form. The radio handlers write the constant-speed choice and the
 * direction to the public members at the click, while the two typed speeds reach theirs only when
 * OnOK accepts both. ShowValues goes the other way, from members to controls, at opening and when
 * On leaves the stopped direction.
 */
#include "machining/motions/ui/CSpindleDlg.h"

#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

CSpindleDlg::CSpindleDlg(QWidget* parent) : CMotionDialog(nullptr, "Spindle", parent) {
    SetHelpContext(platform::kDialogHelpBase + 3063);
    BeginRow();
    AddStatic(5705, "Constant cutting speed");
    AddRadioButton(5430, "On", true);
    AddRadioButton(5438, "Off");
    EndRow();
    AddEdit(6250, "Cutting speed", 5704);
    AddEdit(5178, "Spindle speed", 6533);
    BeginRow();
    AddStatic(6534, "Spindle direction");
    AddRadioButton(5212, "CW", true);
    AddRadioButton(5808, "CCW");
    EndRow();
    OnClicked(5430, [this] { On(); });
    OnClicked(5438, [this] { Off(); });
    OnClicked(5212, [this] { Direction(0); });
    OnClicked(5808, [this] { Direction(1); });
    AddOkCancel();
}

void CSpindleDlg::ShowValues() {
    CheckDlgButton(5430, m_nConstantSpeed == 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    CheckDlgButton(5438, m_nConstantSpeed == 1 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    CheckDlgButton(5212, m_nDirection == 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    CheckDlgButton(5808, m_nDirection == 1 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    platform::SetDlgItemDouble(*this, 6250, "%.5lf", m_dCuttingSpeed);
    platform::SetDlgItemDouble(*this, 5178, "%.5lf", m_dSpindleSpeed);
}

bool CSpindleDlg::OnInitDialog() {
    ShowValues();
    SetDlgItemText(6533, platform::LoadString(25593) + " / " + platform::LoadString(25520));
    // Runs after the values are shown, so that Off can overwrite the cutting speed text with 0. At
    // -1 neither handler runs and no button is set.
    if (m_nConstantSpeed == 0) On();
    else if (m_nConstantSpeed == 1) Off();
    if (m_nDirection == 0 || m_nDirection == 1) Direction(m_nDirection);
    return true;
}

void CSpindleDlg::On() {
    m_nConstantSpeed = 0;
    EnableDlgItem(6250, true);
    // Constant cutting speed replaces the stopped state 2 with CW (0); ShowValues then sets that
    // button.
    if (m_nDirection == 2) {
        m_nDirection = 0;
        EnableDlgItem(5178, true);
        ShowValues();
    }
}

void CSpindleDlg::Off() {
    m_nConstantSpeed = 1;
    EnableDlgItem(6250, false);
    // OnOK range-checks this field even while it is disabled, so it must hold a number from 0 to
    // 99999.999.
    SetDlgItemText(6250, "0");
}

void CSpindleDlg::Direction(int direction) {
    EnableDlgItem(6534, true);
    EnableDlgItem(5178, true);
    m_nDirection = direction;
}

void CSpindleDlg::OnOK() {
    // Locals hold both values until both checks pass, so a refused field changes neither member.
    double speed = m_dSpindleSpeed, cutting = m_dCuttingSpeed;
    if (!platform::GetDlgItemDouble(*this, 5178, speed, 0.0, 99999.999, "Enter a valid spindle speed")) return;
    if (!platform::GetDlgItemDouble(*this, 6250, cutting, 0.0, 99999.999, "Enter a valid cutting speed")) return;
    m_dSpindleSpeed = speed;
    m_dCuttingSpeed = IsDlgItemEnabled(6250) ? cutting : 0.0;
    EndDialog(platform::IDOK);
}
