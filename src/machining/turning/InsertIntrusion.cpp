#include "machining/turning/InsertIntrusion.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "geometry/drawing/OrientTransforms.h"
#include "machining/turning/TurningOperationSupport.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace detail_InsertIntrusion {

using turning_ops::Chord;
using Points = std::vector<rxyzcoord_record>;

// Chords stray at most this far from the arcs they stand for: far below the
// tolerance the depth is held to.
constexpr double kSagitta = 1e-4;

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

// Points of an arc about c from angle a0 to a1 (radians), a0 left out.
void AppendArc(Points& out, const rxyzcoord_record& c, double r, double a0, double a1)
{
    const double step = r > kSagitta ? 2.0 * std::acos(1.0 - kSagitta / r) : 1.0;
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(a1 - a0) / step)), 1, 4096);
    for (int i = 1; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), 0.0});
    }
}

// The edge length of an insert whose size the tool does not give: the
// common 12.7 mm inscribed circle of its shape (C, D, R, S, T, V, W).
double TypicalEdgeLength(int shape)
{
    const double lengths[] = {12.9, 15.5, 0.0, 12.7, 16.5, 16.6, 8.7};
    return shape >= 0 && shape < 7 ? lengths[shape] : 12.7;
}

// A copy of the tool whose empty holder data are filled with a holder of
// common size, so that its outline builds: the insert then stands where the
// nose circle and the edge angles the tool gives put it. False when the
// tool has no insert data to go by (or nothing was empty).
bool CompleteHolderData(CToolData& tool)
{
    const double nose = tool.GetNoseRadius();
    if (auto* ext = dynamic_cast<CToolExtZeza*>(&tool)) {
        if (ext->dCuttingLength > 0.0 && ext->dHolderWidth > 0.0 && ext->dHolderLength > 0.0)
            return false;
        if (!(ext->dCuttingLength > 0.0))
            ext->dCuttingLength = ext->nInsertShape == 2 ? 2.0 * nose : TypicalEdgeLength(ext->nInsertShape);
        if (!(ext->dHolderWidth > 0.0))
            ext->dHolderWidth = 25.0;
        if (!(ext->dHolderLength > 0.0))
            ext->dHolderLength = 150.0;
        return true;
    }
    if (auto* bar = dynamic_cast<CToolIntZeza*>(&tool)) {
        if (bar->dCutEdgeLength > 0.0 && bar->dBarDiameter > 0.0 && bar->dBarLength > 0.0)
            return false;
        if (!(bar->dCutEdgeLength > 0.0))
            bar->dCutEdgeLength = bar->nInsertShape == 2 ? 2.0 * nose : TypicalEdgeLength(bar->nInsertShape) * 0.75;
        if (!(bar->dBarDiameter > 0.0))
            bar->dBarDiameter = 16.0;
        if (!(bar->dBarLength > 0.0))
            bar->dBarLength = 150.0;
        return true;
    }
    return false;
}

// An outline entity as points from its start to its end: an arc in chords,
// a straight edge with points along it every 0.25 when `alongEdges`.
void AppendOutlineEntity(Points& points, const CTavEntity& entity, bool alongEdges)
{
    rxyzcoord_record s{}, e{};
    entity.GetStartPoint(s);
    entity.GetEndPoint(e);
    points.push_back(s);
    if (entity.GetType() == ENTITY_ARC) {
        const arctype_record& arc = static_cast<const CTavArc&>(entity).GetArcData();
        const double unit = arc.unit == GL_ARC_UNIT_DEGREES ? turning_ops::kDegreesToRadians : 1.0;
        double a1 = arc.end_angle * unit;
        while (a1 < arc.start_angle * unit)
            a1 += 2.0 * turning_ops::kPi;
        AppendArc(points, {arc.cx, arc.cy, 0.0}, arc.radius, arc.start_angle * unit, a1);
    } else if (alongEdges) {
        const int n = std::clamp(static_cast<int>(std::hypot(e.x - s.x, e.y - s.y) / 0.25), 1, 400);
        for (int i = 1; i < n; ++i)
            points.push_back({s.x + (e.x - s.x) * i / n, s.y + (e.y - s.y) * i / n, 0.0});
    }
    points.push_back(e);
}

