/*
 * Runs the drawing and modifying of shapes as commands that advance by steps. Start opens the
 * dialog, keeps the accepted values in ui.m_values and sets a preview; Step later builds the real
 * shape from those values at the given point. Modify opens the same dialogs on a picked shape and
 * replaces it with a changed copy, either in place or at a point asked for next. Rectangles
 * defined by two corners skip the dialog and take points only. Between calls the state lives in
 * the host's step and points and in ui.m_values, so later steps depend on earlier ones.
 */
#include "commands/shapes/ShapeCommands.h"

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/ObjectModifiers.h"
#include "geometry/objects/shapes/CircRing.h"
#include "geometry/objects/shapes/Clamp.h"
#include "geometry/objects/shapes/Groove.h"
#include "geometry/objects/shapes/Polygon.h"
#include "geometry/objects/shapes/Rect.h"
#include "geometry/objects/shapes/RectRing.h"
#include "geometry/objects/shapes/Slot.h"
#include "geometry/objects/shapes/Track.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CUndoRecord.h"
#include "platform/base/Numbers.h"

namespace detail_shapeCommands {

using namespace shapecommands;

// Null until RegisterShapeModifiers sets it; ModifyThroughLookup then just ends the command.
ShapeDialogsLookup g_lookup = nullptr;

// The answer 0 means no prompt, and PointEntry then leaves the entry bar's prompt alone.
unsigned PromptOf(int commandId)
{
    switch (commandId) {
    case kRectangleCentre: return 50035;
    case kRectangleCorner: return 50036;
    case kRectangleCorners: return 50037;
    case kTrack: return 50261;
    case kPolygon: return 50262;
    case kSlot: return 50121;
    case kRectRing: return 50189;
    case kCircRing: return 50188;
    case kClamp: return 50238;
    case kGroove: return 50015;
    default: return 0;
    }
}

// Passing 2 picks the layer's second colour and any other number the third; without a current
// layer the answer is white.
platform::COLORREF LayerColour(CEntityList& drawing, int which)
{
    CLayer* layer = drawing.GetCurrentLayer();
    if (layer == nullptr)
        return 0xFFFFFF;
    return which == 2 ? layer->GetColor2() : layer->GetColor3();
}

void PointEntry(CCommandHost& host, unsigned prompt)
{
    CEntryBar& bar = host.EntryBar();
    bar.EnablePointEntry(1);
    bar.EnableAbsoluteEntry(1);
    // Polar and relative entry are off because there is no earlier point to measure from;
    // CornersStep turns them on after the first corner.
    bar.EnablePolarEntry(0);
    bar.EnableRelativeEntry(0);
    if (prompt != 0)
        bar.SetPrompt(prompt);
    host.SetInputMode(1);
}

// Sets neither the profile option nor the boundary: callers choose the option and build
// afterwards.
void ApplyGroove(CTavGroove& groove, const CShapeValues& v)
{
    groove.SetDimensions(v.depth, v.width, v.sideAngle, v.top, v.base);
    groove.SetCornerKinds(v.topKind, v.baseKind);
    groove.SetGrooveType(v.grooveType);
    groove.SetColor(v.colour);
}

// The values of the command's dialog given to a shape of its class, with
// the point as its reference point.
void Apply(CShapeBase& shape, int commandId, const CShapeValues& v, const rxyzcoord_record& p)
{
    // The clamp is tested before the rectangle because it derives from it; the other way round, a
    // clamp would be taken for a plain rectangle and lose its height and bottom.
    if (auto* clamp = dynamic_cast<CFixtureClamp*>(&shape)) {
        clamp->SetParameters(v.length, v.breadth, v.height, v.bottomZ, v.angle, p);
    } else if (auto* rect = dynamic_cast<CTavRectangle*>(&shape)) {
        // The command id goes along with the sizes. From ReplaceShape it is kModifyObject and not
        // one of the rectangle commands.
        rect->SetParameters(v.length, v.breadth, v.radius, v.angle, p, commandId);
    } else if (auto* track = dynamic_cast<CTavTrack*>(&shape)) {
        track->SetParameters(v.length, v.radius, v.angle, p);
    } else if (auto* polygon = dynamic_cast<CTavPolygon*>(&shape)) {
        // Mode 1 sizes the polygon by v.diameter; otherwise v.length is the length of one side.
        if (v.sizeMode == 1)
            polygon->SetByOuterDiameter(v.sides, v.radius, v.angle, v.diameter, p);
        else
            polygon->SetBySideLength(v.sides, v.radius, v.angle, v.length, p);
        // A modified polygon keeps the size the user gave last, so that the
        // next Modify object opens on that field.
        polygon->SetDefinitionMode(v.sizeMode == 1 ? 1 : 0);
    } else if (auto* slot = dynamic_cast<CTavSlot*>(&shape)) {
        slot->SetParameters(v.length, v.breadth, v.angle, p);
    } else if (auto* rectRing = dynamic_cast<CTavRectRing*>(&shape)) {
        // For both rings v.radius carries the width; DialogOf fills it the same way.
        rectRing->SetParameters(v.length, v.breadth, v.radius, v.angle, p);
    } else if (auto* circRing = dynamic_cast<CTavCircularRing*>(&shape)) {
        circRing->SetParameters(v.diameter, v.radius, p);
    } else if (auto* groove = dynamic_cast<CTavGroove*>(&shape)) {
        groove->SetStartPoint(p);
        ApplyGroove(*groove, v);
    }
}

// Gives an empty shape without values or boundary. The three rectangle commands share one class,
// and an unknown id gives null.
std::unique_ptr<CShapeBase> NewShape(int commandId)
{
    switch (commandId) {
    case kRectangleCentre:
    case kRectangleCorner:
    case kRectangleCorners: return std::make_unique<CTavRectangle>();
    case kTrack: return std::make_unique<CTavTrack>();
    case kPolygon: return std::make_unique<CTavPolygon>();
    case kSlot: return std::make_unique<CTavSlot>();
    case kRectRing: return std::make_unique<CTavRectRing>();
    case kCircRing: return std::make_unique<CTavCircularRing>();
    case kClamp: return std::make_unique<CFixtureClamp>();
    case kGroove: return std::make_unique<CTavGroove>();
    default: return nullptr;
    }
}

// A shape of the command with the values at the point, its boundary built;
// a groove for the drawing (option 1) or as a drag image (option 0).
std::unique_ptr<CShapeBase> MakeShape(int commandId, const CShapeValues& v,
                                      const rxyzcoord_record& p, int grooveOption)
{
    std::unique_ptr<CShapeBase> shape = NewShape(commandId);
    if (!shape)
        return nullptr;
    // Values, groove option and colour all go in before BuildProfile, since the boundary is
    // derived from them.
    Apply(*shape, commandId, v, p);
    if (auto* polygon = dynamic_cast<CTavPolygon*>(shape.get()))
        polygon->SetDefinitionMode(v.sizeMode == 1 ? 1 : 0);
    if (auto* groove = dynamic_cast<CTavGroove*>(shape.get()))
        groove->SetProfileOption(grooveOption);
    shape->SetColor(v.colour);
    shape->BuildProfile(commandId, v.colour);
    return shape;
}

rxyzcoord_record Origin(CCommandHost& host)
{
    CEntityList* drawing = host.Drawing();
    // The drawing's working height is used, or 0 when there is no drawing.
    return rxyzcoord_record{0.0, 0.0, drawing ? drawing->GetDrawingZ() : 0.0};
}

void Finish(CCommandHost& host, CShapeDialogs& ui)
{
    // Preview and rubber band are cleared before the command ends, and the repaint comes last, so
    // it already shows the view without them.
    ui.SetPreview(nullptr);
    host.SetRubberBand(-1, rxyzcoord_record{});
    host.Done();
    host.Invalidate();
}

void StartCorners(CCommandHost& host)
{
    PointEntry(host, 50037);
}

void CornersStep(CCommandHost& host, CShapeDialogs& ui, const rxyzcoord_record& p)
{
    CEntityList* drawing = host.Drawing();
    // The first corner only prepares the second: it becomes the reference for relative entry and
    // the anchor of the band. Returning here, and not through Finish, keeps the command running.
    if (host.Step() == 1) {
        CEntryBar& bar = host.EntryBar();
        bar.EnableRelativeEntry(1);
        bar.EnablePolarEntry(1);
        bar.SetPrompt(25812);
        bar.SetReferencePoint(p.x, p.y, p.z);
        host.m_firstPoint = p;
        host.SetRubberBand(4, p);
        return;
    }
    // The rectangle is added on step 2 only, but a missing drawing or any other step still falls
    // through to Finish, so the command ends.
    if (host.Step() == 2 && drawing != nullptr) {
        host.m_secondPoint = p;
        // There is no dialog to ask for a colour, so the current layer supplies it.
        const platform::COLORREF colour = LayerColour(*drawing, 3);
        auto rect = std::make_unique<CTavRectangle>();
        rect->SetCorners(host.m_firstPoint, p);
        rect->BuildProfile(kRectangleCorners, colour);
        drawing->AddEntityOnLayer(std::move(rect), kRectangleCorners, colour, 1, 0);
    }
    Finish(host, ui);
}

// Puts the changed copy in the place of the picked object: one undo record
// of Modify object lists the copy and the picked object, which stays in
// the drawing erased.
void Replace(CEntityList& drawing, CTavEntity* picked, std::unique_ptr<CTavEntity> copy,
             platform::COLORREF colour)
{
    // Adding moves the copy away, so from here it is reached by its id; the picked object's layer
    // is kept.
    const int id = drawing.AddEntityOnLayer(std::move(copy), kModifyObject, colour, 0,
                                            picked->GetLayerId());
    CUndoRecord* record = drawing.BeginUndo(kModifyObject);
    record->AddId2(drawing.FindById(id), 0);
    record->AddId(picked, 1);
}

// The clamp goes onto the Fixture layer in that layer's colour, line style
// and width, its boundary built for the clamp command; one record of Modify
// object takes it and the picked clamp, so one Undo gives the old clamp back.
void ReplaceClamp(CEntityList& drawing, CFixtureClamp& picked, const CShapeValues& v,
                  const rxyzcoord_record& centre)
{
    auto copy = picked.Clone();
    // The raw pointer is for filling in the copy while the unique_ptr still owns it, and is not
    // used after the move.
    auto* clamp = static_cast<CFixtureClamp*>(copy.get());
    // The clone brings the old outline with it, and this must go before BuildProfile makes the new
    // one.
    clamp->ClearProfile();
    clamp->SetParameters(v.length, v.breadth, v.height, v.bottomZ, v.angle, centre);
    CLayer* layer = drawing.GetLayer(CEntityList::LAYER_FIXTURE);
    // The dialog's colour is not used for a clamp; white stands in when the Fixture layer is
    // missing.
    const platform::COLORREF colour = layer ? layer->GetColor3() : 0xFFFFFF;
    clamp->SetDefinitionKind(1);
    clamp->SetColor(colour);
    clamp->BuildProfile(kClamp, colour);
    const int id =
        drawing.AddEntityOnLayer(std::move(copy), kClamp, colour, 0, CEntityList::LAYER_FIXTURE);
    CUndoRecord* record = drawing.BeginUndo(kModifyObject);
    record->AddId2(drawing.FindById(id), 0);
    record->AddId(&picked, 1);
}

void ReplaceGroove(CCommandHost& host, CTavGroove& picked, const CShapeValues& v,
                   const rxyzcoord_record& start)
{
    CEntityList& drawing = *host.Drawing();
    auto copy = picked.Clone();
    auto* groove = static_cast<CTavGroove*>(copy.get());
    groove->SetStartPoint(start);
    ApplyGroove(*groove, v);
    // Option 1 marks a groove meant for the drawing and must be set before the boundary is
    // rebuilt.
    groove->SetProfileOption(1);
    // The boundary takes the current layer's second colour, while the groove itself keeps v.colour
    // from ApplyGroove.
    groove->RebuildProfile(kModifyObject, LayerColour(drawing, 2));
    const int id = drawing.AddEntityForCommand(std::move(copy), kModifyObject, 0, 1, v.colour,
                                               picked.GetLayerId());
    CUndoRecord* record = drawing.BeginUndo(kModifyObject);
    record->AddId2(drawing.FindById(id), 0);
    record->AddId(&picked, 1);
}

// The dialog command whose dialog a picked shape opens, its question and
// its values; 0 when the object has no dialog flow.
int DialogOf(const CShapeBase& shape, CShapeValues& v, rxyzcoord_record& base, unsigned& question)
{
    // The default question; corner rectangles, slots and grooves replace it with their own.
    question = 50085;
    v.colour = shape.GetColor();
    // Again the clamp comes before its base class, or it would open the rectangle dialog.
    if (auto* clamp = dynamic_cast<const CFixtureClamp*>(&shape)) {
        clamp->GetParameters(v.length, v.breadth, v.height, v.bottomZ, v.angle, base);
        return kClamp;
    }
    if (auto* rect = dynamic_cast<const CTavRectangle*>(&shape)) {
        rect->GetParameters(v.length, v.breadth, v.radius, v.angle, base);
        if (rect->GetDefinitionKind() == CTavRectangle::KIND_CENTRE)
            return kRectangleCentre;
        if (rect->GetDefinitionKind() == CTavRectangle::KIND_CORNER) {
            question = 50086;
            return kRectangleCorner;
        }
        // A rectangle defined by two corners ends here; Modify has already sent it to
        // ModifyCorners.
        return 0;
    }
    if (auto* track = dynamic_cast<const CTavTrack*>(&shape)) {
        track->GetParameters(v.length, v.radius, v.angle, base);
        return kTrack;
    }
    // The shapes below do not return a position with their sizes, so the centre is fetched first.
    // The groove then overwrites it with its start point.
    shape.GetCentre(base);
    if (auto* polygon = dynamic_cast<const CTavPolygon*>(&shape)) {
        v.sizeMode = polygon->GetDefinitionMode();
        // Both sizes are read whatever the mode, so diameter and side length are both filled in;
        // sizeMode tells which one defines the polygon.
        polygon->GetByOuterDiameter(v.sides, v.radius, v.angle, v.diameter);
        polygon->GetBySideLength(v.sides, v.radius, v.angle, v.length);
        return kPolygon;
    }
    if (auto* slot = dynamic_cast<const CTavSlot*>(&shape)) {
        v.length = slot->GetLength();
        v.breadth = slot->GetBreadth();
        v.angle = slot->GetRotation();
        question = 50167;
        return kSlot;
    }
    if (auto* ring = dynamic_cast<const CTavRectRing*>(&shape)) {
        ring->GetParameters(v.length, v.breadth, v.radius, v.angle);
        return kRectRing;
    }
    if (auto* ring = dynamic_cast<const CTavCircularRing*>(&shape)) {
        // The width goes into v.radius, where Apply looks for it.
        ring->GetParameters(v.diameter, v.radius);
        return kCircRing;
    }
    if (auto* groove = dynamic_cast<const CTavGroove*>(&shape)) {
        groove->GetGrooveStartPoint(base);
        groove->GetDimensions(v.depth, v.width, v.sideAngle, v.top, v.base);
        groove->GetCornerKinds(v.topKind, v.baseKind);
        v.grooveType = groove->GetGrooveType();
        question = 50088;
        return kGroove;
    }
    return 0;
}

// The changed copy of the picked shape at the reference point.
void ReplaceShape(CCommandHost& host, CShapeBase& picked, const CShapeValues& v,
                  const rxyzcoord_record& at)
{
    // Modify returns early without a drawing, so the pointer can be followed here.
    CEntityList& drawing = *host.Drawing();
    // Clamps and grooves go their own ways, because the first changes layer and colour and the
    // second needs a profile option.
    if (auto* clamp = dynamic_cast<CFixtureClamp*>(&picked)) {
        ReplaceClamp(drawing, *clamp, v, at);
        return;
    }
    if (auto* groove = dynamic_cast<CTavGroove*>(&picked)) {
        ReplaceGroove(host, *groove, v, at);
        return;
    }
    // The changes are made on a clone; the picked shape keeps its old values, which the undo
    // record depends on.
    auto copy = picked.Clone();
    auto* shape = static_cast<CShapeBase*>(copy.get());
    Apply(*shape, kModifyObject, v, at);
    shape->SetColor(v.colour);
    // Rebuilt and not just built, as the clone already carries the old boundary.
    shape->RebuildProfile(kModifyObject, v.colour);
    Replace(drawing, &picked, std::move(copy), v.colour);
}

void ModifyCorners(CCommandHost& host, CShapeDialogs& ui, CTavRectangle& rect,
                   const rxyzcoord_record& point)
{
    rxyzcoord_record c1{}, c2{};
    // The present corners are offered as entry text, so the user can confirm an unchanged corner.
    // A corner at (10, 20) appears as 10.000000,20.000000.
    rect.GetCorners(c1, c2);
    CEntryBar& bar = host.EntryBar();
    // Step 1 belongs to the pick, so its point is not used. The new corners arrive with steps 2
    // and 3, which is why they are kept in m_secondPoint and m_thirdPoint.
    if (host.Step() == 1) {
        PointEntry(host, 25811);
        bar.SetEntryText(platform::FormatC("%f,%f", c1.x, c1.y));
    } else if (host.Step() == 2) {
        PointEntry(host, 25812);
        bar.SetEntryText(platform::FormatC("%f,%f", c2.x, c2.y));
        host.m_secondPoint = point;
        host.SetRubberBand(4, point);
    } else if (host.Step() == 3) {
        host.m_thirdPoint = point;
        auto copy = rect.Clone();
        auto* changed = static_cast<CTavRectangle*>(copy.get());
        // The first new corner comes from the host, where the previous call left it.
        changed->SetCorners(host.m_secondPoint, point);
        changed->RebuildProfile(kModifyObject, rect.GetColor());
        // Removes the old corner's text, which would otherwise remain in the entry bar.
        bar.SetEntryText(std::string());
        Replace(*host.Drawing(), &rect, std::move(copy), rect.GetColor());
        Finish(host, ui);
    }
}

}  // namespace detail_shapeCommands

