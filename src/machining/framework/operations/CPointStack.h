#pragma once
// A list of points used as a stack: the turning code pushes the points where
// a profile was cut and pops them again when it cuts the tool centre path at
// the matching places.
#include <list>

#include "opengl/GlRecords.h"

// One stacked point.
struct CStackPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class CPointStack {
public:
    CPointStack() = default;

    // Puts a new point in front.
    void Push(double x, double y, double z);
    void Push(const rxyzcoord_record& p) { Push(p.x, p.y, p.z); }
    // Takes the front point out and writes it; 0 (nothing written) when the
    // stack is empty, else 1.
    int Pop(double& x, double& y, double& z);
    int Pop(rxyzcoord_record& out) { return Pop(out.x, out.y, out.z); }
    // 1 when a stacked point equals the given one within the geometry
    // tolerance in x and y.
    int Contains(double x, double y, double z) const;

    int GetCount() const { return static_cast<int>(m_points.size()); }
    bool IsEmpty() const { return m_points.empty(); }
    // The stacked points, front first.
    const std::list<CStackPoint>& Points() const { return m_points; }

private:
    std::list<CStackPoint> m_points;
};
