/*
 * Registers the contour, part, blank, groove, undercut, curve fit, quick shaft and profile
 * threading commands, and Undo and Redo, with their places, handlers and enable rules. Start
 * points one shared hooks object at the context's job, starts the command and clears the host's
 * pick. RunStep then refreshes the hooks for a click, runs the command layer's step on the host
 * and hands the contour target back to the view. Changes to the blank or part that lie outside the
 * drawing are tied to the undo record by a companion, so Undo and Redo carry them along with the
 * drawing.
 */
#include "commands/ui/ContourCommandsUi.h"

#include <QApplication>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/ContourCommands.h"
#include "commands/FitCurveCommands.h"
#include "commands/GrooveCommands.h"
#include "commands/LineCommands.h"
#include "commands/QuickShaftCommand.h"
#include "commands/UndercutDefinition.h"
#include "commands/ui/CContourSettingDlg.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "job/JobToolpaths.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CStandardBlankDlg.h"
#include "platform/base/MessageService.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_contourcommandsui {

namespace cc = contourcommands;

// Groups for the commands that name their own; the other start functions pass on the context's
// current group.
constexpr int kEditGroup = 4;
constexpr int kDrawGroup = 3;

// The job's pieces the hooks answer from, as the running command's context
// had them.
struct Job {
    // Not owned, and null where the context does not offer the service, so the hooks test each one
    // before use.
    CEntityList* drawing = nullptr;
    COperationList* operations = nullptr;
    CWorkSetUp* setUp = nullptr;
};

Job JobOf(CommandContext& context)
{
    return {context.Service<CEntityList>(), context.Service<COperationList>(), context.Service<CWorkSetUp>()};
}

// Answers the command layer from the job stored here, which is only as fresh as the last call of
// Hooks. A path that can reach a hook therefore has to call Hooks first.
class ContourHooks : public cc::CContourCommandHooks {
public:
    Job job;

    // Without a set-up the answer is 0, the same as for a set-up whose multiple parts setting is
    // 0.
    int SeveralPartsAllowed() override { return job.setUp != nullptr && job.setUp->m_nMultipleParts != 0 ? 1 : 0; }
    void SetPartContourId(int id) override
    {
        if (job.operations != nullptr)
            job.operations->SetPartContourId(id);
    }
    // Delete part: the operations lose the part's number and the blank shows
    // as the user drew it; the record takes both back with the part on
    // Undo and makes them again on Redo.
    void PartDeleted(CUndoRecord& record) override
    {
        // With either of them missing, no companion is set and nothing outside the drawing is
        // changed.
        if (job.operations == nullptr || job.drawing == nullptr)
            return;
        // Operations are remembered by id and not by pointer: the replay looks each one up again
        // and skips an id it no longer finds. Entries of the sequence that are not operations are
        // left out.
        std::vector<std::pair<int, int>> numbers;
        for (const auto& item : job.operations->GetSequence())
            if (auto* operation = dynamic_cast<CMachiningData*>(item.get());
                operation != nullptr && COperationList::IsOperation(*item))
                numbers.emplace_back(operation->GetId(), operation->m_nPickedContourId);
        // Copied before deleted() below replaces the blank on show. It stays null when the drawing
        // has no blank contour, and Undo then leaves the blank alone.
        std::shared_ptr<const CContour> shown;
        if (auto* blank = dynamic_cast<CContour*>(job.drawing->GetBlankContour())) {
            auto copy = std::make_shared<CContour>();
            copy->Copy(*blank);
            shown = copy;
        }
        // The lambdas capture this local copy instead of the hooks object, because that object is
        // shared and its job is overwritten when the next command runs.
        const Job of = job;
        const auto deleted = [of] {
            of.operations->SetPartContourId(0);
            ShowUserBlank(*of.drawing);
        };
        // The first run belongs to the command itself; the same lambda is captured below so that
        // Redo repeats exactly these two changes.
        deleted();
        // The operation list and the drawing belong to the job whose
        // drawing keeps the record: they live as long as it does.
        record.SetCompanion([of, numbers, shown, deleted](int direction) {
            // A direction other than Undo is a replay forward, which needs no saved numbers.
            if (direction != CUndoRecord::REPLAY_UNDO) {
                deleted();
                return;
            }
            // Each operation gets its own former number back, as the numbers may have differed
            // from one another; a single call of SetPartContourId could not restore that.
            for (const auto& [operationId, number] : numbers)
                if (auto* operation = dynamic_cast<CMachiningData*>(of.operations->FindOperation(operationId)))
                    operation->m_nPickedContourId = number;
            // These are the conditions under which ShowUserBlank replaced the blank: one was on
            // show and the drawing has a reserved one. Otherwise there is nothing to put back.
            if (shown && of.drawing->GetReservedBlank() != nullptr)
                ShowStock(*of.drawing, *shown);
        });
    }
    void ValidateToolMotions() override
    {
        // The validation takes all three by reference, so it is skipped as soon as one is missing.
        if (job.drawing != nullptr && job.operations != nullptr && job.setUp != nullptr)
            ValidateAllToolMotions(*job.operations, *job.setUp, *job.drawing);
    }
    // Returns 1 with the three values replaced after OK, and 0 with them untouched after any other
    // answer. The caller can therefore pass values that are in use.
    int EditStandardBlank(double& diameter, double& length, double& startZ) override
    {
        CStandardBlankDlg dialog(QApplication::activeWindow());
        dialog.m_dDiameter = diameter;
        dialog.m_dLength = length;
        dialog.m_dStartZ = startZ;
        if (commandwindows::RunModal(dialog) != platform::IDOK)
            return 0;
        diameter = dialog.m_dDiameter;
        length = dialog.m_dLength;
        startZ = dialog.m_dStartZ;
        return 1;
    }

private:
    // Without a part no operation cuts: the blank shows as the user drew it
    // (as the job read again shows it), not as the stock the operations
    // left, which an Undo shows again.
    static void ShowUserBlank(CEntityList& drawing)
    {
        // Both contours must exist. A drawing that shows no blank is left without one, even if it
        // holds a reserved blank.
        auto* shown = dynamic_cast<CContour*>(drawing.GetBlankContour());
        auto* reserved = dynamic_cast<CContour*>(drawing.GetReservedBlank());
        if (shown != nullptr && reserved != nullptr)
            ShowStock(drawing, *reserved);
    }
};

