#include "simulation/solid/SolidCutter.h"

#include <algorithm>
#include <atomic>
#include <clipper.hpp>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace simulation {

namespace detail_SolidCutter {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double kScale = 1e5;
constexpr double kPi = 3.14159265358979323846;
// The stock is kept in slabs along z: cells of this width from the stock's
// lower z, and a cell whose outline grows beyond kMaxSlabVertices is parted
// further, so that a motion clips only the few small polygons it can reach,
// however fine the stock's outline or the cuts left on it.
constexpr cInt kSlabWidth = static_cast<cInt>(4.0 * kScale);
constexpr std::size_t kMaxSlabVertices = 48;
// A parted slab's pieces have no more than this, leaving them room to grow.
constexpr std::size_t kSlabTarget = kMaxSlabVertices / 2;
// Neighbours in one cell that together have no more than this join again
// (below the parting limit, so that a slab is not parted and joined by
// turns).
constexpr std::size_t kJoinSlabVertices = kMaxSlabVertices / 2;
// Coordinates beyond this (about 5000 world units) are clipped without the
// exact overlap test, whose products would no longer fit 128 bits.
constexpr cInt kExactTestLimit = static_cast<cInt>(1) << 29;

inline cInt ToInt(double v) { return static_cast<cInt>(std::llround(v * kScale)); }

struct Box {
    cInt minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool Empty() const { return maxX < minX; }
    // Shares at least a point.
    bool Overlaps(const Box& o) const {
        return !Empty() && !o.Empty() && minX <= o.maxX && o.minX <= maxX && minY <= o.maxY &&
               o.minY <= maxY;
    }
    // Shares an area: boxes that only touch cannot hold overlapping areas.
    bool OverlapsInside(const Box& o) const {
        return !Empty() && !o.Empty() && minX < o.maxX && o.minX < maxX && minY < o.maxY &&
               o.minY < maxY;
    }
    void Add(const IntPoint& q) {
        if (Empty()) {
            minX = maxX = q.X;
            minY = maxY = q.Y;
        } else {
            minX = std::min(minX, q.X);
            maxX = std::max(maxX, q.X);
            minY = std::min(minY, q.Y);
            maxY = std::max(maxY, q.Y);
        }
    }
    void Add(const Box& o) {
        if (o.Empty()) return;
        Add(IntPoint(o.minX, o.minY));
        Add(IntPoint(o.maxX, o.maxY));
    }
};

Box BoxOf(const Paths& paths) {
    Box b;
    for (const Path& p : paths)
        for (const IntPoint& q : p) b.Add(q);
    return b;
}

std::size_t VertexCount(const Paths& paths) {
    std::size_t n = 0;
    for (const Path& p : paths) n += p.size();
    return n;
}

// One slab: the stock between zLo and zHi (integer z), within cell `cell`.
struct Slab {
    cInt zLo = 0, zHi = 0;
    cInt cell = 0;
    Paths paths;
    Box box;
    std::size_t vertices = 0;
    // Parted when it has more points than this.
    std::size_t partLimit = kMaxSlabVertices;