namespace shapecommands {

void Start(CCommandHost& host, CShapeDialogs& ui, int commandId)
{
    namespace d = detail_shapeCommands;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr) {
        host.Done();
        return;
    }
    // This command has no dialog and no preview; CornersStep does the rest.
    if (commandId == kRectangleCorners) {
        d::StartCorners(host);
        return;
    }
    CShapeValues values;
    values.colour = d::LayerColour(*drawing, 3);
    if (commandId == kClamp) {
        // A new clamp starts from the last one placed.
        if (auto* last = dynamic_cast<CFixtureClamp*>(drawing->FindClamp(0))) {
            // GetParameters needs somewhere to put the centre, but the new clamp takes only sizes
            // and angle from the last one.
            rxyzcoord_record centre{};
            last->GetParameters(values.length, values.breadth, values.height, values.bottomZ,
                                values.angle, centre);
        }
    }
    // Nothing has been shown yet, so a cancelled dialog needs only Done and not Finish.
    if (!ui.EditShape(commandId, values, false)) {
        host.Done();
        return;
    }
    // A colour taken over from the dialog is replaced by the layer's for a clamp.
    if (commandId == kClamp)
        values.colour = d::LayerColour(*drawing, 3);
    // Step runs in a later call and reads the values from here.
    ui.m_values = values;
    // Built at x and y 0, so the preview's coordinates are measured from its reference point;
    // option 0 gives the drag image of a groove.
    ui.SetPreview(d::MakeShape(commandId, values, d::Origin(host), 0));
    host.SetRubberBand(-1, d::Origin(host));
    d::PointEntry(host, d::PromptOf(commandId));
    host.Invalidate();
}

