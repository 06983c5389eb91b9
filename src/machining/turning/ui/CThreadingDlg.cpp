/*
 * Edits the parameters of a threading operation. The caller copies an operation in with
 * ReadOperation, runs the dialog, and copies the result out with WriteOperation; in between, the
 * members hold the values and the controls show them. ValidateCommon reads the fields that both OK
 * and saving defaults need, and OnOK adds the rest. Pitch, depth and number of passes can also
 * come from a row of the thread standards, and the approach, retract, spindle limit and cycle
 * settings are edited in a separate advanced dialog, chosen by the tool's class.
 */
#include "machining/turning/ui/CThreadingDlg.h"

#include "machining/framework/defaults/CTavZezaThreadingDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/ui/CAdvancedSettingsDlg.h"
#include "machining/turning/ui/CStdSheet.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AskUser.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/database/ThreadStandards.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

namespace detail_CThreadingDlg {

// Upper limit of the decimal fields, and negated the lower limit of the exit distance.
constexpr double kMax = 99999.999;

}  // namespace detail_CThreadingDlg

namespace dtd = detail_CThreadingDlg;

CThreadingDlg::CThreadingDlg(const CToolData* tool, CTavDefaults* defaults, int inchUnits,
                             int nameFlag, QWidget* parent)
    : platform::Dialog(parent, "Threading"),
      tool_(tool),
      defaults_(defaults),
      inchUnits_(inchUnits),
      nameFlag_(nameFlag)
{
    SetHelpContext(platform::kDialogHelpBase + 3165);
    AddEdit(5721, "Operation name");
    // The third argument, here and on the three fields for idle passes, entry and exit, is the id
    // under which OnSaveAsDefault reads the caption back.
    AddEdit(5828, "Safe approach distance", 6847);
    AddEdit(6888, "Thread types");
    BeginRow();
    AddEdit(5981, "Thread pitch");
    AddButton(6806, "Select from standards");
    EndRow();
    AddEdit(6147, "No. of cutting passes");
    AddEdit(6123, "Thread depth");
    AddEdit(6156, "Number of starts");
    AddEdit(6182, "Finish allowance");
    BeginRow();
    AddStatic(6630, "Hand of thread");
    AddRadioButton(6477, "Left", true);
    AddRadioButton(5123, "Right");
    EndRow();
    BeginRow();
    AddStatic(6635, "Depth of cut");
    AddRadioButton(6469, "Equal area", true);
    AddRadioButton(6472, "Equal depth");
    EndRow();
    AddEdit(6169, "No. of idle passes", 6631);
    AddEdit(6191, "Entry distance", 6634);
    AddEdit(6227, "Exit distance", 6633);
    BeginRow();
    AddEdit(6250, "Cutting speed");
    AddStatic(6400, "m/min");
    EndRow();
    BeginRow();
    AddButton(6600, "Save as &default");
    AddButton(9, "&Help");
    AddButton(6017, "&Advanced >>");
    EndRow();
    AddOkCancel("&OK", "&Cancel");
    SetHighlightFocusedEdit(true);
    // The thread type can only be chosen through the standards sheet, never typed.
    SetReadOnly(6888);

    // The radio buttons write their members at once, so neither ValidateCommon nor OnOK reads
    // them.
    OnClicked(6477, [this] { m_nThreadHand = 0; });
    OnClicked(5123, [this] { m_nThreadHand = 1; });
    OnClicked(6469, [this] { m_nInfeedMode = 0; });
    OnClicked(6472, [this] { m_nInfeedMode = 1; });
    OnClicked(6806, [this] { OnSelectFromStandards(); });
    OnClicked(6600, [this] { OnSaveAsDefault(); });
    OnClicked(6017, [this] { OnAdvanced(); });
    // The dialogs are run through replaceable functions; these defaults show them modally.
    m_runStandardsSheet = [](CStdSheet& sheet) { return sheet.DoModal(); };
    m_runAdvancedOD = [](CAdvancedODDlg& dlg) { return dlg.DoModal(); };
    m_runAdvancedID = [](CAdvancedIDDlg& dlg) { return dlg.DoModal(); };
}

