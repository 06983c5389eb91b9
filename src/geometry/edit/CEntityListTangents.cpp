// Circles and arcs of a typed radius tangent to picked objects: tangent to
// two objects, through a point, and the semicircle at a point. Solutions that
// the user chooses among are built in a candidate list of their own and only
// the chosen one enters the drawing, with its undo record.
#include <cmath>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/MessageService.h"

namespace detail_entitylisttangents {

// The angles in this file come in two units: these constants serve the radians, while arc records
// hold degrees.
constexpr double kPi = 3.141592653;
constexpr double kHalfPi = 1.5707963265;
constexpr double kTwoPi = 6.283185306;
// Starting distance for the search in ChooseCandidate; a candidate this far from the click or
// farther is not considered.
constexpr double kFarAway = 99999.999;
// How far the distance from a circle's centre to its touch point may differ from the radius before
// the solution is rejected.
constexpr double kArcTangencyTolerance = 1e-05 + 0.01;
constexpr int kTanTanCircle = 20053;

rxyzcoord_record Centre(const arctype_record& a) { return {a.cx, a.cy, a.cz}; }

// Takes radians and keeps the z of the starting point. SemicircleTanRadius passes a negative
// distance to go the opposite way.
rxyzcoord_record Polar(const rxyzcoord_record& from, double distance, double radians)
{
    return {from.x + distance * std::cos(radians), from.y + distance * std::sin(radians), from.z};
}

// Start and end are degrees, as the unit field states, so results of GetAngle(0, ...) must be
// converted first.
arctype_record ArcRecord(const rxyzcoord_record& centre, double radius, double start, double end)
{
    arctype_record a;
    a.cx = centre.x;
    a.cy = centre.y;
    a.cz = centre.z;
    a.radius = radius;
    a.unit = GL_ARC_UNIT_DEGREES;
    a.start_angle = start;
    a.end_angle = end;
    return a;
}

// FilletLineArc and FilletArcs are handed circles with their coefficients filled in. The
// coefficients follow from the centre and radius, so they must be set again whenever either
// changes, as ArcSolutions does.
circle_record CircleEquation(const arctype_record& arc)
{
    circle_record c = CircleOfArc(arc);
    SetCircleCoefficients(&c);
    return c;
}

// A picked entity with the click that chose it, kept together so that swapping two objects also
// swaps their clicks. The entity is not owned. The members dereference it without a test, and Arc
// casts without checking, so TwoObjects verifies pointer and type first.
struct TangentObject {
    CTavEntity* entity = nullptr;
    rxyzcoord_record pick{};
    bool IsLine() const { return entity->GetType() == ENTITY_LINE; }
    const arctype_record& Arc() const { return static_cast<CTavArc*>(entity)->GetArcData(); }
    rxyzcoord_record Start() const
    {
        rxyzcoord_record p{};
        entity->GetStartPoint(p);
        return p;
    }
    rxyzcoord_record End() const
    {
        rxyzcoord_record p{};
        entity->GetEndPoint(p);
        return p;
    }
};

// The foot of the perpendicular from p on the unbounded line a b.
rxyzcoord_record Foot(const rxyzcoord_record& p, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // The fraction of the way from a to b, not limited to 0..1, so the foot may lie beyond the
    // ends. For a (0,0), b (10,0) and p (3,4) it is 30 / 100 = 0.3, giving (3,0). A line of no
    // length yields a itself.
    const double t = l2 == 0.0 ? 0.0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    return {a.x + t * dx, a.y + t * dy, p.z};
}

// The point of the object where a circle of radius r at c touches it.
int TouchPoint(const TangentObject& o, const rxyzcoord_record& c, double r, rxyzcoord_record& out)
{
    if (o.IsLine()) {
        out = Foot(c, o.Start(), o.End());
    } else {
        const arctype_record& a = o.Arc();
        const rxyzcoord_record ac = Centre(a);
        const double d = Distance2D(ac, c);
        // With both centres in one place there is no direction in which to look for the touch
        // point.
        if (d == 0.0)
            return 0;
        const double ux = (c.x - ac.x) / d, uy = (c.y - ac.y) / d;
        const rxyzcoord_record near{ac.x + a.radius * ux, ac.y + a.radius * uy, c.z};
        const rxyzcoord_record far{ac.x - a.radius * ux, ac.y - a.radius * uy, c.z};
        // Two circles touch on the line through their centres, on either side. An arc of radius 2
        // at the origin inside a circle of radius 5 at (3,0) has its near point (2,0) at distance
        // 1 and its far point (-2,0) at distance 5, so the far one is the touch point.
        out = std::fabs(Distance2D(far, c) - r) < std::fabs(Distance2D(near, c) - r) ? far : near;
    }
    // Confirms that the circle really reaches the object. The extent of the segment or arc is not
    // tested here: the point may lie on its extension.
    return std::fabs(Distance2D(out, c) - r) < kArcTangencyTolerance ? 1 : 0;
}

// Candidate centres of the circles of radius r touching both objects, in the
// order of the fillet constructions (a line always comes first).
std::vector<rxyzcoord_record> TangentCentres(const TangentObject& a, const TangentObject& b, double r)
{
    // Gathers the solutions of the fillet functions without judging them; ChooseCentre selects.
    // The z is left at 0, and the callers set it before an arc is made.
    std::vector<rxyzcoord_record> out;
    auto take = [&out](int count, const circle_record* centres) {
        for (int i = 0; i < count; ++i)
            out.push_back({centres[i].cx, centres[i].cy, 0.0});
    };
    circle_record c[4];
    int count = 0;
    if (a.IsLine() && b.IsLine()) {
        FilletLines(a.Start(), a.End(), b.Start(), b.End(), r, &count, &c[0], &c[1], &c[2], &c[3]);
        take(count, c);
    } else if (a.IsLine()) {
        const circle_record circle = CircleEquation(b.Arc());
        for (int mode = 1; mode <= 4; ++mode) {
            // Reset for each mode, so that a mode without a solution does not append the centres
            // of the previous one again.
            count = 0;
            FilletLineArc(mode, a.Start(), a.End(), circle, r, &count, &c[0], &c[1]);
            take(count, c);
        }
    } else {
        const circle_record c1 = CircleEquation(a.Arc()), c2 = CircleEquation(b.Arc());
        rxyzcoord_record x1{}, x2{};
        int crossings = 0;
        IntersectArcs(a.Arc(), b.Arc(), &x1, &x2, &crossings);
        // Squared distances are compared with squared radii, which saves the root. The test asks
        // whether the centre of the smaller circle lies inside the larger: with radii 10 and 3 and
        // centres 8 apart, 64 - 100 is negative and it does; 12 apart, 144 - 100 is positive and
        // it does not.
        const double d2 = SumOfSquares(c1.cx - c2.cx, c1.cy - c2.cy);
        const bool smallerInside = c2.radius > c1.radius ? d2 - c2.radius * c2.radius < 0.0
                                                         : d2 - c1.radius * c1.radius < 0.0;
        // Two more modes are tried when the arcs cross once or one centre lies inside the other
        // circle.
        const int modes = crossings == 1 || smallerInside ? 4 : 2;
        for (int mode = 0; mode < modes; ++mode) {
            count = 0;
            FilletArcs(mode, c1, c2, r, &c[0], &c[1], &count);
            take(count, c);
        }
    }
    return out;
}

// The centre nearest the two pick points; for two arcs a later one must also
// lie clear of both centres. 0 when there is none.
int ChooseCentre(const TangentObject& a, const TangentObject& b, double r, rxyzcoord_record& out)
{
    const std::vector<rxyzcoord_record> centres = TangentCentres(a, b, r);
    bool found = false;
    double best = 0.0;
    const bool twoArcs = !a.IsLine() && !b.IsLine();
    for (const rxyzcoord_record& c : centres) {
        // Subtracting r twice shifts the scores alike, so the order is that of the summed
        // distances from the centre to the two clicks.
        const double score = (Distance2D(c, a.pick) - r) + (Distance2D(c, b.pick) - r);
        // Equal scores keep the earlier centre, so the order in which TangentCentres lists them
        // matters.
        if (found && !(score < best))
            continue;
        if (found && twoArcs &&
            (Distance2D(c, Centre(a.Arc())) < r || Distance2D(c, Centre(b.Arc())) < r))
            continue;
        out = c;
        best = score;
        found = true;
    }
    return found ? 1 : 0;
}

// The objects of the two picks, the line first.
bool TwoObjects(std::vector<CTavEntity*>& pick, const rxyzcoord_record& p1,
                const rxyzcoord_record& p2, double aperture, TangentObject& a, TangentObject& b)
{
    if (pick.size() < 2)
        return false;
    // Works with what EntityAt finds at the click, which need not be the picked entity itself and
    // can be null. The type check that follows makes the casts in TangentObject valid.
    a = {pick[0]->EntityAt(p1, aperture), p1};
    b = {pick[1]->EntityAt(p2, aperture), p2};
    if (a.entity == nullptr || b.entity == nullptr)
        return false;
    for (const TangentObject* o : {&a, &b})
        if (o->entity->GetType() != ENTITY_LINE && o->entity->GetType() != ENTITY_ARC)
            return false;
    // Afterwards a is a line whenever either object is, so callers need to test just three cases:
    // two lines, a line and an arc, two arcs. The pick list keeps its own order.
    if (!a.IsLine() && b.IsLine())
        std::swap(a, b);
    return true;
}

// At most a half circle: a start above the end gains a turn, then a sweep
// above 180 swaps the ends (angles stay as computed).
void Normalise(arctype_record& a)
{
    // From 350 to 20 becomes 350 to 380, a sweep of 30 that is kept. From 10 to 200 sweeps 190, so
    // the ends are swapped and the arc runs from 200 round to 10, a sweep of 170. Exactly 180 is
    // left alone.
    if (a.start_angle > a.end_angle)
        a.end_angle += 360.0;
    if (a.end_angle - a.start_angle > 180.0)
        std::swap(a.start_angle, a.end_angle);
}

// Candidates are highlighted and live in their own list; ChooseCandidate or a later RemoveAll
// clears them.
CTavArc* AddCandidate(CEntityList& candidates, const arctype_record& arc, int width)
{
    return candidates.AddArcEntity(arc, 0, width, CEntityList::kHighlightColor);
}

}  // namespace detail_entitylisttangents


