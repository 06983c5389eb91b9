/*
 * Edits a plain turning or facing operation, with the command id choosing the title, the help page
 * and the warnings. ReadOperation loads the members, OnInitDialog shows them and ValidateFields
 * takes the typed numbers back as one set. The operation keeps separate roughing and finishing
 * values, but the dialog has one speed, one feed and one surface finish, so reading takes the
 * roughing figures and writing fills both. OnOK adds questions about overshoot and allowances, and
 * the advanced settings open in the outside or the inside dialog according to the tool class.
 */
#include "machining/turning/ui/CPlainZezaDlg.h"
#include "machining/turning/ui/CSurfaceFinishDlg.h"

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/ui/CAdvancedSettingsDlg.h"
#include "machining/turning/ui/TurningDialogSupport.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

#include <cstdio>

namespace detail_CPlainZezaDlg {

// Turns a number into field text. The buffer holds 63 characters and snprintf cuts off anything
// longer, so a very large value would lose its last digits. The format must take exactly one
// double.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace detail_CPlainZezaDlg

using namespace detail_CPlainZezaDlg;

// Tool and defaults are kept as plain pointers and must outlive the dialog. Either may be null:
// the methods below test them before use.
CPlainZezaDlg::CPlainZezaDlg(CToolData* tool, int inchUnits, CTavDefaults* defaults, int commandId,
                             QWidget* parent)
    : platform::Dialog(parent), tool_(tool), inchUnits_(inchUnits), defaults_(defaults), commandId_(commandId)
{
    SetHelpContext(platform::kDialogHelpBase + 3149);
    AddEdit(5858, "Operation name");
    BeginRow();
    AddStatic(6507, "Safe approach distance");
    AddEdit(5872, "X", 6625);
    AddEdit(5883, "Z", 6626);
    EndRow();
    BeginRow();
    AddStatic(6500, "Finish allowance");
    AddEdit(5894, "X", 6033);
    AddEdit(5913, "Z", 6031);
    EndRow();
    AddEdit(5906, "Depth of cut", 6493);
    AddCheckBox(6646, "Overshoot required ?");
    AddEdit(5923, "Overshoot", 6622);
    AddCheckBox(6587, "Constant cutting speed ON ?");
    BeginGroup(6344, "Cutting parameters");
    BeginRow();
    AddEdit(6250, "Cutting speed");
    AddStatic(6400, "");
    EndRow();
    BeginRow();
    AddEdit(6021, "Feed rate");
    turning_ui::AddSurfaceFinishButton(*this, 6585);
    AddStatic(6388, "");
    EndRow();
    EndGroup();
    BeginRow();
    AddButton(6600, "Save as &default");
    AddButton(6305, "&Advanced  >>");
    AddButton(5735, "&Help");
    OnClicked(5735, [this] { OnHelp(); });
    EndRow();
    AddOkCancel("&OK", "&Cancel");

    OnClicked(6646, [this] { OnOvershootRequired(); });
    OnClicked(6587, [this] { m_nConstantCuttingSpeed = IsDlgButtonChecked(6587); });
    OnClicked(6305, [this] { OnAdvanced(); });
    OnClicked(6600, [this] { OnSaveAsDefault(); });
    // The button is tied to the feed field 6021, and the chosen finish is kept in m_dSurfaceFinish
    // until WriteOperation.
    OnClicked(6585, [this] { RunSurfaceFinishButton(*this, 6021, tool_, inchUnits_, m_dSurfaceFinish); });
}

// Has to run before the dialog opens. Where the operation has a roughing and a finishing figure,
// the roughing one is taken, so a differing finishing figure is not shown.
void CPlainZezaDlg::ReadOperation(const CMachPlainZeza& op)
{
    m_nPositionAfterOperation = op.m_nEndPosition;
    m_dRetractDistance = op.m_dRetractDistance;
    m_nToolApproach = op.m_nApproachMode;
    m_dCuttingSpeed = op.m_dRoughCuttingSpeed;
    m_dDepthOfCut = op.m_dDepthOfCut;
    m_dFeedRate = op.m_dRoughFeedRate;
    m_dFinishAllowanceX = op.m_dFinishAllowanceX;
    m_dFinishAllowanceZ = op.m_dFinishAllowanceZ;
    m_strName = op.GetName();
    m_dOvershoot = op.m_dOvershoot;
    m_dSafeApproachX = op.m_dSafeApproachX;
    m_dSafeApproachZ = op.m_dSafeApproachZ;
    m_nConstantCuttingSpeed = op.GetConstantCuttingSpeed();
    m_nOvershootRequired = op.m_nOvershootRequired;
    m_dLimitingSpindleSpeed = op.GetLimitingSpindleSpeed();
    m_dSurfaceFinish = op.m_dRoughSurfaceFinish;
    m_nEndOfCutMotion = op.m_nEndOfCutMotion;
    m_nDoNotOutputAsCycle = op.GetDoNotOutputAsCycle();
}

void CPlainZezaDlg::WriteOperation(CMachPlainZeza& op) const
{
    op.m_nEndPosition = m_nPositionAfterOperation;
    op.m_dRetractDistance = m_dRetractDistance;
    op.m_nApproachMode = m_nToolApproach;
    // The single speed goes to both passes; the feed and the surface finish below are doubled up
    // in the same way, which overwrites finishing values that differed before.
    op.m_dRoughCuttingSpeed = op.m_dFinishCuttingSpeed = m_dCuttingSpeed;
    op.m_dDepthOfCut = m_dDepthOfCut;
    op.m_dRoughFeedRate = op.m_dFinishFeedRate = m_dFeedRate;
    op.m_dFinishAllowanceX = m_dFinishAllowanceX;
    op.m_dFinishAllowanceZ = m_dFinishAllowanceZ;
    op.SetName(m_strName);
    op.m_dOvershoot = m_dOvershoot;
    op.m_dSafeApproachX = m_dSafeApproachX;
    op.m_dSafeApproachZ = m_dSafeApproachZ;
    op.SetConstantCuttingSpeed(m_nConstantCuttingSpeed);
    op.m_nOvershootRequired = m_nOvershootRequired;
    op.SetLimitingSpindleSpeed(m_dLimitingSpindleSpeed);
    op.m_dRoughSurfaceFinish = op.m_dFinishSurfaceFinish = m_dSurfaceFinish;
    op.m_nEndOfCutMotion = m_nEndOfCutMotion;
    op.SetDoNotOutputAsCycle(m_nDoNotOutputAsCycle);
    // The process is set to this constant whatever the operation held, as the dialog offers no
    // control for it.
    op.m_nProcess = 5;
}

// Any command other than plain turning is treated as facing, as it is for the title.
unsigned CPlainZezaDlg::HelpContext() const
{
    return commandId_ == CMachPlainZeza::PLAIN_TURN ? 134221 : 134333;
}

bool CPlainZezaDlg::OnInitDialog()
{
    turning_ui::SetSpeedAndFeedUnits(*this, inchUnits_, 6400, 6388);
    // The radius stays 0 without a tool or when the tool is not a turning insert. It serves to
    // suggest an overshoot, which is then 0 as well.
    m_dNoseRadius = 0.0;
    if (tool_ != nullptr) {
        const int toolClass = EffectiveToolClass(*tool_);
        if (toolclass::IsTurningInsert(toolClass)) m_dNoseRadius = tool_->NoseRadius();
    }
    setWindowTitle(QString::fromStdString(
        platform::LoadString(commandId_ == CMachPlainZeza::PLAIN_TURN ? 25512 : 25513)));
    const int groups[] = {6344};
    turning_ui::ColourGroupTitles(*this, groups, 1);
    SetDlgItemText(5858, m_strName);
    CheckDlgButton(6587, m_nConstantCuttingSpeed != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    // Without overshoot both the label and the field are greyed, matching what OnOvershootRequired
    // does at a click.
    if (m_nOvershootRequired != 0) {
        CheckDlgButton(6646, platform::BST_CHECKED);
    } else {
        EnableDlgItem(6622, false);
        EnableDlgItem(5923, false);
    }
    // Ids and values are paired by position, so a field added to one array needs its value at the
    // same place in the other, and the loop limit of 8 has to grow with them.
    const int ids[] = {5872, 5883, 5894, 5913, 5906, 5923, 6250, 6021};
    const double values[] = {m_dSafeApproachX, m_dSafeApproachZ, m_dFinishAllowanceX, m_dFinishAllowanceZ,
                             m_dDepthOfCut,    m_dOvershoot,     m_dCuttingSpeed,     m_dFeedRate};
    for (int i = 0; i < 8; ++i) platform::SetDlgItemDouble(*this, ids[i], "%.5lf", values[i]);
    return true;
}

// Runs at each click on the check box and keeps the flag, the field and its label in step.
void CPlainZezaDlg::OnOvershootRequired()
{
    m_nOvershootRequired = IsDlgButtonChecked(6646);
    if (m_nOvershootRequired != 0) {
        EnableDlgItem(6622, true);
        EnableDlgItem(5923, true);
        // Suggests one and a quarter times the nose radius: a radius of 0.8 gives 1.000. The
        // suggestion replaces whatever the field held, and it reaches m_dOvershoot when the fields
        // are validated.
        SetDlgItemText(5923, Format("%4.3lf", 1.25 * m_dNoseRadius));
    } else {
        // The field is zeroed together with the member because ValidateFields reads the field even
        // when it is greyed; an old number there would bring the overshoot back.
        m_dOvershoot = 0.0;
        SetDlgItemText(5923, Format("%f", 0.0));
        EnableDlgItem(6622, false);
        EnableDlgItem(5923, false);
    }
}

// All or nothing: the name and the eight numbers go into locals and reach the members after the
// last check, so a return of 0 leaves every member as it was.
int CPlainZezaDlg::ValidateFields()
{
    std::string name;
    if (!turning_ui::ReadOperationName(*this, 5858, name)) return 0;
    const double tolerance = turning_ui::GeometryTolerance(inchUnits_);
    const double maxField = turning_ui::kMaxField;
    double approachX = m_dSafeApproachX, approachZ = m_dSafeApproachZ;
    double allowanceX = m_dFinishAllowanceX, allowanceZ = m_dFinishAllowanceZ;
    double depth = m_dDepthOfCut, overshoot = m_dOvershoot, speed = m_dCuttingSpeed, feed = m_dFeedRate;
    // The chain stops at the first refused field, so the user gets one message at a time. Depth of
    // cut, speed and feed start at the tolerance, which rules out zero, while distances and
    // allowances may be 0.
    if (!platform::GetDlgItemDoubleId(*this, 5872, approachX, 0.0, maxField, 40443) ||
        !platform::GetDlgItemDoubleId(*this, 5883, approachZ, 0.0, maxField, 40443) ||
        !platform::GetDlgItemDoubleId(*this, 5894, allowanceX, 0.0, maxField, 40444, true, 0.0) ||
        !platform::GetDlgItemDoubleId(*this, 5913, allowanceZ, 0.0, maxField, 40445, true, 0.0) ||
        !platform::GetDlgItemDoubleId(*this, 5906, depth, tolerance, maxField, 40446) ||
        !platform::GetDlgItemDoubleId(*this, 5923, overshoot, 0.0, maxField, 40455, true, 0.0) ||
        !platform::GetDlgItemDoubleId(*this, 6250, speed, tolerance, maxField, 40325) ||
        !platform::GetDlgItemDoubleId(*this, 6021, feed, tolerance, maxField, 40419))
        return 0;
    m_strName = name;
    m_dSafeApproachX = approachX;
    m_dSafeApproachZ = approachZ;
    m_dFinishAllowanceX = allowanceX;
    m_dFinishAllowanceZ = allowanceZ;
    m_dDepthOfCut = depth;
    m_dOvershoot = overshoot;
    m_dCuttingSpeed = speed;
    m_dFeedRate = feed;
    return 1;
}

// After the field checks come up to three questions. Answering No to one of them keeps the dialog
// open; the values already stored by ValidateFields remain.
void CPlainZezaDlg::OnOK()
{
    if (ValidateFields() == 0) return;
    const unsigned question = platform::MB_YESNO | platform::MB_ICONQUESTION;
    // In turning, an overshoot along Z conflicts with an allowance meant to stay on in Z, so the
    // user must confirm the combination.
    if (m_dOvershoot > 0.0 && commandId_ == CMachPlainZeza::PLAIN_TURN && m_dFinishAllowanceZ > 0.0 &&
        platform::ShowMessageId(40457, question) == platform::IDNO)
        return;
    // The facing counterpart, where the overshoot runs along X and the X allowance is the one
    // concerned. It also asks for the overshoot flag to be set.
    if (m_dOvershoot > 0.0 && commandId_ == CMachPlainZeza::PLAIN_FACE && m_nOvershootRequired != 0 &&
        m_dFinishAllowanceX > 0.0 && platform::ShowMessageId(40458, question) == platform::IDNO)
        return;
    const double tolerance = turning_ui::GeometryTolerance(inchUnits_);
    const unsigned information = platform::MB_YESNO | platform::MB_ICONINFORMATION;
    // Asks when the allowance uses up the available material: with 2 available and an allowance of
    // 2, nothing is left to cut. Yes accepts this; No selects the allowance text and puts the
    // cursor there to be changed.
    if (m_dMaterialAvailableX - m_dFinishAllowanceX < tolerance &&
        platform::ShowMessageId(40459, information) == platform::IDNO) {
        SetSel(5894, 0, -1);
        GotoDlgCtrl(5894);
        return;
    }
    // The same question for Z, reached once X has passed or been accepted.
    if (m_dMaterialAvailableZ - m_dFinishAllowanceZ < tolerance &&
        platform::ShowMessageId(40460, information) == platform::IDNO) {
        SetSel(5913, 0, -1);
        GotoDlgCtrl(5913);
        return;
    }
    EndDialog(platform::IDOK);
}

// The outside and inside advanced dialogs carry the same settings, so one
// exchange serves both.
template <class AdvancedDlg>
void CPlainZezaDlg::RunAdvancedDialog(AdvancedDlg& dialog)
{
    // Any non-zero position is handed over as 1, since the dialog offers two choices; the way back
    // applies the same reduction.
    dialog.m_nPositionAfterOperation = m_nPositionAfterOperation != 0 ? 1 : 0;
    dialog.m_dRetractDistance = m_dRetractDistance;
    dialog.m_nToolApproach = m_nToolApproach;
    dialog.m_dLimitingSpindleSpeed = m_dLimitingSpindleSpeed;
    dialog.m_nEndOfCutMotion = m_nEndOfCutMotion;
    dialog.m_nDoNotOutputAsCycle = m_nDoNotOutputAsCycle;
    // This flag and the tool change flag are passed in for the dialog's use and are not copied
    // back, so changes made to them there have no effect here.
    dialog.m_nConstantCuttingSpeed = m_nConstantCuttingSpeed;
    dialog.m_nToolChangeBefore = m_nToolChangeBefore;
    // A cancel returns before the first copy, so either all six settings come back or none.
    if (dialog.DoModal() != platform::IDOK) return;
    m_nPositionAfterOperation = dialog.m_nPositionAfterOperation == 1 ? 1 : 0;
    m_dRetractDistance = dialog.m_dRetractDistance;
    m_nToolApproach = dialog.m_nToolApproach;
    m_dLimitingSpindleSpeed = dialog.m_dLimitingSpindleSpeed;
    m_nEndOfCutMotion = dialog.m_nEndOfCutMotion;
    m_nDoNotOutputAsCycle = dialog.m_nDoNotOutputAsCycle;
}

// The fields are checked first so that the advanced dialog starts from current values. Without a
// tool nothing opens, because the choice of dialog depends on the tool class.
void CPlainZezaDlg::OnAdvanced()
{
    if (ValidateFields() == 0 || tool_ == nullptr) return;
    // External turning tools get the outside dialog and bar tools the inside one; for any other
    // class the button does nothing beyond the field check.
    const int toolClass = EffectiveToolClass(*tool_);
    if (toolClass == toolclass::kExternalTurning) {
        CAdvancedODDlg dialog(commandId_, this);
        dialog.m_nInchUnits = inchUnits_;
        RunAdvancedDialog(dialog);
    } else if (toolclass::IsBarTurning(toolClass)) {
        CAdvancedIDDlg dialog(this);
        // The inside dialog takes the command id through a member, so it must be set before the
        // dialog runs; the outside one gets it through its constructor.
        dialog.m_nCommandId = commandId_;
        RunAdvancedDialog(dialog);
    }
}

// Lists the settings for confirmation and then stores them. Speed, feed, surface finish and the
// length of the overshoot are not saved.
void CPlainZezaDlg::OnSaveAsDefault()
{
    if (ValidateFields() == 0) return;
    const int toolClass = turning_ui::ToolSideClass(tool_);
    CSaveAsDefaultDlg dlg(this);
    // Joins a row label with its axis label, so that the list reads "Safe approach distance X"
    // instead of a bare "X".
    const auto label = [this](int first, int second) {
        return GetDlgItemText(first) + " " + GetDlgItemText(second);
    };
    dlg.AddDoubleValue(label(6507, 6625), m_dSafeApproachX);
    dlg.AddDoubleValue(label(6507, 6626), m_dSafeApproachZ);
    dlg.AddDoubleValue(label(6500, 6033), m_dFinishAllowanceX);
    dlg.AddDoubleValue(label(6500, 6031), m_dFinishAllowanceZ);
    dlg.AddDoubleValue(GetDlgItemText(6493), m_dDepthOfCut);
    dlg.AddRow(GetDlgItemText(6646), platform::YesNoText(m_nOvershootRequired));
    dlg.AddRow(GetDlgItemText(6587), platform::YesNoText(m_nConstantCuttingSpeed));
    turning_ui::AddApproachRows(dlg, toolClass, m_nToolApproach, m_nPositionAfterOperation);
    dlg.AddTextById(25609, m_nEndOfCutMotion == 1 ? 25608 : 25607);
    dlg.AddDoubleValueById(25610, m_dRetractDistance);
    dlg.AddTextValueById(25720, platform::YesNoText(m_nDoNotOutputAsCycle));
    if (m_runSaveAsDefault(dlg) != platform::IDOK) return;
    // Nothing is stored when the defaults are missing or of another kind, or when the command is
    // neither plain turning nor plain facing.
    auto* defaults = dynamic_cast<CTavContourZezaDefaults*>(defaults_);
    if (defaults == nullptr ||
        (commandId_ != CMachPlainZeza::PLAIN_TURN && commandId_ != CMachPlainZeza::PLAIN_FACE))
        return;
    defaults->m_dDepthOfCut = m_dDepthOfCut;
    defaults->m_dFinishAllowanceX = m_dFinishAllowanceX;
    defaults->m_dFinishAllowanceZ = m_dFinishAllowanceZ;
    defaults->m_dSafeApproachX = m_dSafeApproachX;
    defaults->m_dSafeApproachZ = m_dSafeApproachZ;
    defaults->m_nConstantCuttingSpeed = m_nConstantCuttingSpeed;
    defaults->m_nEndOfCutMotion = m_nEndOfCutMotion;
    defaults->m_dRetractDistance = m_dRetractDistance;
    // Holds whether an overshoot is wanted, not how long it is.
    defaults->m_nOption23 = m_nOvershootRequired;
    defaults->m_nDoNotOutputAsCycle = m_nDoNotOutputAsCycle;
    // The tool class is the one used for the rows shown above, so the approach and end position
    // are stored for the same side the user confirmed.
    turning_ui::StoreApproachDefaults(*defaults, toolClass, m_nToolApproach,
                                      m_nPositionAfterOperation);
}
