#include "machining/turning/ToolpathOracle.h"

// Overlays on plain doubles: the oracle's coordinates are small and its
// tolerances far above the rounding of the records.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/segment.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "TurningMotionTrace.h"

namespace toolpath_oracle {
namespace detail_toolpathOracle {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Pt = bg::model::d2::point_xy<double>;
using Poly = bg::model::polygon<Pt>;
using Region = bg::model::multi_polygon<Poly>;
using Box = bg::model::box<Pt>;
using Seg = bg::model::segment<Pt>;
using SegmentTree = bgi::rtree<Seg, bgi::quadratic<16>>;

constexpr double kPi = 3.14159265358979323846;
// The chords of arcs stray at most this far from the arc.
constexpr double kSagitta = 1e-4;
// The step of the points that sample an intruding or left-over area.
constexpr double kProbeStep = 0.05;
// Everything the oracle measures lies far inside this box.
constexpr double kFar = 1e5;

// The steps that keep a chord of an arc of radius r within the sagitta.
int ArcSteps(double r, double sweep)
{
    if (!(r > kSagitta))
        return 1;
    const double step = 2.0 * std::acos(1.0 - kSagitta / r);
    return std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
}

// Points of the arc from a to b about c after a (a itself left out).
void AppendArc(std::vector<Pt>& out, const Pt& a, const Pt& b, const Pt& c, bool ccw)
{
    const double r = std::hypot(a.x() - c.x(), a.y() - c.y());
    const double a0 = std::atan2(a.y() - c.y(), a.x() - c.x());
    double a1 = std::atan2(b.y() - c.y(), b.x() - c.x());
    if (ccw) {
        while (a1 <= a0 + 1e-12)
            a1 += 2.0 * kPi;
    } else {
        while (a1 >= a0 - 1e-12)
            a1 -= 2.0 * kPi;
    }
    const int n = ArcSteps(r, a1 - a0);
    for (int i = 1; i < n; ++i) {
        const double t = a0 + (a1 - a0) * i / n;
        out.emplace_back(c.x() + r * std::cos(t), c.y() + r * std::sin(t));
    }
    out.push_back(b);
}

// The points of one drawn entity from its start to its end.
std::vector<Pt> EntityPoints(const CTavEntity& e)
{
    rxyzcoord_record s{}, t{};
    e.GetStartPoint(s);
    e.GetEndPoint(t);
    std::vector<Pt> out{Pt(s.x, s.y)};
    if (e.GetType() == ENTITY_ARC) {
        const auto& arc = static_cast<const CTavArc&>(e);
        const arctype_record& data = arc.GetArcData();
        AppendArc(out, Pt(s.x, s.y), Pt(t.x, t.y), Pt(data.cx, data.cy),
                  arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE);
    } else {
        out.emplace_back(t.x, t.y);
    }
    return out;
}

Poly MakePolygon(const Outline& outline, double ySign)
{
    Poly poly;
    for (const auto& p : outline)
        bg::append(poly.outer(), Pt(p.x, ySign * p.y));
    bg::correct(poly);
    return poly;
}

Region MakeRegion(const std::vector<Outline>& outlines, double ySign)
{
    Region region;
    for (const Outline& o : outlines) {
        if (o.size() < 3)
            continue;
        Region piece{MakePolygon(o, ySign)};
        Region joined;
        bg::union_(region, piece, joined);
        region = std::move(joined);
    }
    return region;
}

// The bounding box of a region (empty regions give an empty box far away).
Box Envelope(const Region& region)
{
    Box box(Pt(kFar, kFar), Pt(-kFar, -kFar));
    for (const Poly& p : region)
        for (const Pt& q : p.outer()) {
            box.min_corner() = Pt(std::min(box.min_corner().x(), q.x()), std::min(box.min_corner().y(), q.y()));
            box.max_corner() = Pt(std::max(box.max_corner().x(), q.x()), std::max(box.max_corner().y(), q.y()));
        }
    return box;
}

Poly Hull(const std::vector<Pt>& points)
{
    bg::model::multi_point<Pt> cloud(points.begin(), points.end());
    Poly hull;
    bg::convex_hull(cloud, hull);
    return hull;
}

std::vector<Pt> Placed(const std::vector<Pt>& insert, const Pt& at)
{
    std::vector<Pt> out;
    out.reserve(insert.size());
    for (const Pt& k : insert)
        out.emplace_back(k.x() + at.x(), k.y() + at.y());
    return out;
}

bool Same(const Pt& a, const Pt& b) { return std::fabs(a.x() - b.x()) < 1e-6 && std::fabs(a.y() - b.y()) < 1e-6; }

// The insert: the leading entities of the tool's outline up to the first
// closed chain (the holder follows them), relative to the reference point.
std::vector<Pt> InsertPoints(CToolData& tool, double band)
{
    tool.DeleteOutline();
    tool.BuildOutline();
    std::vector<std::vector<Pt>> pieces;
    std::vector<std::pair<Pt, int>> ends;
    auto count = [&](const Pt& p) {
        for (auto& e : ends)
            if (Same(e.first, p)) {
                ++e.second;
                return;
            }
        ends.emplace_back(p, 1);
    };
    for (const auto& entity : tool.GetOutline().Entities()) {
        if (entity == nullptr || entity->IsDeleted() != 0)
            continue;
        pieces.push_back(EntityPoints(*entity));
        count(pieces.back().front());
        count(pieces.back().back());
        if (std::all_of(ends.begin(), ends.end(), [](const auto& e) { return e.second % 2 == 0; }))
            break;
    }
    const Pt tip(tool.dTipX, tool.dTipY);
    std::vector<Pt> points;
    for (const auto& piece : pieces)
        for (const Pt& p : piece)
            points.emplace_back(p.x() - tip.x(), p.y() - tip.y());
    if (!(band > 0.0) || points.empty())
        return points;
    // Chain the pieces into a ring, then keep the band across the cut.
    std::vector<Pt> ring = pieces.front();
    pieces.erase(pieces.begin());
    while (!pieces.empty()) {
        bool found = false;
        for (std::size_t i = 0; i < pieces.size() && !found; ++i) {
            auto piece = pieces[i];
            if (Same(piece.back(), ring.back()))
                std::reverse(piece.begin(), piece.end());
            if (Same(piece.front(), ring.back())) {
                ring.insert(ring.end(), piece.begin() + 1, piece.end());
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
                found = true;
            }
        }
        if (!found)
            break;
    }
    Poly outline;
    for (const Pt& p : ring)
        bg::append(outline.outer(), Pt(p.x() - tip.x(), p.y() - tip.y()));
    bg::correct(outline);
    const Box keep(Pt(-kFar, -band), Pt(kFar, band));
    Region kept;
    bg::intersection(outline, keep, kept);
    points.clear();
    for (const Poly& p : kept)
        for (const Pt& q : p.outer())
            points.push_back(q);
    return points;
}

struct Motion {
    int type = 0;
    int passKind = -1;
    long record = -1;
    std::vector<Pt> path;  // the reference point along the motion
};

// The motions in the records' frame. A motion belongs to the pass of the
// tool change that follows it when it moves between the end of a pass (or
// the start) and that tool change: the approach of a pass comes before its
// tool change record.
std::vector<Motion> ReadMotions(const CCLRecordList& records, const Setting& s, double ySign)
{
    std::vector<Motion> motions;
    rxyzcoord_record pos{s.start.x, ySign * s.start.y, s.start.z};
    int passKind = -1;
    std::size_t approachFrom = 0;  // the first motion still waiting for its pass
    bool started = false;
    for (std::size_t i = 0; i < records.GetCount(); ++i) {
        CCLRecord* r = records.GetAt(i);
        if (r == nullptr)
            continue;
        const int type = r->GetType();
        if (type == CL_TOOL_CHANGE) {
            passKind = static_cast<const CCLToolChange*>(r)->GetPassKind();
            for (std::size_t k = approachFrom; k < motions.size(); ++k)
                motions[k].passKind = passKind;
            approachFrom = motions.size();
            continue;
        }
        if (type == CL_END_OF_PASS) {
            approachFrom = motions.size();
            continue;
        }
        if (type != CL_LINEAR && type != CL_RAPID && type != CL_CIRCULAR && type != CL_THREAD_MOTION)
            continue;
        const rxyzcoord_record end = r->ComputeEndPoint(pos);
        if (s.fromFirstMotion && motions.empty() && !started) {
            started = true;
            pos = end;
            continue;
        }
        Motion m;
        m.type = type;
        m.passKind = passKind;
        m.record = static_cast<long>(i);
        m.path.emplace_back(pos.x, pos.y);
        if (type == CL_CIRCULAR) {
            const auto* arc = static_cast<const CCLCircular*>(r);
            const rxyzcoord_record c = arc->ComputeCentre(pos);
            AppendArc(m.path, Pt(pos.x, pos.y), Pt(end.x, end.y), Pt(c.x, c.y),
                      arc->GetDirection() == CCLCircular::COUNTER_CLOCKWISE);
        } else {
            m.path.emplace_back(end.x, end.y);
        }
        motions.push_back(std::move(m));
        pos = end;
    }
    return motions;
}

// The convex pieces the insert sweeps along a motion.
std::vector<Poly> Sweep(const std::vector<Pt>& insert, const std::vector<Pt>& path)
{
    std::vector<Poly> pieces;
    if (path.size() == 1 || (path.size() == 2 && Same(path[0], path[1]))) {
        pieces.push_back(Hull(Placed(insert, path[0])));
        return pieces;
    }
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        std::vector<Pt> both = Placed(insert, path[i]);
        const std::vector<Pt> next = Placed(insert, path[i + 1]);
        both.insert(both.end(), next.begin(), next.end());
        pieces.push_back(Hull(both));
    }
    return pieces;
}

SegmentTree Boundary(const Region& region)
{
    std::vector<Seg> segments;
    auto add = [&](const auto& ring) {
        for (std::size_t i = 0; i + 1 < ring.size(); ++i)
            segments.emplace_back(ring[i], ring[i + 1]);
    };
    for (const Poly& p : region) {
        add(p.outer());
        for (const auto& inner : p.inners())
            add(inner);
    }
    return SegmentTree(segments);
}

double DistanceToBoundary(const SegmentTree& boundary, const Pt& p)
{
    std::vector<Seg> nearest;
    boundary.query(bgi::nearest(p, 1), std::back_inserter(nearest));
    return nearest.empty() ? 0.0 : bg::distance(p, nearest.front());
}

// Points along the rings of a region: vertices and points between them.
template <class F>
void ForEachProbe(const Region& region, F&& visit)
{
    auto walk = [&](const auto& ring) {
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const Pt& a = ring[i];
            const Pt& b = ring[i + 1];
            const int n = std::max(1, static_cast<int>(std::ceil(bg::distance(a, b) / kProbeStep)));
            for (int k = 0; k < n; ++k)
                visit(Pt(a.x() + (b.x() - a.x()) * k / n, a.y() + (b.y() - a.y()) * k / n));
        }
    };
    for (const Poly& p : region) {
        walk(p.outer());
        for (const auto& inner : p.inners())
            walk(inner);
    }
}

