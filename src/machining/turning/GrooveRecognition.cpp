// The recognition of a groove profile in the canonical frame (opening up,
// running toward smaller x): its kind, symmetry and eleven dimensions.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/GroovingGeometry.h"

namespace detail_GrooveRecognition {

// Turns a groove contour, already rotated to open up and run toward smaller x, into a kind number
// and a record of dimensions. The contour is flattened into a list of lines and arcs, and the
// member under the middle of the opening becomes the bottom from which symmetry and walls are
// judged. Classification may merge lines and split the bottom arc in contGroove, and the
// dimensions are then measured on the contour it leaves. Measuring also reads nGrooveType and
// nProfileKind, so both must be set before it. Corner sizes carry a sign: positive for a radius,
// negative for a chamfer.
struct Member {
    // Borrowed from the contour, which keeps ownership; it is needed to split the member later.
    CTavEntity* entity = nullptr;
    bool arc = false;
    rxyzcoord_record s{};
    rxyzcoord_record e{};
    // Centre and radius are filled for arcs only and stay zero for lines.
    rxyzcoord_record c{};
    double radius = 0.0;
};

// Keeps contour order, which the index arithmetic of the callers relies on. Deleted entities and
// those that are neither line nor arc are dropped, so the list may be empty.
std::vector<Member> Members(const CContour& contour)
{
    std::vector<Member> out;
    for (const auto& entity : contour.GetMemberList().Entities()) {
        if (entity->IsDeleted())
            continue;
        Member m;
        m.entity = entity.get();
        entity->GetStartPoint(m.s);
        entity->GetEndPoint(m.e);
        if (entity->GetType() == ENTITY_ARC) {
            const arctype_record& a = static_cast<const CTavArc&>(*entity).GetArcData();
            m.arc = true;
            m.c = {a.cx, a.cy, 0.0};
            m.radius = a.radius;
        } else if (entity->GetType() != ENTITY_LINE) {
            continue;
        }
        out.push_back(m);
    }
    return out;
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-05; }

// The angle is in radians from 0 up to a full turn, because negative atan2 results are shifted.
// Callers pass the lower point first, so a vertical wall gives a quarter turn and a wall leaning
// outward to the right gives less.
double Direction(const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    double a = std::atan2(to.y - from.y, to.x - from.x);
    if (a < 0.0)
        a += 2.0 * 3.14159265358979323846;
    return a;
}

// The index of the bottom member: the first member the vertical through
// the middle of the opening meets (the last member when none).
std::size_t BottomIndex(const std::vector<Member>& m, rxyzcoord_record& centre)
{
    // Needs at least one member. An opening from x = 10 to x = 4 puts the vertical at x = 7.
    const double x = (m.front().s.x + m.back().e.x) / 2.0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const Member& k = m[i];
        if (!k.arc) {
            // Vertical lines are passed over, since the interpolation below divides by their x
            // extent.
            const double lo = std::min(k.s.x, k.e.x), hi = std::max(k.s.x, k.e.x);
            if (x < lo - 1e-09 || x > hi + 1e-09 || hi - lo < 1e-12)
                continue;
            const double t = (x - k.s.x) / (k.e.x - k.s.x);
            centre = {x, k.s.y + t * (k.e.y - k.s.y), 0.0};
            return i;
        }
        const double d = x - k.c.x;
        if (std::fabs(d) > k.radius)
            continue;
        const double lo = std::min(k.s.x, k.e.x), hi = std::max(k.s.x, k.e.x);
        if (x < lo - 1e-09 || x > hi + 1e-09)
            continue;
        // The clamp keeps rounding at the rim of the arc from giving the root a negative argument.
        const double h = std::sqrt(std::max(0.0, k.radius * k.radius - d * d));
        // The member lies below its centre in a valley, above it on a crest.
        const double mid = (k.s.y + k.e.y) / 2.0;
        centre = {x, mid < k.c.y ? k.c.y - h : k.c.y + h, 0.0};
        return i;
    }
    centre = m.back().e;
    return m.size() - 1;
}