// Fills members only and touches no control, so it has to run before OnInitDialog writes the
// fields. Only the id of the thread type is taken from the operation; m_strThreadType, the text
// shown for it, is not set here.
void CThreadingDlg::ReadOperation(const CMachThread& op)
{
    m_strName = op.GetName();
    m_dSafeApproach = op.dSafeApproach;
    m_dThreadPitch = op.dThreadPitch;
    m_dThreadDepth = op.dThreadDepth;
    m_nCuttingPasses = op.nCuttingPasses;
    m_nNumberOfStarts = op.nNumberOfStarts;
    m_dFinishAllowance = op.dFinishAllowance;
    m_nThreadHand = op.nThreadHand;
    m_nInfeedMode = op.nInfeedMode;
    m_nIdlePasses = op.nIdlePasses;
    m_dEntryDistance = op.dEntryDistance;
    m_dExitDistance = op.dExitDistance;
    m_dCuttingSpeed = op.dCuttingSpeed;
    m_nRetractPosition = op.nRetractPosition;
    m_nApproachMode = op.nApproachMode;
    m_dSpindleSpeedLimit = op.GetLimitingSpindleSpeed();
    m_nNoCycle = op.GetDoNotOutputAsCycle();
    m_nThreadTypeId = op.nThreadTypeId;
}

// Copies the members as they stand, without reading the fields, so they must have been accepted by
// OnOK first.
void CThreadingDlg::WriteOperation(CMachThread& op) const
{
    op.SetName(m_strName);
    op.dSafeApproach = m_dSafeApproach;
    op.dThreadPitch = m_dThreadPitch;
    op.dThreadDepth = m_dThreadDepth;
    op.nCuttingPasses = m_nCuttingPasses;
    op.nNumberOfStarts = m_nNumberOfStarts;
    op.dFinishAllowance = m_dFinishAllowance;
    op.nThreadHand = m_nThreadHand;
    op.nInfeedMode = m_nInfeedMode;
    op.nIdlePasses = m_nIdlePasses;
    op.dEntryDistance = m_dEntryDistance;
    op.dExitDistance = m_dExitDistance;
    op.dCuttingSpeed = m_dCuttingSpeed;
    op.nRetractPosition = m_nRetractPosition;
    op.nApproachMode = m_nApproachMode;
    op.SetLimitingSpindleSpeed(m_dSpindleSpeedLimit);
    op.SetDoNotOutputAsCycle(m_nNoCycle);
    op.nThreadTypeId = m_nThreadTypeId;
    // Switched off whatever the operation held before; the advanced dialog's own flag for it is
    // never copied back.
    op.SetConstantCuttingSpeed(0);
    // The lead is the advance per turn: 2 starts at a pitch of 1.5 give 3.0.
    op.dLead = m_nNumberOfStarts * m_dThreadPitch;
    // The feed of a thread is its lead, also before the next generation.
    op.dFeed = op.dLead;
}

// Overwrites all seven decimal fields from the members, so any typing not yet read from them is
// lost.
void CThreadingDlg::WriteNumbers()
{
    const std::pair<int, double> numbers[] = {{5828, m_dSafeApproach},  {6191, m_dEntryDistance},
                                              {6227, m_dExitDistance},  {5981, m_dThreadPitch},
                                              {6123, m_dThreadDepth},   {6182, m_dFinishAllowance},
                                              {6250, m_dCuttingSpeed}};
    for (const auto& [id, value] : numbers) platform::SetDlgItemDouble(*this, id, "%.5lf", value);
}

