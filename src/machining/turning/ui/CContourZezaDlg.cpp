/*
 * The main dialog for contour turning and facing edits a copy of the operation's parameters.
 * ReadOperation fills the fields, OnInitDialog shows them, and after OK the caller uses
 * WriteOperation to copy them back. Handling of the roughing and finishing passes and of the
 * machining area comes from the base class. ValidateFields is the common gate: OK, the advanced
 * sheet and saving as default all run it first, so they work on the values now in the controls.
 */
#include "machining/turning/ui/CContourZezaDlg.h"
#include "machining/turning/ui/CSurfaceFinishDlg.h"
#include "machining/turning/ui/ContourDialogValues.h"

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/ui/AdvancedSheetExchange.h"
#include "machining/turning/ui/TurningDialogSupport.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

namespace detail_CContourZezaDlg {

// The order matches the values array in OnInitDialog entry for entry; a field added to one must be
// added to the other at the same place.
const int kNumberFields[] = {5827, 5845, 5837, 5851, 5886, 5932, 5942, 5951, 5959};
// The index is the stored compensation value: 0 left, 1 right, 2 by software.
const int kCompensation[] = {5897, 5966, 5909};

}  // namespace detail_CContourZezaDlg

using namespace detail_CContourZezaDlg;

// The braced ids tell the base class which controls it is to manage. Several of them are created
// below, such as the compensation row 6430, 5897, 5966 and 5909, so an id changed in one place
// must change in the other.
CContourZezaDlg::CContourZezaDlg(CMachContourZeza* operation, CToolData* tool, int inchUnits,
                                 CTavDefaults* defaults, int commandId, CContour* blank,
                                 CContour* partSection, int editing, QWidget* parent)
    : TwoPassContourDlg({5863, 5875, 5932, 5942, 6400, 6593, 5951, 5959, 6568, 6592,
                         {6430, 5897, 5966, 5909}},
                        operation, tool, inchUnits, defaults, commandId, blank, partSection, editing,
                        parent)
{
    SetHelpContext(platform::kDialogHelpBase + 3150);
    turning_ui::AddNameApproachAndAllowanceRows(*this, {5821, 5827, 5845, 5837, 5851});
    AddProcessRow();
    AddEdit(5886, "Depth of cut", 6493);
    AddCheckBox(5928, "Constant cutting speed ON ?");
    AddCheckBox(6161, "Omit undercuts ?");
    BeginRow();
    AddStatic(6430, "Nose radius compensation");
    AddRadioButton(5897, "Left", true);
    AddRadioButton(5966, "Right");
    AddRadioButton(5909, "By Software");
    EndRow();
    AddPassGroups();
    BeginRow();
    AddButton(6600, "Save as &default");
    AddButton(5735, "&Help");
    OnClicked(5735, [this] { OnHelp(); });
    AddButton(6017, "&Advanced >>");
    EndRow();
    AddOkCancel("&OK", "&Cancel");

    ConnectPassControls();
    for (int i = 0; i < 3; ++i) OnClicked(kCompensation[i], [this, i] { m_nNoseRadiusCompensation = i; });
    OnClicked(5928, [this] { m_nConstantCuttingSpeed = IsDlgButtonChecked(5928); });
    // Omitting undercuts affects the machining area, so it is detected again as soon as the box
    // changes.
    OnClicked(6161, [this] {
        m_nOmitUndercuts = IsDlgButtonChecked(6161);
        DetectMachiningArea();
    });
    OnClicked(6600, [this] { OnSaveAsDefault(); });
    OnClicked(6017, [this] { OnAdvanced(); });
}

// Shared contour values and pass values are copied by helpers, and the two fields this class adds
// are copied here. WriteOperation mirrors these steps; a new field belongs in both, or it is lost
// on one of the ways.
void CContourZezaDlg::ReadOperation(const CMachContourZeza& op)
{
    turning_ui::ReadContourValues(*this, op);
    ReadPassValues(op);
    m_nEndOfCutMotion = op.m_nEndOfCutMotion;
    m_dPlungeFeedFactor = op.m_dPlungeFeedFactor;
}

