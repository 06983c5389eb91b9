/*
 * The advanced settings dialog for grooving serves external, internal and face grooving with one
 * set of controls. The constructor builds them with the internal wording; OnInitDialog then
 * renames, hides or disables controls to suit the tool class, cutting method and constant-speed
 * setting, so the owner must set those fields before the dialog opens. Clicks store choices at
 * once and refresh the clip or picture, both selected through ToolKind. Numbers stay in the
 * controls until OnOK has checked them all.
 */
#include "machining/turning/ui/CGrooveAdvancedDlg.h"

#include <cmath>

#include "machining/turning/ui/TurningDialogSupport.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AnimationControl.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/ToolClasses.h"

namespace detail_CGrooveAdvancedDlg {

// The position in this array is the value of m_nApproach: 0 direct, 1 via clearance, 2 and 3 over
// the clearance OD.
constexpr int kApproach[] = {6353, 5855, 6008, 5881};
// Controls that apply to cutting method 0; OnInitDialog disables them all for any other method.
constexpr int kFirstPlunge[] = {6578, 6580, 6579, 6237, 6110};

// Approach clips (string ids) by tool kind and approach Direct or Via
// clearance: the clip after a tool change, then the one without.
constexpr unsigned kClips[4][2][2] = {{{25549, 25550}, {25551, 25552}},
                                      {{25553, 25553}, {25555, 25555}},
                                      {{25541, 25542}, {25543, 25544}},
                                      {{25545, 25546}, {25547, 25548}}};
// Clips of the two approaches over the clearance OD, the same for every tool.
constexpr unsigned kClearanceOdClips[] = {25556, 25557};
// Position pictures by tool kind: at safe position, at clearance.
constexpr int kPositionPictures[4][2] = {{1293, 1302}, {1140, 1301}, {1330, 1331}, {1332, 1333}};

}  // namespace detail_CGrooveAdvancedDlg

namespace dga = detail_CGrooveAdvancedDlg;

CGrooveAdvancedDlg::CGrooveAdvancedDlg(QWidget* parent)
    : platform::Dialog(parent, "Advanced settings")
{
    BeginGroup(6346, "Tool approach to operation");
    AddRadioButton(6353, "Direct", true);
    AddRadioButton(5855, "Via clearance ID");
    AddRadioButton(6008, "Via clearance OD + Clearance Z");
    AddRadioButton(5881, "Via clearance OD + Clearance ID + Clearance Z");
    AddControl(6645, new platform::AnimationControl);
    EndGroup();
    BeginGroup(6351, "Tool position after operation.");
    BeginRow();
    AddRadioButton(5629, "At safe position ", true);
    AddRadioButton(5630, "At clearance ID");
    EndRow();
    turning_ui::AddPicture(*this, 6582);
    EndGroup();
    AddEdit(6581, "Retract distance", 6537);
    BeginGroup(6348, "First plunge");
    AddCheckBox(6578, "Pecking required for first plunge ?");
    AddEdit(6237, "Peck depth");
    AddEdit(6110, "Feed rate for first plunge     =");
    EndGroup();
    BeginGroup(6349, "Standard groove");
    AddCheckBox(6579, "Start plunge after first width of cut ?");
    AddCheckBox(6580, "Skip last plunge if less than width of cut ?");
    EndGroup();
    AddEdit(5086, "Feed rate at corner radius/chamfer", 7246);
    AddEdit(6318, "Clearance Z for left side operation", 6601);
    AddEdit(6112, "Limiting spindle speed");
    AddCheckBox(6708, "Do not output as cycle  ");
    AddCheckBox(6765, "Consider tool radius at entry/exit in finishing");
    AddOkCancel("&OK", "&Cancel");
    AddHelpButton();
    SetHighlightFocusedEdit(true);

    for (int mode = 0; mode < 4; ++mode)
        OnClicked(dga::kApproach[mode], [this, mode] {
            // Approach 1 is stored only for a grooving class. Otherwise the field keeps its former
            // value, and the clip shown follows the field.
            if (mode != 1 || IsGroovingClass()) m_nApproach = mode;
            ShowApproachClip();
        });
    OnClicked(5629, [this] {
        m_nRetractPosition = 0;
        ShowPositionPicture();
    });
    OnClicked(5630, [this] {
        if (IsGroovingClass()) m_nRetractPosition = 1;
        ShowPositionPicture();
    });
    OnClicked(6578, [this] {
        m_nFirstPlungePecking = IsDlgButtonChecked(6578) ? 1 : 0;
        // The peck depth makes sense only with pecking on, so the field follows the box.
        // OnInitDialog sets the same state on opening.
        EnableDlgItem(6237, m_nFirstPlungePecking != 0);
    });
    OnClicked(6579, [this] { m_nStartAfterFirstWidth = IsDlgButtonChecked(6579) ? 1 : 0; });
    OnClicked(6580, [this] { m_nSkipLastPlunge = IsDlgButtonChecked(6580) ? 1 : 0; });
    OnClicked(6708, [this] { m_nNoCycle = IsDlgButtonChecked(6708) ? 1 : 0; });
    OnClicked(6765, [this] { m_nToolRadiusAtEntryExit = IsDlgButtonChecked(6765) ? 1 : 0; });
}

