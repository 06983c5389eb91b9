/*
 * Asks for an arc by its centre and included angle. The constructor lays out the controls,
 * OnInitDialog fills them from the public members, and OnOK checks the entries and stores them.
 * The pick button ends the dialog with 5627 instead of IDOK and without passing through OnOK.
 */
#include "machining/motions/ui/CArcCenterAngleDlg.h"

#include "platform/ui/FieldEntry.h"

CArcCenterAngleDlg::CArcCenterAngleDlg(const MiscFunctionChoices* functions, QWidget* parent)
    : CMotionDialog(functions, "Arc : Center and Angle", parent),
      m_centre{6344, {5933, 5938, 5940}, {5905, 5917}, {5926, 5930}, &m_nCenterMode, &g_nLastCenterPointMode, "Z"} {
    AddPointGroup(m_centre, "Center point", 5627);
    AddEdit(5956, "Angle");
    AddButton(5627, "Pick an arc");
    OnClicked(5627, [this] { EndDialog(5627); });
    AddFeedField();
    AddMiscCombo(5867);
    AddOkCancel();
}

bool CArcCenterAngleDlg::OnInitDialog() {
    SetHelpContext(platform::kDialogHelpBase + 3135);
    InitPoint(m_centre, m_dCenterX, m_dCenterZ);
    ShowValue(5956, m_dAngle, false);
    ShowValue(5770, m_dFeedRate, true);
    InitMiscCombo();
    InitFeedUnit();
    return true;
}

void CArcCenterAngleDlg::OnOK() {
    if (!CheckFeedInEffect()) return;
    double x = m_dCenterX, z = m_dCenterZ, angle = m_dAngle;
    if (!ReadPoint(m_centre, x, z, {40723, "Enter a valid center X", "Enter a valid center Y"})) return;
    // The default angle of 0.0 lies below the lower limit, so a new arc needs an angle entered.
    if (!platform::GetDlgItemDouble(*this, 5956, angle, 0.00001, 360.0, "Enter a valid arc angle")) return;
    if (!ReadFeed(0.00001, "Enter a valid feed rate")) return;
    // Stored only after the last check, so a refused entry changes none of these four members.
    m_dCenterX = x;
    m_dCenterZ = z;
    m_dAngle = angle;
    m_dFeedRate = m_dFeedRateValue;
    EndDialog(platform::IDOK);
}
