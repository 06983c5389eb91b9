/*
 * Changes one picked object: its colour, a line's end, an arc's end, centre or radius, or the
 * control points of a spline. ModifyObjectStep picks the object at step 1, keeps its id in the
 * host's m_idList and finds it again by that id at later steps, then passes each input to the
 * modifier for its type. Lines and arcs are not edited in place: a new object is built and Replace
 * swaps it for the old one under one undo record. Splines are edited on a copy, driven by a popup
 * that returns after each operation. Begin must run first, as it resets the shared ModifyState
 * that the steps and the arc preview read.
 */
#include "commands/ModifyObject.h"

#include <cmath>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/Selection.h"
#include "geometry/contour/CTavSpline.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"

namespace detail_modifyobject {

constexpr double kPointTolerance = 1e-05;
constexpr int kLayerBlank = 1;
constexpr int kLayerPart = 2;

// Not owned here. While it is null, each question counts as cancelled and the spline popup as
// done.
modifyobject::CModifyObjectDialogs* g_dialogs = nullptr;

// Compares x and y only, each within the tolerance; z plays no part.
bool SamePoint(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return std::fabs(a.x - b.x) <= kPointTolerance && std::fabs(a.y - b.y) <= kPointTolerance;
}

rxyzcoord_record StartOf(const CTavEntity& e)
{
    rxyzcoord_record p{};
    e.GetStartPoint(p);
    return p;
}

rxyzcoord_record EndOf(const CTavEntity& e)
{
    rxyzcoord_record p{};
    e.GetEndPoint(p);
    return p;
}

void End(CCommandHost& host)
{
    host.Done();
    host.Invalidate();
}

// The new object replaces the old one under one record of the command: Undo
// brings the old one back and takes the new one away. The new one takes the
// old one's pen and colour and the drawing's z.
void Replace(CCommandHost& host, CTavEntity& old, CTavEntity& made)
{
    CEntityList& drawing = *host.Drawing();
    // The highlight is taken off before the old object goes into the record, so it does not come
    // back selected after Undo.
    old.SetSelected(0);
    made.SetLineStyle(old.GetLineStyle());
    made.SetColor(old.GetColor());
    made.SetLineWidth(old.GetLineWidth());
    made.SetZ(drawing.GetDrawingZ());
    CUndoRecord* record = drawing.BeginUndo(modifyobject::kModifyObject);
    record->AddId2(&made, 0);
    record->AddId(&old, 1);
}

// Without a device context the object is only marked as selected and not drawn.
void Highlight(CCommandHost& host, CTavEntity& e, platform::DeviceContext* dc)
{
    e.SetSelected(1);
    if (dc != nullptr)
        e.DrawWithPen(dc, platform::PS_SOLID, 1, host.SelectionColour());
}

// An arc record whose two angles are one direction is the whole circle.
void FullCircleWhenClosed(arctype_record& arc)
{
    if (std::fabs(arc.start_angle - arc.end_angle) < GetTolerance()) {
        arc.start_angle = 0.0;
        arc.end_angle = 360.0;
    }
}

// Colour of a line, an arc or a contour (with its members): in place, no
// undo record. Black is refused and the colour asked for again.
void ChangeColor(CCommandHost& host, CTavEntity& object, CContour* contour)
{
    modifyobject::CModifyObjectDialogs* dialogs = modifyobject::GetDialogs();
    platform::COLORREF colour = object.GetColor();
    for (;;) {
        if (dialogs == nullptr || dialogs->ChooseColor(colour) == 0) {
            End(host);
            return;
        }
        if (colour != 0)
            break;
        platform::ShowMessageId(40029, platform::MB_OK);
        // The refused black is replaced by the object's own colour, so the dialog opens with that
        // one again.
        colour = object.GetColor();
    }
    object.SetColor(colour);
    // Setting the object's own colour does not reach the contour's members, hence the second call.
    if (contour != nullptr)
        contour->SetColors(colour, colour, colour, colour);
    host.Drawing()->InvalidateDisplayList();
    End(host);
}

// 'Select property to modify'; -1 when cancelled (the command has ended).
int AskProperty(CCommandHost& host, int type, int fullCircle, double& value)
{
    modifyobject::CModifyObjectDialogs* dialogs = modifyobject::GetDialogs();
    int choice = -1;
    if (dialogs == nullptr || dialogs->SelectProperty(type, fullCircle, choice, value) != platform::IDOK) {
        End(host);
        return -1;
    }
    return choice;
}

// ---- arcs ---------------------------------------------------------------------------

// The arc that the reshape makes with the point as the new start, end or
// centre (m_firstPoint the kept end, m_secondPoint the centre in modes 1
// and 2; first, second the old ends in mode 3). 0 when none can be made.
int ReshapedArc(const CCommandHost& host, int mode, const rxyzcoord_record& p, arctype_record& arc)
{
    if (mode == 3) {
        // A centre on the old start would leave a radius of zero.
        if (SamePoint(p, host.m_firstPoint))
            return 0;
        MakeArcRecord(host.m_firstPoint, p, host.m_secondPoint, &arc);
        FullCircleWhenClosed(arc);
        return 1;
    }
    if (mode != 1 && mode != 2)
        return 0;
    const rxyzcoord_record& kept = host.m_firstPoint;
    const rxyzcoord_record& centre = host.m_secondPoint;
    const double toPoint = Distance2D(centre, p);
    const double radius = Distance2D(centre, kept);
    // Written as a negated comparison so that a NaN distance is refused as well as zero; toPoint
    // is the divisor below.
    if (!(toPoint > 0.0) || !(radius > 0.0))
        return 0;
    // The moved end lies where the ray from the centre through the point
    // meets the circle.
    rxyzcoord_record moved = centre;
    // With the centre at (0, 0), the kept end at (5, 0) and the point at (6, 8), the radius is 5
    // and toPoint 10, so the moved end is (3, 4).
    moved.x += (p.x - centre.x) * radius / toPoint;
    moved.y += (p.y - centre.y) * radius / toPoint;
    // The argument order is start, centre, end, so the kept end goes last when the start moves and
    // first when the end moves.
    if (mode == 1)
        MakeArcRecord(moved, centre, kept, &arc);
    else
        MakeArcRecord(kept, centre, moved, &arc);
    FullCircleWhenClosed(arc);
    return 1;
}

// Last step of each arc reshape: adds the new arc on the old one's layer, swaps the two and
// switches the preview off.
void AddArcFor(CCommandHost& host, CTavArc& old, const arctype_record& arc)
{
    CEntityList& drawing = *host.Drawing();
    CTavArc* made = drawing.AddArcOnLayer(arc, modifyobject::kModifyObject, 0, old.GetLayerId());
    Replace(host, old, *made);
    host.SetRubberBand(-1, {});
    // Cleared before the command ends, so that PreviewArc gives nothing from now on.
    modifyobject::State().arcEditMode = 0;
    modifyobject::State().modifyFeedback = 0;
    End(host);
}

// ---- splines ------------------------------------------------------------------------

void ShowSplineMessage(const std::string& text)
{
    platform::DoMessageBox(text, platform::MB_OK);
}

// Entry 0 is the working copy and entry 1 the picked spline. A missing entry, an unknown id or an
// object of another type gives null.
CTavSpline* SplineOf(CCommandHost& host, std::size_t index)
{
    if (host.m_idList.size() <= index)
        return nullptr;
    return dynamic_cast<CTavSpline*>(host.Drawing()->FindById(static_cast<int>(host.m_idList[index])));
}

// The spline's curve and its control point marks stand in the drawing's
// display list: a changed spline shows only once that is built again.
void RedrawSpline(CCommandHost& host)
{
    host.Drawing()->InvalidateDisplayList();
    host.Invalidate();
}

// Asks for the next spline operation and sets the prompt for it. It runs once after the copy is
// made and again after each operation, until the answer is done or cancel.
void SplinePopup(CCommandHost& host)
{
    RedrawSpline(host);
    modifyobject::CModifyObjectDialogs* dialogs = modifyobject::GetDialogs();
    CTavSpline* copy = SplineOf(host, 0);
    // The copy stays the object being edited: with the counter at 1 the next point comes in as
    // step 2, which picks a control point instead of a new object.
    host.Step() = 1;
    const int code = dialogs != nullptr ? dialogs->SplinePointPopup() : modifyobject::kSplineDone;
    modifyobject::State().removeFailed = 0;
    switch (code) {
    case modifyobject::kSplineInsert:
        modifyobject::State().splinePointOp = 1;
        host.EntryBar().SetPromptText("Select a reference control point");
        return;
    case modifyobject::kSplineRelocate:
        modifyobject::State().splinePointOp = 2;
        host.EntryBar().SetPromptText("Select a control point to move");
        return;
    case modifyobject::kSplineRemove:
        modifyobject::State().splinePointOp = 3;
        host.EntryBar().SetPromptText("Select a control point to remove");
        return;
    case modifyobject::kSplineCancel: {
        // The record made at the start is taken back: the picked spline is
        // live again and the copy gone.
        CTavSpline* picked = SplineOf(host, 1);
        // Skipped when the copy is already deleted, since its record would then have been undone
        // before and Undo would hit another one.
        if (copy != nullptr && picked != nullptr && copy->IsDeleted() == 0) {
            // Besides the Undo, both deleted flags are set outright, so that exactly the picked
            // spline is left live.
            host.Drawing()->Undo(nullptr);
            copy->SetDeleted(1);
            picked->SetDeleted(0);
            picked->ClearFitPointSelection();
        }
        host.Drawing()->InvalidateDisplayList();
        End(host);
        return;
    }
    default:
        // The edited copy stays in the drawing; only its control point marking is removed.
        if (copy != nullptr)
            copy->ClearFitPointSelection();
        host.Drawing()->InvalidateDisplayList();
        End(host);
        return;
    }
}

// The outcome of a refit: its own message first, then the operation's.
void ReportFit(const CTavSpline& spline, int ok, const char* failure)
{
    if (ok != 0)
        return;
    if (!spline.GetFitMessage().empty())
        ShowSplineMessage(spline.GetFitMessage());
    // So one failed refit can show two boxes, the spline's own reason and then the name of the
    // operation.
    ShowSplineMessage(failure);
}

}  // namespace detail_modifyobject