    void SetPaths(Paths p) {
        paths = std::move(p);
        box = BoxOf(paths);
        vertices = VertexCount(paths);
    }
};

inline __int128 Cross(const IntPoint& o, const IntPoint& a, const IntPoint& b) {
    return static_cast<__int128>(a.X - o.X) * (b.Y - o.Y) -
           static_cast<__int128>(a.Y - o.Y) * (b.X - o.X);
}

bool IsConvex(const Path& p) {
    const size_t n = p.size();
    if (n < 4) return true;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const __int128 c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

// Andrew's monotone chain; counter-clockwise, no collinear points.
Path ConvexHull(Path pts) {
    std::sort(pts.begin(), pts.end(), [](const IntPoint& a, const IntPoint& b) {
        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
    });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    Path hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

struct Outline {
    Path path;
    Box box;
    bool convex = true;
};

Outline MakeOutline(const SectionPolygon& poly) {
    Outline o;
    for (const SectionPoint& p : poly) o.path.push_back(IntPoint(ToInt(p.z), ToInt(p.r)));
    if (o.path.size() >= 3 && !ClipperLib::Orientation(o.path))
        std::reverse(o.path.begin(), o.path.end());
    o.convex = IsConvex(o.path);
    o.box = BoxOf(Paths{o.path});
    return o;
}

// The box of what an outline sweeps moving from a to b, folded onto r >= 0:
// found without the sweep itself, so that a motion far from the stock
// costs nothing.
Box SweptBox(const Outline& tool, const IntPoint& a, const IntPoint& b) {
    Box box;
    if (tool.path.size() < 3) return box;
    const Box& t = tool.box;
    box.Add(IntPoint(t.minX + std::min(a.X, b.X), t.minY + std::min(a.Y, b.Y)));
    box.Add(IntPoint(t.maxX + std::max(a.X, b.X), t.maxY + std::max(a.Y, b.Y)));
    if (box.minY < 0) box.Add(IntPoint(box.minX, -box.minY));
    return box;
}

// The area an outline sweeps: its paths (each convex and counter-clockwise
// when `convex`) and their box.
struct SweptArea {
    Paths paths;
    Box box;
    bool convex = true;
};

// The area an outline sweeps moving from a to b, as it lies.
SweptArea SweepUnfolded(const Outline& tool, const IntPoint& a, const IntPoint& b) {
    SweptArea swept;
    Paths& result = swept.paths;
    swept.convex = tool.convex;
    if (tool.path.size() < 3) return swept;
    if (tool.convex) {
        Path pts;
        pts.reserve(tool.path.size() * 2);
        for (const IntPoint& p : tool.path) {
            pts.push_back(IntPoint(p.X + a.X, p.Y + a.Y));
            if (a.X != b.X || a.Y != b.Y) pts.push_back(IntPoint(p.X + b.X, p.Y + b.Y));
        }
        result.push_back(ConvexHull(std::move(pts)));
    } else {
        ClipperLib::Clipper c;
        Path pa, pb;
        for (const IntPoint& p : tool.path) {
            pa.push_back(IntPoint(p.X + a.X, p.Y + a.Y));
            pb.push_back(IntPoint(p.X + b.X, p.Y + b.Y));
        }
        c.AddPath(pa, ClipperLib::ptSubject, true);
        if (a.X != b.X || a.Y != b.Y) {
            c.AddPath(pb, ClipperLib::ptSubject, true);
            const size_t n = pa.size();
            for (size_t i = 0; i < n; ++i) {
                Path quad{pa[i], pa[(i + 1) % n], pb[(i + 1) % n], pb[i]};
                if (!ClipperLib::Orientation(quad)) std::reverse(quad.begin(), quad.end());
                if (ClipperLib::Area(quad) != 0.0) c.AddPath(quad, ClipperLib::ptSubject, true);
            }
        }
        c.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }
    swept.box = BoxOf(result);
    return swept;
}

// The area an outline sweeps moving from a to b, folded onto r >= 0 (the
// part below the axis is mirrored into the clip set as well).
SweptArea Sweep(const Outline& tool, const IntPoint& a, const IntPoint& b) {
    SweptArea swept = SweepUnfolded(tool, a, b);
    Paths& result = swept.paths;
    const Box box = swept.box;
    if (!box.Empty() && box.minY < 0) {
        const size_t n = result.size();
        for (size_t i = 0; i < n; ++i) {
            Path m = result[i];
            for (IntPoint& p : m) p.Y = -p.Y;
            std::reverse(m.begin(), m.end());
            result.push_back(std::move(m));
        }
    }
    swept.box = BoxOf(result);
    return swept;
}

double PathArea(const Path& p) { return ClipperLib::Area(p) / (kScale * kScale); }

// First moment of a polygon about the axis r = 0 (world units).
double PathMoment(const Path& p) {
    double m = 0.0;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const double z0 = p[i].X / kScale, r0 = p[i].Y / kScale;
        const double z1 = p[(i + 1) % n].X / kScale, r1 = p[(i + 1) % n].Y / kScale;
        m += (z0 * r1 - z1 * r0) * (r0 + r1);
    }
    return m / 6.0;
}

// ---- parting the stock along z ------------------------------------------------------

// a / b rounded to the nearest integer, halves away from zero (b > 0).
inline cInt RoundedQuotient(__int128 a, __int128 b) {
    const __int128 q = (a >= 0 ? a + b / 2 : a - b / 2) / b;
    return static_cast<cInt>(q);
}

// Where the edge p-q crosses the line X = c (p and q on either side),
// rounded to the grid; the same point whichever way the edge runs, so that
// the two sides of a parting meet exactly.
IntPoint CrossingAtX(IntPoint p, IntPoint q, cInt c) {
    if (q.X < p.X) std::swap(p, q);
    const __int128 dy = static_cast<__int128>(q.Y - p.Y) * (c - p.X);
    return IntPoint(c, p.Y + RoundedQuotient(dy, q.X - p.X));
}

// Where the edge p-q crosses the axis Y = 0.
IntPoint CrossingAtAxis(IntPoint p, IntPoint q) {
    if (q.Y < p.Y) std::swap(p, q);
    const __int128 dx = static_cast<__int128>(q.X - p.X) * (0 - p.Y);
    return IntPoint(p.X + RoundedQuotient(dx, q.Y - p.Y), 0);
}

// The part of a closed path on one side of a line (Sutherland-Hodgman). The
// result has the path's winding number everywhere strictly inside the side
// and none outside it; what lay outside collapses onto the line, where it
// bounds no area. Paths become clean polygons only in Clean.
template <class Inside, class Crossing>
void ClipPathToSide(const Path& in, Inside inside, Crossing crossing, Paths& out) {
    const std::size_t n = in.size();
    if (n < 3) return;
    Path result;
    result.reserve(n + 4);
    auto push = [&](const IntPoint& q) {
        if (result.empty() || !(result.back() == q)) result.push_back(q);
    };
    const IntPoint* s = &in[n - 1];
    bool sInside = inside(*s);
    for (std::size_t i = 0; i < n; ++i) {
        const IntPoint& e = in[i];
        const bool eInside = inside(e);
        if (eInside != sInside) push(crossing(*s, e));
        if (eInside) push(e);
        s = &e;
        sInside = eInside;
    }
    while (result.size() > 1 && result.front() == result.back()) result.pop_back();
    if (result.size() >= 3) out.push_back(std::move(result));
}

// The parts of `in` at X <= c and at X >= c.
void PartAtX(const Paths& in, cInt c, Paths& left, Paths& right) {
    const auto crossing = [c](const IntPoint& p, const IntPoint& q) {
        return CrossingAtX(p, q, c);
    };
    for (const Path& p : in) {
        ClipPathToSide(p, [c](const IntPoint& q) { return q.X <= c; }, crossing, left);
        ClipPathToSide(p, [c](const IntPoint& q) { return q.X >= c; }, crossing, right);
    }
}

// Simple polygons of the area of non-zero winding.
Paths Clean(const Paths& raw) {
    Paths out;
    if (raw.empty()) return out;
    ClipperLib::Clipper c;
    c.AddPaths(raw, ClipperLib::ptSubject, true);
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// True when the line X = c crosses no leaning edge between its ends, so
// that parting there rounds no point.
bool PartsExactly(const Paths& raw, cInt c) {
    for (const Path& p : raw)
        for (std::size_t i = 0; i < p.size(); ++i) {
            const IntPoint& a = p[i];
            const IntPoint& b = p[(i + 1) % p.size()];
            if (a.Y != b.Y && ((a.X < c && b.X > c) || (a.X > c && b.X < c))) return false;
        }
    return true;
}

// Where to part `raw` along z, among the z of its points strictly inside
// the slab (`zs`, not empty): the median, or the nearest of its neighbours
// through which the parting is exact. Exact partings leave every edge on
// its line, so the slabs hold exactly the section a single polygon would.
cInt PartingLine(const Paths& raw, std::vector<cInt>& zs) {
    std::sort(zs.begin(), zs.end());
    zs.erase(std::unique(zs.begin(), zs.end()), zs.end());
    const std::size_t middle = zs.size() / 2;
    constexpr std::size_t kTries = 8;
    for (std::size_t k = 0; k < kTries && k <= middle; ++k) {
        if (middle + k < zs.size() && PartsExactly(raw, zs[middle + k])) return zs[middle + k];
        if (k > 0 && PartsExactly(raw, zs[middle - k])) return zs[middle - k];
    }
    return zs[middle];
}

// Slabs of the area `raw` holds between zLo and zHi, parted about the
// median z of its points until each has no more than `target` points. A
// parting that leaves either side with most of the points (detail stacked
// along r, which every parting line crosses) is not made. `clean`: `raw` is
// made of simple polygons already.
void BuildSlabs(const Paths& raw, bool clean, cInt zLo, cInt zHi, cInt cell, std::size_t target,
                std::vector<Slab>& out) {
    const std::size_t count = VertexCount(raw);
    if (count > target) {
        std::vector<cInt> zs;
        zs.reserve(count);
        for (const Path& p : raw)
            for (const IntPoint& q : p)
                if (q.X > zLo && q.X < zHi) zs.push_back(q.X);
        if (!zs.empty()) {
            const cInt c = PartingLine(raw, zs);
            Paths left, right;
            PartAtX(raw, c, left, right);
            const std::size_t most = std::max(VertexCount(left), VertexCount(right));
            if (4 * most <= 3 * count) {
                BuildSlabs(left, false, zLo, c, cell, target, out);
                BuildSlabs(right, false, c, zHi, cell, target, out);
                return;
            }
        }
    }
    Slab s;
    s.zLo = zLo;
    s.zHi = zHi;
    s.cell = cell;
    s.SetPaths(clean ? raw : Clean(raw));
    // A slab that could not be parted is tried again only once it has
    // grown much further.
    s.partLimit = std::max(kMaxSlabVertices, 2 * s.vertices);
    out.push_back(std::move(s));
}

// The cells firstCell .. lastCell - 1 (of width kSlabWidth from `origin`,
// the last one ending at `end`) of the area `raw` holds.
void BuildCells(const Paths& raw, cInt firstCell, cInt lastCell, cInt origin, cInt end,
                std::vector<Slab>& out) {
    if (lastCell - firstCell == 1) {
        BuildSlabs(raw, false, origin + firstCell * kSlabWidth,
                   std::min(end, origin + lastCell * kSlabWidth), firstCell, kSlabTarget, out);
        return;
    }
    const cInt middle = firstCell + (lastCell - firstCell) / 2;
    Paths left, right;
    PartAtX(raw, origin + middle * kSlabWidth, left, right);
    BuildCells(left, firstCell, middle, origin, end, out);
    BuildCells(right, middle, lastCell, origin, end, out);
}

// ---- the exact overlap test --------------------------------------------------------

bool WithinExactLimit(const Box& b) {
    return b.Empty() || (b.minX > -kExactTestLimit && b.maxX < kExactTestLimit &&
                         b.minY > -kExactTestLimit && b.maxY < kExactTestLimit);
}

// True when part of the segment p-q of positive length lies strictly
// inside the convex counter-clockwise polygon `convex`.
bool SegmentEntersConvex(const IntPoint& p, const IntPoint& q, const Path& convex) {
    // The open interval (lo, hi) of the segment's parameter, as fractions
    // with positive denominators.
    __int128 loNum = 0, loDen = 1, hiNum = 1, hiDen = 1;
    const std::size_t n = convex.size();
    for (std::size_t i = 0; i < n; ++i) {
        const IntPoint& a = convex[i];
        const IntPoint& b = convex[(i + 1) % n];
        const __int128 f0 = Cross(a, b, p);
        const __int128 f1 = Cross(a, b, q);
        if (f0 <= 0 && f1 <= 0) return false;
        if (f0 > 0 && f1 > 0) continue;
        if (f0 > 0) {  // leaves the side at f0 / (f0 - f1)
            const __int128 num = f0, den = f0 - f1;
            if (num * hiDen < hiNum * den) {
                hiNum = num;
                hiDen = den;
            }
        } else {  // enters it at -f0 / (f1 - f0)
            const __int128 num = -f0, den = f1 - f0;
            if (num * loDen > loNum * den) {
                loNum = num;
                loDen = den;
            }
        }
        if (loNum * hiDen >= hiNum * loDen) return false;
    }
    return true;
}

// Winding number of the polygons about (x / scale, y / scale), a point on
// none of their edges.
int WindingAbout(const Paths& paths, __int128 x, __int128 y, __int128 scale) {
    int winding = 0;
    for (const Path& path : paths) {
        const std::size_t n = path.size();
        for (std::size_t i = 0; i < n; ++i) {
            const IntPoint& a = path[i];
            const IntPoint& b = path[(i + 1) % n];
            const __int128 ay = a.Y * scale, by = b.Y * scale;
            const __int128 side =
                (b.X * scale - a.X * scale) * (y - ay) - (by - ay) * (x - a.X * scale);
            if (ay <= y) {
                if (by > y && side > 0) ++winding;
            } else if (by <= y && side < 0) {
                --winding;
            }
        }
    }
    return winding;
}

// True when the swept area and the stock's polygons share an area (not
// only edges or points). Exact, so that a slab it passes by would have
// come out of the clipper unchanged; only convex sweeps are tested, and a
// sweep it cannot decide is taken to overlap.
bool MayOverlap(const SweptArea& swept, const Slab& slab) {
    if (!swept.convex || !WithinExactLimit(swept.box) || !WithinExactLimit(slab.box)) return true;
    for (const Path& s : swept.paths) {
        if (s.size() < 3) continue;
        Box sb;
        for (const IntPoint& q : s) sb.Add(q);
        if (!sb.OverlapsInside(slab.box)) continue;
        for (const Path& path : slab.paths) {
            const std::size_t n = path.size();
            for (std::size_t i = 0; i < n; ++i) {
                const IntPoint& a = path[i];
                const IntPoint& b = path[(i + 1) % n];
                if (std::max(a.X, b.X) <= sb.minX || std::min(a.X, b.X) >= sb.maxX ||
                    std::max(a.Y, b.Y) <= sb.minY || std::min(a.Y, b.Y) >= sb.maxY)
                    continue;
                if (SegmentEntersConvex(a, b, s)) return true;
            }
        }
        // No edge of the stock enters the sweep: the sweep lies wholly in
        // the stock or wholly outside it. The centroid of its first three
        // corners lies strictly inside it (a hull has no collinear corners).
        const __int128 x = static_cast<__int128>(s[0].X) + s[1].X + s[2].X;
        const __int128 y = static_cast<__int128>(s[0].Y) + s[1].Y + s[2].Y;
        if (WindingAbout(slab.paths, x, y, 3) != 0) return true;
    }
    return false;
}

}  // namespace detail_SolidCutter

using namespace detail_SolidCutter;

struct SolidCutter::Impl {
    // Ordered along z, each beginning where the one before ends.
    std::vector<Slab> slabs;
    Outline insert;
    Outline holder;
    IntPoint position;
    SectionPoint worldPosition;
    std::vector<SolidCollision> collisions;
    std::function<void(const SolidCollision&)> handler;
    // The slabs joined into the section they part, for whoever looks at the
    // stock as a whole (drawing, point tests): the seams between slabs are
    // no edges of the stock. Joined outside the stock's lock, so that a
    // view repainting a detailed stock does not hold up the cutting, and
    // kept until the stock changes.
    mutable std::mutex joinedMutex;
    mutable Paths joined;
    mutable std::uint64_t joinedVersion = 0;
    mutable bool joinedValid = false;

    Paths Joined(std::mutex& stockMutex, const std::atomic<std::uint64_t>& version) const {
        Paths all;
        std::uint64_t at = 0;
        {
            std::lock_guard<std::mutex> lock(stockMutex);
            at = version.load(std::memory_order_acquire);
            {
                std::lock_guard<std::mutex> cached(joinedMutex);
                if (joinedValid && joinedVersion == at) return joined;
            }
            for (const Slab& s : slabs) all.insert(all.end(), s.paths.begin(), s.paths.end());
        }
        Paths result = Clean(all);
        std::lock_guard<std::mutex> cached(joinedMutex);
        if (!joinedValid || joinedVersion < at) {
            joined = result;
            joinedVersion = at;
            joinedValid = true;
        }
        return result;
    }

    // The slabs [first, last) that reach strictly into the z range of `box`.
    std::pair<std::size_t, std::size_t> SlabsAcross(const Box& box) const {
        const auto first = std::upper_bound(slabs.begin(), slabs.end(), box.minX,
                                            [](cInt z, const Slab& s) { return z < s.zHi; });
        const auto last = std::lower_bound(first, slabs.end(), box.maxX,
                                           [](const Slab& s, cInt z) { return s.zLo < z; });
        return {static_cast<std::size_t>(first - slabs.begin()),
                static_cast<std::size_t>(last - slabs.begin())};
    }

    // True when some slab's box shares an area with `box`.
    bool NearStock(const Box& box) const {
        if (box.Empty()) return false;
        const auto range = SlabsAcross(box);
        for (std::size_t i = range.first; i < range.second; ++i)
            if (slabs[i].box.OverlapsInside(box)) return true;
        return false;
    }

    bool Meets(const SweptArea& sweep) const {
        const auto range = SlabsAcross(sweep.box);
        // The wall a tool has just cut lies on the tool's own outline:
        // going back along it leaves rounding slivers in common, which are
        // no collision. Stock the tool really meets is more.
        double area = 0.0;
        for (std::size_t i = range.first; i < range.second; ++i) {
            const Slab& s = slabs[i];
            if (!s.box.OverlapsInside(sweep.box) || !MayOverlap(sweep, s)) continue;
            ClipperLib::Clipper c;
            c.AddPaths(s.paths, ClipperLib::ptSubject, true);
            c.AddPaths(sweep.paths, ClipperLib::ptClip, true);
            Paths out;
            c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero,
                      ClipperLib::pftNonZero);
            for (const Path& p : out)
                area += std::fabs(PathArea(p));
            if (area > kLeastCollisionArea) return true;
        }
        return false;
    }

    // What the part of the holder that lies ahead of the insert along a
    // motion to `to` sweeps: the holder within the area the insert sweeps
    // from its place, relative to the control point, onwards by the motion.
    SweptArea HolderAheadSweep(const IntPoint& to) const {
        SweptArea none;
        const IntPoint step(to.X - position.X, to.Y - position.Y);
        if (step.X == 0 && step.Y == 0) return none;
        const SweptArea ahead = SweepUnfolded(insert, IntPoint(0, 0), step);
        ClipperLib::Clipper c;
        c.AddPath(holder.path, ClipperLib::ptSubject, true);
        c.AddPaths(ahead.paths, ClipperLib::ptClip, true);
        Paths within;
        c.Execute(ClipperLib::ctIntersection, within, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        // Where the holder lies over the insert (its seat) it moves with
        // the insert and meets nothing the insert does not meet first.
        ClipperLib::Clipper seat;
        seat.AddPaths(within, ClipperLib::ptSubject, true);
        seat.AddPath(insert.path, ClipperLib::ptClip, true);
        Paths pieces;
        seat.Execute(ClipperLib::ctDifference, pieces, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        for (const Path& piece : pieces) {
            if (piece.size() < 3) continue;
            Outline o;
            o.path = piece;
            if (!ClipperLib::Orientation(o.path)) std::reverse(o.path.begin(), o.path.end());
            o.convex = IsConvex(o.path);
            o.box = BoxOf(Paths{o.path});
            const SweptArea swept = Sweep(o, position, to);
            none.paths.insert(none.paths.end(), swept.paths.begin(), swept.paths.end());
        }
        none.convex = false;
        none.box = BoxOf(none.paths);
        return none;
    }

    bool Cut(const SweptArea& sweep) {
        bool changed = false;
        const auto range = SlabsAcross(sweep.box);
        // Backwards, so that parting a slab leaves the ones still to come in place.
        for (std::size_t i = range.second; i-- > range.first;) {
            Slab& s = slabs[i];
            if (!s.box.OverlapsInside(sweep.box) || !MayOverlap(sweep, s)) continue;
            ClipperLib::Clipper c;
            c.AddPaths(s.paths, ClipperLib::ptSubject, true);
            c.AddPaths(sweep.paths, ClipperLib::ptClip, true);
            Paths out;
            c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero,
                      ClipperLib::pftNonZero);
            s.SetPaths(std::move(out));
            changed = true;
            if (s.vertices > s.partLimit) Part(i);
        }
        if (changed) JoinAcross(sweep.box);
        return changed;
    }

    // Parts a slab that has grown too detailed.
    void Part(std::size_t i) {
        std::vector<Slab> pieces;
        BuildSlabs(slabs[i].paths, true, slabs[i].zLo, slabs[i].zHi, slabs[i].cell, kSlabTarget,
                   pieces);
        slabs[i] = std::move(pieces.front());
        slabs.insert(slabs.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                     std::make_move_iterator(pieces.begin() + 1),
                     std::make_move_iterator(pieces.end()));
    }

    // Joins runs of neighbours in one cell about the z range of `box` that
    // have become simple again, so that slabs do not multiply over a run.
    void JoinAcross(const Box& box) {
        const auto range = SlabsAcross(box);
        const std::size_t first = range.first > 0 ? range.first - 1 : 0;
        const std::size_t last = std::min(range.second + 1, slabs.size());
        std::size_t kept = first;
        for (std::size_t i = first; i < last;) {
            std::size_t end = i + 1;
            std::size_t vertices = slabs[i].vertices;
            while (end < last && slabs[end].cell == slabs[i].cell &&
                   vertices + slabs[end].vertices <= kJoinSlabVertices)
                vertices += slabs[end++].vertices;
            if (end - i > 1) {
                Paths all;
                std::size_t holding = 0;
                for (std::size_t k = i; k < end; ++k) {
                    if (slabs[k].paths.empty()) continue;
                    ++holding;
                    all.insert(all.end(), slabs[k].paths.begin(), slabs[k].paths.end());
                }
                slabs[i].zHi = slabs[end - 1].zHi;
                slabs[i].SetPaths(holding > 1 ? Clean(all) : std::move(all));
                slabs[i].partLimit = kMaxSlabVertices;
            }
            if (kept != i) slabs[kept] = std::move(slabs[i]);
            ++kept;
            i = end;
        }
        slabs.erase(slabs.begin() + static_cast<std::ptrdiff_t>(kept),
                    slabs.begin() + static_cast<std::ptrdiff_t>(last));
    }
};

void AppendArcChords(SectionPolygon& out, double z0, double r0, double z1, double r1, double cz,
                     double cr, bool counterClockwise, double tolerance) {
    const double radius = std::hypot(z0 - cz, r0 - cr);
    double a0 = std::atan2(r0 - cr, z0 - cz);
    double a1 = std::atan2(r1 - cr, z1 - cz);
    double sweep = counterClockwise ? a1 - a0 : a0 - a1;
    while (sweep <= 1e-12) sweep += 2.0 * kPi;
    int n = 1;
    if (radius > tolerance) {
        const double maxStep = 2.0 * std::acos(1.0 - tolerance / radius);
        n = std::max(1, static_cast<int>(std::ceil(sweep / maxStep)));
    }
    n = std::min(n, 100000);
    const double step = (counterClockwise ? sweep : -sweep) / n;
    for (int i = 1; i < n; ++i) {
        const double a = a0 + step * i;
        out.push_back({cz + radius * std::cos(a), cr + radius * std::sin(a)});
    }
    out.push_back({z1, r1});
}

SectionPolygon BarSection(double diameter, double length) {
    return {{0.0, 0.0}, {0.0, diameter / 2.0}, {-length, diameter / 2.0}, {-length, 0.0}};
}

SolidCutter::SolidCutter(double chordTolerance)
    : m_impl(std::make_unique<Impl>()),
      m_chordTolerance(chordTolerance > 0.0 ? chordTolerance : 0.001) {}

SolidCutter::~SolidCutter() = default;

bool SolidCutter::SetStock(const SectionPolygon& section) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_impl->slabs.clear();
    m_impl->collisions.clear();
    m_version.fetch_add(1, std::memory_order_acq_rel);
    if (section.size() < 3) return false;
    Path p;
    p.reserve(section.size());
    for (const SectionPoint& q : section) p.push_back(IntPoint(ToInt(q.z), ToInt(q.r)));
    const Box b = BoxOf(Paths{p});
    if (b.maxY <= 0) return true;
    // Keep r >= 0 and part the stock into cells along z, then the cells
    // into slabs small enough to clip.
    Paths above;
    ClipPathToSide(
        p, [](const IntPoint& q) { return q.Y >= 0; }, CrossingAtAxis, above);
    const cInt cells = (b.maxX - b.minX + kSlabWidth - 1) / kSlabWidth;
    if (cells > 0) BuildCells(above, 0, cells, b.minX, b.maxX, m_impl->slabs);
    return true;
}

void SolidCutter::SetTool(const SectionPolygon& insert, const SectionPolygon& holder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_impl->insert = MakeOutline(insert);
    m_impl->holder = MakeOutline(holder);
}

void SolidCutter::SetPosition(double z, double r) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_impl->position = IntPoint(ToInt(z), ToInt(r));
    m_impl->worldPosition = {z, r};
}

