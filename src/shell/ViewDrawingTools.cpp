/*
 * Carries out the main view's selection, one-shot snap, zoom and pan commands, together with its
 * context menu, entity-choice dialog, snap marker and drag steps. A zoom or pan started over
 * another command first copies that command's state into one slot of the view; its step handler
 * takes two clicks, changes the view through the OpenGL object, then either restores the held
 * command or ends. The handlers share the view's current command id, step number, rubber band and
 * suspended flag, so the order in which these are saved, changed and restored matters. File,
 * dialog and colour questions are passed on to commandwindows, where a runner can be set to answer
 * them.
 */
#include "shell/ViewDrawingTools.h"

#include <QDialog>

#include <QMenu>

#include <algorithm>

#include "commands/CEntryBar.h"
#include "commands/CompletionTable.h"
#include "commands/OneShotSnap.h"
#include "commands/Selection.h"
#include "commands/ViewCommands.h"
#include "commands/ui/CNearestEntitiesDlg.h"
#include "commands/ui/CTAVOListPage.h"
#include "commands/ui/DrawingContextMenu.h"
#include "geometry/entities/CTavEntity.h"
#include "opengl/COpenGL.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/Dialog.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/SimulationHosting.h"
#include "shell/UpdateUI.h"
#include "shell/ViewCommandHost.h"
#include "simulation/control/SimulationController.h"

namespace detail_viewdrawingtools {

// While this is null, OnContextMenu runs the menu itself with exec. A runner set here gets the
// built menu and its global position, and returns the chosen command id, with 0 for no choice.
CTAVOView::MenuRunner g_menuRunner = nullptr;

// OnContextMenu compares the command group with the same number 4 to tell the menu that picking is
// under way, so the two must change together.
constexpr int kEditGroup = 4;

bool AskFile(const drawtools::FileRequest& request, std::string& path)
{
    return commandwindows::AskForFile(request, path);
}

int RunDialog(platform::Dialog& dialog) { return commandwindows::RunModal(dialog); }

CEntityList* Drawing(CTAVOView& view)
{
    // The pointer refers to the drawing inside the document's job, so the caller does not own it.
    // A view with no document gives null, which callers have to test.
    CTAVODoc* doc = view.GetDocument();
    return doc ? &doc->Job().Drawing() : nullptr;
}

// The grid points depend on the world window: a change of it drops the list.
void DropGridList(CTAVOView& view)
{
    if (view.m_nGridList != 0)
        view.GetOpenGL()->DeleteDisplayList(view.m_nGridList);
    // Zero stands for no list. Setting it after the deletion makes a second call do nothing
    // instead of deleting the same list twice.
    view.m_nGridList = 0;
}

// Zoom all and Zoom limits over a running command: it is suspended and
// resumed afterwards.
bool Suspend(CTAVOView& view)
{
    // With no command running (-1) nothing is stored, and the false result tells the caller to
    // finish with OnDone instead of a resume.
    if (view.m_nCurrentCommand == -1)
        return false;
    view.SuspendCommand();
    view.m_bCommandSuspended = 1;
    return true;
}

// A zoom or pan that interrupted a command ends its own input as well: left
// running, its next click would count as a further corner of the last window.
// The interrupted command stays the last one, so a right click starts it again.
// A window command that interrupted another gives it back; on its own it
// ends.
void ResumeOrDone(CTAVOView& view)
{
    if (view.m_bCommandSuspended) {
        view.ResumeCommand();
        view.m_bCommandSuspended = 0;
        return;
    }
    view.OnDone();
}

// Starts Zoom or Pan in one of three ways. With nothing running, or with Deselect, it ends that
// state and becomes the last command, the one a repeat starts. Over another command it holds that
// command. Over a Zoom or Pan it simply replaces the id and starts again at step 0.
void StartWindowCommand(CTAVOView& view, int id)
{
    const int c = view.m_nCurrentCommand;
    if (c == -1 || c == selection::kDeselect) {
        view.OnDone();
        view.m_nLastCommand = id;
    } else if (c != viewcommands::kZoom && c != viewcommands::kPan) {
        // There is only one slot for a held command, so a running Zoom or Pan must not be stored
        // in it. If a line command is interrupted by Zoom and the user then changes to Pan, the
        // slot still holds the line command, and that is what comes back after the pan.
        view.SuspendCommand();
        view.m_bCommandSuspended = 1;
    }
    view.m_nCurrentCommand = id;
    view.m_nStep = 0;
    view.ErasePickBox();
    view.SetInputMode(4);
    DropGridList(view);
    CEntryBar& bar = view.CommandHost().EntryBar();
    bar.EnablePointEntry(0);
    bar.EnableSideEntry(1);
    view.CommandHost().EntryBar().SetPrompt(50014);
}

}  // namespace detail_viewdrawingtools

