/*
 * Replays toolpath records as motions of the tool's nose centre and tests them geometrically
 * against part and stock. ReadMotions turns the list into sampled paths in one frame, and Check
 * sweeps an insert polygon along each of them with Clipper. Cutting motions are taken off the
 * stock as they come, so the order of the records decides what a later rapid meets. Faults are
 * collected as texts without stopping the run, and the stock left in the window is measured last.
 * SampleContour turns a contour into the kind of polygon that Check works on.
 */
#include "machining/turning/GougeCheck.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLToolChange.h"

namespace gouge_check {
namespace detail_gougeCheck {

// Clipper works on integers, so coordinates are held in steps of 0.00001: 12.5 becomes 1250000.
// Areas carry the factor twice and are divided by its square.
constexpr double kScale = 1e5;
constexpr double kPi = 3.14159265358979323846;

struct Motion {
    int type = 0;  // 13 feed, 14 rapid, 15 arc
    // Stays -1 outside a pass; 0 is the kind for which Check adds the roughing allowance.
    int pass = -1;
    Polygon points;  // the nose centre along the motion, densely
    Polygon path;    // the same coarsely: the ends of a straight motion
};

ClipperLib::IntPoint ToInt(const rxyzcoord_record& p)
{
    return {static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
            static_cast<ClipperLib::cInt>(std::llround(p.y * kScale))};
}

ClipperLib::Path ToPath(const Polygon& polygon)
{
    ClipperLib::Path path;
    for (const auto& p : polygon)
        path.push_back(ToInt(p));
    return path;
}

// The signed areas are summed before the absolute value is taken: Clipper gives holes the opposite
// orientation, so a hole reduces the total.
double AreaOf(const ClipperLib::Paths& paths)
{
    double area = 0.0;
    for (const auto& p : paths)
        area += ClipperLib::Area(p);
    return std::fabs(area) / (kScale * kScale);
}

ClipperLib::Paths Sweep(const Polygon& points, double radius)
{
    ClipperLib::ClipperOffset offset(2.0, 0.0001 * kScale);
    ClipperLib::Path path = ToPath(points);
    if (path.size() == 1)
        path.push_back(path.front());
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etOpenRound);
    ClipperLib::Paths out;
    offset.Execute(out, radius * kScale);
    return out;
}

// Non-zero filling counts a region once even where paths overlap. For a difference the order
// matters: clip is taken away from subject.
ClipperLib::Paths Clip(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                       ClipperLib::ClipType type)
{
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// Clamping t keeps the foot point on the segment. For a (0, 0), b (10, 0) and p (13, 4), t falls
// from 1.3 to 1 and the distance is 5. A segment of zero length gives the distance to a.
double SegmentDistance(const rxyzcoord_record& p, const rxyzcoord_record& a,
                       const rxyzcoord_record& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The index wraps round, so the side from the last point to the first counts too. The distance has
// no sign; Check needs Inside to tell the two sides apart.
double BoundaryDistance(const rxyzcoord_record& p, const Polygon& polygon)
{
    double d = 1e300;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        d = std::min(d, SegmentDistance(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    return d;
}

// Clipper returns 1 for inside, 0 for outside and -1 for on the edge, so a boundary point does not
// count as inside.
bool Inside(const rxyzcoord_record& p, const Polygon& polygon)
{
    return ClipperLib::PointInPolygon(ToInt(p), ToPath(polygon)) == 1;
}

void AddStraight(Polygon& out, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 0.02)));
    for (int i = 1; i <= n; ++i)
        out.push_back({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n, 0.0});
}

// Direction 2 runs with rising angle, anything else with falling angle. From 170 to -170 degrees
// in direction 2, the end becomes 190 and the sweep 20 degrees. Equal start and end angles give a
// full circle.
void AddArc(Polygon& out, const rxyzcoord_record& a, const rxyzcoord_record& b,
            const rxyzcoord_record& c, int direction)
{
    const double r = std::hypot(a.x - c.x, a.y - c.y);
    const double a0 = std::atan2(a.y - c.y, a.x - c.x);
    double a1 = std::atan2(b.y - c.y, b.x - c.x);
    if (direction == 2) {
        while (a1 <= a0 + 1e-12)
            a1 += 2 * kPi;
    } else {
        while (a1 >= a0 - 1e-12)
            a1 -= 2 * kPi;
    }
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) * r / 0.02)));
    for (int i = 1; i <= n; ++i) {
        const double t = a0 + (a1 - a0) * i / n;
        out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t), 0.0});
    }
}

