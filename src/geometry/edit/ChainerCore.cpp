// The contour chainer's commands, chain and candidate lists, closure tests,
// snapshots and feedback drawing.
#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/entities/CDcPenScope.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/PointHelpers.h"
#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathLines.h"

namespace detail_ChainerCore {

constexpr int kInteractiveContourId = 20300;
constexpr platform::COLORREF kBlue = platform::RGB(0, 0, 255);
constexpr platform::COLORREF kRed = platform::RGB(255, 0, 0);
constexpr platform::COLORREF kGreen = platform::RGB(0, 255, 0);
// Two device pixels: the overlay draws in device units.
constexpr int kPenWidth = 2;
// Used to tell whether two pieces are the same one. Closing the chain goes by GetChainingTolerance
// instead.
constexpr double kPointTolerance = 1e-05;

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b, double t = kPointTolerance)
{
    return IsSamePoint(a, b, t);
}

// The end angle is left out on purpose of the test: arcs of 0 to 90 and 0 to 180 degrees on one
// circle count as equal here. Angles are compared as plain numbers.
bool SameCircleAndStart(const arctype_record& a, const arctype_record& b)
{
    return Same(rxyzcoord_record{a.cx, a.cy, 0.0}, rxyzcoord_record{b.cx, b.cy, 0.0}) &&
           std::fabs(a.radius - b.radius) < kPointTolerance &&
           std::fabs(a.start_angle - b.start_angle) < kPointTolerance;
}

// The cast is unchecked, so the caller must first have made sure that the entity is a line.
CLineData LineDataOf(const CTavEntity& e)
{
    const auto& l = static_cast<const CTavLine&>(e);
    return CLineData{l.StartPoint(), l.EndPoint()};
}

// 1 when the test holds for a member of the chain or, unless chainOnly, for
// an offered candidate.
template <class Candidates, class Chain, class Test>
int AnyShown(const Candidates& candidates, const Chain& chain, bool chainOnly, const Test& test)
{
    if (!chainOnly)
        for (const auto& c : candidates)
            if (test(*c.entity))
                return 1;
    for (const auto& e : chain)
        if (test(*e))
            return 1;
    return 0;
}

}  // namespace detail_ChainerCore

namespace ccore = detail_ChainerCore;

// A full copy of the state after one step. The entities are clones, so later changes to the chain
// cannot reach them. The used-id set and the branch and end lists are left out; PopSnapshot
// rebuilds the first and empties the others.
struct CContourChainer::Snapshot {
    std::vector<std::unique_ptr<CTavEntity>> chain;
    std::vector<Candidate> candidates;
    std::vector<unsigned> usedIds;
    int arcDirection = 0;
    // Ids count from 1, as in Clear, which leaves 0 free for the AddCandidate methods to report
    // that nothing was added.
    int nextChainId = 1;
    int nextCandidateId = 1;
};

CContourChainer::CContourChainer() = default;
// Defined here, after Snapshot, because destroying the history's unique pointers needs the
// complete type.
CContourChainer::~CContourChainer() = default;

// Empties the chain, the offers and the undo history together. The arc direction keeps its last
// value, so StartOnArc and AppendAutoMember set it before they add an arc.
void CContourChainer::Clear()
{
    m_splitPieces.clear();
    m_chain.clear();
    m_candidates.clear();
    m_history.clear();
    m_branchEntities.clear();
    m_endEntities.clear();
    m_nextCandidateId = 1;
    m_nextChainId = 1;
    m_usedIds.clear();
    m_usedSet.clear();
}

// The chain keeps ownership. The pointers go stale as soon as Clear or PopSnapshot empties the
// chain.
std::vector<CTavEntity*> CContourChainer::GetChainEntities() const
{
    std::vector<CTavEntity*> out;
    for (const auto& e : m_chain)
        out.push_back(e.get());
    return out;
}

