// The chainer's walkers and branch search: the entities meeting the current
// piece are sorted into branch entities (met at their own end) and crossing
// entities; the crossing ones are offered piece by piece, and a single branch
// is followed without a pick. Following runs as a loop, one turn per piece,
// so that a long polyline is chained in constant stack depth.
#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathLines.h"

namespace detail_ChainerWalkers {

constexpr double kTol = 1e-05;

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b, double t = kTol)
{
    return IsSamePoint(a, b, t);
}

// The cast is unchecked, so the caller must have made sure that the type is ENTITY_LINE.
CLineData LineOf(const CTavEntity& e)
{
    const auto& l = static_cast<const CTavLine&>(e);
    return CLineData{l.StartPoint(), l.EndPoint()};
}

bool IsFullCircle(const CTavEntity& e)
{
    return e.GetType() == ENTITY_ARC && static_cast<const CTavArc&>(e).IsFullCircle() != 0;
}

bool AnglesMeet(double a, double b, double tolerance)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    if (d > 180.0)
        d = 360.0 - d;
    return d < tolerance;
}

// The intersection points of the working copy with e; with none, the ends
// that the caller's comparison finds.
int Intersections(CTavEntity& work, CTavEntity& e, rxyzcoord_record& p0, rxyzcoord_record& p1)
{
    const int n = work.IntersectAt(p0, p1, &e, 0, nullptr);
    // A negative result is treated as no meeting, so callers need only tell zero from a number of
    // points.
    return n < 0 ? 0 : n;
}

// Where e meets the working line: their crossings, else the end of e that
// lies on an end of the line (one point). 0 when they do not meet.
int LineTouches(CTavEntity& work, CTavEntity& e, const CLineData& line, double t,
                rxyzcoord_record& p0, rxyzcoord_record& p1)
{
    const int n = Intersections(work, e, p0, p1);
    if (n != 0)
        return n;
    // Lines laid end to end are one case where a shared end matters more than a crossing. The
    // point returned is the end of e itself, which may lie up to t away from the line's end; p1 is
    // not written.
    rxyzcoord_record es{}, ee{};
    e.GetStartPoint(es);
    e.GetEndPoint(ee);
    if (Same(es, line.start, t) || Same(es, line.end, t))
        p0 = es;
    else if (Same(ee, line.end, t) || Same(ee, line.start, t))
        p0 = ee;
    else
        return 0;
    return 1;
}

}  // namespace detail_ChainerWalkers

namespace cwalk = detail_ChainerWalkers;

// ---- collect ------------------------------------------------------------------------

void CContourChainer::CollectAtLine(const CLineData& line, int skipUsed)
{
    // The collector is given no id for the piece's own entity, so with skipUsed set it is the used
    // list that keeps that entity from meeting itself. Results are appended to m_branchEntities
    // and m_endEntities, which are not cleared here.
    m_splitPieces.clear();
    const double t = GetChainingTolerance();
    CTavLine work(line.start, line.end);
    for (auto& owned : m_owner->Entities()) {
        CTavEntity& e = *owned;
        if (!IsEligible(e) || (skipUsed != 0 && IsUsedId(static_cast<unsigned>(e.GetId()))))
            continue;
        if (BoxesApart(work, e, t))
            continue;
        rxyzcoord_record p0{}, p1{};
        const int n = cwalk::LineTouches(work, e, line, t, p0, p1);
        if (n != 0)
            SortMeetingEntity(e, n, p0, p1, t);
    }
}

// Despite its name, m_endEntities takes the entities crossed away from their own ends. A full
// circle has no end to be met at and goes there directly. With two points, both must be ends of e,
// as when two arcs close a lens; one end and one inner crossing still make it a crossing entity.
void CContourChainer::SortMeetingEntity(CTavEntity& e, int n, const rxyzcoord_record& p0,
                                        const rxyzcoord_record& p1, double t)
{
    if (cwalk::IsFullCircle(e))
        m_endEntities.push_back(&e);
    else if (n == 1)
        e.IsEndPoint(p0, t) != 0 ? AddBranchEntity(&e) : m_endEntities.push_back(&e);
    else
        (e.IsEndPoint(p0, t) != 0 && e.IsEndPoint(p1, t) != 0) ? AddBranchEntity(&e)
                                                               : m_endEntities.push_back(&e);
}