bool CThreadingDlg::OnInitDialog()
{
    // The label was created as "m/min"; only inch documents need another text.
    if (inchUnits_ != 0)
        SetDlgItemText(6400, platform::LoadString(25082));
    // An empty name falls back to the window title, but only when nameFlag_ is 0.
    if (nameFlag_ == 0 && m_strName.empty())
        m_strName = windowTitle().toStdString();
    SetDlgItemText(5721, m_strName);
    SetDlgItemText(6888, m_strThreadType);
    SetDlgItemInt(6147, m_nCuttingPasses);
    SetDlgItemInt(6156, m_nNumberOfStarts);
    SetDlgItemInt(6169, m_nIdlePasses);
    // A stored value other than 0 or 1 checks neither button of the pair.
    CheckDlgButton(6477, turning_ui::Checked(m_nThreadHand == 0));
    CheckDlgButton(5123, turning_ui::Checked(m_nThreadHand == 1));
    CheckDlgButton(6469, turning_ui::Checked(m_nInfeedMode == 0));
    CheckDlgButton(6472, turning_ui::Checked(m_nInfeedMode == 1));
    WriteNumbers();
    return true;
}

// Returns 1 when all its fields are accepted and 0 at the first refusal. The values go straight
// into the members, so those read before a refused field are already stored, unlike the fields
// OnOK reads itself.
int CThreadingDlg::ValidateCommon()
{
    if (!turning_ui::ReadOperationName(*this, 5721, m_strName)) return 0;
    const double tolerance = turning_ui::GeometryTolerance(inchUnits_);
    if (!platform::GetDlgItemDoubleId(*this, 5828, m_dSafeApproach, 0.0, dtd::kMax, 40443)) return 0;
    if (!platform::GetDlgItemIntId(*this, 6169, m_nIdlePasses, 0, 999, 40487, true, 0)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6191, m_dEntryDistance, 0.0, dtd::kMax, 40488, true, 0.0))
        return 0;
    // The only field here that may be negative.
    if (!platform::GetDlgItemDoubleId(*this, 6227, m_dExitDistance, -dtd::kMax, dtd::kMax, 40489, true, 0.0))
        return 0;
    // The lower limit is the geometry tolerance of the unit system, which keeps out a zero pitch.
    if (!platform::GetDlgItemDoubleId(*this, 5981, m_dThreadPitch, tolerance, dtd::kMax, 40490)) return 0;
    return 1;
}

void CThreadingDlg::OnOK()
{
    if (ValidateCommon() == 0) return;
    const double tolerance = turning_ui::GeometryTolerance(inchUnits_);
    // Locals hold these five values until every check has passed, so a refusal leaves their
    // members unchanged.
    double depth = m_dThreadDepth, allowance = m_dFinishAllowance, speed = m_dCuttingSpeed;
    int starts = m_nNumberOfStarts, passes = m_nCuttingPasses;
    if (!platform::GetDlgItemDoubleId(*this, 6123, depth, tolerance, dtd::kMax, 40491)) return;
    if (!platform::GetDlgItemIntId(*this, 6156, starts, 1, 20, 40492)) return;
    if (!platform::GetDlgItemIntId(*this, 6147, passes, 1, 50, 40493)) return;
    if (!platform::GetDlgItemDoubleId(*this, 6182, allowance, 0.0, dtd::kMax, 40473, true, 0.0)) return;
    if (!platform::GetDlgItemDoubleId(*this, 6250, speed, tolerance, dtd::kMax, 40477)) return;
    // The allowance is read a second time because its real upper limit is the depth, which has
    // been read and checked by now. The equality test below then refuses an allowance that would
    // take up the whole depth: with a depth of 1.2, an allowance of 0.1 is accepted and 1.2 is
    // not.
    if (!platform::GetDlgItemDoubleId(*this, 6182, allowance, 0.0, depth, 40473, true, 0.0)) return;
    if (allowance == depth) {
        platform::ShowMessageId(40473, platform::MB_OK);
        return;
    }
    m_dThreadDepth = depth;
    m_nNumberOfStarts = starts;
    m_nCuttingPasses = passes;
    m_dFinishAllowance = allowance;
    m_dCuttingSpeed = speed;
    EndDialog(platform::IDOK);
}

