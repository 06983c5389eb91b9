// Entity creation on layers: where each new entity takes its layer, colour,
// style and width from, and whether it is recorded for undo.
#include "geometry/drawing/CEntityList.h"

#include <vector>

#include "geometry/contour/Contour.h"

#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CPointPatternMarker.h"
#include "geometry/drawing/CRectangleProfile.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/CTavText.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/ClassRegistry.h"

namespace detail_entityListCreate {

constexpr int kDrawLabel = 20091;
constexpr int kDrawText = 20054;
constexpr int kDrawGroove = 20263;
constexpr int kPocketMilling = 20093;
constexpr int kDefineClamp = 20118;
constexpr int kDefineBlank = 20116;
constexpr int kDefinePart = 20337;
constexpr int kFitCurve = 20351;
constexpr int kWindowContour = 20393;
// Looked up by name in the class registry at run time, so it has to match the registered name
// exactly.
const char* const kRandomPatternClass = "CPointPatternRandom";
constexpr platform::COLORREF kTextStyleColor = 0xFF0000;
const char* const kDefaultFont = "Courier New";

// With no layer the entity keeps the line style and width it already had.
void TakeLayerPen(CTavEntity& e, const CLayer* layer)
{
    if (layer == nullptr)
        return;
    e.SetLineStyle(layer->GetLineStyle());
    e.SetLineWidth(layer->GetLineWidth());
}

// The colour is a separate argument because callers differ in which layer colour they use, and
// some pass their own. It is set even when there is no layer, while the layer id is then left
// alone.
void TakeLayer(CTavEntity& e, const CLayer* layer, platform::COLORREF colour)
{
    if (layer != nullptr)
        e.SetLayerId(layer->GetId());
    e.SetColor(colour);
    TakeLayerPen(e, layer);
}

// Copies layer id, colour, style and width from the model's own values, so a change made to the
// model apart from its layer carries over.
void TakeModel(CTavEntity& e, const CTavEntity& model)
{
    e.SetLayerId(model.GetLayerId());
    e.SetColor(model.GetColor());
    e.SetLineStyle(model.GetLineStyle());
    e.SetLineWidth(model.GetLineWidth());
}

// Leaves the layer id untouched; callers that need a layer set it themselves.
inline void TakePen(CTavEntity& e, int style, int width, platform::COLORREF colour)
{
    e.SetColor(colour);
    e.SetLineStyle(style);
    e.SetLineWidth(width);
}

}  // namespace detail_entityListCreate

// Layer id 0 stands for the current layer. The result can be null, and callers choose a fallback
// colour or refuse the entity in that case.
CLayer* CEntityList::ResolveLayer(int layerId)
{
    return layerId == 0 ? GetCurrentLayer() : GetLayer(layerId);
}

// Steps 3 and 5 to 8 of every add: id, append, undo record, next id, modified.
CTavEntity* CEntityList::AddResolved(EntityPtr entity, CLayer*, int commandId, int undo,
                                     int modified)
{
    // Callers that read the id straight from the result must therefore pass a real entity.
    if (!entity)
        return nullptr;
    // The id is set before Append takes ownership, because entity is empty after the move and
    // later steps must go through added.
    entity->SetId(static_cast<int>(m_nNextId));
    CTavEntity* added = Append(std::move(entity));
    // Exactly 1 asks for an undo record; other values do not. If BeginUndo gives no record, the
    // entity is still added, just without one.
    if (undo == 1)
        if (CUndoRecord* record = BeginUndo(commandId))
            record->AddId(added, 0);
    // The counter moves on after the id has been used: with a next id of 5 the entity gets 5 and
    // the following one 6.
    ++m_nNextId;
    if (modified)
        SetModified(1);
    return added;
}

