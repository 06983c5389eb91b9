#pragma once
// The corner of two picked lines or arcs, shared by the radius and the
// chamfer operations: where they meet as drawn, or, with extension, where
// their prolongations meet, on working copies stretched to that point.
#include <memory>

#include "geometry/edit/TrimHelpers.h"

namespace cornerhelpers {

using namespace edithelpers;

// How two corner points as drawn are told apart: by nearness to a point.
struct Corner {
    bool found = false;
    rxyzcoord_record point{};
    std::unique_ptr<CTavEntity> copy1, copy2;  // set when extended
    CTavEntity* e1 = nullptr;                  // the entities to work on
    CTavEntity* e2 = nullptr;
};

inline int Intersect(CTavEntity* a, CTavEntity* b, int flag, rxyzcoord_record& o1,
                     rxyzcoord_record& o2)
{
    return a->IntersectAt(o1, o2, b, flag, nullptr);
}

inline std::unique_ptr<CTavEntity> WholeOf(const CTavEntity* e)
{
    if (IsArc(e))
        return std::make_unique<CTavArc>(FullCircle(static_cast<const CTavArc*>(e)->GetArcData()));
    return e->Clone();
}

// choose: the point to which the nearer of two drawn crossings is taken.
// extendMode: 0 both whole (infinite lines, full circles), 1 the line with
// the arc first, then with its full circle.
inline Corner FindCorner(CTavEntity* e1, CTavEntity* e2, const rxyzcoord_record& choose,
                         const rxyzcoord_record& p1, const rxyzcoord_record& p2, int extend,
                         int extendMode)
{
    Corner c;
    c.e1 = e1;
    c.e2 = e2;
    rxyzcoord_record o1{}, o2{};
    const int n = Intersect(e1, e2, 0, o1, o2);
    if (n >= 1) {
        c.found = true;
        c.point = (n == 2 && Distance2D(o2, choose) < Distance2D(o1, choose)) ? o2 : o1;
        return c;
    }
    if (extend != 1)
        return c;
    int m = 0;
    if (extendMode == 1) {
        CTavEntity* line = IsLine(e1) ? e1 : e2;
        CTavEntity* arc = IsLine(e1) ? e2 : e1;
        m = Intersect(line, arc, 1, o1, o2);
        if (m < 1) {
            auto whole = WholeOf(arc);
            m = Intersect(line, whole.get(), 1, o1, o2);
        }
    } else {
        auto w1 = WholeOf(e1);
        auto w2 = WholeOf(e2);
        m = Intersect(w2.get(), w1.get(), 1, o1, o2);
    }
    if (m < 1)
        return c;
    c.found = true;
    c.point = o1;
    if (m == 2 && Distance2D(o2, p1) + Distance2D(o2, p2) < Distance2D(o1, p1) + Distance2D(o1, p2))
        c.point = o2;
    c.copy1 = e1->Clone();
    c.copy2 = e2->Clone();
    CEntityList::UpdateEndPoints(c.copy1.get(), c.copy2.get(), c.point);
    c.e1 = c.copy1.get();
    c.e2 = c.copy2.get();
    return c;
}

inline void LineEnds(const CTavEntity* e, rxyzcoord_record& s, rxyzcoord_record& t)
{
    const auto* line = static_cast<const CTavLine*>(e);
    s = line->StartPoint();
    t = line->EndPoint();
}

}  // namespace cornerhelpers