// The list is what snapshots copy and the set answers IsUsedId quickly, so both must be updated
// together.
void CContourChainer::AddUsedId(unsigned id)
{
    m_usedIds.push_back(id);
    m_usedSet.insert(id);
}

int CContourChainer::IsUsedId(unsigned id) const
{
    return m_usedSet.count(id) != 0 ? 1 : 0;
}

// A quick test that saves ClosureAt the full intersection. Boxes within t of each other are not
// apart: with t = 0.001, one ending at x = 5 and one starting at 5.0005 still get the full test.
bool CContourChainer::BoxesApart(const CTavEntity& a, const CTavEntity& b, double t)
{
    rxyzcoord_record alo{}, ahi{}, blo{}, bhi{};
    // Without a box nothing can be ruled out, so the answer is false and the caller goes on to the
    // exact test.
    if (!a.GetExtents(alo, ahi) || !b.GetExtents(blo, bhi))
        return false;
    return alo.x > bhi.x + t || blo.x > ahi.x + t || alo.y > bhi.y + t || blo.y > ahi.y + t;
}

// ---- snapshots -----------------------------------------------------------------

void CContourChainer::PushSnapshot()
{
    auto s = std::make_unique<Snapshot>();
    for (const auto& e : m_chain)
        s->chain.push_back(e->Clone());
    for (const auto& c : m_candidates)
        s->candidates.push_back(Candidate{c.entity->Clone(), c.direction, c.sourceId});
    s->usedIds = m_usedIds;
    s->arcDirection = m_arcDirection;
    s->nextChainId = m_nextChainId;
    s->nextCandidateId = m_nextCandidateId;
    m_history.push_back(std::move(s));
}

void CContourChainer::PopSnapshot()
{
    // The last entry is the present state, so going back needs one before it. The first step of a
    // chain therefore cannot be undone.
    if (m_history.size() < 2)
        return;
    m_history.pop_back();
    const Snapshot& s = *m_history.back();
    m_chain.clear();
    m_candidates.clear();
    // Cloned once more instead of moved, because the entry stays in the history and a later step
    // back may restore it again.
    for (const auto& e : s.chain)
        m_chain.push_back(e->Clone());
    for (const auto& c : s.candidates)
        m_candidates.push_back(Candidate{c.entity->Clone(), c.direction, c.sourceId});
    m_usedIds = s.usedIds;
    // Rebuilt from the list, so that ids used in the undone step are free to be taken again.
    m_usedSet = std::unordered_set<unsigned>(m_usedIds.begin(), m_usedIds.end());
    m_arcDirection = s.arcDirection;
    m_nextChainId = s.nextChainId;
    m_nextCandidateId = s.nextCandidateId;
    // Both lists belong to the undone step and are not part of a snapshot, so they start empty.
    m_branchEntities.clear();
    m_endEntities.clear();
}

// ---- Interactive contour ---------------------------------------------------------

