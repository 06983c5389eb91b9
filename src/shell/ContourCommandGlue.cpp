/*
 * Connects the contour, groove, undercut, fit and quick shaft commands to the main view. A starter
 * puts the view into a command, and each later input comes to the matching step function, which
 * runs the command's own step through RunStep. One hooks object serves all views, so Hooks must be
 * called for a view before command code runs for it; it loads the view's contour target, and
 * RunStep stores the target back afterwards. The same object remembers part contour numbers across
 * Delete part, Undo and Redo, which is why it outlives single commands.
 */
#include "shell/ContourCommandGlue.h"

#include <QApplication>
#include <utility>
#include <vector>

#include "commands/ContourCommands.h"
#include "commands/FitCurveCommands.h"
#include "commands/GrooveCommands.h"
#include "commands/QuickShaftCommand.h"
#include "commands/UndercutDefinition.h"
#include "geometry/contour/PartBlank.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/ui/CStandardBlankDlg.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/EditCommandStarters.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewDrawingTools.h"

namespace detail_ContourCommandGlue {

namespace cc = contourcommands;

// The command group handed to StartCommand by Delete part, Explode, Offset contour and Delete
// clamp. The contour, groove and undercut starters pass on the group the view already has.
constexpr int kEditGroup = 4;

// The shell's answers to what the contour commands ask for. Requests go to the document of the
// view set last by Hooks; without a view or document they do nothing or answer 0, except the blank
// dialog, which needs neither.
class ShellContourHooks : public cc::CContourCommandHooks {
public:
    CTAVOView* view = nullptr;