void CThreadingDlg::OnSelectFromStandards()
{
    // Only an internal threading tool selects the internal types; no tool, or one of another
    // class, counts as external.
    const int external = tool_ != nullptr && tool_->GetToolClass() == toolclass::kInternalThread ? 0 : 1;
    // Must outlive the sheet and the row lookup, which both work through the pointer it returns.
    CStdMachineDatabase database;
    platform::Database* db = database.Open(platform::AskUser);
    if (db == nullptr)
        return;
    CStdSheet sheet(25697, db, 1, external, this);
    if (m_runStandardsSheet(sheet) != platform::IDOK)
        return;
    ThreadRow row;
    // The sheet hands back just the id of the row, so its values are fetched here; if that fails,
    // nothing in the dialog changes.
    if (CThreadMachTable(db).GetThread(sheet.m_page2.m_nSelectedThreadId, row) != 1)
        return;
    // A row is stored in the units of its type, which may differ from those of the document, so it
    // has to be converted before any value is taken from it.
    row = ThreadRowInDocumentUnits(row, sheet.m_page2.m_nInchType != 0, inchUnits_ != 0);
    m_dThreadDepth = row.depth;
    m_nCuttingPasses = row.cuts;
    m_dThreadPitch = row.pitch;
    m_nThreadTypeId = sheet.m_page2.m_nTypeId;
    m_strThreadType = sheet.m_page2.m_strTypeName;
    // Just the four affected fields are refreshed. Calling WriteNumbers here would put old members
    // over whatever the user has typed in the other fields but not yet confirmed.
    SetDlgItemText(6888, m_strThreadType);
    platform::SetDlgItemDouble(*this, 5981, "%.5lf", m_dThreadPitch);
    platform::SetDlgItemDouble(*this, 6123, "%.5lf", m_dThreadDepth);
    SetDlgItemInt(6147, m_nCuttingPasses);
}

void CThreadingDlg::OnSaveAsDefault()
{
    // The fields must be read first, because the summary and the defaults below are both taken
    // from the members. Depth, passes, starts, allowance and speed are not checked, as they are
    // not among the saved values.
    if (ValidateCommon() == 0) return;
    const int toolClass = turning_ui::ToolSideClass(tool_);
    const bool internal = toolClass == toolclass::kInternalThread;
    CSaveAsDefaultDlg dlg(this);
    dlg.AddDoubleValue(GetDlgItemText(6847), m_dSafeApproach);
    // Captions and choices are taken from the controls, so the summary uses the same wording as
    // the dialog.
    dlg.AddRow(GetDlgItemText(6635), GetDlgItemText(m_nInfeedMode == 1 ? 6472 : 6469));
    dlg.AddRow(GetDlgItemText(6630), GetDlgItemText(m_nThreadHand == 0 ? 6477 : 5123));
    dlg.AddRow(GetDlgItemText(6631), std::to_string(m_nIdlePasses));
    dlg.AddDoubleValue(GetDlgItemText(6633), m_dExitDistance);
    dlg.AddDoubleValue(GetDlgItemText(6634), m_dEntryDistance);
    if (internal) {
        const unsigned approaches[] = {25600, 25611, 25601, 25612};
        // Mode 2 shows string 25601; a mode outside 0 to 3 shows the text of mode 0, which keeps
        // the index inside the array.
        dlg.AddTextById(25602, m_nApproachMode >= 0 && m_nApproachMode <= 3
                                   ? approaches[m_nApproachMode]
                                   : 25600);
    } else {
        // An external tool has two texts only: mode 1 has its own, and any other mode takes the
        // default.
        dlg.AddTextById(25602, m_nApproachMode == 1 ? 25606 : 25600);
    }
    dlg.AddTextById(25605, m_nRetractPosition == 1 ? (internal ? 25613 : 25603) : 25604);
    dlg.AddTextValueById(25720, platform::YesNoText(m_nNoCycle));
    if (m_runSaveAsDefault(dlg) != platform::IDOK) return;
    // The cast gives null for missing defaults as well as for defaults of another kind; in either
    // case the confirmed values are not stored.
    auto* defaults = dynamic_cast<CTavZezaThreadingDefaults*>(defaults_);
    if (defaults == nullptr || (!toolclass::IsThreading(toolClass))) return;
    defaults->m_dSafeApproach = m_dSafeApproach;
    defaults->m_nDepthMode = m_nInfeedMode;
    defaults->m_nHand = m_nThreadHand;
    defaults->m_nIdlePasses = m_nIdlePasses;
    defaults->m_dExitDistance = m_dExitDistance;
    defaults->m_dEntryDistance = m_dEntryDistance;
    defaults->m_nPositionAfter = m_nRetractPosition;
    defaults->m_nApproach = m_nApproachMode;
    defaults->m_nDoNotOutputAsCycle = m_nNoCycle;
}