// Copies the candidate nearest the click into the drawing and empties the candidate list. A click
// that is too far away returns null and leaves the candidates in place, so the choice can be
// repeated.
CTavEntity* CEntityList::ChooseCandidate(CEntityList& candidates, const rxyzcoord_record& click,
                                         double aperture, int commandId, int keepWidth)
{
    using namespace detail_entitylisttangents;
    CTavArc* chosen = nullptr;
    double best = kFarAway;
    for (auto& owned : candidates.Entities()) {
        if (owned->IsDeleted() || owned->GetType() != ENTITY_ARC)
            continue;
        rxyzcoord_record near{};
        owned->GetNearestPoint(near, click);
        const double d = Distance2D(near, click);
        if (d < best) {
            best = d;
            chosen = static_cast<CTavArc*>(owned.get());
        }
    }
    // The click has to fall within twice the aperture. This also covers a list without a usable
    // arc, where chosen is still null.
    if (chosen == nullptr || !(best < 2.0 * aperture))
        return nullptr;
    // Chosen points into the candidate list, so its data has to be copied before RemoveAll below.
    arctype_record record = chosen->GetArcData();
    record.cz = m_dCurrentZ;
    CTavArc* kept = AddArcOnLayer(record, commandId, 1, 0);
    // Candidates may differ in line width; unless the caller wants otherwise, the kept arc gets
    // width 1.
    if (kept != nullptr && keepWidth == 0)
        kept->SetLineWidth(1);
    candidates.RemoveAll();
    return kept;
}