void Step(CCommandHost& host, CShapeDialogs& ui, const rxyzcoord_record& point,
          platform::DeviceContext*, int)
{
    namespace d = detail_shapeCommands;
    const int commandId = host.CurrentCommand();
    CEntityList* drawing = host.Drawing();
    if (commandId == kRectangleCorners) {
        d::CornersStep(host, ui, point);
        return;
    }
    // The shape is placed on the first point, and Finish below runs in any case, so the command
    // never waits for a second one.
    if (host.Step() == 1 && drawing != nullptr) {
        const CShapeValues& v = ui.m_values;
        host.m_tempEntities.DeleteAll();
        // The clamp goes in through AddClamp with its parameters only; no colour is set and no
        // boundary built here.
        if (commandId == kClamp) {
            auto clamp = std::make_unique<CFixtureClamp>();
            clamp->SetParameters(v.length, v.breadth, v.height, v.bottomZ, v.angle, point);
            drawing->AddClamp(std::move(clamp));
        } else if (commandId == kGroove) {
            // The groove's undo record is opened before the groove is added, and its entity is
            // entered once the id is known.
            CUndoRecord* record = drawing->BeginUndo(kGroove);
            auto groove = d::MakeShape(commandId, v, point, 1);
            const int id =
                drawing->AddEntityForCommand(std::move(groove), kGroove, 0, 1, v.colour, 0);
            record->AddId2(drawing->FindById(id), 0);
        } else if (auto shape = d::MakeShape(commandId, v, point, 1)) {
            // Reached only when MakeShape gave a shape; an unknown command id adds nothing.
            drawing->AddEntityOnLayer(std::move(shape), commandId, v.colour, 1, 0);
        }
    }
    d::Finish(host, ui);
}