// May return null, so callers test the result before use.
CContourCommandView* ViewOf(CommandContext& context) { return context.Service<CContourCommandView>(); }

// The object is static because its address goes to the command layer, which uses it after this
// function has returned. All commands share it, and each call overwrites the job of the one
// before.
ContourHooks& Hooks(CommandContext& context)
{
    static ContourHooks hooks;
    hooks.job = JobOf(context);
    // Between steps the view is the keeper of the contour target. It is loaded into the hooks
    // here, and RunStep stores it back once the step is done.
    if (CContourCommandView* view = ViewOf(context))
        hooks.m_nContourTarget = view->ContourTarget();
    cc::SetContourCommandHooks(&hooks);
    return hooks;
}

using HostStep = void (*)(CCommandHost&, rxyzcoord_record, platform::DeviceContext*, int);

// A step of the command layer on the context's host; the contour target it
// chose goes to the view.
void RunStep(CommandContext& context, HostStep step, rxyzcoord_record point, platform::DeviceContext* dc,
             int kind)
{
    // Must come before the step, which reads the job and the target through the hooks. Without a
    // host no step runs and the view keeps the target it had.
    ContourHooks& hooks = Hooks(context);
    CCommandHost* host = context.Service<CCommandHost>();
    if (host == nullptr)
        return;
    step(*host, point, dc, kind);
    if (CContourCommandView* view = ViewOf(context))
        view->SetContourTarget(hooks.m_nContourTarget);
}

// Turns a host step into a plain function with the registry's handler signature. The step is a
// template argument because a function pointer cannot carry it as captured data;
// OnStep<&cc::ExplodeStep> and OnStep<&cc::DeletePartStep> are two separate functions.
template <HostStep Step>
void OnStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    RunStep(context, Step, point, dc, kind);
}

// Common start of the commands here, with prompt as a message number. The host's chosen entity and
// selection flag are cleared so that the first step does not act on what the command before it had
// picked. A missing host only skips that clearing.
void Start(CommandContext& context, int command, int inputMode, int group, unsigned prompt)
{
    Hooks(context);
    context.StartCommand(command, inputMode, group, true, prompt);
    if (CCommandHost* host = context.Service<CCommandHost>()) {
        host->m_pChosenEntity = nullptr;
        host->m_bObjectsSelected = 0;
    }
}

void StartAutoContour(CommandContext& context)
{
    Start(context, cc::kAutoContour, 2, context.CommandGroup(), 50021);
}

void StartInteractiveContour(CommandContext& context)
{
    Start(context, cc::kInteractiveContour, 2, context.CommandGroup(), 50021);
}

void StartContourWindow(CommandContext& context)
{
    Start(context, cc::kContourWindow, 3, context.CommandGroup(), 50014);
}

// Define part is Auto contour with the part as its target, so the command that runs afterwards is
// kAutoContour and the clicks go to that command's step. The target is set on the view after Start
// has loaded the hooks; it reaches them when RunStep calls Hooks for the first click.
void StartDefinePart(CommandContext& context)
{
    Start(context, cc::kAutoContour, 2, context.CommandGroup(), 50021);
    // A right click does not repeat Define part.
    context.SetLastCommand(-1);
    if (CContourCommandView* view = ViewOf(context))
        view->SetContourTarget(cc::TARGET_PART);
}