// Handles two arcs about one centre, where the radius is fixed by the gap between them and the
// requested one plays no part. Returns 0 when the centres differ, so the caller goes on with the
// general case, and 1 when it has dealt with the pair.
int CEntityList::TangentCircleConcentric(CTavArc& a1, CTavArc& a2, CEntityList& candidates,
                                         int commandId)
{
    using namespace detail_entitylisttangents;
    const arctype_record& r1 = a1.GetArcData();
    const arctype_record& r2 = a2.GetArcData();
    if (!IsSamePoint(Centre(r1), Centre(r2), GetGeometryTolerance()))
        return 0;
    // Half the width of the ring is the radius that touches both circles. Radii 10 and 4 give 3,
    // and a centre 4 + 3 = 7 to the right of the common one, so the circle reaches from 4 to 10.
    const double gap = std::fabs(r1.radius - r2.radius) * 0.5;
    rxyzcoord_record c = Centre(r1);
    c.x += std::fmin(r1.radius, r2.radius) + gap;
    c.z = m_dCurrentZ;
    // The circle command has a single result here, which goes straight into the drawing. Otherwise
    // the two halves become candidates to choose between.
    if (commandId == kTanTanCircle) {
        AddArcOnLayer(ArcRecord(c, gap, 0.0, 360.0), kTanTanCircle, 1, 0);
        return 1;
    }
    ClearSelection(0);
    candidates.RemoveAll();
    AddCandidate(candidates, ArcRecord(c, gap, 0.0, 180.0), 1);
    AddCandidate(candidates, ArcRecord(c, gap, 180.0, 360.0), 1);
    return 1;
}