void CContourChainer::CollectAtArc(const arctype_record& arc, int skipUsed)
{
    m_splitPieces.clear();
    const double t = GetChainingTolerance();
    CTavArc work(arc);
    rxyzcoord_record cs{}, ce{};
    ComputeArcEnds(arc, &cs, &ce);
    for (auto& owned : m_owner->Entities()) {
        CTavEntity& e = *owned;
        if (!IsEligible(e) || (skipUsed != 0 && IsUsedId(static_cast<unsigned>(e.GetId()))))
            continue;
        if (BoxesApart(work, e, t))
            continue;
        rxyzcoord_record p0{}, p1{};
        const int n = cwalk::Intersections(work, e, p0, p1);
        if (n == 0) {
            // Without a crossing, only an open arc can still count as a branch, by sharing an end
            // with this one. Lines need a reported intersection to be collected here.
            if (e.GetType() != ENTITY_ARC || cwalk::IsFullCircle(e))
                continue;
            rxyzcoord_record es{}, ee{};
            e.GetStartPoint(es);
            e.GetEndPoint(ee);
            if (cwalk::Same(es, cs, t) || cwalk::Same(es, ce, t) || cwalk::Same(ee, cs, t) || cwalk::Same(ee, ce, t))
                AddBranchEntity(&e);
            continue;
        }
        SortMeetingEntity(e, n, p0, p1, t);
    }
}

// ---- offering pieces --------------------------------------------------------------------

void CContourChainer::OfferLinePieceFrom(platform::DeviceContext* dc, CLineData piece,
                                         const rxyzcoord_record& e1, const rxyzcoord_record& e2,
                                         bool arrowAlways, int sourceId)
{
    if (cwalk::Same(piece.start, piece.end))
        return;
    // The piece is turned to start on an end of the current piece, since it is walked away from
    // there. If the current line ends at (10,0), a piece from (10,5) to (10,0) is offered as
    // (10,0) to (10,5).
    if (cwalk::Same(piece.end, e1) || cwalk::Same(piece.end, e2))
        std::swap(piece.start, piece.end);
    const int id = AddCandidateLine(dc, piece, sourceId);
    if (arrowAlways || id != 0)
        DrawLineArrow(dc, piece);
}

void CContourChainer::OfferArcPieceFrom(platform::DeviceContext* dc, const arctype_record& piece,
                                        const rxyzcoord_record& reference, double tolerance,
                                        bool arrowAlways, int sourceId)
{
    // Radius 0 is the mark for an empty piece left by SplitArcAtPoint and FindCirclePiecesAt, so
    // callers can pass their results on unchecked.
    if (piece.radius <= 0.0)
        return;
    const double angle = GetAngle(1, rxyzcoord_record{piece.cx, piece.cy, 0.0}, reference);
    // The flag gives the walking direction: 2 from the arc's start to its end, 1 from its end to
    // its start. A piece that starts at the reference point gets 2; for a reference at 70 degrees,
    // the piece 70 to 120 gets 2 and the piece 30 to 70 gets 1. The tolerance is in degrees.
    const int flag = cwalk::AnglesMeet(angle, piece.start_angle, tolerance) ? 2 : 1;
    const int id = AddCandidateArc(dc, piece, flag, sourceId);
    if (arrowAlways || id != 0)
        DrawArcArrow(dc, piece, flag);
}

void CContourChainer::LineBranchAt(platform::DeviceContext* dc, CTavEntity& x,
                                   const rxyzcoord_record& p, const rxyzcoord_record& e1,
                                   const rxyzcoord_record& e2, bool arrowAlways)
{
    const CLineData whole = cwalk::LineOf(x);
    CLineData piece, n1, n2, a, b;
    int count = 0;
    // The search drops a cut at p itself, so the piece found reaches across p and can be split
    // into the two ways that leave it. For a line from y = 0 to y = 10 cut at 8, with p at 3, the
    // piece spans 0 to 8 and the offers are 3 to 8 and 3 to 0.
    const CLineData source =
        FindLinePiece(whole, x.GetId(), p, 1, piece, n1, n2, count) == 1 ? whole : piece;
    SplitLineAtPoint(source, p, a, b);
    OfferLinePieceFrom(dc, a, e1, e2, arrowAlways, x.GetId());
    OfferLinePieceFrom(dc, b, e1, e2, arrowAlways, x.GetId());
}

void CContourChainer::ArcBranchAt(platform::DeviceContext* dc, CTavEntity& x,
                                  const rxyzcoord_record& p, double tolerance, bool arrowAlways)
{
    const arctype_record whole = static_cast<CTavArc&>(x).GetArcData();
    arctype_record piece{}, n1{}, n2{}, a{}, b{};
    int count = 0;
    // As with lines, the piece is split at p into the two ways on. An arc nobody else cuts is
    // split whole. The search drops the cut at p only for entities that meet the arc once.
    const arctype_record source =
        FindArcPiece(whole, x.GetId(), p, 1, piece, n1, n2, count) == 1 ? whole : piece;
    SplitArcAtPoint(source, p, a, b);
    OfferArcPieceFrom(dc, a, p, tolerance, arrowAlways, x.GetId());
    OfferArcPieceFrom(dc, b, p, tolerance, arrowAlways, x.GetId());
}