namespace drawtools {

void SetFileAsker(FileAsker asker) { commandwindows::SetFileAsker(std::move(asker)); }
bool AskForFile(const FileRequest& request, std::string& path)
{
    return detail_viewdrawingtools::AskFile(request, path);
}

void SetDialogRunner(DialogRunner runner) { commandwindows::SetDialogRunner(std::move(runner)); }
int RunModalDialog(platform::Dialog& dialog) { return detail_viewdrawingtools::RunDialog(dialog); }
int RunModalQDialog(QDialog& dialog) { return commandwindows::RunModalQDialog(dialog); }
void SetColourAsker(ColourAsker asker) { commandwindows::SetColourAsker(std::move(asker)); }

// ---- selection ---------------------------------------------------------------------------

void OnSelectAll(CTAVOView& view)
{
    // Only the step is reset: the running command keeps its id, which is handed to the frame
    // below.
    view.m_nStep = 0;
    if (CEntityList* drawing = detail_viewdrawingtools::Drawing(view))
        selection::SelectAll(*drawing, static_cast<unsigned>(CTAVOView::GetSelectedObjectColor()));
    view.CommandHost().m_bObjectsSelected = 1;
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetEntryCommand(1, view.m_nCurrentCommand);
    view.ErasePickBox();
    view.DrawPickBox(nullptr);
    view.SetInputMode(1);
    view.Invalidate();
}

void OnDeselect(CTAVOView& view)
{
    // A running command is held before the group, step and id are overwritten below, because
    // SuspendCommand copies those very fields. Only when nothing was running does Deselect become
    // the last command.
    if (view.m_nCurrentCommand != -1) {
        view.SuspendCommand();
        view.m_bCommandSuspended = 1;
    } else {
        view.m_nLastCommand = selection::kDeselect;
    }
    view.m_nCommandGroup = detail_viewdrawingtools::kEditGroup;
    view.m_nStep = 0;
    view.m_nCurrentCommand = selection::kDeselect;
    view.CommandHost().EntryBar().SetPrompt(50020);
    view.ErasePickBox();
    view.DrawPickBox(nullptr);
    view.SetInputMode(1);
}

bool RefusesUnselected(CommandContext&, const CTavEntity& entity) { return entity.IsSelected() == 0; }

void DeselectStep(CTAVOView& view, rxyzcoord_record p, platform::DeviceContext* dc, int kind)
{
    selection::DeselectStep(view.CommandHost(), p, dc, kind);
}

// ---- one-shot snaps -------------------------------------------------------------------------

template <int Mode>
void OnSnapOf(CTAVOView& view)
{
    // The mode says which snap to look for, and the flag makes the next left click pass through
    // the pending snap before it is dispatched as a step input.
    view.m_SnapMarker.SetMode(Mode);
    view.m_bPointSnapped = 1;
    view.SetInputMode(2);
}

// The template body is visible in this source file alone, so other files can link only to the
// modes instantiated here. A further snap mode needs its own line, or its command-table row will
// not link.
template void OnSnapOf<oneshot::kEndOf>(CTAVOView&);
template void OnSnapOf<oneshot::kIntersectionOf>(CTAVOView&);
template void OnSnapOf<oneshot::kCenterOf>(CTAVOView&);
template void OnSnapOf<oneshot::kMidOf>(CTAVOView&);
template void OnSnapOf<oneshot::kTangentTo>(CTAVOView&);

// Changes the clicked point in place when the snap finds something. The result tells the click
// handler whether to go on: 0 drops the click, any other value lets it through as a step input.
int ApplyOneShot(CTAVOView& view, rxyzcoord_record& point)
{
    oneshot::Context c;
    c.drawing = detail_viewdrawingtools::Drawing(view);
    c.mode = view.m_SnapMarker.mode;
    c.command = view.m_nCurrentCommand;
    c.workMode = view.m_nWorkingMode;
    c.aperture = view.m_dPickDistance;
    c.firstPoint = view.CommandHost().m_firstPoint;
    c.z = view.GetOpenGL()->GetCurrentZ();
    // No snap is pending: the flag is cleared and 1 returned, so the click counts with its point
    // unchanged.
    if (c.mode == -1) {
        view.m_bPointSnapped = 0;
        return 1;
    }
    const int result = oneshot::ApplyOneShotSnap(c, point);
    // The mode is cleared whatever the result was, so one request serves one click, even a click
    // that found nothing.
    view.m_SnapMarker.Reset();
    view.RefreshCommandOverlay();
    return result;
}

// ---- view commands ----------------------------------------------------------------------------

void OnZoom(CTAVOView& view) { detail_viewdrawingtools::StartWindowCommand(view, viewcommands::kZoom); }

void OnPan(CTAVOView& view) { detail_viewdrawingtools::StartWindowCommand(view, viewcommands::kPan); }

void ZoomStep(CTAVOView& view, rxyzcoord_record p, platform::DeviceContext*, int)
{
    ViewCommandHost& host = view.CommandHost();
    // Step 1 is the first corner; a call at any other step is taken as the opposite corner and
    // finishes the command.
    if (view.m_nStep == 1) {
        host.EntryBar().SetPrompt(50005);
        host.m_firstPoint = p;
        // Band 4 is the one DrawRubberBandAt draws as a box instead of a plain line.
        host.SetRubberBand(4, p);
        view.m_nRubberBand = 4;
        return;
    }
    host.m_secondPoint = p;
    // The band has to go before ResumeOrDone, which may bring back the band of the held command;
    // clearing it afterwards would wipe that one out.
    view.m_nRubberBand = -1;
    // The corners are converted as copies, so the host's first and second points stay in user
    // coordinates.
    rxyzcoord_record a = host.m_firstPoint, b = p;
    view.UCtoLP1(a);
    view.UCtoLP1(b);
    // A window without width or height cannot be fitted to the view. Corners at x = 2 and x = 2
    // leave the view as it is, yet the command still ends and a held one still resumes.
    if (a.x != b.x && a.y != b.y)
        view.GetOpenGL()->Zooming(a, b);
    detail_viewdrawingtools::ResumeOrDone(view);
    view.Invalidate();
}

void PanStep(CTAVOView& view, rxyzcoord_record p, platform::DeviceContext*, int)
{
    ViewCommandHost& host = view.CommandHost();
    if (view.m_nStep == 1) {
        host.EntryBar().SetPrompt(50004);
        host.m_firstPoint = p;
        host.SetRubberBand(1, p);
        return;
    }
    host.m_secondPoint = p;
    // The drawing moves by the way from the first click to this one. The newer point goes first,
    // in the same order as DragView passes its points.
    view.GetOpenGL()->Panning(p, host.m_firstPoint);
    // Cleared before the resume for the same reason as in ZoomStep: the held command may put its
    // own band back.
    view.m_nRubberBand = -1;
    detail_viewdrawingtools::ResumeOrDone(view);
    view.Invalidate();
}

void OnZoomAll(CTAVOView& view)
{
    using namespace detail_viewdrawingtools;
    const bool suspended = Suspend(view);
    CEntityList* drawing = Drawing(view);
    viewcommands::Box box;
    if (drawing == nullptr || !viewcommands::ZoomAllBox(*drawing, box))
        return;
    DropGridList(view);
    view.EnableLibFeature(402, box.xmin, box.ymin, 0.0, box.xmax, box.ymax, 0.0);
    if (suspended) {
        view.ResumeCommand();
        view.m_bCommandSuspended = 0;
    } else {
        view.OnDone();
    }
}

void OnZoomLimits(CTAVOView& view)
{
    using namespace detail_viewdrawingtools;
    // The result is kept because the end depends on it: a command held here is resumed, otherwise
    // OnDone closes the command state.
    const bool suspended = Suspend(view);
    DropGridList(view);
    view.AddViewListNode();
    view.EnableLibFeature(403);
    if (suspended) {
        view.ResumeCommand();
        view.m_bCommandSuspended = 0;
    } else {
        view.OnDone();
    }
}

void DropGridList(CTAVOView& view) { detail_viewdrawingtools::DropGridList(view); }

}  // namespace drawtools