// What the job keeps of its blank besides the drawing: the set-up's
// standard blank values and mark, and the blank's kind, which the NC
// program's tool list file keeps and builds the blank from again.
struct BlankOfTheJob {
    // The two pointers lead to the live objects, while the values below them are a snapshot taken
    // by Of.
    CWorkSetUp* setUp = nullptr;
    // May be null: Of then records kind 0, and Put leaves the kind alone.
    CJob* job = nullptr;
    double diameter = 0.0, length = 0.0, faceZ = 0.0;
    std::int32_t state = 1;
    int kind = 0;

    // Called once before and once after a blank command, which gives FollowUndo the two states to
    // switch between.
    static BlankOfTheJob Of(CWorkSetUp& setUp, CJob* job)
    {
        return {&setUp, job, setUp.m_dBlankDiameter, setUp.m_dBlankLength, setUp.m_dBlankFaceZ,
                setUp.m_nStandardBlankState, job != nullptr ? job->BlankKind() : 0};
    }
    // Writes every saved value, changed or not, so the result does not depend on what the set-up
    // holds at that moment. The drawing is not touched here; the undo record replays it.
    void Put() const
    {
        setUp->m_dBlankDiameter = diameter;
        setUp->m_dBlankLength = length;
        setUp->m_dBlankFaceZ = faceZ;
        setUp->m_nStandardBlankState = state;
        if (job != nullptr)
            job->SetBlankKind(kind);
    }
};

// A blank command's undo record puts the job's blank back as it was
// before (Undo) or after (Redo) the command with the drawing. The set-up
// and the job belong to the job whose drawing keeps the record: they live
// as long as it does.
void FollowUndo(CUndoRecord* record, const BlankOfTheJob& before, const BlankOfTheJob& after)
{
    // Without a record the command left no undo step that the companion could follow.
    if (record == nullptr)
        return;
    // Both snapshots are captured by value, so later edits of the set-up do not alter them. If the
    // diameter went from 50 to 60, Undo writes 50 and Redo writes 60, however often they
    // alternate.
    record->SetCompanion([before, after](int direction) {
        (direction == CUndoRecord::REPLAY_UNDO ? before : after).Put();
    });
}

// Does all its work at once instead of waiting for clicks. A result other than 1 from
// RunDefineBlank leaves the view, the modified mark and the undo companion as they were.
void DefineBlank(CommandContext& context)
{
    CEntityList* drawing = context.Service<CEntityList>();
    CWorkSetUp* setUp = context.Service<CWorkSetUp>();
    if (drawing == nullptr || setUp == nullptr)
        return;
    // The hooks give the command layer the standard blank dialog for this job, so they have to be
    // set before RunDefineBlank.
    Hooks(context);
    // Has to be read before the run, which is given the set-up's own sizes to work on.
    const BlankOfTheJob before = BlankOfTheJob::Of(*setUp, context.Service<CJob>());
    CUndoRecord* record = nullptr;
    if (cc::RunDefineBlank(*drawing, setUp->m_dBlankDiameter, setUp->m_dBlankLength, setUp->m_dBlankFaceZ,
                           &record) == 1) {
        // Told before the second snapshot is taken below, so that whatever the view changes in the
        // set-up or the job is part of the state Redo writes.
        if (CContourCommandView* view = ViewOf(context))
            view->SetStandardBlank();
        drawing->SetModified(1);
        FollowUndo(record, before, BlankOfTheJob::Of(*setUp, context.Service<CJob>()));
    }
    context.Invalidate();
}

// The main toolbar's Blank buttons stand for Define blank, off while the
// single-step simulation runs in the Toolpath mode.
void BlankButtonRule(const UpdateUIContext& c, CmdUI& ui)
{
    if (c.workingMode == commandrules::kModeToolpath && c.currentCommand == cmd::kStartSimulation)
        ui.Enable(false);
}

// Takes one of two ways. With several parts allowed and two or more on the part layer, the user
// has to pick one, so a stepped command starts. In any other case, such as a single part, there is
// no choice to make and the question follows at once.
void StartDeletePart(CommandContext& context)
{
    CEntityList* drawing = context.Service<CEntityList>();
    CCommandHost* host = context.Service<CCommandHost>();
    if (drawing == nullptr || host == nullptr)
        return;
    ContourHooks& hooks = Hooks(context);
    if (hooks.SeveralPartsAllowed() != 0 && drawing->CountContours(CEntityList::LAYER_PART) >= 2) {
        Start(context, cc::kDeletePart, 2, kEditGroup, 50260);
        return;
    }
    // -1 means that no command is running. A running one is ended first, so that the part is not
    // deleted in the middle of its steps.
    if (context.CurrentCommand() != -1)
        context.Done();
    cc::AskAndDeletePart(*host);
    context.Invalidate();
}

// Erased entities can still be in the list with a deleted mark, so they are left out of the count.
int CountBlankEntities(CEntityList& drawing)
{
    int count = 0;
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted() && e->GetLayerId() == CEntityList::LAYER_BLANK)
            ++count;
    return count;
}