namespace modifyobject {

void SetDialogs(CModifyObjectDialogs* dialogs) { detail_modifyobject::g_dialogs = dialogs; }

CModifyObjectDialogs* GetDialogs() { return detail_modifyobject::g_dialogs; }

// A single state for the whole program, created at the first call and shared by the steps and
// PreviewArc.
ModifyState& State()
{
    static ModifyState state;
    return state;
}

void Begin(CCommandHost& host)
{
    State() = ModifyState{};
    if (CModifyObjectDialogs* dialogs = GetDialogs())
        dialogs->TakePlacedText();
    host.m_idList.clear();
    host.m_pChosenEntity = nullptr;
    host.SetInputMode(1);
    host.EntryBar().SetPrompt(50152);
}

// Called once per input. At step 1 it picks and checks the object; later it looks the object up by
// entry 0 of m_idList, which for a spline has meanwhile become the copy. An object type without a
// modifier is left untouched.
void ModifyObjectStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind)
{
    using namespace detail_modifyobject;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr)
        return;
    CTavEntity* object = nullptr;
    if (host.Step() == 1) {
        host.m_idList.clear();
        // With an object chosen beforehand, p is not a pick point, so m_firstPoint keeps its
        // value.
        if (host.m_pChosenEntity == nullptr)
            host.m_firstPoint = p;
        selection::PickRule rule;
        rule.nothingMessage = 40032;
        object = selection::PickOne(host, p, rule);
        if (object == nullptr)
            return;
        // Objects on the blank and part layers cannot be changed here; the step goes back without
        // a message, so another object can be picked.
        if (object->GetLayerId() == kLayerBlank || object->GetLayerId() == kLayerPart) {
            --host.Step();
            return;
        }
        if (object->IsReferenced()) {
            platform::ShowMessageId(40605, platform::MB_OK);
            --host.Step();
            return;
        }
        host.m_idList.push_back(static_cast<unsigned>(object->GetId()));
    } else {
        object = host.m_idList.empty() ? nullptr : drawing->FindById(static_cast<int>(host.m_idList[0]));
        // The object may have gone between two steps, and then there is nothing left to go on
        // with.
        if (object == nullptr) {
            platform::ShowMessageId(40032, platform::MB_OK);
            End(host);
            return;
        }
    }
    State().modifiedType = object->GetType();
    if (Modifier modifier = FindModifier(object))
        modifier(host, object, p, dc, kind);
}

