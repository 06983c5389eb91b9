/*
 * Keeps points last in, first out, with the top at the front of a list; searching leaves the stack
 * unchanged.
 */
#include "machining/framework/operations/CPointStack.h"

#include <cmath>

#include "geometry/math/MathCore.h"

void CPointStack::Push(double x, double y, double z)
{
    m_points.push_front(CStackPoint{x, y, z});
}

int CPointStack::Pop(double& x, double& y, double& z)
{
    if (m_points.empty())
        return 0;
    // Copied before the removal, because pop_front destroys the element that a reference would
    // name.
    const CStackPoint front = m_points.front();
    m_points.pop_front();
    x = front.x;
    y = front.y;
    z = front.z;
    return 1;
}

int CPointStack::Contains(double x, double y, double z) const
{
    const rxyzcoord_record probe{x, y, z};
    const double tolerance = GetGeometryTolerance();
    for (const CStackPoint& p : m_points)
        if (IsSamePoint(rxyzcoord_record{p.x, p.y, p.z}, probe, tolerance))
            return 1;
    return 0;
}