void CContourChainer::CircleBranchAt(platform::DeviceContext* dc, CTavEntity& x,
                                     const rxyzcoord_record& p, const rxyzcoord_record& reference,
                                     bool arrowAlways)
{
    const arctype_record whole = static_cast<CTavArc&>(x).GetArcData();
    arctype_record piece{}, n1{}, n2{}, a{}, b{};
    int count = 0;
    const int result = FindCirclePiece(whole, x.GetId(), p, piece, n1, n2, count);
    if (result == 1)
        return;
    // For the result 3 the piece spans p and is split there. For -1 the search has already used p
    // as a cut, so n1 and n2 are the two ways round to the single cut. A circle that nothing cuts
    // elsewhere offers nothing.
    if (result == 3) {
        SplitArcAtPoint(piece, p, a, b);
    } else {
        a = n1;
        b = n2;
    }
    OfferArcPieceFrom(dc, a, reference, cwalk::kTol, arrowAlways, x.GetId());
    OfferArcPieceFrom(dc, b, reference, cwalk::kTol, arrowAlways, x.GetId());
}

void CContourChainer::TwoPointArcBranch(platform::DeviceContext* dc, CTavEntity& x,
                                        const rxyzcoord_record& p, const rxyzcoord_record& q,
                                        bool arrowAlways)
{
    const arctype_record whole = static_cast<CTavArc&>(x).GetArcData();
    arctype_record piece{}, n1{}, n2{}, a{}, b{};
    int count = 0;
    // The search runs at p, the end of the current piece, while the split and the direction test
    // use q, the intersection point as computed. An open arc passes through FindCirclePiece to
    // FindArcPiece with used entities counted as cuts; if nothing cuts it, piece is the whole arc
    // and is still split.
    if (FindCirclePiece(whole, x.GetId(), p, piece, n1, n2, count) == -1) {
        a = n1;
        b = n2;
    } else {
        SplitArcAtPoint(piece, q, a, b);
    }
    OfferArcPieceFrom(dc, a, q, cwalk::kTol, arrowAlways, x.GetId());
    OfferArcPieceFrom(dc, b, q, cwalk::kTol, arrowAlways, x.GetId());
}

// A line that meets another entity twice, at an end of the current arc: the
// pieces around the arc's end, counted with the used entities too so that
// the arc's own entity cuts the line.
void CContourChainer::DoubleCrossingLineBranch(platform::DeviceContext* dc, CTavEntity& x,
                                               const rxyzcoord_record& p,
                                               const rxyzcoord_record& cs,
                                               const rxyzcoord_record& ce)
{
    const CLineData whole = cwalk::LineOf(x);
    CLineData piece, n1, n2;
    int count = 0;
    const int result = FindLinePiece(whole, x.GetId(), p, 0, piece, n1, n2, count);
    bool touchingOnly = false;
    if (result == 1) {
        SplitLineAtPoint(whole, p, n1, n2);
    } else if (count == 2) {
        if (cwalk::Same(piece.end, cs) || cwalk::Same(piece.end, ce))
            std::swap(piece.start, piece.end);
        if (IsPointOnSegment(piece.start, piece.end, p)) {
            // The halves overwrite the neighbours held in n1 and n2, so the loop at the end offers
            // the two ways out of p and not the pieces farther along the line.
            SplitLineAtPoint(piece, p, n1, n2);
        } else {
            OfferLinePieceFrom(dc, piece, cs, ce, false, x.GetId());
            touchingOnly = true;
        }
    } else if (count == 1 || IsPointOnSegment(piece.start, piece.end, p)) {
        // With no neighbour the piece itself is split like a lone one.
        SplitLineAtPoint(piece, p, n1, n2);
    } else {
        return;
    }
    auto touches = [&](const CLineData& l) {
        return cwalk::Same(l.end, cs) || cwalk::Same(l.end, ce) || cwalk::Same(l.start, cs) ||
               cwalk::Same(l.start, ce);
    };
    for (const CLineData& n : {n1, n2})
        if (!touchingOnly || touches(n))
            OfferLinePieceFrom(dc, n, cs, ce, false, x.GetId());
}

