// Self-crossings of a contour: the search that cuts members at every
// crossing and records it, the tracing of the closed loops the crossings
// make, and the offset that uses both to clean its result up.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/GeoMath.h"

namespace detail_contourLoops {

using detail_contourAlgo::IsLineOrArc;
using detail_contourAlgo::TravelEnd;
using detail_contourAlgo::TravelStart;

constexpr double kSearchTolerance = 1e-06;
constexpr double kRecordMatch = 0.01;
constexpr double kJointMatch = 0.1;
constexpr double kAngleMatch = 0.1;

std::function<void()>& ProgressStepper()
{
    static std::function<void()> stepper;
    return stepper;
}

void StepProgress()
{
    if (ProgressStepper())
        ProgressStepper()();
}

// A member rebuilt from its data, outside any list.
std::unique_ptr<CTavEntity> DetachedCopy(const CTavEntity& e)
{
    if (e.GetType() == ENTITY_LINE) {
        const auto& line = static_cast<const CTavLine&>(e);
        return std::make_unique<CTavLine>(line.StartPoint(), line.EndPoint());
    }
    if (e.GetType() == ENTITY_ARC) {
        const auto& arc = static_cast<const CTavArc&>(e);
        auto copy = std::make_unique<CTavArc>(arc.GetArcData());
        copy->SetOrientation(arc.GetOrientation());
        return copy;
    }
    return nullptr;
}

// The extents of members, grown by a margin far above every tolerance of
// the intersections. Two members whose boxes do not meet cannot cross, so
// the walk over all pairs only intersects the ones that might. A member that
// is cut keeps the box it had: the pieces lie inside it.
class MemberBoxes {
public:
    MemberBoxes() : margin_(std::max(0.01, 10.0 * GetGeometryTolerance())) {}

    double Margin() const { return margin_; }

    struct Box {
        rxyzcoord_record lower{};
        rxyzcoord_record upper{};
        bool known = false;
    };

    static bool MayMeet(const Box& p, const Box& q)
    {
        if (!p.known || !q.known)
            return true;
        return p.lower.x <= q.upper.x && q.lower.x <= p.upper.x && p.lower.y <= q.upper.y &&
               q.lower.y <= p.upper.y;
    }

    Box Of(const CTavEntity& e)
    {
        auto found = boxes_.find(&e);
        if (found != boxes_.end())
            return found->second;
        Box box;
        if (e.GetMinCorner(box.lower) != 0 && e.GetMaxCorner(box.upper) != 0 &&
            std::isfinite(box.lower.x) && std::isfinite(box.lower.y) &&
            std::isfinite(box.upper.x) && std::isfinite(box.upper.y)) {
            box.lower = {box.lower.x - margin_, box.lower.y - margin_, 0.0};
            box.upper = {box.upper.x + margin_, box.upper.y + margin_, 0.0};
            box.known = true;
        }
        return boxes_.emplace(&e, box).first->second;
    }

private:
    double margin_;
    std::unordered_map<const CTavEntity*, Box> boxes_;
};

// The members in list order cut into runs of kRun, each run with the union
// of its members' boxes, and the runs in groups of kRun with the union of
// theirs: the walk over all pairs passes over a run or a group whose box
// cannot meet the member in hand, so a long chain costs about n log n box
// tests rather than n * n. A piece cut from a member is inserted right
// after it and lies inside its box, so it stays in the run of that member
// and no union ever needs growing while the walk cuts.
class MemberRuns {
public:
    using Position = CEntityList::Position;
    using Box = MemberBoxes::Box;
    static constexpr std::size_t kRun = 16;

    MemberRuns(CEntityList::EntityContainer& list, double margin)
    {
        std::size_t i = 0;
        for (auto it = list.begin(); it != list.end(); ++it, ++i) {
            if (i % kRun == 0) {
                starts_.push_back(it);
                runs_.push_back(Empty());
            }
            Grow(runs_.back(), BoxOf(**it, margin));
        }
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            if (r % kRun == 0)
                groups_.push_back(Empty());
            Grow(groups_.back(), runs_[r]);
        }
    }