void CTAVOView::SuspendCommand()
{
    // This copies the state and leaves the live fields alone; the caller sets the new command
    // afterwards. A second call before a resume overwrites the first copy, since there is just one
    // slot.
    SuspendedCommand& held = m_suspendedCommand;
    held.held = true;
    held.command = m_nCurrentCommand;
    held.lastCommand = m_nLastCommand;
    held.step = m_nStep;
    held.rubberBand = m_nRubberBand;
    held.inputMode = m_nInputMode;
    held.commandGroup = m_nCommandGroup;
    held.pointCount = m_nPointCount;
    held.anchor = m_ptAnchor;
    // ZoomStep and PanStep write their first click into this same host field, so without the copy
    // a resumed command would go on from a zoom corner.
    held.firstPoint = CommandHost().m_firstPoint;
    const CEntryBar& bar = CommandHost().EntryBar();
    // StartWindowCommand switches point entry off and side entry on, so both switches are held
    // along with the prompt.
    held.pointEntry = bar.PointEntry();
    held.sideEntry = bar.SideEntry();
    held.promptId = bar.PromptId();
    held.promptText = bar.PromptText();
}

void CTAVOView::ResumeCommand()
{
    // The slot is emptied before anything is restored. A repeated call then finds held false and
    // returns without touching the current command.
    SuspendedCommand held = m_suspendedCommand;
    m_suspendedCommand = SuspendedCommand{};
    if (!held.held)
        return;
    m_nCurrentCommand = held.command;
    m_nLastCommand = held.lastCommand;
    m_nStep = held.step;
    m_nCommandGroup = held.commandGroup;
    m_nPointCount = held.pointCount;
    SetInputMode(held.inputMode);
    CommandHost().m_firstPoint = held.firstPoint;
    // An active band starts again from the held anchor, because the interrupting command may have
    // set an anchor of its own. With -1 there is no band to set up, only the number to put back.
    if (held.rubberBand != -1)
        CommandHost().SetRubberBand(held.rubberBand, held.anchor);
    else
        m_nRubberBand = -1;
    CEntryBar& bar = CommandHost().EntryBar();
    bar.EnablePointEntry(held.pointEntry ? 1 : 0);
    bar.EnableSideEntry(held.sideEntry ? 1 : 0);
    // A prompt set by id is restored by id; the plain text serves only when no id was held. With
    // neither, the entry bar keeps the prompt it shows.
    if (held.promptId != 0)
        CommandHost().EntryBar().SetPrompt(held.promptId);
    else if (!held.promptText.empty())
        bar.SetPromptText(held.promptText);
    Invalidate();
}