    CTAVODoc* Doc() const { return view != nullptr ? view->GetDocument() : nullptr; }
    int SeveralPartsAllowed() override
    {
        CTAVODoc* doc = Doc();
        return doc != nullptr && doc->m_WorkSetUp.m_nMultipleParts != 0 ? 1 : 0;
    }
    // Gives the operations a new part contour number. Any call drops the numbers saved before, so
    // a part defined after a Delete part leaves nothing for a later Undo to restore.
    void SetPartContourId(int id) override
    {
        CTAVODoc* doc = Doc();
        if (doc == nullptr)
            return;
        // Delete part hands 0: the numbers the operations had come back when
        // an Undo brings their contour back.
        deletedPart = DeletedPart{};
        // The numbers must be collected before the list call below, which replaces them.
        // Operations are noted by id and not by pointer, so one that is gone by the time of the
        // Undo is simply not found.
        if (id == 0) {
            deletedPart.doc = doc;
            for (const auto& item : doc->m_OperationList.GetSequence())
                if (auto* operation = dynamic_cast<CMachiningData*>(item.get());
                    operation != nullptr && COperationList::IsOperation(*item))
                    deletedPart.numbers.emplace_back(operation->GetId(), operation->m_nPickedContourId);
        }
        doc->m_OperationList.SetPartContourId(id);
    }
    // After an Undo: the numbers go back once a contour they name lives
    // again; 1 then.
    int RestorePartContourIds(CTAVODoc& doc)
    {
        // An Undo may have taken back some other change. The saved numbers then stay as they are
        // and wait for a later Undo that revives the contour.
        if (deletedPart.doc != &doc || !NamesContour(doc, deletedPart, false))
            return 0;
        for (const auto& [operationId, number] : deletedPart.numbers)
            if (auto* operation = dynamic_cast<CMachiningData*>(doc.m_OperationList.FindOperation(operationId)))
                operation->m_nPickedContourId = number;
        // The record moves from the Undo side to the Redo side. With deletedPart empty, HandleUndo
        // no longer claims the following Undo.
        undonePart = deletedPart;
        deletedPart = DeletedPart{};
        return 1;
    }
    // After a Redo: once a contour the operations had named is erased again,
    // they lose its number again (and the next Undo gives it back); 1 then.
    int ClearPartContourIdsAgain(CTAVODoc& doc)
    {
        // A Redo that leaves the named contours alive changes nothing here, and the record is kept
        // for the next one.
        if (undonePart.doc != &doc || !NamesContour(doc, undonePart, true))
            return 0;
        // SetPartContourId(0) saves the current numbers into deletedPart again before clearing
        // them, so Undo and Redo can alternate any number of times.
        undonePart = DeletedPart{};
        SetPartContourId(0);
        return 1;
    }
    // The operations' part contour numbers before the last Delete part.
    struct DeletedPart {
        CTAVODoc* doc = nullptr;
        std::vector<std::pair<int, int>> numbers;
    } deletedPart;
    // The numbers an Undo of Delete part gave back, for a Redo.
    DeletedPart undonePart;
    // True when one of the numbers names a contour that is erased (or, with
    // erased false, one that lives).
    static bool NamesContour(CTAVODoc& doc, const DeletedPart& part, bool erased)
    {
        // One match is enough. With saved numbers 0 and 7, the 0 is skipped as naming no contour,
        // and the answer rests on entity 7 alone; a number whose entity is not found counts
        // neither as erased nor as living.
        for (const auto& entry : part.numbers) {
            CTavEntity* contour = entry.second != 0 ? doc.m_EntityList.FindById(entry.second) : nullptr;
            if (contour != nullptr && (contour->IsDeleted() != 0) == erased)
                return true;
        }
        return false;
    }
    void ValidateToolMotions() override
    {
        if (CTAVODoc* doc = Doc())
            ValidateAllToolMotions(doc->m_OperationList, doc->m_WorkSetUp, doc->m_EntityList);
    }
    // The dialog starts from the caller's values. They are written back only on OK, so after a
    // cancel (0) the caller still has what it passed in.
    int EditStandardBlank(double& diameter, double& length, double& startZ) override
    {
        CStandardBlankDlg dialog(QApplication::activeWindow());
        dialog.m_dDiameter = diameter;
        dialog.m_dLength = length;
        dialog.m_dStartZ = startZ;
        if (drawtools::RunModalDialog(dialog) != platform::IDOK)
            return 0;
        diameter = dialog.m_dDiameter;
        length = dialog.m_dLength;
        startZ = dialog.m_dStartZ;
        return 1;
    }
};

// Points the shared hooks at this view and registers them with the contour commands. The object is
// static because the commands keep its address after this call; its saved part numbers also
// survive from one call to the next, while the view and the contour target are replaced each time.
ShellContourHooks& Hooks(CTAVOView& view)
{
    static ShellContourHooks hooks;
    hooks.view = &view;
    hooks.m_nContourTarget = view.m_nContourTarget;
    cc::SetContourCommandHooks(&hooks);
    return hooks;
}

void RunStep(CTAVOView& view, editstarters::HostStep step, rxyzcoord_record point,
             platform::DeviceContext* dc, int kind)
{
    ShellContourHooks& hooks = Hooks(view);
    editstarters::RunStep(view, step, point, dc, kind);
    // The step may have changed the target in the hooks. Without this copy the next Hooks call
    // would overwrite the change with the view's old value.
    view.m_nContourTarget = hooks.m_nContourTarget;
}

// Common start of the commands here. The host's chosen entity and selection flag are cleared after
// StartCommand, so the first step does not act on a pick left by an earlier command.
void Start(CTAVOView& view, int command, int inputMode, int group, unsigned prompt)
{
    Hooks(view);
    view.StartCommand(command, inputMode, group, true, prompt);
    ViewCommandHost& host = view.CommandHost();
    host.m_pChosenEntity = nullptr;
    host.m_bObjectsSelected = 0;
}

}  // namespace detail_ContourCommandGlue