bool CContourChainer::CirclePairBranch(platform::DeviceContext* dc, CTavEntity& x,
                                       const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                       int kind)
{
    // A true result tells WalkFromArc to try the next entity against this circle; false ends the
    // work on it. The kind is 0 for a single meeting point, 1 or 2 when the first of two points is
    // the arc's start or end, and 3 when only the second one is at an end.
    const arctype_record whole = static_cast<CTavArc&>(x).GetArcData();
    arctype_record piece{}, piece2{}, piece3{}, piece4{};
    int count = 0;
    const int result =
        FindCirclePiecesAt(whole, x.GetId(), p1, p2, piece, piece2, piece3, piece4, count);
    // This test comes before the one for an uncut circle, so kind 1 asks for another entity
    // whenever count is 0, including the results 1 and -1.
    if (kind == 1 && count == 0)
        return true;
    if (result == 1)
        return false;
    if (kind == 2 && result == 3 && count == 0)
        return true;
    // The arcs beside the second point are judged from that point, or their walking direction
    // would be measured at the wrong end. A single meeting has just the one junction, p1.
    const rxyzcoord_record& far = kind == 0 ? p1 : p2;
    if (result == 3) {
        // With two cuts the circle falls into two arcs, returned in piece and piece2. Moving piece
        // to piece3 lets the two offers at the end cover both of them; with count 0 those offers
        // are refused because the radius is 0.
        if (count == 1)
            piece3 = piece;
        if (count >= 2)
            OfferArcPieceFrom(dc, piece, far, cwalk::kTol, true, x.GetId());
        if (count == 4)
            OfferArcPieceFrom(dc, piece4, far, cwalk::kTol, true, x.GetId());
    }
    OfferArcPieceFrom(dc, piece2, p1, cwalk::kTol, true, x.GetId());
    OfferArcPieceFrom(dc, piece3, p1, cwalk::kTol, true, x.GetId());
    return false;
}

// ---- walks ------------------------------------------------------------------------------

void CContourChainer::WalkFromLine(const CLineData& line, platform::DeviceContext* dc)
{
    const double t = GetChainingTolerance();
    CTavLine work(line.start, line.end);
    // The walk runs over a copy, so it does not depend on m_endEntities staying unchanged while
    // pieces are offered.
    const std::vector<CTavEntity*> crossing = m_endEntities;
    for (CTavEntity* x : crossing) {
        const bool xLine = x->GetType() == ENTITY_LINE;
        const bool xCircle = cwalk::IsFullCircle(*x);
        for (auto& owned : m_owner->Entities()) {
            // Used entities are not skipped here, unlike in the collectors: the entity that meets
            // x at the line's end is often the one the current line was cut from.
            CTavEntity& e = *owned;
            if (!IsEligible(e) || e.GetId() == x->GetId())
                continue;
            if (BoxesApart(*x, e, t))
                continue;
            rxyzcoord_record p0{}, p1{};
            const int n = cwalk::Intersections(*x, e, p0, p1);
            if (n == 0)
                continue;
            const int at0 = work.IsEndPoint(p0, t);
            const int at1 = n == 2 ? work.IsEndPoint(p1, t) : 0;
            // IsEndPoint answers 1 for the start, 2 for the end and 0 for neither. The line's own
            // end is used in place of the computed point, so that offered line pieces join the
            // chain exactly.
            auto end = [&](int at) { return at == 1 ? line.start : line.end; };
            if (n == 1) {
                if (at0 == 0)
                    continue;
                const rxyzcoord_record p = end(at0);
                if (xLine)
                    LineBranchAt(dc, *x, p, line.start, line.end, true);
                else if (xCircle)
                    CircleBranchAt(dc, *x, p, p, true);
                else
                    ArcBranchAt(dc, *x, p, at0 == 1 ? t : cwalk::kTol, true);
                break;
            }
            if (at0 == 0 && at1 == 0)
                continue;
            if (xCircle) {
                // A circle is offered from one junction only; when both ends of the line lie on
                // it, the start is taken.
                const rxyzcoord_record p = (at0 == 1 || at1 == 1) ? line.start : line.end;
                CircleBranchAt(dc, *x, p, p, true);
                break;
            }
            if (at0 != 0) {
                if (xLine)
                    LineBranchAt(dc, *x, end(at0), line.start, line.end, false);
                else
                    TwoPointArcBranch(dc, *x, end(at0), p0, false);
            }
            // The search for x ends only when the second point is at an end of the line. After a
            // hit on the first point alone, later entities may still offer pieces of x, which is
            // why these calls ask for an arrow only when the candidate call returns a nonzero id.
            if (at1 == 0)
                continue;
            if (xLine)
                LineBranchAt(dc, *x, end(at1), line.start, line.end, false);
            else
                TwoPointArcBranch(dc, *x, end(at1), p1, false);
            break;
        }
    }
}