// Each motion begins where the one before ended, so the first needs s.start. That point is not
// mirrored here and must already be in the frame toFrame produces.
std::vector<Motion> ReadMotions(const CCLRecordList& records, const Setting& s)
{
    std::vector<Motion> motions;
    rxyzcoord_record pos = s.start;
    int pass = -1;
    auto toFrame = [&](rxyzcoord_record p) {
        if (s.turretPosition == 0)
            p.y = -p.y;
        return p;
    };
    // Applied only to the stored points; pos stays unshifted, or the shift would add up from
    // motion to motion.
    auto shifted = [&](rxyzcoord_record p) {
        p.x += s.centreShift.x;
        p.y += s.centreShift.y;
        return p;
    };
    for (std::size_t i = 0; i < records.GetCount(); ++i) {
        const CCLRecord* r = records.GetAt(i);
        if (r == nullptr)
            continue;
        if (auto* change = dynamic_cast<const CCLToolChange*>(r)) {
            pass = change->GetPassKind();
            continue;
        }
        const int type = r->GetType();
        // Between an end of pass and the next tool change the tool moves
        // to the next pass: held to no allowance.
        if (type == 18) {
            pass = -1;
            continue;
        }
        if (type != 13 && type != 14 && type != 15)
            continue;
        rxyzcoord_record end = toFrame(r->GetStoredPoint());
        Motion m;
        m.type = type;
        m.pass = pass;
        m.points.push_back(shifted(pos));
        m.path.push_back(shifted(pos));
        if (type == 15) {
            auto* arc = static_cast<const CCLCircular*>(r);
            rxyzcoord_record centre = toFrame(arc->GetCentre());
            int dir = arc->GetDirection();
            // Mirroring y reverses the sense of rotation, so 1 and 2 change places; otherwise the
            // arc would take the other way round its circle.
            if (s.turretPosition == 0)
                dir = dir == 1 ? 2 : 1;
            AddArc(m.points, shifted(pos), shifted(end), shifted(centre), dir);
            // Point 0 is already on the path and the last one is added afterwards. From 13 points
            // the path gets 0, 4, 9 and 12.
            for (std::size_t k = 4; k < m.points.size(); k += 5)
                m.path.push_back(m.points[k]);
            m.path.push_back(m.points.back());
        } else {
            AddStraight(m.points, shifted(pos), shifted(end));
            m.path.push_back(shifted(end));
        }
        motions.push_back(std::move(m));
        pos = end;
    }
    return motions;
}

std::string Describe(const char* what, const Motion& m, const rxyzcoord_record& p, double value)
{
    char text[200];
    std::snprintf(text, sizeof text, "%s (type %d pass %d) at (%.4f, %.4f): %.5f", what, m.type,
                  m.pass, p.x, p.y, value);
    return text;
}

// The insert around a nose centre at the origin: the convex hull of the
// nose disc and the far ends of its two edges.
ClipperLib::Path Insert(const Setting& s, double noseRadius)
{
    Polygon points;
    // The corners lie on the nose circle and the sides slightly within it, by less than 0.001 for
    // a radius of 0.8.
    for (int i = 0; i < 72; ++i) {
        const double t = 2 * kPi * i / 72;
        points.push_back({noseRadius * std::cos(t), noseRadius * std::sin(t), 0.0});
    }
    for (double angle : {s.edgeAngle1, s.edgeAngle2}) {
        const double t = angle * kPi / 180.0;
        const double far = noseRadius + s.edgeLength;
        points.push_back({far * std::cos(t), far * std::sin(t), 0.0});
    }
    // Gift wrapping: few points, and the hull keeps its order.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    auto cross = [](const rxyzcoord_record& o, const rxyzcoord_record& a, const rxyzcoord_record& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    Polygon hull;
    // The first round builds the lower side from left to right, the second the upper side from the
    // reversed points. base stops the second round from removing points of the first.
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t base = hull.size();
        for (const auto& p : points) {
            // Dropping at zero as well removes points in line and duplicates, such as the 72 equal
            // points of a nose radius of 0.
            while (hull.size() >= base + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        // The last point of one side is the first of the other and would otherwise appear twice.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return ToPath(hull);
}

ClipperLib::Paths SweepInsert(const Polygon& points, const Setting& s, double noseRadius)
{
    ClipperLib::Path path = ToPath(points);
    ClipperLib::Paths out;
    const ClipperLib::Path insert = Insert(s, noseRadius);
    if (path.size() == 1) {
        ClipperLib::Path placed;
        for (const auto& q : insert)
            placed.push_back({q.X + path[0].X, q.Y + path[0].Y});
        out.push_back(placed);
        return out;
    }
    // The false keeps the path open, so nothing is swept from its end back to its start.
    ClipperLib::MinkowskiSum(insert, path, out, false);
    return out;
}

}  // namespace detail_gougeCheck

// Entities must follow one another end to start, since only the first start point is stored. A
// closed contour repeats its first point at the end; SegmentDistance copes with that zero-length
// side.
Polygon SampleContour(const CContour& contour)
{
    Polygon out;
    for (const auto& owned : contour.GetMemberList().Entities()) {
        const CTavEntity& e = *owned;
        rxyzcoord_record s{}, t{};
        e.GetStartPoint(s);
        e.GetEndPoint(t);
        if (out.empty())
            out.push_back(s);
        if (e.GetType() == ENTITY_ARC) {
            const auto& arc = static_cast<const CTavArc&>(e);
            const arctype_record& data = arc.GetArcData();
            const rxyzcoord_record c{data.cx, data.cy, 0.0};
            const double a0 = std::atan2(s.y - c.y, s.x - c.x);
            double a1 = std::atan2(t.y - c.y, t.x - c.x);
            const bool ccw = arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE;
            if (ccw)
                while (a1 <= a0) a1 += 2 * detail_gougeCheck::kPi;
            else
                while (a1 >= a0) a1 -= 2 * detail_gougeCheck::kPi;
            // Steps are at most half a degree, about 180 for a quarter circle. The loop stops
            // before n because the entity's own end point is stored below.
            const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) * 360.0 / detail_gougeCheck::kPi)));
            for (int i = 1; i < n; ++i) {
                const double a = a0 + (a1 - a0) * i / n;
                out.push_back({c.x + data.radius * std::cos(a), c.y + data.radius * std::sin(a), 0.0});
            }
        }
        out.push_back(t);
    }
    return out;
}