// The insert: the outline's leading entities up to the first closed chain
// (the holder follows them), relative to the tool's reference point; the
// tool's outline is built afresh.
Points InsertOutlineOf(CToolData& tool)
{
    CToolData* const copy = &tool;
    copy->DeleteOutline();
    copy->BuildOutline();
    Points points;
    std::vector<std::pair<rxyzcoord_record, int>> ends;
    auto count = [&](const rxyzcoord_record& p) {
        for (auto& e : ends)
            if (Same(e.first, p)) {
                ++e.second;
                return;
            }
        ends.emplace_back(p, 1);
    };
    for (const auto& entity : copy->GetOutline().Entities()) {
        if (entity == nullptr || entity->IsDeleted() != 0)
            continue;
        rxyzcoord_record s{}, e{};
        entity->GetStartPoint(s);
        entity->GetEndPoint(e);
        // Points along the edges too: an edge can press into a corner of
        // the material between its ends.
        AppendOutlineEntity(points, *entity, true);
        count(s);
        count(e);
        if (std::all_of(ends.begin(), ends.end(), [](const auto& x) { return x.second % 2 == 0; }))
            break;
    }
    for (auto& p : points)
        p = {p.x - copy->dTipX, p.y - copy->dTipY, 0.0};
    return points;
}

// completed: a tool whose holder data are empty, which builds no outline,
// still gives its insert by its nose, its angles and its shape.
Points InsertOutline(const CToolData& tool, bool completed)
{
    std::unique_ptr<CToolData> copy = tool.Clone();
    if (copy == nullptr)
        return {};
    Points points = InsertOutlineOf(*copy);
    if (completed && points.size() < 3 && CompleteHolderData(*copy))
        points = InsertOutlineOf(*copy);
    return points;
}

// The sign that takes the tool's outline, as the tool builds it (points
// relative to its reference point), to positive radii beside a path on the
// turret. A turning tool's outline turns with the turret: mirrored for the
// front one. A boring bar is built as its hand and mounting make it,
// whatever the turret, with its body above or below its nose; it cuts a
// bore with its nose toward the wall and its body on the axis's side, and
// taken to positive radii with the path that is below the nose. Left as
// built, a bar of one hand on the rear turret (or of the other on the
// front) had its body standing in the wall it bores, and a bore the bar
// turns clear of the part was refused as cut 14 mm deep into it.
double OutlineSignInDrawing(const CToolData& tool, int turretPosition, const Points& outline)
{
    if (dynamic_cast<const CToolIntZeza*>(&tool) == nullptr)
        return turretPosition != 0 ? 1.0 : -1.0;
    double sum = 0.0;
    for (const rxyzcoord_record& p : outline)
        sum += p.y;
    return sum > 0.0 ? -1.0 : 1.0;
}

