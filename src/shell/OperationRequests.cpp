/*
 * Answers the requests that the operation pane sends to the view: edit, delete, preview, change or
 * show a tool, move the insert position, edit the set-up. HandlePaneMessage passes each message to
 * its handler, which finds the item by id in the job's operation list, changes the job, and then
 * brings the stock, the tree page and the view up to date. Most windows open through the
 * replaceable RequestDialogs object. The handlers share the view's edit state, such as the current
 * command and edited operation, and OnDone ends a command in progress.
 */
#include "shell/OperationRequests.h"
#include "machining/holes/OperationContextDisplay.h"

#include <QPointer>

#include <algorithm>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/JobToolEntry.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/MachiningLocationsUi.h"
#include "machining/framework/ui/CWSetUpZezaSheet.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOOperationPage.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "platform/ui/OfferedWindows.h"
#include "shell/ViewCommandContext.h"
#include "shell/model/OperationToolChange.h"
#include "simulation/control/SimulationController.h"
#include "tools/editor/ui/ToolShapeView.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ui/CToolDataSheet.h"
#include "machining/framework/ui/ToolSheetDefaults.h"

namespace operationrequests {

namespace detail_OperationRequests {

constexpr unsigned kTaskModal = 0x4000;
constexpr int kNewToolAnswer = 5011;  // tooleditor: "New tool" of the job's tools

// The command of an operation's kind; none for a number that is no kind.
int CommandOfKind(int kind, int none)
{
    // The caller picks the fallback for an unknown kind: changing a tool passes 0, editing an
    // operation passes -1.
    const opkind::Descriptor* descriptor = opkind::Find(kind);
    return descriptor != nullptr ? descriptor->Command() : none;
}

// The program's own windows.
class WindowDialogs : public RequestDialogs {
public:
    // Copies the job's tools and the set-up's tool change data into the selection sheet and runs
    // it. The caller owns the returned tool; null means no document or a sheet not confirmed with
    // OK.
    std::unique_ptr<CToolData> ChooseTool(CTAVOView& view, int commandId) override
    {
        CTAVODoc* doc = view.GetDocument();
        if (doc == nullptr)
            return nullptr;
        const CWorkSetUp& setUp = doc->Job().WorkSetUp();
        std::vector<toolselection::DocumentTool> tools;
        for (const auto& t : doc->Job().Operations().GetTools())
            tools.push_back({t->nToolIndex, t->nToolNumber, t->nLengthOffset, t->nDiameterOffset});
        toolselection::SheetSetUp sheetSetUp;
        sheetSetUp.toolMounting = setUp.m_nToolMounting;
        sheetSetUp.turretPosition = setUp.m_nDefaultTurret;
        sheetSetUp.frontToolChangeX = setUp.m_dFrontToolChangeX;
        sheetSetUp.frontToolChangeZ = setUp.m_dFrontToolChangeZ;
        sheetSetUp.rearToolChangeX = setUp.m_dRearToolChangeX;
        sheetSetUp.rearToolChangeZ = setUp.m_dRearToolChangeZ;
        sheetSetUp.inch = setUp.m_nUnits != 0 ? 1 : 0;
        CToolDataSheet sheet("Select tool", commandId, CJob::GetMachineKind(), sheetSetUp, tools, nullptr, &view);
        // Declared after the sheet, so it is destroyed before the sheet it refers to.
        ToolSheetDefaults defaults(sheet, &doc->Job().Defaults(), &view);
        view.m_bGLReleased = 1;
        std::unique_ptr<CToolData> chosen;
        if (sheet.DoModal() == platform::IDOK)
            chosen = sheet.CreateSelectedTool(setUp.m_nMaterialId);
        return chosen;
    }
    // tooleditor
    int ChooseExistingTool(CTAVOView& view, int commandId, int& toolNumber) override
    {
        CTAVODoc* doc = view.GetDocument();
        if (doc == nullptr)
            return platform::IDCANCEL;
        CExistingToolChoice* choice = commands::Registry().Service<CExistingToolChoice>();
        // A missing tool window counts as a cancel, so the caller needs no separate case for it.
        if (choice == nullptr)
            return platform::IDCANCEL;
        return choice->ChooseExistingTool(&view, commandId, doc->Job().Operations().GetTools(), toolNumber);
    }
    void ShowTool(CTAVOView& view, CToolData& tool) override
    {
        view.m_bGLReleased = 1;
        ShowToolShape(tool, &view);
    }
    int EditWorkSetUp(CTAVOView& view) override
    {
        CTAVODoc* doc = view.GetDocument();
        if (doc == nullptr)
            return 0;
        BlankExtent blank;
        // A drawing without a usable blank contour is no error: the sheet then gets a null extent.
        const bool hasBlank = BlankExtentOf(doc->Job().Drawing(), blank);
        return CWSetUpZezaSheet::Edit(doc->Job().WorkSetUp(), doc->Job().Defaults(), 1,
                                      hasBlank ? &blank : nullptr) == platform::IDOK
                   ? 1
                   : 0;
    }
    int EditMachiningLocations(CTAVOView& view) override
    {
        CTAVODoc* doc = view.GetDocument();
        if (doc == nullptr)
            return 0;
        // contours: a sheet that waits for picked points resumes only on
        // the view and the contents it was opened on.
        QPointer<CTAVOView> target = &view;
        // Both values are captured by copy, because the check can run after this function has
        // returned. A changed stamp means other contents in the same document object.
        const int stamp = doc->GetContentsStamp();
        return machininglocationsui::Edit(view.Context(), commands::Registry().Service<CLocationPointPicking>(),
                                          [target, stamp] {
                                              return target && target->GetDocument() != nullptr &&
                                                     target->GetDocument()->GetContentsStamp() == stamp;
                                          });
    }
};

// Returns a reference to the pointer itself, so SetRequestDialogs can exchange the windows in use.
RequestDialogs*& Dialogs()
{
    static WindowDialogs windows;
    static RequestDialogs* current = &windows;
    return current;
}

QPointer<CTAVOOperationPage>& Page()
{
    // The guarded pointer turns null by itself when the page is destroyed, so the users only need
    // to test it.
    static QPointer<CTAVOOperationPage> page;
    return page;
}

// A simulation steps through the sequence: the items must stay as they are.
bool RefuseWhileSimulating(CTAVOView& view)
{
    // Either sign of a run is enough, the global flag or the view's own controller. On true the
    // message has already been shown, so callers just return.
    const bool stepping = g_bSimulationRunning != 0 ||
                          (view.GetSimulationController() && view.GetSimulationController()->Running());
    if (stepping)
        platform::ShowMessageId(59871, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return stepping;
}

void RebuildPage()
{
    if (CTAVOOperationPage* page = Page())
        page->RebuildTree();
}

void ValidateFrom(CTAVODoc& doc, int id) { doc.Job().ValidateToolMotionsFrom(id); }

// A tool renamed or changed by the operation's own command (its tool row
// double-clicked) shows in the tree at once.
void RebuildPageIfStale(CTAVODoc& doc)
{
    // Comparing first spares the tree a rebuild when the command changed nothing that it shows.
    if (CTAVOOperationPage* page = Page(); page != nullptr && !page->ShowsSameAs(doc.Job().Operations()))
        page->RebuildTree();
}

// What a command leaves behind it is generated again quietly: an operation
// that cannot be generated keeps no toolpath and stays marked, and the NC
// output and the job's reading report it.
class QuietMessages : public GenerationMessages {
public:
    void Report(const std::string&, unsigned, int) override {}
};

}  // namespace detail_OperationRequests

void SetRequestDialogs(RequestDialogs* dialogs)
{
    // Runs on the first call only, before the assignment below, and so records the program's own
    // windows. A later null brings those back.
    static RequestDialogs* const windows = detail_OperationRequests::Dialogs();
    detail_OperationRequests::Dialogs() = dialogs ? dialogs : windows;
}

void SetOperationPage(CTAVOOperationPage* page) { detail_OperationRequests::Page() = page; }

CTAVOOperationPage* GetOperationPage() { return detail_OperationRequests::Page(); }

// Returns 1 for a pane message and puts the handler's answer in result; for any other message it
// returns 0 and leaves result untouched.
int HandlePaneMessage(CTAVOView& view, int message, int wParam, int lParam, int& result)
{
    switch (message) {
    case cmd::kPaneEditItem: result = OnPaneEditOperation(view, wParam, lParam); return 1;
    case cmd::kPaneDeleteItem: result = OnPaneDeleteOperation(view, wParam, lParam); return 1;
    case cmd::kPaneSetInsertPosition: result = OnPaneSetInsertPosition(view, wParam, lParam); return 1;
    case cmd::kPaneEditWorkSetUp: result = OnPaneEditWorkSetUp(view); return 1;
    case cmd::kPaneChangeTool: result = OnPaneChangeTool(view, wParam); return 1;
    case cmd::kPaneShowTool: result = OnPaneShowTool(view, wParam); return 1;
    case cmd::kPanePreview: result = OnPanePreview(view, wParam, lParam); return 1;
    case cmd::kPaneMachiningLocations: result = OnPaneEditMachiningLocations(view); return 1;
    case cmd::kPaneStatusTexts: result = OnPaneShowOperationInfo(view); return 1;
    default: return 0;
    }
}

// Returns -1 when the request is turned down before anything has changed, and 0 once the command
// in progress has been ended, whether or not an item was then deleted.
int OnPaneDeleteOperation(CTAVOView& view, int id, int /*kind*/)
{
    using namespace detail_OperationRequests;
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr || RefuseWhileSimulating(view))
        return -1;
    // The item at the insert position cannot go, or m_nInsertPosition would name an item that no
    // longer exists.
    if (id == view.m_nInsertPosition) {
        platform::ShowMessageId(40563, platform::MB_OK);
        return -1;
    }
    if (platform::ShowMessageId(50164, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return -1;
    // Ends the command in progress before the list changes; the item is looked up only afterwards,
    // so the pointer is good whatever that call does to the list.
    view.OnDone();
    COperationList& list = doc->Job().Operations();
    CMachiningBase* item = list.FindOperation(id);
    if (item == nullptr)
        return 0;
    // Deleting the motion that starts a block while something still follows it needs a second
    // confirmation. A No here keeps the item, though the command in progress has already ended.
    if (item->GetKind() == CMachiningBase::KIND_SINGLE_MOTION &&
        item->GetMotionType() == COperationList::MOTION_START_OF_OPERATION && list.GetNextOperation(item)) {
        if (platform::ShowMessageId(50214, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
            return 0;
        // The insert position no longer counts as inside a motion block once the block's start
        // motion is to go.
        view.m_bInsertInMotionBlock = 0;
    }
    // The view shows the stock in front of the deleted item; the job
    // generates the operations behind it again on that stock.
    doc->Job().ShowStockBefore(id);
    // The list releases the uses of a called subprogram itself.
    if (!doc->Job().DeleteOperation(id))
        return 0;
    // The page and the view are refreshed only after a successful deletion, so the tree never
    // shows the removed item.
    RebuildPage();
    view.Invalidate();
    return 0;
}

// Brings the toolpaths and the shown stock in line after the sequence has changed. It tests for a
// simulation itself, without the message that RefuseWhileSimulating shows, because no user request
// stands behind the call.
void FollowSequenceChanges(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr || doc->GetDocumentKind() != CTAVODoc::KIND_JOB || g_bSimulationRunning != 0 ||
        (view.GetSimulationController() && view.GetSimulationController()->Running()))
        return;
    detail_OperationRequests::QuietMessages quiet;
    // Regeneration comes first, since the stock shown at the insert position depends on the
    // operations generated before it.
    doc->Job().RegenerateUpTo(0, &quiet);
    doc->Job().ShowStockBefore(view.m_nInsertPosition);
}

int OnPaneSetInsertPosition(CTAVOView& view, int id, int kind)
{
    // Runs even when the position turns out to be unchanged, so a click on the current item still
    // ends the command in progress.
    view.OnDone();
    if (id == view.m_nInsertPosition)
        return -1;
    // Stored before the job is consulted, so the position moves even if no item has that id.
    view.m_nInsertPosition = id;
    view.m_nPaneOperation = kind;
    if (CTAVODoc* doc = view.GetDocument()) {
        using namespace detail_OperationRequests;
        // The end of the program is no item of the list, so there is nothing to look up; the tool
        // motions are validated from 0 instead.
        if (id == optree::kEndOfProgramNumber) {
            ValidateFrom(*doc, 0);
        } else if (CMachiningBase* item = doc->Job().Operations().FindOperation(id);
                   item != nullptr && item->GetKind() == CMachiningBase::KIND_OPERATION) {
            // Done for real operations only, in this order: the stock in front of the item is
            // right only when what precedes it has been generated.
            doc->Job().RegenerateUpTo(id);
            doc->Job().ShowStockBefore(id);
        }
        // The end of the program never lies inside a motion block; for other items the list
        // decides.
        view.m_bInsertInMotionBlock =
            id == optree::kEndOfProgramNumber ? 0 : doc->Job().Operations().IsInOperationBlock(id);
    }
    if (CTAVOOperationPage* page = detail_OperationRequests::Page())
        page->MarkCurrentItem(id);
    view.Invalidate();
    return 0;
}

// Measures the blank, and the part's low end, for the set-up sheet. False means that no contour
// with usable corners serves as blank; a missing part is no failure and just leaves hasPart unset.
bool BlankExtentOf(CEntityList& drawing, BlankExtent& extent)
{
    // The reserved blank takes precedence over the blank contour of the drawing.
    CTavEntity* blank = drawing.GetReservedBlank();
    if (blank == nullptr)
        blank = drawing.GetBlankContour();
    // The cast of a null pointer is null, so a missing blank and a blank that is no contour both
    // end here.
    auto* contour = dynamic_cast<CContour*>(blank);
    if (contour == nullptr)
        return false;
    // The corners are read from stored extents, which must be brought up to date first.
    contour->UpdateExtents();
    rxyzcoord_record high{}, low{};
    if (!contour->GetMaxCorner(high) || !contour->GetMinCorner(low))
        return false;
    // The values are the highest y, then the lowest and highest x. The drawing's x serves as the
    // machine's Z, as partMinZ below shows.
    extent = {high.y, low.x, high.x};
    // The part's held end: the lowest Z of the part contours.
    for (const auto& e : drawing.Entities()) {
        auto* part = dynamic_cast<CContour*>(e.get());
        if (part == nullptr || e->IsDeleted() || e->GetLayerId() != CEntityList::LAYER_PART)
            continue;
        part->UpdateExtents();
        rxyzcoord_record partLow{};
        if (!part->GetMinCorner(partLow))
            continue;
        // The first part contour sets the value and later ones can only lower it: low ends of -40
        // and -55 give -40, then -55. No artificial start value is needed.
        extent.partMinZ = extent.hasPart ? std::min(extent.partMinZ, partLow.x) : partLow.x;
        extent.hasPart = true;
    }
    return true;
}

// Returns IDOK only after a confirmed sheet, and callers refresh the job on that answer alone.
int ShowZezaSetUpSheet(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return platform::IDCANCEL;
    if (detail_OperationRequests::Dialogs()->EditWorkSetUp(view) != 1)
        return platform::IDCANCEL;
    CEntityList& drawing = doc->Job().Drawing();
    // Asked only when the set-up has multiple parts switched off but the drawing holds more than
    // one part contour.
    if (doc->Job().WorkSetUp().m_nMultipleParts == 0 && drawing.CountContours(CEntityList::LAYER_PART) > 1) {
        // The user may keep the part shapes: the question asks.
        if (platform::ShowMessageId(40680, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
            // A Yes marks all part contours as deleted, not just the surplus ones. They stay in
            // the list, so the loop can go on over it.
            for (auto& e : drawing.Entities()) {
                if (!e->IsDeleted() && e->GetType() == ENTITY_CONTOUR && e->GetLayerId() == CEntityList::LAYER_PART) {
                    e->SetDeleted(1);
                    view.Invalidate();
                }
            }
        }
    }
    // Reached after either answer to the question, because the set-up itself has been confirmed.
    doc->Job().TakeProgramMode();
    return platform::IDOK;
}

int OnPaneEditWorkSetUp(CTAVOView& view)
{
    if (ShowZezaSetUpSheet(view) == platform::IDOK) {
        if (CTAVODoc* doc = view.GetDocument()) {
            // A new set-up affects the job from its beginning, so stock and tool motions are both
            // taken from 0 before the list is marked as modified.
            doc->Job().ShowStockBefore(0);
            detail_OperationRequests::ValidateFrom(*doc, 0);
            doc->Job().Operations().SetModified(1);
        }
        view.Invalidate();
    }
    return 0;
}

int OnPaneEditMachiningLocations(CTAVOView& view)
{
    // Only an answer of 1 calls for new validation; OnDone and the return value of -1 follow in
    // every case.
    if (detail_OperationRequests::Dialogs()->EditMachiningLocations(view) == 1) {
        if (CTAVODoc* doc = view.GetDocument())
            detail_OperationRequests::ValidateFrom(*doc, 0);
        view.Invalidate();
    }
    view.OnDone();
    return -1;
}

// Gives an operation another tool, either one of the job's or a new one. The choice comes first
// and the job is changed only at the end, so a cancelled choice leaves the operation's tool as it
// was.
int OnPaneChangeTool(CTAVOView& view, int id)
{
    using namespace detail_OperationRequests;
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr || RefuseWhileSimulating(view))
        return 0;
    CMachiningBase* item = doc->Job().Operations().FindOperation(id);
    if (item == nullptr || !COperationList::IsOperation(*item))
        return 0;
    // An operation without machining data has no kind to offer, so the windows get 0 and the
    // warning at the end is skipped.
    auto* data = dynamic_cast<CMachiningData*>(item);
    // The tool windows ask by the operation's kind; the view runs its command.
    const int operationKind = data ? data->GetOperationType() : 0;
    view.m_nCurrentCommand = CommandOfKind(operationKind, 0);
    doc->Job().ShowStockBefore(id);
    view.Invalidate();
    // tooleditor: a tool of the job, or a new one from the tool selection
    // sheet; a cancelled sheet goes back to the job's tools.
    std::unique_ptr<CToolData> tool;
    CToolData* existing = nullptr;
    // OK takes the tool with the chosen number. The "New tool" answer opens the selection sheet,
    // and cancelling that returns to the job's tools. An answer of -1 also opens the sheet, but
    // cancelling it ends the choice. Any other answer ends it at once.
    for (;;) {
        int chosenNumber = -1;
        const int answer = Dialogs()->ChooseExistingTool(view, operationKind, chosenNumber);
        if (answer == platform::IDOK) {
            existing = doc->Job().Operations().FindTool(chosenNumber);
            break;
        }
        if (answer != -1 && answer != kNewToolAnswer)
            break;
        tool = Dialogs()->ChooseTool(view, operationKind);
        if (tool || answer == -1)
            break;
    }
    // Also catches an OK whose number matches no tool of the job.
    if (existing == nullptr && tool == nullptr) {
        view.OnDone();
        return 0;
    }
    // A new tool joins the job's tools; the change itself is the job's step,
    // which Edit/Undo takes back with the toolpaths it made.
    // A new tool equal to one the job has is that tool: one station, one number.
    if (existing == nullptr)
        existing = jobtools::EnterToolOfAttempt(doc->Job().Operations(), std::move(tool));
    // The job may turn the new tool down; the command then ends with the operation unchanged.
    if (existing == nullptr) {
        view.OnDone();
        return 0;
    }
    const int number = existing->nToolNumber;
    // end tooleditor
    view.m_nEditedOperationId = id;
    view.m_nEditKind = 105;
    view.m_bEditingOperation = 1;
    view.m_nEditedToolNumber = number;
    // The view's m_bPropagateTool decides how far the change goes: to the run of operations with
    // the old tool, or to this operation alone.
    const CJob::ToolChangeReach reach =
        view.m_bPropagateTool != 0 ? CJob::ToolChangeReach::RUN_OF_OLD_TOOL : CJob::ToolChangeReach::OPERATION;
    if (doc->Job().ChangeOperationTool(id, number, reach) && data != nullptr) {
        // Once, as when the operation was made: later generations keep quiet.
        const std::string warning = data->GetGenerationWarning();
        if (!warning.empty())
            platform::ShowMessageIdAlt(warning, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    // Clears up the edit state set above, whether or not the change succeeded.
    view.OnDone();
    RebuildPage();
    view.Invalidate();
    return 0;
}

int OnPaneShowTool(CTAVOView& view, int id)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return -1;
    COperationList& list = doc->Job().Operations();
    CMachiningBase* item = list.FindOperation(id);
    CToolData* tool = nullptr;
    // An operation is asked for its own tool; for another item, such as a motion, the list looks
    // up the tool at its place in the sequence.
    if (item && COperationList::IsOperation(*item))
        tool = list.GetToolOfOperation(id, item);
    else if (item)
        tool = list.GetToolAtOperation(id);
    // Covers an unknown id as well as an item without a tool; either way the user gets the same
    // message.
    if (tool == nullptr) {
        platform::ShowMessageId(59872, platform::MB_OK | platform::MB_ICONINFORMATION);
        return -1;
    }
    detail_OperationRequests::Dialogs()->ShowTool(view, *tool);
    return -1;
}

// Starts the redefinition of an item; kind tells what is to be redefined. The checks and questions
// come first, then the view's edit state is set. Finally the subsystem that owns the kind takes
// over, or the operation's own command replays its steps.
int OnPaneEditOperation(CTAVOView& view, int id, int kind)
{
    using namespace detail_OperationRequests;
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return 0;
    const int found = view.CheckPartAndBlank();
    // Only 1 lets the edit go on. A result of 0 shows message 40522 and any other result 40523,
    // and this happens before the working mode is looked at.
    if (found != 1) {
        platform::ShowMessageId(found == 0 ? 40522 : 40523, platform::MB_OK | kTaskModal);
        return 0;
    }
    if (view.GetWorkingMode() == cmd::kModeToolpath)
        return -1;
    // Redraws when a command with a rubber band is in progress.
    if (view.m_nCurrentCommand != -1 && view.m_nRubberBand != -1)
        view.Invalidate();
    CMachiningBase* item = doc->Job().Operations().FindOperation(id);
    if (item == nullptr)
        return -1;
    // An item its owner answers alone (a single motion in its own window, a
    // redefinition the kind does not take) leaves the view as it is.
    if (commands::Registry().ModifyOperation(ModifyStage::kWithoutView, view.Context(), id, kind))
        return -1;
    // Items without machining data, and kinds that have no descriptor, end up with the command -1.
    auto* data = dynamic_cast<CMachiningData*>(item);
    const int commandId = data ? CommandOfKind(data->GetOperationType(), -1) : -1;
    // Kind 3 concerns the tool, which operations may share: used by three of them, the count is 3
    // and the user is asked; used by this one alone, it is 1 and the question is skipped.
    if (kind == 3 && CountOperationsWithTool(doc->Job().Operations(), item->GetToolNumber()) > 1 &&
        platform::ShowMessageId(50212, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
        view.OnDone();
        return 0;
    }
    // The command in progress ends before the operation's own takes over.
    if (view.m_nCurrentCommand != -1)
        view.OnDone();
    // Set only after OnDone has ended the old command, so that call cannot take the new edit state
    // for its own.
    view.m_nEditKind = kind;
    view.m_nEditedOperationId = id;
    view.m_bEditingOperation = 1;
    view.SetInputMode(1);
    view.m_nCurrentCommand = view.m_nLastCommand = commandId;
    // F1 now opens the topic of the operation being edited.
    if (CTAVOApp* app = CTAVOApp::GetApp(); app != nullptr && commandId > 0)
        app->SetFrameHelpContext(view.window(), static_cast<unsigned>(commandId), 0x10000);
    // With 0 here OnPaneShowOperationInfo has no operation to report until a preview sets an id
    // again.
    view.m_nStatusOperationId = 0;
    view.m_nEditedToolNumber = item->GetToolNumber();
    // The list is marked modified when the redefinition is committed: Cancel
    // in the operation's dialog leaves the job as it was.
    // The operation is redefined on the stock the operations before it left.
    doc->Job().ShowStockBefore(id);
    view.m_nEditContourId = data ? data->m_nPickedContourId : 0;
    view.Invalidate();
    // Only kinds 1 to 3 have a redefinition, and only for machining data. Other requests stop here
    // with the item selected for editing.
    if (kind < 1 || kind > 3 || data == nullptr)
        return 0;
    // The subsystem that owns the operation's kind redefines it by its commands.
    if (commands::Registry().ModifyOperation(ModifyStage::kRedefinition, view.Context(), id, kind)) {
        RebuildPageIfStale(*doc);
        return 0;
    }
    // The operation's own command replays its steps from the one that
    // asks for what is redefined.
    view.m_PickedIds.clear();
    // Kind 2 starts the replay at step 0, kinds 1 and 3 at -1.
    view.m_nStep = kind == 2 ? 0 : -1;
    // No click of the user stands behind this point; the call only sets the command going, and the
    // null argument says that no entity was hit.
    view.DispatchPickedPoint(rxyzcoord_record{-999999.999, -999999.999, 0.0}, nullptr, 1);
    RebuildPageIfStale(*doc);
    return 0;
}

// Reports on the operation last previewed, whose id OnPanePreview leaves in m_nStatusOperationId.
int OnPaneShowOperationInfo(CTAVOView& view)
{
    const int id = view.m_nStatusOperationId;
    CTAVODoc* doc = view.GetDocument();
    // Both -1 and 0 stand for no operation.
    if (doc == nullptr || view.GetWorkingMode() == cmd::kModeToolpath || id == -1 || id == 0)
        return 0;
    // An id that is no longer in the list gives null, which the cast passes on to the test below.
    const auto* operation = dynamic_cast<const CMachiningData*>(doc->Job().Operations().FindOperation(id));
    if (operation == nullptr || operation->GetKind() != CMachiningBase::KIND_OPERATION)
        return 0;
    OperationInfo info;
    operation->GetOperationInfo(info);
    if (auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices()))
        frame->ShowOperationInfo(info);
    return 0;
}

int OnPanePreview(CTAVOView& view, int id, int /*kind*/)
{
    if (view.GetWorkingMode() != cmd::kModeMachining)
        return 0;
    // Stored before the drawing work starts, so the operation info can follow the previewed item
    // even if nothing is drawn for it.
    view.m_nStatusOperationId = id;
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return 0;
    // Created at the first preview and then kept by the view, so each later call works on the
    // state the previous one left.
    if (!view.m_operationContext)
        view.m_operationContext = std::make_shared<OperationContextState>();
    // Only points at the job's data and lasts for this call, while the state above stays with the
    // view.
    OperationContextDocument context;
    context.drawing = &doc->Job().Drawing();
    context.operations = &doc->Job().Operations();
    context.workSetUp = &doc->Job().WorkSetUp();
    context.showMessage = [](unsigned stringId) {
        platform::ShowMessageId(stringId, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    };
    // A result other than 0 calls for a redraw.
    if (ShowOperationContext(*view.m_operationContext, context, id, 0, nullptr) != 0)
        view.Invalidate();
    return 0;
}

}  // namespace operationrequests