    std::size_t Count() const { return starts_.size(); }
    Position Start(std::size_t run) const { return starts_[run]; }
    bool StartsRun(Position at, std::size_t run) const { return run < Count() && at == starts_[run]; }

    // The first run at or after run whose members the box may meet.
    std::size_t NextMeeting(const Box& box, std::size_t run) const
    {
        while (run < Count()) {
            if (run % kRun == 0 && !MemberBoxes::MayMeet(box, groups_[run / kRun]))
                run += kRun;
            else if (!MemberBoxes::MayMeet(box, runs_[run]))
                ++run;
            else
                break;
        }
        return std::min(run, Count());
    }

private:
    static Box Empty()
    {
        Box box;
        box.lower = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0.0};
        box.upper = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0.0};
        box.known = true;
        return box;
    }

    // A member's box, grown a little beyond the one the walk computes, so
    // that rounding in the corners of a cut arc never leaves it outside.
    static Box BoxOf(const CTavEntity& e, double margin)
    {
        Box box;
        if (e.GetMinCorner(box.lower) != 0 && e.GetMaxCorner(box.upper) != 0 &&
            std::isfinite(box.lower.x) && std::isfinite(box.lower.y) &&
            std::isfinite(box.upper.x) && std::isfinite(box.upper.y)) {
            const double grown = 1.5 * margin;
            box.lower = {box.lower.x - grown, box.lower.y - grown, 0.0};
            box.upper = {box.upper.x + grown, box.upper.y + grown, 0.0};
            box.known = true;
        }
        return box;
    }

    static void Grow(Box& into, const Box& box)
    {
        if (!box.known) {
            into.known = false;
            return;
        }
        into.lower.x = std::min(into.lower.x, box.lower.x);
        into.lower.y = std::min(into.lower.y, box.lower.y);
        into.upper.x = std::max(into.upper.x, box.upper.x);
        into.upper.y = std::max(into.upper.y, box.upper.y);
    }

    std::vector<Position> starts_;
    std::vector<Box> runs_;
    std::vector<Box> groups_;
};

int IntersectPair(CTavEntity& a, CTavEntity& b, rxyzcoord_record& p1, rxyzcoord_record& p2)
{
    if (!IsLineOrArc(a) || !IsLineOrArc(b))
        return 0;
    SetTolerance(kSearchTolerance);
    const int n = IntersectEntityPair(&a, &b, p1, p2, 0);
    SetTolerance(GetGeometryTolerance());
    return n;
}

// Cuts the member at position at in its list at p; the piece from p to the
// member's old end follows it. Returns the piece's position.
CEntityList::Position CutAt(CEntityList::EntityContainer& list, CEntityList::Position at,
                            const rxyzcoord_record& p)
{
    CTavEntity& member = **at;
    std::unique_ptr<CTavEntity> piece;
    if (member.GetType() == ENTITY_LINE) {
        auto& line = static_cast<CTavLine&>(member);
        auto cut = std::make_unique<CTavLine>(p, line.EndPoint());
        line.SetEndPoint(p.x, p.y, p.z);
        piece = std::move(cut);
    } else {
        auto& arc = static_cast<CTavArc&>(member);
        const rxyzcoord_record oldEnd = arc.EndPoint();
        auto cut = std::make_unique<CTavArc>(arc.GetArcData());
        cut->SetOrientation(arc.GetOrientation());
        cut->SetStartPoint(p);
        cut->SetEndPoint(oldEnd);
        arc.SetEndPoint(p);
        piece = std::move(cut);
    }
    return list.insert(std::next(at), std::move(piece));
}