// How deep the piece reaches into the region: the largest distance from the
// region's boundary of a point of their intersection. The overlay on plain
// doubles now and then misjudges a piece whose edge runs along one of the
// region's (a feed along the top of a stub, on the front turret): it gave
// the whole piece as the intersection, and points well outside the stock
// read as a cut 20 mm deep. So a point counts only when it lies in the
// region and the piece, and when the overlay gave one that does not, the
// piece's own outline is probed instead: the region's boundary inside the
// piece is 0 deep, so the depth lies on the piece's outline.
double Depth(const Poly& piece, const Region& region, const Box& regionBox, const SegmentTree& boundary,
             Pt& deepest)
{
    if (!bg::intersects(Envelope(Region{piece}), regionBox))
        return 0.0;
    Region common;
    bg::intersection(piece, region, common);
    constexpr double kOn = 1e-7;  // a point on an outline, for rounding
    bool misjudged = false;
    double depth = 0.0;
    auto probe = [&](const Pt& p) {
        const double d = DistanceToBoundary(boundary, p);
        if (d <= depth)
            return;
        if (bg::distance(p, piece) > kOn || !bg::covered_by(p, region)) {
            misjudged = true;
            return;
        }
        depth = d;
        deepest = p;
    };
    ForEachProbe(common, probe);
    if (misjudged)
        ForEachProbe(Region{piece}, probe);
    return depth;
}

