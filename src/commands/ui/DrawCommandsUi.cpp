/*
 * Builds the Draw commands from one table and hands them to the command registry. Each row of the
 * table pairs a start handler, an instance of Start, with the step function that OnHostStep runs
 * on the command host, and adds the snap, input, menu and view rules of the command. Label stands
 * outside the table because its step also needs the drawing and the view. While a command runs,
 * DrawArcPreview asks the arc, circle and reshape rules what the present cursor position would
 * give and strokes it as a rubber band. The handlers keep no state of their own: they look up the
 * host, view and drawing in the context on each call.
 */
#include "commands/ui/DrawCommandsUi.h"

#include <algorithm>
#include <cmath>

#include "commands/ArcCommands.h"
#include "commands/CEntryBar.h"
#include "commands/CircleCommands.h"
#include "commands/CommandHost.h"
#include "commands/DraggedObject.h"
#include "commands/LineCommands.h"
#include "commands/ModifyObject.h"
#include "commands/ParallelCommands.h"
#include "commands/TangentCommands.h"
#include "commands/ui/CommandSteps.h"
#include "commands/ui/PickFilters.h"
#include "curves/ui/CEnterTextDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/MessageService.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_drawcommandsui {

using commandsteps::OnHostStep;

constexpr int kDrawGroup = 3;
constexpr int kPointInput = 1;
constexpr unsigned kJob = menuplace::kJobMenu;

// A Draw command at step 0 with its first prompt; PointEntry 1 asks for
// absolute points, 0 for an object.
template <int Id, unsigned Prompt, int PointEntry>
void Start(CommandContext& context)
{
    // The id, prompt and entry kind are template arguments, so each instance has the plain handler
    // signature that the table stores and needs no data passed to it when the command starts.
    context.StartCommand(Id, kPointInput, kDrawGroup, true, Prompt);
    // Every command starts with point input. One that begins by picking an object then has point
    // entry switched off and side entry switched on; with PointEntry 1 the entry bar is left as
    // StartCommand set it. Without a command host the command still starts and only this
    // adjustment is skipped.
    if (PointEntry == 0) {
        if (CCommandHost* host = context.Service<CCommandHost>()) {
            host->EntryBar().EnablePointEntry(0);
            host->EntryBar().EnableSideEntry(1);
        }
    }
}

// One line of kRows. The rows are filled by position, so a new or moved field has to be matched in
// each of them. The rules come last with a default, which lets a row without special view rules
// leave them out.
struct DrawRow {
    int id;
    const char* name;
    commandregistry::Handler start;
    commandregistry::StepHandler step;
    SnapRule snap;
    unsigned char input;
    MenuPlace place;  // none: menu 0
    ViewRules rules = {};
};

// "Tangent to" is offered at the steps that take a tangent object.
ViewRules TangentAt(StepSet steps)
{
    // Only the tangent steps are set; the other rules keep their defaults, so a row that needs a
    // second rule as well has to build its ViewRules another way.
    ViewRules rules;
    rules.tangentTo = steps;
    return rules;
}

// The second point of a horizontal or vertical line keeps to the first's
// row or column as the mouse moves.
template <bool Horizontal>
void AlongAnchor(CommandContext&, CursorMove& move)
{
    // The start leaves the command at step 0, so step 1 here means that the first point is set and
    // the second is being sought. Before that there is no first point to keep to, and the cursor
    // moves freely.
    if (move.step != 1)
        return;
    // The point is changed in place. With the anchor at (10, 5) and the cursor at (42, 9), the
    // horizontal line gets (42, 5) and the vertical one (10, 9).
    if (Horizontal)
        move.point.y = move.anchor.y;
    else
        move.point.x = move.anchor.x;
}

// The direction is fixed at compile time, which makes AlongAnchor a plain function whose address
// the rules can hold. The table uses true for the horizontal line and false for the vertical one.
template <bool Horizontal>
ViewRules AlongAnchorRules()
{
    ViewRules rules;
    rules.move = &AlongAnchor<Horizontal>;
    return rules;
}

// The line's foot is picked on an object: the snap marker shows for the
// length's point only.
ViewRules MarkerAtSecondStep()
{
    ViewRules rules;
    rules.snapMarker = StepSet::kSecond;
    return rules;
}

// A parallel is drawn to the kind of object the command names.
ViewRules ParallelTo(commandregistry::PickFilter filter)
{
    // The filter is stored here and not called. Arc parallel and Circle parallel pass opposite
    // filters, so an object that one of them accepts is not offered to the other.
    ViewRules rules;
    rules.pickFilter = filter;
    return rules;
}