int PreviewArc(const CCommandHost& host, const rxyzcoord_record& cursor, arctype_record& arc)
{
    // Feedback value 2 is set only while an arc reshape waits for its last point; at other times
    // the cursor gives no arc.
    if (State().modifyFeedback != 2)
        return 0;
    return detail_modifyobject::ReshapedArc(host, State().arcEditMode, cursor, arc);
}

// Step 1 asks for the property, step 2 takes the end to move and step 3 its new place.
void ModifyLine(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& p,
                platform::DeviceContext* dc, int)
{
    using namespace detail_modifyobject;
    if (host.Step() == 1) {
        double value = 0.0;
        const int choice = AskProperty(host, ENTITY_LINE, 0, value);
        if (choice == kChangeColor)
            ChangeColor(host, *object, nullptr);
        else if (choice == kEditEndPoint)
            host.EntryBar().SetPrompt(50150);
        else if (choice >= 0)
            End(host);
        return;
    }
    if (host.Step() == 2) {
        rxyzcoord_record nearer{};
        object->GetNearerEnd(nearer, p);
        // The end that was not picked is kept. On a line from (0, 0) to (10, 0), a point at (9, 1)
        // picks (10, 0), so (0, 0) is kept.
        const rxyzcoord_record kept = SamePoint(nearer, StartOf(*object)) ? EndOf(*object) : StartOf(*object);
        Highlight(host, *object, dc);
        host.m_secondPoint = kept;
        host.SetRubberBand(1, kept);
        host.EntryBar().SetPrompt(50153);
        return;
    }
    if (host.Step() != 3)
        return;
    host.m_thirdPoint = p;
    // The new line runs from the kept end to the point, so its direction turns round when the old
    // start was the one moved.
    CTavLine* made = host.Drawing()->AddLineOnLayer(host.m_secondPoint, p, kModifyObject, 0, object->GetLayerId());
    Replace(host, *object, *made);
    host.SetRubberBand(-1, {});
    End(host);
}

