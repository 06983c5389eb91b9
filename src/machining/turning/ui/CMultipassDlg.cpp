/*
 * Runs the parameter dialog of a multipass operation along a part contour, for turning or for
 * facing depending on the command id. The constructor builds the rows and wires the clicks,
 * OnInitDialog moves the member values into the controls, and ValidateFields brings the typed
 * values back into the members. Radio buttons and check boxes set here write their member at the
 * click, so validation does not read them again. OK, Advanced and Save as default each begin with
 * ValidateFields and stop when it returns 0. ReadOperation has to run before the dialog is shown,
 * because the controls are filled from the members.
 */
#include "machining/turning/ui/CMultipassDlg.h"
#include "machining/turning/ui/ContourDialogValues.h"
#include "machining/turning/ui/CSurfaceFinishDlg.h"

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/ui/AdvancedSheetExchange.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_CMultipassDlg {

// Paired by index with the values array in OnInitDialog, so both must keep the same order and
// length: index 4, for example, is field 6160 and receives the total depth.
const int kNumberFields[] = {6114, 6126, 6137, 6149, 6160, 6171, 6274, 6284, 6278, 6288};
// The index of a button is the value kept in m_nNoseRadiusCompensation: 0 for Left, 1 for Right, 2
// for By Software.
const int kCompensation[] = {6272, 6293, 6295};

}  // namespace detail_CMultipassDlg

namespace multipass = detail_CMultipassDlg;

// The id list tells the base class which controls of this dialog it works with; its nested list is
// the compensation label followed by the three radio buttons. These ids have to agree with the
// rows added in the body and with kCompensation.
CMultipassDlg::CMultipassDlg(CMachMultipass* operation, CToolData* tool, int inchUnits,
                             CTavDefaults* defaults, int commandId, CContour* blank,
                             CContour* partSection, int editing, QWidget* parent)
    : TwoPassContourDlg({6265, 6267, 6274, 6284, 6400, 6388, 6278, 6288, 6568, 6569,
                         {6442, 6272, 6293, 6295}},
                        operation, tool, inchUnits, defaults, commandId, blank, partSection, editing,
                        parent)
{
    SetHelpContext(platform::kDialogHelpBase + 3244);
    turning_ui::AddNameApproachAndAllowanceRows(*this, {6292, 6114, 6126, 6137, 6149});
    AddEdit(6160, "Total depth");
    AddEdit(6171, "Depth of cut", 6493);
    AddProcessRow();
    AddCheckBox(6587, "Constant cutting speed ON ?");
    AddCheckBox(6161, "Omit undercuts ?");
    BeginRow();
    AddStatic(6442, "Nose radius compensation");
    AddRadioButton(6272, "Left", true);
    AddRadioButton(6293, "Right");
    AddRadioButton(6295, "By Software");
    EndRow();
    AddPassGroups();
    BeginRow();
    AddButton(6600, "Save as &default");
    AddButton(9, "&Help");
    AddButton(20308, "&Advanced >>");
    EndRow();
    AddOkCancel("&OK", "&Cancel");

    ConnectPassControls();
    // The index is captured by value, so each handler keeps its own number after the loop has
    // ended; a captured reference would dangle by the time of a click.
    for (int i = 0; i < 3; ++i) OnClicked(multipass::kCompensation[i], [this, i] { m_nNoseRadiusCompensation = i; });
    OnClicked(6587, [this] { m_nConstantCuttingSpeed = IsDlgButtonChecked(6587); });
    // The flag is stored first and the machining area detected after it, so the detection can work
    // with the new choice instead of the previous one.
    OnClicked(6161, [this] {
        m_nOmitUndercuts = IsDlgButtonChecked(6161);
        DetectMachiningArea();
    });
    OnClicked(6600, [this] { OnSaveAsDefault(); });
    OnClicked(20308, [this] { OnAdvanced(); });
}

// Total depth is the one value copied directly; the rest goes through the contour and pass
// helpers. WriteOperation is the mirror image, so a value added to one of the two has to be added
// to the other or it is lost on the way.
void CMultipassDlg::ReadOperation(const CMachMultipass& op)
{
    turning_ui::ReadContourValues(*this, op);
    ReadPassValues(op);
    m_dTotalDepth = op.m_dTotalDepth;
}

void CMultipassDlg::WriteOperation(CMachMultipass& op) const
{
    turning_ui::WriteContourValues(*this, op);
    WritePassValues(op);
    op.m_dTotalDepth = m_dTotalDepth;
}

// Two commands share this class. Any command id other than the turning one gets the facing help
// page, and the window title in OnInitDialog is chosen by the same test.
unsigned CMultipassDlg::HelpContext() const
{
    return commandId_ == opkind::kContourTurnAlongPart ? 134316 : 134340;
}

bool CMultipassDlg::OnInitDialog()
{
    StartMachiningArea();
    InitPassControls();
    setWindowTitle(QString::fromStdString(platform::LoadString(commandId_ == opkind::kContourTurnAlongPart ? 25564 : 25565)));

    SetDlgItemText(6292, m_strName);
    CheckDlgButton(6587, turning_ui::Checked(m_nConstantCuttingSpeed));
    CheckDlgButton(6161, turning_ui::Checked(m_nOmitUndercuts));
    // Checks the button whose index equals the stored choice and clears the other two. A value
    // outside 0 to 2 leaves all three unchecked.
    for (int i = 0; i < 3; ++i) CheckDlgButton(multipass::kCompensation[i], turning_ui::Checked(m_nNoseRadiusCompensation == i));
    // The order follows kNumberFields: approach X and Z, allowance X and Z, total depth, depth of
    // cut, then speed and feed for roughing and for finishing.
    const double values[] = {m_dSafeApproachX, m_dSafeApproachZ, m_dFinishAllowanceX,
                             m_dFinishAllowanceZ, m_dTotalDepth,  m_dDepthOfCut,
                             m_dRoughCuttingSpeed, m_dRoughFeedRate, m_dFinishCuttingSpeed,
                             m_dFinishFeedRate};
    for (int i = 0; i < 10; ++i) platform::SetDlgItemDouble(*this, multipass::kNumberFields[i], "%.5lf", values[i]);
    return true;
}

