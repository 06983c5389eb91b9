/*
 * Gives a shape's sub-type through CShapeKind; null, other entity types and shapes without that
 * interface give 0.
 */
#include "geometry/drawing/CShapeKind.h"

#include "geometry/entities/CTavEntity.h"

int GetShapeSubTypeOf(const CTavEntity* entity)
{
    if (entity == nullptr || entity->GetType() != ENTITY_SHAPE)
        return 0;
    const auto* kind = dynamic_cast<const CShapeKind*>(entity);
    return kind ? kind->GetShapeSubType() : 0;
}
