/*
 * Edits the secondary settings of a parting operation: how the tool approaches, where it stops,
 * the retract after each peck, the spindle speed limit and the feed factor at the corner. The
 * caller fills the public members before running the dialog and reads them back after OK. Radio
 * buttons change their member at once and refresh the matching picture, whereas the three numbers
 * reach the members in OnOK. A caller must therefore ignore the members after a cancel.
 */
#include "machining/turning/ui/CPartingAdvancedDlg.h"

#include "machining/turning/ui/TurningDialogSupport.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CPartingAdvancedDlg::CPartingAdvancedDlg(QWidget* parent)
    : platform::Dialog(parent, "Advance setting")
{
    SetHelpContext(platform::kDialogHelpBase + 3284);
    BeginGroup(6346, "Tool approach to operation");
    BeginRow();
    AddRadioButton(6353, "Direct", true);
    AddRadioButton(7250, "Via clearance OD");
    EndRow();
    turning_ui::AddClip(*this, 6645);
    EndGroup();
    BeginGroup(6349, "Tool position after operation");
    BeginRow();
    AddRadioButton(6303, "At safe position", true);
    AddRadioButton(6296, "At clearance OD");
    EndRow();
    turning_ui::AddPicture(*this, 6582);
    EndGroup();
    AddEdit(20309, "Retract distance after each peck");
    AddEdit(6112, "Limiting spindle speed", 6584);
    BeginRow();
    AddEdit(5086, "Feed rate at corner radius/chamfer");
    AddStatic(platform::IDC_STATIC, "x  feed rate");
    EndRow();
    AddOkCancel("&OK", "&Cancel");
    AddHelpButton();
    SetHighlightFocusedEdit(true);
    OnClicked(6353, [this] {
        m_nApproach = 0;
        ShowApproachClip();
    });
    OnClicked(7250, [this] {
        m_nApproach = 1;
        ShowApproachClip();
    });
    OnClicked(6303, [this] {
        m_nRetractPosition = 0;
        ShowPositionPicture();
    });
    OnClicked(6296, [this] {
        m_nRetractPosition = 1;
        ShowPositionPicture();
    });
}

// Approach 0 gives clip 25671 and approach 1 gives 25673, or 25670 and 25672 when the alternative
// clips are chosen. Any other approach passes 0, meaning no clip.
void CPartingAdvancedDlg::ShowApproachClip()
{
    const bool alternative = m_nAlternativeClip != 0;
    const unsigned clip = m_nApproach == 0   ? (alternative ? 25670u : 25671u)
                          : m_nApproach == 1 ? (alternative ? 25672u : 25673u)
                                             : 0u;
    turning_ui::ShowClip(*this, 6645, m_strProgramFolder, clip);
}

void CPartingAdvancedDlg::ShowPositionPicture()
{
    turning_ui::SetPicture(*this, 6582, m_nRetractPosition == 1 ? 1260 : 1261);
}

bool CPartingAdvancedDlg::OnInitDialog()
{
    const int groups[] = {6346, 6349};
    turning_ui::ColourGroupTitles(*this, groups, 2);
    EnableDlgItem(6112, m_nSpeedLimitEnabled != 0);
    EnableDlgItem(6584, m_nSpeedLimitEnabled != 0);
    // Without pecking there is no peck to retract from, so the distance is cleared and its field
    // locked. OnOK accepts the 0 because that field's lower limit is 0.
    if (m_nNoPecking == 1) {
        m_dRetractDistance = 0.0;
        EnableDlgItem(20309, false);
    }
    // Any approach other than 1 is shown as Direct, but the member itself is left unchanged here.
    CheckRadioButton(6353, 7250, m_nApproach == 1 ? 7250 : 6353);
    CheckRadioButton(6303, 6296, m_nRetractPosition == 1 ? 6296 : 6303);
    // The folder has to be known before ShowApproachClip runs, since the clip is looked up in it;
    // a folder set by the caller is kept.
    if (m_strProgramFolder.empty())
        platform::GetAppDirectory(m_strProgramFolder);
    ShowApproachClip();
    ShowPositionPicture();
    platform::SetDlgItemDouble(*this, 6112, "%.5lf", m_dLimitingSpindleSpeed);
    platform::SetDlgItemDouble(*this, 20309, "%.5lf", m_dRetractDistance);
    platform::SetDlgItemDouble(*this, 5086, "%.5lf", m_dCornerFeedFactor);
    return true;
}

// Everything is read into locals and stored together at the end, so a refused field or a declined
// question leaves the three members as they were.
void CPartingAdvancedDlg::OnOK()
{
    const double max = turning_ui::kMaxField;
    double speed = m_dLimitingSpindleSpeed, retract = m_dRetractDistance;
    double factor = m_dCornerFeedFactor;
    if (!platform::GetDlgItemDoubleId(*this, 6112, speed, 1e-05, max, 40447)) return;
    if (!platform::GetDlgItemDoubleId(*this, 20309, retract, 0.0, max, 40448)) return;
    if (!platform::GetDlgItemDoubleId(*this, 5086, factor, 1e-05, max, 40469)) return;
    // The factor multiplies the feed rate, so 1.2 turns a feed of 0.2 into 0.24 and cuts the
    // corner faster than the rest. That is allowed only after an explicit Yes; any other answer
    // returns to the dialog.
    if (factor > 1.0 &&
        platform::ShowMessageId(40876, platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
        return;
    m_dLimitingSpindleSpeed = speed;
    m_dRetractDistance = retract;
    m_dCornerFeedFactor = factor;
    EndDialog(platform::IDOK);
}