// As Depth, and through the inside of the intersection too: a sweep that
// swallows the region whole (a pass running along under a kept collar,
// its insert covering it) meets it only where the region's own boundary
// lies, and the boundary alone read 0. Probed on a grid, for the small
// regions of stock kept beside an area.
double DepthThrough(const Poly& piece, const Region& region, const Box& regionBox, const SegmentTree& boundary,
                    Pt& deepest)
{
    double depth = Depth(piece, region, regionBox, boundary, deepest);
    if (!bg::intersects(Envelope(Region{piece}), regionBox))
        return depth;
    Region common;
    bg::intersection(piece, region, common);
    if (common.empty())
        return depth;
    const Box box = Envelope(common);
    const double step = 0.1;
    for (double x = box.min_corner().x() + step / 2.0; x < box.max_corner().x(); x += step)
        for (double y = box.min_corner().y() + step / 2.0; y < box.max_corner().y(); y += step) {
            const Pt p(x, y);
            const double d = DistanceToBoundary(boundary, p);
            if (d > depth && bg::within(p, common) && bg::covered_by(p, region)) {
                depth = d;
                deepest = p;
            }
        }
    return depth;
}

Region UnionAll(std::vector<Poly> pieces)
{
    std::vector<Region> layer;
    for (Poly& p : pieces)
        layer.push_back(Region{std::move(p)});
    while (layer.size() > 1) {
        std::vector<Region> next;
        for (std::size_t i = 0; i + 1 < layer.size(); i += 2) {
            Region joined;
            bg::union_(layer[i], layer[i + 1], joined);
            next.push_back(std::move(joined));
        }
        if (layer.size() % 2 == 1)
            next.push_back(std::move(layer.back()));
        layer = std::move(next);
    }
    return layer.empty() ? Region{} : std::move(layer.front());
}

