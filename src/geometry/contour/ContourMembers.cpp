// Filling a contour with members, numbering them, chain order, cutting a
// member at a point, and the small member services other code calls.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CShapeKind.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace detail_contourMembers {

using detail_contourAlgo::IsLineOrArc;
using detail_contourAlgo::TravelEnd;
using detail_contourAlgo::TravelStart;

// Fills a contour's member list, then cuts, reorders and tests it. Most ways of adding go through
// AppendNumbered, which draws ids from the list's counter, but SetMembersFromList,
// SplitCircleIntoQuarters and SplitAt put members in without drawing one. ExtractBetween shows how
// the chain methods combine: split at both points, restart the chain at the first, drop what was
// not reached, copy the section. The m_intersections records are tied to the members, so
// RemoveAllMembers, RemoveFoldBacks and JoinMembers clear them before touching the list.
constexpr platform::COLORREF kWhite = 0xFFFFFF;

// Takes the next number of the member list for the entity and appends it.
CTavEntity* AppendNumbered(CEntityList& list, std::unique_ptr<CTavEntity> entity)
{
    // The entity must not be null, since it is used unchecked. With the counter at 7 it gets id 7
    // and the counter moves to 8. The list owns the entity afterwards, and the pointer returned is
    // only borrowed.
    const unsigned id = list.GetNextId();
    entity->SetId(static_cast<int>(id));
    list.SetNextId(id + 1);
    return list.Append(std::move(entity));
}

void SetAttributes(CTavEntity& e, int style, int width, platform::COLORREF colour)
{
    e.SetLineStyle(style);
    e.SetLineWidth(width);
    e.SetColor(colour);
}

std::unique_ptr<CTavArc> ArcWithOrientation(const arctype_record& data, int orientation)
{
    auto arc = std::make_unique<CTavArc>(data);
    arc->SetOrientation(orientation);
    return arc;
}

// Sets the geometry tolerance for the life of the object.
class GeometryToleranceScope {
public:
    // The old tolerance is stored before the body runs, so it is saved before the new one replaces
    // it.
    explicit GeometryToleranceScope(double tolerance) : previous_(GetGeometryTolerance())
    {
        SetGeometryTolerance(tolerance);
    }
    // Runs on every way out of the block, a break or an exception included, so the shared
    // tolerance cannot stay changed.
    ~GeometryToleranceScope() { SetGeometryTolerance(previous_); }
    // A copy would put the old tolerance back a second time, perhaps in the middle of another
    // scope.
    GeometryToleranceScope(const GeometryToleranceScope&) = delete;
    GeometryToleranceScope& operator=(const GeometryToleranceScope&) = delete;

private:
    double previous_;
};

// The piece of a line or arc from q to its end; the member keeps the part
// up to q.
std::unique_ptr<CTavEntity> CutMemberAt(CTavEntity& member, const rxyzcoord_record& q)
{
    // Whatever is not a line is cast to an arc below, so the caller must have ruled out other
    // types. SplitAt does this with IsLineOrArc.
    if (member.GetType() == ENTITY_LINE) {
        auto& line = static_cast<CTavLine&>(member);
        // The piece is built from the two points alone, so the member's id, colour and layer are
        // not handed on here.
        auto piece = std::make_unique<CTavLine>(line.StartPoint(), line.EndPoint());
        piece->SetStartPoint(q.x, q.y, q.z);
        line.SetEndPoint(q.x, q.y, q.z);
        return piece;
    }
    auto& arc = static_cast<CTavArc&>(member);
    // The old end and the arc record are read while the arc is still whole. Moving the arc's end
    // to q first would lose the part the piece has to cover.
    const rxyzcoord_record oldEnd = arc.EndPoint();
    auto piece = ArcWithOrientation(arc.GetArcData(), arc.GetOrientation());
    piece->SetStartPoint(q);
    piece->SetEndPoint(oldEnd);
    arc.SetEndPoint(q);
    return piece;
}

}  // namespace detail_contourMembers

// ---- adding members ------------------------------------------------------------------------