double Cross(const rxyzcoord_record& o, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull, counter-clockwise.
Points Hull(Points p)
{
    std::sort(p.begin(), p.end(), [](const auto& a, const auto& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (p.size() < 3)
        return p;
    Points h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0)
            --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0)
            --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h;
}

// The part's boundary in the orientation frame, where the tool comes from
// above: a point lies in the part when a ray straight up from it crosses
// the contour an odd number of times (a contour drawn only around a bore,
// or only along a shaft, needs no closing that way). The chords sit in
// vertical bands, so that a test looks at a few of them only.
class Material {
public:
    explicit Material(std::vector<Chord> chords) : chords_(std::move(chords))
    {
        if (chords_.empty())
            return;
        low_ = 1e300;
        double high = -1e300;
        for (const Chord& c : chords_) {
            low_ = std::min({low_, c.first.x, c.second.x});
            high = std::max({high, c.first.x, c.second.x});
            vertices_.push_back(c.first);
        }
        vertices_.push_back(chords_.back().second);
        byX_.resize(vertices_.size());
        for (std::size_t i = 0; i < byX_.size(); ++i)
            byX_[i] = i;
        std::sort(byX_.begin(), byX_.end(),
                  [&](std::size_t a, std::size_t b) { return vertices_[a].x < vertices_[b].x; });
        const std::size_t n = std::clamp<std::size_t>(chords_.size() / 2, 1, 1 << 16);
        width_ = std::max((high - low_) / static_cast<double>(n), 1e-9);
        bands_.resize(n);
        bandTops_.assign(n, -1e300);
        for (std::size_t i = 0; i < chords_.size(); ++i) {
            const auto [lo, hi] = std::minmax(chords_[i].first.x, chords_[i].second.x);
            const double top = std::max(chords_[i].first.y, chords_[i].second.y);
            for (std::size_t b = Band(lo); b <= Band(hi); ++b) {
                bands_[b].push_back(i);
                bandTops_[b] = std::max(bandTops_[b], top);
            }
        }
    }

    // True when no point of the box can lie in the material: no chord
    // that a ray up from a point of the box could cross (one that spans
    // some of the box's width, and is not upright) rises to the box's
    // bottom over that width. Most positions of a path are clear of the
    // material for most of the insert, whose points then need no test
    // one by one.
    bool Clear(double minX, double maxX, double minY) const
    {
        if (chords_.empty() || maxX < low_ || minX > low_ + width_ * bands_.size())
            return true;
        for (std::size_t b = Band(minX), last = Band(maxX); b <= last; ++b) {
            if (bandTops_[b] < minY)
                continue;
            for (std::size_t i : bands_[b]) {
                const rxyzcoord_record& p = chords_[i].first;
                const rxyzcoord_record& q = chords_[i].second;
                if (p.x == q.x || std::max(p.y, q.y) < minY)
                    continue;
                const double from = std::max(minX, std::min(p.x, q.x));
                const double to = std::min(maxX, std::max(p.x, q.x));
                if (from > to)
                    continue;
                const double slope = (q.y - p.y) / (q.x - p.x);
                if (std::max(p.y + (from - p.x) * slope, p.y + (to - p.x) * slope) >= minY)
                    return false;
            }
        }
        return true;
    }

    // The point of the boundary nearest the point.
    rxyzcoord_record NearestOnBoundary(const rxyzcoord_record& p) const
    {
        rxyzcoord_record at = p;
        Distance(p, &at);
        return at;
    }

    // The depth of the point inside the part (0 outside).
    double Depth(const rxyzcoord_record& p) const
    {
        if (chords_.empty() || p.x < low_ || p.x > low_ + width_ * bands_.size())
            return 0.0;
        bool inside = false;
        for (std::size_t i : bands_[Band(p.x)]) {
            const rxyzcoord_record& a = chords_[i].first;
            const rxyzcoord_record& b = chords_[i].second;
            if ((a.x > p.x) != (b.x > p.x) && a.y + (p.x - a.x) * (b.y - a.y) / (b.x - a.x) > p.y)
                inside = !inside;
        }
        return inside ? Distance(p) : 0.0;
    }

    const std::vector<rxyzcoord_record>& Vertices() const { return vertices_; }

    // The places in Vertices() of the vertices inside the box, in the
    // order Vertices() gives them: a long profile has most of its vertices
    // far from any one step of a path, and looking at each of them for
    // every step made the measure grow with the square of the profile.
    void VerticesIn(double minX, double maxX, double minY, double maxY, std::vector<std::size_t>& out) const
    {
        out.clear();
        auto at = std::lower_bound(byX_.begin(), byX_.end(), minX,
                                   [&](std::size_t i, double x) { return vertices_[i].x < x; });
        for (; at != byX_.end() && vertices_[*at].x <= maxX; ++at) {
            const rxyzcoord_record& v = vertices_[*at];
            if (v.y >= minY && v.y <= maxY)
                out.push_back(*at);
        }
        std::sort(out.begin(), out.end());
    }

private:
    std::size_t Band(double x) const
    {
        const double at = std::floor((x - low_) / width_);
        return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(bands_.size() - 1)));
    }

    // The distance to the boundary, looking outwards band by band; the
    // nearest point of it into `at` when asked.
    double Distance(const rxyzcoord_record& p, rxyzcoord_record* at = nullptr) const
    {
        const std::size_t home = Band(p.x);
        double best = 1e300;
        for (std::size_t k = 0; k < bands_.size(); ++k) {
            if (k > 0 && (static_cast<double>(k) - 1.0) * width_ > best)
                break;
            for (std::size_t b : {home + k, home - k}) {
                if (b >= bands_.size() || (k == 0 && b != home))
                    continue;
                for (std::size_t i : bands_[b]) {
                    rxyzcoord_record foot{};
                    const double d = SegmentDistance(p, chords_[i].first, chords_[i].second, foot);
                    if (d < best) {
                        best = d;
                        if (at != nullptr)
                            *at = foot;
                    }
                }
            }
        }
        return best;
    }

    static double SegmentDistance(const rxyzcoord_record& p, const rxyzcoord_record& a,
                                  const rxyzcoord_record& b, rxyzcoord_record& foot)
    {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        foot = {a.x + t * dx, a.y + t * dy, 0.0};
        return std::hypot(p.x - foot.x, p.y - foot.y);
    }

    std::vector<Chord> chords_;
    std::vector<rxyzcoord_record> vertices_;
    std::vector<std::size_t> byX_;  // places in vertices_, by x
    std::vector<std::vector<std::size_t>> bands_;
    std::vector<double> bandTops_;  // the highest end of a chord in each band
    double low_ = 0.0;
    double width_ = 1.0;
};

