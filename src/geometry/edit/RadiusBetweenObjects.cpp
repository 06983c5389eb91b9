// A radius (fillet arc) of a given size between two picked lines or arcs,
// with the trimming of both back to its tangent points.
#include <cmath>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/edit/RadiusBetweenCorner.h"
#include "geometry/entities/CPointList.h"
#include "geometry/math/MathFillets.h"

namespace detail_radiusbetween {

using namespace cornerhelpers;

constexpr int kRadiusCommand = 20069;
constexpr double kGrowth = 9e-06;

enum class Kind { lineLine, lineArc, arcArc };

// Sets the geometry tolerance for one block and puts the earlier value back on every way out,
// early returns included. The old value is read before the new one is set.
struct ToleranceScope {
    explicit ToleranceScope(double t) : saved(GetGeometryTolerance()) { SetGeometryTolerance(t); }
    ~ToleranceScope() { SetGeometryTolerance(saved); }
    double saved;
};

// Gathers the circles of radius r that touch both entities, whichever side they lie on;
// ChooseCandidate then selects one. For lineArc, e1 must be the line and e2 the arc, because both
// are cast without a check.
std::vector<circle_record> Candidates(Kind kind, CTavEntity* e1, CTavEntity* e2, double r)
{
    std::vector<circle_record> out;
    if (kind == Kind::lineLine) {
        rxyzcoord_record a{}, b{}, c{}, d{};
        LineEnds(e1, a, b);
        LineEnds(e2, c, d);
        int count = 0;
        circle_record k[4];
        FilletLines(a, b, c, d, r, &count, &k[0], &k[1], &k[2], &k[3]);
        for (int i = 0; i < count && i < 4; ++i)
            out.push_back(k[i]);
        return out;
    }
    if (kind == Kind::lineArc) {
        rxyzcoord_record a{}, b{};
        LineEnds(e1, a, b);
        circle_record circle{};
        GetCircleEquation(static_cast<CTavArc*>(e2)->GetArcData(), circle);
        // Each mode can add two circles, so a line and an arc give at most eight.
        for (int mode = 1; mode <= 4; ++mode) {
            int count = 0;
            circle_record k1{}, k2{};
            FilletLineArc(mode, a, b, circle, r, &count, &k1, &k2);
            if (count >= 1) out.push_back(k1);
            if (count >= 2) out.push_back(k2);
        }
        return out;
    }
    circle_record c1{}, c2{};
    GetCircleEquation(static_cast<CTavArc*>(e1)->GetArcData(), c1);
    GetCircleEquation(static_cast<CTavArc*>(e2)->GetArcData(), c2);
    for (int mode = 0; mode <= 3; ++mode) {
        int count = 0;
        circle_record k1{}, k2{};
        FilletArcs(mode, c1, c2, r, &k1, &k2, &count);
        if (count >= 1) out.push_back(k1);
        if (count >= 2) out.push_back(k2);
    }
    return out;
}

// The angles are in degrees (unit 1), so 0 to 360 is the full circle.
CTavArc CircleAt(const circle_record& c, double r, double z)
{
    arctype_record rec{};
    rec.cx = c.cx;
    rec.cy = c.cy;
    rec.cz = z;
    rec.radius = r;
    rec.unit = 1;
    rec.start_angle = 0.0;
    rec.end_angle = 360.0;
    return CTavArc(rec);
}

// The piece of a line between the corner and the end on the pick's side.
void LineSide(CTavEntity* line, const rxyzcoord_record& corner, const rxyzcoord_record& pick,
              rxyzcoord_record& a, rxyzcoord_record& b)
{
    rxyzcoord_record s{}, t{};
    LineEnds(line, s, t);
    a = corner;
    // On a line from 0 to 10 with the corner at 4, a pick at 2 gives the piece from 4 to 0, and a
    // pick at 7 the piece from 4 to 10.
    b = OnSegment(s, corner, pick) ? s : t;
}

// Tells whether the circle meets the line within the piece from a to b. The listed points are
// tested first, then the first point returned directly.
bool TouchesOnSide(CTavEntity* line, CTavArc& circle, const rxyzcoord_record& a,
                   const rxyzcoord_record& b)
{
    CPointListArray points;
    rxyzcoord_record o1{}, o2{};
    if (circle.IntersectAt(o1, o2, line, 0, &points) < 1)
        return false;
    for (const auto& rec : points)
        if (OnSegment(a, b, rec->m_firstPoint))
            return true;
    return OnSegment(a, b, o1);
}

// Returns the index of the circle to use, or -1 when none fits. For two lines it is the first
// circle that touches both on the picked sides. In the other cases it is the circle with the
// smallest summed distance to the two picks.
int ChooseCandidate(Kind kind, const std::vector<circle_record>& candidates, CTavEntity* e1,
                    CTavEntity* e2, const rxyzcoord_record& corner, const rxyzcoord_record& p1,
                    const rxyzcoord_record& p2, double r)
{
    if (kind == Kind::lineLine) {
        // The touch tests run with kPointTolerance, and the former tolerance returns when this
        // block is left.
        ToleranceScope raised(kPointTolerance);
        rxyzcoord_record a1{}, b1{}, a2{}, b2{};
        LineSide(e1, corner, p1, a1, b1);
        LineSide(e2, corner, p2, a2, b2);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            CTavArc circle = CircleAt(candidates[i], r, 0.0);
            if (TouchesOnSide(e1, circle, a1, b1) && TouchesOnSide(e2, circle, a2, b2))
                return static_cast<int>(i);
        }
        return -1;
    }
    int best = -1;
    double bestValue = kFarAway;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const rxyzcoord_record c{candidates[i].cx, candidates[i].cy, 0.0};
        // Each term is the distance from a pick to the circle's edge, negative inside. With r 5
        // and picks 7 and 8 from the centre, the value is 2 + 3 = 5.
        const double v = (Distance2D(p1, c) - r) + (Distance2D(p2, c) - r);
        if (best < 0 || v < bestValue) {
            best = static_cast<int>(i);
            bestValue = v;
        }
    }
    return best;
}

