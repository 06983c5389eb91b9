/*
 * Connects the view to the CHoleCommands object that carries out the hole commands. The functions
 * in holeglue pass a start, a click or the end of a selection to the view's glue object, and the
 * glue is also the host through which CHoleCommands reaches the document, the prompts and the
 * dialogs. View and command object each keep a command id and a step. The view's step is copied in
 * before a click or completion and the new one copied back while the command still runs; an id of
 * -1 means that none does.
 */
#include "shell/HoleCommandGlue.h"

#include "commands/CompletionTable.h"
#include "commands/ui/CNearestEntitiesDlg.h"
#include "machining/holes/ui/HoleSheets.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/TurningCommandGlue.h"
#include "shell/ViewCommandHost.h"

HoleCommandGlue::HoleCommandGlue(CTAVOView& view)
    : m_view(view), m_pCommands(std::make_unique<CHoleCommands>(*this))
{
}

HoleCommandGlue::~HoleCommandGlue() = default;

// Once the command has ended its step no longer counts, and copying it would overwrite the step
// the view has by then.
void HoleCommandGlue::SyncStep()
{
    if (m_pCommands->m_nCommand != -1)
        m_view.m_nStep = m_pCommands->m_nStep;
}

void HoleCommandGlue::Run(int commandId)
{
    if (m_view.GetDocument() == nullptr)
        return;
    m_view.StartCommand(commandId, 2, 0);
    CHoleCommands& c = *m_pCommands;
    // Anything left from an earlier run is ended before the new start, since the same command
    // object serves all hole commands of the view.
    c.OnEnded();
    c.m_nInsertPositionId = m_view.m_nInsertPosition;
    c.Start(commandId);
    // Start can end the command at once. The view is then finished here, but only if it is still
    // on this command: if it has already moved on, a second OnDone would end something else.
    if (c.m_nCommand == -1 && m_view.m_nCurrentCommand == commandId)
        m_view.OnDone();
    else
        SyncStep();
}

void HoleCommandGlue::Step(const rxyzcoord_record& point, int kind)
{
    CHoleCommands& c = *m_pCommands;
    // Both ids must agree, so a click is dropped when no hole command runs or when the view has
    // changed to another command.
    if (c.m_nCommand == -1 || c.m_nCommand != m_view.m_nCurrentCommand)
        return;
    c.m_nStep = m_view.m_nStep;
    c.OnStep(point, kind);
    SyncStep();
}

void HoleCommandGlue::Complete()
{
    CHoleCommands& c = *m_pCommands;
    if (c.m_nCommand == -1 || c.m_nCommand != m_view.m_nCurrentCommand)
        return;
    // The view may have changed its step since the last call, so its value is the one the
    // completion works from.
    c.m_nStep = m_view.m_nStep;
    c.CompleteSelection();
    SyncStep();
}

bool HoleCommandGlue::Modify(CMachHoleMachining& operation, int operationId, int kind)
{
    // False means that nothing was touched: the operation is not a hole command or the kind is
    // outside 1 to 3. True means that the request was taken, even if the command ended at once.
    if (!holecmd::IsHoleCommand(operation.GetOperationType()) || kind < 1 || kind > 3)
        return false;
    CHoleCommands& c = *m_pCommands;
    c.OnEnded();
    c.m_nInsertPositionId = m_view.m_nInsertPosition;
    // The machining group takes the W and C keys while the holes are picked.
    m_view.m_nCommandGroup = 0;
    // StartCommand is not called on this path as it is in Run; the operation's type serves as the
    // command id in the check that follows.
    c.StartModify(operation, operationId, kind);
    if (c.m_nCommand == -1 && m_view.m_nCurrentCommand == operation.GetOperationType())
        m_view.OnDone();
    else
        SyncStep();
    return true;
}

