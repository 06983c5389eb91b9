/*
 * Finds grooves already present in a stock, closes them with straight lines and later cuts them
 * back into a changed stock. A notch is a run of stock members lying on the part between two walls
 * that rise to the surface; its feet, tops and a copy of its bottom are kept. FindStockNotches
 * gathers them, BridgeStockNotches gives a stock without them, and CutStockNotchesBack uses the
 * feet and bottom to restore them where the stock still stands above. The outside flag turns the
 * sense of higher and lower round for a bore.
 */
#include "machining/turning/StockNotches.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/entities/CTavEntity.h"
#include "machining/turning/TurningGeometry.h"
#include "machining/turning/TurningOperationSupport.h"

namespace detail_StockNotches {

using turning_geometry::EndOf;
using turning_geometry::StartOf;

// The part's members by where they lie along the axis: a point is measured
// against the members near it only, so that a stock of many members is
// searched in a time that grows with its length, not with its square.
class PartNear {
public:
    // Shares the part's length along x into as many equal stretches as it has members, plus one
    // for the far end. Four members over 0 to 100 give a width of 25, and x = 100 falls in bucket
    // 4.
    explicit PartNear(const CContour& part)
    {
        std::vector<std::pair<rxyzcoord_record, rxyzcoord_record>> boxes;
        double lo = 1e300, hi = -1e300;
        for (const auto& member : part.GetMemberList().Entities()) {
            rxyzcoord_record a{}, b{};
            member->GetMinCorner(a);
            member->GetMaxCorner(b);
            boxes.push_back({a, b});
            members_.push_back(member.get());
            lo = std::min(lo, a.x);
            hi = std::max(hi, b.x);
        }
        if (members_.empty())
            return;
        x0_ = lo;
        const std::size_t count = members_.size();
        // The lower limit keeps the width above zero when the whole part lies at a single x, since
        // Bucket divides by it.
        width_ = std::max((hi - lo) / static_cast<double>(count), 1e-6);
        buckets_.resize(count + 1);
        // A member is entered in each bucket its x range touches, so a long one is found from any
        // point along it.
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t k = Bucket(boxes[i].first.x); k <= Bucket(boxes[i].second.x); ++k)
                buckets_[k].push_back(members_[i]);
    }

    // Whether the point lies within `reach` of the part.
    bool Within(const rxyzcoord_record& p, double reach) const
    {
        if (members_.empty() || p.x < x0_ - reach || p.x > x0_ + width_ * (buckets_.size() - 1) + reach)
            return false;
        // The buckets over the full reach on both sides are searched, since a near member may lie
        // just across a bucket's edge.
        for (std::size_t k = Bucket(p.x - reach); k <= Bucket(p.x + reach); ++k)
            for (const CTavEntity* member : buckets_[k])
                if (member->DistanceTo(p) <= reach)
                    return true;
        return false;
    }

private:
    // Clamped while still a double, so an x before the part gives the first bucket and not a
    // negative number turned unsigned.
    std::size_t Bucket(double x) const
    {
        const double k = std::floor((x - x0_) / width_);
        return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(buckets_.size() - 1)));
    }

    // Borrowed pointers: the part contour must outlive this object and stay unchanged while it is
    // in use.
    std::vector<const CTavEntity*> members_;
    std::vector<std::vector<const CTavEntity*>> buckets_;
    double x0_ = 0.0;
    double width_ = 1.0;
};

// The middle is tested besides the ends because a line across a hollow can touch the part at both
// ends and still stand clear between them.
bool OnThePart(const CTavEntity& member, const PartNear& part, double reach)
{
    rxyzcoord_record mid{};
    member.SnapToMid(mid);
    for (const rxyzcoord_record& p : {StartOf(member), mid, EndOf(member)})
        if (!part.Within(p, reach))
            return false;
    return true;
}

// A line from `foot` that rises from the part to the stock's surface (away
// from the axis outside, towards it in a bore): a groove's wall, radial or
// leaning; its other end.
bool RisingWall(const CTavEntity& member, const rxyzcoord_record& foot, bool outside, double tol,
                rxyzcoord_record& top)
{
    if (!turning_geometry::IsLine(member))
        return false;
    const rxyzcoord_record s = StartOf(member), e = EndOf(member);
    // The wall may be drawn in either direction, so the end that is not the foot is the top.
    top = IsSamePoint(s, foot, tol) ? e : s;
    return outside ? top.y > foot.y + tol : top.y < foot.y - tol;
}

// The stock's surface over x: the outermost crossing of the radial line
// there (outside: the highest, in a bore: the lowest).
bool SurfaceAt(const CContour& stock, double x, bool outside, rxyzcoord_record& at)
{
    // The crossings are taken with a line that has no ends, so each hit must also lie on the
    // member itself. When nothing stands at this x the result is false and the point is left as it
    // was.
    const line_equation_record radial = turning_geometry::LineThrough({x, 0.0, 0.0}, {x, 1.0, 0.0});
    bool found = false;
    for (const auto& member : stock.GetMemberList().Entities()) {
        rxyzcoord_record hit[2];
        const int n = turning_geometry::CrossLineWithMember(radial, *member, hit);
        for (int i = 0; i < n; ++i) {
            if (member->IsPointOn(hit[i]) == 0)
                continue;
            if (!found || (outside ? hit[i].y > at.y : hit[i].y < at.y))
                at = hit[i];
            found = true;
        }
    }
    return found;
}

}  // namespace detail_StockNotches

