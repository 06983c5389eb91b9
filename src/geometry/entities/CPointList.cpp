/*
 * Stores the x and y of two points as four values in a fixed order and copies records in memory.
 */
#include "geometry/entities/CPointList.h"
#include "geometry/entities/StoredValues.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CPointList, platform::VERSIONABLE_SCHEMA | 1)

void CPointList::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_firstPoint.x << m_firstPoint.y << m_secondPoint.x << m_secondPoint.y;
        return;
    }
    // The key, the ids and both z values are not in the archive; they keep what the object held
    // before the load.
    ar >> m_firstPoint.x >> m_firstPoint.y >> m_secondPoint.x >> m_secondPoint.y;
    RefuseDamagedValues(ar, {m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y});
}

std::unique_ptr<CPointList> CPointList::Clone() const
{
    auto copy = std::make_unique<CPointList>();
    copy->m_firstPoint.x = m_firstPoint.x;
    copy->m_firstPoint.y = m_firstPoint.y;
    copy->m_secondPoint.x = m_secondPoint.x;
    copy->m_secondPoint.y = m_secondPoint.y;
    copy->m_dKey = m_dKey;
    copy->m_nFirstId = m_nFirstId;
    copy->m_nSecondId = m_nSecondId;
    return copy;
}
