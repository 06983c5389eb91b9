/*
 * Fills the command registry with the drawing's edit commands: an entry joins a start handler, a
 * step handler, snap and input flags, an enabling rule, a menu place and view rules such as a pick
 * filter. Except for End selection, the start handlers go through StartEdit, which makes the
 * command current and clears the chosen entity and the selection flag in the shared CCommandHost.
 * Later points then reach the step functions through OnHostStep, which work on that same host. The
 * pick filters are predicates that return true to refuse an entity.
 */
#include "commands/ui/EditCommandsUi.h"

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/CompletionTable.h"
#include "commands/ContourRadiusCommand.h"
#include "commands/EditCommands.h"
#include "commands/FilletChamferCommands.h"
#include "commands/LayerCopyCommands.h"
#include "commands/TransformCommands.h"
#include "commands/ui/CommandSteps.h"
#include "commands/ui/PickFilters.h"
#include "geometry/drawing/CEntityList.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_editcommandsui {

constexpr int kEditGroup = 4;
constexpr int kPointInput = 1;

// An edit command at step 0: nothing chosen or selected yet.
CCommandHost* StartEdit(CommandContext& context, int command, unsigned prompt)
{
    // Comes before the host fields are cleared, so whatever StartCommand does to them cannot reach
    // the command's first step.
    context.StartCommand(command, kPointInput, kEditGroup, true, prompt);
    CCommandHost* host = context.Service<CCommandHost>();
    // Without a host the command is still started, but nothing is cleared and the caller gets
    // null, so callers that use the result test it first.
    if (host != nullptr) {
        host->m_pChosenEntity = nullptr;
        host->m_bObjectsSelected = 0;
    }
    return host;
}

// Id and prompt are template arguments because the registry takes a plain function address, which
// leaves no room for captured values. Start<cmd::kErase, 50017>, for example, is a function of its
// own that calls StartEdit(context, 20071, 50017).
template <int Id, unsigned Prompt>
void Start(CommandContext& context)
{
    StartEdit(context, Id, Prompt);
}

// Radius and Chamfer show their option dialog as well.
template <int Id>
void StartWithOptions(CommandContext& context)
{
    // The dialog opens after the host has been reset, and is left out when there is no host.
    if (CCommandHost* host = StartEdit(context, Id, 50021))
        host->ShowOptions(Id, true);
}

// Starts with 0 as its prompt, and 50017 takes its place only when BeginCopyFromLayer returns 1.
// StartEdit has to run first, because it clears the selection state that the copy then builds on.
// The repaint is requested whatever the outcome, even without a host.
void StartCopyFromLayer(CommandContext& context)
{
    CCommandHost* host = StartEdit(context, cmd::kCopyFromLayer, 0);
    if (host != nullptr && layercopy::BeginCopyFromLayer(*host) == 1) {
        host->EntryBar().SetPrompt(50017);
    }
    context.Invalidate();
}

// Empties the host's temporary entities at the start, so that the contour radius does not begin
// with those an earlier command left there.
void StartContourRadius(CommandContext& context)
{
    if (CCommandHost* host = StartEdit(context, cmd::kContourRadius, 50079))
        host->m_tempEntities.DeleteAll();
}

// The "End selection" action: the running command's completion, once.
void EndSelection(CommandContext& context)
{
    // The step view is optional: without one the completion is told that no step is in progress.
    // The host is required, and without it the action does nothing.
    CCommandHost* host = context.Service<CCommandHost>();
    const CCommandStepView* steps = context.Service<CCommandStepView>();
    if (host != nullptr)
        completions::EndSelection(*host, host->DrawingDC(), steps != nullptr && steps->InStep());
}

// "End selection" is offered while the running command gathers a selection.
void EndSelectionRule(const UpdateUIContext& c, CmdUI& ui) { ui.Enable(c.selectionWaiting); }

// Erase leaves alone what an operation or a contour uses, and the blank
// and the part.
bool RefusesErase(CommandContext&, const CTavEntity& e)
{
    // One true condition is enough to refuse. An entity with a reference count of 2 is refused on
    // whatever layer it lies, while one with a count of 0 is refused just on the blank and part
    // layers.
    return e.GetRefCount() > 0 || e.GetLayerId() == CEntityList::LAYER_BLANK ||
           e.GetLayerId() == CEntityList::LAYER_PART;
}

