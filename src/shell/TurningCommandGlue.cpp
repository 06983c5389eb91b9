/*
 * Connects the main view to the turning commands. A menu handler reaches the view's glue object
 * through turningglue::Run, and later picks reach it through turningglue::Step. The command logic
 * sits in one CTurningCommands object, which calls back through the host, tool sheet and dialog
 * interfaces that the glue implements on the view and its document. View and command object each
 * hold a current command and a step of their own, so Run, Step and Modify carry the step across
 * and compare the commands. Run and Modify call OnEnded on the command object before they start
 * anything new.
 */
#include "shell/TurningCommandGlue.h"

#include <vector>

#include "machining/framework/operations/CMachiningData.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/ui/CContourZezaDlg.h"
#include "machining/turning/ui/CGroovingDlg.h"
#include "machining/turning/ui/CMultipassDlg.h"
#include "machining/turning/ui/CPartingDlg.h"
#include "machining/turning/ui/CPlainZezaDlg.h"
#include "machining/turning/ui/CSinglePassDlg.h"
#include "machining/turning/ui/CStdSheet.h"
#include "machining/turning/ui/CThreadingDlg.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AskUser.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewDrawingTools.h"
#include "tools/database/ThreadStandards.h"
#include "tools/database/ToolDatabase.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ui/CToolDataSheet.h"

namespace detail_TurningCommandGlue {

// The view's current command is the tool command while the sheet is open,
// and the running operation command again once it is closed.
class ToolCommandScope {
public:
    // The initialiser list saves the old command before the body overwrites it; the scope must
    // therefore be created while the view still shows the operation command.
    explicit ToolCommandScope(CTAVOView& view) : m_view(view), m_saved(view.m_nCurrentCommand)
    {
        m_view.m_nCurrentCommand = toolselect::kToolCommand;
    }
    // Runs on OK, on cancel and when an exception unwinds the function, so the operation command
    // comes back without a call at each return.
    ~ToolCommandScope() { m_view.m_nCurrentCommand = m_saved; }
    // A copy would write the saved command back a second time when it ends, possibly over a
    // command set since.
    ToolCommandScope(const ToolCommandScope&) = delete;
    ToolCommandScope& operator=(const ToolCommandScope&) = delete;

private:
    CTAVOView& m_view;
    int m_saved;
};

toolselection::SheetSetUp SheetSetUpOf(const CWorkSetUp& w)
{
    toolselection::SheetSetUp s;
    s.toolMounting = w.m_nToolMounting;
    s.turretPosition = w.m_nDefaultTurret;
    s.frontToolChangeX = w.m_dFrontToolChangeX;
    s.frontToolChangeZ = w.m_dFrontToolChangeZ;
    s.rearToolChangeX = w.m_dRearToolChangeX;
    s.rearToolChangeZ = w.m_dRearToolChangeZ;
    // The same m_nUnits value that InchUnits() hands out, passed on unchanged.
    s.inch = w.m_nUnits;
    return s;
}

// Copies four numbers of each tool in list order, so the result holds no pointers into the
// operation list. The entries must not be null.
std::vector<toolselection::DocumentTool> DocumentToolsOf(const COperationList& list)
{
    std::vector<toolselection::DocumentTool> tools;
    for (const auto& tool : list.GetTools())
        tools.push_back({tool->nToolIndex, tool->nToolNumber, tool->nLengthOffset,
                         tool->nDiameterOffset});
    return tools;
}

}  // namespace detail_TurningCommandGlue

// The command object receives this glue as its host, so both live and end together; the view is
// referenced, not owned, and must outlive them.
TurningCommandGlue::TurningCommandGlue(CTAVOView& view)
    : m_view(view), m_pCommands(std::make_unique<CTurningCommands>(*this))
{
}

TurningCommandGlue::~TurningCommandGlue() = default;

