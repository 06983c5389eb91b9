// The part and blank contours of the drawing.
#include "geometry/contour/PartBlank.h"

#include <memory>
#include <string>
#include <utility>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/drawing/CContourChainerLink.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CShapeKind.h"
#include "geometry/drawing/CUndoRecord.h"

namespace detail_partBlank {

using namespace detail_contourAlgo;

// The one command for which MakeShapeFromChain renumbers the members of the new contour.
constexpr int kFitCurveCommand = 20351;
constexpr int kDefineBlankCommand = 20116;


// Lets FillFromChain take grooves while it drops shapes of other kinds.
bool IsGrooveShape(const CTavEntity& e)
{
    return e.GetType() == ENTITY_SHAPE &&
           GetShapeSubTypeOf(&e) == CShapeKind::SHAPE_GROOVE;
}

// Copies of the chained members with the given attributes; they keep
// their direction of travel.
void FillFromChain(CContour& contour, const std::vector<CTavEntity*>& chain, int style, int width,
                   platform::COLORREF colour)
{
    for (CTavEntity* e : chain) {
        if (e == nullptr)
            continue;
        // Entities of other types are left out silently, so the contour can hold fewer members
        // than the chain.
        if (!IsLineOrArc(*e) && e->GetType() != ENTITY_UNDERCUT && !IsGrooveShape(*e))
            continue;
        // The attributes go on a clone, so the chained entities keep their own style, colour and
        // selection.
        std::unique_ptr<CTavEntity> copy = e->Clone();
        copy->SetDeleted(0);
        copy->SetSelected(0);
        copy->SetLineStyle(style);
        copy->SetLineWidth(width);
        copy->SetColor(colour);
        contour.AppendEntity(std::move(copy));
    }
}

// Ids follow list order without gaps: with a next id of 5, three members get 5, 6 and 7, and the
// next id becomes 8.
void RenumberFromNextId(CContour& contour)
{
    unsigned id = contour.GetNextId();
    for (auto& member : contour.GetMemberList().Entities())
        member->SetId(static_cast<int>(id++));
    contour.SetNextId(id);
}

// Kinds without a layer of their own go to the drawing's current layer.
int TargetLayer(CEntityList& drawing, int kind)
{
    switch (kind) {
    case SHAPE_KIND_BLANK: return CEntityList::LAYER_BLANK;
    case SHAPE_KIND_PART: return CEntityList::LAYER_PART;
    case SHAPE_KIND_FIXTURE: return CEntityList::LAYER_FIXTURE;
    default: return drawing.GetCurrentLayerId();
    }
}

// The user's checks of a part or blank below the axis: 0 declined, 1 kept
// as it was, 2 trimmed to the axis.
int CheckAxis(CContour& contour, int kind, const GeometryPromptHandler& ask)
{
    if (kind != SHAPE_KIND_BLANK && kind != SHAPE_KIND_PART)
        return 1;
    // The corner read below is a cached value, so the extents are refreshed first.
    contour.UpdateExtents();
    // Touching the axis, or passing it by no more than the tolerance, needs no question.
    if (!(contour.GetCachedMinCorner().y < -GetTolerance()))
        return 1;
    // Without a handler the answer is No, so a shape below the axis is then declined.
    if (!AskYes(ask, kind == SHAPE_KIND_PART ? kPartCrossesAxis : kBlankCrossesAxis))
        return 0;
    contour.TrimAtAxis();
    return 2;
}

// Kinds other than part and blank share the general contour text, here and in CreateText.
const CGeometryPrompt& ImproperText(int kind)
{
    if (kind == SHAPE_KIND_PART)
        return kImproperPartHowToDraw;
    return kind == SHAPE_KIND_BLANK ? kImproperBlankHowToDraw : kImproperContour;
}

const CGeometryPrompt& CreateText(int kind)
{
    if (kind == SHAPE_KIND_PART)
        return kCreatePart;
    return kind == SHAPE_KIND_BLANK ? kCreateBlank : kSaveContour;
}

// Empties the drawing's chainer when it goes.
struct ChainerClearing {
    CEntityList& drawing;
    // Copying is barred so that the chainer is cleared once, by the one object that guards the
    // call.
    ChainerClearing(const ChainerClearing&) = delete;
    ChainerClearing& operator=(const ChainerClearing&) = delete;
    ~ChainerClearing()
    {
        if (CContourChainerLink* chainer = drawing.GetContourChainer())
            chainer->Clear();
    }
};

// A blank starts on the axis: a line up from the axis goes in front.
void StartBlankOnAxis(CContour& contour)
{
    // A start at (50, 20) gets a line from (50, 0) to (50, 20). A contour without a start point,
    // or one that starts on or below the axis, stays as it is.
    rxyzcoord_record start;
    if (!contour.GetStartPoint(start) || !(start.y > GetTolerance()))
        return;
    auto line = std::make_unique<CTavLine>(rxyzcoord_record{start.x, 0.0, start.z}, start);
    line->SetId(static_cast<int>(contour.GetNextId()));
    contour.SetNextId(contour.GetNextId() + 1);
    // The line ends where the old first member begins, so at the front it keeps the chain
    // connected.
    contour.GetMemberList().Entities().push_front(std::move(line));
}

// Without a layer the contour keeps the colours it has.
void TakeLayerColours(CContour& contour, const CLayer* layer)
{
    if (layer != nullptr)
        contour.SetColors(layer->GetColor2(), layer->GetColor2(), layer->GetColor3(),
                          layer->GetColor4());
}

// The accepted blank replaces the old one: the old blank entities are
// erased (kept for undo) and the new reserved copy and blank are added, in
// that order, all in one undo record.
void StoreBlank(CEntityList& drawing, std::unique_ptr<CTavEntity> reserved,
                std::unique_ptr<CContour> blank)
{
    CUndoRecord* record = drawing.BeginUndo(kDefineBlankCommand);
    // This must run before the new entities are added; otherwise the new blank, which lies on the
    // same layer, would be erased too.
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted() && e->GetLayerId() == CEntityList::LAYER_BLANK)
            record->AddId(e.get(), 1);
    // The fixed id is how DrawPartAndBlankMirrored tells the reserved copy from the blank itself.
    reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    record->AddId2(drawing.Append(std::move(reserved)), 0);
    record->AddId2(drawing.Append(std::move(blank)), 0);
}

}  // namespace detail_partBlank