namespace detail_entitylisttangents {

// Step 2 of both tangent - tangent - radius operations.
int CheckSecondPick(CEntityList& list, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                    CEntityList& candidates, double aperture, int commandId, double* minimum)
{
    // Returns 0 when the picks can be used and the radius may be asked for. A 2 means either that
    // a pick was refused or that the concentric case has already been dealt with.
    TangentObject a, b;
    std::vector<CTavEntity*>& pick = list.GetPickList();
    if (!TwoObjects(pick, p1, p2, aperture, a, b))
        return 2;
    // One object cannot serve as both. The second pick is dropped so that another can follow, and
    // the first is kept.
    if (a.entity->GetId() == b.entity->GetId()) {
        pick.pop_back();
        platform::ShowMessageId(40884, platform::MB_OK);
        return 2;
    }
    if (!a.IsLine() && !b.IsLine() &&
        list.TangentCircleConcentric(*static_cast<CTavArc*>(a.entity),
                                     *static_cast<CTavArc*>(b.entity), candidates, commandId))
        return 2;
    // Gives the caller the radius belonging to the gap between the objects before one is entered.
    if (minimum != nullptr)
        GapRadius(*a.entity, *b.entity, *minimum);
    return 0;
}

}  // namespace detail_entitylisttangents

// Step 2 checks the picks, step 3 draws the full circle with the radius in value.x. Returns 1 when
// a circle was added; after a 2 from a radius that does not fit, the selection is kept so another
// can be tried.
int CEntityList::CircleTanTanRadius(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                    rxyzcoord_record& value, CEntityList& candidates,
                                    double aperture, int commandId, double* minimumRadius,
                                    int step)
{
    using namespace detail_entitylisttangents;
    if (step == 2)
        return CheckSecondPick(*this, p1, p2, candidates, aperture, commandId, minimumRadius);
    TangentObject a, b;
    if (step != 3 || !TwoObjects(m_pick, p1, p2, aperture, a, b))
        return 2;
    const double r = value.x;
    rxyzcoord_record centre{};
    if (!ChooseCentre(a, b, r, centre)) {
        // With a line and an arc the gap radius also replaces the entered value; with two arcs it
        // is reported through minimumRadius alone. Two lines get neither.
        if (a.IsLine() != b.IsLine() && minimumRadius != nullptr) {
            GapRadius(*a.entity, *b.entity, *minimumRadius);
            value.x = *minimumRadius;
        } else if (!a.IsLine() && minimumRadius != nullptr) {
            GapRadius(*a.entity, *b.entity, *minimumRadius);
        }
        return 2;
    }
    centre.z = m_dCurrentZ;
    ClearSelection(0);
    AddArcOnLayer(ArcRecord(centre, r, 0.0, 360.0), commandId, 1, 0);
    return 1;
}

