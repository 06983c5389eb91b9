// Corner rounding of contours and the corner arcs of two members.
#include "geometry/contour/ContourRounding.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/MathCircles.h"
#include "geometry/math/MathFillets.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"

namespace detail_contourRounding {

using namespace detail_contourAlgo;
using Position = CEntityList::Position;

constexpr double kLineLineTolerance = 0.0001;

class GeometryToleranceScope {
public:
    explicit GeometryToleranceScope(double tolerance) : m_saved(GetGeometryTolerance())
    {
        SetGeometryTolerance(tolerance);
    }
    ~GeometryToleranceScope() { SetGeometryTolerance(m_saved); }
    GeometryToleranceScope(const GeometryToleranceScope&) = delete;
    GeometryToleranceScope& operator=(const GeometryToleranceScope&) = delete;

private:
    double m_saved;
};

circle_record CircleEquationOf(const CTavEntity& arc)
{
    circle_record c = CircleOfArc(static_cast<const CTavArc&>(arc).GetArcData());
    SetCircleCoefficients(&c);
    return c;
}

arctype_record FullCircle(const circle_record& centre, double radius)
{
    arctype_record arc;
    arc.cx = centre.cx;
    arc.cy = centre.cy;
    arc.cz = centre.cz;
    arc.radius = radius;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = 0.0;
    arc.end_angle = 360.0;
    return arc;
}

// The first candidate whose circle meets both members as drawn gives the
// centre and the two tangent points (the first point reported on each).
bool ChooseCandidate(CTavEntity& first, CTavEntity& second, const std::vector<circle_record>& all,
                     double radius, arctype_record* out, circle_record& chosen,
                     rxyzcoord_record& t1, rxyzcoord_record& t2)
{
    SetTolerance(GetGeometryTolerance());
    for (const circle_record& candidate : all) {
        *out = FullCircle(candidate, radius);
        CTavArc circle(*out);
        rxyzcoord_record other;
        if (first.IntersectAt(t1, other, &circle, 0, nullptr) < 1)
            continue;
        if (second.IntersectAt(t2, other, &circle, 0, nullptr) < 1)
            continue;
        chosen = candidate;
        return true;
    }
    return false;
}

// The short arc from the tangent point on the first member to the one on
// the second.
void ShortArc(const rxyzcoord_record& t1, const rxyzcoord_record& t2, const circle_record& centre,
              double radius, arctype_record* out)
{
    *out = ArcRecordFromEndPoints(t1, t2, rxyzcoord_record{centre.cx, centre.cy, centre.cz}, radius);
    if (out->start_angle > out->end_angle)
        out->end_angle += 360.0;
    if (out->end_angle - out->start_angle > 180.0)
        std::swap(out->start_angle, out->end_angle);
}

bool LinesMeet(CTavEntity& a, CTavEntity& b)
{
    rxyzcoord_record p1, p2;
    if (a.IntersectAt(p1, p2, &b, 0, nullptr) >= 1)
        return true;
    return IntersectLineLine(static_cast<CTavLine&>(a), static_cast<CTavLine&>(b), p1, p2, 1) >=
           1;
}

bool LineMeetsArc(CTavEntity& line, CTavEntity& arc)
{
    rxyzcoord_record p1, p2;
    if (line.IntersectAt(p1, p2, &arc, 0, nullptr) >= 1 ||
        line.IntersectAt(p1, p2, &arc, 1, nullptr) >= 1)
        return true;
    const auto& l = static_cast<const CTavLine&>(line);
    line_param_record carrier;
    GetLineEquation(1, l.StartPoint(), l.EndPoint(), nullptr, &carrier);
    int count = 0;
    IntersectLineCircle(2, CircleEquationOf(arc), rxyzcoord_record{}, rxyzcoord_record{}, carrier,
                        &p1, &p2, &count);
    return count >= 1;
}

bool ArcsMeet(CTavEntity& a, CTavEntity& b)
{
    rxyzcoord_record p1, p2;
    if (a.IntersectAt(p1, p2, &b, 0, nullptr) >= 1)
        return true;
    circle_record c1 = CircleEquationOf(a), c2 = CircleEquationOf(b);
    int count = 0;
    IntersectCircles(0, &c1, &c2, &p1, &p2, &count);
    return count >= 1;
}

void AddCentres(std::vector<circle_record>& all, int count, const circle_record& c1,
                const circle_record& c2)
{
    if (count >= 1)
        all.push_back(c1);
    if (count >= 2)
        all.push_back(c2);
}

// ---- the rounding of a whole contour ------------------------------------------------

int FilletOf(CTavEntity& current, CTavEntity& candidate, double radius, arctype_record& out)
{
    rxyzcoord_record point;
    if (IsLine(current) && IsLine(candidate))
        return CornerRadiusLineLine(&current, &candidate, &radius, &point, &out);
    if (IsLine(current) && IsArc(candidate))
        return CornerRadiusLineArc(&current, &candidate, &radius, &point, &out);
    if (IsArc(current) && IsLine(candidate))
        return CornerRadiusLineArc(&candidate, &current, &radius, &point, &out);
    if (IsArc(current) && IsArc(candidate))
        return CornerRadiusArcArc(&current, &candidate, &radius, &point, &out);
    return 0;
}

rxyzcoord_record PointAt(const arctype_record& arc, double angle)
{
    rxyzcoord_record p;
    GetPolarPoint(0, rxyzcoord_record{arc.cx, arc.cy, arc.cz}, arc.radius, angle, &p);
    return p;
}

// How far beyond the fillet's end the side probe lies. The ray of the
// inside test still counts a member as crossed when the probe lies within
// about ten geometry tolerances of it (the tolerant end-on-segment test of
// the line intersection), so a probe at ten tolerances gave either answer
// at the default tolerance. A hundred tolerances clear that band; the
// fillet's radius bounds the step so that small features are not jumped.
double SideProbeDistance(const arctype_record& fillet)
{
    const double g = GetGeometryTolerance();
    return std::max(10.0 * g, std::min(100.0 * g, fillet.radius));
}

// The fillet lies on the caller's side when a point just beyond its end,
// away from its centre, is classified so. An open contour has no inside of
// its own: the ray count of its members alone turns with the ray's
// direction, so it is classified closed by its chord, as its sense of
// rotation and the caller's side are.
bool OnSide(CContour& contour, const arctype_record& fillet, int side, bool closed)
{
    const rxyzcoord_record b = PointAt(fillet, fillet.end_angle);
    const double direction = GetAngle(1, rxyzcoord_record{fillet.cx, fillet.cy, 0.0}, b);
    rxyzcoord_record probe;
    GetPolarPoint(0, b, SideProbeDistance(fillet), direction, &probe);
    if (closed)
        return contour.ClassifyPoint(probe) == side;
    CEntityList& members = contour.GetMemberList();
    members.Append(std::make_unique<CTavLine>(TravelEnd(*members.Entities().back()),
                                              TravelStart(*members.Entities().front())));
    const int found = ChainClassifyPoint(members, probe);
    members.Entities().pop_back();
    return found == side;
}

bool CrossesPassedOver(const std::vector<Position>& passed, const arctype_record& fillet)
{
    CTavArc arc(fillet);
    for (Position p : passed) {
        rxyzcoord_record q1, q2;
        int count = 0;
        if (IsLine(**p)) {
            count = (*p)->IntersectAt(q1, q2, &arc, 0, nullptr);
        } else if (IsArc(**p)) {
            IntersectArcs(static_cast<CTavArc&>(**p).GetArcData(), fillet, &q1, &q2, &count);
        }
        if (count > 0)
            return true;
    }
    return false;
}

// Cuts both members back to the fillet and puts the fillet between them,
// running on from where the current member now ends.
Position InsertFillet(CEntityList::EntityContainer& list, Position current, Position candidate,
                      const arctype_record& fillet)
{
    const rxyzcoord_record a = PointAt(fillet, fillet.start_angle);
    const rxyzcoord_record b = PointAt(fillet, fillet.end_angle);
    if ((*current)->IsPointOn(a))
        SetTravelPoint(**current, 2, a);
    else if ((*current)->IsPointOn(b))
        SetTravelPoint(**current, 2, b);
    if ((*candidate)->IsPointOn(b))
        SetTravelPoint(**candidate, 1, b);
    else if ((*candidate)->IsPointOn(a))
        SetTravelPoint(**candidate, 1, a);
    auto arc = std::make_unique<CTavArc>(fillet);
    arc->OrientFromPoint(1, TravelEnd(**current), GetGeometryTolerance());
    return list.insert(std::next(current), std::move(arc));
}

// One corner: the current member and the candidates behind it. Returns the
// inserted fillet's position, or the end position when the corner stays.
Position RoundCorner(CContour& contour, Position current, bool closed, double radius, int side)
{
    auto& list = contour.GetMemberList().Entities();
    const bool closing = std::next(current) == list.end();
    if (closing && !closed)
        return list.end();
    Position candidate = closing ? list.begin() : std::next(current);
    std::vector<Position> passed;
    for (;;) {
        arctype_record fillet;
        if (candidate != current && FilletOf(**current, **candidate, radius, fillet) == 1 &&
            OnSide(contour, fillet, side, closed) && !CrossesPassedOver(passed, fillet)) {
            for (Position p : passed)
                list.erase(p);
            return InsertFillet(list, current, candidate, fillet);
        }
        if (closing)
            return list.end();
        passed.push_back(candidate);
        ++candidate;
        if (candidate == list.end() || (closed && std::next(candidate) == list.end()))
            return list.end();
    }
}

}  // namespace detail_contourRounding