rxyzcoord_record Drawing(const Pt& p, double ySign) { return {p.x(), ySign * p.y(), 0.0}; }

// The region grown by a convex shape (points relative to its reference):
// the region and the shape's sweep along every edge of the region's rings
// that comes near the box.
Region Dilate(const Region& region, const std::vector<Pt>& shape, const Box& near)
{
    std::vector<Poly> pieces;
    auto walk = [&](const auto& ring) {
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const Region edge{Hull({ring[i], ring[i + 1], Pt(ring[i].x() + 1e-9, ring[i].y())})};
            if (!bg::intersects(Envelope(edge), near))
                continue;
            std::vector<Pt> both = Placed(shape, ring[i]);
            const std::vector<Pt> next = Placed(shape, ring[i + 1]);
            both.insert(both.end(), next.begin(), next.end());
            pieces.push_back(Hull(both));
        }
    };
    for (const Poly& p : region) {
        walk(p.outer());
        for (const auto& inner : p.inners())
            walk(inner);
        pieces.push_back(p);
    }
    return UnionAll(std::move(pieces));
}

Region Grow(const Region& region, double distance)
{
    if (!(distance > 0.0) || bg::is_empty(region))
        return region;
    std::vector<Pt> disc;
    const int n = ArcSteps(distance, 2.0 * kPi);
    for (int i = 0; i < n; ++i)
        disc.emplace_back(distance * std::cos(2.0 * kPi * i / n), distance * std::sin(2.0 * kPi * i / n));
    return Dilate(region, disc, Box(Pt(-kFar, -kFar), Pt(kFar, kFar)));
}