// Fills one branch of a record for a member that has p at an end (step 4
// of the recording): the member when p is its start, its successor when p
// is its end and it has one; otherwise the detached copy stays.
void BranchAtEnd(CEntityList::EntityContainer& list, CEntityList::Position at, int end,
                 CTavEntity*& entry)
{
    if (end == 1)
        entry = at->get();
    else if (end == 2 && std::next(at) != list.end())
        entry = std::next(at)->get();
}

// The travel angles of an arc's ends about its centre, degrees.
double TravelEndAngle(const CTavArc& arc)
{
    return arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE ? arc.GetEndAngle()
                                                              : arc.GetStartAngle();
}

double TravelStartAngle(const CTavArc& arc)
{
    return arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE ? arc.GetStartAngle()
                                                              : arc.GetEndAngle();
}

bool AnglesMatch(double a, double b)
{
    double d = std::fabs(a - b);
    if (d > 180.0)
        d = 360.0 - d;
    return d <= kAngleMatch;
}

void DropFirst(int& n, rxyzcoord_record& p1, const rxyzcoord_record& p2)
{
    p1 = p2;
    --n;
}

bool IsFinitePoint(const rxyzcoord_record& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Records a crossing in the given records list, cutting the members of
// their own lists; a and b follow the pieces that begin at p.
void Record(CContour::IntersectionList& records, CEntityList::EntityContainer& listA,
            CEntityList::Position& a, CEntityList::EntityContainer& listB,
            CEntityList::Position& b, const rxyzcoord_record& p)
{
    auto record = std::make_unique<CContourIntersection>();
    record->m_firstCopy = DetachedCopy(**a);
    record->m_secondCopy = DetachedCopy(**b);
    record->m_pFirst = record->m_firstCopy.get();
    record->m_pSecond = record->m_secondCopy.get();
    record->m_point = p;
    const double t = GetGeometryTolerance();
    const int endA = IsLineOrArc(**a) ? (*a)->IsEndPoint(p, t) : 0;
    const int endB = IsLineOrArc(**b) ? (*b)->IsEndPoint(p, t) : 0;
    if (endA != 0)
        BranchAtEnd(listA, a, endA, record->m_pFirst);
    if (endB != 0)
        BranchAtEnd(listB, b, endB, record->m_pSecond);
    if (endA == 0 && IsLineOrArc(**a)) {
        a = CutAt(listA, a, p);
        record->m_pFirst = a->get();
    }
    if (endB == 0 && IsLineOrArc(**b)) {
        b = CutAt(listB, b, p);
        record->m_pSecond = b->get();
    }
    if (record->m_pFirst != record->m_firstCopy.get())
        record->m_firstCopy.reset();
    if (record->m_pSecond != record->m_secondCopy.get())
        record->m_secondCopy.reset();
    records.push_back(std::move(record));
}

// Of a member and the piece cut from it, the one that holds the point.
CEntityList::Position HolderOf(CEntityList::Position member, CEntityList::Position piece,
                               const rxyzcoord_record& p)
{
    return (*member)->IsPointOn(p) ? member : piece;
}

}  // namespace detail_contourLoops

void SetContourProgressStepper(std::function<void()> stepper)
{
    detail_contourLoops::ProgressStepper() = std::move(stepper);
}

// ---- the search ------------------------------------------------------------------------------

