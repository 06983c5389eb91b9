// The chainer's piece searches: a line or arc of the drawing is cut at the
// points where other eligible lines and arcs meet it, and the piece holding
// a point is returned with its neighbour pieces.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathLines.h"

namespace detail_ChainerPieces {

// One value serves as a length and as an angle: Same takes it as a distance, while ArcKey and
// FindArcPiece compare degrees with it. Changing it therefore moves both kinds of test at once.
constexpr double kTol = 1e-05;

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b, double t = kTol)
{
    return IsSamePoint(a, b, t);
}

// The comparison is exact, so only the form 0 to 360 counts as a whole circle. A record running
// from 90 to 450 would be searched as an open arc.
bool IsFull(const arctype_record& arc)
{
    return arc.start_angle == 0.0 && arc.end_angle == 360.0;
}

rxyzcoord_record Centre(const arctype_record& arc)
{
    return rxyzcoord_record{arc.cx, arc.cy, arc.cz};
}

// The counter-clockwise arc from one point to another on the circle; false
// (and nothing written) for points that coincide: such a piece would be a
// whole circle, not a piece.
bool ArcBetween(const rxyzcoord_record& from, const rxyzcoord_record& to, const arctype_record& on,
                arctype_record& out)
{
    if (Same(from, to))
        return false;
    out = ArcRecordFromEndPoints(from, to, Centre(on), on.radius);
    return true;
}

// Two coinciding points leave the circle undetermined, so such input is refused and out stays as
// it was. The working record starts as a copy of out, so a field that the construction does not
// write keeps the caller's value.
bool ThroughThree(const rxyzcoord_record& a, const rxyzcoord_record& p, const rxyzcoord_record& b,
                  arctype_record& out)
{
    if (Same(a, b) || Same(a, p) || Same(p, b))
        return false;
    arctype_record r = out;
    ArcThroughThreePoints(a, p, b, &r);
    out = r;
    return true;
}

bool ArcHolds(const arctype_record& arc, const rxyzcoord_record& p)
{
    CTavArc probe(arc);
    return probe.IsPointOn(p) != 0;
}

// The first two neighbours found become n1 and n2; count says how many. 3.
template <class Piece>
int TakeNeighbours(const std::vector<Piece>& found, Piece& n1, Piece& n2, int& count)
{
    // A neighbour that was not found leaves n1 or n2 untouched, so count must be read before
    // either is used. The fixed result lets a search end with this call: 3 is its code for a
    // drawing entity that was cut.
    count = static_cast<int>(found.size());
    if (count >= 1)
        n1 = found[0];
    if (count >= 2)
        n2 = found[1];
    return 3;
}

}  // namespace detail_ChainerPieces

namespace cpiece = detail_ChainerPieces;

// The type filter is a bit mask tested against the entity's type value, and the last line still
// limits the result to lines and arcs when the filter admits more. An entity on another layer than
// the current one passes only when all layers are pickable. Used entities are not refused here;
// callers test for them separately.
bool CContourChainer::IsEligible(CTavEntity& e) const
{
    if (e.IsDeleted() || (static_cast<unsigned>(e.GetType()) & m_owner->GetTypeFilter()) == 0)
        return false;
    if (!m_owner->IsLayerVisible(e.GetLayerId()))
        return false;
    if (m_owner->IsAllLayersPickable() == 0 && e.GetLayerId() != m_owner->GetCurrentLayerId())
        return false;
    if (e.IsSelected())
        return false;
    return e.GetType() == ENTITY_LINE || e.GetType() == ENTITY_ARC;
}

// With unroll, angles past the zero direction are raised by a full turn so that keys grow steadily
// along the arc. On an arc from 350 to 20 degrees, a point at 10 gets the key 370, between 350 and
// the end's 380. A point reading just under the start angle, within kTol, is left alone, or the
// start itself would jump to the far end of the order.
double CContourChainer::ArcKey(const arctype_record& arc, const rxyzcoord_record& p,
                               bool unroll) const
{
    double key = GetAngle(1, cpiece::Centre(arc), p);
    if (unroll && !cpiece::IsFull(arc) && key < arc.start_angle && arc.start_angle - key > cpiece::kTol)
        key += 360.0;
    return key;
}

