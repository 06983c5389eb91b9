#include "machining/turning/NoseRadiusOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace detail_NoseRadiusOutline {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInf = std::numeric_limits<double>::infinity();
// Crossings closer than this count as none.
constexpr double kTiny = 1e-9;
// Two members whose directions differ by less than this (a sine) meet
// smoothly: their offsets meet where they end.
constexpr double kSmooth = 1e-5;
// An offset element shorter than this (in length) counts as running backwards.
constexpr double kShortest = 1e-6;

struct V {
    double x = 0.0;
    double y = 0.0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(double k, V a) { return {k * a.x, k * a.y}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
double Cross(V a, V b) { return a.x * b.y - a.y * b.x; }
double Length(V a) { return std::hypot(a.x, a.y); }
V Unit(V a)
{
    const double l = Length(a);
    return l > 0.0 ? V{a.x / l, a.y / l} : V{0.0, 0.0};
}
// The normal on the right of a direction.
V Right(V d) { return {d.y, -d.x}; }
double Angle(V a) { return std::atan2(a.y, a.x); }
V AtAngle(double a) { return {std::cos(a), std::sin(a)}; }
// An angle brought into [lo, lo + 2 pi).
double Wrap(double a, double lo)
{
    while (a < lo)
        a += 2.0 * kPi;
    while (a >= lo + 2.0 * kPi)
        a -= 2.0 * kPi;
    return a;
}

// One member of the profile: a line, or an arc run clockwise or
// counter-clockwise about its centre.
struct Element {
    bool arc = false;
    V a, b;
    V c;
    double r = 0.0;
    bool ccw = true;
    const CTavEntity* member = nullptr;
};

double Sense(const Element& e) { return e.ccw ? 1.0 : -1.0; }

V TangentAt(const Element& e, V p)
{
    if (!e.arc)
        return Unit(e.b - e.a);
    const V radial = Unit(p - e.c);
    return e.ccw ? V{-radial.y, radial.x} : V{radial.y, -radial.x};
}

// The nearest point of the element to p.
V Foot(const Element& e, V p)
{
    if (!e.arc) {
        const V d = e.b - e.a;
        const double l2 = Dot(d, d);
        const double t = l2 > 0.0 ? std::clamp(Dot(p - e.a, d) / l2, 0.0, 1.0) : 0.0;
        return e.a + t * d;
    }
    const double sweep = Wrap(Sense(e) * (Angle(e.b - e.c) - Angle(e.a - e.c)), 0.0);
    const double at = Wrap(Sense(e) * (Angle(p - e.c) - Angle(e.a - e.c)), sweep / 2.0 - kPi);
    if (at >= 0.0 && at <= sweep)
        return e.c + e.r * AtAngle(Angle(e.a - e.c) + Sense(e) * at);
    return Length(p - e.a) <= Length(p - e.b) ? e.a : e.b;
}

double Distance(const Element& e, V p) { return Length(p - Foot(e, p)); }

// What the nose centre runs along: the offset of an element, or the arc
// about the point of an outside corner.
struct Piece {
    bool circle = false;
    V p, d;             // a line: a point and its unit direction
    V c;                // a circle: centre, radius, sense
    double r = 0.0;
    bool ccw = true;
    double ref = 0.0;   // a circle: the angle its parameter counts from
    double u0 = 0.0;    // the parameter range it runs over as offset, untrimmed
    double u1 = 0.0;
    int element = -1;   // the element it is the offset of, or -1
    V corner;           // an outside corner's point
    bool exists = true; // false: an arc the offset shrinks to nothing
};

double Param(const Piece& k, V q)
{
    if (!k.circle)
        return Dot(q - k.p, k.d);
    const double s = (k.ccw ? 1.0 : -1.0) * (Angle(q - k.c) - k.ref);
    return Wrap(s, (k.u0 + k.u1) / 2.0 - kPi);
}

V PointAt(const Piece& k, double u)
{
    if (!k.circle)
        return k.p + u * k.d;
    return k.c + k.r * AtAngle(k.ref + (k.ccw ? u : -u));
}

V TangentOf(const Piece& k, V q)
{
    if (!k.circle)
        return k.d;
    const V radial = Unit(q - k.c);
    return k.ccw ? V{-radial.y, radial.x} : V{radial.y, -radial.x};
}

// The length of the parameter step u along the piece.
double Scale(const Piece& k) { return k.circle ? k.r : 1.0; }

enum class Join { Tangent, Corner, Bridge };

struct Meeting {
    Join kind = Join::Tangent;
    V at;
    double ua = 0.0;  // on the piece before
    double ub = 0.0;  // on the piece after
    bool found = true;
};

// The points where the two carriers cross.
std::vector<V> Crossings(const Piece& a, const Piece& b)
{
    std::vector<V> out;
    if (!a.circle && !b.circle) {
        const double den = Cross(a.d, b.d);
        if (std::fabs(den) < kTiny)
            return out;
        const double t = Cross(b.p - a.p, b.d) / den;
        out.push_back(a.p + t * a.d);
        return out;
    }
    if (a.circle != b.circle) {
        const Piece& line = a.circle ? b : a;
        const Piece& circle = a.circle ? a : b;
        const V m = line.p + Dot(circle.c - line.p, line.d) * line.d;
        const double h2 = circle.r * circle.r - Dot(m - circle.c, m - circle.c);
        if (h2 < -kTiny)
            return out;
        const double h = std::sqrt(std::max(0.0, h2));
        out.push_back(m - h * line.d);
        if (h > 0.0)
            out.push_back(m + h * line.d);
        return out;
    }
    const V between = b.c - a.c;
    const double d = Length(between);
    if (d < kTiny || d > a.r + b.r + kTiny || d < std::fabs(a.r - b.r) - kTiny)
        return out;
    const double along = (a.r * a.r - b.r * b.r + d * d) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
    const V u = Unit(between);
    const V m = a.c + along * u;
    out.push_back(m + h * V{-u.y, u.x});
    if (h > 0.0)
        out.push_back(m - h * V{-u.y, u.x});
    return out;
}

// Where the nose leaves the piece before for the piece after: the crossing
// at which the first runs into the side of the second the nose must keep
// out of (its left, towards what it is the offset of).
Meeting Meet(const Piece& a, const Piece& b, Join kind)
{
    Meeting m;
    m.kind = kind;
    if (kind == Join::Tangent) {
        m.at = PointAt(a, a.u1);
        m.ua = a.u1;
        m.ub = b.u0;
        return m;
    }
    m.found = false;
    double best = -kInf;
    for (const V& q : Crossings(a, b)) {
        const double entering = Cross(TangentOf(b, q), TangentOf(a, q));
        if (entering < -kTiny || entering <= best)
            continue;
        best = entering;
        m.at = q;
        m.ua = Param(a, q);
        m.ub = Param(b, q);
        m.found = true;
    }
    return m;
}

// The nose centre's way for one offset distance: the pieces, the meetings
// between them and which pieces are dropped because the nose cannot follow
// them.
struct NosePath {
    std::vector<Element> elements;
    double distance = 0.0;
    std::vector<Piece> pieces;
    std::vector<Meeting> meetings;  // between pieces[i] and pieces[i + 1]

    void Build()
    {
        pieces.clear();
        meetings.clear();
        const std::size_t n = elements.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Element& e = elements[i];
            Piece k;
            k.element = static_cast<int>(i);
            if (!e.arc) {
                k.d = Unit(e.b - e.a);
                k.p = e.a + distance * Right(k.d);
                k.u0 = 0.0;
                k.u1 = Length(e.b - e.a);
            } else {
                // Run counter-clockwise the nose lies outside the arc.
                k.circle = true;
                k.c = e.c;
                k.ccw = e.ccw;
                k.r = e.ccw ? e.r + distance : e.r - distance;
                k.exists = k.r > kShortest;
                k.ref = Angle(e.a - e.c);
                k.u0 = 0.0;
                k.u1 = Wrap(Sense(e) * (Angle(e.b - e.c) - k.ref), 0.0);
                if (k.u1 < kTiny)
                    k.u1 = 2.0 * kPi;
            }
            if (i > 0)
                ConnectTo(i);
            pieces.push_back(k);
        }
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
            meetings[i] = Meet(pieces[i], pieces[i + 1], meetings[i].kind);
    }

    // The meeting (and an outside corner's arc) between the element before
    // and the piece of element i.
    void ConnectTo(std::size_t i)
    {
        const Element& e1 = elements[i - 1];
        const Element& e2 = elements[i];
        const V t1 = TangentAt(e1, e1.b);
        const V t2 = TangentAt(e2, e2.a);
        const double turn = Cross(t1, t2);
        if (turn < -kSmooth) {
            meetings.push_back({Join::Corner, {}, 0.0, 0.0, true});
            return;
        }
        if (turn <= kSmooth && Dot(t1, t2) > 0.0) {
            meetings.push_back({Join::Tangent, {}, 0.0, 0.0, true});
            return;
        }
        Piece round;
        round.circle = true;
        round.c = e1.b;
        round.corner = e1.b;
        round.r = distance;
        round.ccw = true;
        round.ref = Angle(Right(t1));
        round.u0 = 0.0;
        round.u1 = Wrap(Angle(Right(t2)) - round.ref, 0.0);
        meetings.push_back({Join::Tangent, {}, 0.0, 0.0, true});
        pieces.push_back(round);
        meetings.push_back({Join::Tangent, {}, 0.0, 0.0, true});
    }

    // How far piece i runs backwards between its meetings (0 or less: it
    // runs forwards); the first may start and the last end anywhere.
    double Backwards(std::size_t i) const
    {
        const Piece& k = pieces[i];
        if (!k.exists)
            return kInf;
        if (i > 0 && !meetings[i - 1].found)
            return kInf;
        if (i + 1 < pieces.size() && !meetings[i].found)
            return kInf;
        const double from = i == 0 ? -kInf : meetings[i - 1].ub;
        const double to = i + 1 == pieces.size() ? kInf : meetings[i].ua;
        if (from == -kInf || to == kInf)
            return -kInf;
        return (from - to) * Scale(k) + kShortest;
    }

    // Drops the pieces the nose cannot follow, the worst first; the pieces
    // on either side then meet each other. False when the first or the last
    // would have to go, or no meeting can be found.
    bool DropUnfollowed()
    {
        for (std::size_t guard = 0; guard < 4 * elements.size() + 8; ++guard) {
            std::size_t worst = 0;
            double most = 0.0;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const double back = Backwards(i);
                if (back > most) {
                    most = back;
                    worst = i;
                }
            }
            if (most <= 0.0)
                return true;
            if (worst == 0 || worst + 1 == pieces.size()) {
                // A meeting at the first or last piece that cannot be found:
                // the piece on its other side goes instead.
                const std::size_t other = worst == 0 ? 1 : worst - 1;
                if (other == 0 || other + 1 >= pieces.size())
                    return false;
                worst = other;
            }
            pieces.erase(pieces.begin() + static_cast<long>(worst));
            meetings.erase(meetings.begin() + static_cast<long>(worst));
            meetings[worst - 1] = Meet(pieces[worst - 1], pieces[worst], Join::Bridge);
        }
        return false;
    }