void CContourZezaDlg::WriteOperation(CMachContourZeza& op) const
{
    turning_ui::WriteContourValues(*this, op);
    WritePassValues(op);
    op.m_nEndOfCutMotion = m_nEndOfCutMotion;
    op.m_dPlungeFeedFactor = m_dPlungeFeedFactor;
}

unsigned CContourZezaDlg::HelpContext() const
{
    // Every command other than CONTOUR_TURN gets the facing page.
    return commandId_ == CMachContourZeza::CONTOUR_TURN ? 134222 : 134335;
}

void CContourZezaDlg::OnAdvanced()
{
    // The entries are validated first because the advanced sheet is run from this dialog's fields;
    // a refused entry leaves the sheet closed.
    if (ValidateFields() == 0) return;
    turning_ui::RunAdvancedSettings<false>(*this, operation_, tool_, commandId_, blank_, partSection_,
                                           m_runAdvancedSheet);
}

bool CContourZezaDlg::OnInitDialog()
{
    StartMachiningArea();
    SetDlgItemText(5821, m_strName);
    SetLimitText(5821, 60);
    CheckDlgButton(5928, turning_ui::Checked(m_nConstantCuttingSpeed));
    CheckDlgButton(6161, turning_ui::Checked(m_nOmitUndercuts));
    // A stored value outside 0 to 2 leaves all three buttons unchecked.
    for (int i = 0; i < 3; ++i) CheckDlgButton(kCompensation[i], turning_ui::Checked(m_nNoseRadiusCompensation == i));

    InitPassControls();
    // The title also distinguishes just two cases: turning, and facing for anything else.
    setWindowTitle(QString::fromStdString(
        platform::LoadString(commandId_ == CMachContourZeza::CONTOUR_TURN ? 25396 : 25397)));

    const double values[] = {m_dSafeApproachX,  m_dSafeApproachZ,     m_dFinishAllowanceX,
                             m_dFinishAllowanceZ, m_dDepthOfCut,      m_dRoughCuttingSpeed,
                             m_dRoughFeedRate,  m_dFinishCuttingSpeed, m_dFinishFeedRate};
    // Index 4, for example, pairs field 5886 with m_dDepthOfCut.
    for (int i = 0; i < 9; ++i) platform::SetDlgItemDouble(*this, kNumberFields[i], "%.5lf", values[i]);
    return true;
}

// Values are taken over in stages: the name first, then approach distances and allowances together
// once all four pass, and the depth last. A result of 0 therefore does not mean that the members
// are unchanged. Speeds and feeds are not checked here; OnOK does that separately.
int CContourZezaDlg::ValidateFields()
{
    if (!turning_ui::ReadOperationName(*this, 5821, m_strName)) return 0;
    const double maxField = turning_ui::kMaxField;
    double approachX = m_dSafeApproachX, approachZ = m_dSafeApproachZ;
    double allowanceX = m_dFinishAllowanceX, allowanceZ = m_dFinishAllowanceZ;
    double depth = m_dDepthOfCut;
    // Approach distances and allowances may be zero but not negative.
    if (!platform::GetDlgItemDoubleId(*this, 5827, approachX, 0.0, maxField, 40443)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 5845, approachZ, 0.0, maxField, 40443)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 5837, allowanceX, 0.0, maxField, 40444, true, 0.0)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 5851, allowanceZ, 0.0, maxField, 40445, true, 0.0)) return 0;
    m_dSafeApproachX = approachX;
    m_dSafeApproachZ = approachZ;
    m_dFinishAllowanceX = allowanceX;
    m_dFinishAllowanceZ = allowanceZ;
    // An operation with neither roughing nor finishing would have nothing to do, so at least one
    // must be on.
    if (m_nRoughingOn == 0 && m_nFinishingOn == 0) {
        platform::ShowMessageId(40452, platform::MB_OK | platform::MB_HELP);
        return 0;
    }
    // The lower limit is a tolerance that depends on the unit system, not plain zero as for the
    // distances above.
    if (!platform::GetDlgItemDoubleId(*this, 5886, depth, turning_ui::GeometryTolerance(inchUnits_),
                                      maxField, 40446))
        return 0;
    m_dDepthOfCut = depth;
    return 1;
}