SectionPoint SolidCutter::Position() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_impl->worldPosition;
}

bool SolidCutter::MoveLinear(double z, double r, bool rapid, long motionIndex) {
    return MoveThrough(SectionPolygon{{z, r}}, rapid, motionIndex);
}

bool SolidCutter::MoveCircular(double z, double r, double cz, double cr, bool counterClockwise,
                               bool rapid, long motionIndex) {
    const SectionPoint from = Position();
    SectionPolygon chords;
    AppendArcChords(chords, from.z, from.r, z, r, cz, cr, counterClockwise, m_chordTolerance);
    return MoveThrough(chords, rapid, motionIndex);
}

bool SolidCutter::MoveThrough(const SectionPolygon& points, bool rapid, long motionIndex) {
    SolidCollision collision;
    bool collided = false;
    std::function<void(const SolidCollision&)> handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Impl& d = *m_impl;
        bool changed = false;
        for (const SectionPoint& p : points) {
            const IntPoint to(ToInt(p.z), ToInt(p.r));
            // Only a tool near the stock is swept.
            const bool insertNear = d.NearStock(SweptBox(d.insert, d.position, to));
            SweptArea insertSweep;
            if (insertNear) insertSweep = Sweep(d.insert, d.position, to);
            // One collision per motion, however many of its chords meet the stock.
            if (!collided && rapid && insertNear && d.Meets(insertSweep)) {
                collided = true;
                collision = {kCollisionMessageId, motionIndex, false};
            }
            const bool holderNear =
                !collided && d.holder.path.size() >= 3 && d.NearStock(SweptBox(d.holder, d.position, to));
            // On a feed the insert goes first where it leads the holder: only
            // the part of the holder ahead of the insert meets stock before
            // the insert's cut, the rest meets what the insert leaves. (The
            // holder of a tool facing down to the axis came after its insert
            // through the face it had just cut, and was reported.)
            if (holderNear && !rapid && d.Meets(d.HolderAheadSweep(to))) {
                collided = true;
                collision = {kCollisionMessageId, motionIndex, true};
            }
            if (holderNear && rapid && d.Meets(Sweep(d.holder, d.position, to))) {
                collided = true;
                collision = {kCollisionMessageId, motionIndex, true};
            }
            if (!rapid && insertNear && d.Cut(insertSweep)) changed = true;
            if (holderNear && !rapid && !collided && d.Meets(Sweep(d.holder, d.position, to))) {
                collided = true;
                collision = {kCollisionMessageId, motionIndex, true};
            }
            d.position = to;
            d.worldPosition = p;
        }
        if (changed) m_version.fetch_add(1, std::memory_order_acq_rel);
        if (collided) {
            d.collisions.push_back(collision);
            handler = d.handler;
        }
    }
    if (collided && handler) handler(collision);
    return collided;
}

