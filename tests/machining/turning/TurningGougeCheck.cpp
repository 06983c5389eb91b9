/*
 * Replays a toolpath against polygon models of the part and the remaining stock and measures where
 * they overlap. RebuildPath links the records into motions; CheckGouges takes these in order,
 * turns each into a swept area, tests it and, unless it is a rapid, cuts it from the stock before
 * the next. The order of motions therefore affects the result. The helpers convert to Clipper's
 * integer grid and back to areas in drawing units.
 */
#include "TurningGougeCheck.h"

#include <clipper.hpp>

#include <cmath>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"

namespace detail_TurningGougeCheck {

using namespace ClipperLib;
// Clipper works on integers, so one drawing unit becomes 10000 grid steps: 12.34567 is stored as
// 123457.
constexpr double kScale = 10000.0;
constexpr double kTolerance = 1e-3;

IntPoint ToInt(double x, double y)
{
    return IntPoint(static_cast<cInt>(std::llround(x * kScale)),
                    static_cast<cInt>(std::llround(y * kScale)));
}

Path ToPath(const std::vector<rxyzcoord_record>& points)
{
    Path path;
    for (const auto& p : points)
        path.push_back(ToInt(p.x, p.y));
    return path;
}

// Clipper gives holes the opposite sign to outer contours, so summing first and taking the
// absolute value last subtracts them. A 1 by 1 square is 1e8 on the grid and comes back as 1.
double Area(const Paths& paths)
{
    double a = 0.0;
    for (const auto& p : paths)
        a += Area(p);
    return std::fabs(a) / (kScale * kScale);
}

// The area the disc of radius r sweeps from a to b (a thin band for r = 0).
Paths Sweep(const rxyzcoord_record& a, const rxyzcoord_record& b, double r)
{
    ClipperOffset offset;
    Path segment{ToInt(a.x, a.y), ToInt(b.x, b.y)};
    offset.AddPath(segment, jtRound, etOpenRound);
    offset.ArcTolerance = 0.002 * kScale;
    Paths out;
    // A zero radius would leave no area to intersect, so a half-width of 0.0005 (5 grid steps)
    // replaces it.
    offset.Execute(out, (r > 0.0 ? r : 0.0005) * kScale);
    return out;
}

Paths Grow(const Paths& region, double d)
{
    ClipperOffset offset;
    offset.AddPaths(region, jtRound, etClosedPolygon);
    offset.ArcTolerance = 0.002 * kScale;
    Paths out;
    offset.Execute(out, d * kScale);
    return out;
}

Paths Clip(const Paths& a, const Paths& b, ClipType type)
{
    Clipper c;
    c.AddPaths(a, ptSubject, true);
    c.AddPaths(b, ptClip, true);
    Paths out;
    c.Execute(type, out, pftNonZero, pftNonZero);
    return out;
}

// An arc motion as short chords.
std::vector<rxyzcoord_record> ArcPoints(const turningtest::Motion& m)
{
    // The radius comes from the start point alone; the end point supplies just an angle.
    const double r = std::hypot(m.from.x - m.centre.x, m.from.y - m.centre.y);
    double a0 = std::atan2(m.from.y - m.centre.y, m.from.x - m.centre.x);
    double a1 = std::atan2(m.to.y - m.centre.y, m.to.x - m.centre.x);
    // atan2 stays within -pi to pi, so a full turn is added or subtracted where the end angle lies
    // on the wrong side: 170 to -170 degrees counter-clockwise becomes 170 to 190. Equal angles
    // give a full circle.
    if (m.direction == 2 && a1 <= a0)
        a1 += 2.0 * M_PI;
    if (m.direction == 1 && a1 >= a0)
        a1 -= 2.0 * M_PI;
    std::vector<rxyzcoord_record> points;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        points.push_back({m.centre.x + r * std::cos(a), m.centre.y + r * std::sin(a), 0.0});
    }
    return points;
}

}  // namespace detail_TurningGougeCheck