// Asks, erases the blank layer's entities and marks the work set-up's blank
// for definition again, all of it one step of Edit/Undo and Redo.
void OnDeleteBlank(CommandContext& context)
{
    CEntityList* drawing = context.Service<CEntityList>();
    CWorkSetUp* setUp = context.Service<CWorkSetUp>();
    if (drawing == nullptr || setUp == nullptr)
        return;
    // Any answer but Yes ends the command before something has changed, so no undo step arises.
    if (platform::ShowMessageId(40555, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
        context.Done();
        return;
    }
    // The count and the snapshot must both be read before DeleteBlank: afterwards the layer's
    // entities no longer count, and the former state of the set-up would be lost to Undo.
    const int blankEntities = CountBlankEntities(*drawing);
    const BlankOfTheJob before = BlankOfTheJob::Of(*setUp, context.Service<CJob>());
    CUndoRecord* record = cc::DeleteBlank(*drawing);
    // An empty blank layer only brings up a message. The set-up's mark and the view are still
    // reset below.
    if (blankEntities == 0)
        platform::ShowMessageId(50215, platform::MB_OK | platform::MB_ICONINFORMATION);
    setUp->m_nStandardBlankState = 1;
    if (CContourCommandView* view = ViewOf(context))
        view->BlankDeleted();
    // The second snapshot is taken after the mark was set to 1 and the view was told, so Redo
    // brings back that state and not the one in between.
    FollowUndo(record, before, BlankOfTheJob::Of(*setUp, context.Service<CJob>()));
    context.Done();
    context.Invalidate();
}

void StartExplode(CommandContext& context) { Start(context, cc::kExplode, 1, kEditGroup, 50187); }

void StartOffsetContour(CommandContext& context) { Start(context, cc::kOffsetContour, 1, kEditGroup, 50143); }

void StartQuickShaft(CommandContext& context)
{
    Start(context, quickshaft::kQuickShaft, 1, kDrawGroup, 50015);
    // During Quick shaft this value holds the side of the line being drawn. 0 means no side yet,
    // for which QuickShaftMove leaves the cursor free.
    if (CCommandHost* host = context.Service<CCommandHost>())
        host->m_dArcValue = 0.0;
}

// One start for both fit commands, with the id as template argument so that each is a plain
// function for the registry. Resetting the key keeps a C typed in an earlier run from turning this
// run's first pick into a contour pick.
template <int Id>
void StartFit(CommandContext& context)
{
    Start(context, Id, 1, kDrawGroup, 50159);
    if (CContourCommandView* view = ViewOf(context))
        view->SetFitSourceKey(0);
}

void FitCurveStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    // The C key typed at the first step makes that step a contour pick.
    CContourCommandView* view = ViewOf(context);
    CCommandHost* host = context.Service<CCommandHost>();
    const int key = view != nullptr ? view->FitSourceKey() : 0;
    const bool contourMode = key == 'c' || key == 'C';
    // The key decides the first step only. With 'c' typed, Step() at 1 goes to FitContourStep,
    // while Step() at 2 goes to FitCurveStep like any later step.
    if (contourMode && host != nullptr && host->Step() <= 1) {
        RunStep(context, &fitcurve::FitContourStep, point, dc, kind);
        return;
    }
    RunStep(context, &fitcurve::FitCurveStep, point, dc, kind);
}

// The C key typed at the first step makes that step a contour pick.
bool FitKey(CommandContext& context, int step, unsigned key)
{
    // C counts only while nothing has been picked, at step 0. For other keys and later steps false
    // reports that the key was not used here.
    if (step != 0 || (key != 'c' && key != 'C'))
        return false;
    // Kept as typed, in either case; FitCurveStep reads it at the next click and accepts both.
    if (CContourCommandView* view = ViewOf(context))
        view->SetFitSourceKey(static_cast<int>(key));
    context.SetPrompt(50079);
    return true;
}

void StartDeleteClamp(CommandContext& context) { Start(context, cc::kDeleteClamp, 1, kEditGroup, 50239); }

void QuickShaftStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    RunStep(context, &quickshaft::QuickShaftStep, point, dc, kind);
    // The rubber band follows the direction of the line being drawn.
    CCommandHost* host = context.Service<CCommandHost>();
    // Read after the step, which may have changed the side, so the cursor rule works with the new
    // direction. The side is a whole number held in a double, such as 12.0, and the cast gives 12.
    if (CContourCommandView* view = ViewOf(context); view != nullptr && host != nullptr)
        view->SetShaftSide(static_cast<int>(host->m_dArcValue));
}