void TurningCommandGlue::Run(int commandId)
{
    if (m_view.GetDocument() == nullptr)
        return;
    // The view is switched to the command first, because Start may already prompt, open dialogs or
    // call Done() through the host, and these act on the view's current command.
    m_view.StartCommand(commandId, 1, 0);
    CTurningCommands& c = *m_pCommands;
    // Clears what an earlier command left in the shared command object, which is reused for each
    // start.
    c.OnEnded();
    c.m_nInsertPositionId = m_view.m_nInsertPosition;
    c.Start(commandId);
    // A command can be over as soon as Start returns. The view is then ended here, but only if it
    // still shows this command: if Done() was already called from inside Start, a second OnDone
    // could hit whatever the view runs by then.
    if (c.m_nCommand == -1 && m_view.m_nCurrentCommand == commandId)
        m_view.OnDone();
    else if (c.m_nCommand != -1)
        m_view.m_nStep = c.m_nStep;
}

void TurningCommandGlue::Step(const rxyzcoord_record& point, int kind)
{
    CTurningCommands& c = *m_pCommands;
    // A command the view has ended in the meantime takes no more points.
    if (c.m_nCommand == -1 || c.m_nCommand != m_view.m_nCurrentCommand)
        return;
    // On the way in the view's step counts, since its dispatcher advances it; on the way out the
    // command's step counts, since OnStep may jump or stay. Without both copies the two would
    // drift apart.
    c.m_nStep = m_view.m_nStep;
    c.OnStep(point, kind);
    // An ended command has no step to hand back, so the view keeps what the ending left there.
    if (c.m_nCommand != -1)
        m_view.m_nStep = c.m_nStep;
}

// Starts the redefinition in the command object, resets the view's picks and step, and then sends
// one point through the view's dispatcher to set the command going.
bool TurningCommandGlue::Modify(CMachiningData& operation, int operationId, int kind)
{
    if (m_view.GetDocument() == nullptr)
        return false;
    CTurningCommands& c = *m_pCommands;
    c.OnEnded();
    c.m_nInsertPositionId = m_view.m_nInsertPosition;
    // A refusal leaves the view's group, picks and step as they were, though the command object
    // has already been ended by then.
    if (!c.StartModify(operation, operationId, kind))
        return false;
    // Picks left from earlier work would otherwise be taken as input of the redefined operation.
    m_view.m_nCommandGroup = 0;
    m_view.m_PickedIds.clear();
    // The dispatcher counts the step: a re-pick or a tool change starts at
    // step 0, a dialog-only redefinition at step 1.
    m_view.m_nStep = kind == 2 ? 0 : -1;
    // No click has happened, so a made-up point without a device context drives the first step.
    // With kind 3 the step goes from -1 to 0 on the way, with kind 2 from 0 to 1.
    m_view.DispatchPickedPoint(rxyzcoord_record{-999999.999, -999999.999, 0.0}, nullptr, 1);
    // The same check as in Run: a redefinition that finished within that one step still has to be
    // ended in the view, unless this has happened already.
    if (c.m_nCommand == -1 && m_view.m_nCurrentCommand == operation.GetOperationType())
        m_view.OnDone();
    // True means that the redefinition was started, even if it has ended again by now.
    return true;
}

// This accessor and the next three dereference the document unchecked. They rely on Run and Modify
// turning away a view without one before any command starts.
CEntityList& TurningCommandGlue::Drawing() { return m_view.GetDocument()->m_EntityList; }
COperationList& TurningCommandGlue::Operations() { return m_view.GetDocument()->m_OperationList; }
CWorkSetUp& TurningCommandGlue::WorkSetUp() { return m_view.GetDocument()->m_WorkSetUp; }
CTavDefaultsList& TurningCommandGlue::Defaults() { return m_view.GetDocument()->m_DefaultsList; }
int TurningCommandGlue::InchUnits() const
{
    // Unlike the accessors above, this one can be asked without a document and then answers 0.
    return m_view.GetDocument() != nullptr ? m_view.GetDocument()->m_WorkSetUp.m_nUnits : 0;
}
double TurningCommandGlue::PickAperture() const { return m_view.m_dPickDistance; }
int TurningCommandGlue::CheckPartAndBlank() { return m_view.CheckPartAndBlank(); }
void TurningCommandGlue::SetPrompt(unsigned stringId) { m_view.CommandHost().ShowPrompt(stringId); }
void TurningCommandGlue::SetInputMode(int mode) { m_view.SetInputMode(mode); }
void TurningCommandGlue::AskCoordinate(char axis) { m_view.CommandHost().EntryBar().AskCoordinate(axis); }
void TurningCommandGlue::MarkPoint(const rxyzcoord_record& point)
{
    // The mark is handed to the command host first and the view invalidated after, so that the
    // repaint can show it.
    m_view.CommandHost().MarkPoint(point);
    m_view.Invalidate();
}
void TurningCommandGlue::Done() { m_view.OnDone(); }
void TurningCommandGlue::Redraw() { m_view.Invalidate(); }