int CContour::AddLine(const CLineRecord& line, int style, int width, platform::COLORREF colour)
{
    using namespace detail_contourMembers;
    // AddLine, AddArc and AddLineOnLayer also set the drawing attributes, mark the list as
    // modified and return the new id. The AppendLine and AppendArc groups only number the member.
    CTavEntity* e =
        AppendNumbered(m_members, std::make_unique<CTavLine>(line.start, line.end));
    SetAttributes(*e, style, width, colour);
    m_members.SetModified(1);
    return e->GetId();
}

int CContour::AddArc(const arctype_record& arc, int style, int width, platform::COLORREF colour)
{
    using namespace detail_contourMembers;
    CTavEntity* e = AppendNumbered(m_members, std::make_unique<CTavArc>(arc));
    SetAttributes(*e, style, width, colour);
    m_members.SetModified(1);
    return e->GetId();
}

int CContour::AddArc(const arctype_record& arc)
{
    return AddArc(arc, 0, 1, detail_contourMembers::kWhite);
}

int CContour::AddLineOnLayer(const CLineRecord& line, int layerId)
{
    using namespace detail_contourMembers;
    CTavEntity* e =
        AppendNumbered(m_members, std::make_unique<CTavLine>(line.start, line.end));
    SetAttributes(*e, 0, 1, kWhite);
    // Layer 0 means the contour's own layer: with m_nLayerId at 3, a call with 0 puts the line on
    // 3 and a call with 5 puts it on 5.
    e->SetLayerId(layerId != 0 ? layerId : m_nLayerId);
    m_members.SetModified(1);
    return e->GetId();
}

void CContour::AppendLine(const CLineRecord& line)
{
    detail_contourMembers::AppendNumbered(m_members,
                                          std::make_unique<CTavLine>(line.start, line.end));
}

void CContour::AppendLineFromPoints(const rxyzcoord_record& start, const rxyzcoord_record& end)
{
    detail_contourMembers::AppendNumbered(m_members, std::make_unique<CTavLine>(start, end));
}

// Only the end points are taken from the line. The new member gets its own number, and the source
// stays with its owner.
void CContour::AppendLineCopy(const CTavLine& line)
{
    detail_contourMembers::AppendNumbered(
        m_members, std::make_unique<CTavLine>(line.StartPoint(), line.EndPoint()));
}

void CContour::AppendArc(const arctype_record& arc)
{
    detail_contourMembers::AppendNumbered(m_members, std::make_unique<CTavArc>(arc));
}

void CContour::AppendArcCopy(const CTavArc& arc)
{
    detail_contourMembers::AppendNumbered(
        m_members,
        detail_contourMembers::ArcWithOrientation(arc.GetArcData(), arc.GetOrientation()));
}

// Takes over ownership of the entity and gives it a new number in place of its old one. A null
// pointer is ignored and uses up no number.
void CContour::AppendEntity(std::unique_ptr<CTavEntity> entity)
{
    if (entity)
        detail_contourMembers::AppendNumbered(m_members, std::move(entity));
}

// Mode 1 appends a numbered clone. Any other mode only writes the number into the caller's entity,
// adds nothing and returns the mode. The caller keeps ownership of the entity in both cases.
int CContour::AddMember(CTavEntity* entity, int mode)
{
    if (entity == nullptr)
        return 0;
    // Members taken over with their own ids leave the counter at 1; a new
    // number must not repeat one of theirs.
    unsigned number = m_members.GetNextId();
    if (number == 1 && !m_members.Entities().empty()) {
        // With the counter at 1 and members numbered 4, 9 and 2, the new number is 10 and the
        // counter goes to 11. Starting from 0 keeps the number at 1 or more even if no member has
        // a positive id.
        int largest = 0;
        for (const auto& e : m_members.Entities())
            largest = std::max(largest, e->GetId());
        number = static_cast<unsigned>(largest + 1);
    }
    m_members.SetNextId(number + 1);
    if (mode != 1) {
        entity->SetId(static_cast<int>(number));
        return mode;
    }
    std::unique_ptr<CTavEntity> clone = entity->Clone();
    clone->SetId(static_cast<int>(number));
    m_members.Append(std::move(clone));
    return 1;
}