// The region grown by x along the radius (the drawing's y) and by z along
// the axis: by a disc of the smaller drawn out along the larger's axis.
Region Grow(const Region& region, double x, double z)
{
    if (!(z >= 0.0) || std::fabs(x - z) < 1e-9)
        return Grow(region, x);
    const double r = std::min(x, z);
    if (bg::is_empty(region) || !(std::max(x, z) > 0.0))
        return region;
    const double ex = z - r, ey = x - r;  // the stretch along the drawing's x and y
    std::vector<Pt> shape;
    const int n = std::max(4, ArcSteps(std::max(r, 1e-3), 2.0 * kPi));
    for (int i = 0; i < n; ++i) {
        const double c = std::cos(2.0 * kPi * i / n), s = std::sin(2.0 * kPi * i / n);
        for (double sx : {-1.0, 1.0})
            for (double sy : {-1.0, 1.0})
                shape.emplace_back(r * c + sx * ex, r * s + sy * ey);
    }
    const Poly hull = Hull(shape);
    std::vector<Pt> points(hull.outer().begin(), hull.outer().end());
    return Dilate(region, points, Box(Pt(-kFar, -kFar), Pt(kFar, kFar)));
}

// The region without what a disc of the radius cannot sweep inside it
// (the box holds the region with room to spare).
Region Opened(const Region& region, double radius, const Region& box)
{
    Region beside, eroded;
    bg::difference(box, region, beside);
    bg::difference(region, Grow(beside, radius), eroded);
    return Grow(eroded, radius);
}

// The convex insert with every edge moved inwards by the distance.
std::vector<Pt> Shrunk(const std::vector<Pt>& insert, double by)
{
    const Poly hull = Hull(insert);
    const auto& ring = hull.outer();  // clockwise, closed
    const std::size_t n = ring.size() - 1;
    std::vector<Pt> out;
    if (n < 3)
        return insert;
    // The inner side of a clockwise ring lies to the right of each edge.
    auto shifted = [&](std::size_t i, Pt& a, Pt& d) {
        const Pt& p = ring[i];
        const Pt& q = ring[i + 1];
        const double len = std::hypot(q.x() - p.x(), q.y() - p.y());
        d = Pt((q.x() - p.x()) / len, (q.y() - p.y()) / len);
        a = Pt(p.x() + d.y() * by, p.y() - d.x() * by);
    };
    for (std::size_t i = 0; i < n; ++i) {
        Pt a, da, b, db;
        shifted((i + n - 1) % n, a, da);
        shifted(i, b, db);
        const double cross = da.x() * db.y() - da.y() * db.x();
        if (std::fabs(cross) < 1e-12) {
            out.push_back(b);
            continue;
        }
        const double t = ((b.x() - a.x()) * db.y() - (b.y() - a.y()) * db.x()) / cross;
        out.emplace_back(a.x() + t * da.x(), a.y() + t * da.y());
    }
    return out;
}

std::string Line(const char* what, const Finding& f)
{
    char text[200];
    std::snprintf(text, sizeof text, "%s %.4f at (%.4f, %.4f), record %ld type %d pass %d\n", what,
                  f.depth, f.where.x, f.where.y, f.record, f.type, f.passKind);
    return text;
}

}  // namespace detail_toolpathOracle

