// The members are sorted once per removal by levels: a level's band holds
// every member that spans into it, in contour order, so the crossings a
// level collects come out in the same order as a walk over every member.
#include "machining/turning/LevelBands.h"

#include <algorithm>
#include <cmath>

#include "geometry/contour/Contour.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/TurningGeometry.h"

namespace detail_LevelBands {

// A member that spans no finite heights reaches every level.
constexpr double kEverywhere = 1e300;

// Bands beyond this many entries per member would cost more than they save
// (members that each span most of the height): one band then holds all.
constexpr std::size_t kMostEntriesPerMember = 16;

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
        if (member.GetMinCorner(lower) != 0 && member.GetMaxCorner(upper) != 0) {
            m.low = lower.y;
            m.high = upper.y;
        }
        into.push_back(m);
    }
}

bool IsFiniteSpan(const LevelBands::Member& m)
{
    return std::isfinite(m.low) && std::isfinite(m.high) && m.low > -kEverywhere &&
           m.high < kEverywhere && m.low <= m.high;
}

}  // namespace detail_LevelBands

void LevelBands::Clear()
{
    members_.clear();
    bands_.clear();
    prepared_ = false;
}

void LevelBands::Prepare(CContour& part, int partOwner, CContour& blank, int blankOwner)
{
    namespace d = detail_LevelBands;
    const std::size_t partCount = part.GetMemberList().Entities().size();
    const std::size_t blankCount = blank.GetMemberList().Entities().size();
    if (prepared_ && partCount == partCount_ && blankCount == blankCount_)
        return;
    members_.clear();
    d::AddMembers(part, partOwner, members_);
    d::AddMembers(blank, blankOwner, members_);
    partCount_ = partCount;
    blankCount_ = blankCount;
    margin_ = std::max(0.01, 10.0 * GetGeometryTolerance());
    Sort();
    prepared_ = true;
}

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
        if (count == 1 || !d::IsFiniteSpan(m)) {
            first = 0;
            last = count - 1;
            return;
        }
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
