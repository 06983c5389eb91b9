#pragma once
// Helpers of the turning outline tests: the outline as plain records, the
// insert's chain, the nose arc and the transform between two builds.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace tooloutlinetest {

// The outline tests build at the tolerance of 0.001 and record the messages
// instead of showing them.
class OutlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetGeometryTolerance();
        SetGeometryTolerance(0.001);
    }
    void TearDown() override { SetGeometryTolerance(saved_); }

    platform::ScopedRecordingMessages messages_;
    double saved_ = 0.0;
};

struct Item {
    int type = 0;  // 1 line, 2 arc
    rxyzcoord_record start;
    rxyzcoord_record end;
    arctype_record arc;
};

inline std::vector<Item> Items(const CToolData& tool)
{
    std::vector<Item> out;
    for (const auto& e : tool.GetOutline().Entities()) {
        Item item;
        item.type = e->GetType();
        e->GetStartPoint(item.start);
        e->GetEndPoint(item.end);
        if (item.type == ENTITY_ARC)
            item.arc = static_cast<const CTavArc&>(*e).GetArcData();
        out.push_back(item);
    }
    return out;
}

inline int CountOf(const std::vector<Item>& items, int type)
{
    int n = 0;
    for (const Item& i : items)
        n += i.type == type ? 1 : 0;
    return n;
}

inline bool Near(const rxyzcoord_record& p, double x, double y, double tol = 1e-3)
{
    return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol;
}

inline bool IsFullCircle(const Item& i)
{
    return i.type == ENTITY_ARC && std::fabs(i.arc.end_angle - i.arc.start_angle - 360.0) < 1e-9;
}

inline bool ShareAnEnd(const Item& a, const Item& b, double tol)
{
    return Near(a.start, b.start.x, b.start.y, tol) || Near(a.start, b.end.x, b.end.y, tol) ||
           Near(a.end, b.start.x, b.start.y, tol) || Near(a.end, b.end.x, b.end.y, tol);
}

// Length of the closed chain the outline starts with: entity 0, 1, ... each
// touching the one before (a mirror turns arcs round, so either end may
// meet), until one touches entity 0 again; 0 when no such chain closes.
inline int LeadingClosedChain(const std::vector<Item>& items, double tol = 1e-4)
{
    if (items.empty())
        return 0;
    if (IsFullCircle(items[0]))
        return 1;
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!ShareAnEnd(items[i], items[i - 1], tol))
            return 0;
        if (i > 1 && ShareAnEnd(items[i], items[0], tol))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// The arc with its centre nearest the point.
inline const Item* NearestArc(const std::vector<Item>& items, double x, double y)
{
    const Item* best = nullptr;
    double bestDistance = 1e300;
    for (const Item& i : items) {
        if (i.type != ENTITY_ARC)
            continue;
        const double d = std::hypot(i.arc.cx - x, i.arc.cy - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = &i;
        }
    }
    return best;
}

// A mapping of the plane: mirror in x and/or y, then a rotation (degrees).
struct Transform {
    bool flipX = false;
    bool flipY = false;
    double rotation = 0.0;

    rxyzcoord_record Apply(const rxyzcoord_record& p) const
    {
        const double x = flipX ? -p.x : p.x;
        const double y = flipY ? -p.y : p.y;
        const double a = rotation * 3.14159265358979323846 / 180.0;
        rxyzcoord_record out;
        out.x = x * std::cos(a) - y * std::sin(a);
        out.y = x * std::sin(a) + y * std::cos(a);
        return out;
    }
};

// True when every entity end of b is the image of a's under t (the
// entities in the same order; a mirror reverses an arc, so arcs compare by
// centre and by their two ends as a set).
inline bool SameUnder(const std::vector<Item>& a, const std::vector<Item>& b, const Transform& t)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type)
            return false;
        const rxyzcoord_record s = t.Apply(a[i].start), e = t.Apply(a[i].end);
        if (a[i].type == ENTITY_ARC) {
            rxyzcoord_record c;
            c.x = a[i].arc.cx;
            c.y = a[i].arc.cy;
            const rxyzcoord_record tc = t.Apply(c);
            if (std::fabs(tc.x - b[i].arc.cx) > 1e-6 || std::fabs(tc.y - b[i].arc.cy) > 1e-6 ||
                std::fabs(a[i].arc.radius - b[i].arc.radius) > 1e-9)
                return false;
            if (IsFullCircle(a[i]))
                continue;
            const bool same = Near(b[i].start, s.x, s.y, 1e-6) && Near(b[i].end, e.x, e.y, 1e-6);
            const bool swapped = Near(b[i].start, e.x, e.y, 1e-6) && Near(b[i].end, s.x, s.y, 1e-6);
            if (!same && !swapped)
                return false;
        } else if (!Near(b[i].start, s.x, s.y, 1e-6) || !Near(b[i].end, e.x, e.y, 1e-6)) {
            return false;
        }
    }
    return true;
}

inline rxyzcoord_record Tip(const CToolData& tool)
{
    rxyzcoord_record p;
    p.x = tool.dTipX;
    p.y = tool.dTipY;
    return p;
}

}  // namespace tooloutlinetest
