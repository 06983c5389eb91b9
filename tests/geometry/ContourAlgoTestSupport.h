#pragma once
// Fixtures of the contour algorithm tests: chains of lines and arcs built
// point by point, copies of them, and an independent distance oracle that
// measures a point against a chain with its own geometry (no library call).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"

namespace contourtest {

constexpr double kPi = 3.14159265358979323846;

// The tests start from the tolerances of a new document and give the
// geometry tolerance back after.
class AlgoToleranceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = GetGeometryTolerance();
        SetGeometryTolerance(1e-05);
        SetTolerance(1e-05);
    }
    void TearDown() override { SetGeometryTolerance(m_saved); }

    double m_saved = 0.0;
};

inline rxyzcoord_record P(double x, double y)
{
    return rxyzcoord_record{x, y, 0.0};
}

// One member as plain geometry: a segment, or an arc as centre, radius and
// the counter-clockwise sweep from a0 to a1 (degrees), with its direction
// of travel.
struct Piece {
    bool arc = false;
    rxyzcoord_record s, e;  // travel start and end
    rxyzcoord_record c;
    double r = 0.0, a0 = 0.0, a1 = 0.0;
    int orientation = 2;
};

// Builds a chain member by member from a running point.
class ChainBuilder {
public:
    explicit ChainBuilder(double x, double y) : m_cur(P(x, y)) {}

    ChainBuilder& LineTo(double x, double y)
    {
        Piece piece;
        piece.s = m_cur;
        piece.e = P(x, y);
        m_pieces.push_back(piece);
        m_cur = piece.e;
        return *this;
    }
    // orientation 2 travels counter-clockwise about the centre, 1 clockwise.
    ChainBuilder& ArcTo(double x, double y, double cx, double cy, int orientation)
    {
        Piece piece;
        piece.arc = true;
        piece.s = m_cur;
        piece.e = P(x, y);
        piece.c = P(cx, cy);
        piece.orientation = orientation;
        piece.r = std::hypot(x - cx, y - cy);
        m_pieces.push_back(piece);
        m_cur = piece.e;
        return *this;
    }
    ChainBuilder& Reversed()
    {
        std::reverse(m_pieces.begin(), m_pieces.end());
        for (Piece& p : m_pieces) {
            std::swap(p.s, p.e);
            p.orientation = 3 - p.orientation;
        }
        return *this;
    }
    const std::vector<Piece>& Pieces() const { return m_pieces; }

    // Fills the list with new members (ids 1, 2, 3 ...).
    void Fill(CEntityList& list) const
    {
        int id = 0;
        for (const Piece& p : m_pieces) {
            std::unique_ptr<CTavEntity> e;
            if (!p.arc) {
                e = std::make_unique<CTavLine>(p.s, p.e);
            } else {
                const bool ccw = p.orientation == 2;
                auto arc = std::make_unique<CTavArc>(ccw ? p.s : p.e, p.c, ccw ? p.e : p.s);
                arc->SetOrientation(p.orientation);
                e = std::move(arc);
            }
            e->SetId(++id);
            list.Append(std::move(e));
        }
    }

private:
    rxyzcoord_record m_cur;
    std::vector<Piece> m_pieces;
};

inline double Deg(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

// The pieces of whatever a list holds now (lines and arcs only).
inline std::vector<Piece> PiecesOf(CEntityList& list)
{
    std::vector<Piece> out;
    for (auto& owned : list.Entities()) {
        Piece p;
        owned->GetStartPoint(p.s);
        owned->GetEndPoint(p.e);
        if (owned->GetType() == ENTITY_ARC) {
            const auto& arc = static_cast<const CTavArc&>(*owned);
            const arctype_record& d = arc.GetArcData();
            p.arc = true;
            p.c = P(d.cx, d.cy);
            p.r = d.radius;
            p.a0 = d.start_angle;
            p.a1 = d.end_angle;
            p.orientation = arc.GetOrientation();
        } else if (owned->GetType() != ENTITY_LINE) {
            continue;
        }
        out.push_back(p);
    }
    return out;
}

// The counter-clockwise sweep of an arc piece taken from its travel points.
inline void ArcSweep(const Piece& p, double& from, double& sweep)
{
    const rxyzcoord_record ccwStart = p.orientation == 2 ? p.s : p.e;
    const rxyzcoord_record ccwEnd = p.orientation == 2 ? p.e : p.s;
    from = Deg(std::atan2(ccwStart.y - p.c.y, ccwStart.x - p.c.x) * 180.0 / kPi);
    const double to = Deg(std::atan2(ccwEnd.y - p.c.y, ccwEnd.x - p.c.x) * 180.0 / kPi);
    sweep = Deg(to - from);
    if (sweep < 1e-9)
        sweep = 360.0;
}

inline double DistanceToPiece(const Piece& piece, const rxyzcoord_record& q)
{
    if (!piece.arc) {
        const double dx = piece.e.x - piece.s.x, dy = piece.e.y - piece.s.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((q.x - piece.s.x) * dx + (q.y - piece.s.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(q.x - (piece.s.x + t * dx), q.y - (piece.s.y + t * dy));
    }
    double from, sweep;
    ArcSweep(piece, from, sweep);
    const double a = Deg(std::atan2(q.y - piece.c.y, q.x - piece.c.x) * 180.0 / kPi);
    if (Deg(a - from) <= sweep)
        return std::fabs(std::hypot(q.x - piece.c.x, q.y - piece.c.y) - piece.r);
    return std::min(std::hypot(q.x - piece.s.x, q.y - piece.s.y),
                    std::hypot(q.x - piece.e.x, q.y - piece.e.y));
}

inline double DistanceToChain(const std::vector<Piece>& chain, const rxyzcoord_record& q)
{
    double best = 1e300;
    for (const Piece& p : chain)
        best = std::min(best, DistanceToPiece(p, q));
    return best;
}

// Points along a piece, both ends included.
inline std::vector<rxyzcoord_record> Samples(const Piece& p, int n = 16)
{
    std::vector<rxyzcoord_record> out;
    if (!p.arc) {
        for (int i = 0; i <= n; ++i) {
            const double t = double(i) / n;
            out.push_back(P(p.s.x + t * (p.e.x - p.s.x), p.s.y + t * (p.e.y - p.s.y)));
        }
        return out;
    }
    double from, sweep;
    ArcSweep(p, from, sweep);
    for (int i = 0; i <= n; ++i) {
        const double a = (from + sweep * i / n) * kPi / 180.0;
        out.push_back(P(p.c.x + p.r * std::cos(a), p.c.y + p.r * std::sin(a)));
    }
    return out;
}

inline bool Near(const rxyzcoord_record& a, const rxyzcoord_record& b, double tol = 1e-6)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

inline std::string Str(const rxyzcoord_record& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace contourtest
