/*
 * Builds and runs the dialog for a single contour pass, turning or facing depending on the command
 * id. The values live in the object's fields: ReadOperation fills them, OnInitDialog writes them
 * to the controls, ValidateFields takes the name and the numbers back, and WriteOperation copies
 * the fields to an operation. Check boxes and radio buttons update their fields at the click, so
 * ValidateFields doesn't read them. OK, the advanced settings and saving as default each validate
 * first and stop when a field is refused.
 */
#include "machining/turning/ui/CSinglePassDlg.h"

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/ui/AdvancedSheetExchange.h"
#include "machining/turning/ui/CSurfaceFinishDlg.h"
#include "machining/turning/ui/ContourDialogValues.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

namespace detail_CSinglePassDlg {

// The number edits in the order the dialog writes them at its start.
const int kNumberFields[] = {6247, 6121, 6134, 6146, 6154, 6168, 6180, 6189, 6239, 6241};
// The position in this array is the value of m_nNoseRadiusCompensation: 0 is Left, 1 is Right, 2
// is By Software. The click handlers and OnInitDialog both count on it, so another order would
// change what the field means.
const int kCompensation[] = {6230, 6249, 6251};
// Allowances up to this size leave nothing for the blank to carry.
constexpr double kNoAllowance = 1e-05;

}  // namespace detail_CSinglePassDlg

namespace dsp = detail_CSinglePassDlg;

// Creates the controls and connects the handlers only. The contents follow in OnInitDialog,
// because the creating command calls ReadOperation between construction and the start of the
// dialog.
CSinglePassDlg::CSinglePassDlg(CMachSinglePass* operation, CToolData* tool, int inchUnits,
                               CTavDefaults* defaults, int commandId, CContour* blank,
                               CContour* partSection, int editing, QWidget* parent)
    : ContourFamilyDlg(operation, tool, inchUnits, defaults, commandId, blank, partSection, editing,
                       parent)
{
    SetHelpContext(platform::kDialogHelpBase + 3146);
    // The ids are those of the name, the safe approach in X and Z and the finish allowance in X
    // and Z; ValidateFields reads the same ids, so both places must change together.
    turning_ui::AddNameApproachAndAllowanceRows(*this, {6245, 6247, 6121, 6134, 6146});
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Over shoot");
    AddEdit(6154, "X");
    AddEdit(6168, "Z");
    EndRow();
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Under shoot");
    AddEdit(6180, "X");
    AddEdit(6189, "Z");
    EndRow();
    AddCheckBox(6587, "Constant cutting speed ON ?");
    AddCheckBox(6161, "Omit undercuts ?");
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Nose radius compensation");
    AddRadioButton(6230, "Left", true);
    AddRadioButton(6249, "Right");
    AddRadioButton(6251, "By Software");
    EndRow();
    BeginRow();
    AddEdit(6239, "Cutting speed");
    // Stays empty here; OnInitDialog hands this text and 6388 to SetSpeedAndFeedUnits, which
    // depends on the unit system.
    AddStatic(6400, "");
    EndRow();
    BeginRow();
    AddEdit(6241, "Feed rate");
    turning_ui::AddSurfaceFinishButton(*this, 6585);
    AddStatic(6388, "");
    EndRow();
    BeginRow();
    AddButton(6600, "Save as &default");
    AddButton(9, "&Help");
    AddButton(6225, "&Advanced >>");
    EndRow();
    AddOkCancel("&OK", "&Cancel");
    SetHighlightFocusedEdit(true);

    // The index is captured by value, so each handler keeps its own number after the loop has
    // ended; a reference would dangle.
    for (int i = 0; i < 3; ++i)
        OnClicked(dsp::kCompensation[i], [this, i] { m_nNoseRadiusCompensation = i; });
    OnClicked(6587, [this] { m_nConstantCuttingSpeed = IsDlgButtonChecked(6587); });
    // The field is set before the detection runs, so that the machining area is worked out with
    // the new choice and not with the previous one.
    OnClicked(6161, [this] {
        m_nOmitUndercuts = IsDlgButtonChecked(6161);
        DetectMachiningArea();
    });
    OnClicked(6585, [this] { RunSurfaceFinishButton(*this, 6241, tool_, inchUnits_, m_dSurfaceFinish); });
    OnClicked(6600, [this] { OnSaveAsDefault(); });
    OnClicked(6225, [this] { OnAdvanced(); });
}

