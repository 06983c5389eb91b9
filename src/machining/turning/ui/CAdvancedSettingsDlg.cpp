/*
 * Two modal dialogs edit approach, final position, end-of-cut motion, retract distance and
 * limiting speed, one for external and one for internal tools. The owner fills the public fields
 * first; OnInitDialog normalises the choices, enables or hides controls and loads the fields into
 * them. Clicks on approach and position write straight to the fields and refresh the clip or
 * picture, whereas numbers are checked and stored in OnOK. Because clicked choices change before
 * OK, the owner should use the fields only when the dialog ends with IDOK.
 */
#include "machining/turning/ui/CAdvancedSettingsDlg.h"

#include "machining/turning/ui/TurningDialogSupport.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_CAdvancedSettingsDlg {

constexpr unsigned kInvalidLimitingSpeed = 40447;
constexpr unsigned kInvalidRetract = 40448;
constexpr unsigned kInvalidInput = 40318;

// The checked button of a group as its value, -1 when none.
int RadioValue(const platform::Dialog& dialog, const int* ids, int count)
{
    // The result is the position in the id array, not the control id, so the array order defines
    // the stored values.
    for (int i = 0; i < count; ++i)
        if (dialog.IsDlgButtonChecked(ids[i]) == platform::BST_CHECKED) return i;
    return -1;
}

// A value no button stands for (an operation made before the choice
// existed, an imported one) shows and becomes the first choice, the one the
// generation takes for it: the dialog never opens with nothing chosen.
void CheckRadioValue(platform::Dialog& dialog, const int* ids, int count, int& value)
{
    // The reference is corrected in place: a field holding -1 becomes 0 here, before the clip and
    // picture are chosen from it.
    if (value < 0 || value >= count)
        value = 0;
    for (int i = 0; i < count; ++i)
        dialog.CheckDlgButton(ids[i], i == value ? platform::BST_CHECKED : platform::BST_UNCHECKED);
}

// The end-of-cut group and the retract field below it; only the group's id
// differs between the external and internal dialogs.
void AddEndOfCutGroup(platform::Dialog& dialog, int groupId)
{
    dialog.BeginGroup(groupId, "Tool motion at the end of cut");
    dialog.AddRadioButton(6583, "Feed along contour", true);
    dialog.AddRadioButton(6103, "Rapid retract");
    dialog.EndGroup();
    dialog.AddEdit(20309, "Retract distance at each cut", 6537);
}

// Operations that have no end-of-cut choice hide the whole group.
void HideEndOfCutGroup(platform::Dialog& dialog, int groupId)
{
    // The retract edit 20309 lies outside the group and stays visible, so the distance can still
    // be entered when the motion choice is hidden.
    dialog.ShowDlgItem(groupId, false);
    dialog.ShowDlgItem(6583, false);
    dialog.ShowDlgItem(6103, false);
}

// The contour commands share one help page whatever the tool; the turning
// commands have one page for each side.
unsigned AdvancedHelpContext(int commandId, unsigned turningHelp)
{
    // The side-specific page passed in serves plain turning and facing; threading has the same
    // page for both dialogs, and any other command, including the default 0, yields 0.
    if (commandId == opkind::kPlainTurn || commandId == opkind::kPlainFace) return turningHelp;
    if (commandId == opkind::kThread) return 134357;
    return 0;
}

}  // namespace detail_CAdvancedSettingsDlg

using namespace detail_CAdvancedSettingsDlg;

namespace detail_CAdvancedSettingsDlg {
const int kOdApproach[] = {6353, 5431};
// Array order gives the stored value: 0 is the safe position and 1 the clearance position. The two
// ids swap roles between the dialogs, so this order is the reverse of kIdPosition although the
// meaning of 0 and 1 is the same.
const int kOdPosition[] = {6303, 6296};
const int kEndOfCut[] = {6583, 6103};
// The first two approaches reuse the external dialog's ids; values 2 and 3 exist for internal
// tools alone.
const int kIdApproach[] = {6353, 5431, 5439, 5443};
const int kIdPosition[] = {6296, 6303};
}  // namespace detail_CAdvancedSettingsDlg

// ---- external tools -------------------------------------------------------------