namespace drawtools {

void OnPreviousView(CTAVOView& view)
{
    // Unlike Zoom all, this handler neither holds nor ends the running command, whose step and
    // prompt stay as they were.
    detail_viewdrawingtools::DropGridList(view);
    view.EnableLibFeature(404);
}

// The milling solid mode's library draws its model again when the view's
// own zoom or pan moves it.
void RedrawSolidModelInSimulation(CTAVOView& view)
{
    const simulation::SimulationController* c = view.GetSimulationController();
    // Nothing is redrawn outside toolpath mode, without a simulation controller, or when the
    // controller is not in solid mode.
    if (view.m_nWorkingMode == cmd::kModeToolpath && c != nullptr && c->IsSolidMode())
        simulationhost::RedrawSolidModel(view);
}

void OnDynamicZoom(CTAVOView& view)
{
    RedrawSolidModelInSimulation(view);
    // Dynamic zoom ends a running command instead of holding it, so there is nothing to resume
    // later. The ids are set after OnDone, and the mouse-down handler recognises the drag by the
    // current one.
    view.OnDone();
    view.m_nCurrentCommand = view.m_nLastCommand = viewcommands::kDynamicZoom;
    view.ErasePickBox();
    view.SetInputMode(4);
    view.CommandHost().EntryBar().SetPrompt(50105);
}

void OnDynamicPan(CTAVOView& view)
{
    RedrawSolidModelInSimulation(view);
    view.OnDone();
    view.m_nCurrentCommand = view.m_nLastCommand = viewcommands::kDynamicPan;
    view.ErasePickBox();
    view.CommandHost().EntryBar().SetPrompt(50106);
    detail_viewdrawingtools::DropGridList(view);
}


}  // namespace drawtools