// Copy from layer copies the objects of the layer it was given alone.
bool RefusesOffSourceLayer(CommandContext& context, const CTavEntity& e)
{
    const CCommandHost* host = context.Service<CCommandHost>();
    // The source layer's id is expected at the front of m_idList, so it has to be stored there
    // before objects are picked. With no host or an empty list the source is 0, and then objects
    // of layer 0 alone pass.
    const unsigned source = host != nullptr && !host->m_idList.empty() ? host->m_idList.front() : 0u;
    return static_cast<unsigned>(e.GetLayerId()) != source;
}

// Takes the rules by value and returns the changed copy, so selectAny and selectFirst keep their
// own filter setting and can be used again for the next command.
ViewRules Filtered(ViewRules rules, commandregistry::PickFilter filter)
{
    rules.pickFilter = filter;
    return rules;
}

}  // namespace detail_editcommandsui

// Adds the commands one by one; the last number of a menu entry is its order, such as 30 for Erase
// and 40 for Break. A new command needs its own id from GeometryCommandIds.h, and existing ids
// must keep their numbers.
void editcommandsui::RegisterEditCommands(CommandRegistry& registry)
{
    using namespace detail_editcommandsui;
    using commandsteps::OnHostStep;
    using R = CommandRegistration;
    constexpr unsigned kJob = menuplace::kJobMenu;
    // One enabling rule shared by the commands that change the drawing directly; the layer copies
    // and Contour radius are registered with something else in its place.
    const auto drawing = &commandrules::DrawingCommand;
    const unsigned char pickOrWindow = kInputNoSnapMarker | kInputWindowSelect;
    // "Select all" picks everything for the commands that work on a
    // selection: throughout, or while the selection is being made.
    ViewRules selectAny, selectFirst;
    selectAny.selectAll = StepSet::kEvery;
    selectFirst.selectAll = StepSet::kFirst;
    // Break picks its object at the first step, without a snap marker, and
    // has no selection for Deselect to take back.
    ViewRules breakRules;
    breakRules.deselect = false;
    breakRules.snapMarker = StepSet::kAllButFirst;

    // Has no step handler, since it acts on the command that is running: EndSelection never calls
    // StartCommand, so that command is not replaced by this one.
    registry.Add(R{cmd::kEndSelection, "End selection", &EndSelection, nullptr, kSnapInGeometryMode, &EndSelectionRule});

    registry.Add(R{cmd::kErase, "Erase", &Start<cmd::kErase, 50017>, &OnHostStep<&editcommands::EraseStep>,
                   kSnapNever, drawing, pickOrWindow}
                     .WithRules(Filtered(selectAny, &RefusesErase))
                     .InMenu({kJob, "&Edit", "&Erase", 30}));
    registry.Add(R{cmd::kBreak, "Break", &Start<cmd::kBreak, 50012>, &OnHostStep<&editcommands::BreakStep>,
                   kSnapNever, drawing}
                     .WithRules(breakRules)
                     .InMenu({kJob, "&Edit", "&Break", 40}));
    // Trim and Extend are set up alike: the same prompt, text refused as a pick, and Select all
    // during the first step. A change to one probably belongs in the other.
    registry.Add(R{cmd::kTrim, "Trim", &Start<cmd::kTrim, 50008>, &OnHostStep<&editcommands::TrimStep>, kSnapNever,
                   drawing, pickOrWindow}
                     .WithRules(Filtered(selectFirst, &pickfilters::RefusesText))
                     .InMenu({kJob, "&Edit", "&Trim", 50}));
    // The two axis variants allow no window selection and set no view rules, so they run with the
    // ViewRules defaults and without a pick filter.
    registry.Add(R{cmd::kTrimToAxis, "Trim to axis", &Start<cmd::kTrimToAxis, 50009>,
                   &OnHostStep<&editcommands::TrimToAxisStep>, kSnapNever, drawing, kInputNoSnapMarker}
                     .InMenu({kJob, "&Edit", "Trim to axis", 60}));
    registry.Add(R{cmd::kExtend, "Extend", &Start<cmd::kExtend, 50008>, &OnHostStep<&editcommands::ExtendStep>,
                   kSnapNever, drawing, pickOrWindow}
                     .WithRules(Filtered(selectFirst, &pickfilters::RefusesText))
                     .InMenu({kJob, "&Edit", "E&xtend", 70}));
    registry.Add(R{cmd::kExtendToAxis, "Extend to axis", &Start<cmd::kExtendToAxis, 50018>,
                   &OnHostStep<&editcommands::ExtendToAxisStep>, kSnapNever, drawing, kInputNoSnapMarker}
                     .InMenu({kJob, "&Edit", "Extend to axis", 80}));
    // Radius and Chamfer stand in the Draw menu, yet they start through StartEdit and so run in
    // the edit command group. Their filter turns away full circles.
    registry.Add(R{cmd::kRadius, "Radius", &StartWithOptions<cmd::kRadius>, &OnHostStep<&filletchamfer::RadiusStep>,
                   kSnapNever, drawing, kInputNoSnapMarker}
                     .WithRules(Filtered(ViewRules(), &pickfilters::RefusesFullCircle))
                     .InMenu({kJob, "&Draw", "&Radius", 80}));
    registry.Add(R{cmd::kChamfer, "Chamfer", &StartWithOptions<cmd::kChamfer>,
                   &OnHostStep<&filletchamfer::ChamferStep>, kSnapNever, drawing, kInputNoSnapMarker}
                     .WithRules(Filtered(ViewRules(), &pickfilters::RefusesFullCircle))
                     .InMenu({kJob, "&Draw", "&Chamfer", 90}));
    registry.Add(R{cmd::kCopyToLayer, "Copy to layer", &Start<cmd::kCopyToLayer, 50017>,
                   &OnHostStep<&layercopy::CopyToLayerStep>, kSnapNever, &commandrules::LeaveAlone, pickOrWindow}
                     .WithRules(selectAny)
                     .InMenu({kJob, "&Edit", "Copy to &layer", 230}));
    // The filter reads the layer id from the host at the time of the pick, not now, so it follows
    // whichever layer the running copy was given.
    registry.Add(R{cmd::kCopyFromLayer, "Copy from layer", &StartCopyFromLayer,
                   &OnHostStep<&layercopy::CopyFromLayerStep>, kSnapNever, nullptr, pickOrWindow}
                     .WithRules(Filtered(ViewRules(), &RefusesOffSourceLayer))
                     .InMenu({kJob, "&Edit", "Copy from layer", 240}));
    registry.Add(R{cmd::kContourRadius, "Contour radius", &StartContourRadius,
                   &OnHostStep<&contourradius::ContourRadiusStep>, kSnapNever, nullptr}
                     .InMenu({kJob, "&Draw/&Define contour", "&Radius", 40}));
    // Move and Copy take a snapped base or target point as typed; all but
    // Scale show their working copies at the cursor and offer Select all
    // while their selection is made.
    const auto transform = [&](int id, const char* name, commandregistry::Handler start,
                               commandregistry::StepHandler step, const char* text, int order,
                               unsigned char input, const ViewRules& rules) {
        // The transforms differ from the commands above in their snapping: it begins at step 2, as
        // the first step gathers objects, where the others never snap. The lambda holds registry
        // and drawing by reference and must not outlive this function.
        registry.Add(R{id, name, start, step, kSnapFromStep2, drawing, input}.WithRules(rules).InMenu(
            {kJob, "&Edit", text, order}));
    };
    // The flags build on each other: Move and Copy get window selection, shown copies and snap as
    // typed, Rotate and Mirror the first two, and Scale window selection alone.
    constexpr unsigned char kShown = kInputWindowSelect | kInputCopiesShown;
    constexpr unsigned char kSnapTyped = kShown | kInputSnapAsTyped;
    transform(cmd::kMove, "Move", &Start<cmd::kMove, 50017>, &OnHostStep<&transformcommands::MoveStep>, "&Move", 90,
              kSnapTyped, selectFirst);
    transform(cmd::kRotate, "Rotate", &Start<cmd::kRotate, 50017>, &OnHostStep<&transformcommands::RotateStep>,
              "R&otate", 100, kShown, selectFirst);
    transform(cmd::kCopy, "Copy", &Start<cmd::kCopy, 50017>, &OnHostStep<&transformcommands::CopyStep>, "&Copy",
              110, kSnapTyped, selectFirst);
    // Mirror is the one transform with a pick filter, which keeps text out of its selection.
    transform(cmd::kMirror, "Mirror", &Start<cmd::kMirror, 50017>, &OnHostStep<&transformcommands::MirrorStep>,
              "M&irror", 120, kShown, Filtered(selectFirst, &pickfilters::RefusesText));
    transform(cmd::kScale, "Scale", &Start<cmd::kScale, 50017>, &OnHostStep<&transformcommands::ScaleStep>,
              "&Scale", 130, kInputWindowSelect, ViewRules());
}