// Returns the id of the new shape, or 0 when the user declines or the contour is closed. The
// contour is built and questioned outside the drawing and appended only after the last refusal, so
// a refused shape is simply dropped.
int MakeShapeFromChain(CEntityList& drawing, const std::vector<CTavEntity*>& chain, int commandId,
                       int style, int width, platform::COLORREF colour, int kind,
                       const GeometryPromptHandler& ask)
{
    namespace d = detail_partBlank;
    auto contour = std::make_unique<CContour>();
    d::FillFromChain(*contour, chain, style, width, colour);
    CLayer* layer = drawing.GetLayer(kind);
    // The chain stays shown while its questions are asked and goes when
    // the shape is made or refused.
    d::ChainerClearing clearing{drawing};
    // Comes before the blank's axis line is added, so that line takes its id after the renumbered
    // members.
    if (commandId == d::kFitCurveCommand)
        d::RenumberFromNextId(*contour);
    contour->SetId(static_cast<int>(drawing.GetNextId()));
    contour->SetColor(layer != nullptr ? layer->GetColor2() : colour);
    contour->SetLineStyle(style);
    contour->SetLineWidth(width);
    contour->SetLayerId(d::TargetLayer(drawing, kind));
    if (kind == SHAPE_KIND_BLANK)
        contour->ExplodeShapes();
    rxyzcoord_record start;
    contour->Validate(0, start, GetTolerance());
    const int axis = d::CheckAxis(*contour, kind, ask);
    if (axis == 0)
        return 0;
    // Tested after the trim at the axis, so it judges the shape as it would be stored.
    if (contour->IsClosed()) {
        Tell(ask, d::ImproperText(kind));
        return 0;
    }
    if (kind == SHAPE_KIND_BLANK)
        d::StartBlankOnAxis(*contour);
    // After a trim the user has already said Yes once and is not asked again. Without a handler
    // this refuses each shape that gets here.
    if (axis != 2 && !AskYes(ask, d::CreateText(kind)))
        return 0;
    std::unique_ptr<CTavEntity> reserved;
    // Cloned after the axis line is added but before the layer colours and the drawing height are
    // applied, so the reserved copy has the line and lacks those two changes.
    if (kind == SHAPE_KIND_BLANK)
        reserved = contour->Clone();
    d::TakeLayerColours(*contour, layer);
    contour->SetZ(drawing.GetDrawingZ());
    // Read now because the pointer is empty once the contour has been moved into the drawing.
    const int id = contour->GetId();
    if (kind == SHAPE_KIND_BLANK) {
        d::StoreBlank(drawing, std::move(reserved), std::move(contour));
    } else {
        CTavEntity* added = drawing.Append(std::move(contour));
        // An undo record is opened here for a plain contour only; StoreBlank opens the one for a
        // blank.
        if (kind == SHAPE_KIND_CONTOUR)
            drawing.BeginUndo(commandId)->AddId(added, 0);
    }
    // The counter moves on only here, so a refused shape uses up no id.
    drawing.SetNextId(drawing.GetNextId() + 1);
    drawing.SetModified(1);
    return id;
}