// How far inside what the convex counter-clockwise hull swept, moved
// along from `from` to `at`, the point lies (0 outside): that sweep is the
// hull with each edge moved to whichever end of the step lies further out
// across it, closed by two edges along the step. Found line by line, without
// the swept outline being made for every step of a path.
// lengths: of the hull's edges, each from its point to the next.
double DepthInSwept(const Points& hull, const std::vector<double>& lengths, const rxyzcoord_record& from,
                    const rxyzcoord_record& at, const rxyzcoord_record& p)
{
    const double dx = at.x - from.x, dy = at.y - from.y;
    const double px = p.x - from.x, py = p.y - from.y;
    double depth = 1e300;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const rxyzcoord_record& a = hull[i];
        const rxyzcoord_record& b = hull[(i + 1) % hull.size()];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double len = lengths[i];
        if (!(len > 0.0))
            continue;
        const double across = ex * (py - a.y) - ey * (px - a.x);
        const double moved = ex * dy - ey * dx;
        const double d = (across - std::min(0.0, moved)) / len;
        if (d <= 0.0)
            return 0.0;
        depth = std::min(depth, d);
    }
    const double step = std::hypot(dx, dy);
    if (step > 0.0 && !hull.empty()) {
        const double nx = -dy / step, ny = dx / step;
        double high = -1e300, low = 1e300;
        for (const rxyzcoord_record& k : hull) {
            high = std::max(high, k.x * nx + k.y * ny);
            low = std::min(low, k.x * nx + k.y * ny);
        }
        const double s = px * nx + py * ny;
        if (high - s <= 0.0 || s - low <= 0.0)
            return 0.0;
        depth = std::min({depth, high - s, s - low});
    }
    return depth < 1e300 ? depth : 0.0;
}

// The positions of the reference point along the records.
std::vector<Points> Paths(const CCLRecordList& records, rxyzcoord_record pos)
{
    std::vector<Points> paths;
    for (std::size_t i = 0; i < records.GetCount(); ++i) {
        CCLRecord* r = records.GetAt(i);
        if (r == nullptr)
            continue;
        const int type = r->GetType();
        if (type != CL_LINEAR && type != CL_RAPID && type != CL_CIRCULAR && type != CL_THREAD_MOTION)
            continue;
        const rxyzcoord_record end = r->ComputeEndPoint(pos);
        if (pos.x == turning_ops::kUnset || pos.y == turning_ops::kUnset) {
            // Where the tool came from is not known: the path starts at the
            // end of the first motion.
            paths.push_back({end});
            pos = end;
            continue;
        }
        Points path{pos};
        if (type == CL_CIRCULAR) {
            const auto* arc = static_cast<const CCLCircular*>(r);
            const rxyzcoord_record c = arc->ComputeCentre(pos);
            const double radius = std::hypot(pos.x - c.x, pos.y - c.y);
            const double a0 = std::atan2(pos.y - c.y, pos.x - c.x);
            double a1 = std::atan2(end.y - c.y, end.x - c.x);
            if (arc->GetDirection() == CCLCircular::COUNTER_CLOCKWISE) {
                while (a1 <= a0 + 1e-12)
                    a1 += 2.0 * turning_ops::kPi;
            } else {
                while (a1 >= a0 - 1e-12)
                    a1 -= 2.0 * turning_ops::kPi;
            }
            AppendArc(path, c, radius, a0, a1);
            path.back() = end;
        } else {
            path.push_back(end);
        }
        paths.push_back(std::move(path));
        pos = end;
    }
    return paths;
}

