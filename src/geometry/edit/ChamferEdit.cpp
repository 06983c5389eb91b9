// A chamfer line across the corner of two picked lines or arcs, with the
// trimming of both back to its ends.
#include <cmath>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/edit/ChamferPointOnArc.h"
#include "geometry/edit/RadiusBetweenCorner.h"

namespace detail_chamferedit {

using namespace cornerhelpers;

// The undo record is opened under this number whatever command id the caller passes. It also tags
// the new entities when the caller passes none.
constexpr int kChamferCommand = 20070;

// The kept part of one entity and, once placed, its chamfer point.
struct Side {
    // from and far are filled only for a line, arc only for an arc. The geometry is worked out on
    // work, while picked is what gets selected, deleted and used as the model for new pieces.
    // Placing a chamfer point also moves from, or shortens arc, so that afterwards the Side holds
    // the trimmed piece.
    CTavEntity* work = nullptr;    // the entity or its working copy
    CTavEntity* picked = nullptr;  // the drawing entity
    rxyzcoord_record pick{};
    bool line = true;
    rxyzcoord_record from{}, far{};  // line: kept piece from the corner to its far end
    arctype_record arc{};            // arc: kept (then shortened) piece
    rxyzcoord_record point{};        // the chamfer point
};

// When endTest is set and the corner is already an end of the line, the opposite end is kept
// wherever the pick lies. Otherwise the corner splits the line and the half holding the pick is
// kept, with t as the fallback when the pick is not on the s half.
void KeepLine(Side& side, const rxyzcoord_record& corner, bool endTest)
{
    rxyzcoord_record s{}, t{};
    LineEnds(side.work, s, t);
    side.from = corner;
    if (endTest) {
        const int end = side.work->IsEndPoint(corner, kPointTolerance);
        if (end == 1) {
            side.far = t;
            return;
        }
        if (end == 2) {
            side.far = s;
            return;
        }
    }
    side.far = OnSegment(corner, s, side.pick) ? s : t;
}

// Types 0 and 1: the chamfer point at the distance from the corner.
bool PlaceByDistance(Side& side, const rxyzcoord_record& corner, double distance)
{
    if (side.line) {
        rxyzcoord_record p{};
        GetPolarPoint(0, corner, distance, GetAngle(1, corner, side.far), &p);
        // A distance longer than the kept piece is refused: on a piece 10 long, a distance of 12
        // lands 2 past the far end. from must still be untouched by then, since it moves only
        // after this test.
        if (!OnSegment(corner, side.far, p))
            return false;
        side.point = p;
        side.from = p;
        return true;
    }
    return ChamferPointOnArc(side.work, side.pick, corner, &distance, &side.arc, &side.point) == 1;
}

double RayLength(CEntityList& list, bool twoLines)
{
    // The diagonal of the drawing's extents is long enough to cross the whole drawing from a point
    // inside it: extents (0,0) to (30,40) give 50.
    if (twoLines)
        return kFarAway;
    double maxX = 0, maxY = 0, minX = 0, minY = 0;
    if (!list.GetExtents(maxX, maxY, minX, minY, 0))
        return kFarAway;
    return Distance2D({minX, minY, 0.0}, {maxX, maxY, 0.0});
}

// The points where a ray from the point at the angle meets the entity.
int Ray(const rxyzcoord_record& from, double angle, double length, CTavEntity& target,
        rxyzcoord_record& o1, rxyzcoord_record& o2)
{
    // The ray is a finite segment, so anything beyond length counts as a miss. The result is the
    // number of hits: below 1 the callers ignore o1, and o2 matters only for 2.
    rxyzcoord_record to{};
    GetPolarPoint(0, from, length, angle, &to);
    CTavLine ray(from, to);
    return ray.IntersectAt(o1, o2, &target, 0, nullptr);
}

// Intersecting with this temporary entity, which the caller owns, limits the hits to the kept
// piece, so a ray cannot land on the part being cut away.
std::unique_ptr<CTavEntity> KeptEntity(const Side& side)
{
    if (side.line)
        return std::make_unique<CTavLine>(side.from, side.far);
    return std::make_unique<CTavArc>(side.arc);
}

// The far end of an arc's kept piece (the end that is not the corner).
rxyzcoord_record FarEndOfArc(const arctype_record& arc, const rxyzcoord_record& corner)
{
    const rxyzcoord_record s = ArcStartAnglePoint(arc), e = ArcEndAnglePoint(arc);
    return Same(s, corner, kPointTolerance) ? e : s;
}

void RebuildArcFrom(Side& side, const rxyzcoord_record& point, const rxyzcoord_record& corner)
{
    // The far end has to be read before side.arc is replaced below.
    const rxyzcoord_record far = FarEndOfArc(side.arc, corner);
    arctype_record piece = ArcRecordFromEndPoints(point, far, Centre(side.arc), side.arc.radius);
    // The end angle is lifted above the start so that the sweep increases: 350 to 20 becomes 350
    // to 380.
    if (piece.start_angle > piece.end_angle)
        piece.end_angle += 360.0;
    // Two end points on a circle describe two arcs. The one wanted runs from the chamfer point
    // away from the corner, so if the piece contains the corner the ends are swapped to take the
    // other one.
    if (OnArc(piece, corner))
        std::swap(piece.start_angle, piece.end_angle);
    piece.cz = side.arc.cz;
    side.arc = piece;
    side.point = point;
}

// Type 2: the first side at the distance, the second where a ray at the
// angle from the first chamfer point meets its kept piece.
bool PlaceByAngle(CEntityList& list, Side& first, Side& second, const rxyzcoord_record& corner,
                  double distance, double angle)
{
    // This fixes first.point, from which the rays below start, and trims the first side, so it has
    // to come first.
    if (!PlaceByDistance(first, corner, distance))
        return false;
    const double length = RayLength(list, first.line && second.line);
    rxyzcoord_record o1{}, o2{};
    if (first.line && second.line) {
        const double alpha = GetAngle(1, corner, first.far);
        auto kept = KeptEntity(second);
        // The second line can lie on either side of the first, so the angle is turned one way and,
        // only on a miss, the other way. The short circuit keeps o1 from the first ray that hits.
        if (Ray(first.point, alpha + angle, length, *kept, o1, o2) < 1 &&
            Ray(first.point, alpha - angle, length, *kept, o1, o2) < 1)
            return false;
        second.point = o1;
        second.from = o1;
        return true;
    }
    if (first.line) {
        const double beta = GetAngle(1, first.point, corner);
        auto kept = KeptEntity(second);
        int n = Ray(first.point, beta + angle, length, *kept, o1, o2);
        if (n < 1) {
            n = Ray(first.point, beta - angle, length, *kept, o1, o2);
            if (n < 1)
                return false;
            if (n == 2 && Distance2D(o2, first.point) < Distance2D(o1, first.point))
                o1 = o2;
        }
        RebuildArcFrom(second, o1, corner);
        return true;
    }
    // The direction to the centre plus 90 degrees is the tangent at the chamfer point. For a
    // centre at (0,0) and a point at (5,0) that is 180 + 90 = 270, straight down.
    const double gamma = GetAngle(1, first.point, Centre(first.arc)) + 90.0;
    rxyzcoord_record t1{}, t2{};
    if (second.line) {
        auto kept = KeptEntity(second);
        const bool test1 = Ray(first.point, gamma, length, *first.picked, t1, t2) >= 1;
        const double firstAngle = gamma + angle + (test1 ? 0.0 : 180.0);
        if (Ray(first.point, firstAngle, length, *kept, o1, o2) < 1) {
            const bool test2 = Ray(first.point, firstAngle, length, *first.picked, t1, t2) >= 1;
            const double secondAngle = gamma - angle + (test2 ? 0.0 : 180.0);
            if (Ray(first.point, secondAngle, length, *kept, o1, o2) < 1)
                return false;
        }
        second.point = o1;
        second.from = o1;
        return true;
    }
    const double zero = 0.0;
    // A distance of zero is used to get second.arc set up before it is intersected. The point
    // found here is provisional, as RebuildArcFrom overwrites it with the ray's hit.
    if (ChamferPointOnArc(second.work, second.pick, corner, &zero, &second.arc, &second.point) != 1)
        return false;
    auto kept = KeptEntity(second);
    const bool test = Ray(first.point, gamma, length, *second.picked, t1, t2) >= 1;
    if (Ray(first.point, gamma + angle + (test ? 0.0 : 180.0), length, *kept, o1, o2) < 1 &&
        Ray(first.point, gamma - angle - (test ? 0.0 : 180.0), length, *kept, o1, o2) < 1)
        return false;
    RebuildArcFrom(second, o1, corner);
    return true;
}

CTavEntity* AddPiece(CEntityList& list, const Side& side, int commandId)
{
    if (side.line) {
        rxyzcoord_record s{}, t{};
        LineEnds(side.picked, s, t);
        rxyzcoord_record a = side.from, b = side.far;
        // Both ends take the height of the picked line's start, because the corner and chamfer
        // points were worked out without regard to it.
        a.z = b.z = s.z;
        return list.AddLineLike(a, b, commandId, *side.picked, 0);
    }
    arctype_record arc = side.arc;
    arc.cz = static_cast<CTavArc*>(side.picked)->GetArcData().cz;
    return list.AddArcLike(arc, commandId, *side.picked, 0);
}

// Snaps the picks, finds the corner, cuts each side to its kept piece, places both chamfer points
// and only then edits the drawing. Returns -1 when there is no corner, 4 when the lines are
// collinear or a point cannot be placed, and 1 when done. Each failure returns before the undo
// record is opened, so no half-made chamfer is left in the list.
int Variant(CEntityList& list, CTavEntity* pick1, CTavEntity* pick2, rxyzcoord_record p1,
            rxyzcoord_record p2, int type, double d1, double d2, int commandId, int trim,
            int extend)
{
    // The pick is passed as a temporary copy because p1 itself receives the result.
    pick1->GetNearestPoint(p1, rxyzcoord_record(p1));
    pick2->GetNearestPoint(p2, rxyzcoord_record(p2));
    const bool l1 = IsLine(pick1), l2 = IsLine(pick2);
    rxyzcoord_record choose = p1;
    // With a line picked first and an arc second, the corner is chosen by the point on the arc
    // nearest the line's pick instead of by that pick.
    if (l1 && !l2)
        pick2->GetNearestPoint(choose, p1);
    Corner corner = FindCorner(pick1, pick2, choose, p1, p2, extend, 0);
    if (!corner.found)
        return -1;
    const bool copies = corner.copy1 != nullptr;
    Side first, second;
    first.work = corner.e1;
    first.picked = pick1;
    first.pick = p1;
    first.line = l1;
    second.work = corner.e2;
    second.picked = pick2;
    second.pick = p2;
    second.line = l2;
    for (Side* side : {&first, &second}) {
        if (side->line) {
            KeepLine(*side, corner.point, l1 && l2);
        } else {
            int cornerSide = 1;
            KeptArcPiece(side->work, side->pick, corner.point, side->arc, cornerSide);
        }
    }
    if (l1 && l2) {
        const double a = GetAngle(1, corner.point, first.far);
        const double b = GetAngle(1, corner.point, second.far);
        // The tolerance is a shared setting, so it is put back before the early return. Directions
        // of 0 and 180 mean the lines continue each other and leave no corner to cut.
        const double saved = GetTolerance();
        SetTolerance(0.001);
        const bool collinear = IsEqual(std::fabs(a - b), 180.0);
        SetTolerance(saved);
        if (collinear)
            return 4;
    }
    // For type 2, d2 is an angle in degrees. Type 0 uses d1 on both sides, and other types use d1
    // on the first and d2 on the second.
    if (type == 2) {
        if (!PlaceByAngle(list, first, second, corner.point, d1, d2))
            return 4;
    } else {
        if (!PlaceByDistance(first, corner.point, d1) ||
            !PlaceByDistance(second, corner.point, type == 0 ? d1 : d2))
            return 4;
    }
    rxyzcoord_record from = first.point, to = second.point;
    if (!l1 && l2 && type != 2)
        std::swap(from, to);  // from the line's point to the arc's
    if (l1 && !l2) {
        from = first.point;
        to = second.point;
    }
    from.z = to.z = list.GetDrawingZ();
    CUndoRecord* record = list.BeginUndo(kChamferCommand);
    std::vector<CTavEntity*> created;
    pick1->SetSelected(0);
    pick2->SetSelected(0);
    // Working copies force the replacement even when trim is 0. The order of creation depends on
    // the picks: two arcs get the chamfer line first, otherwise the pieces come first, a line's
    // piece ahead of an arc's.
    if (trim == 1 || copies) {
        const bool chamferFirst = !l1 && !l2;
        if (chamferFirst)
            created.push_back(list.AddLineOnLayer(from, to, commandId, 0, 0));
        const Side* order[2] = {&first, &second};
        if (!l1 && l2)
            std::swap(order[0], order[1]);
        for (const Side* side : order)
            created.push_back(AddPiece(list, *side, commandId));
        if (!chamferFirst)
            created.push_back(list.AddLineOnLayer(from, to, commandId, 0, 0));
        // With an undo record the originals are handed to it, and they are marked deleted directly
        // only when there is none.
        if (record) {
            record->AddId(pick1, 1);
            record->AddId(pick2, 1);
        } else {
            pick1->SetDeleted(1);
            pick2->SetDeleted(1);
        }
    } else {
        created.push_back(list.AddLineOnLayer(from, to, commandId, 0, 0));
    }
    if (record)
        for (CTavEntity* e : created)
            record->AddId2(e, 0);
    list.SetModified(1);
    list.InvalidateDisplayList();
    return 1;
}

}  // namespace detail_chamferedit