int CContourChainer::InteractiveContour(CEntityList& owner, const rxyzcoord_record& point,
                                        platform::DeviceContext* dc, double aperture, int step)
{
    m_owner = &owner;
    // Checked before anything is cleared, so a wrong step number leaves the present chain alone.
    if (step != 1 && step != 2)
        return CHAIN_BAD_STEP;
    // Step 1 starts afresh before the pick, so a miss loses the old chain. A miss in step 2 leaves
    // chain and candidates as they were.
    if (step == 1)
        Clear();
    // Step 2 also needs a line or arc of the drawing under the cursor, even though the candidate
    // is looked up separately below.
    CTavEntity* picked = owner.PickEntity(point, aperture, 0, 0, 0, 0, ccore::kInteractiveContourId);
    if (picked == nullptr)
        return CHAIN_NOTHING_PICKED;
    const int type = picked->GetType();
    if (type != ENTITY_LINE && type != ENTITY_ARC)
        return CHAIN_WRONG_TYPE;
    if (step == 1) {
        AddUsedId(static_cast<unsigned>(picked->GetId()));
        const int result =
            type == ENTITY_LINE ? StartOnLine(point, dc, *picked) : StartOnArc(point, dc, *picked);
        PushSnapshot();
        return result;
    }
    Candidate* candidate = PickCandidate(point, aperture);
    if (candidate == nullptr)
        return CHAIN_NOT_A_CANDIDATE;
    // The candidate was cut from its own source entity, which need not be
    // the entity nearest the cursor where pieces cross.
    CTavEntity* source = owner.FindById(candidate->sourceId);
    // The source may be gone from the drawing since the candidate was offered; the entity under
    // the cursor then takes its place.
    if (source == nullptr)
        source = picked;
    const bool isLine = candidate->entity->GetType() == ENTITY_LINE;
    CLineData line;
    arctype_record arc{};
    if (isLine) {
        line = ccore::LineDataOf(*candidate->entity);
        // The search is limited to the chain, because the picked candidate is still in the
        // candidate list and would find itself.
        if (IsLineShown(line, true))
            return CHAIN_DUPLICATE;
    } else {
        arc = static_cast<CTavArc&>(*candidate->entity).GetArcData();
        if (IsArcShown(arc, true))
            return CHAIN_DUPLICATE;
    }
    // Copied like the line and arc above, because DropCandidates destroys the candidate that this
    // pointer refers to.
    const int direction = candidate->direction;
    int code;
    if (isLine) {
        code = AddChainLine(dc, line);
    } else {
        // Set before the arc is added: AddChainArc stores it as the orientation, and
        // ArcClosesChain uses it to find the free end.
        m_arcDirection = direction;
        code = AddChainArc(dc, arc);
    }
    DropCandidates();
    // The chain has ended, so no new candidates are collected. The snapshot is still taken, so
    // that this last piece can be undone.
    if (code == CHAIN_COMPLETE || code == CHAIN_RUNS_INTO_ITSELF) {
        PushSnapshot();
        return code;
    }
    // A piece next to the first one comes from the entity whose id step 1 has already noted, so
    // the id is not entered twice.
    if (!IsUsedId(static_cast<unsigned>(source->GetId())))
        AddUsedId(static_cast<unsigned>(source->GetId()));
    const int result = isLine ? ContinueAfterLinePick(dc, line, source)
                              : ContinueAfterArcPick(dc, arc, source, direction);
    PushSnapshot();
    // With nothing left to offer the contour counts as complete, whatever the continuing method
    // returned.
    return m_candidates.empty() ? CHAIN_COMPLETE : result;
}

// The id counter runs on, so candidates offered after this get new numbers.
void CContourChainer::DropCandidates()
{
    m_candidates.clear();
    m_branchEntities.clear();
    m_endEntities.clear();
}

// Puts the piece of the line under the pick into the chain and offers the pieces beside it as
// candidates, then goes on with whatever meets the piece's ends.
int CContourChainer::StartOnLine(const rxyzcoord_record& pick, platform::DeviceContext* dc,
                                 CTavEntity& line)
{
    rxyzcoord_record p{};
    line.GetNearestPoint(p, pick);
    CLineData a, b, c;
    int count = 0;
    const CLineData whole = ccore::LineDataOf(line);
    // A result of 1 means there is no piece to choose, so the whole line is added and the chain
    // ends. Otherwise a is the piece at the pick and b and c hold up to two neighbours, as told by
    // count.
    if (FindLinePiece(whole, line.GetId(), p, 0, a, b, c, count) == 1) {
        AddChainLine(dc, whole);
        return CHAIN_COMPLETE;
    }
    AddChainLine(dc, a);
    m_offerSource = line.GetId();
    CLineData* neighbours[2] = {&b, &c};
    for (int i = 0; i < count; ++i) {
        CLineData& n = *neighbours[i];
        // Turns the neighbour so that its end points away from the picked piece. With a =
        // (4,0)-(6,0), the neighbour (0,0)-(4,0) becomes (4,0)-(0,0). The arrow is drawn at the
        // end, and LineClosesChain takes the end as the free one.
        if (ccore::Same(n.end, a.start) || ccore::Same(n.end, a.end))
            std::swap(n.start, n.end);
        AddCandidateLine(dc, n, line.GetId());
        DrawLineArrow(dc, n);
    }
    CollectAtLine(a, 1);
    WalkFromLine(a, dc);
    Piece piece;
    piece.line = a;
    return Branch(piece, dc);
}