void SolidCutter::SetCollisionHandler(std::function<void(const SolidCollision&)> handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_impl->handler = std::move(handler);
}

void SolidCutter::ClearCollisions() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_impl->collisions.clear();
}

std::vector<SolidCollision> SolidCutter::Collisions() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_impl->collisions;
}

std::vector<SectionPolygon> SolidCutter::Snapshot() const {
    std::vector<SectionPolygon> out;
    for (const Path& p : m_impl->Joined(m_mutex, m_version)) {
        SectionPolygon poly;
        poly.reserve(p.size());
        for (const IntPoint& q : p) poly.push_back({q.X / kScale, q.Y / kScale});
        out.push_back(std::move(poly));
    }
    return out;
}

double SolidCutter::Area() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    double a = 0.0;
    for (const Slab& s : m_impl->slabs)
        for (const Path& p : s.paths) a += PathArea(p);
    return a;
}

double SolidCutter::Volume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    double m = 0.0;
    for (const Slab& s : m_impl->slabs)
        for (const Path& p : s.paths) m += PathMoment(p);
    return 2.0 * kPi * m;
}

std::vector<SectionPolygon> SolidCutter::Within(const std::vector<SectionPolygon>& area) const {
    using namespace detail_SolidCutter;
    Paths clip;
    for (const SectionPolygon& poly : area) {
        Path p;
        for (const SectionPoint& q : poly) p.push_back(IntPoint(ToInt(q.z), ToInt(q.r)));
        if (p.size() >= 3) clip.push_back(std::move(p));
    }
    std::vector<SectionPolygon> out;
    const Paths stock = m_impl->Joined(m_mutex, m_version);
    if (clip.empty() || stock.empty()) return out;
    ClipperLib::Clipper c;
    c.AddPaths(stock, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    Paths common;
    c.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    for (const Path& p : common) {
        SectionPolygon poly;
        poly.reserve(p.size());
        for (const IntPoint& q : p) poly.push_back({q.X / kScale, q.Y / kScale});
        out.push_back(std::move(poly));
    }
    return out;
}

std::vector<SectionSegment> SolidCutter::Within(const std::vector<SectionSegment>& lines) const {
    using namespace detail_SolidCutter;
    std::vector<SectionSegment> out;
    const Paths stock = m_impl->Joined(m_mutex, m_version);
    if (stock.empty()) return out;
    for (const SectionSegment& line : lines) {
        // The stock is kept above the axis; below it stands its mirror image.
        const double side = line.a.r + line.b.r < 0.0 ? -1.0 : 1.0;
        const Path open{IntPoint(ToInt(line.a.z), ToInt(side * line.a.r)),
                        IntPoint(ToInt(line.b.z), ToInt(side * line.b.r))};
        if (open[0] == open[1]) continue;
        ClipperLib::Clipper c;
        c.AddPath(open, ClipperLib::ptSubject, false);
        c.AddPaths(stock, ClipperLib::ptClip, true);
        ClipperLib::PolyTree tree;
        c.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        Paths pieces;
        ClipperLib::OpenPathsFromPolyTree(tree, pieces);
        for (const Path& piece : pieces)
            for (std::size_t i = 0; i + 1 < piece.size(); ++i)
                out.push_back({{piece[i].X / kScale, side * (piece[i].Y / kScale)},
                               {piece[i + 1].X / kScale, side * (piece[i + 1].Y / kScale)}});
    }
    return out;
}

void SolidCutter::Add(const std::vector<SectionPolygon>& area) {
    using namespace detail_SolidCutter;
    std::lock_guard<std::mutex> lock(m_mutex);
    Impl& d = *m_impl;
    Paths all;
    for (const SectionPolygon& poly : area) {
        Path p;
        for (const SectionPoint& q : poly) p.push_back(IntPoint(ToInt(q.z), ToInt(q.r)));
        ClipPathToSide(
            p, [](const IntPoint& q) { return q.Y >= 0; }, CrossingAtAxis, all);
    }
    if (all.empty()) return;
    for (const Slab& s : d.slabs) all.insert(all.end(), s.paths.begin(), s.paths.end());
    const Paths joined = Clean(all);
    const Box b = BoxOf(joined);
    d.slabs.clear();
    m_version.fetch_add(1, std::memory_order_acq_rel);
    if (b.Empty() || b.maxX <= b.minX) return;
    const cInt cells = (b.maxX - b.minX + kSlabWidth - 1) / kSlabWidth;
    BuildCells(joined, 0, cells, b.minX, b.maxX, d.slabs);
}

bool SolidCutter::Contains(double z, double r) const {
    const IntPoint q(ToInt(z), ToInt(r));
    int winding = 0;
    for (const Path& p : m_impl->Joined(m_mutex, m_version)) {
        const int in = ClipperLib::PointInPolygon(q, p);
        if (in == -1) return false;  // on a boundary
        if (in == 1) winding += ClipperLib::Orientation(p) ? 1 : -1;
    }
    return winding > 0;
}

}  // namespace simulation