// Takes colour, style and width from the resolved layer, or the colour 0xFFFFFF when there is
// none. The list is marked modified whether or not undo is asked for.
CTavLine* CEntityList::AddLineOnLayer(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                      int commandId, int undo, int layerId)
{
    CLayer* layer = ResolveLayer(layerId);
    auto line = std::make_unique<CTavLine>(p1, p2);
    detail_entityListCreate::TakeLayer(*line, layer, layer ? layer->GetColor() : 0xFFFFFF);
    return static_cast<CTavLine*>(AddResolved(std::move(line), layer, commandId, undo, 1));
}

// The plain form sets no layer or pen, records no undo and does not mark the list as modified; the
// line keeps what its constructor gave it.
int CEntityList::AddLine(const rxyzcoord_record& p1, const rxyzcoord_record& p2)
{
    return AddResolved(std::make_unique<CTavLine>(p1, p2), nullptr, 0, 0, 0)->GetId();
}

int CEntityList::AddArc(const arctype_record& arc)
{
    return AddResolved(std::make_unique<CTavArc>(arc), nullptr, 0, 0, 0)->GetId();
}

// The arc counterpart of AddLineOnLayer, with the same fallback when the layer is missing.
CTavArc* CEntityList::AddArcOnLayer(const arctype_record& arc, int commandId, int undo,
                                    int layerId)
{
    CLayer* layer = ResolveLayer(layerId);
    auto entity = std::make_unique<CTavArc>(arc);
    detail_entityListCreate::TakeLayer(*entity, layer, layer ? layer->GetColor() : 0xFFFFFF);
    return static_cast<CTavArc*>(AddResolved(std::move(entity), layer, commandId, undo, 1));
}

// The caller supplies the whole pen and no layer is assigned. The list is marked modified, but
// there is nothing to undo.
CTavArc* CEntityList::AddArcEntity(const arctype_record& arc, int style, int width,
                                   platform::COLORREF colour)
{
    auto entity = std::make_unique<CTavArc>(arc);
    detail_entityListCreate::TakePen(*entity, style, width, colour);
    return static_cast<CTavArc*>(AddResolved(std::move(entity), nullptr, 0, 0, 1));
}

CTavLine* CEntityList::AddLineEntity(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                     int style, int width, platform::COLORREF colour)
{
    auto line = std::make_unique<CTavLine>(p1, p2);
    detail_entityListCreate::TakePen(*line, style, width, colour);
    return static_cast<CTavLine*>(AddResolved(std::move(line), nullptr, 0, 0, 1));
}

// Style 0 and width 1 are fixed here, so just the colour varies. Unlike AddLineEntity, this does
// not mark the list as modified.
int CEntityList::AddLineFromRecord(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                   platform::COLORREF colour)
{
    auto line = std::make_unique<CTavLine>(p1, p2);
    detail_entityListCreate::TakePen(*line, 0, 1, colour);
    return AddResolved(std::move(line), nullptr, 0, 0, 0)->GetId();
}

int CEntityList::AddArcFromRecord(const arctype_record& arc, platform::COLORREF colour)
{
    auto entity = std::make_unique<CTavArc>(arc);
    detail_entityListCreate::TakePen(*entity, 0, 1, colour);
    return AddResolved(std::move(entity), nullptr, 0, 0, 0)->GetId();
}

// Takes its look and layer from the model instead of the current layer, so a line that replaces or
// continues another entity matches it.
CTavLine* CEntityList::AddLineLike(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                   int commandId, const CTavEntity& model, int undo)
{
    auto line = std::make_unique<CTavLine>(p1, p2);
    detail_entityListCreate::TakeModel(*line, model);
    return static_cast<CTavLine*>(AddResolved(std::move(line), nullptr, commandId, undo, 1));
}

CTavArc* CEntityList::AddArcLike(const arctype_record& arc, int commandId,
                                 const CTavEntity& model, int undo)
{
    auto entity = std::make_unique<CTavArc>(arc);
    detail_entityListCreate::TakeModel(*entity, model);
    return static_cast<CTavArc*>(AddResolved(std::move(entity), nullptr, commandId, undo, 1));
}

