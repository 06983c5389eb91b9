#include "machining/motions/ui/CArcCenterEndDlg.h"

#include "platform/ui/FieldEntry.h"

// Each point group gets the address of its own mode member and of a global last mode. The centre's
// global is also the one used by the centre and angle dialog, the end's by the end and radius
// dialog.
CArcCenterEndDlg::CArcCenterEndDlg(const MiscFunctionChoices* functions, QWidget* parent)
    : CMotionDialog(functions, "Arc : Center and End", parent),
      m_centre{6346, {5933, 5938, 5940}, {5905, 5917}, {5926, 5930}, &m_nCenterMode, &g_nLastCenterPointMode, "Z"},
      m_end{6348, {5843, 5860, 5741}, {5874, 5879}, {5949, 5901}, &m_nEndMode, &g_nLastEndPointMode, "Z"} {
    AddPointGroup(m_centre, "Centre point", 5627);
    AddPointGroup(m_end, "End point", 5627);
    AddButton(5627, "Pick an arc");
    OnClicked(5627, [this] { EndDialog(5627); });
    AddFeedField();
    AddMiscCombo(5867);
    AddOkCancel();
}

bool CArcCenterEndDlg::OnInitDialog() {
    SetHelpContext(platform::kDialogHelpBase + 3134);
    // The end point first: the pick button follows the centre's mode.
    InitPoint(m_end, m_dEndX, m_dEndZ);
    InitPoint(m_centre, m_dCenterX, m_dCenterZ);
    ShowValue(5770, m_dFeedRate, true);
    InitMiscCombo();
    InitFeedUnit();
    return true;
}

// The checks run in the order feed in effect, centre, end point, feed rate, and the first that
// fails leaves the dialog open. The coordinates are read into locals, so the point members still
// hold the old arc until everything has passed.
void CArcCenterEndDlg::OnOK() {
    if (!CheckFeedInEffect()) return;
    double cx = m_dCenterX, cz = m_dCenterZ, ex = m_dEndX, ez = m_dEndZ;
    if (!ReadPoint(m_centre, cx, cz, {40723, "Enter a valid center X", "Enter a valid center Y"})) return;
    // In absolute mode the end point may stay unset.
    if (!ReadPoint(m_end, ex, ez, {m_nEndMode == 1 ? 40724 : 0, "Enter a valid end X", "Enter a valid end Y"}))
        return;
    if (!ReadFeed(0.0001, "Enter a valid feedrate")) return;
    m_dCenterX = cx;
    m_dCenterZ = cz;
    m_dEndX = ex;
    m_dEndZ = ez;
    m_dFeedRate = m_dFeedRateValue;
    EndDialog(platform::IDOK);
}