void CContour::AddMembersFromList(CEntityList& list, int style, int width,
                                  platform::COLORREF colour, int layerId)
{
    using namespace detail_contourMembers;
    // The list must not be this contour's own, because the loop would then keep meeting the
    // members it appends. The source entities are only read, and types not named below are
    // skipped.
    for (auto& owned : list.Entities()) {
        CTavEntity& e = *owned;
        std::unique_ptr<CTavEntity> member;
        if (e.GetType() == ENTITY_LINE) {
            const auto& line = static_cast<const CTavLine&>(e);
            member = std::make_unique<CTavLine>(line.StartPoint(), line.EndPoint());
        } else if (e.GetType() == ENTITY_ARC) {
            const auto& arc = static_cast<const CTavArc&>(e);
            member = ArcWithOrientation(arc.GetArcData(), arc.GetOrientation());
        } else if (e.GetType() == ENTITY_UNDERCUT ||
                   (e.GetType() == ENTITY_SHAPE &&
                    GetShapeSubTypeOf(&e) == CShapeKind::SHAPE_GROOVE)) {
            member = e.Clone();
            // Only these clones receive layerId. Lines and arcs are rebuilt from their geometry
            // and are not given it.
            member->SetLayerId(layerId);
        } else {
            continue;
        }
        CTavEntity* added = AppendNumbered(m_members, std::move(member));
        SetAttributes(*added, style, width, colour);
    }
}

void CContour::SetMembersFromList(const std::vector<CTavEntity*>& entities)
{
    // The old members are deleted before the new ones are cloned, so none of the pointers passed
    // in may belong to this contour.
    RemoveAllMembers();
    for (CTavEntity* e : entities)
        if (e != nullptr)
            m_members.Append(e->Clone());
}

void CContour::SetFromShape(CTavEntity* shape)
{
    auto* holder = dynamic_cast<CMemberListHolder*>(shape);
    // These tests come before the contour is emptied, so a null pointer or an entity of the wrong
    // kind leaves it as it was. The cast of a null shape simply gives null.
    if (shape == nullptr || shape->GetType() != ENTITY_SHAPE || holder == nullptr)
        return;
    RemoveAllMembers();
    std::size_t limit = holder->GetMemberList().Entities().size();
    const int subType = GetShapeSubTypeOf(shape);
    // Of a circular ring only the first member is taken, of a rectangular ring the first four. A
    // rectangular ring with eight members thus gives four, and the minimum covers a shape holding
    // fewer.
    if (subType == CShapeKind::SHAPE_CIRCULAR_RING)
        limit = std::min<std::size_t>(limit, 1);
    else if (subType == CShapeKind::SHAPE_RECT_RING)
        limit = std::min<std::size_t>(limit, 4);
    std::size_t taken = 0;
    for (auto& e : holder->GetMemberList().Entities()) {
        // The count is compared before it is raised: with a limit of 4, the values 0 to 3 pass and
        // the fifth member ends the loop.
        if (taken++ == limit)
            break;
        detail_contourMembers::AppendNumbered(m_members, e->Clone());
    }
}

int CContour::RemoveAllMembers()
{
    // The records would point at freed members.
    m_intersections.clear();
    return m_members.DeleteAll();
}

// Works on the first member only, and only if it is a full circle. Every path returns 0, so the
// result does not tell whether a split took place.
int CContour::SplitCircleIntoQuarters()
{
    CTavEntity* first = GetFirstMember();
    if (first == nullptr || first->GetType() != ENTITY_ARC)
        return 0;
    auto& circle = static_cast<CTavArc&>(*first);
    if (!circle.IsFullCircle())
        return 0;
    arctype_record data = circle.GetArcData();
    const double quarters[3][2] = {{90.0, 180.0}, {180.0, 270.0}, {270.0, 360.0}};
    arctype_record firstQuarter = data;
    // The start angle is left as it is, so the circle has to begin at 0 for the first piece to run
    // from 0 to 90 and meet the next. The existing member becomes that piece.
    firstQuarter.end_angle = 90.0;
    circle.SetArcData(firstQuarter);
    circle.SetOrientation(CTavArc::COUNTER_CLOCKWISE);
    for (const auto& q : quarters) {
        data.start_angle = q[0];
        data.end_angle = q[1];
        // The other three quarters go to the end of the list, so they follow the first directly
        // only when the circle was the sole member.
        m_members.Append(std::make_unique<CTavArc>(data));
    }
    return 0;
}