CTavPoint* CEntityList::AddPoint(const rxyzcoord_record& p, int style, int width,
                                 platform::COLORREF colour)
{
    auto point = std::make_unique<CTavPoint>(p.x, p.y, p.z);
    detail_entityListCreate::TakePen(*point, style, width, colour);
    return static_cast<CTavPoint*>(AddResolved(std::move(point), nullptr, 0, 0, 0));
}

// Points take the layer's second colour, where lines and arcs take the first. Neither an undo
// record nor the modified mark is made.
CTavPoint* CEntityList::AddPointOnLayer(const rxyzcoord_record& p, int layerId)
{
    CLayer* layer = ResolveLayer(layerId);
    auto point = std::make_unique<CTavPoint>(p.x, p.y, p.z);
    detail_entityListCreate::TakeLayer(*point, layer, layer ? layer->GetColor2() : 0xFFFFFF);
    return static_cast<CTavPoint*>(AddResolved(std::move(point), layer, 0, 0, 0));
}

int CEntityList::AddTextWithStyle(const std::string& text, const rxyzcoord_record& p1,
                                  const rxyzcoord_record& p2, int commandId, int undo,
                                  int layerId, const CTextStyleRecord* style)
{
    using namespace detail_entityListCreate;
    CLayer* layer = ResolveLayer(layerId);
    auto entity = std::make_unique<CTavText>(text, p1, p2);
    TakeLayer(*entity, layer, layer ? layer->GetColor() : 0xFFFFFF);
    // Without a style record the height is 4.0. With one, its height is used as it stands, while a
    // blank font name still falls back to the default font.
    entity->SetHeight(style ? style->height : 4.0);
    entity->SetFontName(style && !style->fontName.empty() ? style->fontName : kDefaultFont);
    entity->SetStyle(0);
    entity->SetCharSpacing(0.0);
    entity->SetStyleWord(0);
    // The text colour is fixed and set apart from the entity colour that TakeLayer took from the
    // layer.
    entity->SetTextColor(kTextStyleColor);
    return AddResolved(std::move(entity), layer, commandId, undo, 1)->GetId();
}

// Labels go on the current layer and are always recorded for undo; height and font stay as the
// CTavText constructor set them.
int CEntityList::AddLabel(const std::string& text, const rxyzcoord_record& p1,
                          const rxyzcoord_record& p2)
{
    CLayer* layer = GetCurrentLayer();
    auto entity = std::make_unique<CTavText>(text, p1, p2);
    detail_entityListCreate::TakeLayer(*entity, layer, layer ? layer->GetColor() : 0xFFFFFF);
    return AddResolved(std::move(entity), layer, detail_entityListCreate::kDrawLabel, 1, 1)
        ->GetId();
}

// The caller's colour wins over the layer's, but style and width still come from the layer. A
// return of 0 means that nothing was added.
int CEntityList::AddEntityOnLayer(EntityPtr entity, int commandId, platform::COLORREF colour,
                                  int undo, int layerId)
{
    if (!entity)
        return 0;
    CLayer* layer = ResolveLayer(layerId);
    detail_entityListCreate::TakeLayer(*entity, layer, colour);
    return AddResolved(std::move(entity), layer, commandId, undo, 1)->GetId();
}

// Here layerId decides the pen and whether the entity is accepted at all; the layer id written to
// it is that of the current layer. An unknown layer gives 0 and adds nothing.
int CEntityList::AddEntityOnCurrentLayer(EntityPtr entity, int commandId,
                                         platform::COLORREF colour, int undo, int layerId)
{
    CLayer* layer = ResolveLayer(layerId);
    if (!entity || layer == nullptr)
        return 0;
    entity->SetLayerId(GetCurrentLayerId());
    entity->SetColor(colour);
    detail_entityListCreate::TakeLayerPen(*entity, layer);
    // For this command the entity is added silently: the caller's undo wish is overridden and the
    // list is not marked modified.
    const bool pocket = commandId == detail_entityListCreate::kPocketMilling;
    return AddResolved(std::move(entity), layer, commandId, pocket ? 0 : undo, pocket ? 0 : 1)
        ->GetId();
}