// The arc counterpart of StartOnLine. Arcs cannot be turned by swapping their ends, so each
// neighbour gets a direction flag instead.
int CContourChainer::StartOnArc(const rxyzcoord_record& pick, platform::DeviceContext* dc,
                                CTavEntity& entity)
{
    auto& arcEntity = static_cast<CTavArc&>(entity);
    rxyzcoord_record p{};
    entity.GetNearestPoint(p, pick);
    const arctype_record whole = arcEntity.GetArcData();
    arctype_record a = whole, b{}, c{};
    int count = 0;
    // A full circle has no ends to bound the first and last piece, so it has a search of its own.
    const int found = arcEntity.IsFullCircle()
                          ? FindCirclePiece(whole, entity.GetId(), p, a, b, c, count)
                          : FindArcPiece(whole, entity.GetId(), p, 0, a, b, c, count);
    // Start to end is the default travel, and it must be set before AddChainArc reads it.
    m_arcDirection = 2;
    if (found == 1 || found == -1) {
        AddChainArc(dc, whole);
        return CHAIN_COMPLETE;
    }
    AddChainArc(dc, a);
    arctype_record* neighbours[2] = {&b, &c};
    int lastFlag = m_arcDirection;
    for (int i = 0; i < count; ++i) {
        const arctype_record& n = *neighbours[i];
        // 2 means travelled from start to end, 1 from end to start. For a picked piece of 30 to 90
        // degrees, a neighbour of 90 to 150 starts at the piece's end and gets 2; one of 0 to 30
        // touches it with its end and gets 1.
        const int flag = std::fabs(n.start_angle - a.start_angle) < ccore::kPointTolerance ||
                                 std::fabs(n.start_angle - a.end_angle) < ccore::kPointTolerance
                             ? 2
                             : 1;
        AddCandidateArc(dc, n, flag, entity.GetId());
        DrawArcArrow(dc, n, flag);
        lastFlag = flag;
    }
    // The direction of the last neighbour stays in force for the collecting that follows; without
    // neighbours it remains 2.
    m_arcDirection = lastFlag;
    CollectAtArc(a, 1);
    WalkFromArc(a, dc);
    Piece piece;
    piece.isArc = true;
    piece.arc = a;
    return Branch(piece, dc);
}

// ---- chain and candidates ---------------------------------------------------------

int CContourChainer::AddChainLine(platform::DeviceContext* dc, const CLineData& line)
{
    auto e = std::make_unique<CTavLine>(line.start, line.end);
    // A number within the chain, not the id of the source entity; sources are tracked by
    // AddUsedId.
    e->SetId(m_nextChainId++);
    e->SetColor(ccore::kBlue);
    e->SetLineStyle(platform::PS_SOLID);
    e->SetLineWidth(ccore::kPenWidth);
    e->DrawWithPen(dc, platform::PS_SOLID, ccore::kPenWidth, ccore::kBlue);
    m_chain.push_back(std::move(e));
    // A lone member must not be tested: ClosureAt compares with the front of the chain, which
    // would be this very line, and its own end would count as closing.
    return m_chain.size() < 2 || m_skipClosure ? CHAIN_CANDIDATES : LineClosesChain(line);
}