std::unique_ptr<CToolData> TurningCommandGlue::RunNewTool(const std::string& caption,
                                                          int operationKind, int machineKind)
{
    namespace d = detail_TurningCommandGlue;
    // Declared first and so destroyed last: the tool command stays current until the sheet and the
    // database are gone.
    d::ToolCommandScope scope(m_view);
    // Must be declared before the sheet, which gets the opened database; locals are destroyed in
    // reverse order, so the sheet goes first.
    CToolDatabase database;
    CToolDataSheet sheet(caption, operationKind, machineKind, d::SheetSetUpOf(WorkSetUp()),
                         d::DocumentToolsOf(Operations()),
                         database.OpenToolDatabase(platform::AskUser), &m_view);
    if (sheet.DoModal() != platform::IDOK)
        return nullptr;
    // The tool is created while the sheet still exists, for the material of the current work
    // set-up. The caller owns it; a null result means that the sheet was cancelled.
    return sheet.CreateSelectedTool(WorkSetUp().m_nMaterialId);
}

std::unique_ptr<CToolData> TurningCommandGlue::RunModifyTool(const std::string& caption,
                                                             std::unique_ptr<CToolData> copy,
                                                             int operationKind)
{
    namespace d = detail_TurningCommandGlue;
    d::ToolCommandScope scope(m_view);
    CToolDatabase database;
    // The sheet takes over the copy, so a cancel does not hand it back: the caller gets null and
    // must still have its original tool. No set-up values are passed here, unlike for a new tool.
    CToolDataSheet sheet(caption, std::move(copy), operationKind,
                         d::DocumentToolsOf(Operations()),
                         database.OpenToolDatabase(platform::AskUser), &m_view);
    if (sheet.DoModal() != platform::IDOK)
        return nullptr;
    return sheet.CreateSelectedTool(WorkSetUp().m_nMaterialId);
}

// The pattern of the operation dialogs: fill from the operation, run, and write back after OK
// alone. The result is 1 for OK and 0 for anything else.
int TurningCommandGlue::EditContourZezaDialog(CMachContourZeza& operation, CToolData& tool,
                                              const TurningDialogArgs& a)
{
    CContourZezaDlg dialog(&operation, &tool, a.inchUnits, a.defaults, a.commandId, a.blank,
                           a.partSection, a.editing, &m_view);
    dialog.ReadOperation(operation);
    // Set after ReadOperation, so that the caller's value stands even if reading the operation
    // fills the same field.
    dialog.m_nToolChangeBefore = a.toolChangeBefore;
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    dialog.WriteOperation(operation);
    return 1;
}

int TurningCommandGlue::EditPlainZezaDialog(CMachPlainZeza& operation, CToolData& tool,
                                            const TurningDialogArgs& a)
{
    CPlainZezaDlg dialog(&tool, a.inchUnits, a.defaults, a.commandId, &m_view);
    dialog.ReadOperation(operation);
    // This dialog gets no blank or part section; the available material comes as two ready values
    // from the caller instead.
    dialog.m_dMaterialAvailableX = a.availableX;
    dialog.m_dMaterialAvailableZ = a.availableZ;
    dialog.m_nToolChangeBefore = a.toolChangeBefore;
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    dialog.WriteOperation(operation);
    return 1;
}

int TurningCommandGlue::EditMultipassDialog(CMachMultipass& operation, CToolData& tool,
                                            const TurningDialogArgs& a)
{
    CMultipassDlg dialog(&operation, &tool, a.inchUnits, a.defaults, a.commandId, a.blank,
                         a.partSection, a.editing, &m_view);
    dialog.ReadOperation(operation);
    dialog.m_nToolChangeBefore = a.toolChangeBefore;
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    dialog.WriteOperation(operation);
    return 1;
}

