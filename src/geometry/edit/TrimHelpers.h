#pragma once
// Small shared pieces of the edit operations: the ends of an arc by its
// angles (whatever its orientation), tolerant point tests, the sweep of
// degenerate entities that spares what a command still holds, and the
// finishing of an edit that replaces one entity by new ones.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"

namespace edithelpers {

constexpr double kPointTolerance = 0.0001;
constexpr double kFarAway = 99999.999;

inline double GeomTol() { return GetGeometryTolerance(); }

inline bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b, double tol = -1.0)
{
    return IsSamePoint(a, b, tol < 0.0 ? GeomTol() : tol);
}

// The points at the start angle and at the end angle of the arc record: the
// cuts of an arc run counter-clockwise from its start angle, so its
// orientation flag must not swap them.
inline rxyzcoord_record ArcStartAnglePoint(const arctype_record& arc)
{
    rxyzcoord_record s{}, e{};
    ComputeArcEnds(arc, &s, &e);
    return s;
}
inline rxyzcoord_record ArcEndAnglePoint(const arctype_record& arc)
{
    rxyzcoord_record s{}, e{};
    ComputeArcEnds(arc, &s, &e);
    return e;
}
inline rxyzcoord_record Centre(const arctype_record& arc) { return {arc.cx, arc.cy, arc.cz}; }

inline arctype_record FullCircle(arctype_record arc)
{
    arc.start_angle = 0.0;
    arc.end_angle = 360.0;
    arc.unit = 1;
    return arc;
}

// The angle of the point about the arc's centre raised by whole turns to
// lie at or above the start angle (a key along the arc's sweep).
inline double ArcKey(const arctype_record& arc, const rxyzcoord_record& p)
{
    double a = GetAngle(1, Centre(arc), p);
    while (a < arc.start_angle - GeomTol())
        a += 360.0;
    return a;
}
inline double ArcEndKey(const arctype_record& arc)
{
    double e = arc.end_angle;
    while (e < arc.start_angle)
        e += 360.0;
    return e;
}

inline bool OnSegment(const rxyzcoord_record& a, const rxyzcoord_record& b,
                      const rxyzcoord_record& p)
{
    CTavLine seg(a, b);
    return seg.IsPointOn(p) != 0;
}

inline bool OnArc(const arctype_record& arc, const rxyzcoord_record& p)
{
    CTavArc a(arc);
    return a.IsPointOn(p) != 0;
}

inline bool IsLine(const CTavEntity* e) { return e && e->GetType() == ENTITY_LINE; }
inline bool IsArc(const CTavEntity* e) { return e && e->GetType() == ENTITY_ARC; }
inline bool IsCircle(const CTavEntity* e)
{
    return IsArc(e) && static_cast<const CTavArc*>(e)->IsFullCircle();
}

inline bool IsDegenerate(const CTavEntity& e)
{
    if (e.GetType() != ENTITY_LINE && e.GetType() != ENTITY_ARC)
        return false;
    if (e.GetType() == ENTITY_ARC) {
        const auto& arc = static_cast<const CTavArc&>(e);
        if (arc.IsFullCircle())
            return false;
        return Same(ArcStartAnglePoint(arc.GetArcData()), ArcEndAnglePoint(arc.GetArcData()));
    }
    rxyzcoord_record s{}, t{};
    e.GetStartPoint(s);
    e.GetEndPoint(t);
    return Same(s, t);
}

// Removes the drawing's degenerate lines and arcs once, but never one that is
// picked, selected, referenced by machining or named in keep: those are held
// by the command or by operations and must stay valid.
inline void SweepDegenerates(CEntityList& list, const CTavEntity* keep = nullptr)
{
    auto& picked = list.GetPickList();
    auto& entities = list.Entities();
    for (auto it = entities.begin(); it != entities.end();) {
        CTavEntity* e = it->get();
        const bool held = e == keep || e->IsSelected() || e->GetRefCount() > 0 ||
                          std::find(picked.begin(), picked.end(), e) != picked.end();
        if (!held && IsDegenerate(*e))
            it = entities.erase(it);
        else
            ++it;
    }
}

// The common end of an edit: one undo record, the old entity erased and the
// new ones recorded as created, all at the drawing's Z unless keepZ.
inline void FinishReplace(CEntityList& list, int commandId, CTavEntity* old,
                          const std::vector<CTavEntity*>& created, bool setZ = true)
{
    CUndoRecord* record = list.BeginUndo(commandId);
    const double z = list.GetDrawingZ();
    for (CTavEntity* e : created)
        if (setZ)
            e->SetZ(z);
    if (record) {
        record->AddId(old, 1);
        for (CTavEntity* e : created)
            record->AddId2(e, 0);
    } else {
        old->SetDeleted(1);
    }
    list.SetModified(1);
    list.InvalidateDisplayList();
}

// Sorted cut points (descending key) with their points.
struct Cut {
    rxyzcoord_record p;
    double key;
};
inline void AddCut(std::vector<Cut>& cuts, const rxyzcoord_record& p, double key, bool unique)
{
    if (unique)
        for (const Cut& c : cuts)
            if (Same(c.p, p))
                return;
    cuts.push_back({p, key});
}
inline void SortDescending(std::vector<Cut>& cuts)
{
    std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.key > b.key; });
}

}  // namespace edithelpers
