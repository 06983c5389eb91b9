/*
 * Asks for the end point of a straight motion and its compensation. OK stores both in the members;
 * 'Pick end point' closes with 5625 so that the caller can take the point from the drawing.
 */
#include "ncgen/ui/CNCLinearMotionDlg.h"

CNCLinearMotionDlg::CNCLinearMotionDlg(const std::string& caption, QWidget* parent)
    : CNCMotionDialog(caption, parent),
      m_end{6344, {5834, 5840, 5964}, {5874, 5879}, {5949, 5901}, &m_nEndMode, nullptr, "Z"} {
    AddPointGroup(m_end, "End point", 5625);
    BeginGroup(6684, "Compensation type");
    BeginRow();
    AddRadioButton(5214, "&Left", true);
    AddRadioButton(5799, "&Right");
    AddRadioButton(5189, "&No compensation");
    EndRow();
    EndGroup();
    AddButton(5625, "Pick end point");
    OnClicked(5625, [this] { EndDialog(5625); });
    AddOkCancel();
}

bool CNCLinearMotionDlg::OnInitDialog() {
    SetHelpContext(platform::kDialogHelpBase + 3290);
    InitNCPoint(m_end, m_dEndX, m_dEndZ);
    static const int kCompensation[3] = {5214, 5799, 5189};
    // The value is an index into the table: 0 left, 1 right, 2 none; a value outside it checks no
    // button.
    if (m_nCompensation >= 0 && m_nCompensation <= 2) CheckDlgButton(kCompensation[m_nCompensation], platform::BST_CHECKED);
    return true;
}

void CNCLinearMotionDlg::OnOK() {
    double x = m_dEndX, z = m_dEndZ;
    if (!ReadPoint(m_end, x, z, {40724, "Enter a valid end X", "Enter a valid end Z"})) return;
    m_dEndX = x;
    m_dEndZ = z;
    // With neither left nor right checked the result is 2, no compensation.
    m_nCompensation = IsDlgButtonChecked(5214) ? 0 : (IsDlgButtonChecked(5799) ? 1 : 2);
    EndDialog(platform::IDOK);
}