unsigned CGrooveAdvancedDlg::HelpContext() const
{
    // Radial grooving gives 131072 + 3102 = 134174, and other classes give 134355.
    return 0x20000u + (toolclass::IsRadialGrooving(m_nToolClass) ? 3102u : 3283u);
}

// Turns the tool class into the row of kClips and kPositionPictures. Class 23 takes two rows,
// chosen by m_nFaceHand. An unknown class gives -1, which callers must test before indexing.
int CGrooveAdvancedDlg::ToolKind() const
{
    switch (m_nToolClass) {
    case 24: return 0;
    case 25: return 1;
    case 23: return m_nFaceHand == 1 ? 3 : 2;
    default: return -1;
    }
}

void CGrooveAdvancedDlg::ShowApproachClip()
{
    const int kind = ToolKind();
    unsigned clip = 0;
    // Approaches 2 and 3 need no tool kind, hence the offset of 2: approach 3 reads entry 1, which
    // is 25557.
    if (m_nApproach == 2 || m_nApproach == 3)
        clip = dga::kClearanceOdClips[m_nApproach - 2];
    else if ((m_nApproach == 0 || m_nApproach == 1) && kind >= 0)
        clip = dga::kClips[kind][m_nApproach][m_nToolChange != 0 ? 0 : 1];
    turning_ui::ShowClip(*this, 6645, m_strProgramFolder, clip);
}

void CGrooveAdvancedDlg::ShowPositionPicture()
{
    const int kind = ToolKind();
    // Kind 3 at the clearance position shows 1333; an unknown kind passes 0 instead of a picture
    // id.
    turning_ui::SetPicture(*this, 6582,
                           kind >= 0 ? dga::kPositionPictures[kind][m_nRetractPosition == 1 ? 1 : 0] : 0);
}

