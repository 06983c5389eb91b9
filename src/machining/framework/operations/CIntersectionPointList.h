#pragma once
// The points where a motion meets the blank or a clamp. The contour
// intersection fills it; destroying it frees every record with the entity
// that the record holds.
#include "machining/framework/operations/CAreaPoint.h"

class CIntersectionPointList {
public:
    CIntersectionPointList() = default;
    CAreaPointList& GetPoints() { return m_points; }
    const CAreaPointList& GetPoints() const { return m_points; }
    int GetCount() const { return static_cast<int>(m_points.size()); }

private:
    CAreaPointList m_points;
};