void CContourChainer::WalkFromArc(const arctype_record& arc, platform::DeviceContext* dc)
{
    const double t = GetChainingTolerance();
    CTavArc work(arc);
    rxyzcoord_record cs{}, ce{};
    ComputeArcEnds(arc, &cs, &ce);
    // The same scheme as WalkFromLine, with two differences: a line crossed twice and a full
    // circle each have their own handling, because the arc's entity can cut either of them at both
    // of its ends.
    const std::vector<CTavEntity*> crossing = m_endEntities;
    for (CTavEntity* x : crossing) {
        const bool xLine = x->GetType() == ENTITY_LINE;
        const bool xCircle = cwalk::IsFullCircle(*x);
        for (auto& owned : m_owner->Entities()) {
            CTavEntity& e = *owned;
            if (!IsEligible(e) || e.GetId() == x->GetId())
                continue;
            if (BoxesApart(*x, e, t))
                continue;
            rxyzcoord_record p0{}, p1{};
            const int n = cwalk::Intersections(*x, e, p0, p1);
            if (n == 0)
                continue;
            const int at0 = work.IsEndPoint(p0, t);
            const int at1 = n == 2 ? work.IsEndPoint(p1, t) : 0;
            auto end = [&](int at) { return at == 1 ? cs : ce; };
            if (n == 1) {
                if (at0 == 0)
                    continue;
                const rxyzcoord_record p = end(at0);
                if (xLine)
                    LineBranchAt(dc, *x, p, cs, ce, true);
                else if (xCircle)
                    CirclePairBranch(dc, *x, p, p0, 0);
                else
                    ArcBranchAt(dc, *x, p, cwalk::kTol, true);
                break;
            }
            if (at0 == 0 && at1 == 0)
                continue;
            if (xLine) {
                // The pieces are worked out from a single end of the arc, the start if either
                // point is there. Both ends are still passed, to turn the pieces so that they
                // start on the arc.
                DoubleCrossingLineBranch(dc, *x, (at0 == 1 || at1 == 1) ? cs : ce, cs, ce);
                break;
            }
            if (xCircle) {
                // The first point decides the kind, and the second is consulted only when the
                // first is at no end. With at0 = 0 and at1 = 2 the kind is 3 and the search starts
                // from ce, with cs as the other end.
                const int kind = at0 == 1 ? 1 : at0 == 2 ? 2 : 3;
                const bool fromEnd = kind == 2 || (kind == 3 && at1 == 2);
                const rxyzcoord_record first = fromEnd ? ce : cs;
                const rxyzcoord_record second = fromEnd ? cs : ce;
                if (CirclePairBranch(dc, *x, first, second, kind))
                    continue;
                break;
            }
            if (at0 != 0)
                TwoPointArcBranch(dc, *x, end(at0), p0, false);
            if (at1 == 0)
                continue;
            TwoPointArcBranch(dc, *x, end(at1), p1, false);
            break;
        }
    }
}

// ---- branch search ------------------------------------------------------------------------

void CContourChainer::PieceEnds(const Piece& piece, rxyzcoord_record& p1,
                                rxyzcoord_record& p2) const
{
    if (piece.isArc) {
        ComputeArcEnds(piece.arc, &p1, &p2);
    } else {
        p1 = piece.line.start;
        p2 = piece.line.end;
    }
}

void CContourChainer::CollectAndWalk(const Piece& piece, platform::DeviceContext* dc)
{
    // Collecting has to come first, since the walk reads the crossing entities it leaves in
    // m_endEntities. The 1 leaves out the entities already used, the piece's own among them.
    if (piece.isArc) {
        CollectAtArc(piece.arc, 1);
        WalkFromArc(piece.arc, dc);
    } else {
        CollectAtLine(piece.line, 1);
        WalkFromLine(piece.line, dc);
    }
}

int CContourChainer::Branch(Piece piece, platform::DeviceContext* dc)
{
    for (;;) {
        // With no branch left, the chain is complete unless crossing entities were collected;
        // their pieces have been offered by the walk, so the choice falls to the next pick.
        if (m_branchEntities.empty())
            return m_endEntities.empty() ? CHAIN_COMPLETE : CHAIN_CANDIDATES;
        // A branch is followed unasked only when there is no alternative: one branch, no crossing
        // entity and no candidate waiting. This also means that m_endEntities is empty whenever
        // FollowBranch collects again.
        if (m_branchEntities.size() != 1 || !m_endEntities.empty() || !m_candidates.empty())
            return OfferBranches(piece, dc);
        const FollowOutcome outcome = FollowBranch(piece, dc);
        if (!outcome.goOn)
            return outcome.result;
        piece = outcome.next;
    }
}