// ---- the view's part ------------------------------------------------------------------------

void CTAVOView::SetMenuRunner(MenuRunner runner) { detail_viewdrawingtools::g_menuRunner = runner; }

void CTAVOView::OnContextMenu(const CPoint& point)
{
    if (!IsCommandActive())
        return;
    UpdateUIContext context;
    context.currentCommand = m_nCurrentCommand;
    context.step = m_nStep;
    context.workingMode = m_nWorkingMode;
    context.picking = m_nCommandGroup == 4;
    context.previousViewPresent = IsPrveViewPresent() != 0;
    if (m_pDocument)
        context.pickCount = m_pDocument->Job().Drawing().GetPickCount();
    context.selectionWaiting = completions::Waiting(CommandHost(), IsInStep());
    // Decides whether a menu entry is enabled by running the update rule of its command-table row
    // on the context filled above. An id with no row, or a row with no rule, counts as enabled.
    auto enabled = [&context](int id) {
        const CommandRow* row = commands::Find(id);
        if (row == nullptr || row->update == nullptr)
            return true;
        CmdUI ui(static_cast<unsigned>(id));
        row->update(context, ui);
        return ui.IsEnabled();
    };
    CTAVOFrameServices* frame = GetFrameServices();
    // The drawing normally hides the system cursor, and the menu needs a visible one. After the
    // menu it is hidden again, except in toolpath mode.
    if (frame && frame->IsCursorShown() == 0) {
        setCursor(Qt::CrossCursor);
        frame->SetCursorShown(1);
    }
    // The pending snap is put aside while the menu is open and returns afterwards, unless another
    // mode was set in the meantime. This happens before the chosen command runs, so choosing a
    // different snap from the menu replaces the old one.
    const int oldMode = m_SnapMarker.mode;
    m_SnapMarker.Reset();
    // The menu is deleted on return from this function, so the chosen id is read out of the action
    // while the menu still exists.
    std::unique_ptr<QMenu> menu(BuildDrawingContextMenu(this, enabled));
    const QPoint global = mapToGlobal(QPoint(point.x, point.y));
    int chosen = 0;
    if (detail_viewdrawingtools::g_menuRunner != nullptr) {
        chosen = detail_viewdrawingtools::g_menuRunner(*menu, global);
    } else if (QAction* action = menu->exec(global)) {
        chosen = action->data().toInt();
    }
    if (m_SnapMarker.mode == -1 && oldMode != -1)
        m_SnapMarker.SetMode(oldMode);
    if (frame && m_nWorkingMode != cmd::kModeToolpath && frame->IsCursorShown() == 1) {
        setCursor(Qt::BlankCursor);
        frame->SetCursorShown(0);
    }
    // Zero covers both a menu closed without a choice and an action that carries no number;
    // neither starts a command.
    if (chosen != 0)
        OnCommand(chosen);
}