// The cursor keeps to the line being drawn from the band's start, the last
// end (each line sets it): sides 10 and 11 hold its height, 12 and 13 its
// place along the axis.
void QuickShaftMove(CommandContext& context, CursorMove& move)
{
    const CContourCommandView* view = ViewOf(context);
    const int side = view != nullptr ? view->ShaftSide() : 0;
    // Before step 2 no line is under way that the cursor could be held to.
    if (move.step < 2)
        return;
    // With the anchor at (40, 25) and the cursor at (63, 31), side 10 gives (63, 25) and side 12
    // gives (40, 31). Any other side leaves the point as it came.
    if (side == 10 || side == 11)
        move.point.y = move.anchor.y;
    else if (side == 12 || side == 13)
        move.point.x = move.anchor.x;
}

void StartDefineGroove(CommandContext& context)
{
    Start(context, groovecommands::kDefineGroove, 1, context.CommandGroup(), 50128);
}

void StartDeleteGroove(CommandContext& context)
{
    Start(context, groovecommands::kDeleteGroove, 1, context.CommandGroup(), 50130);
    // Names this command as the last one, the setting for which Define part passes -1 to prevent a
    // repeat.
    context.SetLastCommand(groovecommands::kDeleteGroove);
}

void StartDefineUndercut(CommandContext& context)
{
    Start(context, undercutdefinition::kDefineUndercut, 1, context.CommandGroup(), 50135);
}

void StartDeleteUndercut(CommandContext& context)
{
    Start(context, undercutdefinition::kDeleteUndercut, 1, context.CommandGroup(), 50136);
    context.SetLastCommand(undercutdefinition::kDeleteUndercut);
}

// Machining/Profile threading: a picked contour and a typed tool nose radius
// give two offset copies of the contour (by -r and +r).
constexpr int kProfileThreading = cmd::kProfileThreading;

// Does not use Start: it passes prompt number 0 and writes its own text to the entry bar, and its
// steps run in ProfileThreadingStep without the contour hooks.
void StartProfileThreading(CommandContext& context)
{
    context.StartCommand(kProfileThreading, 1, kEditGroup, true, 0);
    CContourCommandView* view = ViewOf(context);
    CCommandHost* host = context.Service<CCommandHost>();
    if (view == nullptr || host == nullptr)
        return;
    // Step 2 takes its contour from this list, so an id from an earlier run must not remain in it.
    view->PickedIds().clear();
    CEntryBar& bar = host->EntryBar();
    bar.SetPromptText("Select contour");
    bar.EnablePointEntry(1);
    bar.EnableAbsoluteEntry(1);
    bar.EnablePolarEntry(0);
    bar.EnableRelativeEntry(0);
}

// The contour offset by (side * r) as a new drawing entity of the command.
void AddOffsetCopy(CEntityList& drawing, const CContour& source, double r, int side)
{
    // The offset is made on a clone, so the picked contour stays unchanged and can serve as the
    // source for both copies.
    std::unique_ptr<CTavEntity> copy = source.Clone();
    auto* contour = dynamic_cast<CContour*>(copy.get());
    if (contour == nullptr)
        return;
    // Released only after the cast has succeeded. If the clone were no contour, copy would still
    // own it and free it on return; here ownership passes to offset and from there to the drawing.
    copy.release();
    std::unique_ptr<CContour> offset(contour);
    // The side gives the offsets their sign, while the radius itself is passed unsigned. For r =
    // 0.4 and side -1 the two offsets are -0.4 and the radius stays 0.4.
    offset->OffsetForMachining(1, side * r, side * r, r, -1);
    drawing.AddContour(std::move(offset), kProfileThreading, 0, 1, 0xFFFFFF, 0);
}