void CSinglePassDlg::ReadOperation(const CMachSinglePass& op)
{
    turning_ui::ReadContourValues(*this, op);
    m_dOvershootX = op.m_dOvershootX;
    m_dOvershootZ = op.m_dOvershootZ;
    m_dUndershootX = op.m_dUndershootX;
    m_dUndershootZ = op.m_dUndershootZ;
    // The operation keeps separate roughing and finishing values, the dialog one of each: the
    // speed comes from roughing, the feed from finishing. With a roughing speed of 200 and a
    // finishing speed of 250 the dialog shows 200, and WriteOperation then stores 200 in both.
    m_dCuttingSpeed = op.m_dRoughCuttingSpeed;
    m_dFeedRate = op.m_dFinishFeedRate;
    // The roughness is chosen afresh at every opening.
    m_dSurfaceFinish = 0.0;
}

void CSinglePassDlg::WriteOperation(CMachSinglePass& op) const
{
    turning_ui::WriteContourValues(*this, op);
    op.m_dOvershootX = m_dOvershootX;
    op.m_dOvershootZ = m_dOvershootZ;
    op.m_dUndershootX = m_dUndershootX;
    op.m_dUndershootZ = m_dUndershootZ;
    op.m_dRoughCuttingSpeed = m_dCuttingSpeed;
    op.m_dFinishCuttingSpeed = m_dCuttingSpeed;
    op.m_dRoughFeedRate = m_dFeedRate;
    op.m_dFinishFeedRate = m_dFeedRate;
    // ReadOperation resets this field to zero, so zero is written unless the roughness was set
    // while the dialog was open.
    op.m_dFinishSurfaceFinish = m_dSurfaceFinish;
    op.SetToolNumber(1);
}

// Adds the page number to the base 0x20000 (131072): 134218 for FINISH_TURN, 134349 for any other
// command.
unsigned CSinglePassDlg::HelpContext() const
{
    return 0x20000u + (commandId_ == CMachSinglePass::FINISH_TURN ? 3146u : 3277u);
}

bool CSinglePassDlg::OnInitDialog()
{
    StartMachiningArea();
    turning_ui::SetSpeedAndFeedUnits(*this, inchUnits_, 6400, 6388);
    setWindowTitle(QString::fromStdString(
        platform::LoadString(commandId_ == CMachSinglePass::FINISH_TURN ? 25562 : 25563)));

    SetDlgItemText(6245, m_strName);
    SetLimitText(6245, 60);
    CheckDlgButton(6587, turning_ui::Checked(m_nConstantCuttingSpeed != 0));
    CheckDlgButton(6161, turning_ui::Checked(m_nOmitUndercuts != 0));
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(dsp::kCompensation[i], turning_ui::Checked(m_nNoseRadiusCompensation == i));
    // The loop below pairs values and ids by position, so this order must match kNumberFields:
    // index 4, for example, writes m_dOvershootX to edit 6154. A new field needs an entry in both
    // arrays and a higher loop count.
    const double values[] = {m_dSafeApproachX, m_dSafeApproachZ, m_dFinishAllowanceX,
                             m_dFinishAllowanceZ, m_dOvershootX, m_dOvershootZ,
                             m_dUndershootX, m_dUndershootZ, m_dCuttingSpeed, m_dFeedRate};
    for (int i = 0; i < 10; ++i)
        platform::SetDlgItemDouble(*this, dsp::kNumberFields[i], "%.5lf", values[i]);
    return true;
}