// ---- turning2: the finishing, threading, grooving and parting dialogs -------------

int TurningCommandGlue::EditSinglePassDialog(CMachSinglePass& operation, CToolData& tool,
                                             const TurningDialogArgs& args)
{
    CSinglePassDlg dialog(&operation, &tool, args.inchUnits, args.defaults, args.commandId,
                          args.blank, args.partSection, args.editing, &m_view);
    dialog.ReadOperation(operation);
    dialog.m_nToolChangeBefore = args.toolChangeBefore;
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    dialog.WriteOperation(operation);
    return 1;
}

int TurningCommandGlue::EditThreadDialog(CMachThread& operation, CToolData& tool,
                                         const TurningDialogArgs& a)
{
    // Defaults come before units here, the reverse of the contour dialogs, and neither the editing
    // flag nor the tool change argument is used.
    CThreadingDlg dialog(&tool, a.defaults, a.inchUnits, 1, &m_view);
    dialog.ReadOperation(operation);
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    dialog.WriteOperation(operation);
    return 1;
}

int TurningCommandGlue::EditGrooveDialog(CMachGroove& operation, CToolData& tool,
                                         const TurningDialogArgs& a)
{
    CGroovingDlg dialog(&tool, a.defaults, a.inchUnits, a.editing, &m_view);
    dialog.ReadOperation(operation);
    dialog.m_nToolChange = a.toolChangeBefore;
    // The groove type comes from the operation itself, and the part section goes before the blank,
    // unlike in the contour and multipass constructors.
    dialog.SetGrooveGeometry(operation.nGrooveType, a.partSection, a.blank);
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    dialog.WriteOperation(operation);
    return 1;
}

int TurningCommandGlue::EditPartingDialog(CMachParting& operation, CToolData& tool,
                                          const TurningDialogArgs& a)
{
    CPartingDlg dialog(&tool, a.inchUnits, a.defaults, a.editing, &m_view);
    dialog.ReadOperation(operation);
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    dialog.WriteOperation(operation);
    return 1;
}

namespace turningglue {

// The id is a template argument so that each command gets a plain function taking just the view,
// which a table row can name.
template <int Id>
void Run(CTAVOView& view)
{
    view.TurningCommands().Run(Id);
}

void Step(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    view.TurningCommands().Step(point, kind);
}

void ThreadStandard(CTAVOView&)
{
    CStdMachineDatabase database;
    // A failed open is reported and ends the command before a sheet is built on a null database.
    platform::Database* db = database.Open(platform::AskUser);
    if (db == nullptr) {
        platform::ShowMessageId(50227, platform::MB_OK);
        return;
    }
    CStdSheet sheet(25697, db);
    drawtools::RunModalDialog(sheet);
    // Closed only after the modal sheet has returned, since the sheet works on this database while
    // it is open.
    database.Close();
}

// The template body is visible in this source alone, so each id named elsewhere needs its
// instantiation here; a new turning command without one fails at link time.
template void Run<cmd::kContourTurn>(CTAVOView&);
template void Run<cmd::kContourFace>(CTAVOView&);
template void Run<cmd::kContourTurnAlongPart>(CTAVOView&);
template void Run<cmd::kContourFaceAlongPart>(CTAVOView&);
template void Run<cmd::kPlainTurn>(CTAVOView&);
template void Run<cmd::kPlainFace>(CTAVOView&);
template void Run<cmd::kFinishTurn>(CTAVOView&);
template void Run<cmd::kFinishFace>(CTAVOView&);
template void Run<cmd::kThread>(CTAVOView&);
template void Run<cmd::kGrooveRadial>(CTAVOView&);
template void Run<cmd::kGrooveFace>(CTAVOView&);
template void Run<cmd::kParting>(CTAVOView&);

}  // namespace turningglue

TurningCommandGlue& CTAVOView::TurningCommands()
{
    // Created on first use and then kept by the view, so that the picks of a command reach the
    // same object that started it.
    if (!m_pTurningCommands)
        m_pTurningCommands = std::make_unique<TurningCommandGlue>(*this);
    return *m_pTurningCommands;
}