bool TangentPoint(CTavEntity* e, CTavArc& circle, rxyzcoord_record& out)
{
    rxyzcoord_record o2{};
    return circle.IntersectAt(out, o2, e, 0, nullptr) >= 1;
}

// The new piece of a line: from its kept end to the tangent point.
void LinePiece(CTavEntity* line, const rxyzcoord_record& tangent, const rxyzcoord_record& test,
               const rxyzcoord_record& corner, rxyzcoord_record& from)
{
    rxyzcoord_record s{}, t{};
    LineEnds(line, s, t);
    // When the test point is one end of the line, the opposite end is kept. Otherwise the line
    // runs on past the corner, and the end on the tangent point's side is kept: on a line from 0
    // to 10 with the corner at 4 and the tangent at 6, that is 10.
    const int end = line->IsEndPoint(test, kPointTolerance);
    if (end == 1)
        from = t;
    else if (end == 2)
        from = s;
    else
        from = OnSegment(s, corner, tangent) ? s : t;
}

// Cuts the arc at the tangent point and keeps the part leading away from the corner. With the
// corner at one end, the part towards the other end remains.
arctype_record ArcPiece(CTavEntity* arcEntity, const rxyzcoord_record& tangent,
                        const rxyzcoord_record& corner)
{
    const arctype_record data = static_cast<CTavArc*>(arcEntity)->GetArcData();
    const rxyzcoord_record s = ArcStartAnglePoint(data), e = ArcEndAnglePoint(data);
    const rxyzcoord_record centre = Centre(data);
    if (Same(corner, s, kPointTolerance))
        return ArcRecordFromEndPoints(tangent, e, centre, data.radius);
    if (Same(corner, e, kPointTolerance))
        return ArcRecordFromEndPoints(s, tangent, centre, data.radius);
    // With the corner inside the arc, the tangent point decides. On an arc from 0 to 180 degrees
    // with the corner at 90, a tangent at 60 keeps 0 to 60, and one at 120 keeps 120 to 180.
    const arctype_record toCorner = ArcRecordFromEndPoints(s, corner, centre, data.radius);
    if (OnArc(toCorner, tangent))
        return ArcRecordFromEndPoints(s, tangent, centre, data.radius);
    return ArcRecordFromEndPoints(tangent, e, centre, data.radius);
}

bool IsWholeCircle(const arctype_record& a) { return a.start_angle == 0.0 && a.end_angle == 360.0; }