int CContourChainer::AddChainArc(platform::DeviceContext* dc, const arctype_record& arc)
{
    auto e = std::make_unique<CTavArc>(arc);
    // The arc keeps its travel, so the contour builder follows the chain.
    e->SetOrientation(m_arcDirection == 1 ? 1 : 2);
    e->SetId(m_nextChainId++);
    e->SetColor(ccore::kBlue);
    e->SetLineStyle(platform::PS_SOLID);
    e->SetLineWidth(ccore::kPenWidth);
    e->DrawWithPen(dc, platform::PS_SOLID, ccore::kPenWidth, ccore::kBlue);
    m_chain.push_back(std::move(e));
    return m_chain.size() < 2 || m_skipClosure ? CHAIN_CANDIDATES : ArcClosesChain(arc);
}

// Takes over entities that are neither line nor arc, as the automatic walk clones them. There is
// no closure test here, so the code is the same for any entity.
int CContourChainer::AddChainEntity(platform::DeviceContext* dc, std::unique_ptr<CTavEntity> entity)
{
    entity->SetId(m_nextChainId++);
    entity->SetColor(ccore::kBlue);
    entity->SetLineStyle(platform::PS_SOLID);
    entity->SetLineWidth(ccore::kPenWidth);
    entity->DrawWithPen(dc, platform::PS_SOLID, ccore::kPenWidth, ccore::kBlue);
    m_chain.push_back(std::move(entity));
    return CHAIN_CANDIDATES;
}

// Tells whether the newest member ends the chain. The member must already be in m_chain and probe
// must be a copy of it; freeEnd is the end that does not join the previous member. Reaching the
// first member is tested before running into any other.
int CContourChainer::ClosureAt(CTavEntity& probe, const rxyzcoord_record& freeEnd,
                               const CTavEntity* skipEqual)
{
    // One tolerance for closing and for collecting, so that a chain never
    // collects again the entity it would close on.
    const double t = GetChainingTolerance();
    if (m_chain.front()->IsEndPoint(freeEnd, t) != 0)
        return CHAIN_COMPLETE;
    // Stops before the last member, which is the probe itself. The one before it meets the probe
    // at their joint, but that is not the free end and so does not count.
    for (size_t i = 0; i + 1 < m_chain.size(); ++i) {
        CTavEntity& member = *m_chain[i];
        // An arc on the same circle with the same start is taken as the same arc and not
        // intersected with the probe.
        if (skipEqual != nullptr && member.GetType() == ENTITY_ARC &&
            ccore::SameCircleAndStart(static_cast<CTavArc&>(member).GetArcData(),
                               static_cast<const CTavArc*>(skipEqual)->GetArcData()))
            continue;
        rxyzcoord_record p0{}, p1{};
        if (BoxesApart(probe, member, t))
            continue;
        // A meeting point elsewhere along the probe does not end the chain; it has to be the free
        // end within tolerance.
        if (probe.IntersectAt(p0, p1, &member, 0, nullptr) == 1 && ccore::Same(p0, freeEnd, t))
            return CHAIN_RUNS_INTO_ITSELF;
    }
    return CHAIN_CANDIDATES;
}

int CContourChainer::LineClosesChain(const CLineData& line)
{
    CTavLine probe(line.start, line.end);
    // The end is taken as the free one, so a line must be turned to point away from the chain
    // before it is added.
    return ClosureAt(probe, line.end, nullptr);
}

int CContourChainer::ArcClosesChain(const arctype_record& arc)
{
    CTavArc probe(arc);
    rxyzcoord_record s{}, e{};
    ComputeArcEnds(arc, &s, &e);
    // An arc with direction 1 is travelled towards its start, so that is its free end; otherwise
    // it is the end point. The probe is also passed as the arc to skip.
    return ClosureAt(probe, m_arcDirection == 1 ? s : e, &probe);
}