bool Mirrored(const rxyzcoord_record& a, const rxyzcoord_record& b, double cx)
{
    // Signed offsets are compared, so the points must lie on opposite sides of the axis: x = 10
    // and x = 4 about cx = 7 give 3 and 3.
    return std::fabs((a.x - cx) - (cx - b.x)) <= 1e-05 && std::fabs(a.y - b.y) <= 1e-05;
}

bool Symmetric(const std::vector<Member>& m, std::size_t bottom, const rxyzcoord_record& c)
{
    // Pairs walked outward from the bottom member; a bottom arc is halved.
    long left = static_cast<long>(bottom) - 1;
    // Both indices are signed so that left can step past zero to -1, which the loop and the final
    // test depend on.
    long right = static_cast<long>(bottom) + 1;
    // A straight bottom is not tested here; the caller has already checked that it is level and
    // centred.
    if (m[bottom].arc) {
        // The halves of a bottom arc split at c: ends and centre mirrored.
        if (!Mirrored(m[bottom].s, m[bottom].e, c.x) || std::fabs(m[bottom].c.x - c.x) > 1e-05)
            return false;
    }
    while (left >= 0 && right < static_cast<long>(m.size())) {
        const Member& l = m[static_cast<std::size_t>(left)];
        const Member& r = m[static_cast<std::size_t>(right)];
        if (l.arc != r.arc)
            return false;
        // Both members run the same way along the contour, so the start of one mirrors the end of
        // the other.
        if (!Mirrored(l.s, r.e, c.x) || !Mirrored(l.e, r.s, c.x))
            return false;
        if (l.arc && !Mirrored(l.c, r.c, c.x))
            return false;
        --left;
        ++right;
    }
    // Both sides must run out together, which happens only when the bottom is the middle member.
    // With 5 members and bottom 2 the walk ends at -1 and 5; an even count always fails.
    return left < 0 && right >= static_cast<long>(m.size());
}

}  // namespace detail_GrooveRecognition

// Returns -1 without usable members, 0 for a single line, 1 for a symmetric standard profile, 2
// for three members with upright or undercut line walls, and 3 for a free profile.
int CMachGroove::ClassifyGrooveProfile()
{
    namespace d = detail_GrooveRecognition;
    bStandardProfile = 0;
    if (contGroove.GetMemberCount() == 0)
        return -1;
    // Merging comes before the list is taken, because the member count decides the kind and the
    // list holds pointers into the contour.
    contGroove.MergeCollinearLines();
    const std::vector<d::Member> m = d::Members(contGroove);
    const std::size_t n = m.size();
    if (n == 0)
        return -1;
    if (n == 1 && !m[0].arc)
        return 0;
    rxyzcoord_record c{};
    const std::size_t bottom = d::BottomIndex(m, c);
    const d::Member& b = m[bottom];
    // A bottom arc gets a vertex where the profile is lowest.
    const auto freeProfile = [&] {
        if (b.arc) {
            const rxyzcoord_record low{b.c.x, b.c.y - b.radius, 0.0};
            // The split is made only if the arc really passes through its lowest point, straight
            // below the centre at 270 degrees. A centre (5, 8) with radius 3 gives (5, 5).
            if (grooving_geometry::ArcHoldsAngle(b.entity, 270.0))
                contGroove.SplitMemberAt(b.entity, low);
        }
        return 3;
    };
    if (n == 1 || n == 2 || n > 7)
        return freeProfile();
    // A recognised profile needs a bottom with separate, level ends and its middle under the
    // middle of the opening.
    const bool distinct = std::hypot(b.e.x - b.s.x, b.e.y - b.s.y) > 1e-05;
    if (!distinct || !d::Near(b.s.y, b.e.y) || !d::Near((b.s.x + b.e.x) / 2.0, c.x))
        return freeProfile();
    const bool symmetric = d::Symmetric(m, bottom, c);
    std::size_t count = n;
    // The split changes the contour but not m or n, so count follows the contour while the indices
    // below still refer to the unsplit list.
    if (symmetric && b.arc && contGroove.SplitMemberAt(b.entity, c) == 3)
        ++count;
    // A wall that narrows the groove downward runs toward smaller x and fails this test. From (10,
    // 5) to (10, 0) the difference is 0 and passes; from (10, 5) to (9, 0) it is 1, and a
    // symmetric profile then becomes kind 1.
    if (n == 3 && !m[0].arc && !m[2].arc && m[0].s.x - m[0].e.x < 1e-05 &&
        m[2].s.x - m[2].e.x < 1e-05) {
        bStandardProfile = symmetric ? 1 : 0;
        return 2;
    }
    if (!symmetric)
        return freeProfile();
    // From here the flag records symmetry, not the kind: it stays 1 even where 3 is returned.
    bStandardProfile = 1;
    if ((count == 6 || count == 7) && m[1].arc)
        return 3;
    // Reached when the bottom arc of a seven-member profile was split into two, making eight.
    if (count > 7)
        return 3;
    return 1;
}

