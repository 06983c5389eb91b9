// State and selection services of the drawing around the core container:
// working lists, Z and colour of all entities, layer lookup by name and a few
// queries over the drawing.
#include "geometry/drawing/CEntityList.h"

#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/drawing/CShapeKind.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavText.h"

namespace detail_entityListServices {

// Used as an aperture, of which PickEntity takes half as its reach, so about 50000 units around
// the point.
constexpr double kWholeDrawing = 99999.999;

}  // namespace detail_entityListServices

// The chain owns its entities, so clearing it destroys them; the drawing's own entities are
// separate.
void CEntityList::DeleteChainEntities() { m_chain.clear(); }

// Moves the picks into the chain as clones set to the current Z. The originals stay in the drawing
// and only lose their selection, so later changes to the chain do not reach them.
void CEntityList::AppendPendingToChain()
{
    for (CTavEntity* e : m_pick) {
        e->SetSelected(0);
        std::unique_ptr<CTavEntity> copy = e->Clone();
        if (!copy)
            continue;
        copy->SetZ(m_dCurrentZ);
        if (copy->GetType() == ENTITY_TEXT)
            static_cast<CTavText&>(*copy).SetFrame(1);
        m_chain.push_back(std::move(copy));
    }
    m_pick.clear();
}

// Ids are appended in pick order; whatever the vector already holds is kept.
void CEntityList::GetPickedIds(std::vector<unsigned>& ids) const
{
    for (const CTavEntity* e : m_pick)
        ids.push_back(static_cast<unsigned>(e->GetId()));
}

rxyzcoord_record* CEntityList::GetCurrentZ(rxyzcoord_record* p) const
{
    if (p != nullptr)
        p->z = m_dCurrentZ;
    return p;
}

void CEntityList::SetAllZ(const double* z)
{
    if (z == nullptr)
        return;
    for (auto& e : m_entities)
        if (!e->IsDeleted() && !e->IsHidden())
            e->SetZ(*z);
}

// Unlike SetAllZ, this also reaches deleted and hidden entities.
void CEntityList::SetAllColor(const platform::COLORREF* colour)
{
    if (colour == nullptr)
        return;
    for (auto& e : m_entities)
        e->SetColor(*colour);
}

int CEntityList::GetLayerIdByName(const std::string& name)
{
    return m_layers.GetLayerIdByName(name);
}

// Returns the clamp with the given id. With id 0, or when no clamp has that id, the last clamp of
// the drawing is returned, so a result does not prove a match; null means that there is no clamp.
CTavEntity* CEntityList::FindClamp(int id)
{
    CTavEntity* last = nullptr;
    for (auto& e : m_entities) {
        if (e->IsDeleted() || GetShapeSubTypeOf(e.get()) != CShapeKind::SHAPE_FIXTURE_CLAMP)
            continue;
        if (id != 0 && e->GetId() == id)
            return e.get();
        last = e.get();
    }
    return last;
}

int CEntityList::HasEditableEntities()
{
    for (auto& e : m_entities) {
        if (e->IsDeleted())
            continue;
        // Shapes other than clamps do not count. A drawing holding only such shapes gives 0, while
        // a single line or clamp gives 1.
        const bool otherShape = e->GetType() == ENTITY_SHAPE &&
                                GetShapeSubTypeOf(e.get()) != CShapeKind::SHAPE_FIXTURE_CLAMP;
        if (!otherShape)
            return 1;
    }
    return 0;
}

// A non-zero flag looks for shapes, 0 for undercuts. Only contours on the Part layer are searched,
// and their deleted members are ignored.
int CEntityList::PartContourHasMembersOfType(int flag)
{
    const int type = flag != 0 ? ENTITY_SHAPE : ENTITY_UNDERCUT;
    for (auto& e : m_entities) {
        if (e->IsDeleted() || e->GetType() != ENTITY_CONTOUR || e->GetLayerId() != LAYER_PART)
            continue;
        auto* holder = dynamic_cast<CMemberListHolder*>(e.get());
        if (holder == nullptr)
            continue;
        for (auto& member : holder->GetMemberList().Entities())
            if (!member->IsDeleted() && member->GetType() == type)
                return 1;
    }
    return 0;
}

int CEntityList::KeyPointCodeAt(const rxyzcoord_record& p, rxyzcoord_record& keyPoint)
{
    // The usual pick filters still apply, including the current layer unless picking on all layers
    // is on. If nothing is found, keyPoint is left unchanged.
    CTavEntity* e = PickEntity(p, detail_entityListServices::kWholeDrawing, 0, 0, 0, 0, -1);
    if (e == nullptr)
        return 0;
    return e->GetNearestKeyPoint(p, keyPoint);
}
