#pragma once
// The turned stock as an exact half-section and the cutting of it by a tool's
// insert; the holder only collides. Coordinates are (z, r): z along the
// turning axis, r the radius. Polygons are held as integers so that a cut is
// exact and repeatable; the integer grid is 1e-5 world units.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace simulation {

struct SectionPoint {
    double z = 0.0;
    double r = 0.0;
};

// A closed polygon; the last point joins the first.
using SectionPolygon = std::vector<SectionPoint>;

// A straight line of the section from a to b.
struct SectionSegment {
    SectionPoint a;
    SectionPoint b;
};

// One collision: the message the run reports and the motion it belongs to.
struct SolidCollision {
    int messageId = 0;
    long motionIndex = 0;
    bool holder = false;  // the holder met the stock (else the insert on a rapid)
};

// Message reported for a collision.
constexpr int kCollisionMessageId = 50219;

// Square millimetres of stock a motion must have in common with the tool to
// collide: a tenth of a millimetre square, far above the slivers the
// integer outlines leave along a wall the tool has just cut.
constexpr double kLeastCollisionArea = 0.01;

// Appends the chords of an arc from (z0, r0) to (z1, r1) about (cz, cr) to
// `out`, without the start point and with the exact end point, so that no
// point lies further than `tolerance` from the arc.
void AppendArcChords(SectionPolygon& out, double z0, double r0, double z1, double r1, double cz,
                     double cr, bool counterClockwise, double tolerance);

// The half-section of a bar of the given diameter and length whose face is at
// z = 0: (0, 0), (0, d/2), (-length, d/2), (-length, 0).
SectionPolygon BarSection(double diameter, double length);

class SolidCutter {
public:
    // `chordTolerance` chords the arcs of motions (world units, > 0).
    explicit SolidCutter(double chordTolerance = 0.001);
    ~SolidCutter();
    SolidCutter(const SolidCutter&) = delete;
    SolidCutter& operator=(const SolidCutter&) = delete;

    double ChordTolerance() const { return m_chordTolerance; }

    // Replaces the stock by the part of the polygon at r >= 0 and forgets the
    // collisions recorded so far. Returns false
    // (and leaves the stock empty) when the polygon has fewer than 3 points.
    bool SetStock(const SectionPolygon& section);

    // The insert cuts; the holder only collides. Both are closed polygons
    // relative to the tool's control point. An empty holder never collides.
    void SetTool(const SectionPolygon& insert, const SectionPolygon& holder);

    // The control point's position before the next motion.
    void SetPosition(double z, double r);
    SectionPoint Position() const;

    // A straight motion to (z, r). A feed subtracts the area the insert
    // sweeps (folded onto r >= 0); a rapid removes nothing. Returns true when
    // the motion collided (the collision is recorded and reported; the
    // motion is still carried out).
    bool MoveLinear(double z, double r, bool rapid, long motionIndex);

    // A circular motion to (z, r) about (cz, cr), chorded to the tolerance.
    bool MoveCircular(double z, double r, double cz, double cr, bool counterClockwise, bool rapid,
                      long motionIndex);

    // Called (on the cutting thread) for every collision.
    void SetCollisionHandler(std::function<void(const SolidCollision&)> handler);
    std::vector<SolidCollision> Collisions() const;
    void ClearCollisions();

    // Locked copy of the stock for drawing (any thread).
    std::vector<SectionPolygon> Snapshot() const;
    // Increases with every change of the stock.
    std::uint64_t Version() const { return m_version.load(std::memory_order_acquire); }

    // Area of the half-section and the volume of the solid of revolution
    // (Pappus: 2 pi times the first moment about the axis).
    double Area() const;
    double Volume() const;
    // True when (z, r) lies strictly inside the stock.
    bool Contains(double z, double r) const;

    // The part of an area (closed polygons, filled where their winding is
    // not 0) that lies in the stock now.
    std::vector<SectionPolygon> Within(const std::vector<SectionPolygon>& area) const;
    // The pieces of the lines that lie in the stock now, on its outline
    // included. Lines below the axis are taken as their mirror images are.
    std::vector<SectionSegment> Within(const std::vector<SectionSegment>& lines) const;
    // Puts an area back into the stock (the part at r >= 0): what the
    // motions swept away but the machined part keeps, as a thread's teeth
    // between the passes' grooves. Collisions recorded so far stay.
    void Add(const std::vector<SectionPolygon>& area);

private:
    bool MoveThrough(const SectionPolygon& points, bool rapid, long motionIndex);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    double m_chordTolerance;
    mutable std::mutex m_mutex;
    std::atomic<std::uint64_t> m_version{0};
};

}  // namespace simulation