CAdvancedODDlg::CAdvancedODDlg(QWidget* parent) : platform::Dialog(parent, "Advanced settings")
{
    SetHelpContext(platform::kDialogHelpBase + 3164);
    Build();
}

// The command id has to be known for HelpContext to find a page. With the other constructor it
// stays 0 until the owner sets m_nCommandId.
CAdvancedODDlg::CAdvancedODDlg(int commandId, QWidget* parent)
    : platform::Dialog(parent, "Advanced settings"), m_nCommandId(commandId)
{
    Build();
}

void CAdvancedODDlg::Build()
{
    BeginGroup(6346, "Tool approach to operation");
    AddRadioButton(6353, "Direct", true);
    AddRadioButton(5431, "Via clearance OD");
    turning_ui::AddClip(*this, 6645);
    EndGroup();
    BeginGroup(6349, "Tool position after operation.");
    AddRadioButton(6303, "At safe position", true);
    AddRadioButton(6296, "At clearance OD");
    turning_ui::AddPicture(*this, 6582);
    EndGroup();
    AddEndOfCutGroup(*this, 6348);
    AddEdit(6112, "Limiting spindle speed", 6584);
    AddCheckBox(6708, "Do not output as cycle  ");
    AddOkCancel("&OK", "&Cancel");
    AddHelpButton(9);

    // All three external groups have two buttons, so one loop connects them. The index is captured
    // by value because the handlers run long after the loop has ended.
    for (int i = 0; i < 2; ++i) {
        OnClicked(kOdApproach[i], [this, i] {
            m_nToolApproach = i;
            ShowApproachClip();
        });
        OnClicked(kOdPosition[i], [this, i] {
            m_nPositionAfterOperation = i;
            ShowPositionPicture();
        });
        OnClicked(kEndOfCut[i], [this, i] { m_nEndOfCutMotion = i; });
    }
    OnClicked(6708, [this] { m_nDoNotOutputAsCycle = IsDlgButtonChecked(6708); });
}

unsigned CAdvancedODDlg::HelpContext() const
{
    return AdvancedHelpContext(m_nCommandId, 134236);
}

bool CAdvancedODDlg::OnInitDialog()
{
    const int groups[] = {6346, 6348, 6349};
    turning_ui::ColourGroupTitles(*this, groups, 3);
    // These calls come before the clip and picture are shown, since they replace an unset -1 with
    // 0; ApproachClipId would return no clip for -1.
    CheckRadioValue(*this, kOdApproach, 2, m_nToolApproach);
    CheckRadioValue(*this, kOdPosition, 2, m_nPositionAfterOperation);
    CheckRadioValue(*this, kEndOfCut, 2, m_nEndOfCutMotion);
    CheckDlgButton(6708, m_nDoNotOutputAsCycle != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);

    // The limiting speed applies with constant cutting speed on; otherwise both label and field
    // are greyed, and OnOK skips the field too.
    EnableDlgItem(6112, m_nConstantCuttingSpeed != 0);
    EnableDlgItem(6584, m_nConstantCuttingSpeed != 0);
    // The distance is zeroed before it is written to the field below, so the disabled field shows
    // 0.00000 rather than an old value.
    if (m_nNoRetractDistance == 1) {
        m_dRetractDistance = 0.0;
        EnableDlgItem(20309, false);
    }
    // Unlike the case above, this greys the label and field but keeps the stored distance.
    if (m_nRetractLabelOff == 1) {
        EnableDlgItem(6537, false);
        EnableDlgItem(20309, false);
    }
    if (m_nHideEndOfCutMotion != 0) {
        HideEndOfCutGroup(*this, 6348);
    }
    // The folder must be known before ShowApproachClip, which passes it on to find the clip. A
    // folder set by the owner is kept.
    if (m_strProgramFolder.empty())
        platform::GetAppDirectory(m_strProgramFolder);
    ShowApproachClip();
    ShowPositionPicture();
    platform::SetDlgItemDouble(*this, 6112, "%.5lf", m_dLimitingSpindleSpeed);
    platform::SetDlgItemDouble(*this, 20309, "%.5lf", m_dRetractDistance);
    return true;
}