int CContourChainer::AddCandidateLine(platform::DeviceContext* dc, const CLineData& line,
                                      int sourceId)
{
    // Zero-length lines and lines already in the chain or on offer are turned away with 0, which
    // is not a valid candidate id.
    if (ccore::Same(line.start, line.end) || IsLineShown(line, false))
        return 0;
    auto e = std::make_unique<CTavLine>(line.start, line.end);
    const int id = m_nextCandidateId++;
    e->SetId(id);
    e->SetColor(ccore::kRed);
    e->SetLineWidth(ccore::kPenWidth);
    e->DrawWithPen(dc, platform::PS_SOLID, ccore::kPenWidth, ccore::kRed);
    // Lines get a fixed 2, since their travel lies in the order of their ends; the direction is
    // read back for arcs alone.
    m_candidates.push_back(Candidate{std::move(e), 2, sourceId});
    return id;
}

// Direction 1 means the arc would be travelled from end to start, 2 from start to end. It is kept
// with the candidate for the arrow and for the moment the candidate is picked.
int CContourChainer::AddCandidateArc(platform::DeviceContext* dc, const arctype_record& arc,
                                     int direction, int sourceId)
{
    if (IsArcShown(arc, false))
        return 0;
    auto e = std::make_unique<CTavArc>(arc);
    const int id = m_nextCandidateId++;
    e->SetId(id);
    e->SetColor(ccore::kRed);
    e->SetLineWidth(ccore::kPenWidth);
    e->DrawWithPen(dc, platform::PS_SOLID, ccore::kPenWidth, ccore::kRed);
    m_candidates.push_back(Candidate{std::move(e), direction, sourceId});
    return id;
}

int CContourChainer::IsLineShown(const CLineData& line, bool chainOnly) const
{
    auto test = [&](const CTavEntity& e) {
        if (e.GetType() != ENTITY_LINE)
            return false;
        const CLineData m = ccore::LineDataOf(e);
        if ((ccore::Same(m.start, line.start) && ccore::Same(m.end, line.end)) ||
            (ccore::Same(m.start, line.end) && ccore::Same(m.end, line.start)))
            return true;
        // A new line that covers a shown one counts as shown too: (2,0)-(4,0) in the chain blocks
        // (0,0)-(10,0). A new line lying inside a longer shown one does not match.
        return IsPointOnSegment(line.start, line.end, m.start) &&
               IsPointOnSegment(line.start, line.end, m.end);
    };
    return ccore::AnyShown(m_candidates, m_chain, chainOnly, test);
}

int CContourChainer::IsArcShown(const arctype_record& arc, bool chainOnly) const
{
    const rxyzcoord_record centre{arc.cx, arc.cy, 0.0};
    auto test = [&](const CTavEntity& e) {
        if (e.GetType() != ENTITY_ARC)
            return false;
        const arctype_record& m = static_cast<const CTavArc&>(e).GetArcData();
        if (!ccore::Same(rxyzcoord_record{m.cx, m.cy, 0.0}, centre))
            return false;
        if (IsNearlyEqual(m.radius, arc.radius, ccore::kPointTolerance) &&
            IsNearlyEqual(m.start_angle, arc.start_angle, ccore::kPointTolerance) &&
            IsNearlyEqual(m.end_angle, arc.end_angle, ccore::kPointTolerance))
            return true;
        rxyzcoord_record s{}, t{};
        ComputeArcEnds(m, &s, &t);
        // A shown arc inside the new one counts as a match: 30 to 90 degrees within 0 to 180. The
        // angle tests leave out arcs that merely follow on: 180 to 270 starts where 0 to 180 ends,
        // so it is a different piece.
        return IsPointOnArc(arc, s) && IsPointOnArc(arc, t) &&
               !IsNearlyEqual(m.start_angle, arc.end_angle, ccore::kPointTolerance) &&
               !IsNearlyEqual(m.end_angle, arc.start_angle, ccore::kPointTolerance);
    };
    return ccore::AnyShown(m_candidates, m_chain, chainOnly, test);
}