// Step 2 checks the picks, step 3 builds two candidate arcs and step 4 keeps the clicked one. The
// value argument changes meaning: its x is the radius at step 3, and the whole point is the click
// at step 4. Returns 1 on success, otherwise 2.
int CEntityList::ArcTanTanRadius(rxyzcoord_record& p1, rxyzcoord_record& p2,
                                 rxyzcoord_record& value, CEntityList& candidates,
                                 double aperture, int commandId, double* minimumRadius, int step)
{
    using namespace detail_entitylisttangents;
    if (step == 2)
        return CheckSecondPick(*this, p1, p2, candidates, aperture, commandId, minimumRadius);
    if (step == 4)
        return ChooseCandidate(candidates, value, aperture, commandId, 0) ? 1 : 2;
    TangentObject a, b;
    if (step != 3 || !TwoObjects(m_pick, p1, p2, aperture, a, b))
        return 2;
    const double r = value.x;
    // True when the first pick became a, that is, when TwoObjects did not swap; two lines or two
    // arcs give true as well. It reads m_pick, so it must come before ClearSelection.
    const bool lineFirst = m_pick[0]->EntityAt(p1, aperture) == a.entity;
    rxyzcoord_record centre{}, ta{}, tb{};
    const bool found = ChooseCentre(a, b, r, centre) != 0;
    // A centre alone is not enough: the arc needs a touch point on both objects for its ends.
    if (!found || !TouchPoint(a, centre, r, ta) || !TouchPoint(b, centre, r, tb)) {
        // Holds for every pairing except two lines. The entered radius is replaced for two arcs,
        // but for a line and an arc only when no centre was found.
        if (minimumRadius != nullptr && (a.IsLine() != b.IsLine() || !a.IsLine())) {
            GapRadius(*a.entity, *b.entity, *minimumRadius);
            if (!a.IsLine() || !found)
                value.x = *minimumRadius;
        }
        return 2;
    }
    centre.z = m_dCurrentZ;
    // The tangent point on the first picked object starts the arc.
    const rxyzcoord_record& first = lineFirst ? ta : tb;
    const rxyzcoord_record& second = lineFirst ? tb : ta;
    arctype_record arc = ArcRecord(centre, r, GetAngle(1, centre, first), GetAngle(1, centre, second));
    // Makes the shorter arc the first candidate. It may exchange the ends, which is why they are
    // computed afresh below and tested against the first object.
    Normalise(arc);
    rxyzcoord_record s{}, e{};
    ComputeArcEnds(arc, &s, &e);
    CTavEntity* firstObject = lineFirst ? a.entity : b.entity;
    // Hands the arc's ends back through p1 and p2, overwriting the clicks: p2 takes e when e lies
    // on the first picked object and s otherwise, and p1 takes the other end.
    if (firstObject->IsPointOn(e)) {
        p1 = s;
        p2 = e;
    } else {
        p1 = e;
        p2 = s;
    }
    ClearSelection(0);
    candidates.RemoveAll();
    AddCandidate(candidates, arc, 1);
    // Exchanging the angles gives the rest of the same circle: 30 to 100 sweeps 70, and 100 to 30
    // sweeps the remaining 290.
    arctype_record complement = arc;
    std::swap(complement.start_angle, complement.end_angle);
    AddCandidate(candidates, complement, 1);
    return 1;
}