int CornerRadiusLineLine(CTavEntity* first, CTavEntity* second, const double* radius,
                         rxyzcoord_record*, arctype_record* out)
{
    namespace d = detail_contourRounding;
    if (!d::LinesMeet(*first, *second))
        return 3;
    const auto& a = static_cast<const CTavLine&>(*first);
    const auto& b = static_cast<const CTavLine&>(*second);
    circle_record c[4];
    int count = 0;
    FilletLines(a.StartPoint(), a.EndPoint(), b.StartPoint(), b.EndPoint(), *radius, &count, &c[0],
                &c[1], &c[2], &c[3]);
    if (count <= 0)
        return 3;
    const std::vector<circle_record> all(c, c + std::min(count, 4));
    d::GeometryToleranceScope tolerance(d::kLineLineTolerance);
    circle_record chosen;
    rxyzcoord_record t1, t2;
    if (!d::ChooseCandidate(*first, *second, all, *radius, out, chosen, t1, t2))
        return 3;
    if (IsSamePoint(t1, t2, GetGeometryTolerance()))
        return 3;
    d::ShortArc(t1, t2, chosen, *radius, out);
    return 1;
}

int CornerRadiusLineArc(CTavEntity* line, CTavEntity* arc, const double* radius,
                        rxyzcoord_record*, arctype_record* out)
{
    namespace d = detail_contourRounding;
    if (!d::LineMeetsArc(*line, *arc))
        return 3;
    const auto& l = static_cast<const CTavLine&>(*line);
    const circle_record circle = d::CircleEquationOf(*arc);
    std::vector<circle_record> all;
    for (int mode = 1; mode <= 4; ++mode) {
        circle_record c1, c2;
        int count = 0;
        FilletLineArc(mode, l.StartPoint(), l.EndPoint(), circle, *radius, &count, &c1, &c2);
        d::AddCentres(all, count, c1, c2);
    }
    if (all.empty())
        return 3;
    circle_record chosen;
    rxyzcoord_record t1, t2;
    if (!d::ChooseCandidate(*line, *arc, all, *radius, out, chosen, t1, t2))
        return 3;
    if (IsSamePoint(t1, t2, GetGeometryTolerance()))
        return 3;
    d::ShortArc(t1, t2, chosen, *radius, out);
    return 1;
}

