// The members are sorted once per removal by levels: a level's band holds
// every member that spans into it, in contour order, so the crossings a
// level collects come out in the same order as a walk over every member.
#include "machining/turning/LevelBands.h"

#include <algorithm>
#include <cmath>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/TurningGeometry.h"

namespace detail_LevelBands {

// A member that spans no finite heights reaches every level.
constexpr double kEverywhere = 1e300;

// Bands beyond this many entries per member would cost more than they save
// (members that each span most of the height): one band then holds all.
constexpr std::size_t kMostEntriesPerMember = 16;

// Walks the contour in its own order and appends a record for each line and arc. A member of
// another kind is skipped, and Prepare later sees that from the number taken. The records point
// into the contour, so they hold only while its members live.
void AddMembers(CContour& contour, int owner, std::vector<LevelBands::Member>& into)
{
    for (auto& owned : contour.GetMemberList().Entities()) {
        CTavEntity& member = *owned;
        if (!turning_geometry::IsLine(member) && !turning_geometry::IsArc(member))
            continue;
        LevelBands::Member m;
        m.member = &member;
        m.owner = owner;
        m.low = -kEverywhere;
        m.high = kEverywhere;
        rxyzcoord_record lower{}, upper{};
        // Both corners have to be found. If either call returns 0 the member keeps the limits of
        // ±1e300, which IsFiniteSpan refuses, and Sort then puts it into every band.
        if (member.GetMinCorner(lower) != 0 && member.GetMaxCorner(upper) != 0) {
            m.low = lower.y;
            m.high = upper.y;
        }
        if (turning_geometry::IsArc(member)) {
            // The whole circle may be wider than the arc itself, which costs a needless visit but
            // never loses a member. A centre at x 10 with radius 5 gives 5 to 15, whichever part
            // of the circle the arc covers.
            const arctype_record& arc = static_cast<const CTavArc&>(member).GetArcData();
            m.left = arc.cx - arc.radius;
            m.right = arc.cx + arc.radius;
        } else {
            const rxyzcoord_record s = turning_geometry::StartOf(member), e = turning_geometry::EndOf(member);
            m.left = std::min(s.x, e.x);
            m.right = std::max(s.x, e.x);
        }
        into.push_back(m);
    }
}

// The comparisons with kEverywhere are strict, so a member left at the default limits fails here
// although 1e300 is itself a finite number.
bool IsFiniteSpan(const LevelBands::Member& m)
{
    return std::isfinite(m.low) && std::isfinite(m.high) && m.low > -kEverywhere &&
           m.high < kEverywhere && m.low <= m.high;
}

}  // namespace detail_LevelBands

// Resetting prepared_ is what makes the next Prepare sort again. With bands_ empty, Band gives an
// empty list, so a level asked for in between visits nothing.
void LevelBands::Clear()
{
    members_.clear();
    bands_.clear();
    across_.clear();
    acrossEverywhere_.clear();
    part_ = blank_ = nullptr;
    prepared_ = false;
}

// Only the member counts are compared with the last preparation. After a member is changed in
// place, or when other contours with equal counts are passed, Clear must be called first or the
// old bands stay in use.
void LevelBands::Prepare(CContour& part, int partOwner, CContour& blank, int blankOwner)
{
    namespace d = detail_LevelBands;
    const std::size_t partCount = part.GetMemberList().Entities().size();
    const std::size_t blankCount = blank.GetMemberList().Entities().size();
    if (prepared_ && partCount == partCount_ && blankCount == blankCount_)
        return;
    members_.clear();
    d::AddMembers(part, partOwner, members_);
    // The part is added before the blank, so ascending indices give the part's order and then the
    // blank's. The count taken here also splits the two for the tests below.
    const std::size_t partTaken = members_.size();
    d::AddMembers(blank, blankOwner, members_);
    partCount_ = partCount;
    blankCount_ = blankCount;
    part_ = &part;
    blank_ = &blank;
    partOwner_ = partOwner;
    blankOwner_ = blankOwner;
    // A skipped member makes the counts differ: 11 taken of 12 leaves partWhole_ false, and
    // HoldsWhole then refuses the part.
    partWhole_ = partTaken == partCount;
    blankWhole_ = members_.size() - partTaken == blankCount;
    // Never below 0.01: a tolerance of 0.0005 gives 0.01, one of 0.005 gives 0.05. It must be set
    // before Sort, which widens the members by it.
    margin_ = std::max(0.01, 10.0 * GetGeometryTolerance());
    Sort();
    SortAcross();
    prepared_ = true;
}