// Finds the range of radii for circles through p2 that touch the picked object. Returns 0 without
// writing the limits when there is no object or no circle. The maximum starts from the caller's
// value and keeps it where the code below finds no bound.
int CEntityList::TanPointRadiusLimits(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                      double aperture, double* minimumRadius,
                                      double* maximumRadius)
{
    using namespace detail_entitylisttangents;
    if (m_pick.empty())
        return 0;
    CTavEntity* s = m_pick.front()->EntityAt(p1, aperture);
    if (s == nullptr)
        return 0;
    double minimum = 0.0;
    double maximum = maximumRadius ? *maximumRadius : 0.0;
    if (s->GetType() == ENTITY_ARC) {
        const arctype_record& a = static_cast<CTavArc*>(s)->GetArcData();
        const rxyzcoord_record c = Centre(a);
        const double d = Distance2D(c, p2);
        // The smallest circle just spans the gap between p2 and the arc, so the gap is its
        // diameter. For a radius of 10 and p2 at 16 from the centre, the gap of 6 gives 3.
        minimum = std::fabs(s->DistanceTo(p2)) * 0.5;
        if (d < a.radius) {
            // From inside, the largest circle reaches through p2 to the opposite side of the arc,
            // so its diameter is the radius plus d. With radius 10 and d 4 the maximum is 7.
            maximum = (a.radius + d) * 0.5;
        } else {
            rxyzcoord_record x1{}, x2{};
            int count = 0;
            // When the line from p2 to the centre misses the arc, the shortest way across the gap
            // is not available and the minimum rises from half the distance to the whole.
            IntersectWithArc(0, a, p2, c, {}, {}, &x1, &x2, &count);
            if (count == 0)
                minimum *= 2.0;
        }
    } else if (s->GetType() == ENTITY_LINE) {
        rxyzcoord_record start{}, end{}, f{}, nearer{};
        s->GetStartPoint(start);
        s->GetEndPoint(end);
        s->GetNearestPoint(f, p2);
        s->GetNearerEnd(nearer, p2);
        // The end opposite the nearer one. The circle touching there is the largest, as the one
        // touching at f is the smallest.
        const rxyzcoord_record g = s->IsEndPoint(nearer, 1e-05) == 2 ? start : end;
        // Angles in radians for the cosines; a point on the line through the
        // segment beyond its ends has a zero cosine: no circle touches there.
        const double n = GetAngle(0, start, end) + kHalfPi;
        const double a1 = GetAngle(0, f, p2), a2 = GetAngle(0, g, p2);
        const double dF = Distance2D(f, p2);
        const double cos1 = std::cos(std::fabs(n - a1)), cos2 = std::cos(std::fabs(n - a2));
        // With p2 on the segment itself a circle may be as small as one likes, and the caller's
        // maximum stands.
        if (dF < GetGeometryTolerance()) {
            minimum = 0.0;
        } else {
            if (std::fabs(cos1) < 1e-9 || std::fabs(cos2) < 1e-9)
                return 0;
            // A chord of length L at angle t to the normal belongs to a circle of radius L / (2
            // cos t). For a segment from (-10,0) to (0,0) and p2 (3,4), the chord from (0,0) is 5
            // long with cosine 0.8, so the minimum is 3.125; from (-10,0) the same formula gives a
            // maximum of 23.125. The absolute value covers p2 on the other side of the line.
            minimum = std::fabs(std::fabs(n - a1) < 2e-05 ? dF * 0.5 : dF / (2.0 * cos1));
            maximum = std::fabs(Distance2D(g, p2) / (2.0 * cos2));
        }
    } else {
        return 0;
    }
    if (minimumRadius)
        *minimumRadius = std::fabs(minimum);
    if (maximumRadius)
        *maximumRadius = std::fabs(maximum);
    return 1;
}

namespace detail_entitylisttangents {

// One circle with the point where it touches the picked object, which serves as an end when arcs
// are cut from it.
struct Solution {
    rxyzcoord_record centre;
    rxyzcoord_record touch;
};

// Circles of radius r through p touching the arc inside its span: centres on
// the circle R - r (p inside) or R + r around the arc's centre.
std::vector<Solution> ArcSolutions(const arctype_record& a, const rxyzcoord_record& p, double r)
{
    std::vector<Solution> out;
    const rxyzcoord_record c = Centre(a);
    const bool inside = Distance2D(p, c) < a.radius;
    circle_record around = CircleOfArc(a);
    // A centre must be r from p and this far from the arc's centre, so the solutions are the
    // crossings of two circles. For an arc of radius 10 at the origin, p (16,0) and r 5, circles
    // of radius 15 and 5 cross at about (14.25, 4.68) and (14.25, -4.68).
    around.radius = inside ? a.radius - r : a.radius + r;
    circle_record through;
    through.cx = p.x;
    through.cy = p.y;
    through.radius = r;
    SetCircleCoefficients(&around);
    SetCircleCoefficients(&through);
    rxyzcoord_record o[2]{};
    int count = 0;
    // From inside, a circle as large as the arc or larger cannot touch it, which leaves no circle
    // of centres to intersect.
    if (around.radius > 0.0)
        IntersectCircles(0, &through, &around, &o[0], &o[1], &count);
    for (int i = 0; i < count && i < 2; ++i) {
        const double d = Distance2D(c, o[i]);
        if (d == 0.0)
            continue;
        const rxyzcoord_record t{c.x + a.radius * (o[i].x - c.x) / d,
                                 c.y + a.radius * (o[i].y - c.y) / d, p.z};
        // The touch point was computed on the full circle, so points outside the arc's span are
        // dropped here.
        if (IsPointOnArc(a, t) && std::fabs(Distance2D(t, o[i]) - r) < kArcTangencyTolerance)
            out.push_back({o[i], t});
    }
    return out;
}

// Circles of radius r through p touching the segment between its ends.
std::vector<Solution> LineSolutions(const rxyzcoord_record& start, const rxyzcoord_record& end,
                                    const rxyzcoord_record& p, double r)
{
    std::vector<Solution> out;
    circle_record o[2];
    int count = 0;
    CirclesThroughPointTangentToLine(r, p, start, end, &o[0], &o[1], &count);
    if (count == 0)  // the other way along a copy of the line; the picked one stays
        CirclesThroughPointTangentToLine(r, p, end, start, &o[0], &o[1], &count);
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double l2 = dx * dx + dy * dy;
    // A segment of no length has no direction, and the divisions below would fail.
    if (l2 == 0.0)
        return out;
    // Turns the length tolerance into a fraction of the segment, since along is one too. A
    // tolerance of 0.001 on a length of 10 becomes 0.0001.
    const double slack = GetGeometryTolerance() / std::sqrt(l2);
    for (int i = 0; i < count && i < 2; ++i) {
        const rxyzcoord_record centre{o[i].cx, o[i].cy, p.z};
        const rxyzcoord_record t = Foot(centre, start, end);
        const double along = ((t.x - start.x) * dx + (t.y - start.y) * dy) / l2;
        if (along >= -slack && along <= 1.0 + slack)
            out.push_back({centre, t});
    }
    return out;
}

}  // namespace detail_entitylisttangents