bool CGrooveAdvancedDlg::OnInitDialog()
{
    const int groups[] = {6346, 6348, 6349, 6351};
    turning_ui::ColourGroupTitles(*this, groups, 4);
    // The approach radios' ids do not run in one range ("Via clearance ID"
    // lies below the others): each is set on its own.
    const int approach = m_nApproach >= 0 && m_nApproach <= 3 ? m_nApproach : 0;
    for (int mode = 0; mode < 4; ++mode)
        CheckDlgButton(dga::kApproach[mode], mode == approach ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    CheckRadioButton(5629, 5630, m_nRetractPosition == 1 ? 5630 : 5629);
    CheckDlgButton(6578, turning_ui::Checked(m_nFirstPlungePecking));
    CheckDlgButton(6579, turning_ui::Checked(m_nStartAfterFirstWidth));
    CheckDlgButton(6580, turning_ui::Checked(m_nSkipLastPlunge));
    CheckDlgButton(6708, turning_ui::Checked(m_nNoCycle));
    CheckDlgButton(6765, turning_ui::Checked(m_nToolRadiusAtEntryExit));
    platform::SetDlgItemDouble(*this, 5086, "%.5lf", m_dCornerFeedFactor);

    EnableDlgItem(6112, m_nConstantCuttingSpeed != 0);
    // The plunge and standard groove options belong to method 0. For other methods they are
    // greyed, which also makes OnOK leave their values alone.
    if (m_nCuttingMethod != 0) {
        for (int id : dga::kFirstPlunge) EnableDlgItem(id, false);
    } else {
        for (int id : {6578, 6580, 6579, 6110}) EnableDlgItem(id, true);
        EnableDlgItem(6237, m_nFirstPlungePecking != 0);
        // A peck depth of practically zero is replaced by the depth of cut, so 0 with a depth of
        // 2.5 opens as 2.50000. This must happen before the numbers are written below, and OnOK
        // would refuse a zero in the enabled field.
        if (std::fabs(m_dFirstPlungePeckDepth) < 1e-05)
            m_dFirstPlungePeckDepth = m_dDepthOfCut;
    }
    const bool internal = m_nToolClass == toolclass::kInternalGroove;
    // The two approaches over the clearance OD are offered for internal grooving alone.
    ShowDlgItem(6008, internal);
    ShowDlgItem(5881, internal);
    if (m_nToolClass == toolclass::kExternalGroove) {
        // The captions built in the constructor speak of clearance ID, which does not fit the
        // other classes, so external and face grooving load their own texts.
        SetDlgItemText(5855, platform::LoadString(25606));
        SetDlgItemText(5630, platform::LoadString(25603));
    } else if (m_nToolClass == toolclass::kFaceGroove) {
        SetDlgItemText(5855, platform::LoadString(25629));
        SetDlgItemText(5630, platform::LoadString(25630));
        if (m_nFaceHand == 1) {
            // Hiding the left-side clearance also matters in OnOK, which tests visibility before
            // reading the field.
            ShowDlgItem(6601, false);
            ShowDlgItem(6318, false);
        }
    }
    // Outside face grooving the clearance stays visible but greyed.
    if (m_nToolClass != toolclass::kFaceGroove) {
        EnableDlgItem(6601, false);
        EnableDlgItem(6318, false);
    }
    const unsigned labels[] = {50124, 50125, 50126, 50127};
    // The retract label depends on the cutting method: method 2, for example, loads 50126. For a
    // method outside 0 to 3 the caption from the constructor remains.
    if (m_nCuttingMethod >= 0 && m_nCuttingMethod <= 3)
        SetDlgItemText(6537, platform::LoadString(labels[m_nCuttingMethod]));
    if (m_strProgramFolder.empty())
        platform::GetAppDirectory(m_strProgramFolder);
    ShowApproachClip();
    ShowPositionPicture();

    const std::pair<int, double> numbers[] = {{6581, m_dRetractDistance},
                                              {6237, m_dFirstPlungePeckDepth},
                                              {6110, m_dFirstPlungeFeedFactor},
                                              {6318, m_dClearanceZLeft},
                                              {6112, m_dLimitingSpindleSpeed}};
    for (const auto& [id, value] : numbers) platform::SetDlgItemDouble(*this, id, "%.5lf", value);
    return true;
}

void CGrooveAdvancedDlg::OnOK()
{
    const double max = turning_ui::kMaxField;
    // Everything is read into locals first. A refused number or a "No" to a question returns early
    // with the numeric fields as they were and the dialog still open.
    double retract = m_dRetractDistance, peck = m_dFirstPlungePeckDepth;
    double firstFeed = m_dFirstPlungeFeedFactor, corner = m_dCornerFeedFactor;
    double clearance = m_dClearanceZLeft, speed = m_dLimitingSpindleSpeed;
    const auto question = [](unsigned id) {
        return platform::ShowMessageId(id, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
               platform::IDYES;
    };
    if (!platform::GetDlgItemDoubleId(*this, 6581, retract, 0.0, max, 40467)) return;
    // Disabled fields are neither read nor checked.
    if (!platform::GetDlgItemDoubleId(*this, 6237, peck, 1e-05, max, 40468)) return;
    if (!platform::GetDlgItemDoubleId(*this, 6110, firstFeed, 1e-05, max, 40469)) return;
    // A factor above 1.0 is allowed but must be confirmed. The enabled test prevents the question
    // from appearing for a stored value the user cannot edit at the moment.
    if (IsDlgItemEnabled(6110) && firstFeed > 1.0 && !question(40470)) return;
    if (!platform::GetDlgItemDoubleId(*this, 5086, corner, 1e-05, max, 40469)) return;
    // This field is not disabled anywhere in the dialog, so the question needs no enabled test.
    if (corner > 1.0 && !question(40876)) return;
    // When the field is hidden, the local keeps the stored clearance and writes it back unchanged.
    // Negative values are accepted here, unlike in the other fields.
    if (IsDlgItemVisible(6318) &&
        !platform::GetDlgItemDoubleId(*this, 6318, clearance, -max, max, 40467))
        return;
    if (m_nConstantCuttingSpeed != 0 &&
        !platform::GetDlgItemDoubleId(*this, 6112, speed, 1e-05, max, 40471))
        return;
    m_dRetractDistance = retract;
    m_dFirstPlungePeckDepth = peck;
    m_dFirstPlungeFeedFactor = firstFeed;
    m_dCornerFeedFactor = corner;
    m_dClearanceZLeft = clearance;
    m_dLimitingSpindleSpeed = speed;
    EndDialog(platform::IDOK);
}