void CContourZezaDlg::OnOK()
{
    if (ValidateFields() == 0) return;
    if (!ReadSpeedsAndFeeds()) return;
    // The raw material check gets a temporary operation, so nothing is written to the real one
    // before the caller does it. It comes last because it needs fields that have already been
    // accepted.
    CMachContourZeza check;
    if (!RawMaterialCarriesAllowances(check)) return;
    EndDialog(platform::IDOK);
}

void CContourZezaDlg::OnSaveAsDefault()
{
    if (ValidateFields() == 0) return;
    // The tool class is used twice, for the approach rows shown and for the approach defaults
    // stored, so what the user confirms is what gets saved.
    const int toolClass = turning_ui::ToolSideClass(tool_);
    CSaveAsDefaultDlg dlg(this);
    turning_ui::AddSafeApproachAndAllowanceRows(*this, dlg);
    // Most labels are read back from this dialog's controls, so the summary uses the same wording
    // as the dialog.
    dlg.AddRow(GetDlgItemText(6496), ProcessText(false));
    dlg.AddDoubleValue(GetDlgItemText(6493), m_dDepthOfCut);
    dlg.AddRow(GetDlgItemText(5928), platform::YesNoText(m_nConstantCuttingSpeed));
    dlg.AddRow(GetDlgItemText(6161), platform::YesNoText(m_nOmitUndercuts));
    turning_ui::AddApproachRows(dlg, toolClass, m_nToolApproach, m_nEndPosition);
    // Any value other than 1, including the initial -1, is listed with text 25607.
    dlg.AddTextById(25609, m_nEndOfCutMotion == 1 ? 25608 : 25607);
    dlg.AddDoubleValueById(25610, m_dRetractDistance);
    dlg.AddRow("Tool motion into material at each cut in step turning",
               platform::LoadString(m_nPlungeMotion == 1 ? 25616 : 25617));
    dlg.AddTextValueById(25615, platform::YesNoText(m_nContouringCut));
    dlg.AddDoubleValueById(25614, m_dPlungeFeedFactor);
    turning_ui::AddGougeAndCycleRows(*this, dlg);
    if (m_runSaveAsDefault(dlg) != platform::IDOK) return;
    // The cast gives null both for missing defaults and for defaults of another operation type; in
    // either case nothing is stored, even though the user confirmed.
    auto* defaults = dynamic_cast<CTavContourZezaDefaults*>(defaults_);
    if (defaults == nullptr ||
        (commandId_ != CMachContourZeza::CONTOUR_TURN && commandId_ != CMachContourZeza::CONTOUR_FACE))
        return;
    turning_ui::StoreContourDefaults(*this, *defaults);
    defaults->m_nFinishingPass = m_nFinishingOn;
    defaults->m_nRoughingPass = m_nRoughingOn;
    defaults->m_dDepthOfCut = m_dDepthOfCut;
    defaults->m_dRetractDistance = m_dRetractDistance;
    defaults->m_nEndOfCutMotion = m_nEndOfCutMotion;
    // Two names differ between dialog and defaults: the plunge motion is kept as
    // m_nTraverseBetweenCuts and, below, the plunge feed factor as m_dFeedIntoMaterial.
    defaults->m_nTraverseBetweenCuts = m_nPlungeMotion;
    defaults->m_nContouringCutInRoughing = m_nContouringCut;
    defaults->m_dFeedIntoMaterial = m_dPlungeFeedFactor;
    turning_ui::StoreApproachDefaults(*defaults, toolClass, m_nToolApproach, m_nEndPosition);
}