// ---- chain order --------------------------------------------------------------------------

void CContour::ChainMembers()
{
    m_members.ArrangeIntoChain();
}

// Brings a member starting at p to the front, then lets the list order the chain from there.
// ExtractBetween uses the result as the number of members left over at the back.
int CContour::SetStartAt(const rxyzcoord_record& p)
{
    using namespace detail_contourMembers;
    auto& list = m_members.Entities();
    {
        // A member that starts at the point is preferred to one that only
        // ends there: it goes to the front, where the ordering finds it first.
        GeometryToleranceScope tolerance(GetChainingTolerance());
        for (auto it = list.begin(); it != list.end(); ++it)
            if (IsSamePoint(TravelStart(**it), p, GetGeometryTolerance())) {
                // The splice moves the list node itself, so pointers to the member stay valid. The
                // loop must end here, as the iterator now stands at the front.
                list.splice(list.begin(), list, it);
                break;
            }
    }
    // Members that cannot be reached from the point stay behind the chain;
    // the caller learns of the gap from their number.
    return m_members.OrderChainFromPoint(p);
}

// Turns the list round without changing which member follows which, unlike SetStartAt, which
// orders the chain anew. Nothing happens if the front member already starts at p or no member
// does.
void CContour::RotateToStartAt(const rxyzcoord_record& p)
{
    using namespace detail_contourMembers;
    auto& list = m_members.Entities();
    const double t = GetGeometryTolerance();
    if (list.empty() || IsSamePoint(TravelStart(*list.front()), p, t))
        return;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) {
        return IsSamePoint(TravelStart(*e), p, t);
    });
    if (found == list.end())
        return;
    // Everything before the found member moves behind the last one: A B C D with C found becomes C
    // D A B.
    list.splice(list.end(), list, list.begin(), found);
}

int CContour::IsClosed()
{
    return ChainIsClosed(m_members);
}

// Makes p a member end. The result is 1 when it is one, whether or not a cut was needed, and 0
// when no member passes through p.
int CContour::SplitAt(const rxyzcoord_record& p)
{
    using namespace detail_contourMembers;
    Position at = FindMemberThrough(p);
    if (at == m_members.Entities().end())
        return 0;
    CTavEntity& member = **at;
    const double t = GetGeometryTolerance();
    // Other types cannot be cut, so the split succeeds only where p is already one of their ends.
    if (!IsLineOrArc(member))
        return member.IsEndPoint(p, t) != 0 ? 1 : 0;
    // Cutting at an existing end would leave a piece of no length, so the contour stays unchanged.
    if (IsSamePoint(p, TravelStart(member), t) || IsSamePoint(p, TravelEnd(member), t))
        return 1;
    rxyzcoord_record q = p;
    // The point may lie slightly off the member, so the cut is made at the nearest point on it.
    // Both parts then meet at the same q.
    member.GetNearestPoint(q, p);
    // The piece goes directly behind the member it was cut from, which keeps the two neighbours in
    // the chain.
    m_members.Entities().insert(std::next(at), CutMemberAt(member, q));
    return 1;
}

int CContour::ExtractBetween(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                             CContour& target)
{
    // Splitting and reordering happen on a copy, so this contour is not altered by them. It also
    // means the target may be this contour itself. If a split fails, the target is left as it was.
    CContour work;
    work.Copy(*this);
    if (!work.SplitAt(p1) || !work.SplitAt(p2))
        return 0;
    // Only the chain that runs on from P1 is a section of the contour; what
    // the restart could not reach (on an open chain, what lies before P1)
    // is dropped from the working copy.
    const int unreached = work.SetStartAt(p1);
    auto& members = work.m_members.Entities();
    // The unreached members stand behind the chain, so they are taken off the back: with five
    // members and two unreached, the last two go.
    for (int i = 0; i < unreached && !members.empty(); ++i)
        members.pop_back();
    std::unique_ptr<CContour> section = work.CopyBetweenPoints(p1, p2);
    // A null section comes from a working copy without members. The target is then emptied, and
    // the call still returns 1.
    if (section)
        target.Copy(*section);
    else
        target.RemoveAllMembers();
    return 1;
}