unsigned CAdvancedODDlg::ApproachClipId() const
{
    // [threading][approach][tool change before: 1, 0]
    static const unsigned clips[2][2][2] = {
        {{25670, 25671}, {25672, 25673}},
        {{25865, 25539}, {25540, 25536}},
    };
    // Guards the table index; 0 stands for no clip.
    if (m_nToolApproach < 0 || m_nToolApproach > 1) return 0;
    // For turning (0), approach via clearance (1) and a tool change before, the index is
    // [0][1][0], which gives 25672; without the tool change it is 25673.
    return clips[m_nThreading != 0 ? 1 : 0][m_nToolApproach][m_nToolChangeBefore == 1 ? 0 : 1];
}

int CAdvancedODDlg::PositionBitmapId() const
{
    // Any value other than 1 counts as the safe position, so an unset -1 still gets a picture.
    const bool clearance = m_nPositionAfterOperation == 1;
    if (m_nThreading != 0) return clearance ? 1225 : 1224;
    return clearance ? 1260 : 1261;
}

void CAdvancedODDlg::ShowApproachClip()
{
    turning_ui::ShowClip(*this, 6645, m_strProgramFolder, ApproachClipId());
}

void CAdvancedODDlg::ShowPositionPicture()
{
    turning_ui::SetPicture(*this, 6582, PositionBitmapId());
}

void CAdvancedODDlg::OnOK()
{
    // Both numbers are read into locals and stored together after the last check, so a refused
    // retract distance does not leave a new speed in the fields. A refused entry returns without
    // EndDialog and the dialog stays open.
    double speed = m_dLimitingSpindleSpeed;
    if (m_nConstantCuttingSpeed != 0 &&
        !platform::GetDlgItemDoubleId(*this, 6112, speed, turning_ui::GeometryTolerance(m_nInchUnits),
                                      turning_ui::kMaxField, kInvalidLimitingSpeed))
        return;
    // Zero is an accepted retract distance, while negative values are refused.
    double retract = m_dRetractDistance;
    if (!platform::GetDlgItemDoubleId(*this, 20309, retract, 0.0, turning_ui::kMaxField, kInvalidRetract))
        return;
    m_dLimitingSpindleSpeed = speed;
    m_dRetractDistance = retract;
    EndDialog(platform::IDOK);
}

// ---- internal tools -------------------------------------------------------------

CAdvancedIDDlg::CAdvancedIDDlg(QWidget* parent) : platform::Dialog(parent, "Advanced settings")
{
    SetHelpContext(platform::kDialogHelpBase + 3245);
    BeginGroup(6344, "Tool approach to operation");
    AddRadioButton(6353, "Direct", true);
    AddRadioButton(5431, "Via clearance ID");
    AddRadioButton(5439, "Via clearance OD + clearance Z");
    AddRadioButton(5443, "Via clearance OD + clearance ID + clearance Z");
    turning_ui::AddClip(*this, 6645);
    EndGroup();
    BeginGroup(6382, "Tool position after operation.");
    AddRadioButton(6296, "At safe position", true);
    AddRadioButton(6303, "At clearance ID");
    turning_ui::AddPicture(*this, 6582);
    EndGroup();
    AddEndOfCutGroup(*this, 6385);
    BeginRow();
    AddEdit(6112, "Limiting spindle speed", 6584);
    AddStatic(platform::IDC_STATIC, "rpm");
    EndRow();
    AddCheckBox(6708, "Do not output as cycle  ");
    AddOkCancel("&OK", "&Cancel");
    AddHelpButton(5735);

    // Approach and position are stored on click as in the external dialog. The end-of-cut buttons
    // get no handler here; OnOK reads them from the controls.
    for (int i = 0; i < 4; ++i)
        OnClicked(kIdApproach[i], [this, i] {
            m_nToolApproach = i;
            ShowApproachClip();
        });
    for (int i = 0; i < 2; ++i)
        OnClicked(kIdPosition[i], [this, i] {
            m_nPositionAfterOperation = i;
            ShowPositionPicture();
        });
    OnClicked(6708, [this] { m_nDoNotOutputAsCycle = IsDlgButtonChecked(6708); });
}