// The first record at a place wins and later ones within the chaining tolerance are dropped.
// Callers add an entity's own ends after the crossings, so a crossing close to an end stands in
// for that end and keeps its own key.
void CContourChainer::AddSplitRecord(const Split& s)
{
    for (const Split& r : m_splitPieces)
        if (cpiece::Same(r.point, s.point, GetChainingTolerance()))
            return;
    m_splitPieces.push_back(s);
}

// The order is descending: r[0] has the largest key. The searches rely on this when they build an
// arc counter-clockwise from record k + 1 to record k.
void CContourChainer::SortSplits()
{
    std::stable_sort(m_splitPieces.begin(), m_splitPieces.end(),
                     [](const Split& a, const Split& b) { return a.key > b.key; });
}

// dropRule: 0 a split point at P is always dropped, 1 only when the
// candidate gives one point, 2 never.
void CContourChainer::CollectSplits(CTavEntity& self, int selfId, const rxyzcoord_record& p,
                                    int skipUsed, int dropRule, bool isLine, double /*startAngle*/)
{
    // The list is a member shared by the piece searches, so each search overwrites the result of
    // the one before. The self entity is a temporary copy, which is why the drawing entity it came
    // from has to be excluded by selfId.
    m_splitPieces.clear();
    const double t = GetChainingTolerance();
    rxyzcoord_record ss{}, se{};
    self.GetStartPoint(ss);
    self.GetEndPoint(se);
    std::function<double(const rxyzcoord_record&)> key;
    if (isLine) {
        // A vertical line has the same x everywhere, so its points can only be ordered by y.
        // FindLinePiece repeats this test for the keys of the line's ends, and both must choose
        // the same coordinate.
        const bool vertical = std::fabs(ss.x - se.x) < cpiece::kTol;
        key = [vertical](const rxyzcoord_record& q) { return vertical ? q.y : q.x; };
    } else {
        const arctype_record arc = static_cast<CTavArc&>(self).GetArcData();
        key = [this, arc](const rxyzcoord_record& q) { return ArcKey(arc, q, true); };
    }
    for (auto& owned : m_owner->Entities()) {
        CTavEntity& e = *owned;
        if (!IsEligible(e) || e.GetId() == selfId)
            continue;
        if (skipUsed != 0 && IsUsedId(static_cast<unsigned>(e.GetId())))
            continue;
        if (BoxesApart(self, e, t))
            continue;
        rxyzcoord_record p0{}, p1{};
        std::vector<rxyzcoord_record> points;
        const int n = self.IntersectAt(p0, p1, &e, 0, nullptr);
        if (n == 1) {
            points.push_back(p0);
        } else if (n == 2) {
            points.push_back(p0);
            points.push_back(p1);
        } else {
            // Without one or two reported crossings, an entity can still cut by sharing an end. A
            // line accepts one such point per entity; an arc accepts both, since another arc may
            // join it at its two ends.
            rxyzcoord_record es{}, ee{};
            e.GetStartPoint(es);
            e.GetEndPoint(ee);
            if (isLine) {
                if (cpiece::Same(es, ss, t) || cpiece::Same(es, se, t))
                    points.push_back(es);
                else if (cpiece::Same(ee, se, t) || cpiece::Same(ee, ss, t))
                    points.push_back(ee);
            } else {
                if (cpiece::Same(es, ss, t) || cpiece::Same(es, se, t))
                    points.push_back(es);
                if (cpiece::Same(ee, ss, t) || cpiece::Same(ee, se, t))
                    points.push_back(ee);
            }
        }
        const bool drop = dropRule == 0 || (dropRule == 1 && points.size() == 1);
        for (const rxyzcoord_record& q : points) {
            // The drop test uses the fixed kTol, not the chaining tolerance. A cut a little
            // farther from p than that stays in the list even if the chaining tolerance would
            // treat the two as one point.
            if (drop && cpiece::Same(q, p))
                continue;
            AddSplitRecord(Split{q, key(q)});
        }
    }
}