    double WorstBackwards() const
    {
        double worst = 0.0;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            worst = std::max(worst, Backwards(i) - kShortest);
        return worst;
    }
};

bool ElementOf(const CTavEntity& member, Element& out)
{
    rxyzcoord_record s{}, e{};
    member.GetStartPoint(s);
    member.GetEndPoint(e);
    out.a = {s.x, s.y};
    out.b = {e.x, e.y};
    out.member = &member;
    if (member.GetType() == ENTITY_LINE) {
        out.arc = false;
        return Length(out.b - out.a) > kShortest;
    }
    if (member.GetType() != ENTITY_ARC)
        return false;
    const auto& arc = static_cast<const CTavArc&>(member);
    const arctype_record& data = arc.GetArcData();
    out.arc = true;
    out.c = {data.cx, data.cy};
    out.r = data.radius;
    out.ccw = arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE;
    return out.r > kShortest && Length(out.b - out.a) > kShortest;
}

// The elements of the profile; false when a member is neither a line nor
// an arc. Zero-length members are left out.
bool ElementsOf(const CContour& profile, std::vector<Element>& out)
{
    for (const auto& owned : profile.GetMemberList().Entities()) {
        if (owned == nullptr || owned->IsDeleted() != 0)
            continue;
        Element e;
        if (ElementOf(*owned, e))
            out.push_back(e);
        else if (owned->GetType() != ENTITY_LINE && owned->GetType() != ENTITY_ARC)
            return false;
    }
    return !out.empty();
}

