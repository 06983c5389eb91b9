/*
 * Edits the end point, compensation and miscellaneous function of a straight motion, with a feed
 * rate when the feed flag is set. The base class does the work on the point, combo box and feed
 * field; this class describes its controls to it through m_end. OnOK validates everything before
 * it stores the point and feed, while the mode and compensation change as soon as a button is
 * clicked.
 */
#include "machining/motions/ui/CLinearMotionDlg.h"

#include "platform/ui/FieldEntry.h"

CLinearMotionDlg::CLinearMotionDlg(const MiscFunctionChoices* functions, bool feed, QWidget* parent)
    : CMotionDialog(functions, feed ? "Feed traverse" : "Rapid traverse", parent),
      m_bFeed(feed),
      m_end{6344, {5834, 5840, 5964}, {5874, 5879}, {5949, 5901}, &m_nEndMode, &g_nLastEndPointMode, "Z"} {
    // The commands open this class itself: F1 finds its topic from here.
    SetHelpContext(platform::kDialogHelpBase + (feed ? 3132 : 3131));
    AddPointGroup(m_end, "End point", 5625);
    AddEdit(5969, "", 5884);
    // These handlers go through EndModeAction instead of plain ModeAction, so the third field is
    // emptied and hidden again after a mode change.
    for (int id : m_end.radios) OnClicked(id, [this, id] {
        *m_end.mode = id == 5834 ? 0 : (id == 5840 ? 1 : 2);
        EndModeAction();
    });
    AddButton(5625, feed ? "Pick point" : "Pick end point");
    // The dialog ends with the button's own id, which differs from IDOK, and the typed fields are
    // not read on this way out.
    OnClicked(5625, [this] { EndDialog(5625); });
    AddMiscCombo(5867);
    BeginGroup(6684, "Compensation type");
    BeginRow();
    AddRadioButton(5214, "&Left", true);
    AddRadioButton(5799, "&Right");
    AddRadioButton(5189, "&No compensation");
    EndRow();
    EndGroup();
    OnClicked(5214, [this] { m_nCompensation = 0; });
    OnClicked(5799, [this] { m_nCompensation = 1; });
    OnClicked(5189, [this] { m_nCompensation = 2; });
    if (feed) AddFeedField();
    AddOkCancel();
}

void CLinearMotionDlg::EndModeAction() {
    ModeAction(m_end);
    // The third coordinate is never shown.
    SetDlgItemText(5884, "");
    SetDlgItemText(5969, "");
    ShowDlgItem(5969, false);
}

bool CLinearMotionDlg::OnInitDialog() {
    EndModeAction();
    ShowValue(5949, m_dEndX, true);
    ShowValue(5901, m_dEndZ, true);
    // The order matches the values of m_nCompensation: 0 left, 1 right, 2 none.
    static const int kCompensation[3] = {5214, 5799, 5189};
    if (m_nCompensation >= 0 && m_nCompensation <= 2) CheckDlgButton(kCompensation[m_nCompensation], platform::BST_CHECKED);
    InitMiscCombo();
    if (m_bFeed) {
        ShowValue(5770, m_dFeedRate, true);
        InitFeedUnit();
    }
    return true;
}

void CLinearMotionDlg::OnOK() {
    if (m_bFeed && !CheckFeedInEffect()) return;
    double x = m_dEndX, z = m_dEndZ, third = m_dEndThird;
    if (!ReadPoint(m_end, x, z, {40723, "Enter a valid end X", "Enter a valid end Y"})) return;
    // Only absolute mode reads the third field; in the other modes the third value keeps what
    // m_dEndThird held.
    if (m_nEndMode == 0 &&
        !platform::GetDlgItemDouble(*this, 5969, third, -99999.999, 99999.999, "Enter a valid end Z", true,
                                    kUnsetMotionValue, false))
        return;
    if (m_bFeed && !ReadFeed(0.00001, "Enter a valid feed rate")) return;
    m_dEndX = x;
    m_dEndZ = z;
    m_dEndThird = third;
    // ReadFeed leaves its result in m_dFeedRateValue, so m_dFeedRate is untouched until all checks
    // have passed.
    if (m_bFeed) m_dFeedRate = m_dFeedRateValue;
    EndDialog(platform::IDOK);
}