void CMachGroove::ComputeGrooveParameters()
{
    namespace d = detail_GrooveRecognition;
    std::vector<d::Member> m = d::Members(contGroove);
    GrooveRecord g;
    if (m.empty()) {
        m_groove = g;
        return;
    }
    // A bottom arc of a symmetric profile counts as its two halves.
    rxyzcoord_record c{};
    const std::size_t bottom = d::BottomIndex(m, c);
    // An odd count means the bottom arc is still whole. Only this list is changed, not the
    // contour: an arc at index 2 of 5 becomes halves at 2 and 3 of 6.
    if (m[bottom].arc && m.size() % 2 == 1 && m.size() > 1) {
        d::Member first = m[bottom];
        d::Member second = m[bottom];
        first.e = c;
        second.s = c;
        m[bottom] = first;
        m.insert(m.begin() + static_cast<long>(bottom) + 1, second);
    }
    const std::size_t n = m.size();
    const rxyzcoord_record p0 = m[0].s;
    auto height = [](const d::Member& k) { return std::fabs(k.e.y - k.s.y); };
    auto xExtent = [](const d::Member& k) { return std::fabs(k.e.x - k.s.x); };
    double wall = 0.0;
    if (n >= 2)
        g.depth = std::fabs(p0.y - m[1].e.y);
    if (m[0].arc) {
        const rxyzcoord_record cc = m[0].c;
        // A centre at or beyond the start lies outside the groove, so the arc rounds the top edge:
        // start (10, 5), end (9, 4), centre (10, 4). A centre at or past the end, such as (9, 1)
        // for an arc from (10, 1) to (9, 0), rounds the base. Branches below may overwrite either
        // value.
        if (std::fabs(cc.x - m[0].e.x) > 1e-05 && cc.x >= p0.x - 1e-09)
            g.topCorner = m[0].radius;
        else if (cc.x <= m[0].e.x + 1e-09 && cc.x - p0.x < 1e-05)
            g.baseCorner = m[0].radius;
    }
    if (n == 3) {
        if (!m[2].arc)
            g.depth = std::max(g.depth, height(m[2]));
        g.baseWidth = xExtent(m[1]);
        if (!m[0].arc)
            wall = d::Direction(m[0].e, p0);
    } else if (n == 4) {
        g.baseWidth = 2.0 * xExtent(m[1]);
        g.baseCorner = m[1].radius;
        g.topCorner = m[0].arc ? m[0].radius : -height(m[0]);
    } else if (n == 5) {
        g.depth = std::fabs(p0.y - m[2].e.y);
        if (m[1].arc) {
            g.baseCorner = m[1].radius;
            g.baseWidth = 2.0 * xExtent(m[1]) + xExtent(m[2]);
            if (!m[0].arc) {
                // A wall meets the base arc tangentially; otherwise m1 is a chamfer.
                const double a = d::Direction(m[0].e, p0);
                // This is the radius at the joint projected on the wall direction, zero when they
                // are perpendicular. A vertical wall ending at (10, 1) with the arc centre at (9,
                // 1) gives 0.
                const double tangent = std::fabs(std::cos(a) * (m[0].e.x - m[1].c.x) +
                                                  std::sin(a) * (m[0].e.y - m[1].c.y));
                if (tangent < 1e-05)
                    wall = a;
                else
                    g.topCorner = -height(m[0]);
            } else {
                g.topCorner = m[0].radius;
            }
        } else if (m[0].arc) {
            wall = d::Direction(m[1].e, m[1].s);
            g.baseWidth = xExtent(m[2]);
        } else {
            const double a = d::Direction(m[1].e, m[1].s);
            const double b = d::Direction(m[0].e, p0);
            wall = a;
            // The steeper of the two lines is the wall. If the lower one is flatter it is a base
            // chamfer, otherwise the upper one is a top chamfer; dividing its height by the sine
            // gives the length along the wall.
            if (a < b - 1e-09) {
                wall = b;
                g.baseCorner = -(height(m[1]) / std::sin(b));
                g.baseWidth = 2.0 * xExtent(m[1]) + xExtent(m[2]);
            } else if (a > b + 1e-09) {
                g.topCorner = -(height(m[0]) / std::sin(a));
                g.baseWidth = xExtent(m[2]);
            }
        }
    } else if (n == 6 || n == 7) {
        g.depth = std::fabs(p0.y - m[2].e.y);
        // Base corners count on both sides: corners 1 wide and a flat of 4 give 6.
        g.baseWidth = 2.0 * xExtent(m[2]) + (n == 7 ? std::hypot(m[3].e.x - m[3].s.x,
                                                                  m[3].e.y - m[3].s.y)
                                                    : 0.0);
        wall = d::Direction(m[1].e, m[1].s);
        if (!m[0].arc)
            g.topCorner = -(height(m[0]) / std::sin(wall));
        else
            g.topCorner = m[0].radius;
        g.baseCorner = m[2].arc ? m[2].radius : -(height(m[2]) / std::sin(wall));
    }
    g.sideAngle = std::fabs(1.5707963265 - wall);
    // A vertical wall differs from the constant by its rounding only.
    if (g.sideAngle < 1e-09)
        g.sideAngle = 0.0;
    rxyzcoord_record top = p0;
    // The record holds the point after rotation by nGrooveType, with x stored as Z and y as
    // diameter.
    RotateVectorQuarterTurns(2, nGrooveType, top);
    g.topZ = top.x;
    g.topDiameter = top.y;
    g.third = top.z;
    // Taken only after the insertion above, which would invalidate an earlier reference into m.
    const d::Member& b = m[bottom];
    rxyzcoord_record reference = nGrooveType == 0 || nGrooveType == 2 ? b.e : b.s;
    g.grooveWidth = std::hypot(b.e.x - b.s.x, b.e.y - b.s.y);
    // Spans both halves of a bottom arc, from the start of the first to the end of the second.
    if (m[bottom].arc && bottom + 1 < n)
        g.grooveWidth = std::hypot(m[bottom + 1].e.x - b.s.x, m[bottom + 1].e.y - b.s.y);
    // Inclined walls with base corners: the width between the walls
    // extended down to the bottom line.
    if (nProfileKind == 1 && g.sideAngle > 1e-05 * turning_ops::kDegreesToRadians && n > 3 &&
        std::fabs(g.baseCorner) > 1e-05 && !b.arc) {
        // Two steps from the bottom skip the base corner and reach the wall: bottom 3 of 7 gives 1
        // and 5.
        const std::size_t left = bottom >= 2 ? bottom - 2 : (bottom >= 1 ? bottom - 1 : bottom);
        const std::size_t right = bottom + 2 < n ? bottom + 2 : (bottom + 1 < n ? bottom + 1 : bottom);
        const auto meet = [&](const d::Member& k, rxyzcoord_record& out) {
            if (k.arc)
                return false;
            const double ax = k.e.x - k.s.x, ay = k.e.y - k.s.y;
            const double bx = b.e.x - b.s.x, by = b.e.y - b.s.y;
            const double den = ax * by - ay * bx;
            if (std::fabs(den) < 1e-12)
                return false;
            // The position along the wall may exceed 1, as the wall is extended. A wall from (10,
            // 6) to (8, 2) over a bottom from (6, 0) to (4, 0) gives t = 1.5 and the point (7, 0).
            const double t = ((b.s.x - k.s.x) * by - (b.s.y - k.s.y) * bx) / den;
            out = {k.s.x + t * ax, k.s.y + t * ay, 0.0};
            return true;
        };
        rxyzcoord_record p1{}, p2{};
        if (left != bottom && right != bottom && meet(m[left], p1) && meet(m[right], p2)) {
            g.grooveWidth = std::hypot(p2.x - p1.x, p2.y - p1.y);
            const bool endSide = nGrooveType == 0 || nGrooveType == 2;
            const rxyzcoord_record& side = endSide ? b.e : b.s;
            // The reference moves to whichever wall foot is nearer to the bottom end chosen for
            // this groove type.
            reference = std::hypot(p1.x - side.x, p1.y - side.y) <= std::hypot(p2.x - side.x, p2.y - side.y)
                            ? p1
                            : p2;
        }
    }
    RotateVectorQuarterTurns(2, nGrooveType, reference);
    g.referenceZ = reference.x;
    g.referenceDiameter = reference.y;
    m_groove = g;
}

