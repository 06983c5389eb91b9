/*
 * Keeps the picked points as separately allocated records in the order they were added, looked up
 * by a number the caller assigns.
 */
#include "commands/PickedPoints.h"

#include <algorithm>

CPickedPoint& CPickedPointList::Add(double x, double y)
{
    // Each record has its own allocation, so the returned reference stays valid when the vector
    // grows; number is still 0 and item -1.
    auto record = std::make_unique<CPickedPoint>();
    record->x = x;
    record->y = y;
    m_points.push_back(std::move(record));
    return *m_points.back();
}

CPickedPoint* CPickedPointList::Find(int number)
{
    for (auto& p : m_points)
        if (p->number == number)
            return p.get();
    return nullptr;
}

bool CPickedPointList::Remove(int number)
{
    // Only the first match goes, and pointers to that record dangle afterwards.
    auto at = std::find_if(m_points.begin(), m_points.end(),
                           [number](const auto& p) { return p->number == number; });
    if (at == m_points.end())
        return false;
    m_points.erase(at);
    return true;
}

std::vector<rxyzcoord_record> CPickedPointList::Points() const
{
    std::vector<rxyzcoord_record> out;
    out.reserve(m_points.size());
    for (const auto& p : m_points)
        out.push_back({p->x, p->y, 0.0});
    return out;
}