CNearestEntitiesDlg* CTAVOView::GetSelectObjectDlg()
{
    // The dialog is built on the first call and the same one is returned later, so its actions are
    // connected and its position computed just once.
    if (m_pSelectObjectDlg == nullptr) {
        m_pSelectObjectDlg = new CNearestEntitiesDlg(this);
        CNearestEntitiesDlg::Actions actions;
        actions.listed = [this](CTavEntity* e) {
            m_pHighlightEntity = e;
            Invalidate();
        };
        actions.chosen = [this](CTavEntity* e) {
            // The choice is replayed as a click at the entity's end point, with the same kind 2
            // that a left click uses. The chosen entity is set only while that click is
            // dispatched; left set, it would still be there for later picks.
            CommandHost().m_pChosenEntity = e;
            rxyzcoord_record end{};
            e->GetEndPoint(end);
            DispatchPickedPoint(end, GetDrawingDC(), 2);
            CommandHost().m_pChosenEntity = nullptr;
            Invalidate();
        };
        actions.cancelled = [this] {
            CommandHost().m_pChosenEntity = nullptr;
            Invalidate();
        };
        m_pSelectObjectDlg->SetActions(std::move(actions));
        // Against the right edge of the view, 50 pixels below its top.
        m_pSelectObjectDlg->adjustSize();
        // The size is adjusted first because the position depends on the width. A view 800 wide
        // and a dialog 200 wide give x = 600; a view narrower than the dialog gives 0 instead of a
        // negative offset.
        m_pSelectObjectDlg->move(mapToGlobal(QPoint(std::max(0, width() - m_pSelectObjectDlg->width()), 50)));
    }
    return m_pSelectObjectDlg;
}

void CTAVOView::ShowSelectObject(const std::vector<CTavEntity*>& candidates)
{
    GetSelectObjectDlg()->SetEntities(candidates);
}

CTAVOListPage* CTAVOView::GetListPage()
{
    // The page is made on first use without a parent widget. The test runs on each call, so a
    // pointer that has become null leads to a new page.
    if (m_pListPage.isNull())
        m_pListPage = new CTAVOListPage(nullptr);
    return m_pListPage.data();
}

void CTAVOView::RecomputePickDistance()
{
    const double scale = GetXScale();
    // Turns the aperture into a distance in drawing units: four times the aperture divided by the
    // scale. Aperture 5 at scale 10 gives 2.0, and zooming in to scale 20 gives 1.0. A scale of
    // zero or below keeps the last distance and avoids the division.
    if (scale > 0.0)
        m_dPickDistance = 2.0 * (2.0 * m_dAperture) / scale;
}

void CTAVOView::TrackSnapMarker()
{
    if (m_nWorkingMode != cmd::kModeGeometry || m_pDocument == nullptr)
        return;
    rxyzcoord_record found = m_ptCurrent;
    int kind = 0;
    bool hit = false;
    // A pending one-shot snap takes precedence over the running snap, which is tried only when no
    // one-shot mode is set.
    if (m_SnapMarker.mode != -1) {
        oneshot::Context c;
        c.drawing = &m_pDocument->Job().Drawing();
        c.mode = m_SnapMarker.mode;
        c.command = m_nCurrentCommand;
        c.workMode = m_nWorkingMode;
        c.aperture = m_dPickDistance;
        c.firstPoint = CommandHost().m_firstPoint;
        c.z = GetOpenGL()->GetCurrentZ();
        hit = oneshot::TrackOneShotSnap(c, m_ptCurrent, found) != 0;
        kind = CSnapMarker::ShapeOfMode(c.mode);
    } else if (m_bSnap) {
        hit = SnapPointAt(m_ptCurrent, found, kind) != 0;
    }
    m_ptSnapMarker = found;
    // An x of -999 marks that there is no snap point to show; the click handler writes the same
    // value when it drops a click. The kind also falls back to 0, even if a one-shot mode had
    // already chosen a shape.
    if (!hit)
        m_ptSnapMarker.x = -999.0;
    m_nSnapMarkerKind = hit ? kind : 0;
}

void CTAVOView::DragView(const CPoint& point)
{
    // Both points in the world window as it stands, so that each move adds
    // only its own step to the drag.
    const rxyzcoord_record current = WorldPoint(point);
    const rxyzcoord_record first = WorldPoint(m_ptDragFrom);
    if (m_bPanning)
        GetOpenGL()->RealTimePanning(current, first, 0);
    else
        GetOpenGL()->RealTimeZooming(current, first);
    // The next move is measured from here and not from the start of the drag. Positions 100, 110
    // and 125 give steps of 10 and 15; measured from the start, the second would be 25 and the
    // first 10 would count twice.
    m_ptDragFrom = point;
    m_nGridList = 0;
    Invalidate();
}