Result Check(const CCLRecordList& records, const Setting& s)
{
    namespace d = detail_gougeCheck;
    using namespace ClipperLib;
    Result result;
    const double tol = 1e-3 + 1e-9;
    const auto motions = d::ReadMotions(records, s);
    Paths stock{d::ToPath(s.blank)};
    const Paths part{d::ToPath(s.part)};
    // The insert that removes stock is slightly larger and the one that tests for contact slightly
    // smaller, so surfaces that merely touch leave no slivers to report. For 0.8 they are 0.802
    // and 0.798.
    const double cutNose = s.noseRadius + 0.002;
    const double checkNose = std::max(s.noseRadius - 0.002, 0.0);
    for (const auto& m : motions) {
        const Paths swept = d::SweepInsert(m.path, s, checkNose);
        if (m.type == 14) {
            const double met = d::AreaOf(d::Clip(swept, stock, ctIntersection));
            if (met > 1e-5)
                result.faults.push_back(d::Describe("rapid meets stock", m, m.points.back(), met));
            continue;
        }
        // With a nose radius of 0.8 and an allowance of 0.5, roughing must keep 1.299 from the
        // part and other passes 0.799.
        const double bound = s.noseRadius + (m.pass == 0 ? s.roughAllowance : 0.0) - tol;
        for (const auto& p : m.points) {
            const double dist = d::BoundaryDistance(p, s.part);
            // A centre deep inside the part is far from its boundary and would pass the distance
            // test below, so it is caught here first. Either fault ends the loop, giving at most
            // one of them per motion.
            if (dist > tol && d::Inside(p, s.part)) {
                result.faults.push_back(d::Describe("nose centre inside part", m, p, dist));
                break;
            }
            if (dist < bound) {
                result.faults.push_back(d::Describe("feed nearer than allowed", m, p, dist));
                break;
            }
        }
        // The point tests see only the nose centre; this one also finds the insert's edges cutting
        // into the part.
        const double gouge = d::AreaOf(d::Clip(swept, part, ctIntersection));
        if (gouge > 1e-5)
            result.faults.push_back(d::Describe("insert cuts the part", m, m.points.back(), gouge));
        // Done for faulty motions too, so later rapids meet the stock as actually cut.
        stock = d::Clip(stock, d::SweepInsert(m.path, s, cutNose), ctDifference);
    }
    // What finishing left inside the window, beyond the cusp of the nose.
    ClipperOffset grow;
    grow.AddPath(d::ToPath(s.part), jtRound, etClosedPolygon);
    Paths grown;
    // Stock within this distance of the part is accepted: a cusp of 0.02 lets 0.025 remain.
    grow.Execute(grown, (s.cusp + 0.005) * d::kScale);
    const Paths left = d::Clip(d::Clip(stock, Paths{d::ToPath(s.window)}, ctIntersection), grown,
                               ctDifference);
    result.stockLeft = d::AreaOf(left);
    if (result.stockLeft > 1e-4) {
        char text[120];
        std::snprintf(text, sizeof text, "stock left beyond the cusp: %.5f", result.stockLeft);
        std::string where = text;
        // Adds a bounding box and area for each remaining outline, converted back to drawing
        // units, to show where the stock is.
        for (const auto& path : left) {
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (const auto& q : path) {
                x0 = std::min(x0, q.X / d::kScale);
                x1 = std::max(x1, q.X / d::kScale);
                y0 = std::min(y0, q.Y / d::kScale);
                y1 = std::max(y1, q.Y / d::kScale);
            }
            char box[160];
            std::snprintf(box, sizeof box, " [%.3f..%.3f x %.3f..%.3f: %.5f]", x0, x1, y0, y1,
                          std::fabs(ClipperLib::Area(path)) / (d::kScale * d::kScale));
            where += box;
        }
        result.faults.push_back(where);
    }
    return result;
}

}  // namespace gouge_check