// Works through the table in order and stops at the first refusal. Numbers accepted before that
// are already stored in their fields, while the name, though checked first, is stored only when
// all numbers have passed.
int CSinglePassDlg::ValidateFields()
{
    std::string name;
    if (!turning_ui::ReadOperationName(*this, 6245, name)) return 0;
    struct Field {
        int id;
        double* value;
        double minimum;
        bool emptyIsZero;
        unsigned message;
    };
    // One upper limit serves all fields. Overshoot and undershoot may go down to its negative,
    // allowances and approach distances start at zero, and speed and feed need at least 0.00001,
    // so a zero is refused there. Where emptyIsZero is set, an empty edit counts as 0.0 instead of
    // being refused.
    const double max = turning_ui::kMaxField;
    // Each value is taken into a copy first: a refused field changes nothing.
    const Field fields[] = {
        {6247, &m_dSafeApproachX, 0.0, false, 40443},   {6121, &m_dSafeApproachZ, 0.0, false, 40443},
        {6134, &m_dFinishAllowanceX, 0.0, true, 40444}, {6146, &m_dFinishAllowanceZ, 0.0, true, 40445},
        {6154, &m_dOvershootX, -max, true, 40455},      {6168, &m_dOvershootZ, -max, true, 40455},
        {6180, &m_dUndershootX, -max, true, 40456},     {6189, &m_dUndershootZ, -max, true, 40456},
        {6239, &m_dCuttingSpeed, 1e-05, false, 40325},  {6241, &m_dFeedRate, 1e-05, false, 40419}};
    for (const Field& f : fields) {
        double value = *f.value;
        const bool ok = f.emptyIsZero
                            ? platform::GetDlgItemDoubleId(*this, f.id, value, f.minimum, max,
                                                           f.message, true, 0.0)
                            : platform::GetDlgItemDoubleId(*this, f.id, value, f.minimum, max,
                                                           f.message);
        if (!ok) return 0;
        *f.value = value;
    }
    m_strName = name;
    return 1;
}

// The blank is asked only when at least one allowance exceeds kNoAllowance: X 0.0 with Z 0.5 goes
// on to BlankCarriesAllowances, while 0.0 in both passes at once. The result is 1 for acceptable,
// 0 for refused.
int CSinglePassDlg::CheckAllowances(CMachSinglePass& check)
{
    if (m_dFinishAllowanceX <= dsp::kNoAllowance && m_dFinishAllowanceZ <= dsp::kNoAllowance) return 1;
    return BlankCarriesAllowances(check) ? 1 : 0;
}

void CSinglePassDlg::OnOK()
{
    if (ValidateFields() == 0) return;
    // One temporary operation serves both the check and the report. The report is reached only
    // after BlankCarriesAllowances has been given this object, and the dialog then stays open for
    // a correction.
    CMachSinglePass check;
    if (CheckAllowances(check) == 0) {
        ReportAllowancesWithoutRawMaterial(check);
        return;
    }
    EndDialog(platform::IDOK);
}

void CSinglePassDlg::OnAdvanced()
{
    if (ValidateFields() == 0) return;
    turning_ui::RunAdvancedSettings<true>(*this, operation_, tool_, commandId_, blank_, partSection_,
                                          m_runAdvancedSheet);
}

// Shows the values as rows of a confirmation dialog and stores them only after OK. Nothing is
// stored either when defaults_ is null or of another class, since dynamic_cast then gives null, or
// when the command is neither FINISH_TURN nor FINISH_FACE.
void CSinglePassDlg::OnSaveAsDefault()
{
    if (ValidateFields() == 0) return;
    const int toolClass = turning_ui::ToolSideClass(tool_);
    CSaveAsDefaultDlg dlg(this);
    turning_ui::AddSafeApproachAndAllowanceRows(*this, dlg);
    // The row captions are read from the check boxes themselves, so the wording in both dialogs
    // stays the same.
    dlg.AddRow(GetDlgItemText(6587), platform::YesNoText(m_nConstantCuttingSpeed));
    dlg.AddRow(GetDlgItemText(6161), platform::YesNoText(m_nOmitUndercuts));
    turning_ui::AddApproachRows(dlg, toolClass, m_nToolApproach, m_nEndPosition);
    turning_ui::AddGougeAndCycleRows(*this, dlg);
    if (m_runSaveAsDefault(dlg) != platform::IDOK) return;
    auto* defaults = dynamic_cast<CTavContourZezaDefaults*>(defaults_);
    if (defaults == nullptr ||
        (commandId_ != CMachSinglePass::FINISH_TURN && commandId_ != CMachSinglePass::FINISH_FACE))
        return;
    turning_ui::StoreContourDefaults(*this, *defaults);
    defaults->m_nContouringCutInRoughing = m_nContouringCut;
    defaults->m_dRetractDistance = m_dRetractDistance;
    turning_ui::StoreApproachDefaults(*defaults, toolClass, m_nToolApproach, m_nEndPosition);
}