// Reads the fields in a fixed order and gives up at the first one refused. The name and the groups
// accepted before that point stay in the members, so a return of 0 does not mean that nothing has
// changed.
int CMultipassDlg::ValidateFields()
{
    if (!turning_ui::ReadOperationName(*this, 6292, m_strName)) return 0;
    const double maxField = turning_ui::kMaxField;
    const double tolerance = turning_ui::GeometryTolerance(inchUnits_);
    // The numbers are read into locals and the first five are stored together further down, so a
    // refused total depth leaves the old approach distances and allowances in place.
    double approachX = m_dSafeApproachX, approachZ = m_dSafeApproachZ;
    double allowanceX = m_dFinishAllowanceX, allowanceZ = m_dFinishAllowanceZ;
    double total = m_dTotalDepth, depth = m_dDepthOfCut;
    if (!platform::GetDlgItemDoubleId(*this, 6114, approachX, 0.0, maxField, 40443)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6126, approachZ, 0.0, maxField, 40443)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6137, allowanceX, 0.0, maxField, 40444, true, 0.0)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6149, allowanceZ, 0.0, maxField, 40445, true, 0.0)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6160, total, tolerance, maxField, 40480)) return 0;
    m_dSafeApproachX = approachX;
    m_dSafeApproachZ = approachZ;
    m_dFinishAllowanceX = allowanceX;
    m_dFinishAllowanceZ = allowanceZ;
    m_dTotalDepth = total;
    // With neither roughing nor finishing switched on the operation would have no pass to make, so
    // it is refused before the depth of cut is looked at.
    if (m_nRoughingOn == 0 && m_nFinishingOn == 0) {
        platform::ShowMessageId(40162, platform::MB_OK);
        return 0;
    }
    if (!platform::GetDlgItemDoubleId(*this, 6171, depth, tolerance, maxField, 40446)) return 0;
    // A layer thinner than one cut is taken in one pass of its own depth.
    m_dDepthOfCut = depth - m_dTotalDepth > tolerance ? m_dTotalDepth : depth;
    return ReadSpeedsAndFeeds() ? 1 : 0;
}

// The raw material check gets a temporary operation that ends with this function, not the
// operation being edited. If either check refuses, the dialog stays open with its values.
void CMultipassDlg::OnOK()
{
    if (ValidateFields() == 0) return;
    CMachMultipass check;
    if (!RawMaterialCarriesAllowances(check)) return;
    EndDialog(platform::IDOK);
}

// Validating first means the advanced settings start from what is typed now and not from the
// values the dialog opened with.
void CMultipassDlg::OnAdvanced()
{
    if (ValidateFields() == 0) return;
    turning_ui::RunAdvancedSettings<true>(*this, operation_, tool_, commandId_, blank_, partSection_,
                                          m_runAdvancedSheet);
}

// Shows the values about to become defaults, with labels taken from this dialog's own controls,
// and stores them after the user confirms.
void CMultipassDlg::OnSaveAsDefault()
{
    if (ValidateFields() == 0) return;
    const int toolClass = turning_ui::ToolSideClass(tool_);
    CSaveAsDefaultDlg dlg(this);
    turning_ui::AddSafeApproachAndAllowanceRows(*this, dlg);
    dlg.AddDoubleValue(GetDlgItemText(6493), m_dDepthOfCut);
    dlg.AddRow(GetDlgItemText(6496), ProcessText(true));
    dlg.AddRow(GetDlgItemText(6587), platform::YesNoText(m_nConstantCuttingSpeed));
    dlg.AddRow(GetDlgItemText(6161), platform::YesNoText(m_nOmitUndercuts));
    turning_ui::AddApproachRows(dlg, toolClass, m_nToolApproach, m_nEndPosition);
    turning_ui::AddGougeAndCycleRows(*this, dlg);
    if (m_runSaveAsDefault(dlg) != platform::IDOK) return;
    // The cast gives null both for a missing defaults object and for one of another kind; in
    // either case nothing is stored.
    auto* defaults = dynamic_cast<CTavContourZezaDefaults*>(defaults_);
    if (defaults == nullptr || (commandId_ != opkind::kContourTurnAlongPart && commandId_ != opkind::kContourFaceAlongPart)) return;
    turning_ui::StoreContourDefaults(*this, *defaults);
    defaults->m_dDepthOfCut = m_dDepthOfCut;
    defaults->m_nFinishingPass = m_nFinishingOn;
    defaults->m_nRoughingPass = m_nRoughingOn;
    turning_ui::StoreApproachDefaults(*defaults, toolClass, m_nToolApproach, m_nEndPosition);
    // This assignment is made for facing alone; a turning command skips it.
    if (commandId_ == opkind::kContourFaceAlongPart) defaults->m_dRetractDistance = m_dRetractDistance;
}
