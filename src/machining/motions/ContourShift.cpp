#include "machining/motions/ContourShift.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"

int TranslateContourEntities(CContour& contour, double dx, double dy) {
    if ((dx == 0.0 && dy == 0.0) || contour.GetMemberCount() == 0) return 0;
    auto& members = contour.GetMemberList().Entities();
    std::size_t index = 0;
    const std::size_t last = members.size() - 1;
    for (auto& member : members) {
        const bool isLast = index++ == last;
        if (auto* arc = dynamic_cast<CTavArc*>(member.get())) {
            arctype_record data = arc->GetArcData();
            data.cx += dx;
            data.cy += dy;
            arc->SetArcData(data);
        } else if (auto* line = dynamic_cast<CTavLine*>(member.get())) {
            double x1, y1, z1, x2, y2, z2;
            line->GetLineData(x1, y1, z1, x2, y2, z2);
            // A closing line along the first axis keeps its end there: the
            // face it ends on does not move along the axis.
            const bool keepEndX = isLast && IsEqual(y1, y2);
            line->SetLineData(x1 + dx, y1 + dy, z1, keepEndX ? x2 : x2 + dx, y2 + dy, z2);
        }
    }
    return 1;
}

int OffsetContourEntities(CContour& contour, double distance, int side) {
    if (contour.GetMemberCount() == 0 || distance == 0.0) return 0;
    if (distance < 0.00001) return 1;
    contour.Offset(distance, side, 0, 0, 255, 0);
    if (contour.FindSelfIntersections() != 0) contour.RemoveLoops();
    contour.TrimOffsetEnds(distance, CContour::TurningCut::Turn);
    return 1;
}

