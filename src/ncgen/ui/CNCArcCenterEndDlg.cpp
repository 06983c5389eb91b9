#include "ncgen/ui/CNCArcCenterEndDlg.h"

CNCArcCenterEndDlg::CNCArcCenterEndDlg(QWidget* parent)
    : CNCMotionDialog("Arc : Center and End", parent),
      m_centre{6346, {5933, 5938, 5940}, {5905, 5917}, {5926, 5930}, &m_nCenterMode, nullptr, "Y"},
      m_end{6348, {5843, 5860, 5741}, {5874, 5879}, {5949, 5901}, &m_nEndMode, nullptr, "Y"} {
    AddPointGroup(m_centre, "Centre point", 5627);
    AddPointGroup(m_end, "End point", 5627);
    AddButton(5627, "Pick an arc");
    OnClicked(5627, [this] { EndDialog(5627); });
    AddOkCancel("&OK", "&Cancel");
}

bool CNCArcCenterEndDlg::OnInitDialog() {
    SetHelpContext(platform::kDialogHelpBase + 3008);
    InitNCPoint(m_end, m_dEndX, m_dEndY);
    InitNCPoint(m_centre, m_dCenterX, m_dCenterY);
    return true;
}

void CNCArcCenterEndDlg::OnOK() {
    double cx = m_dCenterX, cy = m_dCenterY, ex = m_dEndX, ey = m_dEndY;
    if (!ReadPoint(m_centre, cx, cy, {40724, "Enter a valid center X", "Enter a valid center Y"})) return;
    // Both end fields may stay empty in absolute input: the end stays unset.
    if (!ReadPoint(m_end, ex, ey, {m_nEndMode == 1 ? 40724 : 0, "Enter a valid end X", "Enter a valid end Y"}))
        return;
    m_dCenterX = cx;
    m_dCenterY = cy;
    m_dEndX = ex;
    m_dEndY = ey;
    EndDialog(platform::IDOK);
}