Outline SampleContour(const CContour& contour)
{
    namespace d = detail_toolpathOracle;
    Outline out;
    for (const auto& member : contour.GetMemberList().Entities()) {
        const std::vector<d::Pt> points = d::EntityPoints(*member);
        for (std::size_t i = out.empty() ? 0 : 1; i < points.size(); ++i)
            out.push_back({points[i].x(), points[i].y(), 0.0});
    }
    return out;
}

Outline Around(const Outline& before, const CContour& contour, const Outline& after)
{
    Outline out = before;
    const Outline middle = SampleContour(contour);
    out.insert(out.end(), middle.begin(), middle.end());
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

std::string Report::Faults(double tolerance, bool intrusions) const
{
    namespace d = detail_toolpathOracle;
    std::string text = error.empty() ? "" : "oracle failed: " + error + "\n";
    if (intrusions && intrusion.depth > tolerance)
        text += d::Line("insert cuts the part", intrusion);
    for (const Finding& f : rapidsThroughStock)
        if (f.depth > tolerance)
            text += d::Line("rapid through stock", f);
    if (residue.depth > tolerance)
        text += d::Line("material left the insert could reach", residue);
    return text;
}

Report Check(const CCLRecordList& records, const Setting& s)
{
    namespace d = detail_toolpathOracle;
    namespace bg = boost::geometry;
    Report report;
    if (s.tool == nullptr) {
        report.error = "no tool";
        return report;
    }
    try {
        const double ySign = s.turretPosition == 0 ? -1.0 : 1.0;
        std::vector<d::Pt> insert = d::InsertPoints(*s.tool, s.insertBand);
        if (insert.size() < 3) {
            report.error = "the tool has no insert outline";
            return report;
        }
        // A boring bar draws its outline as it stands (the other turning
        // tools mirror theirs for the front turret, or turn it there by
        // their rotation): one of the front turret's hand stands below the
        // axis, its body above its nose, as the records of that turret do;
        // one drawn standing above the axis lies negated like the path.
        if (s.turretPosition == 0 && dynamic_cast<const CToolIntZeza*>(s.tool) != nullptr) {
            double sum = 0.0;
            for (const d::Pt& k : insert)
                sum += k.y();
            if (sum < 0.0)
                for (d::Pt& k : insert)
                    k = d::Pt(k.x(), -k.y());
        }
        const d::Region part = d::MakeRegion(s.part, ySign);
        d::Region stock = d::MakeRegion({s.blank}, ySign);
        // Roughing keeps the allowance off the part where there is stock to
        // keep: above a part surface that the blank shares there is air.
        d::Region roughPart;
        {
            d::Region allowance;
            bg::intersection(d::Grow(part, s.roughAllowance, s.roughAllowanceZ), stock, allowance);
            bg::union_(part, allowance, roughPart);
        }
        const d::Box partBox = d::Envelope(part);
        const d::Box roughBox = d::Envelope(roughPart);
        const d::SegmentTree partEdges = d::Boundary(part);
        const d::SegmentTree roughEdges = d::Boundary(roughPart);
        const d::Region keep = d::MakeRegion(s.keep, ySign);
        const d::Box keepBox = d::Envelope(keep);
        const d::SegmentTree keepEdges = d::Boundary(keep);
        const std::vector<d::Motion> motions = d::ReadMotions(records, s, ySign);
        report.motions = static_cast<int>(motions.size());
        for (const d::Motion& m : motions) {
            const std::vector<d::Poly> pieces = d::Sweep(insert, m.path);
            const bool rough = m.passKind == 0;
            for (const d::Poly& piece : pieces) {
                d::Pt deepest;
                const double depth = d::Depth(piece, rough ? roughPart : part, rough ? roughBox : partBox,
                                              rough ? roughEdges : partEdges, deepest);
                if (depth > report.intrusion.depth)
                    report.intrusion = {depth, d::Drawing(deepest, ySign), m.record, m.type, m.passKind};
                if (!bg::is_empty(keep)) {
                    const double kept = d::DepthThrough(piece, keep, keepBox, keepEdges, deepest);
                    if (kept > report.intoKept.depth)
                        report.intoKept = {kept, d::Drawing(deepest, ySign), m.record, m.type, m.passKind};
                }
            }
            const d::Region swept = d::UnionAll(pieces);
            const bool feed = m.type == CL_LINEAR || m.type == CL_CIRCULAR;
            if (s.measureFeeds && feed && (m.passKind == 0 || m.passKind == 1) && !bg::is_empty(stock)) {
                const d::Box stockBox = d::Envelope(stock);
                const d::SegmentTree stockEdges = d::Boundary(stock);
                Finding& worst = m.passKind == 0 ? report.roughFeed : report.finishFeed;
                for (const d::Poly& piece : pieces) {
                    d::Pt deepest;
                    const double depth = d::Depth(piece, stock, stockBox, stockEdges, deepest);
                    if (depth > worst.depth)
                        worst = {depth, d::Drawing(deepest, ySign), m.record, m.type, m.passKind};
                }
            }
            if (m.type == CL_RAPID && !bg::is_empty(stock)) {
                const d::Box stockBox = d::Envelope(stock);
                const d::SegmentTree stockEdges = d::Boundary(stock);
                Finding worst;
                for (const d::Poly& piece : pieces) {
                    d::Pt deepest;
                    const double depth = d::Depth(piece, stock, stockBox, stockEdges, deepest);
                    if (depth > worst.depth)
                        worst = {depth, d::Drawing(deepest, ySign), m.record, m.type, m.passKind};
                }
                if (worst.depth > 1e-4)
                    report.rapidsThroughStock.push_back(worst);
            }
            d::Region left;
            bg::difference(stock, swept, left);
            stock = std::move(left);
        }
        if (!s.handedOn.empty()) {
            const d::Region handedOn = d::MakeRegion(s.handedOn, ySign);
            const d::SegmentTree handedEdges = d::Boundary(handedOn);
            d::Region outside;
            bg::difference(stock, handedOn, outside);
            if (!bg::is_empty(outside)) {
                d::Box around = d::Envelope(outside);
                const double m = 4.0 * s.handedOnNose + 1.0;
                around = d::Box(d::Pt(around.min_corner().x() - m, around.min_corner().y() - m),
                                d::Pt(around.max_corner().x() + m, around.max_corner().y() + m));
                d::Region box;
                bg::convert(around, box);
                // Where a nose's disc fits outside the stock handed on, it
                // could have stood; the rest is the fillets it leaves.
                if (s.handedOnNose > 0.0) {
                    d::Region free, reach, reachable;
                    bg::difference(box, handedOn, free);
                    reach = d::Opened(free, s.handedOnNose, box);
                    bg::intersection(outside, reach, reachable);
                    outside = std::move(reachable);
                }
                // The nose's outline and the disc are chords of different
                // arcs: along a fillet they leave needles thinner than the
                // tolerance.
                outside = d::Opened(outside, 0.001, box);
            }
            d::ForEachProbe(outside, [&](const d::Pt& p) {
                const double depth = d::DistanceToBoundary(handedEdges, p);
                if (depth > report.leftOutside.depth)
                    report.leftOutside = {depth, d::Drawing(p, ySign), -1, 0, -1};
            });
        }
        if (s.window.empty())
            return report;
        // What is left in the window beyond the allowance, where the insert
        // could have stood.
        d::Region kept = d::Grow(part, s.leftAllowance, s.leftAllowanceZ);
        if (!s.keep.empty()) {
            d::Region both;
            bg::union_(kept, d::MakeRegion(s.keep, ySign), both);
            kept = std::move(both);
        }
        const d::Region window = d::MakeRegion(s.window, ySign);
        d::Region inWindow, residue;
        bg::intersection(stock, window, inWindow);
        bg::difference(inWindow, kept, residue);
        report.residueArea = bg::area(residue);
        if (bg::is_empty(residue))
            return report;
        d::Box near = d::Envelope(window);
        const d::Box insertBox = d::Envelope(d::Region{d::Hull(insert)});
        const double reach = 2.0 * std::max({std::fabs(insertBox.min_corner().x()), std::fabs(insertBox.max_corner().x()),
                                             std::fabs(insertBox.min_corner().y()), std::fabs(insertBox.max_corner().y())});
        near = d::Box(d::Pt(near.min_corner().x() - reach, near.min_corner().y() - reach),
                      d::Pt(near.max_corner().x() + reach, near.max_corner().y() + reach));
        std::vector<d::Pt> mirrored;
        for (const d::Pt& k : insert)
            mirrored.emplace_back(-k.x(), -k.y());
        const d::Region forbidden = d::Dilate(kept, mirrored, near);
        d::Region open;
        bg::difference(window, kept, open);
        const d::SegmentTree openEdges = d::Boundary(open);
        // An insert shrunk by the tolerance: a point it covers lies at least
        // that deep inside what the insert reaches.
        std::vector<d::Pt> reflected;
        for (const d::Pt& k : d::Shrunk(insert, 0.001))
            reflected.emplace_back(-k.x(), -k.y());
        d::ForEachProbe(residue, [&](const d::Pt& p) {
            if (!bg::covered_by(p, open))
                return;
            const double depth = d::DistanceToBoundary(openEdges, p);
            if (depth <= 0.001 || depth <= report.residue.depth)
                return;
            // Reachable when some placement of the shrunk insert over p
            // keeps the whole insert off the part.
            const d::Poly placements = d::Hull(d::Placed(reflected, p));
            if (!bg::within(placements, forbidden))
                report.residue = {depth, d::Drawing(p, ySign), -1, 0, -1};
        });
    } catch (const std::exception& e) {
        report.error = e.what();
    }
    return report;
}

double AreaOf(const std::vector<Outline>& a)
{
    namespace d = detail_toolpathOracle;
    return boost::geometry::area(d::MakeRegion(a, 1.0));
}

double AreaOutside(const std::vector<Outline>& a, const std::vector<Outline>& b)
{
    namespace d = detail_toolpathOracle;
    d::Region outside;
    boost::geometry::difference(d::MakeRegion(a, 1.0), d::MakeRegion(b, 1.0), outside);
    return boost::geometry::area(outside);
}

void ExpectTheFaceKeeps(const CCLRecordList& list, const KeptFace& face, double allowance)
{
    SCOPED_TRACE(std::string(face.axis == 0 ? "face at Z" : "diameter at R") + std::to_string(face.at));
    int onTheAllowance = 0;
    auto look = [&](double along, double across) {
        if (along <= face.from || along >= face.to)
            return;
        const double off = face.side * (across - face.at);
        EXPECT_FALSE(off > 1e-3 && off < allowance - 1e-3)
            << "a feed comes " << off << " off the face, " << (face.axis == 0 ? "at R" : "at Z") << along;
        if (std::fabs(off - allowance) < 1e-3)
            ++onTheAllowance;
    };
    rxyzcoord_record from{50, 40, 0};
    for (const turning_test::Motion& m : turning_test::Motions(list, from)) {
        const rxyzcoord_record to{m.x, m.y, 0};
        if (m.type == CL_LINEAR) {
            for (int k = 0; k <= 20; ++k) {
                const double t = k / 20.0;
                const double x = from.x + t * (to.x - from.x), y = from.y + t * (to.y - from.y);
                look(face.axis == 0 ? y : x, face.axis == 0 ? x : y);
            }
        } else if (m.type == CL_CIRCULAR) {
            look(face.axis == 0 ? to.y : to.x, face.axis == 0 ? to.x : to.y);
        }
        from = to;
    }
    EXPECT_GT(onTheAllowance, 0) << "no feed runs on the allowance " << allowance;
}

}  // namespace toolpath_oracle