int CContourChainer::OfferBranches(const Piece& piece, platform::DeviceContext* dc)
{
    const double t = GetChainingTolerance();
    rxyzcoord_record p1{}, p2{};
    PieceEnds(piece, p1, p2);
    for (CTavEntity* e : m_branchEntities) {
        // If neither end matched within tolerance, p2 would be taken, so this relies on the entity
        // having been collected for this same piece.
        const rxyzcoord_record junction = e->IsEndPoint(p1, t) != 0 ? p1 : p2;
        if (e->GetType() == ENTITY_LINE) {
            CLineData pc, n1, n2;
            int count = 0;
            // The result code can be ignored: when nothing cuts the line, the piece returned is
            // the whole line.
            FindLinePiece(cwalk::LineOf(*e), e->GetId(), junction, 0, pc, n1, n2, count);
            if (cwalk::Same(pc.end, p1) || cwalk::Same(pc.end, p2))
                std::swap(pc.start, pc.end);
            AddCandidateLine(dc, pc, e->GetId());
            DrawLineArrow(dc, pc);
        } else {
            arctype_record pc{}, n1{}, n2{};
            int count = 0;
            FindArcPiece(static_cast<CTavArc*>(e)->GetArcData(), e->GetId(), junction, 0, pc, n1,
                         n2, count);
            // The direction comes from the cut piece and not from the whole entity, because the
            // piece may start elsewhere: 2 if it starts at the junction, otherwise 1.
            const int flag = CTavArc(pc).IsEndPoint(junction, t) == 1 ? 2 : 1;
            AddCandidateArc(dc, pc, flag, e->GetId());
            DrawArcArrow(dc, pc, flag);
        }
    }
    return CHAIN_CANDIDATES;
}

CContourChainer::FollowOutcome CContourChainer::FollowBranch(const Piece& piece,
                                                             platform::DeviceContext* dc)
{
    const double t = GetChainingTolerance();
    CTavEntity* e = m_branchEntities.front();
    // The entity is taken out of the list and marked as used before CollectAndWalk runs at the
    // end. Otherwise the next collection would add to the old branch and find the entity meeting
    // its own piece.
    m_branchEntities.clear();
    AddUsedId(static_cast<unsigned>(e->GetId()));
    rxyzcoord_record p1{}, p2{};
    PieceEnds(piece, p1, p2);
    const rxyzcoord_record junction = e->IsEndPoint(p1, t) != 0 ? p1 : p2;
    FollowOutcome out;
    if (e->GetType() == ENTITY_LINE) {
        CLineData pc, n1, n2;
        int count = 0;
        // Used entities cut as well, so a line running back across the chain is stopped there. The
        // cut at the junction is dropped by the search and does not count.
        const int found = FindLinePiece(cwalk::LineOf(*e), e->GetId(), junction, 0, pc, n1, n2, count);
        if (cwalk::Same(pc.end, p1) || cwalk::Same(pc.end, p2))
            std::swap(pc.start, pc.end);
        // Neighbours on both sides mean that the junction is inside the line and the way on is not
        // settled. The piece is offered as a candidate and nothing is chained.
        if (count == 2) {
            AddCandidateLine(dc, pc, e->GetId());
            DrawLineArrow(dc, pc);
            out.result = CHAIN_BAD_STEP;
            return out;
        }
        // A piece lying on a member already chained is never chained twice.
        if (IsLineShown(pc, true)) {
            out.result = CHAIN_COMPLETE;
            return out;
        }
        const int code = AddChainLine(dc, pc);
        // A result of 1 means that nothing meets the line except at the junction, so there is no
        // next piece. The line is still added to the chain first, and completion is reported
        // whatever code the adding gave.
        if (found == 1 || code == CHAIN_COMPLETE || code == CHAIN_RUNS_INTO_ITSELF) {
            out.result = found == 1 ? CHAIN_COMPLETE : code;
            return out;
        }
        // One neighbour means that the line goes on past the cut where this piece stops. For a
        // line from x = 0 to x = 10 entered at 0 and cut at 6, 0 to 6 is chained and 6 to 10 is
        // offered, turned to start at 6.
        if (count == 1) {
            if (cwalk::Same(n1.end, pc.start) || cwalk::Same(n1.end, pc.end))
                std::swap(n1.start, n1.end);
            AddCandidateLine(dc, n1, e->GetId());
            DrawLineArrow(dc, n1);
        }
        out.next.line = pc;
    } else {
        const arctype_record whole = static_cast<CTavArc*>(e)->GetArcData();
        arctype_record pc{}, n1{}, n2{};
        int count = 0;
        const int found = FindArcPiece(whole, e->GetId(), junction, 0, pc, n1, n2, count);
        // The direction is read from the whole arc: entered at its start it is 2, at its end 1. It
        // is stored before the arc is added, since AddChainArc is not given a direction.
        const int direction = e->IsEndPoint(junction, t) == 1 ? 2 : 1;
        m_arcDirection = direction;
        if (found == -1 || count == 2) {
            AddCandidateArc(dc, pc, direction, e->GetId());
            DrawArcArrow(dc, pc, direction);
            out.result = CHAIN_BAD_STEP;
            return out;
        }
        if (IsArcShown(pc, true)) {
            out.result = CHAIN_COMPLETE;
            return out;
        }
        const int code = AddChainArc(dc, found == 1 ? whole : pc);
        if (found == 1 || code == CHAIN_COMPLETE || code == CHAIN_RUNS_INTO_ITSELF) {
            out.result = found == 1 ? CHAIN_COMPLETE : code;
            return out;
        }
        if (count == 1) {
            // A neighbour that starts where the chained piece stops is walked forwards. For an arc
            // from 0 to 180 entered at 0 and cut at 120, the neighbour 120 to 180 gets 2; entered
            // at 180, the neighbour 0 to 120 gets 1.
            const int flag = cwalk::AnglesMeet(n1.start_angle, pc.start_angle, cwalk::kTol) ||
                                     cwalk::AnglesMeet(n1.start_angle, pc.end_angle, cwalk::kTol)
                                 ? 2
                                 : 1;
            AddCandidateArc(dc, n1, flag, e->GetId());
            DrawArcArrow(dc, n1, flag);
        }
        out.next.isArc = true;
        out.next.arc = pc;
    }
    // This refills the branch and crossing lists for the new piece, which Branch examines on its
    // next turn. It must therefore run before control goes back to the loop.
    CollectAndWalk(out.next, dc);
    out.goOn = true;
    return out;
}

