// The canonical form of a part or blank contour: one chain, every member
// running with it, starting at the point with the largest x (the lowest of
// those) and running up from there.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/drawing/CMemberListHolder.h"

namespace detail_contourValidation {

using namespace detail_contourAlgo;
using Position = CEntityList::Position;

constexpr double kValidationTolerance = 0.001;

// Sets the geometry tolerance for the life of the object and puts the
// previous value back on every way out.
class ToleranceScope {
public:
    ToleranceScope() : m_saved(GetGeometryTolerance()) {}
    ~ToleranceScope() { SetGeometryTolerance(m_saved); }
    ToleranceScope(const ToleranceScope&) = delete;
    ToleranceScope& operator=(const ToleranceScope&) = delete;
    double Saved() const { return m_saved; }

private:
    double m_saved;
};

bool IsEligible(const CTavEntity& e)
{
    return IsLineOrArc(e) && !e.IsDeleted();
}

// Reverses a member: a line or an arc to start (which 1) or end (which 2)
// at the point, a member with a chain of its own by reversing that chain.
void OrientMember(CTavEntity& e, int which, const rxyzcoord_record& p)
{
    const double t = GetGeometryTolerance();
    if (IsLine(e)) {
        static_cast<CTavLine&>(e).OrientFromPoint(which, p, t);
    } else if (IsArc(e)) {
        static_cast<CTavArc&>(e).OrientFromPoint(which, p, t);
    } else if (auto* holder = dynamic_cast<CMemberListHolder*>(&e)) {
        holder->GetMemberList().ReverseChain();
    }
}

// The end of the member away from the point.
rxyzcoord_record OtherEnd(const CTavEntity& e, const rxyzcoord_record& p)
{
    return e.IsEndPoint(p, GetGeometryTolerance()) == 1 ? TravelEnd(e) : TravelStart(e);
}

// Seed of the start-point search: of the first eligible member the end
// with the larger x, at equal x the lower one.
rxyzcoord_record SeedPoint(const CTavEntity& e)
{
    const rxyzcoord_record s = TravelStart(e), t = TravelEnd(e);
    if (s.x != t.x)
        return s.x > t.x ? s : t;
    return t.y < s.y ? t : s;
}

bool Replaces(const rxyzcoord_record& p, const rxyzcoord_record& candidate)
{
    return IsGreater(p.x, candidate.x) || (IsEqual(p.x, candidate.x) && IsLess(p.y, candidate.y));
}

// A vertical line as start member runs up.
void TurnVerticalStartUp(CTavEntity& start)
{
    if (!IsLine(start))
        return;
    const double t = GetGeometryTolerance();
    const rxyzcoord_record s = TravelStart(start), e = TravelEnd(start);
    if (std::fabs(s.x - e.x) < t && s.y - e.y > t)
        static_cast<CTavLine&>(start).OrientFromPoint(1, e, t);
}

double MaxYOver(Position from, Position to, double running)
{
    const double t = GetGeometryTolerance();
    for (auto it = from; it != to; ++it) {
        if (!IsLineOrArc(**it))
            continue;
        for (const rxyzcoord_record& p : {TravelStart(**it), TravelEnd(**it)})
            if (p.y - running > t)
                running = p.y;
    }
    return running;
}

// Steps 6 to 9 of the validation, shared by OrientAndChain: the start
// member oriented and brought to the front, then the members chained. The
// result is the forward chaining's flag, broken the member at which it broke.
int OrientStartAndChain(CContour& contour, Position start, const rxyzcoord_record& point,
                        CTavEntity*& broken)
{
    CTavEntity& member = **start;
    if (!Same(TravelStart(member), point))
        OrientMember(member, 1, point);
    TurnVerticalStartUp(member);
    contour.SwapMembers(start, contour.GetMemberList().Entities().begin());
    int flag = 0;
    broken = contour.ChainForward(flag);
    return flag;
}

// After a broken forward chain: extended backwards, and the whole turned
// round when the highest point lies in front of the start member.
void CompleteBackwards(CContour& contour, CTavEntity* broken, CTavEntity* start)
{
    contour.ChainBackward(broken);
    if (contour.GetMaxYBefore(start) - contour.GetMaxYAfter(start) > GetGeometryTolerance())
        contour.Reverse();
}

// The start member at a picked point (mode 1): null when nothing is hit;
// the end position when the member is neither a line nor an arc.
Position PickedStart(CContour& contour, const rxyzcoord_record& point, double aperture,
                     bool& hit)
{
    CTavEntity* picked = contour.PickMember(point, aperture, 0);
    hit = picked != nullptr;
    if (picked == nullptr || !IsLineOrArc(*picked))
        return contour.GetMemberList().Entities().end();
    return contour.FindMember(picked);
}

}  // namespace detail_contourValidation