namespace turning_ops {

// Goes once through the stock's members in order, gathering the longest runs that lie on the part
// and keeping those with a rising wall on both sides. The limits lo and hi may come in either
// order.
std::vector<StockNotch> FindStockNotches(const CContour& stock, const CContour& part, double lo, double hi,
                                         bool outside, double onPart, double tolerance)
{
    namespace d = detail_StockNotches;
    if (lo > hi)
        std::swap(lo, hi);
    const d::PartNear near(part);
    std::vector<const CTavEntity*> members;
    for (const auto& member : stock.GetMemberList().Entities())
        members.push_back(member.get());
    std::vector<StockNotch> notches;
    const std::size_t n = members.size();
    std::size_t i = 0;
    while (i < n) {
        if (!d::OnThePart(*members[i], near, onPart)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < n && d::OnThePart(*members[j + 1], near, onPart))
            ++j;
        const std::size_t next = j + 1;
        // The walls: the lines rising on either side of the run.
        StockNotch notch;
        notch.foot1 = d::StartOf(*members[i]);
        notch.foot2 = d::EndOf(*members[j]);
        rxyzcoord_record top{};
        // A run at the very start or end of the stock has no neighbour there and so no wall. The
        // tops are used only if both walls were found.
        bool walls = i > 0 && d::RisingWall(*members[i - 1], notch.foot1, outside, tolerance, top);
        notch.top1 = top;
        walls = walls && next < n && d::RisingWall(*members[next], notch.foot2, outside, tolerance, top);
        notch.top2 = top;
        const double from = std::min(notch.top1.x, notch.top2.x), to = std::max(notch.top1.x, notch.top2.x);
        // Both tops must lie strictly inside the limits and apart from each other. With limits 0
        // and 100, tops at 20 and 35 make a notch, while a top at 0 does not.
        if (walls && from > lo + tolerance && to < hi - tolerance && to - from > tolerance) {
            // The bottom is cloned, so the notch stays usable after the stock it came from is
            // changed or gone.
            for (std::size_t k = i; k <= j; ++k)
                notch.bottom.AppendEntity(members[k]->Clone());
            notches.push_back(std::move(notch));
        }
        i = next;
    }
    return notches;
}

// Works on a copy and replaces wall, bottom and wall by one line from top to top: tops at (20, 50)
// and (35, 50) are joined at y 50.
CContour BridgeStockNotches(const CContour& stock, const std::vector<StockNotch>& notches)
{
    CContour bridged(stock);
    for (const StockNotch& notch : notches) {
        CContour across;
        across.AppendLineFromPoints(notch.top1, notch.top2);
        bridged.ReplaceSection(notch.top1, notch.top2, across);
    }
    return bridged;
}

// Restores the notches one after another in the given stock, each seeing the cuts before it. A
// notch is left out if the stock has no surface over one of its feet or lies below its bottom. The
// walls come back radial, at the x of the feet, even if they leaned before.
void CutStockNotchesBack(CContour& stock, const std::vector<StockNotch>& notches, bool outside, double tolerance)
{
    namespace d = detail_StockNotches;
    for (const StockNotch& notch : notches) {
        rxyzcoord_record p{}, q{};
        if (!d::SurfaceAt(stock, notch.foot1.x, outside, p) || !d::SurfaceAt(stock, notch.foot2.x, outside, q))
            continue;
        const auto above = [&](const rxyzcoord_record& s, const rxyzcoord_record& notchAt) {
            return outside ? s.y >= notchAt.y - tolerance : s.y <= notchAt.y + tolerance;
        };
        if (!above(p, notch.foot1) || !above(q, notch.foot2))
            continue;
        // Between the walls the stock must stand over the bottom everywhere:
        // where it reaches below, that stock is the lower and stays.
        bool over = true;
        const double from = std::min(notch.foot1.x, notch.foot2.x), to = std::max(notch.foot1.x, notch.foot2.x);
        // First half of the check, at the bottom's own points. Points at the walls are left out,
        // because there the radial line runs along the wall.
        for (const Chord& chord : ContourChords(notch.bottom, 1e-3)) {
            for (const rxyzcoord_record& b : {chord.first, chord.second}) {
                rxyzcoord_record s{};
                if (b.x > from + tolerance && b.x < to - tolerance &&
                    (!d::SurfaceAt(stock, b.x, outside, s) || !above(s, b)))
                    over = false;
            }
        }
        // Second half, at the stock's points: a dip of the stock between two points of the bottom
        // would slip through the first. The surface over the point is compared, not the point
        // itself, which may lie lower down.
        for (const Chord& chord : ContourChords(stock, 1e-3)) {
            for (const rxyzcoord_record& s : {chord.first, chord.second}) {
                rxyzcoord_record b{}, top{};
                if (s.x > from + tolerance && s.x < to - tolerance && d::SurfaceAt(notch.bottom, s.x, outside, b) &&
                    d::SurfaceAt(stock, s.x, outside, top) && !above(top, b))
                    over = false;
            }
        }
        if (!over)
            continue;
        CContour back;
        // If the surface already ends at the foot there is no wall to draw, and the line would
        // have no length. With the surface at (20, 48) and the foot at (20, 40) the wall is 8
        // high.
        if (!IsSamePoint(p, notch.foot1, tolerance))
            back.AppendLineFromPoints(p, notch.foot1);
        for (const auto& member : notch.bottom.GetMemberList().Entities())
            back.AppendEntity(member->Clone());
        if (!IsSamePoint(notch.foot2, q, tolerance))
            back.AppendLineFromPoints(notch.foot2, q);
        // The new piece runs from p over the first foot, the bottom and the second foot to q,
        // matching the order of the section it replaces.
        stock.ReplaceSection(p, q, back);
        stock.RemoveZeroLengthLines();
    }
}

}  // namespace turning_ops