// Finds the corner, chooses a circle, takes its tangent points and builds the fillet and trimmed
// pieces before adding anything to the list. Returns 0 when there is no corner, 4 when no fillet
// can be made and 1 when done. For lineArc the line must come first.
int Variant(CEntityList& list, Kind kind, CTavEntity* pick1, CTavEntity* pick2,
            rxyzcoord_record p1, rxyzcoord_record p2, int commandId, double r, int arcKind,
            int trim, int extend)
{
    // The picks are moved onto their entities. A copy goes in as input because the same variable
    // receives the result.
    pick1->GetNearestPoint(p1, rxyzcoord_record(p1));
    pick2->GetNearestPoint(p2, rxyzcoord_record(p2));
    rxyzcoord_record choose = kind == Kind::arcArc ? p1 : p2;
    Corner corner = FindCorner(pick1, pick2, choose, p1, p2, extend, kind == Kind::lineArc ? 1 : 0);
    if (!corner.found)
        return 0;
    CTavEntity* e1 = corner.e1;
    CTavEntity* e2 = corner.e2;
    // Copies exist only when the entities had to be stretched to reach the corner.
    const bool copies = corner.copy1 != nullptr;
    if (kind == Kind::arcArc) {
        const auto& a = static_cast<CTavArc*>(e1)->GetArcData();
        const auto& b = static_cast<CTavArc*>(e2)->GetArcData();
        // Two arcs of the same circle have no definite corner to round.
        if (Same(Centre(a), Centre(b)) && IsEqual(a.radius, b.radius))
            return 4;
    }
    const std::vector<circle_record> candidates = Candidates(kind, e1, e2, r);
    if (candidates.empty())
        return 4;
    const int chosen = ChooseCandidate(kind, candidates, e1, e2, corner.point, p1, p2, r);
    if (chosen < 0)
        return 4;
    const rxyzcoord_record centre{candidates[chosen].cx, candidates[chosen].cy, list.GetDrawingZ()};
    CTavArc circle = CircleAt(candidates[chosen], r, centre.z);
    rxyzcoord_record t1{}, t2{};
    bool ok1 = TangentPoint(e1, circle, t1);
    // A circle touching an arc can miss it by rounding, so for two arcs the radius grows by 9e-06
    // and the test is repeated. The second arc may add the same again, but the fillet itself is
    // still built with r.
    if (!ok1 && kind == Kind::arcArc) {
        circle.SetRadius(circle.GetRadius() + kGrowth);
        circle.SetArcData(circle.GetArcData());
        ok1 = TangentPoint(e1, circle, t1);
    }
    bool ok2 = ok1 && TangentPoint(e2, circle, t2);
    if (ok1 && !ok2 && kind == Kind::arcArc) {
        circle.SetRadius(circle.GetRadius() + kGrowth);
        circle.SetArcData(circle.GetArcData());
        ok2 = TangentPoint(e2, circle, t2);
    }
    // Equal tangent points would leave the fillet without length.
    if (!ok1 || !ok2 || Same(t1, t2))
        return 4;
    arctype_record fillet = ArcRecordFromEndPoints(t1, t2, centre, r);
    if (arcKind == 0 || arcKind == 1) {
        // An arc from 300 to 30 becomes 300 to 390, a sweep of 90. Kind 0 keeps it as the shorter
        // arc, while kind 1 swaps the angles to get the 270 degree remainder.
        if (fillet.start_angle > fillet.end_angle)
            fillet.end_angle += 360.0;
        const double sweep = fillet.end_angle - fillet.start_angle;
        if ((arcKind == 0 && sweep > 180.0) || (arcKind == 1 && sweep < 180.0))
            std::swap(fillet.start_angle, fillet.end_angle);
    } else {
        // Other kinds insert the full circle.
        fillet.start_angle = 0.0;
        fillet.end_angle = 360.0;
    }
    fillet.cz = list.GetDrawingZ();
    // After stretching, trimming is forced even if it was not asked for, because the drawn
    // originals stop short of the corner and the fillet would not join them.
    const bool trimming = trim == 1 || copies;
    // The new pieces, computed before anything changes.
    struct NewPiece {
        bool line = true, skip = false;
        rxyzcoord_record a{}, b{};
        arctype_record arc{};
        CTavEntity* model = nullptr;
    };
    // The pieces are collected first so that the return for a whole circle below still leaves the
    // drawing as it was.
    std::vector<NewPiece> pieces;
    if (trimming) {
        CTavEntity* work[2] = {e1, e2};
        CTavEntity* picked[2] = {pick1, pick2};
        const rxyzcoord_record tangents[2] = {t1, t2};
        for (int i = 0; i < 2; ++i) {
            NewPiece piece;
            // The picked entity, not the stretched copy, serves as the model for the new piece.
            piece.model = picked[i];
            if (IsLine(work[i])) {
                // LinePiece tests the tangent point against the ends for two lines, and the corner
                // for a line with an arc.
                const rxyzcoord_record test = kind == Kind::lineLine ? tangents[i] : corner.point;
                rxyzcoord_record from{};
                LinePiece(work[i], tangents[i], test, corner.point, from);
                piece.a = from;
                piece.b = tangents[i];
                rxyzcoord_record s{}, t{};
                LineEnds(work[i], s, t);
                // Both ends take the height of the line's start, replacing whatever height the
                // tangent point had.
                piece.a.z = piece.b.z = s.z;
                if (kind == Kind::lineLine && !copies &&
                    ((Same(from, s) && Same(tangents[i], t)) || (Same(from, t) && Same(tangents[i], s))))
                    piece.skip = true;
            } else {
                piece.line = false;
                piece.arc = ArcPiece(work[i], tangents[i], corner.point);
                piece.arc.cz = static_cast<CTavArc*>(picked[i])->GetArcData().cz;
                if (IsWholeCircle(piece.arc))
                    return 4;
            }
            pieces.push_back(piece);
        }
    }
    // From here on the drawing changes, and no failure return follows.
    CUndoRecord* record = list.BeginUndo(kRadiusCommand);
    std::vector<CTavEntity*> created;
    if (trimming) {
        for (const NewPiece& piece : pieces) {
            if (piece.skip)
                continue;
            if (piece.line)
                created.push_back(list.AddLineLike(piece.a, piece.b, commandId, *piece.model, 0));
            else
                created.push_back(list.AddArcLike(piece.arc, commandId, *piece.model, 0));
        }
    }
    created.push_back(list.AddArcOnLayer(fillet, commandId, 0, 0));
    // Without an undo record, the trimmed originals are marked deleted directly. Without trimming,
    // only the new arc is recorded and the originals stay.
    if (record != nullptr) {
        if (trimming) {
            record->AddId(pick1, 1);
            record->AddId(pick2, 1);
        }
        for (CTavEntity* e : created)
            record->AddId2(e, 0);
    } else if (trimming) {
        pick1->SetDeleted(1);
        pick2->SetDeleted(1);
    }
    list.SetModified(1);
    list.InvalidateDisplayList();
    return 1;
}

}  // namespace detail_radiusbetween