void Modify(CCommandHost& host, CShapeDialogs& ui, CTavEntity* object,
            const rxyzcoord_record& point)
{
    namespace d = detail_shapeCommands;
    auto* shape = dynamic_cast<CShapeBase*>(object);
    if (shape == nullptr || host.Drawing() == nullptr)
        return;
    auto* rect = dynamic_cast<CTavRectangle*>(shape);
    // A clamp also passes the rectangle cast, so it is excluded by name and goes to its dialog
    // whatever its definition kind.
    if (rect != nullptr && dynamic_cast<CFixtureClamp*>(shape) == nullptr &&
        rect->GetDefinitionKind() == CTavRectangle::KIND_CORNERS) {
        d::ModifyCorners(host, ui, *rect, point);
        return;
    }
    CShapeValues values;
    rxyzcoord_record base{};
    unsigned question = 0;
    // Runs on every step, since values and base are local. On step 2 only the check for 0 matters,
    // as the edited values come from ui.m_values.
    const int dialog = d::DialogOf(*shape, values, base, question);
    if (dialog == 0) {
        host.Done();
        return;
    }
    // This point is the new position, asked for after the answer Yes on step 1.
    if (host.Step() == 2) {
        d::ReplaceShape(host, *shape, ui.m_values, point);
        d::Finish(host, ui);
        return;
    }
    if (host.Step() != 1)
        return;
    // The last argument is true for an existing shape, where Start passes false. Cancelling leaves
    // the picked shape as it was.
    if (!ui.EditShape(dialog, values, true)) {
        d::Finish(host, ui);
        return;
    }
    // No applies the values at the old reference point at once, Yes asks for a new point, and any
    // other answer drops the changes.
    const int answer = ui.Ask(question);
    if (answer == CShapeDialogs::ANSWER_NO) {
        d::ReplaceShape(host, *shape, values, base);
        d::Finish(host, ui);
        return;
    }
    if (answer != CShapeDialogs::ANSWER_YES) {
        d::Finish(host, ui);
        return;
    }
    // Kept for step 2, when the locals of this call are gone.
    ui.m_values = values;
    const unsigned prompt = dialog == kGroove ? 50015 : 50016;
    d::PointEntry(host, prompt);
    // The old reference point is offered as text, so confirming it leaves the shape in place.
    host.EntryBar().SetEntryText(platform::FormatC("%f,%f", base.x, base.y));
    // A separate copy, so the white given to a clamp's preview does not get into the values stored
    // for step 2.
    CShapeValues preview = values;
    if (dialog == kClamp)
        preview.colour = 0xFFFFFF;
    auto image = d::MakeShape(dialog, preview, d::Origin(host), 0);
    ui.SetPreview(std::move(image));
    host.Invalidate();
}

}  // namespace shapecommands

namespace detail_shapeCommands {

bool IsShape(const CTavEntity* object)
{
    // Gives false for a null object too, since the cast of null is null.
    return dynamic_cast<const CShapeBase*>(object) != nullptr;
}

void ModifyThroughLookup(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& point,
                         platform::DeviceContext*, int)
{
    // The dialogs are looked up per host at the time of the call, so they need not exist when the
    // modifier is registered.
    CShapeDialogs* ui = g_lookup != nullptr ? g_lookup(host) : nullptr;
    if (ui == nullptr) {
        host.Done();
        return;
    }
    shapecommands::Modify(host, *ui, object, point);
}

}  // namespace detail_shapeCommands

void RegisterShapeModifiers(ShapeDialogsLookup lookup)
{
    // Stored before registration, so the lookup is in place as soon as the modifier can be called.
    detail_shapeCommands::g_lookup = lookup;
    modifyobject::RegisterModifier(&detail_shapeCommands::IsShape,
                                   &detail_shapeCommands::ModifyThroughLookup);
}