// The edit mode chosen on the way decides what the saved points mean. For a new centre (mode 3)
// they are the old start and end, and step 2 is the last. For a moved end (modes 1 and 2) they are
// the kept end and the centre, and step 3 is the last. The object must be a CTavArc, as the cast
// is unchecked.
void ModifyArc(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& p,
               platform::DeviceContext* dc, int)
{
    using namespace detail_modifyobject;
    auto* arc = static_cast<CTavArc*>(object);
    ModifyState& state = State();
    if (host.Step() == 1) {
        double value = arc->GetArcData().radius;
        const int choice = AskProperty(host, ENTITY_ARC, arc->IsFullCircle() ? 1 : 0, value);
        if (choice == kChangeColor) {
            ChangeColor(host, *object, nullptr);
        } else if (choice == kEditEndPoint) {
            Highlight(host, *object, dc);
            // Mode 0 means that the end is still to be picked; step 2 then turns it into 1 or 2.
            state.arcEditMode = 0;
            host.EntryBar().SetPrompt(50150);
        } else if (choice == kEditCenterPoint) {
            Highlight(host, *object, dc);
            state.arcEditMode = 3;
            host.m_firstPoint = StartOf(*arc);
            host.m_secondPoint = EndOf(*arc);
            arctype_record data = arc->GetArcData();
            host.m_thirdPoint = {data.cx, data.cy, data.cz};
            // Set only after the mode and the saved points, because the preview reads all of them.
            state.modifyFeedback = 2;
            host.SetRubberBand(2, host.m_thirdPoint);
            host.EntryBar().SetPrompt(50151);
        } else if (choice == kEditRadius) {
            arctype_record data = arc->GetArcData();
            // Only the radius of the copied record changes, so centre and angles stay; no further
            // point is needed.
            data.radius = value;
            AddArcFor(host, *arc, data);
        } else if (choice >= 0) {
            End(host);
        }
        return;
    }
    if (host.Step() == 2 && state.arcEditMode == 3) {
        arctype_record data;
        if (ReshapedArc(host, 3, p, data) == 0) {
            platform::ShowMessageId(40542, platform::MB_OK);
            --host.Step();
            return;
        }
        AddArcFor(host, *arc, data);
        return;
    }
    if (host.Step() == 2) {
        rxyzcoord_record nearer{};
        object->GetNearerEnd(nearer, p);
        // The end nearer to the point moves and the other is kept. When both ends coincide, as on
        // a closed circle, the start is the one that moves.
        if (SamePoint(nearer, StartOf(*arc))) {
            state.arcEditMode = 1;
            host.m_firstPoint = EndOf(*arc);
        } else {
            state.arcEditMode = 2;
            host.m_firstPoint = StartOf(*arc);
        }
        const arctype_record& data = arc->GetArcData();
        host.m_secondPoint = {data.cx, data.cy, data.cz};
        state.modifyFeedback = 2;
        host.SetRubberBand(2, EndOf(*arc));
        host.EntryBar().SetPrompt(50153);
        return;
    }
    if (host.Step() != 3 || (state.arcEditMode != 1 && state.arcEditMode != 2))
        return;
    // Moving an end onto the kept one is refused here, with its own message, before any arc is
    // worked out.
    if (SamePoint(p, host.m_firstPoint)) {
        platform::ShowMessageId(40541, platform::MB_OK);
        --host.Step();
        return;
    }
    // The centre gives no direction for the ray on which the moved end lies.
    if (SamePoint(p, host.m_secondPoint)) {
        platform::ShowMessageId(40542, platform::MB_OK);
        --host.Step();
        return;
    }
    host.m_thirdPoint = p;
    arctype_record data;
    if (ReshapedArc(host, state.arcEditMode, p, data) == 0) {
        --host.Step();
        return;
    }
    AddArcFor(host, *arc, data);
}