CContourChainer::Candidate* CContourChainer::PickCandidate(const rxyzcoord_record& p,
                                                           double aperture)
{
    // Starts above the accepted limit of half the aperture, so the final test fails unless
    // something close enough was found. With aperture 4 the limit is 2: a candidate at distance
    // 1.5 is returned, one at 3 is not.
    double best = 2.0 * aperture;
    const double half = aperture / 2.0;
    Candidate* found = nullptr;
    for (auto& c : m_candidates) {
        rxyzcoord_record lower{}, upper{};
        if (!c.entity->GetExtents(lower, upper))
            continue;
        // A cheap test on the box widened by half the aperture, made before the distance is worked
        // out.
        if (p.x < lower.x - half || p.x > upper.x + half || p.y < lower.y - half ||
            p.y > upper.y + half)
            continue;
        const double d = c.entity->DistanceTo(p);
        // -1 stands for no distance. Let through, it would beat every real distance below.
        if (d == -1.0)
            continue;
        // Being strictly less, it lets the candidate offered first win a tie.
        if (d < best) {
            best = d;
            found = &c;
        }
    }
    return best <= half ? found : nullptr;
}

// Keeps the list free of entities that repeat one already in it, in either direction, or that
// cover one. Types other than line and arc are added without such a test. The list stores the
// pointer and does not own the entity.
void CContourChainer::AddBranchEntity(CTavEntity* e)
{
    const double t = ccore::kPointTolerance;
    for (CTavEntity* m : m_branchEntities) {
        if (m->GetType() != e->GetType())
            continue;
        if (e->GetType() == ENTITY_LINE) {
            const CLineData a = ccore::LineDataOf(*m), b = ccore::LineDataOf(*e);
            if ((ccore::Same(a.start, b.start, t) && ccore::Same(a.end, b.end, t)) ||
                (ccore::Same(a.start, b.end, t) && ccore::Same(a.end, b.start, t)) ||
                (IsPointOnSegment(b.start, b.end, a.start) && IsPointOnSegment(b.start, b.end, a.end)))
                return;
        } else if (e->GetType() == ENTITY_ARC) {
            const arctype_record& a = static_cast<CTavArc*>(m)->GetArcData();
            const arctype_record& b = static_cast<CTavArc*>(e)->GetArcData();
            if (!ccore::Same(rxyzcoord_record{a.cx, a.cy, 0}, rxyzcoord_record{b.cx, b.cy, 0}, t))
                continue;
            // The middle shows a real overlap, where a shared end would also be found on arcs that
            // just touch. An entry of 30 to 90 degrees has its middle at 60: a new arc of 0 to 120
            // is dropped, one of 80 to 120 is kept.
            rxyzcoord_record mid{};
            m->GetMidPoint(mid);
            if ((IsNearlyEqual(a.radius, b.radius, t) && IsNearlyEqual(a.start_angle, b.start_angle, t) &&
                 IsNearlyEqual(a.end_angle, b.end_angle, t)) ||
                IsPointOnArc(b, mid))
                return;
        }
    }
    m_branchEntities.push_back(e);
}

// ---- feedback drawing ---------------------------------------------------------------

void CContourChainer::DrawFeedback(platform::DeviceContext* dc)
{
    DrawChain(dc);
    DrawCandidates(dc);
}

void CContourChainer::DrawChain(platform::DeviceContext* dc)
{
    for (auto& e : m_chain)
        e->DrawWithPen(dc, platform::PS_SOLID, ccore::kPenWidth, ccore::kBlue);
}