int CEntityList::Chamfer(rxyzcoord_record pick1, rxyzcoord_record pick2, const int* type,
                         const double* distance1, const double* distance2,
                         platform::DeviceContext*, const int* commandId, const void*,
                         const int* step, const int* trim, const int* extend, const int* corner)
{
    using namespace detail_chamferedit;
    if (m_pick.empty())
        return 6;
    if (step != nullptr && *step == 1) {
        // In step 1 without corner mode there is nothing to do yet, so it reports 1 and keeps the
        // selection for the next pick.
        if (corner == nullptr || *corner != 1)
            return 1;
        rxyzcoord_record mid{};
        // In corner mode a single pick is enough: the adjoining entity joins the selection and mid
        // stands in for the second pick.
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
    // AddPiece relies on this check, since it casts whatever is not a line to an arc.
    if ((!IsLine(a) && !IsArc(a)) || (!IsLine(b) && !IsArc(b)))
        return 6;
    const int result = Variant(*this, a, b, pick1, pick2, type ? *type : 0,
                               distance1 ? *distance1 : 0.0, distance2 ? *distance2 : 0.0,
                               commandId ? *commandId : kChamferCommand, trim ? *trim : 0,
                               extend ? *extend : 0);
    // The selection is cleared whether or not the chamfer succeeded, whereas the early returns
    // above leave it in place.
    ClearSelection(0);
    return result;
}