int CContour::FindSelfIntersections()
{
    using namespace detail_contourLoops;
    m_intersections.clear();
    StepProgress();
    RenumberMembers();
    auto& list = m_members.Entities();
    // Two members cross at most twice, so a sound chain of n members has
    // fewer than n * n crossings; the walk never records more, whatever
    // the members hold.
    const std::size_t n = list.size();
    const std::size_t most = n * n + 2;
    // Every member's box as it stands before the first cut, as a walk that
    // tested every pair would first see it.
    MemberBoxes boxes;
    for (const auto& member : list)
        boxes.Of(*member);
    const MemberRuns runs(list, boxes.Margin());
    std::size_t runOfA = 0;
    for (auto a = list.begin(); a != list.end() && m_intersections.size() < most; ++a) {
        if (runs.StartsRun(a, runOfA + 1))
            ++runOfA;
        auto b = std::next(a);
        std::size_t runOfB = runOfA;
        auto step = [&] {
            ++b;
            if (runs.StartsRun(b, runOfB + 1))
                ++runOfB;
        };
        if (runs.StartsRun(b, runOfB + 1))
            ++runOfB;
        while (b != list.end() && (*b)->GetId() == (*a)->GetId())
            step();
        const MemberBoxes::Box boxA = boxes.Of(**a);
        while (b != list.end() && m_intersections.size() < most) {
            if (runs.StartsRun(b, runOfB)) {
                const std::size_t meeting = runs.NextMeeting(boxA, runOfB);
                if (meeting != runOfB) {
                    runOfB = meeting;
                    b = meeting < runs.Count() ? runs.Start(meeting) : list.end();
                    continue;
                }
            }
            if (MemberBoxes::MayMeet(boxA, boxes.Of(**b)))
                IntersectMemberPair(a, b);
            step();
        }
        StepProgress();
    }
    return m_intersections.empty() ? 0 : 1;
}

void CContour::IntersectMemberPair(Position a, Position& b)
{
    using namespace detail_contourLoops;
    auto& list = m_members.Entities();
    rxyzcoord_record p1, p2;
    int n = IntersectPair(**a, **b, p1, p2);
    // A crossing that is no point (a member with a coordinate that is not
    // a number) can be neither recorded nor found again.
    if (n == 2 && !IsFinitePoint(p2))
        n = 1;
    if (n >= 1 && !IsFinitePoint(p1))
        DropFirst(n, p1, p2);
    if (n <= 0)
        return;
    const bool adjacent = std::next(a) == b ||
                          (a == list.begin() && std::next(b) == list.end());
    if (adjacent) {
        if (n == 1 && IsCommonEndPoint(a->get(), b->get(), p1))
            n = 0;
        if (n == 2) {
            if (!IsPointInMemberBox(a->get(), p1) || !IsPointInMemberBox(b->get(), p1))
                DropFirst(n, p1, p2);
            if (n == 2 && (!IsPointInMemberBox(a->get(), p2) || !IsPointInMemberBox(b->get(), p2)))
                --n;
            while (n > 0 && IsCommonEndPoint(a->get(), b->get(), p1))
                DropFirst(n, p1, p2);
            if (n == 2 && IsCommonEndPoint(a->get(), b->get(), p2))
                --n;
            if (n > 0 && (*a)->GetType() == ENTITY_ARC && (*b)->GetType() == ENTITY_ARC) {
                const auto& arcA = static_cast<const CTavArc&>(**a);
                const auto& arcB = static_cast<const CTavArc&>(**b);
                const rxyzcoord_record ca{arcA.GetArcData().cx, arcA.GetArcData().cy, 0.0};
                const rxyzcoord_record cb{arcB.GetArcData().cx, arcB.GetArcData().cy, 0.0};
                if (AnglesMatch(GetAngle(1, ca, p1), TravelEndAngle(arcA)) &&
                    AnglesMatch(GetAngle(1, cb, p1), TravelStartAngle(arcB)))
                    DropFirst(n, p1, p2);
            }
        }
    }
    DropRecordedPoints(n, p1, p2);
    if (n <= 0)
        return;
    const Position afterB = std::next(b);
    Position refA = a;
    if (n == 1) {
        RecordIntersection(refA, b, p1);
    } else {
        const rxyzcoord_record start = detail_contourLoops::TravelStart(**a);
        const bool firstIsP1 = Distance2D(p1, start) < Distance2D(p2, start);
        const rxyzcoord_record first = firstIsP1 ? p1 : p2;
        const rxyzcoord_record second = firstIsP1 ? p2 : p1;
        Position copyB = b;
        RecordIntersection(refA, copyB, first);
        // The second point lies on whichever part of each member still
        // holds it after the first cut.
        Position holderA = HolderOf(a, refA, second);
        Position holderB = HolderOf(b, copyB, second);
        RecordIntersection(holderA, holderB, second);
    }
    // The pieces cut off B are tested in their own turn of the outer walk.
    b = std::prev(afterB);
}