// The contour is recognised by its address and owner, and its present count must still be the one
// sorted. A member added or removed since then therefore gives false until Prepare runs again.
bool LevelBands::HoldsWhole(const CContour& contour, int owner) const
{
    if (!prepared_)
        return false;
    const std::size_t count = contour.GetMemberList().Entities().size();
    if (&contour == part_ && owner == partOwner_)
        return partWhole_ && count == partCount_;
    if (&contour == blank_ && owner == blankOwner_)
        return blankWhole_ && count == blankCount_;
    return false;
}

// Sorts the part's members by their extent in x into as many bands as there are members with a
// usable extent. Four members from x 0 to 100 give bands 25 wide, and x 60 falls into band 2.
void LevelBands::SortAcross()
{
    across_.clear();
    acrossEverywhere_.clear();
    double left = 0.0, right = 0.0;
    std::size_t count = 0;
    auto banded = [](const Member& m) {
        return std::isfinite(m.left) && std::isfinite(m.right) && m.left <= m.right;
    };
    for (const Member& m : members_) {
        if (m.owner != partOwner_ || !banded(m))
            continue;
        left = count == 0 ? m.left : std::min(left, m.left);
        right = count == 0 ? m.right : std::max(right, m.right);
        ++count;
    }
    leftmost_ = left;
    acrossWidth_ = count > 0 ? (right - left) / static_cast<double>(count) : 1.0;
    // Members all standing at one x give a width of 0, which cannot be divided by, so one band is
    // kept. The negated test also catches a width that is not a number, and a count of 0 stays 0.
    if (!(acrossWidth_ > 0.0) || !std::isfinite(acrossWidth_))
        count = std::min<std::size_t>(count, 1);
    // Members that each span most of the width make many bands cost more
    // than they save: one band then holds them all.
    auto band = [&](double at) {
        // The right edge itself would land one band too far: 100 / 25 is 4, which the clamp brings
        // back to band 3. The count is captured by reference, so once it is cut to 1 below,
        // everything goes to band 0.
        const double top = static_cast<double>(count - 1);
        if (count <= 1)
            return std::size_t{0};
        return static_cast<std::size_t>(std::clamp(std::floor((at - leftmost_) / acrossWidth_), 0.0, top));
    };
    auto range = [&](const Member& m, std::size_t& first, std::size_t& last) {
        first = band(m.left);
        last = band(m.right);
    };
    std::size_t entries = 0;
    for (const Member& m : members_) {
        if (m.owner != partOwner_ || !banded(m))
            continue;
        std::size_t first = 0, last = 0;
        range(m, first, last);
        entries += last - first + 1;
    }
    // With 100 members that each span 40 bands there would be 4000 entries against a limit of
    // 1600, so a single band is used.
    if (entries > detail_LevelBands::kMostEntriesPerMember * count)
        count = std::min<std::size_t>(count, 1);
    across_.assign(count, {});
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Member& m = members_[i];
        if (m.owner != partOwner_)
            continue;
        if (!banded(m)) {
            acrossEverywhere_.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        std::size_t first = 0, last = 0;
        range(m, first, last);
        for (std::size_t b = first; b <= last; ++b)
            across_[b].push_back(static_cast<std::uint32_t>(i));
    }
}

