// The refresh of the drawing's groove shapes.
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CShapeKind.h"
#include "geometry/entities/CTavEntity.h"

namespace detail_CEntityListGrooves {

// The static inside the function is set up on first use, so a refresher can be registered even
// during the start-up of other static objects.
CEntityList::GrooveShapeRefresher& Refresher()
{
    static CEntityList::GrooveShapeRefresher refresher = nullptr;
    return refresher;
}

}  // namespace detail_CEntityListGrooves

// One refresher serves all drawings; a later call replaces the earlier one, and null turns
// RefreshGrooveShapes into a no-op.
void CEntityList::SetGrooveShapeRefresher(GrooveShapeRefresher refresher)
{
    detail_CEntityListGrooves::Refresher() = refresher;
}

void CEntityList::RefreshGrooveShapes()
{
    GrooveShapeRefresher refresher = detail_CEntityListGrooves::Refresher();
    if (refresher == nullptr)
        return;
    for (auto& entity : m_entities) {
        if (entity->IsDeleted() || entity->GetType() != ENTITY_SHAPE ||
            GetShapeSubTypeOf(entity.get()) != CShapeKind::SHAPE_GROOVE)
            continue;
        if (entity->GetLayerId() == LAYER_BLANK || entity->GetLayerId() == LAYER_PART)
            continue;
        refresher(*entity);
    }
}