int CContour::Validate(int mode, rxyzcoord_record& point, double aperture)
{
    namespace d = detail_contourValidation;
    d::ToleranceScope tolerance;
    SetGeometryTolerance(d::kValidationTolerance);
    auto& list = m_members.Entities();
    if (list.empty())
        return -1;
    SetGeometryTolerance(GetChainingTolerance());
    for (auto& owned : list) {
        rxyzcoord_record free{kUndefinedCoordinate, kUndefinedCoordinate, 0.0};
        if (FindFreeEnd(owned.get(), free) != 1)
            continue;
        // A member that meets nothing gives no point to start from.
        if (free.x != kUndefinedCoordinate || free.y != kUndefinedCoordinate)
            SetStartAt(free);
        SetGeometryTolerance(tolerance.Saved());
        JoinMembers();
        break;
    }
    SetGeometryTolerance(d::kValidationTolerance);
    Position start = list.end();
    if (mode == 1) {
        bool hit = false;
        start = d::PickedStart(*this, point, aperture, hit);
        if (!hit)
            return -1;
    }
    if (start == list.end())
        start = FindStartMember(point);
    if (start == list.end())
        return -1;
    CTavEntity* startMember = start->get();
    CTavEntity* broken = nullptr;
    if (d::OrientStartAndChain(*this, start, point, broken) == -1)
        d::CompleteBackwards(*this, broken, startMember);
    if (!list.empty())
        SetStartAt(detail_contourAlgo::TravelStart(*list.front()));
    return 1;
}

int CContour::OrientAndChain(int mode, rxyzcoord_record& point, double aperture)
{
    namespace d = detail_contourValidation;
    auto& list = m_members.Entities();
    if (list.empty())
        return 0;
    Position start = list.end();
    if (mode == 1) {
        bool hit = false;
        start = d::PickedStart(*this, point, aperture, hit);
        if (!hit)
            return 0;
    }
    const bool picked = start != list.end();
    if (!picked)
        start = FindStartMember(point);
    if (start == list.end())
        return -1;
    CTavEntity* startMember = start->get();
    CTavEntity* broken = nullptr;
    if (d::OrientStartAndChain(*this, start, point, broken) == -1) {
        if (picked)
            return -1;
        // The backward extension keeps its guard against taking a member
        // twice, which keeps a contour with a branch from looping for ever.
        if (ChainBackward(broken) == -1)
            return -1;
        if (GetMaxYBefore(startMember) - GetMaxYAfter(startMember) > GetGeometryTolerance())
            m_members.ReverseChain();
    }
    return IsChained() == 1 ? 1 : -1;
}

CContour::Position CContour::FindStartMember(rxyzcoord_record& point)
{
    namespace d = detail_contourValidation;
    auto& list = m_members.Entities();
    auto first = std::find_if(list.begin(), list.end(),
                              [](const auto& e) { return d::IsEligible(*e); });
    if (first == list.end())
        return list.end();
    rxyzcoord_record candidate = d::SeedPoint(**first);
    Position result = first;
    for (auto it = first; it != list.end(); ++it) {
        if (!d::IsEligible(**it))
            continue;
        for (const rxyzcoord_record& p :
             {detail_contourAlgo::TravelStart(**it), detail_contourAlgo::TravelEnd(**it)})
            if (d::Replaces(p, candidate)) {
                candidate = p;
                result = it;
            }
    }
    // Of the members meeting at the start point the one rising highest.
    const double t = GetGeometryTolerance();
    double height = d::OtherEnd(**result, candidate).y;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it == result || !d::IsEligible(**it) || (*it)->IsEndPoint(candidate, t) == 0)
            continue;
        const double y = d::OtherEnd(**it, candidate).y;
        if (y > height) {
            height = y;
            result = it;
        }
    }
    d::OrientMember(**result, 1, candidate);
    point = candidate;
    return result;
}

