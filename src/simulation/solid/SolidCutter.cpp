#include "simulation/solid/SolidCutter.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>

namespace simulation {

namespace detail_SolidCutter {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double kScale = 1e5;
constexpr double kPi = 3.14159265358979323846;
// The stock is kept in slabs of this width along z, so that a motion clips
// only the few small polygons it can reach.
constexpr cInt kSlabWidth = static_cast<cInt>(4.0 * kScale);

inline cInt ToInt(double v) { return static_cast<cInt>(std::llround(v * kScale)); }

struct Box {
    cInt minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool Empty() const { return maxX < minX; }
    bool Overlaps(const Box& o) const {
        return !Empty() && !o.Empty() && minX <= o.maxX && o.minX <= maxX && minY <= o.maxY &&
               o.minY <= maxY;
    }
};

Box BoxOf(const Paths& paths) {
    Box b;
    bool first = true;
    for (const Path& p : paths)
        for (const IntPoint& q : p) {
            if (first) {
                b.minX = b.maxX = q.X;
                b.minY = b.maxY = q.Y;
                first = false;
            } else {
                b.minX = std::min(b.minX, q.X);
                b.maxX = std::max(b.maxX, q.X);
                b.minY = std::min(b.minY, q.Y);
                b.maxY = std::max(b.maxY, q.Y);
            }
        }
    return b;
}

struct Slab {
    cInt zLo = 0, zHi = 0;
    Paths paths;
    Box box;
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
    bool convex = true;
};

Outline MakeOutline(const SectionPolygon& poly) {
    Outline o;
    for (const SectionPoint& p : poly) o.path.push_back(IntPoint(ToInt(p.z), ToInt(p.r)));
    if (o.path.size() >= 3 && !ClipperLib::Orientation(o.path))
        std::reverse(o.path.begin(), o.path.end());
    o.convex = IsConvex(o.path);
    return o;
}

// The area an outline sweeps moving from a to b, folded onto r >= 0 (the
// part below the axis is mirrored into the clip set as well).
Paths Sweep(const Outline& tool, const IntPoint& a, const IntPoint& b) {
    Paths result;
    if (tool.path.size() < 3) return result;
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
    const Box box = BoxOf(result);
    if (!box.Empty() && box.minY < 0) {
        const size_t n = result.size();
        for (size_t i = 0; i < n; ++i) {
            Path m = result[i];
            for (IntPoint& p : m) p.Y = -p.Y;
            std::reverse(m.begin(), m.end());
            result.push_back(std::move(m));
        }
    }
    return result;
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

}  // namespace detail_SolidCutter

using namespace detail_SolidCutter;

struct SolidCutter::Impl {
    std::vector<Slab> slabs;
    Outline insert;
    Outline holder;
    IntPoint position;
    SectionPoint worldPosition;
    std::vector<SolidCollision> collisions;
    std::function<void(const SolidCollision&)> handler;

    bool Meets(const Paths& sweep) const {
        const Box sb = BoxOf(sweep);
        for (const Slab& s : slabs) {
            if (!s.box.Overlaps(sb)) continue;
            ClipperLib::Clipper c;
            c.AddPaths(s.paths, ClipperLib::ptSubject, true);
            c.AddPaths(sweep, ClipperLib::ptClip, true);
            Paths out;
            c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero,
                      ClipperLib::pftNonZero);
            for (const Path& p : out)
                if (ClipperLib::Area(p) != 0.0) return true;
        }
        return false;
    }

    bool Cut(const Paths& sweep) {
        const Box sb = BoxOf(sweep);
        bool changed = false;
        for (Slab& s : slabs) {
            if (!s.box.Overlaps(sb)) continue;
            ClipperLib::Clipper c;
            c.AddPaths(s.paths, ClipperLib::ptSubject, true);
            c.AddPaths(sweep, ClipperLib::ptClip, true);
            Paths out;
            c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero,
                      ClipperLib::pftNonZero);
            s.paths.swap(out);
            s.box = BoxOf(s.paths);
            changed = true;
        }
        return changed;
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
    for (const SectionPoint& q : section) p.push_back(IntPoint(ToInt(q.z), ToInt(q.r)));
    const Box b = BoxOf(Paths{p});
    if (b.maxY <= 0) return true;
    // Keep r >= 0 and cut the stock into slabs along z.
    for (cInt z = b.minX; z < b.maxX; z += kSlabWidth) {
        const cInt zHi = std::min(b.maxX, z + kSlabWidth);
        Path rect{IntPoint(z, 0), IntPoint(zHi, 0), IntPoint(zHi, b.maxY), IntPoint(z, b.maxY)};
        ClipperLib::Clipper c;
        c.AddPath(p, ClipperLib::ptSubject, true);
        c.AddPath(rect, ClipperLib::ptClip, true);
        Slab s;
        s.zLo = z;
        s.zHi = zHi;
        c.Execute(ClipperLib::ctIntersection, s.paths, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
        s.box = BoxOf(s.paths);
        m_impl->slabs.push_back(std::move(s));
    }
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
            const Paths insertSweep = Sweep(d.insert, d.position, to);
            // One collision per motion, however many of its chords meet the stock.
            if (!collided && rapid && d.Meets(insertSweep)) {
                collided = true;
                collision = {kCollisionMessageId, motionIndex, false};
            }
            if (!collided && d.holder.path.size() >= 3 &&
                d.Meets(Sweep(d.holder, d.position, to))) {
                collided = true;
                collision = {kCollisionMessageId, motionIndex, true};
            }
            if (!rapid && d.Cut(insertSweep)) changed = true;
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
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SectionPolygon> out;
    for (const Slab& s : m_impl->slabs)
        for (const Path& p : s.paths) {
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

bool SolidCutter::Contains(double z, double r) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const IntPoint q(ToInt(z), ToInt(r));
    int winding = 0;
    for (const Slab& s : m_impl->slabs)
        for (const Path& p : s.paths) {
            const int in = ClipperLib::PointInPolygon(q, p);
            if (in == -1) return false;  // on a boundary
            if (in == 1) winding += ClipperLib::Orientation(p) ? 1 : -1;
        }
    return winding > 0;
}

}  // namespace simulation