// Fills the candidate list for step 3 of both point commands. The list is emptied first, so a
// count of 0 afterwards tells the callers that there is no solution.
void CEntityList::TanPointRadiusCandidates(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                           double radius, CEntityList& candidates,
                                           double aperture, int commandId)
{
    using namespace detail_entitylisttangents;
    candidates.RemoveAll();
    if (m_pick.empty())
        return;
    // Looked up before ClearSelection, because the pick list is needed to find it. The selection
    // is gone afterwards even if no circle fits.
    CTavEntity* s = m_pick.front()->EntityAt(p1, aperture);
    ClearSelection(0);
    if (s == nullptr)
        return;
    std::vector<Solution> solutions;
    if (s->GetType() == ENTITY_ARC) {
        solutions = ArcSolutions(static_cast<CTavArc*>(s)->GetArcData(), p2, radius);
    } else if (s->GetType() == ENTITY_LINE) {
        rxyzcoord_record start{}, end{};
        s->GetStartPoint(start);
        s->GetEndPoint(end);
        solutions = LineSolutions(start, end, p2, radius);
    }
    for (const Solution& sol : solutions) {
        rxyzcoord_record centre = sol.centre;
        centre.z = m_dCurrentZ;
        // This command wants arcs: each circle is cut at the touch point and at p2, and both parts
        // are offered. Other commands get the full circle.
        if (commandId == 20148) {
            arctype_record arc = ArcRecord(centre, radius, GetAngle(1, centre, sol.touch),
                                           GetAngle(1, centre, p2));
            Normalise(arc);
            AddCandidate(candidates, arc, 1);
            std::swap(arc.start_angle, arc.end_angle);
            AddCandidate(candidates, arc, 1);
        } else {
            AddCandidate(candidates, ArcRecord(centre, radius, 0.0, 360.0), 1);
        }
    }
}

// Step 2 reports the limits, step 3 offers the candidates for the radius value.x, and step 4 keeps
// the one clicked at value. Step 3 returns 3 when there is something to choose and 2 when there is
// nothing; step 4 leaves the line width as added.
int CEntityList::ArcTanPointRadius(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                   const rxyzcoord_record& value, CEntityList& candidates,
                                   double aperture, int commandId, int step,
                                   double* minimumRadius, double* maximumRadius)
{
    using namespace detail_entitylisttangents;
    if (step == 2)
        return TanPointRadiusLimits(p1, p2, aperture, minimumRadius, maximumRadius);
    if (step == 3) {
        TanPointRadiusCandidates(p1, p2, value.x, candidates, aperture, commandId);
        return candidates.GetCount() == 0 ? 2 : 3;
    }
    if (step == 4)
        return ChooseCandidate(candidates, value, aperture, commandId, 1) ? 1 : 2;
    return 2;
}