void CContour::RecordIntersection(Position& a, Position& b, const rxyzcoord_record& p)
{
    auto& list = m_members.Entities();
    detail_contourLoops::Record(m_intersections, list, a, list, b, p);
}

CContourIntersection* CContour::FindIntersectionRecord(const rxyzcoord_record& p)
{
    for (auto& record : m_intersections)
        if (IsSamePoint(record->m_point, p, detail_contourLoops::kRecordMatch) &&
            (record->m_pFirst != nullptr || record->m_pSecond != nullptr))
            return record.get();
    return nullptr;
}

void CContour::DropRecordedPoints(int& count, rxyzcoord_record& p1, rxyzcoord_record& p2)
{
    const bool pair = count == 2;
    const rxyzcoord_record second = p2;
    if (count >= 1 && FindIntersectionRecord(p1) != nullptr)
        detail_contourLoops::DropFirst(count, p1, p2);
    if (pair && count >= 1 && FindIntersectionRecord(second) != nullptr)
        --count;
}

int CContour::IsCommonEndPoint(const CTavEntity* a, const CTavEntity* b,
                               const rxyzcoord_record& p) const
{
    using namespace detail_contourLoops;
    auto endsAt = [&](const CTavEntity* e) {
        return e == nullptr || !IsLineOrArc(*e) || e->IsEndPoint(p, kJointMatch) != 0;
    };
    return endsAt(a) && endsAt(b) ? 1 : 0;
}

int CContour::IsPointInMemberBox(const CTavEntity* member, const rxyzcoord_record& p) const
{
    using namespace detail_contourLoops;
    if (member == nullptr || !IsLineOrArc(*member))
        return 0;
    SetTolerance(kJointMatch);
    const rxyzcoord_record s = TravelStart(*member);
    const rxyzcoord_record e = TravelEnd(*member);
    double minX = std::min(s.x, e.x), maxX = std::max(s.x, e.x);
    double minY = std::min(s.y, e.y), maxY = std::max(s.y, e.y);
    if (member->GetType() == ENTITY_ARC) {
        rxyzcoord_record lower, upper;
        if (member->GetMinCorner(lower) && member->GetMaxCorner(upper)) {
            minX = std::min(minX, lower.x);
            minY = std::min(minY, lower.y);
            maxX = std::max(maxX, upper.x);
            maxY = std::max(maxY, upper.y);
        }
    }
    const double t = GetGeometryTolerance();
    const rxyzcoord_record lower{minX, minY, 0.0}, upper{maxX, maxY, 0.0};
    int inside = 1;
    if (!IsSamePoint(p, lower, t) && !IsSamePoint(p, upper, t)) {
        const bool outX = (p.x >= maxX && p.x - maxX >= t) || (p.x <= minX && minX - p.x >= t);
        const bool outY = (p.y >= maxY && p.y - maxY >= t) || (p.y <= minY && minY - p.y >= t);
        inside = outX || outY ? 0 : 1;
    }
    SetTolerance(t);
    return inside;
}