// The prompt and entry kind given to Start belong to the first step, so they must change together
// with the step function if that step comes to take something else. The last number of a menu
// place is the item's order in its own menu: it runs in tens, which leaves room to insert, and
// begins at 0 again in each submenu. Multiline sits in the Draw menu itself, after the three
// submenus. Line infinite has no handlers and no place, so it is registered with its name, snap
// and input rules only.
const DrawRow kRows[] = {
        {cmd::kLinePointPoint, "Line point - point", &Start<cmd::kLinePointPoint, 50015, 1>,
         &OnHostStep<&linecommands::PointPointStep>, kSnapInGeometryMode, kInputLinePoint,
         {kJob, "&Draw/&Line", "Point - point", 0}, TangentAt(StepSet::kAllButFirst)},
        {cmd::kLinePerpendicularPoint, "Line perpendicular - point", &Start<cmd::kLinePerpendicularPoint, 40034, 0>,
         &OnHostStep<&linecommands::PerpendicularPointStep>, kSnapNotAtStep1, kInputPlain,
         {kJob, "&Draw/&Line", "Perpendicular - point", 10}},
        {cmd::kLinePerpendicularLength, "Line perpendicular - length", &Start<cmd::kLinePerpendicularLength, 40034, 0>,
         &OnHostStep<&linecommands::PerpendicularLengthStep>, kSnapNotAtStep1, kInputPlain,
         {kJob, "&Draw/&Line", "Perpendicular - length", 20}, MarkerAtSecondStep()},
        {cmd::kLinePerpendicularTangent, "Line perpendicular - tangent", &Start<cmd::kLinePerpendicularTangent, 40034, 0>,
         &OnHostStep<&linecommands::PerpendicularTangentStep>, kSnapNever, kInputNoSnapMarker,
         {kJob, "&Draw/&Line", "Perpendicular - tangent", 30}, TangentAt(StepSet::kAllButFirst)},
        {cmd::kLineTangentTangent, "Line tangent - tangent", &Start<cmd::kLineTangentTangent, 50046, 0>,
         &OnHostStep<&linecommands::TangentTangentStep>, kSnapNever, kInputNoSnapMarker,
         {kJob, "&Draw/&Line", "Tangent - tangent", 40}, TangentAt(StepSet::kAllButThird)},
        {cmd::kLinePointTangent, "Line point - tangent", &Start<cmd::kLinePointTangent, 50015, 1>,
         &OnHostStep<&linecommands::PointTangentStep>, kSnapAtStep1Only, kInputPlain,
         {kJob, "&Draw/&Line", "Point - tangent", 50}, TangentAt(StepSet::kAllButFirst)},
        {cmd::kLineTangentAngle, "Line tangent - angle", &Start<cmd::kLineTangentAngle, 50046, 0>,
         &OnHostStep<&linecommands::TangentAngleStep>, kSnapNever, kInputNoSnapMarker,
         {kJob, "&Draw/&Line", "Tangent - angle", 60}, TangentAt(StepSet::kFirst)},
        {cmd::kLinePointAngle, "Line point - angle", &Start<cmd::kLinePointAngle, 50015, 1>,
         &OnHostStep<&linecommands::PointAngleStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Line", "Point - angle", 70}},
        {cmd::kLineHorizontal, "Line horizontal", &Start<cmd::kLineHorizontal, 50015, 1>,
         &OnHostStep<&linecommands::HorizontalStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Line", "Horizontal", 80}, AlongAnchorRules<true>()},
        {cmd::kLineVertical, "Line vertical", &Start<cmd::kLineVertical, 50015, 1>,
         &OnHostStep<&linecommands::VerticalStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Line", "Vertical", 90}, AlongAnchorRules<false>()},
        {cmd::kLineParallel, "Line parallel", &Start<cmd::kLineParallel, 40034, 0>,
         &OnHostStep<&linecommands::ParallelStep>, kSnapNotAtStep1, kInputPlain,
         {kJob, "&Draw/&Line", "Parallel", 100}},
        {cmd::kLineInfinite, "Line infinite", nullptr,
         nullptr, kSnapInGeometryMode, kInputPlain, {}},
        {cmd::kArc3Points, "Arc 3 points", &Start<cmd::kArc3Points, 50015, 1>,
         &OnHostStep<&arccommands::Arc3PointsStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "3 &Points", 0}},
        {cmd::kArcStartCenterEnd, "Arc start - center - end", &Start<cmd::kArcStartCenterEnd, 50015, 1>,
         &OnHostStep<&arccommands::ArcStartCenterEndStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "&Start - center - end", 10}},
        {cmd::kArcStartCenterAngle, "Arc start - center - angle", &Start<cmd::kArcStartCenterAngle, 50015, 1>,
         &OnHostStep<&arccommands::ArcStartCenterAngleStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "S&tart - center - angle", 20}},
        {cmd::kArcStartCenterChord, "Arc start - center - chord", &Start<cmd::kArcStartCenterChord, 50015, 1>,
         &OnHostStep<&arccommands::ArcStartCenterChordStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "St&art - center - Chord", 30}},
        {cmd::kArcStartEndAngle, "Arc start - end - angle", &Start<cmd::kArcStartEndAngle, 50015, 1>,
         &OnHostStep<&arccommands::ArcStartEndAngleStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "Start - e&nd - angle", 40}},
        {cmd::kArcStartEndDirection, "Arc start - end - direction", &Start<cmd::kArcStartEndDirection, 50015, 1>,
         &OnHostStep<&arccommands::ArcStartEndDirectionStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "Start - end - &direction", 50}},
        {cmd::kArcStartEndRadius, "Arc start - end - radius", &Start<cmd::kArcStartEndRadius, 50015, 1>,
         &OnHostStep<&arccommands::ArcStartEndRadiusStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "Start - end - &radius", 60}},
        {cmd::kArcTangentRadiusSemicircle, "Arc tangent - radius - semi circle", &Start<cmd::kArcTangentRadiusSemicircle, 50143, 0>,
         &OnHostStep<&tangentcommands::ArcTangentSemicircleStep>, kSnapNever, kInputNoSnapMarker,
         {kJob, "&Draw/&Arc", "Tangent - radius - se&mi circle", 70}, TangentAt(StepSet::kFirst)},
        {cmd::kArcTangentPointRadius, "Arc tangent - point - radius", &Start<cmd::kArcTangentPointRadius, 50143, 0>,
         &OnHostStep<&tangentcommands::ArcTangentPointRadiusStep>, kSnapNotAtSteps1And4, kInputPlain,
         {kJob, "&Draw/&Arc", "Tangent - po&int - radius", 80}, TangentAt(StepSet::kFirst)},
        {cmd::kArcTangentTangentRadius, "Arc tangent - tangent - radius", &Start<cmd::kArcTangentTangentRadius, 50143, 0>,
         &OnHostStep<&tangentcommands::ArcTangentTangentRadiusStep>, kSnapNever, kInputNoSnapMarker,
         {kJob, "&Draw/&Arc", "Tangent - tangent - radi&us", 90}, TangentAt(StepSet::kAllButThird)},
        {cmd::kArcCenterRadiusAngles, "Arc center - radius - angle - angle", &Start<cmd::kArcCenterRadiusAngles, 50016, 1>,
         &OnHostStep<&arccommands::ArcCenterRadiusAnglesStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "&Center - radius - angle -  angle", 100}},
        {cmd::kArcStartRadiusAngles, "Arc start - radius - angle - angle", &Start<cmd::kArcStartRadiusAngles, 50015, 1>,
         &OnHostStep<&arccommands::ArcStartRadiusAnglesStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "Start - radius - an&gle - angle", 110}},
        {cmd::kArcEndRadiusAngles, "Arc end - radius - angle - angle", &Start<cmd::kArcEndRadiusAngles, 50000, 1>,
         &OnHostStep<&arccommands::ArcEndRadiusAnglesStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Arc", "&End - radius - angle - angle", 120}},
        {cmd::kArcParallel, "Arc parallel", &Start<cmd::kArcParallel, 50051, 1>,
         &OnHostStep<&parallelcommands::ArcParallelStep>, kSnapNotAtStep1, kInputPlain,
         {kJob, "&Draw/&Arc", "Parallel", 130}, ParallelTo(&pickfilters::RefusesFullCircle)},
        {cmd::kCircleCenterRadius, "Circle center - radius", &Start<cmd::kCircleCenterRadius, 50016, 1>,
         &OnHostStep<&circlecommands::CenterRadiusStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Circle", "Center - &radius", 0}},
        {cmd::kCircleCenterDiameter, "Circle center - diameter", &Start<cmd::kCircleCenterDiameter, 50016, 1>,
         &OnHostStep<&circlecommands::CenterDiameterStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Circle", "Center - &diameter", 10}},
        {cmd::kCircle2Points, "Circle 2 points", &Start<cmd::kCircle2Points, 50057, 1>,
         &OnHostStep<&circlecommands::TwoPointsStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Circle", "&2 - Points", 20}},
        {cmd::kCircle3Points, "Circle 3 points", &Start<cmd::kCircle3Points, 50057, 1>,
         &OnHostStep<&circlecommands::ThreePointsStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Circle", "&3 - Points", 30}},
        {cmd::kCircleTangentTangentRadius, "Circle tangent - tangent - radius", &Start<cmd::kCircleTangentTangentRadius, 50143, 0>,
         &OnHostStep<&tangentcommands::CircleTangentTangentRadiusStep>, kSnapNever, kInputNoSnapMarker,
         {kJob, "&Draw/&Circle", "&Tangent - tangent - radius", 40}, TangentAt(StepSet::kAllButThird)},
        {cmd::kCircleTangentPointRadius, "Circle tangent - point - radius", &Start<cmd::kCircleTangentPointRadius, 50143, 0>,
         &OnHostStep<&tangentcommands::CircleTangentPointRadiusStep>, kSnapNotAtSteps1And4, kInputPlain,
         {kJob, "&Draw/&Circle", "T&angent - point - radius", 50}, TangentAt(StepSet::kFirst)},
        {cmd::kCirclePointPointRadius, "Circle point - point - radius", &Start<cmd::kCirclePointPointRadius, 50057, 1>,
         &OnHostStep<&circlecommands::PointPointRadiusStep>, kSnapInGeometryMode, kInputPlain,
         {kJob, "&Draw/&Circle", "&Point - point - radius", 60}},
        {cmd::kCircleParallel, "Circle parallel", &Start<cmd::kCircleParallel, 50059, 0>,
         &OnHostStep<&parallelcommands::CircleParallelStep>, kSnapNotAtStep1, kInputPlain,
         {kJob, "&Draw/&Circle", "Para&llel", 70}, ParallelTo(&pickfilters::RefusesAllButFullCircle)},
        {cmd::kMultiline, "Multiline", &Start<cmd::kMultiline, 50015, 1>,
         &OnHostStep<&linecommands::MultilineStep>, kSnapInGeometryMode, kInputLinePoint,
         {kJob, "&Draw", "&Multiline", 70}, TangentAt(StepSet::kAllButFirst)},
};

constexpr unsigned kLabelTextPrompt = 50139;

// Draw/Label: a click, then the text; the label spans the text's extent.
void LabelStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc, int)
{
    // The label needs all three services and is placed on the first click, when the host's step is
    // 1. In any other case the command ends at once without touching the drawing, so it can't stay
    // running with nothing left to do.
    CEntityList* drawing = context.Service<CEntityList>();
    CCommandHost* host = context.Service<CCommandHost>();
    CLabelView* view = context.Service<CLabelView>();
    if (drawing == nullptr || host == nullptr || view == nullptr || host->Step() != 1) {
        context.Done();
        return;
    }
    // The dragged object is optional: without it the label is still made, only no anchor is set.
    if (CDraggedObject* drag = context.Service<CDraggedObject>())
        drag->SetAnchor(point);
    // The mark has to be set before the dialog opens, because it shows where the label will go
    // while the text is typed.
    host->MarkPoint(point);
    context.SetPrompt(kLabelTextPrompt);
    // The dialog is modal, so this step doesn't return until the text is accepted or cancelled,
    // and the whole label is made within one step. Only OK adds a label; OK and Cancel both go on
    // to the same clean-up below.
    CEnterTextDlg dialog(context.DialogParent());
    if (commandwindows::RunModal(dialog) == platform::IDOK)
        drawing->AddLabel(dialog.m_strText, point, view->TextCorner(point, dc, dialog.m_strText));
    // The point's mark goes, the label shows, and the command ends.
    host->ClearMarkedPoints();
    // The redraw is asked for last, when the mark is gone, the label is in the drawing and the
    // command is no longer running.
    context.Done();
    context.Invalidate();
}

// The arc or circle that the running command would make with the cursor at
// the point, drawn as a polyline of the view's arc resolution, with the line
// from the rubber band's anchor (not for the two- and three-point circles).
// Drawing it twice in the inverting mode takes it off again.
void DrawArcPreview(CommandContext& context, platform::DeviceContext* dc, const rxyzcoord_record& to)
{
    // Both passes of the inverting mode must make exactly the same strokes. What is drawn may
    // therefore depend only on the command, the anchor, the cursor point and the view, which have
    // to be the same when the preview is taken off; otherwise remains of it stay on the screen.
    CCommandHost* host = context.Service<CCommandHost>();
    CArcPreviewView* view = context.Service<CArcPreviewView>();
    if (dc == nullptr || host == nullptr || view == nullptr)
        return;
    // Kept for the test of the two circles below; the rules themselves find what they need through
    // the host.
    const int command = context.CurrentCommand();
    const rxyzcoord_record anchor = view->Anchor();
    arctype_record arc;
    // The three rules are tried in turn, and 0 means that a rule gives no arc, so the next one
    // gets its chance. The first result other than 0 wins, and all of them fill the same record.
    int made = arccommands::ArcRule(*host, anchor, to, arc);
    if (made == 0)
        made = circlecommands::CircleRule(*host, to, arc);
    // Modify object: the arc as the reshape would make it.
    if (made == 0)
        made = modifyobject::PreviewArc(*host, to, arc);
    // The line is drawn before the arc is tested, so it follows the cursor even where no arc can
    // be made yet, for example while the cursor still stands on the centre and the radius is 0.
    if (command != cmd::kCircle2Points && command != cmd::kCircle3Points) {
        dc->MoveTo(view->ToScreen(anchor));
        dc->LineTo(view->ToScreen(to));
    }
    // Written as a negated comparison so that a radius that is not a number is refused along with
    // zero and negative ones. The second test refuses an infinite radius, which no polyline could
    // show.
    if (made == 0 || !(arc.radius > 0.0) || !std::isfinite(arc.radius))
        return;
    // The angles are in degrees and the arc runs from start towards growing angles, so the end is
    // raised by full turns until it lies above the start. From 300 to 30 becomes 300 to 390, a
    // sweep of 90. Equal angles become a full turn, which is how a full circle gets drawn.
    double start = arc.start_angle, end = arc.end_angle;
    while (end <= start)
        end += 360.0;
    // The floor of 4 keeps the division below away from zero and leaves a full circle
    // recognisable, as a square, when the view gives a very low resolution.
    const int segments = std::max(view->ArcResolution(), 4);
    // One point more than there are segments, so that both ends are included. Four segments from
    // 300 to 390 give points at 300, 322.5, 345, 367.5 and 390 degrees.
    for (int i = 0; i <= segments; ++i) {
        // Each angle is worked out from the start and not added up step by step, so rounding
        // errors don't gather towards the end of the arc.
        const double t = (start + (end - start) * i / segments) * 3.141592653 / 180.0;
        const platform::Point b =
            view->ToScreen({arc.cx + arc.radius * std::cos(t), arc.cy + arc.radius * std::sin(t), arc.cz});
        // The first point only moves the pen. A line drawn to it would begin at the cursor, where
        // the anchor line ended.
        if (i == 0)
            dc->MoveTo(b);
        else
            dc->LineTo(b);
    }
}

}  // namespace detail_drawcommandsui

// Everything the Draw menu needs is registered here: first the submenus, then the rows of the
// table, Label and the preview. The rows point at static data and functions, so nothing has to be
// kept alive for them.
void drawcommandsui::RegisterDrawCommands(CommandRegistry& registry)
{
    using namespace detail_drawcommandsui;
    // The rows name these submenus in their paths, ampersands included, so a changed text here has
    // to be changed in the table too.
    registry.AddMenuEntry({kJob, "&Draw", "&Line", 0});
    registry.AddMenuEntry({kJob, "&Draw", "&Arc", 10});
    registry.AddMenuEntry({kJob, "&Draw", "&Circle", 20});
    for (const DrawRow& row : kRows) {
        // All rows share the DrawingCommand rule for their availability; what differs between them
        // comes from the row.
        CommandRegistration registration = CommandRegistration{row.id, row.name, row.start, row.step, row.snap,
                                                               &commandrules::DrawingCommand, row.input}
                                               .WithRules(row.rules);
        // An empty place has menu 0. Such a command is registered all the same, but without a menu
        // item.
        if (row.place.menu != 0)
            registration = registration.InMenu(row.place);
        registry.Add(registration);
    }
    // Label's step is given directly and not through OnHostStep, since it takes the context to
    // reach the drawing and the view. It also has a rule of its own, GeometryModeOnly, in place of
    // the one the rows share.
    registry.Add(CommandRegistration{cmd::kLabel, "Label", &Start<cmd::kLabel, 50042, 1>, &LabelStep,
                                     kSnapInGeometryMode, &commandrules::GeometryModeOnly}
                     .InMenu({kJob, "&Draw", "La&bel", 150}));
    // The view asks for the preview by this band kind, not by command, so one function serves the
    // arcs, the circles and the reshaping of an arc.
    registry.AddRubberBand(kArcPreviewBand, &DrawArcPreview);
}
