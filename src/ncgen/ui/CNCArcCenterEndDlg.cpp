/*
 * Asks for an arc by its centre and end point, each with its own input mode. OnInitDialog shows
 * the members in the fields and OnOK reads them back; 'Pick an arc' ends the dialog with 5627
 * instead, so that the caller can have an arc picked.
 */
#include "ncgen/ui/CNCArcCenterEndDlg.h"

CNCArcCenterEndDlg::CNCArcCenterEndDlg(QWidget* parent)
    : CNCMotionDialog("Arc : Center and End", parent),
      m_centre{6346, {5933, 5938, 5940}, {5905, 5917}, {5926, 5930}, &m_nCenterMode, nullptr, "Z"},
      m_end{6348, {5843, 5860, 5741}, {5874, 5879}, {5949, 5901}, &m_nEndMode, nullptr, "Z"} {
    AddPointGroup(m_centre, "Centre point", 5627);
    AddPointGroup(m_end, "End point", 5627);
    AddButton(5627, "Pick an arc");
    OnClicked(5627, [this] { EndDialog(5627); });
    AddOkCancel("&OK", "&Cancel");
}

bool CNCArcCenterEndDlg::OnInitDialog() {
    SetHelpContext(platform::kDialogHelpBase + 3008);
    InitNCPoint(m_end, m_dEndX, m_dEndZ);
    InitNCPoint(m_centre, m_dCenterX, m_dCenterZ);
    return true;
}

void CNCArcCenterEndDlg::OnOK() {
    double cx = m_dCenterX, cz = m_dCenterZ, ex = m_dEndX, ez = m_dEndZ;
    if (!ReadPoint(m_centre, cx, cz, {40724, "Enter a valid center X", "Enter a valid center Z"})) return;
    // Both end fields may stay empty in absolute input: the end stays unset.
    if (!ReadPoint(m_end, ex, ez, {m_nEndMode == 1 ? 40724 : 0, "Enter a valid end X", "Enter a valid end Z"}))
        return;
    // The coordinates are stored only once both points are read, so a refused field changes
    // neither.
    m_dCenterX = cx;
    m_dCenterZ = cz;
    m_dEndX = ex;
    m_dEndZ = ez;
    EndDialog(platform::IDOK);
}