unsigned CAdvancedIDDlg::HelpContext() const
{
    return AdvancedHelpContext(m_nCommandId, 134317);
}

bool CAdvancedIDDlg::OnInitDialog()
{
    const int groups[] = {6344, 6382, 6385};
    turning_ui::ColourGroupTitles(*this, groups, 3);
    EnableDlgItem(6112, m_nConstantCuttingSpeed != 0);
    EnableDlgItem(6584, m_nConstantCuttingSpeed != 0);
    // Here the label is greyed together with the field, and the distance is cleared before it is
    // displayed.
    if (m_nNoRetractDistance == 1) {
        m_dRetractDistance = 0.0;
        EnableDlgItem(20309, false);
        EnableDlgItem(6537, false);
    }
    // Threading alone decides whether the group is hidden; the external dialog has a separate flag
    // for this. The buttons are still set below, so reading the hidden group in OnOK finds a
    // checked one.
    if (m_nThreading != 0) {
        HideEndOfCutGroup(*this, 6385);
    }
    CheckRadioValue(*this, kIdApproach, 4, m_nToolApproach);
    CheckRadioValue(*this, kIdPosition, 2, m_nPositionAfterOperation);
    CheckRadioValue(*this, kEndOfCut, 2, m_nEndOfCutMotion);
    CheckDlgButton(6708, m_nDoNotOutputAsCycle != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    if (m_strProgramFolder.empty())
        platform::GetAppDirectory(m_strProgramFolder);
    ShowPositionPicture();
    ShowApproachClip();
    platform::SetDlgItemDouble(*this, 6112, "%.5lf", m_dLimitingSpindleSpeed);
    platform::SetDlgItemDouble(*this, 20309, "%.5lf", m_dRetractDistance);
    return true;
}

unsigned CAdvancedIDDlg::ApproachClipId() const
{
    // [approach][turning, threading]; the direct approach has an "a" clip
    // for a tool change before it and a "b" clip otherwise.
    static const unsigned clips[4][2] = {{0, 0}, {25570, 25571}, {25573, 25572}, {25575, 25574}};
    const bool threading = m_nThreading != 0;
    if (m_nToolApproach == 0) {
        if (m_nToolChangeBefore == 1) return threading ? 25566 : 25568;
        return threading ? 25567 : 25569;
    }
    if (m_nToolApproach < 0 || m_nToolApproach > 3) return 0;
    // Threading with approach 2 reads clips[2][1], which is 25572. A tool change has no influence
    // on approaches 1 to 3.
    return clips[m_nToolApproach][threading ? 1 : 0];
}

int CAdvancedIDDlg::PositionBitmapId() const
{
    // As with external tools, 1 is the clearance position and anything else shows the safe one;
    // for turning that is 1242 or 1244.
    const bool clearance = m_nPositionAfterOperation == 1;
    if (m_nThreading != 0) return clearance ? 1350 : 1351;
    return clearance ? 1242 : 1244;
}

void CAdvancedIDDlg::ShowApproachClip()
{
    turning_ui::ShowClip(*this, 6645, m_strProgramFolder, ApproachClipId());
}

void CAdvancedIDDlg::ShowPositionPicture()
{
    turning_ui::SetPicture(*this, 6582, PositionBitmapId());
}

void CAdvancedIDDlg::OnOK()
{
    // A negative retract distance would move each retract into the material,
    // so the internal dialog checks it as the external one does.
    double speed = m_dLimitingSpindleSpeed;
    if (!platform::GetDlgItemDoubleId(*this, 6112, speed, -turning_ui::kMaxField, turning_ui::kMaxField,
                                      kInvalidInput))
        return;
    double retract = m_dRetractDistance;
    if (!platform::GetDlgItemDoubleId(*this, 20309, retract, 0.0, turning_ui::kMaxField, kInvalidRetract))
        return;
    m_dLimitingSpindleSpeed = speed;
    m_dRetractDistance = retract;
    // With no click handler on this group, this is the step that carries the user's choice into
    // the field. Dropping it would return the value the dialog opened with.
    m_nEndOfCutMotion = RadioValue(*this, kEndOfCut, 2);
    EndDialog(platform::IDOK);
}