int CContour::FindFreeEnd(CTavEntity* member, rxyzcoord_record& point)
{
    auto& list = m_members.Entities();
    if (list.empty() || member == nullptr)
        return 0;
    const double t = GetGeometryTolerance();
    int hits = 0;
    for (auto& owned : list) {
        if (owned.get() == member)
            continue;
        for (const rxyzcoord_record& p :
             {detail_contourAlgo::TravelStart(*owned), detail_contourAlgo::TravelEnd(*owned)}) {
            const int at = member->IsEndPoint(p, t);
            if (at == 0)
                continue;
            if (++hits > 1)
                return 0;
            point = at == 1 ? detail_contourAlgo::TravelEnd(*member)
                            : detail_contourAlgo::TravelStart(*member);
        }
    }
    return 1;
}

void CContour::SwapMembers(Position a, Position b)
{
    auto& list = m_members.Entities();
    if (a == list.end() || b == list.end() || a == b)
        return;
    std::swap(*a, *b);
}

CTavEntity* CContour::ChainForward(int& flag)
{
    namespace d = detail_contourValidation;
    auto& list = m_members.Entities();
    flag = 0;
    if (list.empty())
        return nullptr;
    for (auto cur = list.begin(); std::next(cur) != list.end(); ++cur) {
        const rxyzcoord_record end = detail_contourAlgo::TravelEnd(**cur);
        Position found = m_members.FindEntityStartingAt(end, cur);
        if (found == list.end()) {
            found = m_members.FindEntityEndingAt(end, cur);
            if (found == list.end()) {
                flag = -1;
                return cur->get();
            }
            d::OrientMember(**found, 1, end);
        }
        SwapMembers(found, std::next(cur));
    }
    flag = 1;
    return nullptr;
}

int CContour::ChainBackward(CTavEntity* broken)
{
    namespace d = detail_contourValidation;
    auto& list = m_members.Entities();
    Position b = FindMember(broken);
    if (b == list.end())
        return -1;
    std::vector<int> taken;
    // Every step moves one member to the front; a contour whose members
    // lead round in a circle must not keep the loop going.
    for (std::size_t steps = 0; std::next(b) != list.end() && steps <= 2 * list.size(); ++steps) {
        const rxyzcoord_record p = detail_contourAlgo::TravelStart(*list.front());
        Position found = m_members.FindEntityEndingAt(p, list.begin());
        if (found != list.end()) {
            const int id = (*found)->GetId();
            if (std::find(taken.begin(), taken.end(), id) != taken.end())
                return 1;
            taken.push_back(id);
            list.splice(list.begin(), list, found);
            continue;
        }
        found = m_members.FindEntityStartingAt(p, list.begin());
        if (found == list.end())
            return -1;
        d::OrientMember(**found, 2, p);
        const Position behind = std::next(b);
        list.splice(list.begin(), list, found);
        b = behind;
    }
    return 1;
}

void CContour::MoveMemberToFront(CTavEntity* member)
{
    auto& list = m_members.Entities();
    const Position at = FindMember(member);
    if (at != list.end())
        list.splice(list.begin(), list, at);
}

void CContour::Reverse()
{
    namespace d = detail_contourValidation;
    auto& list = m_members.Entities();
    for (auto& owned : list)
        d::OrientMember(*owned, 2, detail_contourAlgo::TravelStart(*owned));
    list.reverse();
}

double CContour::GetMaxYBefore(CTavEntity* member)
{
    auto& list = m_members.Entities();
    const Position at = FindMember(member);
    if (at == list.end())
        return -1.0;
    if (at == list.begin())
        return detail_contourAlgo::TravelStart(*member).y;
    return detail_contourValidation::MaxYOver(list.begin(), at, -1.0);
}

double CContour::GetMaxYAfter(CTavEntity* member)
{
    auto& list = m_members.Entities();
    const Position at = FindMember(member);
    if (at == list.end())
        return -1.0;
    return detail_contourValidation::MaxYOver(std::next(at), list.end(),
                                              detail_contourAlgo::TravelEnd(*member).y);
}
