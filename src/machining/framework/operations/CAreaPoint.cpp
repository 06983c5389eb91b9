/*
 * Builds the records that tie a point to a shared entity, and takes them off the end of a list,
 * last in first out.
 */
#include "machining/framework/operations/CAreaPoint.h"

#include <utility>

#include "geometry/entities/CTavEntity.h"

CAreaPoint::CAreaPoint(const rxyzcoord_record& point, std::shared_ptr<CTavEntity> entity,
                       int flag)
    : m_point(point), m_entity(std::move(entity)), m_nFlag(flag)
{
}

CAreaPoint::CAreaPoint(double x, double y, double z, std::shared_ptr<CTavEntity> entity,
                       int flag)
    : CAreaPoint(rxyzcoord_record{x, y, z}, std::move(entity), flag)
{
}

int PopAreaPoint(CAreaPointList& list, CAreaPoint& out)
{
    if (list.empty())
        return 0;
    // The copy comes first because pop_back destroys the record; the copy's share keeps the entity
    // alive.
    out = *list.back();
    list.pop_back();
    return 1;
}