// ---- continuing after a pick -----------------------------------------------------------------

int CContourChainer::ContinueAfterLinePick(platform::DeviceContext* dc, const CLineData& last,
                                           CTavEntity* d)
{
    const double t = GetChainingTolerance();
    m_splitPieces.clear();
    CTavLine work(last.start, last.end);
    for (auto& owned : m_owner->Entities()) {
        CTavEntity& e = *owned;
        // The picked entity is left out by its id because its remaining part is offered separately
        // below; as an ordinary meeting entity it would touch its own piece.
        if (!IsEligible(e) || e.GetId() == d->GetId() || IsUsedId(static_cast<unsigned>(e.GetId())))
            continue;
        if (BoxesApart(work, e, t))
            continue;
        rxyzcoord_record p0{}, p1{};
        const int n = cwalk::LineTouches(work, e, last, t, p0, p1);
        if (n == 0)
            continue;
        if (cwalk::IsFullCircle(e)) {
            // Walking goes on from last.end, so what meets the piece elsewhere is ignored. The
            // start is where the chain came from.
            if (cwalk::Same(p0, last.end, t))
                m_endEntities.push_back(&e);
        } else if (n == 1 && cwalk::Same(p0, last.end, t)) {
            e.IsEndPoint(p0, t) != 0 ? AddBranchEntity(&e) : m_endEntities.push_back(&e);
        }
    }
    if (d->GetType() == ENTITY_LINE) {
        CLineData a, b;
        SplitLineAtPoint(cwalk::LineOf(*d), last.end, a, b);
        // Both halves of the picked line begin at last.end, and the one holding last.start is
        // already chained. For a line from x = 0 to x = 10 with 0 to 4 picked, the rest is 4 to
        // 10. It is empty when the pick reached the line's own end.
        const CLineData rest = CTavLine(a.start, a.end).IsPointOn(last.start) != 0 ? b : a;
        if (!cwalk::Same(rest.start, rest.end)) {
            CLineData pc, n1, n2;
            int count = 0;
            // The rest is cut again, so the offer stops at the next meeting point: with a cut at
            // 7, the candidate is 4 to 7 and not 4 to 10.
            FindLinePiece(rest, d->GetId(), last.end, 1, pc, n1, n2, count);
            if (cwalk::Same(pc.end, last.end))
                std::swap(pc.start, pc.end);
            AddCandidateLine(dc, pc, d->GetId());
            DrawLineArrow(dc, pc);
        }
    }
    // The walk offers the pieces of the crossing entities before Branch decides, because Branch
    // does not follow a single branch while candidates are waiting.
    WalkFromLine(last, dc);
    Piece piece;
    piece.line = last;
    return Branch(piece, dc);
}