int CornerRadiusArcArc(CTavEntity* first, CTavEntity* second, const double* radius,
                       rxyzcoord_record*, arctype_record* out)
{
    namespace d = detail_contourRounding;
    if (!d::ArcsMeet(*first, *second))
        return 3;
    const circle_record c1 = d::CircleEquationOf(*first);
    const circle_record c2 = d::CircleEquationOf(*second);
    std::vector<circle_record> all;
    for (int mode = 0; mode <= 3; ++mode) {
        circle_record a, b;
        int count = 0;
        FilletArcs(mode, c1, c2, *radius, &a, &b, &count);
        d::AddCentres(all, count, a, b);
    }
    if (all.empty())
        return 4;
    circle_record chosen;
    rxyzcoord_record t1, t2;
    if (!d::ChooseCandidate(*first, *second, all, *radius, out, chosen, t1, t2))
        return 3;
    d::ShortArc(t1, t2, chosen, *radius, out);
    return 1;
}

int RoundContourCorners(CTavEntity* entity, const double* radius, const int* side, int* filletsMade)
{
    namespace d = detail_contourRounding;
    if (entity == nullptr || entity->GetType() != ENTITY_CONTOUR)
        return 6;
    auto& contour = static_cast<CContour&>(*entity);
    auto& list = contour.GetMemberList().Entities();
    if (filletsMade != nullptr)
        *filletsMade = 0;
    if (list.empty())
        return 0;
    const int closed = contour.IsClosed();
    if (contour.GetOrientation(closed) == CContour::WINDING_CW)
        contour.GetMemberList().ReverseChain();
    rxyzcoord_record end;
    contour.GetEndPoint(end);
    // Fillets made during the run are never corners of their own.
    std::set<const CTavEntity*> fillets;
    for (auto current = list.begin(); current != list.end();) {
        if (fillets.count(current->get()) != 0) {
            ++current;
            continue;
        }
        const auto fillet = d::RoundCorner(contour, current, closed == 1, *radius, *side);
        if (fillet != list.end()) {
            fillets.insert(fillet->get());
            current = std::next(fillet);
        } else {
            ++current;
        }
    }
    contour.SetZ(end.z);
    if (filletsMade != nullptr)
        *filletsMade = static_cast<int>(fillets.size());
    return 1;
}