namespace detail_contourShift {

constexpr double kPi = 3.14159265358979323846;

// One member of the chain in plain numbers, with the member it came from.
struct Piece {
    const CTavEntity* source = nullptr;
    bool arc = false;
    rxyzcoord_record s{}, t{};  // travel start and end
    double cx = 0.0, cy = 0.0, r = 0.0;
    bool ccw = false;
    double shift = 0.0;
    int heading = 0;  // a line across the axis: the sign of its way along x before the stretch
    bool joiner = false;
};

double Angle(const Piece& p, const rxyzcoord_record& q) { return std::atan2(q.y - p.cy, q.x - p.cx); }

// The angle swept from the start to a point of the arc's circle, in its
// travel sense, within [0, 2 pi).
double SweptTo(const Piece& p, double angle)
{
    double d = p.ccw ? angle - Angle(p, p.s) : Angle(p, p.s) - angle;
    while (d < 0.0)
        d += 2.0 * kPi;
    while (d >= 2.0 * kPi)
        d -= 2.0 * kPi;
    return d;
}

double Sweep(const Piece& p)
{
    const double d = SweptTo(p, Angle(p, p.t));
    return d < 1e-12 ? 2.0 * kPi : d;
}

double Length(const Piece& p)
{
    return p.arc ? p.r * Sweep(p) : std::hypot(p.t.x - p.s.x, p.t.y - p.s.y);
}

// How far along the piece the point (on its carrier) lies from its start;
// negative or beyond the length when it is off the piece.
double Along(const Piece& p, const rxyzcoord_record& q)
{
    if (!p.arc) {
        const double len = Length(p);
        return len > 0.0 ? ((q.x - p.s.x) * (p.t.x - p.s.x) + (q.y - p.s.y) * (p.t.y - p.s.y)) / len : 0.0;
    }
    const double swept = SweptTo(p, Angle(p, q));
    const double sweep = Sweep(p);
    // A point just before the start reads as nearly a full turn.
    if (swept > sweep && (2.0 * kPi - swept) * p.r < 1e-7)
        return -(2.0 * kPi - swept) * p.r;
    return swept * p.r;
}

// The points where the carriers of the two pieces meet.
int CarrierCrossings(const Piece& a, const Piece& b, rxyzcoord_record out[2])
{
    if (!a.arc && !b.arc) {
        const double dx1 = a.t.x - a.s.x, dy1 = a.t.y - a.s.y;
        const double dx2 = b.t.x - b.s.x, dy2 = b.t.y - b.s.y;
        const double cross = dx1 * dy2 - dy1 * dx2;
        const double l1 = std::hypot(dx1, dy1), l2 = std::hypot(dx2, dy2);
        if (std::fabs(cross) <= 1e-9 * l1 * l2)
            return 0;
        const double u = ((b.s.x - a.s.x) * dy2 - (b.s.y - a.s.y) * dx2) / cross;
        out[0] = {a.s.x + u * dx1, a.s.y + u * dy1, 0.0};
        return 1;
    }
    if (a.arc && b.arc) {
        const double dx = b.cx - a.cx, dy = b.cy - a.cy;
        const double d = std::hypot(dx, dy);
        if (d < 1e-12 || d > a.r + b.r + 1e-9 || d < std::fabs(a.r - b.r) - 1e-9)
            return 0;
        const double along = (a.r * a.r - b.r * b.r + d * d) / (2.0 * d);
        const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
        const double mx = a.cx + along * dx / d, my = a.cy + along * dy / d;
        out[0] = {mx - h * dy / d, my + h * dx / d, 0.0};
        out[1] = {mx + h * dy / d, my - h * dx / d, 0.0};
        return h < 1e-12 ? 1 : 2;
    }
    const Piece& line = a.arc ? b : a;
    const Piece& arc = a.arc ? a : b;
    const double dx = line.t.x - line.s.x, dy = line.t.y - line.s.y;
    const double len = std::hypot(dx, dy);
    if (len < 1e-12)
        return 0;
    const double ux = dx / len, uy = dy / len;
    const double along = (arc.cx - line.s.x) * ux + (arc.cy - line.s.y) * uy;
    const double fx = line.s.x + along * ux, fy = line.s.y + along * uy;
    const double off = std::hypot(arc.cx - fx, arc.cy - fy);
    if (off > arc.r + 1e-9)
        return 0;
    const double h = std::sqrt(std::max(0.0, arc.r * arc.r - off * off));
    out[0] = {fx - h * ux, fy - h * uy, 0.0};
    out[1] = {fx + h * ux, fy + h * uy, 0.0};
    return h < 1e-12 ? 1 : 2;
}

bool On(const Piece& p, const rxyzcoord_record& q, double tol)
{
    const double a = Along(p, q);
    return a >= -tol && a <= Length(p) + tol;
}

void Translate(Piece& p, double dx)
{
    p.s.x += dx;
    p.t.x += dx;
    p.cx += dx;
}

// The arc split where its way turns across the first axis (its top and its
// bottom), so that every piece runs one way along the second axis.
void SplitAtTurns(const Piece& arc, std::vector<Piece>& out)
{
    std::vector<double> cuts;
    const double sweep = Sweep(arc);
    for (double turn : {kPi / 2.0, -kPi / 2.0}) {
        const double at = SweptTo(arc, turn);
        if (at * arc.r > 1e-7 && (sweep - at) * arc.r > 1e-7)
            cuts.push_back(at);
    }
    std::sort(cuts.begin(), cuts.end());
    Piece rest = arc;
    for (double at : cuts) {
        const double angle = Angle(arc, arc.s) + (arc.ccw ? at : -at);
        const rxyzcoord_record q{arc.cx + arc.r * std::cos(angle), arc.cy + arc.r * std::sin(angle), 0.0};
        Piece head = rest;
        head.t = q;
        out.push_back(head);
        rest.s = q;
    }
    out.push_back(rest);
}

// The way along the second axis at the piece's middle: +1 up, -1 down.
int UpOrDown(const Piece& p)
{
    if (!p.arc)
        return p.t.y > p.s.y ? 1 : -1;
    const double mid = Angle(p, p.s) + (p.ccw ? 0.5 : -0.5) * Sweep(p);
    const double ty = p.ccw ? std::cos(mid) : -std::cos(mid);
    return ty > 0.0 ? 1 : -1;
}

// The x of the unit way of the piece at its start or its end.
double WayAlongX(const Piece& p, bool atStart)
{
    if (!p.arc) {
        const double len = std::hypot(p.t.x - p.s.x, p.t.y - p.s.y);
        return len > 0.0 ? (p.t.x - p.s.x) / len : 0.0;
    }
    const double angle = Angle(p, atStart ? p.s : p.t);
    return p.ccw ? -std::sin(angle) : std::sin(angle);
}

bool IsAcross(const Piece& p, double tol) { return !p.arc && std::fabs(p.t.y - p.s.y) <= tol; }

// Cuts out every loop: at the first point of a piece that a later piece
// (not its neighbour) passes through, the chain goes on along that piece.
void CutLoops(std::vector<Piece>& chain, double tol)
{
    for (std::size_t i = 0; i < chain.size(); ++i) {
        double best = std::numeric_limits<double>::infinity();
        std::size_t bestJ = 0;
        rxyzcoord_record bestPoint{};
        for (std::size_t j = i + 2; j < chain.size(); ++j) {
            rxyzcoord_record points[2];
            const int n = CarrierCrossings(chain[i], chain[j], points);
            for (int k = 0; k < n; ++k) {
                if (!On(chain[i], points[k], tol) || !On(chain[j], points[k], tol))
                    continue;
                const double a = Along(chain[i], points[k]);
                if (a <= tol)
                    continue;
                if (a < best - tol || (a <= best + tol && j > bestJ)) {
                    best = std::min(a, best);
                    bestJ = j;
                    bestPoint = points[k];
                }
            }
        }
        if (bestJ == 0)
            continue;
        chain[i].t = bestPoint;
        chain[bestJ].s = bestPoint;
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i + 1),
                    chain.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

}  // namespace detail_contourShift

int StretchContourAlongFirstAxis(CContour& contour, double distance, int side)
{
    namespace d = detail_contourShift;
    if (contour.GetMemberCount() == 0 || !(distance > 0.0))
        return 0;
    const double tol = std::max(GetGeometryTolerance(), 1e-7);
    // The part lies on the right of the way for side left: every face then
    // faces the other way.
    const double facing = side == CContour::SIDE_RIGHT ? 1.0 : -1.0;
    std::vector<d::Piece> pieces;
    for (const auto& member : contour.GetMemberList().Entities()) {
        d::Piece p;
        p.source = member.get();
        if (const auto* line = dynamic_cast<const CTavLine*>(member.get())) {
            p.s = line->StartPoint();
            p.t = line->EndPoint();
            if (std::hypot(p.t.x - p.s.x, p.t.y - p.s.y) <= tol)
                continue;
            if (d::IsAcross(p, tol))
                p.heading = p.t.x > p.s.x ? 1 : -1;
            pieces.push_back(p);
        } else if (const auto* arc = dynamic_cast<const CTavArc*>(member.get())) {
            if (arc->IsFullCircle() != 0)
                return 0;
            p.arc = true;
            arc->GetStartPoint(p.s);
            arc->GetEndPoint(p.t);
            p.cx = arc->GetArcData().cx;
            p.cy = arc->GetArcData().cy;
            p.r = arc->GetRadius();
            p.ccw = arc->GetOrientation() == CTavArc::COUNTER_CLOCKWISE;
            d::SplitAtTurns(p, pieces);
        } else {
            return 0;
        }
    }
    if (pieces.empty())
        return 0;
    for (d::Piece& p : pieces)
        if (!d::IsAcross(p, tol)) {
            p.shift = facing * d::UpOrDown(p) * distance;
            d::Translate(p, p.shift);
        }
    // The joints that the shifts opened lie along the first axis: a line
    // across the axis is drawn out or cut back to its neighbour, elsewhere
    // a flat joins the two.
    std::vector<d::Piece> chain;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (!chain.empty()) {
            d::Piece& before = chain.back();
            d::Piece& next = pieces[k];
            if (!IsSamePoint(before.t, next.s, tol)) {
                if (d::IsAcross(before, tol) && !before.joiner) {
                    before.t = next.s;
                } else if (d::IsAcross(next, tol)) {
                    next.s = before.t;
                } else {
                    d::Piece flat;
                    flat.source = before.source;
                    flat.s = before.t;
                    flat.t = next.s;
                    flat.joiner = true;
                    // Where the part turns into the stock the flat runs on
                    // the way the chain runs there; the other way it lies
                    // inside the part, and the loop around it goes.
                    const double way = d::WayAlongX(before, false) + d::WayAlongX(next, true);
                    if (std::fabs(way) < 1e-9)
                        return 0;
                    flat.heading = way > 0.0 ? 1 : -1;
                    chain.push_back(flat);
                }
            }
        }
        chain.push_back(pieces[k]);
    }
    d::CutLoops(chain, tol);
    // What is left must run as it did: a line across the axis that turned
    // round, or a flat inside the part, means the loop found no end.
    std::vector<d::Piece> kept;
    for (const d::Piece& p : chain) {
        if (d::Length(p) <= tol)
            continue;
        if (p.heading != 0) {
            const int way = p.t.x > p.s.x ? 1 : -1;
            if (way != p.heading)
                return 0;
        }
        kept.push_back(p);
    }
    if (kept.empty())
        return 0;
    CEntityList::EntityContainer result;
    for (const d::Piece& p : kept) {
        if (p.arc) {
            auto arc = std::make_unique<CTavArc>(*static_cast<const CTavArc*>(p.source));
            arc->SetCentre(rxyzcoord_record{p.cx, p.cy, 0.0});
            arc->SetPoint(1, p.s.x, p.s.y, 0.0);
            arc->SetPoint(2, p.t.x, p.t.y, 0.0);
            result.push_back(std::move(arc));
        } else if (const auto* line = dynamic_cast<const CTavLine*>(p.source)) {
            auto copy = std::make_unique<CTavLine>(*line);
            copy->SetLineData(p.s.x, p.s.y, 0.0, p.t.x, p.t.y, 0.0);
            result.push_back(std::move(copy));
        } else {
            result.push_back(std::make_unique<CTavLine>(p.s, p.t));
        }
    }
    contour.GetMemberList().Entities() = std::move(result);
    return 1;
}