void LevelBands::Across(double x, double margin, std::vector<std::uint32_t>& found) const
{
    found.clear();
    // Written as a negation so that a member whose extent is not a number passes and is visited
    // rather than lost.
    auto reaches = [&](const Member& m) { return !(x < m.left - margin || x > m.right + margin); };
    for (std::uint32_t i : acrossEverywhere_)
        if (reaches(members_[i]))
            found.push_back(i);
    // An x or margin that is not finite has no band to be turned into, so every band is searched
    // and the test above decides.
    if (across_.size() == 1 || !std::isfinite(x) || !std::isfinite(margin)) {
        for (const auto& band : across_)
            for (std::uint32_t i : band)
                if (reaches(members_[i]))
                    found.push_back(i);
    } else if (!across_.empty()) {
        const double top = static_cast<double>(across_.size() - 1);
        auto band = [&](double at) {
            return static_cast<std::size_t>(std::clamp(std::floor((at - leftmost_) / acrossWidth_), 0.0, top));
        };
        // SortAcross files members without a margin, so the search is widened here instead. With
        // bands 25 wide from 0, x 49.99 and margin 0.02 look into bands 1 and 2. The formula must
        // stay the one used for filing.
        const std::size_t from = band(x - margin), to = band(x + margin);
        for (std::size_t b = from; b <= to; ++b)
            for (std::uint32_t i : across_[b])
                if (reaches(members_[i]))
                    found.push_back(i);
    }
    // A member spanning several bands is met in each: once it goes, and in
    // the part's order.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

// Divides the height of all finite members, widened by the margin, into one band per member.
// Heights 0 to 39.98 with margin 0.01 and four members give lowest_ -0.01 and bands 10 high.
void LevelBands::Sort()
{
    namespace d = detail_LevelBands;
    bands_.clear();
    double low = 0.0, high = 0.0;
    bool any = false;
    for (const Member& m : members_) {
        if (!d::IsFiniteSpan(m))
            continue;
        low = any ? std::min(low, m.low) : m.low;
        high = any ? std::max(high, m.high) : m.high;
        any = true;
    }
    std::size_t count = std::max<std::size_t>(1, members_.size());
    lowest_ = low - margin_;
    height_ = (high + margin_ - lowest_) / static_cast<double>(count);
    if (!any || !(height_ > 0.0) || !std::isfinite(height_))
        count = 1;
    auto range = [&](const Member& m, std::size_t& first, std::size_t& last) {
        // A member without finite heights may reach any level, so it is filed in every band.
        if (count == 1 || !d::IsFiniteSpan(m)) {
            first = 0;
            last = count - 1;
            return;
        }
        // The members are widened here by the same margin ForEachReaching tests with, so a level
        // needs to look into one band only. With bands 10 high from -0.01, a member from 12 to 25
        // goes into bands 1 and 2.
        const double from = std::floor((m.low - margin_ - lowest_) / height_);
        const double to = std::floor((m.high + margin_ - lowest_) / height_);
        const double top = static_cast<double>(count - 1);
        first = static_cast<std::size_t>(std::clamp(from, 0.0, top));
        last = static_cast<std::size_t>(std::clamp(to, 0.0, top));
    };
    std::size_t entries = 0;
    for (const Member& m : members_) {
        std::size_t first = 0, last = 0;
        range(m, first, last);
        entries += last - first + 1;
    }
    // The range function reads count by reference, so lowering it here sends every member to band
    // 0 in the filing below.
    if (entries > d::kMostEntriesPerMember * count)
        count = 1;
    bands_.assign(count, {});
    for (std::size_t i = 0; i < members_.size(); ++i) {
        std::size_t first = 0, last = 0;
        range(members_[i], first, last);
        for (std::size_t b = first; b <= last; ++b)
            bands_[b].push_back(static_cast<std::uint32_t>(i));
    }
}

// Gives candidates only, and ForEachReaching still tests each height. A level above or below all
// bands is clamped to the nearest one, where that test turns away what it does not reach. The
// reference holds until the next Prepare or Clear.
const std::vector<std::uint32_t>& LevelBands::Band(double level) const
{
    static const std::vector<std::uint32_t> none;
    if (bands_.empty())
        return none;
    if (bands_.size() == 1 || !std::isfinite(level))
        return bands_.front();
    const double at = std::floor((level - lowest_) / height_);
    const double top = static_cast<double>(bands_.size() - 1);
    return bands_[static_cast<std::size_t>(std::clamp(at, 0.0, top))];
}