rxyzcoord_record Point(V p) { return {p.x, p.y, 0.0}; }

std::unique_ptr<CTavEntity> Portion(const Element& e, V from, V to)
{
    if (!e.arc) {
        auto line = std::make_unique<CTavLine>(*static_cast<const CTavLine*>(e.member));
        line->SetStartPoint(from.x, from.y, 0.0);
        line->SetEndPoint(to.x, to.y, 0.0);
        return line;
    }
    const rxyzcoord_record centre = Point(e.c);
    auto arc = e.ccw ? std::make_unique<CTavArc>(Point(from), centre, Point(to))
                     : std::make_unique<CTavArc>(Point(to), centre, Point(from));
    arc->SetRadius(e.r);
    if (!e.ccw)
        arc->SetOrientation(CTavArc::CLOCKWISE);
    arc->SetId(e.member->GetId());
    return arc;
}

// The arc of the outline about a centre where the nose touches both sides,
// run clockwise (its centre on the nose's side, the right).
std::unique_ptr<CTavEntity> Bridge(V centre, double radius, V from, V to)
{
    auto arc = std::make_unique<CTavArc>(Point(to), Point(centre), Point(from));
    arc->SetRadius(radius);
    arc->SetOrientation(CTavArc::CLOCKWISE);
    return arc;
}