namespace contourglue {

namespace d = detail_ContourCommandGlue;
namespace cc = contourcommands;

void StartAutoContour(CTAVOView& view)
{
    d::Start(view, cc::kAutoContour, 2, view.m_nCommandGroup, 50021);
}

void StartInteractiveContour(CTAVOView& view)
{
    d::Start(view, cc::kInteractiveContour, 2, view.m_nCommandGroup, 50021);
}

void StartContourWindow(CTAVOView& view)
{
    d::Start(view, cc::kContourWindow, 3, view.m_nCommandGroup, 50014);
}

void StartDefinePart(CTAVOView& view)
{
    d::Start(view, cc::kAutoContour, 2, view.m_nCommandGroup, 50021);
    // A right click does not repeat Define part.
    view.m_nLastCommand = -1;
    // Set after Start, whose Hooks call loaded the earlier target. The first step's own Hooks call
    // carries this one to the command, which is otherwise started just like Auto contour.
    view.m_nContourTarget = cc::TARGET_PART;
}

void DefineBlank(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    d::Hooks(view);
    CWorkSetUp& setUp = doc->m_WorkSetUp;
    // The blank's three values are handed over from the work set-up. Only a result of 1 marks the
    // blank as defined and the drawing as modified.
    if (cc::RunDefineBlank(doc->m_EntityList, setUp.m_dBlankDiameter, setUp.m_dBlankLength,
                           setUp.m_dBlankFaceZ) == 1) {
        view.m_nBlankKind = 1;
        doc->m_EntityList.SetModified(1);
    }
    view.Invalidate();
}

void StartDeletePart(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    d::ShellContourHooks& hooks = d::Hooks(view);
    // A pick is needed only when there is a choice: several parts allowed and at least two part
    // contours. With one contour, or with several parts switched off, the question is asked at
    // once and no command is started.
    if (hooks.SeveralPartsAllowed() != 0 && doc->m_EntityList.CountContours(CEntityList::LAYER_PART) >= 2) {
        d::Start(view, cc::kDeletePart, 2, d::kEditGroup, 50260);
        return;
    }
    // The direct way does not pass through StartCommand, so a running command is ended here first;
    // -1 means that none runs.
    if (view.m_nCurrentCommand != -1)
        view.OnDone();
    cc::AskAndDeletePart(view.CommandHost());
    view.Invalidate();
}

void StartExplode(CTAVOView& view) { d::Start(view, cc::kExplode, 1, d::kEditGroup, 50187); }

void StartOffsetContour(CTAVOView& view)
{
    d::Start(view, cc::kOffsetContour, 1, d::kEditGroup, 50143);
}

void StartQuickShaft(CTAVOView& view)
{
    d::Start(view, quickshaft::kQuickShaft, 1, 3, 50015);
    // QuickShaftStep reads the line's direction from this value, so one left by another command
    // must not remain.
    view.CommandHost().m_dArcValue = 0.0;
}

void StartFitCurve(CTAVOView& view)
{
    d::Start(view, fitcurve::kFitCurve, 1, 3, 50159);
    // A C left from an earlier fit would turn the first step of this one into a contour pick.
    view.m_nFitSourceKey = 0;
}

void StartNurbsFit(CTAVOView& view)
{
    d::Start(view, fitcurve::kNurbsFit, 1, 3, 50159);
    view.m_nFitSourceKey = 0;
}

void FitCurveStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    // The C key typed at the first step makes that step a contour pick.
    const bool contourMode = view.m_nFitSourceKey == 'c' || view.m_nFitSourceKey == 'C';
    // The key stays stored after the first step, so the step number is checked too: from step 2 on
    // the input goes to the ordinary fit step even if C was typed.
    if (contourMode && view.m_nStep <= 1) {
        d::RunStep(view, &fitcurve::FitContourStep, point, dc, kind);
        return;
    }
    d::RunStep(view, &fitcurve::FitCurveStep, point, dc, kind);
}

void StartDeleteClamp(CTAVOView& view)
{
    d::Start(view, cc::kDeleteClamp, 1, d::kEditGroup, 50239);
}

void QuickShaftStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    d::RunStep(view, &quickshaft::QuickShaftStep, point, dc, kind);
    // The rubber band follows the direction of the line being drawn.
    view.m_nShaftSide = static_cast<int>(view.CommandHost().m_dArcValue);
}

void DeleteClampStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    d::RunStep(view, &cc::DeleteClampStep, point, dc, kind);
}

void StartDefineGroove(CTAVOView& view)
{
    d::Start(view, groovecommands::kDefineGroove, 1, view.m_nCommandGroup, 50128);
}

void StartDeleteGroove(CTAVOView& view)
{
    d::Start(view, groovecommands::kDeleteGroove, 1, view.m_nCommandGroup, 50130);
    // The last command is the one a right click repeats, so deleting can go on with the next
    // groove.
    view.m_nLastCommand = groovecommands::kDeleteGroove;
}

void DefineGrooveStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    d::RunStep(view, &groovecommands::DefineGrooveStep, point, dc, kind);
}

void DeleteGrooveStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    d::RunStep(view, &groovecommands::DeleteGrooveStep, point, dc, kind);
}

void StartDefineUndercut(CTAVOView& view)
{
    d::Start(view, undercutdefinition::kDefineUndercut, 1, view.m_nCommandGroup, 50135);
}

void StartDeleteUndercut(CTAVOView& view)
{
    d::Start(view, undercutdefinition::kDeleteUndercut, 1, view.m_nCommandGroup, 50136);
    view.m_nLastCommand = undercutdefinition::kDeleteUndercut;
}

void DefineUndercutStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc,
                        int kind)
{
    d::RunStep(view, &undercutdefinition::DefineUndercutStep, point, dc, kind);
}

void DeleteUndercutStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc,
                        int kind)
{
    d::RunStep(view, &undercutdefinition::DeleteUndercutStep, point, dc, kind);
}

void AutoContourStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    d::RunStep(view, &cc::AutoContourStep, point, dc, kind);
}

void InteractiveContourStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc,
                            int kind)
{
    d::RunStep(view, &cc::InteractiveContourStep, point, dc, kind);
}

void ContourWindowStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    d::RunStep(view, &cc::WindowContourStep, point, dc, kind);
}

void DeletePartStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    d::RunStep(view, &cc::DeletePartStep, point, dc, kind);
}

void ExplodeStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    d::RunStep(view, &cc::ExplodeStep, point, dc, kind);
}

void OffsetContourStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    d::RunStep(view, &cc::OffsetContourStep, point, dc, kind);
}

// The order decides who owns the Undo: a running Quick shaft, then a contour chain, then a
// remembered Delete part. A result of 0 means nothing was undone here and the drawing's Undo is
// still to be done by the caller.
int HandleUndo(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return 0;
    // Quick shaft takes its own lines back, and nothing else while it runs.
    if (view.m_nCurrentCommand == quickshaft::kQuickShaft) {
        quickshaft::UndoQuickShaftLine(view.CommandHost());
        view.Invalidate();
        return 1;
    }
    if (cc::UndoChainStep(view.CommandHost()) == 1) {
        view.Invalidate();
        return 1;
    }
    d::ShellContourHooks& hooks = d::Hooks(view);
    if (hooks.deletedPart.doc == doc) {
        // The document's Undo comes first, because the restore looks at which contours live
        // afterwards. The result is 1 even when no number was restored, since the Undo itself has
        // been done.
        doc->OnEditUndo();
        hooks.RestorePartContourIds(*doc);
        view.Invalidate();
        return 1;
    }
    return 0;
}

void OnEditRedo(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    // The Redo has to run before the check, which looks for contours that it has erased again.
    doc->OnEditRedo();
    d::Hooks(view).ClearPartContourIdsAgain(*doc);
}

}  // namespace contourglue