void CContour::FindIntersectionsWith(CContour& other)
{
    using namespace detail_contourLoops;
    auto& mine = m_members.Entities();
    auto& theirs = other.m_members.Entities();
    for (auto a = mine.begin(); a != mine.end(); ++a) {
        for (auto b = theirs.begin(); b != theirs.end(); ++b) {
            rxyzcoord_record p1, p2;
            int n = IntersectPair(**a, **b, p1, p2);
            DropRecordedPoints(n, p1, p2);
            if (n <= 0)
                continue;
            const Position afterB = std::next(b);
            Position refA = a;
            Position refB = b;
            Record(m_intersections, mine, refA, theirs, refB, p1);
            if (n == 2) {
                Position holderA = HolderOf(a, refA, p2);
                Position holderB = HolderOf(b, refB, p2);
                Record(m_intersections, mine, holderA, theirs, holderB, p2);
            }
            b = std::prev(afterB);
        }
    }
}

// ---- loops ------------------------------------------------------------------------------------

int CContour::IsMemberAtIntersection(const CTavEntity* member)
{
    const double t = GetGeometryTolerance();
    for (auto& record : m_intersections) {
        const bool entry =
            (record->m_pFirst != nullptr && IsSameEntity(record->m_pFirst, member)) ||
            (record->m_pSecond != nullptr && IsSameEntity(record->m_pSecond, member));
        if (entry && member->IsEndPoint(record->m_point, t) != 0)
            return 1;
    }
    return 0;
}

CContourIntersection* CContour::FindRecordOfMember(const CTavEntity* member)
{
    for (auto& record : m_intersections)
        if ((record->m_pFirst != nullptr && IsSameEntity(record->m_pFirst, member)) ||
            (record->m_pSecond != nullptr && IsSameEntity(record->m_pSecond, member)))
            return record.get();
    return nullptr;
}

CTavEntity* CContour::NextLoopMember(const rxyzcoord_record& p, CTavEntity*& next,
                                     CTavEntity* current, CContourIntersection*& used)
{
    using namespace detail_contourLoops;
    next = nullptr;
    used = FindIntersectionRecord(p);
    auto& list = m_members.Entities();
    const Position at = FindMember(current);
    const Position successor = at == list.end() ? list.end() : std::next(at);
    auto firstUnvisitedStartingAt = [&]() -> CTavEntity* {
        for (auto& e : list)
            if (!e->IsSelected() && IsSamePoint(TravelStart(*e), p, kRecordMatch))
                return e.get();
        return nullptr;
    };
    if (used == nullptr) {
        if (successor == list.end())
            next = firstUnvisitedStartingAt();
        else if ((*successor)->IsSelected())
            next = firstUnvisitedStartingAt();
        else if (IsSamePoint(TravelStart(**successor), p, kJointMatch))
            next = successor->get();
        return nullptr;
    }
    if (current == nullptr || !IsSamePoint(TravelEnd(*current), p, kRecordMatch))
        return nullptr;
    CContourIntersection& r = *used;
    if (r.m_pFirst != nullptr && r.m_pSecond != nullptr) {
        CTavEntity* leave = nullptr;
        if (IsSameEntity(current, r.m_pFirst)) {
            next = r.m_pSecond;
            leave = r.m_pFirst;
            r.m_pSecond = nullptr;
        } else if (IsSameEntity(current, r.m_pSecond)) {
            next = r.m_pFirst;
            leave = r.m_pSecond;
            r.m_pFirst = nullptr;
        } else {
            CTavEntity* f = successor == list.end() ? nullptr : successor->get();
            if (f != nullptr && IsSameEntity(f, r.m_pFirst)) {
                next = r.m_pSecond;
                leave = r.m_pFirst;
                r.m_pSecond = nullptr;
            } else if (f != nullptr && IsSameEntity(f, r.m_pSecond)) {
                next = r.m_pFirst;
                leave = r.m_pSecond;
                r.m_pFirst = nullptr;
            } else {
                next = f;
            }
        }
        return leave;
    }
    if (r.m_pFirst != nullptr) {
        next = r.m_pFirst;
        r.m_pFirst = nullptr;
    } else {
        next = r.m_pSecond;
        r.m_pSecond = nullptr;
    }
    return nullptr;
}