// Where the nose centred at p touches what the piece is the offset of.
V Touches(const NosePath& path, const Piece& k, V p)
{
    return k.element >= 0 ? Foot(path.elements[static_cast<std::size_t>(k.element)], p) : k.corner;
}

// The outline along the kept pieces of a path: the elements between their
// corners as drawn, their ends moved to where the nose leaves them for a
// bridge; empty when a bridge's centre comes nearer the profile than the
// bridge's radius.
bool Outline(const NosePath& path, std::vector<std::unique_ptr<CTavEntity>>& out, int& bridges)
{
    bridges = 0;
    const std::size_t n = path.pieces.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Piece& k = path.pieces[i];
        if (i > 0 && path.meetings[i - 1].kind == Join::Bridge) {
            const V centre = path.meetings[i - 1].at;
            for (const Element& e : path.elements)
                if (Distance(e, centre) < path.distance - 1e-6)
                    return false;
            const V from = Touches(path, path.pieces[i - 1], centre);
            const V to = Touches(path, k, centre);
            if (Length(to - from) > kShortest) {
                out.push_back(Bridge(centre, path.distance, from, to));
                ++bridges;
            }
        }
        if (k.element < 0)
            continue;
        const Element& e = path.elements[static_cast<std::size_t>(k.element)];
        const V from = i > 0 && path.meetings[i - 1].kind == Join::Bridge
                           ? Touches(path, k, path.meetings[i - 1].at)
                           : e.a;
        const V to = i + 1 < n && path.meetings[i].kind == Join::Bridge ? Touches(path, k, path.meetings[i].at)
                                                                         : e.b;
        if (Length(to - from) > kShortest)
            out.push_back(Portion(e, from, to));
    }
    return true;
}

}  // namespace detail_NoseRadiusOutline

namespace turning_ops {

double CompensationRunsBack(const CContour& profile, double noseRadius)
{
    namespace d = detail_NoseRadiusOutline;
    d::NosePath path;
    if (noseRadius <= 0.0 || !d::ElementsOf(profile, path.elements))
        return 0.0;
    path.distance = noseRadius;
    path.Build();
    return path.WorstBackwards();
}

int MakeOutlineTheNoseFollows(CContour& profile, double noseRadius)
{
    namespace d = detail_NoseRadiusOutline;
    if (noseRadius <= 0.0 || CompensationRunsBack(profile, noseRadius) <= 0.0)
        return 0;
    // The bridges are a little wider than the nose: on one of the nose's
    // own radius the control's offset would shrink to a point.
    for (const double wider : {1.05, 1.25}) {
        d::NosePath path;
        if (!d::ElementsOf(profile, path.elements))
            return 0;
        path.distance = noseRadius * wider;
        path.Build();
        if (!path.DropUnfollowed())
            continue;
        std::vector<std::unique_ptr<CTavEntity>> members;
        int bridges = 0;
        if (!d::Outline(path, members, bridges) || bridges == 0)
            continue;
        CContour mended(profile.GetOrientationCode());
        CEntityList& list = mended.GetMemberList();
        list.SetNextId(profile.GetNextId());
        for (auto& member : members) {
            if (member->GetType() == ENTITY_ARC && member->GetId() == 0) {
                member->SetId(static_cast<int>(list.GetNextId()));
                list.SetNextId(list.GetNextId() + 1);
            }
            list.Append(std::move(member));
        }
        if (CompensationRunsBack(mended, noseRadius) > 0.0)
            continue;
        const int code = profile.GetOrientationCode();
        profile.Copy(mended);
        profile.SetOrientationCode(code);
        return bridges;
    }
    return 0;
}

}  // namespace turning_ops
