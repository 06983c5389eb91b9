/*
 * Asks for an arc by its end point and radius; OK stores the values in the members, while 'Pick an
 * arc' closes with 5627 and leaves the fields unread.
 */
#include "ncgen/ui/CNCArcEndRadiusDlg.h"

#include "platform/ui/FieldEntry.h"

CNCArcEndRadiusDlg::CNCArcEndRadiusDlg(QWidget* parent)
    : CNCMotionDialog("Arc : End and Radius", parent),
      m_end{6344, {5843, 5860, 5741}, {5874, 5879}, {5949, 5901}, &m_nEndMode, nullptr, "Z"} {
    AddPointGroup(m_end, "End point", 5627);
    AddEdit(5772, "Radius");
    AddButton(5627, "Pick an arc");
    OnClicked(5627, [this] { EndDialog(5627); });
    AddOkCancel();
}

bool CNCArcEndRadiusDlg::OnInitDialog() {
    SetHelpContext(platform::kDialogHelpBase + 3003);
    InitNCPoint(m_end, m_dEndX, m_dEndZ);
    ShowValue(5772, m_dRadius, false);
    return true;
}

void CNCArcEndRadiusDlg::OnOK() {
    double x = m_dEndX, z = m_dEndZ, radius = m_dRadius;
    if (!ReadPoint(m_end, x, z, {40724, "Enter a valid end X", "Enter a valid end Z"})) return;
    // The lower limit refuses a zero radius, which is the value m_dRadius starts with when no arc
    // has been picked.
    if (!platform::GetDlgItemDouble(*this, 5772, radius, 0.00001, 99999.999, "Enter a valid arc radius")) return;
    m_dEndX = x;
    m_dEndZ = z;
    m_dRadius = radius;
    EndDialog(platform::IDOK);
}