namespace detail_contourLoops {

void ClearEntriesEqualTo(CContourIntersection* record, const CTavEntity* branch)
{
    if (record == nullptr || branch == nullptr)
        return;
    if (record->m_pFirst != nullptr && IsSameEntity(record->m_pFirst, branch))
        record->m_pFirst = nullptr;
    if (record->m_pSecond != nullptr && IsSameEntity(record->m_pSecond, branch))
        record->m_pSecond = nullptr;
}

}  // namespace detail_contourLoops

void CContour::SplitIntoLoops(std::vector<std::unique_ptr<CContour>>& loops)
{
    using namespace detail_contourLoops;
    RenumberMembers();
    auto& list = m_members.Entities();
    auto firstFree = [&]() -> CTavEntity* {
        for (auto& e : list)
            if (!e->IsSelected() && !IsMemberAtIntersection(e.get()))
                return e.get();
        return nullptr;
    };
    CTavEntity* start = nullptr;
    for (auto& e : list)
        if (!IsMemberAtIntersection(e.get())) {
            start = e.get();
            break;
        }
    // Every step of a walk visits a member or clears a branch entry, so a
    // walk longer than this cannot close any more.
    const std::size_t limit = 2 * (list.size() + 2 * m_intersections.size()) + 4;
    while (start != nullptr) {
        auto loop = std::make_unique<CContour>(m_nOrientationCode);
        loop->m_nId = m_nId;
        loop->m_nArchivedId = m_nArchivedId;
        loop->m_members.Append(DetachedCopy(*start));
        const rxyzcoord_record s = TravelStart(*start);
        rxyzcoord_record e = TravelEnd(*start);
        start->SetSelected(1);
        CTavEntity* current = start;
        CTavEntity* pending = nullptr;
        for (std::size_t step = 0; !IsSamePoint(e, s, kRecordMatch) && step < limit; ++step) {
            CTavEntity* next = nullptr;
            CContourIntersection* used = nullptr;
            CTavEntity* left = NextLoopMember(e, next, current, used);
            if (left != nullptr && pending == nullptr) {
                pending = left;
                ClearEntriesEqualTo(used, pending);
            }
            if (next == nullptr)
                break;
            loop->m_members.Append(DetachedCopy(*next));
            e = TravelEnd(*next);
            next->SetSelected(1);
            current = next;
        }
        loops.push_back(std::move(loop));
        if (pending != nullptr && !pending->IsSelected()) {
            for (auto& record : m_intersections)
                ClearEntriesEqualTo(record.get(), pending);
            start = pending;
        } else {
            start = firstFree();
        }
    }
    m_intersections.clear();
}

int CContour::OffsetWithCleanup(const rxyzcoord_record& sidePoint, double distance, int width,
                                platform::COLORREF colour, int cleanup, int mode,
                                const GeometryPromptHandler& tell)
{
    const int closed = IsClosed();
    m_nWinding = GetOrientation(closed);
    const int side = GetSideOfPoint(sidePoint, m_nWinding);
    if (Offset(distance, side, mode == 1 ? 0 : closed, width, colour, mode, tell) != 1)
        return 4;
    if (cleanup != 1)
        return 1;
    if (FindSelfIntersections()) {
        std::vector<std::unique_ptr<CContour>> loops;
        SplitIntoLoops(loops);
        CContour* longest = nullptr;
        double best = 0.0;
        for (auto& loop : loops) {
            if (loop->GetOrientation(loop->IsClosed()) != m_nWinding)
                continue;
            const double length = loop->GetLength();
            if (length >= best) {
                best = length;
                longest = loop.get();
            }
        }
        if (longest != nullptr)
            Copy(*longest);
        m_intersections.clear();
    }
    if (FindSelfIntersections())
        RemoveLoops();
    if (closed == 0)
        TrimOffsetEnds(distance, TurningCut::Turn);
    return 1;
}