// Runs through the same steps as ArcTanPointRadius, but a single solution at step 3 needs no
// choice: it goes directly into the drawing and 1 is returned instead of 3.
int CEntityList::CircleTanPointRadius(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                      const rxyzcoord_record& value, CEntityList& candidates,
                                      double aperture, int commandId, int step,
                                      double* minimumRadius, double* maximumRadius)
{
    using namespace detail_entitylisttangents;
    if (step == 2)
        return TanPointRadiusLimits(p1, p2, aperture, minimumRadius, maximumRadius);
    if (step == 3) {
        TanPointRadiusCandidates(p1, p2, value.x, candidates, aperture, commandId);
        if (candidates.GetCount() == 0)
            return 2;
        if (candidates.GetCount() > 1)
            return 3;
        // Copied out before RemoveAll, which takes away the entity that holds it.
        const arctype_record only = static_cast<CTavArc*>(candidates.Entities().front().get())->GetArcData();
        candidates.RemoveAll();
        if (CTavArc* kept = AddArcOnLayer(only, commandId, 1, 0)) {
            kept->SetLineStyle(0);
            kept->SetLineWidth(1);
        }
        return 1;
    }
    if (step == 4)
        return ChooseCandidate(candidates, value, aperture, commandId, 0) ? 1 : 2;
    return 2;
}

// Step 2 moves second onto the picked object and writes the normal there to direction, in radians.
// Step 3 takes that direction back, with first as the touching point and second.x as the radius,
// and offers four semicircles. Step 4 keeps the one clicked at second. The caller has to carry
// direction from step 2 to step 3.
int CEntityList::SemicircleTanRadius(const rxyzcoord_record& first, rxyzcoord_record& second,
                                     double& direction, CEntityList& candidates, double aperture,
                                     int commandId, int step)
{
    using namespace detail_entitylisttangents;
    if (step == 4)
        return ChooseCandidate(candidates, second, aperture, commandId, 0) ? 1 : 2;
    if (step == 2) {
        CTavEntity* s = m_pick.empty() ? nullptr : m_pick.front()->EntityAt(first, aperture);
        if (s == nullptr)
            return 2;
        if (s->GetType() == ENTITY_ARC) {
            const arctype_record& a = static_cast<CTavArc*>(s)->GetArcData();
            const rxyzcoord_record c = Centre(a);
            const double d = Distance2D(c, second);
            // At the centre no radius is singled out, and the division by d below would fail.
            if (d < GetGeometryTolerance())
                return 2;
            direction = GetAngle(0, c, second);
            // Moves the point along its radius onto the circle: for radius 5 around the origin,
            // (6,8) lies at distance 10 and becomes (3,4).
            second = {c.x + a.radius * (second.x - c.x) / d, c.y + a.radius * (second.y - c.y) / d,
                      second.z};
            return 1;
        }
        if (s->GetType() != ENTITY_LINE)
            return 2;
        rxyzcoord_record start{}, end{};
        s->GetStartPoint(start);
        s->GetEndPoint(end);
        if (Distance2D(start, end) < GetGeometryTolerance())
            return 2;
        // The quarter turn can carry the angle past a full circle; step 3 brings it back into
        // range.
        direction = GetAngle(0, start, end) + kHalfPi;
        second = Foot(second, start, end);
        return 1;
    }
    if (step != 3)
        return 2;
    const double r = second.x;
    ClearSelection(0);
    candidates.RemoveAll();
    const double u = direction;
    // The centres lie on the normal, one radius to either side of the touching point, so the
    // circles around them are tangent to the object there.
    rxyzcoord_record plus = Polar(first, r, u), minus = Polar(first, -r, u);
    plus.z = minus.z = m_dCurrentZ;
    // Brings both angles within one turn before they are converted to degrees: a normal at 390
    // degrees becomes 30, and its opposite 210.
    const double a = u > kTwoPi ? u - kTwoPi : u;
    double b = a + kPi;
    if (b > kTwoPi)
        b -= kTwoPi;
    const double ad = RadToDeg(a), bd = RadToDeg(b);
    // The halves are cut along the normal, so each has one end at the touching point. With first
    // at (0,0), r 5 and a normal of 90 degrees, the circle around (0,5) splits into 90 to 270 and
    // 270 to 90, both ending at (0,0) and (0,10). The two halves of a circle get different widths,
    // which tells them apart on screen.
    AddCandidate(candidates, ArcRecord(plus, r, ad, bd), 2);
    AddCandidate(candidates, ArcRecord(plus, r, bd, ad), 1);
    AddCandidate(candidates, ArcRecord(minus, r, bd, ad), 2);
    AddCandidate(candidates, ArcRecord(minus, r, ad, bd), 1);
    return 1;
}