int CContourChainer::ContinueAfterArcPick(platform::DeviceContext* dc, const arctype_record& last,
                                          CTavEntity* d, int direction)
{
    const double t = GetChainingTolerance();
    rxyzcoord_record cs{}, ce{};
    ComputeArcEnds(last, &cs, &ce);
    // p is the end the chain leaves by and q the end it came in at. Direction 1 walks an arc
    // backwards, so it leaves at the start.
    const rxyzcoord_record p = direction == 1 ? cs : ce;
    const rxyzcoord_record q = direction == 1 ? ce : cs;
    m_splitPieces.clear();
    CTavArc work(last);
    for (auto& owned : m_owner->Entities()) {
        CTavEntity& e = *owned;
        if (!IsEligible(e) || e.GetId() == d->GetId() || IsUsedId(static_cast<unsigned>(e.GetId())))
            continue;
        if (BoxesApart(work, e, t))
            continue;
        rxyzcoord_record p0{}, p1{};
        int n = cwalk::Intersections(work, e, p0, p1);
        if (n == 0) {
            rxyzcoord_record es{}, ee{};
            e.GetStartPoint(es);
            e.GetEndPoint(ee);
            // Shared ends stand in for missing intersections and are counted like them. An arc
            // that joins this one at both ends gives n = 2, with its own start in p0 and its end
            // in p1.
            if (cwalk::Same(es, cs, t) || cwalk::Same(es, ce, t)) {
                p0 = es;
                n = 1;
            }
            if (cwalk::Same(ee, ce, t) || cwalk::Same(ee, cs, t)) {
                (n == 0 ? p0 : p1) = ee;
                ++n;
            }
            if (n == 0)
                continue;
        }
        if (cwalk::IsFullCircle(e)) {
            if (cwalk::Same(p0, p, t) || (n == 2 && cwalk::Same(p1, p, t)))
                m_endEntities.push_back(&e);
        } else if (n == 1) {
            if (cwalk::Same(p0, p, t))
                e.IsEndPoint(p0, t) != 0 ? AddBranchEntity(&e) : m_endEntities.push_back(&e);
        } else {
            // An entity met at two points goes to the crossing list without a test against p;
            // WalkFromArc sorts out which of its meetings are at an arc end.
            m_endEntities.push_back(&e);
        }
    }
    // This return comes before the rest of the picked entity is looked at, so that rest is offered
    // only if some other entity was collected.
    if (m_endEntities.empty() && m_branchEntities.empty())
        return CHAIN_COMPLETE;
    const bool dFull = cwalk::IsFullCircle(*d);
    // The picked arc has a part left beyond p only if p is not one of its own ends. A full circle
    // has no ends, so it is let through without that test.
    if (d->GetType() == ENTITY_ARC && (dFull || d->IsEndPoint(p, t) == 0)) {
        const arctype_record whole = static_cast<CTavArc*>(d)->GetArcData();
        arctype_record rest{};
        if (dFull) {
            const arctype_record r1 = ArcRecordFromEndPoints(p, q, rxyzcoord_record{whole.cx, whole.cy, whole.cz}, whole.radius);
            rxyzcoord_record s1{}, e1{};
            ComputeArcEnds(r1, &s1, &e1);
            // Of the two arcs between p and q, one is the picked piece itself. If the arc from p
            // to q has the same start and end as that piece, the opposite one is the rest. This
            // happens for direction 1, where p is the start.
            rest = cwalk::Same(s1, cs) && cwalk::Same(e1, ce)
                       ? ArcRecordFromEndPoints(q, p, rxyzcoord_record{whole.cx, whole.cy, whole.cz}, whole.radius)
                       : r1;
        } else {
            arctype_record a{}, b{};
            SplitArcAtPoint(whole, p, a, b);
            // The half that holds q is the one already chained. An empty first half is recognised
            // by its radius before a test arc is built from it.
            rest = a.radius > 0.0 && CTavArc(a).IsPointOn(q) != 0 ? b : a;
        }
        rxyzcoord_record rs{}, re{};
        ComputeArcEnds(rest, &rs, &re);
        if (rest.radius > 0.0 && !cwalk::Same(rs, re)) {
            arctype_record pc{}, n1{}, n2{};
            int count = 0;
            FindArcPiece(rest, d->GetId(), p, 1, pc, n1, n2, count);
            // The picked direction carries over, since the rest continues round the same circle in
            // the same sense.
            AddCandidateArc(dc, pc, direction, d->GetId());
            DrawArcArrow(dc, pc, direction);
        }
    }
    // As after a line pick, crossing pieces are offered first, so that Branch sees the waiting
    // candidates when it decides whether to follow.
    WalkFromArc(last, dc);
    Piece piece;
    piece.isArc = true;
    piece.arc = last;
    return Branch(piece, dc);
}