// The deepest reach of the insert (frame) into the material along the
// paths of the reference point (frame): the insert's own points at every
// position, and the material's corners inside what it swept between two.
InsertIntrusion Deepest(const Points& insert, const Material& region, const std::vector<Points>& paths,
                        int orientationCode)
{
    InsertIntrusion result;
    if (insert.empty())
        return result;
    // The hull's points in the order Hull sorts them: the hull of the
    // insert at two positions is then made from two sorted runs merged,
    // without a sort for every step.
    const Points hullShape = Hull(insert);
    std::vector<double> edgeLengths(hullShape.size());
    for (std::size_t i = 0; i < hullShape.size(); ++i) {
        const rxyzcoord_record& a = hullShape[i];
        const rxyzcoord_record& b = hullShape[(i + 1) % hullShape.size()];
        edgeLengths[i] = std::hypot(b.x - a.x, b.y - a.y);
    }
    // The insert's points in runs of neighbours, each with its box: at
    // most positions of a path most runs stand clear of the material, and
    // their points need no test one by one.
    struct Run {
        std::size_t begin, end;
        double minX, maxX, minY;
    };
    constexpr std::size_t kRunLength = 16;
    std::vector<Run> runs;
    for (std::size_t begin = 0; begin < insert.size(); begin += kRunLength) {
        Run run{begin, std::min(begin + kRunLength, insert.size()), 1e300, -1e300, 1e300};
        for (std::size_t i = run.begin; i < run.end; ++i) {
            run.minX = std::min(run.minX, insert[i].x);
            run.maxX = std::max(run.maxX, insert[i].x);
            run.minY = std::min(run.minY, insert[i].y);
        }
        runs.push_back(run);
    }
    // The place said is on the part's profile: where the insert crossed
    // it nearest its deepest point. The deepest point itself lies inside
    // the part, which no one can find on the drawing.
    auto note = [&](double depth, rxyzcoord_record p, bool onTheProfile) {
        if (depth > result.depth) {
            if (!onTheProfile)
                p = region.NearestOnBoundary(p);
            OrientPoint(orientationCode, 2, p);
            result = {depth, {p.x, p.y, 0.0}};
        }
    };
    std::vector<std::size_t> inBox;
    for (const Points& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const rxyzcoord_record& at = path[i];
            // The insert's own points in the material.
            for (const Run& run : runs) {
                if (region.Clear(at.x + run.minX, at.x + run.maxX, at.y + run.minY))
                    continue;
                for (std::size_t k = run.begin; k < run.end; ++k) {
                    const rxyzcoord_record q{at.x + insert[k].x, at.y + insert[k].y, 0.0};
                    note(region.Depth(q), q, false);
                }
            }
            if (i == 0)
                continue;
            // Corners of the material inside what the insert swept from the
            // position before: a cut through an edge of the part.
            const rxyzcoord_record& from = path[i - 1];
            double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
            for (const rxyzcoord_record& k : hullShape)
                for (const rxyzcoord_record& p : {from, at}) {
                    minX = std::min(minX, p.x + k.x);
                    maxX = std::max(maxX, p.x + k.x);
                    minY = std::min(minY, p.y + k.y);
                    maxY = std::max(maxY, p.y + k.y);
                }
            region.VerticesIn(minX, maxX, minY, maxY, inBox);
            for (std::size_t v : inBox)
                note(DepthInSwept(hullShape, edgeLengths, from, at, region.Vertices()[v]), region.Vertices()[v], true);
        }
    }
    return result;
}