// An id of 0 takes the first contour on the part layer that is not deleted; another id must match.
// Null when there is none.
CContour* GetPartContour(CEntityList& drawing, int id)
{
    for (auto& e : drawing.Entities()) {
        if (e->IsDeleted() || e->GetType() != ENTITY_CONTOUR ||
            e->GetLayerId() != CEntityList::LAYER_PART)
            continue;
        if (id == 0 || e->GetId() == id)
            return static_cast<CContour*>(e.get());
    }
    return nullptr;
}

// The layer colours come after the copy, so that they replace those brought over from the source.
void CopyAsBlank(CEntityList& drawing, CContour& target, const CContour& contour)
{
    target.Copy(contour);
    detail_partBlank::TakeLayerColours(target, drawing.GetLayer(CEntityList::LAYER_BLANK));
}

// Overwrites the existing blank in place, so pointers to it stay good. Without a blank, or when it
// is not a contour, nothing happens.
void SetBlankContour(CEntityList& drawing, const CContour& contour)
{
    CTavEntity* blank = drawing.GetBlankContour();
    if (blank == nullptr || blank->GetType() != ENTITY_CONTOUR)
        return;
    CopyAsBlank(drawing, static_cast<CContour&>(*blank), contour);
}

// Layer 0 stands for all layers. With useGiven 0 the four colours passed in are ignored and each
// entity takes those of its own layer.
void ApplyLayerColors(CEntityList& drawing, int layerId, int useGiven, platform::COLORREF c1,
                      platform::COLORREF c2, platform::COLORREF c3, platform::COLORREF c4)
{
    for (auto& owned : drawing.Entities()) {
        CTavEntity& e = *owned;
        if (e.IsDeleted() || e.IsHidden() || (layerId != 0 && e.GetLayerId() != layerId))
            continue;
        // Fresh copies for each entity, so one layer's colours do not carry over to the next.
        platform::COLORREF k1 = c1, k2 = c2, k3 = c3, k4 = c4;
        if (useGiven == 0) {
            const CLayer* layer = drawing.GetLayer(e.GetLayerId());
            if (layer == nullptr)
                continue;
            k1 = layer->GetColor();
            k2 = layer->GetColor2();
            k3 = layer->GetColor3();
            k4 = layer->GetColor4();
        }
        // The type decides which of the four colours applies; a contour takes three of them at
        // once, and types not listed keep theirs.
        switch (e.GetType()) {
        case ENTITY_LINE:
        case ENTITY_ARC:
        case ENTITY_TEXT: e.SetColor(k1); break;
        case ENTITY_UNDERCUT: e.SetColor(k4); break;
        case ENTITY_CONTOUR: static_cast<CContour&>(e).SetColors(k2, k2, k3, k4); break;
        case ENTITY_SHAPE: e.SetColor(k3); break;
        case ENTITY_POINT_PATTERN: e.SetColor(k2); break;
        default: break;
        }
    }
}

void DrawContourAndMirror(platform::DrawingTarget& gl, CContour& contour)
{
    contour.DrawGL(gl);
    // Mirroring changes the entity, so it is done on a clone that is dropped after drawing.
    std::unique_ptr<CTavEntity> mirror = contour.Clone();
    mirror->Mirror(0.0, 0.0, 0.0, 0.0);
    mirror->DrawGL(gl);
}

void DrawPartAndBlankMirrored(CEntityList& drawing, platform::DrawingTarget& gl, int useReserved,
                              int drawBlank, int drawPart)
{
    for (auto& owned : drawing.Entities()) {
        CTavEntity& e = *owned;
        if (e.IsDeleted())
            continue;
        bool draw = false;
        if (e.GetLayerId() == CEntityList::LAYER_PART)
            draw = drawPart == 1;
        else if (e.GetLayerId() == CEntityList::LAYER_BLANK && drawBlank == 1)
            draw = (useReserved != 0) == (e.GetId() == CEntityList::RESERVED_BLANK_ID);
        if (!draw)
            continue;
        e.DrawGL(gl);
        std::unique_ptr<CTavEntity> mirror = e.Clone();
        mirror->Mirror(0.0, 0.0, 0.0, 0.0);
        mirror->DrawGL(gl);
    }
}