// Step 1 picks the contour and step 2 takes the radius, then both copies are made and the command
// ends. Between the two clicks only the contour's id is kept, in the view, and it is looked up
// again when needed.
void ProfileThreadingStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    CEntityList* drawing = context.Service<CEntityList>();
    CCommandHost* host = context.Service<CCommandHost>();
    CContourCommandView* view = ViewOf(context);
    if (drawing == nullptr || host == nullptr || view == nullptr)
        return;
    // A reference to the host's own counter, so lowering it repeats a step: after a failed pick 1
    // becomes 0, and the next click arrives as step 1 again.
    int& step = host->Step();
    if (step == 1) {
        CTavEntity* picked =
            drawing->PickEntity(point, host->Aperture(), ENTITY_CONTOUR, 0, 0, 0, kProfileThreading);
        if (picked == nullptr || picked->GetType() != ENTITY_CONTOUR) {
            platform::ShowMessageId(40453, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            step -= 1;
            return;
        }
        host->EntryBar().SetPromptText("Specify tool nose radius");
        host->EntryBar().ShowValueEntry();
        view->PickedIds().assign(1, static_cast<unsigned>(picked->GetId()));
        return;
    }
    if (step != 2)
        return;
    // An entry of kind 2 is not accepted as a radius. The counter goes from 2 back to 1, so the
    // next entry is read as the radius again and the picked contour is kept.
    if (kind == 2) {
        platform::ShowMessageId(40073, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        step -= 1;
        return;
    }
    // A single typed value arrives in the x of the point.
    const double r = point.x;
    const std::vector<unsigned>& ids = view->PickedIds();
    // Null when no id was kept, when the id is no longer found or when it is not a contour. No
    // copies are made then, but the command still ends.
    auto* contour = ids.empty() ? nullptr : dynamic_cast<CContour*>(drawing->FindById(static_cast<int>(ids.front())));
    if (contour != nullptr) {
        AddOffsetCopy(*drawing, *contour, r, -1);
        AddOffsetCopy(*drawing, *contour, r, 1);
    }
    context.Invalidate();
    context.Done();
}

// The "Remove loop back after offset" switch.
void ToggleRemoveLoopBack(CommandContext& context)
{
    if (CContourCommandView* view = ViewOf(context))
        view->SetRemoveLoopBack(view->RemoveLoopBack() ? 0 : 1);
}

// NCprogram/Settings/Contour options: the contour tolerance and the two
// contour switches in the 'Contour setting' dialog; Cancel changes nothing.
void OnContourOptions(CommandContext& context)
{
    CContourCommandView* view = ViewOf(context);
    if (view == nullptr)
        return;
    CContourSettingDlg dialog(context.DialogParent());
    // The dialog works on copies of the three settings, and they are written back together only
    // after OK. The tolerance goes through the geometry code's own functions, the two switches
    // through the view.
    dialog.m_dTolerance = GetChainingTolerance();
    dialog.m_bUpdateEndPoints = view->UpdateEndPoints();
    dialog.m_bRemoveLoopBack = view->RemoveLoopBack();
    if (commandwindows::RunModal(dialog) != platform::IDOK)
        return;
    SetChainingTolerance(dialog.m_dTolerance);
    view->SetUpdateEndPoints(dialog.m_bUpdateEndPoints);
    view->SetRemoveLoopBack(dialog.m_bRemoveLoopBack);
}

// Undo while a contour command chains steps the chain back. 1 when the
// Undo was handled here.
int ContourUndo(CommandContext& context, CCommandHost& host)
{
    // Quick shaft takes its own lines back, and nothing else while it runs.
    if (context.CurrentCommand() == quickshaft::kQuickShaft) {
        // Answers 1 without asking whether a line was left to take back, so OnEditUndo does not go
        // on to the drawing's own Undo while Quick shaft runs.
        quickshaft::UndoQuickShaftLine(host);
        context.Invalidate();
        return 1;
    }
    if (cc::UndoChainStep(host) == 1) {
        context.Invalidate();
        return 1;
    }
    // 0 lets OnEditUndo go on to the drawing's own undo records.
    return 0;
}

// Edit > Undo: while Multiline runs it steps the command back instead.
void OnEditUndo(CommandContext& context)
{
    CCommandHost* host = context.Service<CCommandHost>();
    if (host == nullptr)
        return;
    // The running command is asked first: Multiline, then the contour chains in ContourUndo, and
    // the drawing's records last. In another order Undo would change the drawing underneath a
    // command that is still building on it.
    if (context.CurrentCommand() == linecommands::kMultiline) {
        linecommands::MultilineUndo(*host);
        return;
    }
    CEntityList* drawing = context.Service<CEntityList>();
    if (drawing == nullptr)
        return;
    if (ContourUndo(context, *host) == 1)
        return;
    drawing->Undo(nullptr);
    // The screen follows the drawing at once.
    context.Invalidate();
}

// Edit > Redo.
void OnEditRedo(CommandContext& context)
{
    CEntityList* drawing = context.Service<CEntityList>();
    if (drawing == nullptr)
        return;
    drawing->Redo(nullptr);
    context.Invalidate();
}

// ---- update rules ----------------------------------------------------------

void OffWhen(CmdUI& ui, bool condition)
{
    // Only switches off. When the condition is false, the item keeps the state it had, unlike in
    // the rules that call Enable with a condition and so set it both ways.
    if (condition)
        ui.Enable(false);
}

bool DuringLineChain(const UpdateUIContext& c)
{
    return c.currentCommand == cmd::kMultiline || c.currentCommand == cmd::kQuickShaft;
}

void UndoRule(const UpdateUIContext& c, CmdUI& ui)
{
    // The order of the tests matters. Interactive contour comes first and turns Undo on even with
    // undoCount at 0, because Undo then steps its chain back. In Quick shaft with undoCount at 5,
    // a tempCount of 1 turns Undo off, while a tempCount of 3 leaves the item as it was.
    if (c.currentCommand == cmd::kInteractiveContour)
        ui.Enable(true);
    else if (DuringLineChain(c) && c.tempCount == 1)
        ui.Enable(false);
    else if (c.undoCount == 0)
        ui.Enable(false);
}

// Off throughout a line chain, even with records to redo, so that Redo does not change the drawing
// under unfinished lines.
void RedoRule(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, DuringLineChain(c) || c.redoCount == 0); }
// The first part can be defined at any time, a further one only where several are allowed: with
// one part contour and severalParts false the item is off.
void DefinePartRule(const UpdateUIContext& c, CmdUI& ui) { ui.Enable(c.severalParts || c.partContours == 0); }
void DeletePartRule(const UpdateUIContext& c, CmdUI& ui) { ui.Enable(c.partContours > 0); }
// Serves both Define groove and Define undercut, which need Geometry mode and at least one part
// contour.
void DefineGrooveRule(const UpdateUIContext& c, CmdUI& ui)
{
    OffWhen(ui, c.workingMode != commandrules::kModeGeometry || c.partContours == 0);
}
void DeleteUndercutRule(const UpdateUIContext& c, CmdUI& ui) { ui.Enable(c.partHasUndercut); }
void DeleteGrooveRule(const UpdateUIContext& c, CmdUI& ui) { ui.Enable(c.partHasGroove); }
void DeleteBlankRule(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, c.blankContours == 0); }
void RemoveLoopBackRule(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.contourOption1 ? 1 : 0); }
// Stays as it was only if all three hold: Geometry mode, editable entities and at least one clamp.
void DeleteClampRule(const UpdateUIContext& c, CmdUI& ui)
{
    OffWhen(ui, c.workingMode != commandrules::kModeGeometry || !c.editableEntities || c.clampCount == 0);
}

}  // namespace detail_contourcommandsui