Material MaterialInFrame(const CContour& contour, int orientationCode)
{
    std::vector<turning_ops::Chord> chords = turning_ops::ContourChords(contour, kSagitta);
    // A stretch of the profile along the axis bounds no material: the part
    // runs on across the axis into its own image (a line to the blank along
    // the axis from a hemisphere's tip folds the stock back on itself
    // there). Taken for a boundary, a ray up from past the axis crossed it
    // and found the insert in the stock, and its end was taken for a corner
    // the insert cut: a round insert at the tip was said to run 1.2 deep
    // through the stock there.
    constexpr double kOnTheAxis = 1e-9;
    chords.erase(std::remove_if(chords.begin(), chords.end(),
                                [](const turning_ops::Chord& c) {
                                    return std::fabs(c.first.y) <= kOnTheAxis &&
                                           std::fabs(c.second.y) <= kOnTheAxis;
                                }),
                 chords.end());
    for (auto& c : chords) {
        OrientPoint(orientationCode, 1, c.first);
        OrientPoint(orientationCode, 1, c.second);
    }
    return Material(std::move(chords));
}

}  // namespace detail_InsertIntrusion

InsertIntrusion MeasureInsertIntrusion(const CCLRecordList& records, rxyzcoord_record start,
                                       const CToolData& tool, const CContour& part,
                                       int orientationCode, int turretPosition)
{
    namespace d = detail_InsertIntrusion;
    const double sign = turretPosition == 0 ? -1.0 : 1.0;
    // Everything is measured in the orientation frame: the records' points
    // and the insert go there from the records' frame, the part from the
    // drawing (the frame's transforms are linear).
    auto toFrame = [&](rxyzcoord_record p, double ySign) {
        p.y *= ySign;
        OrientPoint(orientationCode, 1, p);
        return p;
    };
    // A gouge is measured with whatever insert the tool has.
    d::Points insert = d::InsertOutline(tool, true);
    if (insert.size() < 3) {
        InsertIntrusion unchecked;
        unchecked.checked = false;
        return unchecked;
    }
    // The insert stands on the path's side of the axis: where the tool
    // builds its outline as it stands on the rear turret, only the path is
    // turned back.
    const double insertSign = d::OutlineSignInDrawing(tool, turretPosition, insert);
    for (auto& k : insert)
        k = toFrame(k, insertSign);
    std::vector<d::Points> paths = d::Paths(records, start);
    for (auto& path : paths)
        for (auto& p : path)
            p = toFrame(p, sign);
    return d::Deepest(insert, d::MaterialInFrame(part, orientationCode), paths, orientationCode);
}

namespace detail_InsertIntrusion {

// The tool's reference point less the centre of the arc that rounds its
// cutting corner, in the drawing frame (radii positive, the tool turned as
// it is set); false when the tool gives no rounded nose to tell by. The
// outline builders set the reference point from that arc's centre, and no
// other corner of an insert lies anywhere near as close to it.
bool ReferenceFromNoseCentre(const CToolData& tool, int turretPosition, rxyzcoord_record& offset)
{
    const double r = tool.GetNoseRadius();
    if (!(r > 1e-6))
        return false;
    std::unique_ptr<CToolData> copy = tool.Clone();
    if (copy == nullptr)
        return false;
    copy->DeleteOutline();
    copy->BuildOutline();
    if (copy->GetOutline().Entities().empty() && CompleteHolderData(*copy)) {
        copy->DeleteOutline();
        copy->BuildOutline();
    }
    bool found = false;
    double nearest = 0.0;
    for (const auto& entity : copy->GetOutline().Entities()) {
        if (entity == nullptr || entity->IsDeleted() != 0 || entity->GetType() != ENTITY_ARC)
            continue;
        const arctype_record& arc = static_cast<const CTavArc&>(*entity).GetArcData();
        if (std::fabs(arc.radius - r) > 1e-6)
            continue;
        const double distance = std::hypot(copy->dTipX - arc.cx, copy->dTipY - arc.cy);
        if (!found || distance < nearest) {
            found = true;
            nearest = distance;
            offset = {copy->dTipX - arc.cx, copy->dTipY - arc.cy, 0.0};
        }
    }
    // Taken to positive radii as the insert's outline is
    // (InsertOutlineInDrawing).
    Points outline;
    for (const auto& entity : copy->GetOutline().Entities())
        if (entity != nullptr && entity->IsDeleted() == 0)
            AppendOutlineEntity(outline, *entity, false);
    for (auto& p : outline)
        p = {p.x - copy->dTipX, p.y - copy->dTipY, 0.0};
    if (found && OutlineSignInDrawing(tool, turretPosition, outline) < 0.0)
        offset.y = -offset.y;
    return found;
}

}  // namespace detail_InsertIntrusion