// A contour offers its colour only, so the whole change is done at step 1 and later steps are
// ignored.
void ModifyContour(CCommandHost& host, CTavEntity* object, const rxyzcoord_record&,
                   platform::DeviceContext*, int)
{
    using namespace detail_modifyobject;
    if (host.Step() != 1)
        return;
    double value = 0.0;
    const int choice = AskProperty(host, ENTITY_CONTOUR, 0, value);
    if (choice == kChangeColor)
        ChangeColor(host, *object, static_cast<CContour*>(object));
    else if (choice >= 0)
        End(host);
}

// Step 1 makes the copy, step 2 picks a control point on it and step 3 takes the place for an
// insert or a move. A removal needs no third point and is carried out at step 2.
void ModifySpline(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& p,
                  platform::DeviceContext*, int)
{
    using namespace detail_modifyobject;
    CEntityList& drawing = *host.Drawing();
    ModifyState& state = State();
    // The list holds just the picked spline on the first call. Once it also has the copy, this
    // block must not run again, or a second copy would be made.
    if (host.Step() == 1 && host.m_idList.size() < 2) {
        auto* picked = static_cast<CTavSpline*>(object);
        std::unique_ptr<CTavEntity> clone = picked->Clone();
        // Taken before the clone is moved away: ownership passes to the drawing, while this
        // pointer goes on naming the same object.
        auto* copy = static_cast<CTavSpline*>(clone.get());
        const CLayer* layer = drawing.GetCurrentLayer();
        if (layer != nullptr) {
            copy->SetLineStyle(layer->GetLineStyle());
            copy->SetLineWidth(layer->GetLineWidth());
        }
        drawing.AddEntityWithUndo(std::move(clone), layer ? layer->GetColor2() : picked->GetColor(), 0);
        // One record holds the whole edit: Undo brings the picked spline
        // back and takes the copy away.
        CUndoRecord* record = drawing.BeginUndo(kModifyObject);
        record->AddId2(copy, 0);
        record->AddId(picked, 1);
        // The copy goes first, because ModifyObjectStep looks up entry 0 at each later step; the
        // picked spline is kept second for the cancel branch of SplinePopup.
        host.m_idList.assign({static_cast<unsigned>(copy->GetId()), static_cast<unsigned>(picked->GetId())});
        copy->ClearFitPointSelection();
        SplinePopup(host);
        return;
    }
    auto* copy = dynamic_cast<CTavSpline*>(object);
    if (copy == nullptr)
        return;
    if (host.Step() == 2) {
        // A miss repeats step 2, so the operation chosen in the popup stays in force.
        if (copy->SelectFitPoint(p, host.Aperture()) == 0) {
            ShowSplineMessage("Selected point is not a valid control point");
            --host.Step();
            return;
        }
        RedrawSpline(host);
        if (state.splinePointOp == 1) {
            host.EntryBar().SetPromptText("Specify a new control point");
        } else if (state.splinePointOp == 2) {
            host.EntryBar().SetPromptText("Select the destination point");
        } else if (state.splinePointOp == 3) {
            if (platform::DoMessageBox("Are you sure you want to remove the control point ?",
                                       platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
                // After a No the next point picks a control point again, still for removal.
                --host.Step();
                return;
            }
            const int ok = copy->RemoveFitPoint();
            ReportFit(*copy, ok, "Failed to remove control point");
            if (ok == 0) {
                // The step stays at 2, so the next point arrives as step 3. There the flag and the
                // operation keep it from inserting or moving anything, and it only clears the
                // marking and brings the popup back, which resets the flag.
                state.removeFailed = 1;
                return;
            }
            SplinePopup(host);
        }
        return;
    }
    if (host.Step() != 3)
        return;
    if (state.splinePointOp == 1 && state.removeFailed == 0)
        ReportFit(*copy, copy->InsertFitPoint(p), "Failed to insert control point");
    else if (state.splinePointOp == 2 && state.removeFailed == 0)
        ReportFit(*copy, copy->MoveFitPoint(p), "Failed to relocate control point");
    // Whether the refit worked or not, the marking is cleared and the popup opens again, so a
    // failed insert or move does not end the command.
    copy->ClearFitPointSelection();
    SplinePopup(host);
}

}  // namespace modifyobject