int CContourChainer::FindLinePiece(const CLineData& line, int selfId, const rxyzcoord_record& p,
                                   int skipUsed, CLineData& piece, CLineData& n1, CLineData& n2,
                                   int& count)
{
    // With no cut, the result is 1 and piece is the whole line. Otherwise, for a line from x = 0
    // to x = 10 cut at 4 and 7 with p at 5, the sorted keys are 10, 7, 4, 0. The piece runs from 7
    // to 4, n1 from 0 to 4, n2 from 10 to 7, and count is 2. Neighbours end at the point they
    // share with the piece.
    piece = line;
    n1 = n2 = CLineData{};
    count = 0;
    CTavLine self(line.start, line.end);
    CollectSplits(self, selfId, p, skipUsed, 0, true, 0.0);
    if (m_splitPieces.empty())
        return 1;
    const bool vertical = std::fabs(line.start.x - line.end.x) < cpiece::kTol;
    // The line's ends join the list only after the test for an empty one; added earlier, they
    // would hide the case of a line that nothing cuts.
    AddSplitRecord(Split{line.start, vertical ? line.start.y : line.start.x});
    AddSplitRecord(Split{line.end, vertical ? line.end.y : line.end.x});
    SortSplits();
    const auto& r = m_splitPieces;
    for (size_t k = 0; k + 1 < r.size(); ++k) {
        if (!IsPointOnSegment(r[k].point, r[k + 1].point, p))
            continue;
        piece = CLineData{r[k].point, r[k + 1].point};
        std::vector<CLineData> found;
        if (k + 2 < r.size())
            found.push_back(CLineData{r[k + 2].point, r[k + 1].point});
        if (k >= 1)
            found.push_back(CLineData{r[k - 1].point, r[k].point});
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [](const CLineData& d) { return cpiece::Same(d.start, d.end); }),
                    found.end());
        return cpiece::TakeNeighbours(found, n1, n2, count);
    }
    return 3;
}

int CContourChainer::FindArcPiece(const arctype_record& arc, int selfId, const rxyzcoord_record& p,
                                  int skipUsed, arctype_record& piece, arctype_record& n1,
                                  arctype_record& n2, int& count)
{
    if (cpiece::IsFull(arc)) {
        // Whole circles take their own search, where used entities cut too, whatever skipUsed
        // says. For a result of 3 the count is cleared, so callers do not act on the neighbours;
        // the result -1 keeps its count of 2.
        const int result = FindCirclePiece(arc, selfId, p, piece, n1, n2, count);
        if (result == 3)
            count = 0;
        return result;
    }
    piece = arc;
    n1 = n2 = arc;
    count = 0;
    CTavArc self(arc);
    CollectSplits(self, selfId, p, skipUsed, 1, false, arc.start_angle);
    if (m_splitPieces.empty())
        return 1;
    rxyzcoord_record s{}, e{};
    ComputeArcEnds(arc, &s, &e);
    AddSplitRecord(Split{s, arc.start_angle});
    // An arc across the zero direction needs its end raised by a turn to match ArcKey: from 350 to
    // 20 degrees, the end's key is 380 and sorts above the start's.
    AddSplitRecord(Split{e, arc.end_angle < arc.start_angle ? arc.end_angle + 360.0 : arc.end_angle});
    SortSplits();
    const auto& r = m_splitPieces;
    const double pa = ArcKey(arc, p, true);
    for (size_t k = 0; k + 1 < r.size(); ++k) {
        const Split& a = r[k];
        const Split& b = r[k + 1];
        // The tolerance lets a point at a cut or at an arc end match despite rounding. Where p
        // sits on a cut shared by two pieces, the piece with the higher keys is met first and
        // taken.
        const bool holds = (b.key <= pa && pa <= a.key) || std::fabs(pa - b.key) < cpiece::kTol ||
                           std::fabs(pa - a.key) < cpiece::kTol;
        if (!holds)
            continue;
        if (!cpiece::ArcBetween(b.point, a.point, arc, piece))
            return 1;
        std::vector<arctype_record> found;
        arctype_record n{};
        if (k + 2 < r.size() && cpiece::ArcBetween(r[k + 2].point, b.point, arc, n)) {
            if (cpiece::ArcHolds(n, p))
                cpiece::ArcBetween(b.point, r[k + 2].point, arc, n);
            found.push_back(n);
        }
        // Going counter-clockwise from the higher cut to a runs round the far side of the circle
        // and over p, so the arc is then reversed. For an arc from 0 to 180 cut at 60 and 120,
        // with p at 90, the first try is 180 round to 120 and the neighbour becomes 120 to 180.
        if (k >= 1 && cpiece::ArcBetween(r[k - 1].point, a.point, arc, n)) {
            if (cpiece::ArcHolds(n, p))
                cpiece::ArcBetween(a.point, r[k - 1].point, arc, n);
            found.push_back(n);
        }
        return cpiece::TakeNeighbours(found, n1, n2, count);
    }
    return 3;
}