bool ReferenceOnTheNose(const CToolData& tool)
{
    // The reference point is set from the centre of the nose arc: on the
    // nose it lies a radius from that centre, at the corner of the square
    // about it the diagonal of the square.
    rxyzcoord_record offset{};
    return detail_InsertIntrusion::ReferenceFromNoseCentre(tool, 1, offset) &&
           std::fabs(std::hypot(offset.x, offset.y) - tool.GetNoseRadius()) < 1e-6;
}

bool ReferenceAtACornerOfTheNose(const CToolData& tool, int turretPosition, int& alongZ, int& alongX)
{
    rxyzcoord_record offset{};
    if (!detail_InsertIntrusion::ReferenceFromNoseCentre(tool, turretPosition, offset))
        return false;
    const double r = tool.GetNoseRadius();
    if (std::fabs(std::fabs(offset.x) - r) > 1e-6 || std::fabs(std::fabs(offset.y) - r) > 1e-6)
        return false;
    alongZ = offset.x < 0.0 ? -1 : 1;
    alongX = offset.y < 0.0 ? -1 : 1;
    return true;
}

std::vector<rxyzcoord_record> InsertOutlineInDrawing(const CToolData& tool, int turretPosition)
{
    std::vector<rxyzcoord_record> insert = detail_InsertIntrusion::InsertOutline(tool, false);
    if (detail_InsertIntrusion::OutlineSignInDrawing(tool, turretPosition, insert) < 0.0)
        for (auto& k : insert)
            k.y = -k.y;
    return insert;
}

std::vector<rxyzcoord_record> ToolOutlineInDrawing(const CToolData& tool, int turretPosition)
{
    namespace d = detail_InsertIntrusion;
    std::unique_ptr<CToolData> copy = tool.Clone();
    if (copy == nullptr)
        return {};
    copy->DeleteOutline();
    copy->BuildOutline();
    if (copy->GetOutline().Entities().empty() && d::CompleteHolderData(*copy)) {
        copy->DeleteOutline();
        copy->BuildOutline();
    }
    d::Points points;
    for (const auto& entity : copy->GetOutline().Entities()) {
        if (entity != nullptr && entity->IsDeleted() == 0)
            d::AppendOutlineEntity(points, *entity, false);
    }
    for (auto& p : points)
        p = {p.x - copy->dTipX, p.y - copy->dTipY, 0.0};
    if (d::OutlineSignInDrawing(*copy, turretPosition, points) < 0.0)
        for (auto& p : points)
            p.y = -p.y;
    return points;
}

double InsertDepthAlong(const std::vector<rxyzcoord_record>& insert,
                        const std::vector<rxyzcoord_record>& path, const CContour& material,
                        int orientationCode)
{
    namespace d = detail_InsertIntrusion;
    if (insert.size() < 3 || path.empty())
        return 0.0;
    auto toFrame = [&](rxyzcoord_record p) {
        OrientPoint(orientationCode, 1, p);
        return p;
    };
    d::Points framed;
    for (const auto& k : insert)
        framed.push_back(toFrame(k));
    d::Points steps;
    for (const auto& p : path)
        steps.push_back(toFrame(p));
    return d::Deepest(framed, d::MaterialInFrame(material, orientationCode), {steps}, orientationCode)
        .depth;
}