int CMachGroove::IsTopCornerLine() const
{
    const CTavEntity* first = contGroove.GetFirstMember();
    return first != nullptr && first->GetType() == ENTITY_LINE ? 1 : 0;
}

int CMachGroove::IsTopCornerArc() const
{
    const CTavEntity* first = contGroove.GetFirstMember();
    return first != nullptr && first->GetType() == ENTITY_ARC ? 1 : 0;
}

int CMachGroove::IsBaseCornerArc() const
{
    const int n = contGroove.GetMemberCount();
    // The first base corner follows the wall in five members, and top corner and wall in seven;
    // other counts give 0.
    int index = n == 5 ? 1 : (n == 7 ? 2 : -1);
    if (index < 0)
        return 0;
    for (const auto& member : contGroove.GetMemberList().Entities())
        if (index-- == 0)
            return member->GetType() == ENTITY_ARC ? 1 : 0;
    return 0;
}

// Works before rotation, with x as Z. The side is the extent that both ends touch, provided the
// section reaches away from it: ends at y = 50 over a range of 40 to 50 give EXTERNAL. The first
// match wins, and -1 means none.
int CMachGroove::ClassifySection(const CContour& section)
{
    rxyzcoord_record a{}, b{};
    double minZ = 0.0, maxZ = 0.0, minY = 0.0, maxY = 0.0;
    if (section.GetStartPoint(a) == 0 || section.GetEndPoint(b) == 0 ||
        !turning_ops::MemberExtents(section, minZ, maxZ, minY, maxY))
        return -1;
    const double tol = 1e-05;
    auto both = [&](double va, double vb, double limit) {
        return std::fabs(va - limit) < tol && std::fabs(vb - limit) < tol;
    };
    if (both(a.y, b.y, maxY) && minY < maxY - tol)
        return EXTERNAL;
    if (both(a.y, b.y, minY) && maxY > minY + tol)
        return INTERNAL;
    if (both(a.x, b.x, maxZ) && minZ < maxZ - tol)
        return RIGHT_FACE;
    if (both(a.x, b.x, minZ) && maxZ > minZ + tol)
        return LEFT_FACE;
    return -1;
}