int CEntityList::AddEntityForCommand(EntityPtr entity, int commandId, int style, int width,
                                     platform::COLORREF colour, int layerId)
{
    if (!entity)
        return 0;
    // Layer and colour are written for this one command. For other commands the entity keeps those
    // it came with, and the colour and layerId arguments have no effect.
    if (commandId == detail_entityListCreate::kDrawGroove) {
        entity->SetLayerId(layerId != 0 ? layerId : GetCurrentLayerId());
        entity->SetColor(colour);
    }
    entity->SetLineStyle(style);
    entity->SetLineWidth(width);
    return AddResolved(std::move(entity), nullptr, commandId, 0, 1)->GetId();
}

// Adds the contour first and then works on it in place, so it already has its id and undo record
// when it is validated or joined.
int CEntityList::AddContour(std::unique_ptr<CContour> contour, int commandId, int style,
                            int width, platform::COLORREF colour, int normalise)
{
    namespace d = detail_entityListCreate;
    if (!contour)
        return 0;
    d::TakePen(*contour, style, width, colour);
    // A blank goes to its own layer whatever the current one is, and keeps the colour from the
    // pen.
    if (commandId == d::kDefineBlank) {
        contour->SetLayerId(CLayerTable::BLANK_LAYER);
    } else if (CLayer* layer = GetCurrentLayer()) {
        // A contour off every layer is never drawn and never picked.
        contour->SetLayerId(layer->GetId());
        contour->SetColors(layer->GetColor2(), layer->GetColor2(), layer->GetColor3(),
                           layer->GetColor4());
    }
    // The raw pointer is taken before the move empties contour; the list owns the object from then
    // on.
    CContour* added = contour.get();
    AddResolved(std::move(contour), nullptr, commandId, commandId == d::kWindowContour ? 0 : 1, 1);
    if (commandId == d::kDefineBlank || commandId == d::kDefinePart) {
        rxyzcoord_record start{};
        added->Validate(0, start, GetTolerance());
    }
    // Must come before the test below, because it switches off joining for this command even when
    // the caller asked for it.
    if (commandId == d::kFitCurve)
        normalise = 0;
    if (normalise != 0) {
        rxyzcoord_record start{};
        // The contour's own start is read first and handed back through SetStartAt, and the
        // members are joined after that.
        added->GetStartPoint(start);
        added->SetStartAt(start);
        added->JoinMembers();
    }
    return added->GetId();
}

int CEntityList::AddContourOnLayer(std::unique_ptr<CContour> contour, int style, int width,
                                   platform::COLORREF colour, int layerId)
{
    if (!contour)
        return 0;
    detail_entityListCreate::TakePen(*contour, style, width, colour);
    // The layer id is stored as given: 0 is not turned into the current layer here, unlike in
    // methods that use ResolveLayer.
    contour->SetLayerId(layerId);
    CContour* added = contour.get();
    AddResolved(std::move(contour), nullptr, 0, 0, 1);
    std::vector<CTavEntity*> members;
    // These are borrowed pointers; the contour's member list keeps ownership.
    for (auto& owned : added->GetMemberList().Entities())
        members.push_back(owned.get());
    for (CTavEntity* member : members) {
        rxyzcoord_record free{kUndefinedCoordinate, kUndefinedCoordinate, 0.0};
        // The first member reported with a free end decides the start and ends the loop, so
        // SetStartAt runs at most once. If no member has one, the contour keeps its start.
        if (added->FindFreeEnd(member, free) != 1)
            continue;
        // A member that touches nothing has no end to start from.
        if (free.x != kUndefinedCoordinate || free.y != kUndefinedCoordinate)
            added->SetStartAt(free);
        break;
    }
    return added->GetId();
}