int CContourChainer::FindCirclePiece(const arctype_record& arc, int selfId,
                                     const rxyzcoord_record& p, arctype_record& piece,
                                     arctype_record& n1, arctype_record& n2, int& count)
{
    // An open arc goes to FindArcPiece, which sends only whole circles back here. Both use the
    // same IsFull test, so the two calls cannot chase each other.
    if (!cpiece::IsFull(arc))
        return FindArcPiece(arc, selfId, p, 0, piece, n1, n2, count);
    piece = arc;
    n1 = n2 = arc;
    count = 0;
    CTavArc self(arc);
    CollectSplits(self, selfId, p, 0, 0, false, 0.0);
    if (m_splitPieces.empty())
        return 1;
    SortSplits();
    const auto& r = m_splitPieces;
    // One cut does not divide a circle, so p serves as the second cut and the result is -1. With
    // the cut at 90 and p at 200 degrees, n1 is 90 to 200 and n2 is 200 round to 90, while piece
    // stays the whole circle.
    if (r.size() == 1) {
        if (!cpiece::ArcBetween(r[0].point, p, arc, n1) || !cpiece::ArcBetween(p, r[0].point, arc, n2))
            return 1;
        count = 2;
        return -1;
    }
    auto neighbour = [&](const rxyzcoord_record& from, const rxyzcoord_record& to,
                         arctype_record& out) {
        if (!cpiece::ArcBetween(from, to, arc, out))
            return false;
        if (cpiece::ArcHolds(out, p))
            return cpiece::ArcBetween(to, from, arc, out);
        return true;
    };
    const size_t n = r.size();
    if (n == 2) {
        if (!cpiece::ThroughThree(r[0].point, p, r[1].point, piece))
            return 1;
        count = neighbour(r[1].point, r[0].point, n1) ? 1 : 0;
        return 3;
    }
    for (size_t k = 0; k + 1 < n; ++k) {
        const Split& a = r[k];
        const Split& b = r[k + 1];
        arctype_record between{};
        if (!cpiece::ArcBetween(b.point, a.point, arc, between) || !cpiece::ArcHolds(between, p))
            continue;
        if (!cpiece::ThroughThree(b.point, p, a.point, piece))
            return 1;
        // The neighbours wrap round the list, since a circle has no first or last cut. With three
        // cuts, c and q are the same record, reached from opposite sides.
        const Split& c = k + 2 < n ? r[k + 2] : r[0];
        const Split& q = k >= 1 ? r[k - 1] : r[n - 1];
        std::vector<arctype_record> found;
        arctype_record x{};
        if (neighbour(c.point, b.point, x))
            found.push_back(x);
        if (neighbour(q.point, a.point, x))
            found.push_back(x);
        return cpiece::TakeNeighbours(found, n1, n2, count);
    }
    // The loop does not look at the gap between the highest and the lowest cut, which spans the
    // zero direction. With cuts at 300, 200 and 100 and p at 10, p lies below the lowest key, so
    // the piece joins 300 and 100 through p.
    const double pa = ArcKey(arc, p, false);
    if (pa < r[n - 1].key || pa > r[0].key) {
        if (!cpiece::ThroughThree(r[0].point, p, r[n - 1].point, piece))
            return 1;
        std::vector<arctype_record> found;
        arctype_record x{};
        if (neighbour(r[1].point, r[0].point, x))
            found.push_back(x);
        if (neighbour(r[n - 2].point, r[n - 1].point, x))
            found.push_back(x);
        return cpiece::TakeNeighbours(found, n1, n2, count);
    }
    cpiece::ArcBetween(r[n - 1].point, r[n - 2].point, arc, piece);
    return 3;
}