int CContour::GetLeftmostLowestPoint(rxyzcoord_record& out)
{
    using namespace detail_contourMembers;
    rxyzcoord_record lower;
    if (m_members.Entities().empty() || !GetMinCorner(lower))
        return 0;
    const double t = GetGeometryTolerance();
    bool found = false;
    for (const auto& e : m_members.Entities()) {
        for (const rxyzcoord_record& p : {TravelStart(*e), TravelEnd(*e)}) {
            // Only member ends within the tolerance of the left edge count. With the edge at x = 2
            // and ends at (2, 5), (2, 1) and (6, 0), the result is (2, 1).
            if (std::fabs(p.x - lower.x) > t)
                continue;
            if (!found || p.y < out.y)
                out = p;
            found = true;
        }
    }
    return 1;
}

int CContour::BoxContains(CContour& other)
{
    rxyzcoord_record lower, upper, otherLower, otherUpper;
    const bool have = GetMinCorner(lower) && GetMaxCorner(upper) &&
                      other.GetMinCorner(otherLower) && other.GetMaxCorner(otherUpper);
    SetTolerance(GetGeometryTolerance());
    if (!have)
        return 0;
    // Plain comparisons without a tolerance: equal edges count as contained, the smallest
    // overshoot does not. ContainsContour goes through IsLess and IsGreater instead.
    return otherLower.x >= lower.x && otherLower.y >= lower.y && otherUpper.x <= upper.x &&
                   otherUpper.y <= upper.y
               ? 1
               : 0;
}

int CContour::ContainsContour(CContour& other)
{
    rxyzcoord_record lower, upper, otherLower, otherUpper;
    if (!GetMinCorner(lower) || !GetMaxCorner(upper) || !other.GetMinCorner(otherLower) ||
        !other.GetMaxCorner(otherUpper))
        return 0;
    // The boxes are compared first, so a contour that reaches outside is turned away before any
    // point is classified.
    if (IsLess(otherLower.x, lower.x) || IsLess(otherLower.y, lower.y) ||
        IsGreater(otherUpper.x, upper.x) || IsGreater(otherUpper.y, upper.y))
        return 0;
    // Only the travel start of each member is classified, and any class but POINT_OUTSIDE passes.
    // What a member does between its ends is judged by the box test alone.
    for (const auto& e : other.m_members.Entities())
        if (ClassifyPoint(detail_contourMembers::TravelStart(*e)) == POINT_OUTSIDE)
            return 0;
    return 1;
}

// ---- member services ------------------------------------------------------------------------

CTavEntity* CContour::PickMember(const rxyzcoord_record& p, double aperture, unsigned typeMask)
{
    return m_members.PickEntity(p, aperture, typeMask, 0, 1, 0, -1);
}

CTavEntity* CContour::PickNearestOtherMember(const rxyzcoord_record& p, double aperture,
                                             const CTavEntity* other, int checkLayerAndFilter)
{
    return m_members.PickNearestOther(p, aperture, other, checkLayerAndFilter);
}

int CContour::WalkMembersBetweenPoints(int mode, const rxyzcoord_record& a,
                                       const rxyzcoord_record& b, const rxyzcoord_record& c)
{
    m_intersections.clear();
    m_members.WalkChainBetweenPoints(mode, a, b, c);
    // The result is -1 whatever the walk did, so a caller cannot read success or failure from it.
    return -1;
}

int CContour::RemoveFoldBacks()
{
    m_intersections.clear();
    return m_members.RemoveFoldBacks();
}

void CContour::SetColors(platform::COLORREF c1, platform::COLORREF c2, platform::COLORREF c3,
                         platform::COLORREF c4)
{
    ApplyLayerColors(m_members, 0, 1, c1, c2, c3, c4);
}

int CContour::CountMembersOfType(int type)
{
    return m_members.CountByType(type, 0);
}

void CContour::JoinMembers()
{
    m_intersections.clear();
    JoinChain(m_members);
}

int CContour::IsChained()
{
    // The leading :: is needed, because inside the class the plain name finds this method, which
    // takes no arguments, and hides the free function.
    return ::IsChained(m_members);
}