// This accessor and the two after it need a document; Run does not start a command without one.
// InchUnits answers 0 instead.
CEntityList& HoleCommandGlue::Drawing() { return m_view.GetDocument()->m_EntityList; }
COperationList& HoleCommandGlue::Operations() { return m_view.GetDocument()->m_OperationList; }
CWorkSetUp& HoleCommandGlue::WorkSetUp() { return m_view.GetDocument()->m_WorkSetUp; }
CTavDefaultsList& HoleCommandGlue::Defaults() { return m_view.GetDocument()->m_DefaultsList; }
int HoleCommandGlue::InchUnits() const
{
    return m_view.GetDocument() != nullptr ? m_view.GetDocument()->m_WorkSetUp.m_nUnits : 0;
}
double HoleCommandGlue::PickAperture() const { return m_view.m_dPickDistance; }
int HoleCommandGlue::CheckPartAndBlank() { return m_view.CheckPartAndBlank(); }
// The tool sheet is the one every operation command of the view runs.
CToolSheetRunner& HoleCommandGlue::ToolSheet() { return m_view.TurningCommands(); }
void HoleCommandGlue::SetPrompt(unsigned stringId) { m_view.CommandHost().ShowPrompt(stringId); }
void HoleCommandGlue::SetInputMode(int mode) { m_view.SetInputMode(mode); }
int HoleCommandGlue::GetInputMode() const { return m_view.GetInputMode(); }
void HoleCommandGlue::Done() { m_view.OnDone(); }
void HoleCommandGlue::Redraw() { m_view.Invalidate(); }
void HoleCommandGlue::ShowNearestEntities(const std::vector<CTavEntity*>& candidates)
{
    m_view.ShowSelectObject(candidates);
}
void HoleCommandGlue::HideNearestEntities()
{
    m_view.GetSelectObjectDlg()->hide();
}
CTavEntity* HoleCommandGlue::TakeChosenEntity()
{
    // The choice is handed out once: the host's pointer is cleared, so a second call gives null
    // until another entity is chosen.
    CTavEntity* chosen = m_view.CommandHost().m_pChosenEntity;
    m_view.CommandHost().m_pChosenEntity = nullptr;
    return chosen;
}

int HoleCommandGlue::EditHoleSheet(CMachHoleMachining& operation, CToolData& tool,
                                   const HoleSheetArgs& args)
{
    const int ok = RunHoleSheet(operation, tool, args, &m_view,
                                [](CHoleSheet& sheet) { return sheet.DoModal(); });
    if (ok != 0)
        m_view.Invalidate();
    return ok;
}

namespace holeglue {

// The id is a template argument, so each command gets a function of its own that takes just the
// view.
template <int Id>
void Run(CTAVOView& view)
{
    view.HoleCommands().Run(Id);
}

void Step(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    view.HoleCommands().Step(point, kind);
}

namespace detail_HoleCommandGlue {

void Complete(CCommandHost& host, platform::DeviceContext*)
{
    if (auto* viewHost = dynamic_cast<ViewCommandHost*>(&host))
        viewHost->View().HoleCommands().Complete();
}

}  // namespace detail_HoleCommandGlue

void Install()
{
    // The end of a selection reaches Complete through this table, so a new hole command needs its
    // id here as well as an instantiation below.
    for (int id : {cmd::kDrilling, cmd::kPeckDrilling, cmd::kDeepDrilling, cmd::kReaming,
                   cmd::kTapping, cmd::kBoring, cmd::kFinishBoring, cmd::kCounterboring,
                   cmd::kCountersinking, cmd::kCenterDrill})
        completions::Register(id, &detail_HoleCommandGlue::Complete);
}

// The template's body is only in this source file, so each id used elsewhere must be instantiated
// here or the program will not link.
template void Run<cmd::kDrilling>(CTAVOView&);
template void Run<cmd::kPeckDrilling>(CTAVOView&);
template void Run<cmd::kDeepDrilling>(CTAVOView&);
template void Run<cmd::kReaming>(CTAVOView&);
template void Run<cmd::kTapping>(CTAVOView&);
template void Run<cmd::kBoring>(CTAVOView&);
template void Run<cmd::kFinishBoring>(CTAVOView&);
template void Run<cmd::kCounterboring>(CTAVOView&);
template void Run<cmd::kCountersinking>(CTAVOView&);
template void Run<cmd::kCenterDrill>(CTAVOView&);

}  // namespace holeglue

// The glue is created on the first call and then kept, so the state of a running command lasts
// from one click to the next.
HoleCommandGlue& CTAVOView::HoleCommands()
{
    if (!m_pHoleCommands)
        m_pHoleCommands = std::make_unique<HoleCommandGlue>(*this);
    return *m_pHoleCommands;
}

// Works like Step, with the same id check and step exchange, but gives the point to PickHolePoints
// instead of OnStep.
void CTAVOView::PickHolePoints(rxyzcoord_record point, platform::DeviceContext*, int)
{
    HoleCommandGlue& glue = HoleCommands();
    CHoleCommands& c = glue.Commands();
    if (c.m_nCommand == -1 || c.m_nCommand != m_nCurrentCommand)
        return;
    c.m_nStep = m_nStep;
    c.PickHolePoints(point);
    if (c.m_nCommand != -1)
        m_nStep = c.m_nStep;
}