void CThreadingDlg::OnAdvanced()
{
    // The members are copied into the dialog and come back only on OK. The external and internal
    // classes have dialogs of different types, hence the two branches; for any other class nothing
    // opens.
    const int toolClass = turning_ui::ToolSideClass(tool_);
    if (toolClass == toolclass::kExternalThread) {
        CAdvancedODDlg dlg(CMachThread::THREADING, this);
        dlg.m_nToolApproach = m_nApproachMode;
        dlg.m_nPositionAfterOperation = m_nRetractPosition;
        dlg.m_dLimitingSpindleSpeed = m_dSpindleSpeedLimit;
        dlg.m_nDoNotOutputAsCycle = m_nNoCycle;
        dlg.m_nThreading = 1;
        // A thread's limiting spindle speed is the user's to set.
        dlg.m_nConstantCuttingSpeed = 1;
        dlg.m_nNoRetractDistance = 1;
        dlg.m_nRetractLabelOff = 1;
        dlg.m_nHideEndOfCutMotion = 1;
        dlg.m_nInchUnits = inchUnits_;
        if (m_runAdvancedOD(dlg) != platform::IDOK) return;
        m_nApproachMode = dlg.m_nToolApproach;
        // Stored as 1 or 0 only, whatever other value the dialog returns.
        m_nRetractPosition = dlg.m_nPositionAfterOperation == 1 ? 1 : 0;
        m_dSpindleSpeedLimit = dlg.m_dLimitingSpindleSpeed;
        m_nNoCycle = dlg.m_nDoNotOutputAsCycle;
    } else if (toolClass == toolclass::kInternalThread) {
        CAdvancedIDDlg dlg(this);
        dlg.m_nToolApproach = m_nApproachMode;
        dlg.m_nPositionAfterOperation = m_nRetractPosition;
        dlg.m_dLimitingSpindleSpeed = m_dSpindleSpeedLimit;
        dlg.m_nDoNotOutputAsCycle = m_nNoCycle;
        dlg.m_nThreading = 1;
        // As in the external branch, this flag serves the dialog alone and is not read back.
        dlg.m_nConstantCuttingSpeed = 1;
        dlg.m_nNoRetractDistance = 1;
        if (m_runAdvancedID(dlg) != platform::IDOK) return;
        m_nApproachMode = dlg.m_nToolApproach;
        m_nRetractPosition = dlg.m_nPositionAfterOperation == 1 ? 1 : 0;
        m_dSpindleSpeedLimit = dlg.m_dLimitingSpindleSpeed;
        m_nNoCycle = dlg.m_nDoNotOutputAsCycle;
    }
}