void CContourChainer::DrawCandidates(platform::DeviceContext* dc)
{
    for (auto& c : m_candidates) {
        c.entity->DrawWithPen(dc, platform::PS_SOLID, ccore::kPenWidth, ccore::kRed);
        // The arrow is not part of the entity, so it has to be drawn again at each repaint.
        if (c.entity->GetType() == ENTITY_LINE)
            DrawLineArrow(dc, ccore::LineDataOf(*c.entity));
        else
            DrawArcArrow(dc, static_cast<CTavArc&>(*c.entity).GetArcData(), c.direction);
    }
}

void CContourChainer::DrawLineArrow(platform::DeviceContext* dc, const CLineData& line)
{
    CEntityView* view = GetActiveEntityView();
    // The view turns drawing coordinates into device ones, so without it, or without a device
    // context, there is nothing to draw on.
    if (dc == nullptr || view == nullptr)
        return;
    // The direction from the tip back to the start, in degrees. A negative result means there is
    // no direction to show, so no arrow is drawn.
    const double theta = GetAngle(1, line.end, line.start);
    if (theta < 0.0)
        return;
    CDcPenScope pen(dc, platform::PS_SOLID, ccore::kPenWidth, ccore::kGreen);
    const platform::Point tip = view->UCtoLP(line.end);
    // Two strokes at 30 degrees to either side of the line. For (0,0)-(10,0) the way back is 180
    // degrees, so they run at 210 and 150. Their length is fixed at 10 device units, whatever the
    // zoom.
    for (double side : {30.0, -30.0}) {
        const double a = DegToRad(theta + side);
        // Window y grows downwards.
        const int x = static_cast<int>(tip.x + 10.0 * std::cos(a));
        const int y = static_cast<int>(tip.y - 10.0 * std::sin(a));
        dc->MoveTo(tip.x, tip.y);
        dc->LineTo(x, y);
    }
}

void CContourChainer::DrawArcArrow(platform::DeviceContext* dc, const arctype_record& arc,
                                   int direction)
{
    rxyzcoord_record s{}, t{};
    ComputeArcEnds(arc, &s, &t);
    const rxyzcoord_record c{arc.cx, arc.cy, arc.cz};
    // The tip sits where the travel ends, which for direction 1 is the arc's start point.
    const rxyzcoord_record& tip = direction == 1 ? s : t;
    // A quarter turn from the radius gives the tangent, and its sign is chosen so that it points
    // back along the travel.
    const double theta = GetAngle(1, tip, c) + (direction == 1 ? -90.0 : 90.0);
    rxyzcoord_record q{};
    GetPolarPoint(0, tip, arc.radius, theta, &q);
    // The straight line from q to the tip stands in for the arc's last stretch. DrawLineArrow
    // takes just the angle from q, so its distance of one radius does not matter.
    DrawLineArrow(dc, CLineData{q, tip});
}

// ---- the drawing's entries ------------------------------------------------------------

CContourChainer& GetChainerOf(CEntityList& drawing)
{
    auto* chainer = dynamic_cast<CContourChainer*>(drawing.GetContourChainer());
    if (chainer == nullptr) {
        auto owned = std::make_unique<CContourChainer>();
        // Taken before the move, after which owned is empty.
        chainer = owned.get();
        drawing.SetContourChainer(std::move(owned));
    }
    return *chainer;
}

int InteractiveContour(CEntityList& drawing, const rxyzcoord_record& point,
                       platform::DeviceContext* dc, double aperture, int step)
{
    // Runs before every step, also between step 1 and 2. The chain is not affected, as it holds
    // its own copies and finds sources by id.
    drawing.RemoveDegenerateEntities();
    return GetChainerOf(drawing).InteractiveContour(drawing, point, dc, aperture, step);
}

int AutoContour(CEntityList& drawing, const rxyzcoord_record& point, platform::DeviceContext* dc,
                double aperture, int step, int purpose)
{
    // Has to come before the walk, which keeps plain pointers to the drawing's entities while it
    // runs.
    drawing.RemoveDegenerateEntities();
    return GetChainerOf(drawing).AutoContour(drawing, point, dc, aperture, step, purpose);
}