namespace turningtest {

std::vector<Motion> RebuildPath(const CCLRecordList& records, rxyzcoord_record start,
                                int turretPosition)
{
    std::vector<Motion> path;
    rxyzcoord_record p = start;
    // Mirroring y also reverses the sense of rotation, which is why arc directions are swapped
    // below for the same turret position.
    const double sign = turretPosition == 0 ? -1.0 : 1.0;
    for (const auto& slot : records) {
        const CCLRecord* record = slot.get();
        if (record == nullptr)
            continue;
        const int type = record->GetType();
        // Other records are skipped without moving p, so the next motion starts where the last one
        // ended.
        if (type != 13 && type != 14 && type != 15)
            continue;
        rxyzcoord_record end;
        int mode = 0;
        record->GetEndPoint(end, mode);
        Motion m;
        m.type = type;
        m.from = p;
        m.to = {end.x, sign * end.y, 0.0};
        if (type == 15) {
            const auto* arc = static_cast<const CCLCircular*>(record);
            m.centre = {arc->GetCentre().x, sign * arc->GetCentre().y, 0.0};
            m.direction = arc->GetDirection();
            if (turretPosition == 0)
                m.direction = m.direction == 1 ? 2 : 1;
        }
        path.push_back(m);
        p = m.to;
    }
    return path;
}

GougeReport CheckGouges(const std::vector<Motion>& path, const std::vector<rxyzcoord_record>& part,
                        const std::vector<rxyzcoord_record>& blank, double allowance,
                        double radius, const rxyzcoord_record& centreOffset,
                        const rxyzcoord_record& boxMin, const rxyzcoord_record& boxMax,
                        const rxyzcoord_record& chipSide)
{
    namespace d = detail_TurningGougeCheck;
    using namespace ClipperLib;
    GougeReport report;
    const Paths partRegion{d::ToPath(part)};
    // Backing off by the tolerance lets a path run exactly on the allowance: 0.5 gives a guard of
    // 0.499, and 0 shrinks the part by 0.001.
    const Paths guard = allowance - d::kTolerance > 0.0
                            ? d::Grow(partRegion, allowance - d::kTolerance)
                            : d::Grow(partRegion, -d::kTolerance);
    Paths stock{d::ToPath(blank)};
    auto shift = [&](const rxyzcoord_record& p) {
        return rxyzcoord_record{p.x + centreOffset.x, p.y + centreOffset.y, 0.0};
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Motion& m = path[i];
        std::vector<rxyzcoord_record> points{m.from, m.to};
        if (m.type == 15)
            points = d::ArcPoints(m);
        Paths swept;
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            Paths piece = d::Sweep(shift(points[k]), shift(points[k + 1]), radius);
            swept = d::Clip(swept, piece, ctUnion);
        }
        if (m.type == 14) {
            const double a = d::Area(d::Clip(swept, d::Grow(stock, -d::kTolerance), ctIntersection));
            if (a > report.rapidIntrusion) {
                report.rapidIntrusion = a;
                // Nesting this under the new-maximum test loses no fault: while firstFault is
                // empty both maxima are at most 1e-4, so the first larger area is also a new
                // maximum.
                if (a > 1e-4 && report.firstFault.empty())
                    report.firstFault = "rapid " + std::to_string(i) + " meets the stock";
            }
            continue;
        }
        const double a = d::Area(d::Clip(swept, guard, ctIntersection));
        if (a > report.feedIntrusion) {
            report.feedIntrusion = a;
            if (a > 1e-4 && report.firstFault.empty())
                report.firstFault = "feed " + std::to_string(i) + " comes near the part";
        }
        // An external turning insert takes the chip above its path with it.
        Paths chip;
        // Each chord is extended 1000 units along chipSide into a quadrilateral. A chord parallel
        // to chipSide gives one without area, so there only the swept nose cuts.
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const rxyzcoord_record a = shift(points[k]), b = shift(points[k + 1]);
            const double far = 1000.0;
            const double fx = chipSide.x * far, fy = chipSide.y * far;
            chip.push_back({d::ToInt(a.x, a.y), d::ToInt(b.x, b.y), d::ToInt(b.x + fx, b.y + fy),
                            d::ToInt(a.x + fx, a.y + fy)});
        }
        stock = d::Clip(d::Clip(stock, swept, ctDifference), chip, ctDifference);
    }
    const Paths box{{d::ToInt(boxMin.x, boxMin.y), d::ToInt(boxMax.x, boxMin.y),
                     d::ToInt(boxMax.x, boxMax.y), d::ToInt(boxMin.x, boxMax.y)}};
    const double cusp = radius > 0.0 ? radius : 0.0;
    // With allowance 0.5 and radius 0.4, stock within 0.902 of the part is not counted.
    Paths left = d::Clip(d::Clip(stock, box, ctIntersection),
                         d::Grow(partRegion, allowance + cusp + 2.0 * d::kTolerance), ctDifference);
    report.stockLeft = d::Area(left);
    return report;
}

// Uses the same 24 chords as arc motions; a equal to b gives a full circle.
std::vector<rxyzcoord_record> ArcOutline(const rxyzcoord_record& a, const rxyzcoord_record& b,
                                         const rxyzcoord_record& c, bool ccw)
{
    Motion m;
    m.from = a;
    m.to = b;
    m.centre = c;
    m.direction = ccw ? 2 : 1;
    return detail_TurningGougeCheck::ArcPoints(m);
}

}  // namespace turningtest