// Checks the picks, fills in defaults and hands the pair to Variant in the order it expects.
// Returns 6 when the picks are missing or not lines or arcs, 3 when no adjoining entity is found,
// and otherwise Variant's result.
int CEntityList::InsertRadius(rxyzcoord_record pick1, rxyzcoord_record pick2, int,
                              const int* commandId, const void*, const double* radius,
                              const int* arcKind, const int* trim, const int* extend,
                              const int* corner)
{
    using namespace detail_radiusbetween;
    if (m_pick.empty())
        return 6;
    // In corner mode one pick is enough: the neighbour at the corner joins the pick list, and its
    // midpoint stands in for the second click.
    if (corner != nullptr && *corner == 1) {
        rxyzcoord_record mid{};
        CTavEntity* other = FindAdjoiningEntity(m_pick.front(), pick1, mid);
        if (other == nullptr)
            return 3;
        other->SetSelected(1);
        m_pick.push_back(other);
        pick2 = mid;
    }
    if (m_pick.size() < 2)
        return 6;
    CTavEntity* a = m_pick[0];
    CTavEntity* b = m_pick[1];
    const bool aLine = IsLine(a), bLine = IsLine(b);
    if ((!aLine && !IsArc(a)) || (!bLine && !IsArc(b)))
        return 6;
    const int command = commandId ? *commandId : kRadiusCommand;
    // Null arguments mean radius 0, the shorter arc, no trimming and no extension.
    const double r = radius ? *radius : 0.0;
    const int kind = arcKind ? *arcKind : 0;
    const int t = trim ? *trim : 0;
    const int x = extend ? *extend : 0;
    int result = 0;
    // When the arc was picked before the line, entities and pick points are swapped together, so
    // that each point stays with its entity.
    if (aLine && bLine)
        result = Variant(*this, Kind::lineLine, a, b, pick1, pick2, command, r, kind, t, x);
    else if (aLine)
        result = Variant(*this, Kind::lineArc, a, b, pick1, pick2, command, r, kind, t, x);
    else if (bLine)
        result = Variant(*this, Kind::lineArc, b, a, pick2, pick1, command, r, kind, t, x);
    else
        result = Variant(*this, Kind::arcArc, a, b, pick1, pick2, command, r, kind, t, x);
    // The selection is cleared whether or not the radius was made, but the early returns above
    // leave it alone.
    ClearSelection(0);
    return result;
}