// Adds one registration per command: id, name, start function, step function, snap mode, enable
// rule and input flags, followed by its places. A null step belongs to a command that finishes in
// its start function or hands over to another one. The start functions have to set up what their
// steps read, so a start and its step need to be changed together.
void contourui::RegisterContourCommands(CommandRegistry& registry)
{
    using namespace detail_contourcommandsui;
    using R = CommandRegistration;
    constexpr unsigned kJob = menuplace::kJobMenu;
    constexpr unsigned kNC = menuplace::kNCProgramMenu;
    constexpr const char* kContour = "&Draw/&Define contour";
    const auto drawing = &commandrules::DrawingCommand;
    const auto noMarker = kInputNoSnapMarker;
    // Interactive contour picks objects only: no one-shot snaps.
    ViewRules picksOnly;
    picksOnly.oneShotSnaps = false;
    // Rules reach a command only through WithRules: this one holds the cursor to Quick shaft's
    // line, and the next one lets the fit commands see the C key.
    ViewRules shaft;
    shaft.move = &QuickShaftMove;
    ViewRules fit;
    fit.key = &FitKey;

    registry.Add(R{cmd::kUndo, "Undo", &OnEditUndo, nullptr, kSnapInGeometryMode, &UndoRule}
                     .InMenu({kJob, "&Edit", "&Undo", 0})
                     .WithKeys("Ctrl+Z"));
    registry.Add(R{cmd::kRedo, "Redo", &OnEditRedo, nullptr, kSnapInGeometryMode, &RedoRule}
                     .InMenu({kJob, "&Edit", "&Redo", 10})
                     .WithKeys("Ctrl+Y"));
    registry.Add(R{cmd::kInteractiveContour, "Interactive contour", &StartInteractiveContour,
                   &OnStep<&cc::InteractiveContourStep>, kSnapNever, &commandrules::GeometryModeOnly, noMarker}
                     .WithRules(picksOnly)
                     .InMenu({kJob, kContour, "Interactive contour", 0}));
    registry.Add(R{cmd::kAutoContour, "Auto contour", &StartAutoContour, &OnStep<&cc::AutoContourStep>, kSnapNever,
                   nullptr, noMarker}
                     .InMenu({kJob, kContour, "Auto contour", 10}));
    registry.Add(R{cmd::kOffsetContour, "Offset contour", &StartOffsetContour, &OnStep<&cc::OffsetContourStep>,
                   kSnapNever, drawing, noMarker}
                     .InMenu({kJob, kContour, "Offset contour", 20}));
    registry.Add(R{cmd::kContourWindow, "Contour window", &StartContourWindow, &OnStep<&cc::WindowContourStep>,
                   kSnapInGeometryMode, nullptr}
                     .InMenu({kJob, kContour, "Window", 30}));
    registry.Add(R{cmd::kDefinePart, "Define part", &StartDefinePart, nullptr, kSnapInGeometryMode, &DefinePartRule}
                     .InMenu({kJob, "&Draw", "Define &part", 180}));
    // Served by the step dispatcher without a step handler: the steps only count.
    R blank{cmd::kDefineBlank, "Define blank", &DefineBlank, nullptr, kSnapInGeometryMode, &commandrules::LeaveAlone};
    blank.dispatched = true;
    // Its help topic is a topic number of its own, not a command.
    registry.Add(blank.InMenu({kNC, "&Blank", "&Define blank", 0})
                     .InMenu({kJob, "&Draw", "Define &blank", 190})
                     .WithHelpTopic(20062));
    // Has neither start nor step, as PassesOnAs turns a press into Define blank. BlankButtonRule
    // therefore acts on the two toolbar buttons alone, and the menu items keep LeaveAlone.
    registry.Add(R{cmd::kBlank, "Blank", nullptr, nullptr, kSnapInGeometryMode, &BlankButtonRule}
                     .PassesOnAs(cmd::kDefineBlank)
                     .OnToolbar({toolbarplace::kMainBar, 40, "Blank"}));
    registry.Add(R{cmd::kBlankButton, "Blank", nullptr, nullptr, kSnapInGeometryMode, &BlankButtonRule}
                     .PassesOnAs(cmd::kDefineBlank)
                     .OnToolbar({toolbarplace::kMainBar, 50, "Blank", true}));
    registry.Add(R{cmd::kDeleteBlank, "Delete blank", &OnDeleteBlank, nullptr, kSnapInGeometryMode, &DeleteBlankRule}
                     .InMenu({kNC, "&Blank", "D&elete blank", 10})
                     .InMenu({kJob, "&Edit", "Delete blank", 210}));
    registry.Add(R{cmd::kExplode, "Explode", &StartExplode, &OnStep<&cc::ExplodeStep>, kSnapNever, drawing, noMarker}
                     .InMenu({kJob, "&Edit", "Ex&plode", 150}));
    registry.Add(R{cmd::kDeletePart, "Delete part", &StartDeletePart, &OnStep<&cc::DeletePartStep>,
                   kSnapInGeometryMode, &DeletePartRule}
                     .InMenu({kJob, "&Edit", "Delete part", 180}));
    registry.Add(R{cmd::kDefineGroove, "Define groove", &StartDefineGroove, &OnStep<&groovecommands::DefineGrooveStep>,
                   kSnapNever, &DefineGrooveRule, noMarker}
                     .InMenu({kJob, "&Draw", "Define groo&ve", 200}));
    registry.Add(R{cmd::kDeleteGroove, "Delete groove", &StartDeleteGroove, &OnStep<&groovecommands::DeleteGrooveStep>,
                   kSnapNever, &DeleteGrooveRule, noMarker}
                     .InMenu({kJob, "&Edit", "Delete groove", 190}));
    registry.Add(R{cmd::kQuickShaft, "Quick shaft", &StartQuickShaft, &QuickShaftStep, kSnapInGeometryMode, drawing}
                     .WithRules(shaft)
                     .InMenu({kJob, "&Draw", "&Quick shaft", 120}));
    registry.Add(R{cmd::kDeleteClamp, "Delete clamp", &StartDeleteClamp, &OnStep<&cc::DeleteClampStep>, kSnapNever,
                   &DeleteClampRule, noMarker}
                     .InMenu({kJob, "&Edit", "Delete clamp", 170}));
    // Shares its step and key rule with Curves NURBS fit below; the id given to StartFit is what
    // tells the two apart once they run.
    registry.Add(R{cmd::kFitCurve, "Fit curve", &StartFit<cmd::kFitCurve>, &FitCurveStep, kSnapInGeometryMode, drawing,
                   kInputTempOwnColour}
                     .WithRules(fit)
                     .InMenu({kJob, "&Draw", "&Fit curve", 100}));
    registry.Add(R{cmd::kNurbsFit, "Curves NURBS fit", &StartFit<cmd::kNurbsFit>, &FitCurveStep, kSnapInGeometryMode,
                   drawing, kInputTempOwnColour}
                     .WithRules(fit)
                     .InMenu({kJob, "&Draw", "Curves NURBS Fit", 110}));
    registry.Add(R{cmd::kProfileThreading, "Profile threading", &StartProfileThreading, &ProfileThreadingStep,
                   kSnapInGeometryMode, nullptr}
                     .InMenu({kJob, "&Machining", "Profile threading", 50}));
    registry.Add(R{cmd::kContourOptions, "Contour options", &OnContourOptions, nullptr, kSnapInGeometryMode,
                   &commandrules::LeaveAlone}
                     .InMenu({kJob, "&NCprogram/S&ettings", "Contour options", 110}));
    registry.Add(R{cmd::kContourOption1, "Contour option", &ToggleRemoveLoopBack, nullptr, kSnapInGeometryMode,
                   &RemoveLoopBackRule});
    registry.Add(R{cmd::kDefineUndercut, "Define undercut", &StartDefineUndercut,
                   &OnStep<&undercutdefinition::DefineUndercutStep>, kSnapInGeometryMode, &DefineGrooveRule}
                     .InMenu({kJob, "&Draw", "Define under&cut", 210}));
    registry.Add(R{cmd::kDeleteUndercut, "Delete undercut", &StartDeleteUndercut,
                   &OnStep<&undercutdefinition::DeleteUndercutStep>, kSnapNever, &DeleteUndercutRule, noMarker}
                     .InMenu({kJob, "&Edit", "Delete undercut", 200}));
}