// Files the undo record under the text command whatever type the entity has. Line style and width
// are not touched.
int CEntityList::AddEntityWithUndo(EntityPtr entity, platform::COLORREF colour, int undo)
{
    if (!entity)
        return 0;
    entity->SetLayerId(GetCurrentLayerId());
    entity->SetColor(colour);
    return AddResolved(std::move(entity), nullptr, detail_entityListCreate::kDrawText, undo, 1)
        ->GetId();
}

// Always asks for an undo record and uses the layer's second colour, or 0xFFFFFF without a layer.
int CEntityList::AddOnCurrentLayer(EntityPtr entity, int commandId)
{
    if (!entity)
        return 0;
    CLayer* layer = GetCurrentLayer();
    detail_entityListCreate::TakeLayer(*entity, layer, layer ? layer->GetColor2() : 0xFFFFFF);
    return AddResolved(std::move(entity), layer, commandId, 1, 1)->GetId();
}

// Keeps temporary points unique by x and y of their first point; z is not compared, so two points
// one above the other count as the same. A duplicate returns 0 and is dropped. Temporary objects
// of other types are skipped.
int CEntityList::AddTemporaryPoint(std::unique_ptr<CPointList> record)
{
    if (!record)
        return 0;
    for (const auto& object : m_temporary) {
        const auto* other = dynamic_cast<const CPointList*>(object.get());
        if (other != nullptr && IsEqual(other->m_firstPoint.x, record->m_firstPoint.x) &&
            IsEqual(other->m_firstPoint.y, record->m_firstPoint.y))
            return 0;
    }
    m_temporary.push_back(std::move(record));
    return 1;
}

CTavEntity* CEntityList::AddPointPattern(const rxyzcoord_record& p, double value, int layerId)
{
    std::unique_ptr<platform::Object> object =
        platform::ClassRegistry::Global().Create(detail_entityListCreate::kRandomPatternClass);
    // Both casts look at the same object: one view is what the list stores, the other sets up the
    // marker. If either is missing, object still owns the instance and destroys it on return.
    auto* entity = dynamic_cast<CTavEntity*>(object.get());
    auto* marker = dynamic_cast<CPointPatternMarker*>(object.get());
    if (entity == nullptr || marker == nullptr)
        return nullptr;
    // Ownership passes from object to pattern, so the release must come after the checks and just
    // before the new owner is made. marker stays usable because the object itself does not move.
    object.release();
    EntityPtr pattern(entity);
    CLayer* layer = ResolveLayer(layerId);
    const platform::COLORREF colour = layer ? layer->GetColor2() : 0xFFFFFF;
    marker->SetPoint(p.x, p.y);
    detail_entityListCreate::TakeLayer(*pattern, layer, colour);
    marker->MakeMarker(value, colour);
    return AddResolved(std::move(pattern), layer, 0, 0, 1);
}

int CEntityList::AddClamp(EntityPtr clamp)
{
    // The cast also gives null for an empty clamp, so one test covers both a missing entity and
    // one of the wrong type.
    auto* profile = dynamic_cast<CRectangleProfile*>(clamp.get());
    if (profile == nullptr)
        return 0;
    CLayer* layer = GetLayer(LAYER_FIXTURE);
    const platform::COLORREF colour = layer ? layer->GetColor3() : 0xFFFFFF;
    // The fixture layer id is written directly rather than through TakeLayer, so the clamp belongs
    // to that layer even if the lookup found none; colour then falls back to 0xFFFFFF.
    clamp->SetLayerId(LAYER_FIXTURE);
    clamp->SetColor(colour);
    detail_entityListCreate::TakeLayerPen(*clamp, layer);
    // The definition kind and pen are set before BuildProfile, so they are in place when the
    // profile is built. The clamp is added to the list after that, with an undo record.
    profile->SetDefinitionKind(1);
    profile->BuildProfile(detail_entityListCreate::kDefineClamp, colour);
    return AddResolved(std::move(clamp), layer, detail_entityListCreate::kDefineClamp, 1, 1)->GetId();
}