int CContourChainer::FindCirclePiecesAt(const arctype_record& arc, int selfId,
                                        const rxyzcoord_record& p, const rxyzcoord_record& q,
                                        arctype_record& piece, arctype_record& piece2,
                                        arctype_record& piece3, arctype_record& piece4,
                                        int& count)
{
    piece = arc;
    piece2 = piece3 = piece4 = arc;
    // Radius 0 marks a piece as empty, and OfferArcPieceFrom refuses it. Callers may thus offer
    // pieces that were not filled in.
    piece2.radius = piece3.radius = piece4.radius = 0.0;
    count = 0;
    CTavArc self(arc);
    // Cuts at p must stay in the list here, because the pieces are found by looking up the records
    // at p and q.
    CollectSplits(self, selfId, p, 0, 2, false, 0.0);
    if (m_splitPieces.empty())
        return 1;
    if (!cpiece::IsFull(arc))
        return 3;
    SortSplits();
    const auto& r = m_splitPieces;
    const size_t n = r.size();
    // The arc from one record to another, or the other way round when the
    // given point lies on it; empty when the two coincide.
    auto arcAvoiding = [&](const rxyzcoord_record& from, const rxyzcoord_record& to,
                           const rxyzcoord_record& avoid) {
        arctype_record out = arc;
        if (!cpiece::ArcBetween(from, to, arc, out)) {
            out.radius = 0.0;
            return out;
        }
        if (cpiece::ArcHolds(out, avoid))
            cpiece::ArcBetween(to, from, arc, out);
        return out;
    };
    auto arcFromTo = [&](const rxyzcoord_record& from, const rxyzcoord_record& to) {
        arctype_record out = arc;
        if (!cpiece::ArcBetween(from, to, arc, out))
            out.radius = 0.0;
        return out;
    };
    if (n == 1) {
        piece2 = arcFromTo(r[0].point, p);
        piece3 = arcFromTo(p, r[0].point);
        return -1;
    }
    if (n == 2) {
        piece = arcFromTo(r[0].point, r[1].point);
        piece2 = arcFromTo(r[1].point, r[0].point);
        count = 1;
        return 3;
    }
    auto find = [&](const rxyzcoord_record& point) {
        for (size_t k = 0; k < n; ++k)
            if (cpiece::Same(r[k].point, point))
                return static_cast<int>(k);
        return -1;
    };
    // The two arcs from the record k to the records before and after it
    // (round the circle), each kept off the other neighbour.
    auto around = [&](int k, arctype_record& toNext, arctype_record& toPrevious,
                      rxyzcoord_record& previous, rxyzcoord_record& next) {
        const size_t i = static_cast<size_t>(k);
        previous = r[i == 0 ? n - 1 : i - 1].point;
        next = r[(i + 1) % n].point;
        toNext = arcAvoiding(r[i].point, next, previous);
        toPrevious = arcAvoiding(r[i].point, previous, next);
    };
    rxyzcoord_record previous{}, next{};
    if (const int at = find(p); at >= 0) {
        around(at, piece2, piece3, previous, next);
        if (n == 3) {
            piece = arcAvoiding(next, previous, p);
            count = 3;
        } else {
            piece = piece3;
            count = 1;
        }
    }
    // A record at q replaces piece with one of the arcs beside q and raises count to 4, whatever
    // the lookup of p had set. If neither point is a cut, count stays 0.
    if (const int at = find(q); at >= 0) {
        around(at, piece4, piece, previous, next);
        count = 4;
    }
    return 3;
}

void CContourChainer::SplitLineAtPoint(const CLineData& line, const rxyzcoord_record& p,
                                       CLineData& a, CLineData& b)
{
    // Both halves start at p, so a caller that goes on from p has them in walking order already.
    a = CLineData{p, line.start};
    b = CLineData{p, line.end};
}

void CContourChainer::SplitArcAtPoint(const arctype_record& arc, const rxyzcoord_record& p,
                                      arctype_record& a, arctype_record& b)
{
    rxyzcoord_record s{}, t{};
    ComputeArcEnds(arc, &s, &t);
    // Both halves keep the arc's counter-clockwise sense: a ends at p and b starts there. An arc
    // from 30 to 120 split at 70 gives 30 to 70 and 70 to 120.
    a = b = arc;
    // A piece of no length is left as the whole arc's record marked empty
    // (radius 0) so that the offer refuses it.
    if (!cpiece::ArcBetween(s, p, arc, a))
        a.radius = 0.0;
    if (!cpiece::ArcBetween(p, t, arc, b))
        b.radius = 0.0;
}