// Finds a visible line or arc that has an end at one of this entity's ends, and gives its
// midpoint. The result is null, with midPoint untouched, when there is none. Among several at the
// same end, the first in list order wins.
CTavEntity* CEntityList::FindAdjoiningEntity(CTavEntity* entity, const rxyzcoord_record& p,
                                             rxyzcoord_record& midPoint)
{
    using namespace edithelpers;
    if (entity == nullptr)
        return nullptr;
    rxyzcoord_record s{}, t{}, nearer{};
    entity->GetStartPoint(s);
    entity->GetEndPoint(t);
    entity->GetNearerEnd(nearer, p);
    const rxyzcoord_record other = Same(nearer, s) ? t : s;
    // Entities that merely continue this one form no corner and are passed over.
    auto parallelOrSameCircle = [&](CTavEntity& e) {
        if (IsLine(entity) && IsLine(&e)) {
            rxyzcoord_record a{}, b{}, c{}, d{};
            entity->GetStartPoint(a);
            entity->GetEndPoint(b);
            e.GetStartPoint(c);
            e.GetEndPoint(d);
            const double cross = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
            const double scale = Distance2D(a, b) * Distance2D(c, d);
            // The quotient is the sine of the angle between the lines, so directions (1,0) and
            // (1,1) give 1 / 1.414, about 0.707. A line without length counts as parallel, which
            // also avoids dividing by zero.
            return scale == 0.0 || std::fabs(cross) / scale <= GeomTol();
        }
        if (IsArc(entity) && IsArc(&e)) {
            const auto& x = static_cast<CTavArc*>(entity)->GetArcData();
            const auto& y = static_cast<CTavArc&>(e).GetArcData();
            return Same(Centre(x), Centre(y)) && std::fabs(x.radius - y.radius) <= GeomTol();
        }
        return false;
    };
    // The whole list is searched at the end nearer the click before the other end is considered.
    for (const rxyzcoord_record& at : {nearer, other}) {
        for (auto& owned : m_entities) {
            CTavEntity& e = *owned;
            // Deleted or hidden entities, those on invisible layers and those whose type bit is
            // not in the filter cannot be chosen.
            if (&e == entity || e.IsDeleted() || e.IsHidden() || (!IsLine(&e) && !IsArc(&e)) ||
                !IsLayerVisible(e.GetLayerId()) ||
                (static_cast<unsigned>(e.GetType()) & m_nTypeFilter) == 0)
                continue;
            if (e.IsEndPoint(at, GeomTol()) == 0 || parallelOrSameCircle(e))
                continue;
            e.GetMidPoint(midPoint);
            return &e;
        }
    }
    return nullptr;
}

// Stretches or shortens each entity so that its nearer end comes to p. Null entities and those
// already passing through p are left alone. FindCorner calls this on clones, so the drawn entities
// keep their shape.
void CEntityList::UpdateEndPoints(CTavEntity* a, CTavEntity* b, const rxyzcoord_record& p)
{
    using namespace edithelpers;
    for (CTavEntity* e : {a, b}) {
        if (e == nullptr || e->IsPointOn(p))
            continue;
        rxyzcoord_record s{}, t{};
        if (IsLine(e)) {
            auto* line = static_cast<CTavLine*>(e);
            s = line->StartPoint();
            t = line->EndPoint();
            // At equal distance the start moves. The moved end keeps its own height.
            if (Distance2D(s, p) <= Distance2D(t, p))
                line->SetStartPoint(p.x, p.y, s.z);
            else
                line->SetEndPoint(p.x, p.y, t.z);
        } else if (IsArc(e)) {
            auto* arc = static_cast<CTavArc*>(e);
            arctype_record data = arc->GetArcData();
            s = ArcStartAnglePoint(data);
            t = ArcEndAnglePoint(data);
            // Only the angle changes, while centre and radius stay. The end therefore lands on the
            // circle in the direction of p, even if p is slightly off it.
            const double angle = GetAngle(1, Centre(data), p);
            if (Distance2D(s, p) <= Distance2D(t, p))
                data.start_angle = angle;
            else
                data.end_angle = angle;
            arc->SetArcData(data);
        }
    }
}
