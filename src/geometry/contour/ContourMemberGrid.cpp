#include "geometry/contour/ContourMemberGrid.h"

#include <algorithm>
#include <cmath>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"

namespace detail_ContourMemberGrid {

// What CContour::DistanceTo gives for a contour without members.
constexpr double kNoDistance = 99999.999;

// A cell holds about one member; a member spanning many cells is entered in
// each, and where that would make the grid many times larger than the
// contour (members spanning most of it) the cells are made coarser.
constexpr std::size_t kMostEntriesPerMember = 8;

// The members measure a point with a tolerance (a foot found within it of a
// line's end, a hit on the circle within it): a box is searched this much
// wider than the reach, so that no member a hair nearer than its box is missed.
double Slack()
{
    return std::max(0.01, 10.0 * GetGeometryTolerance());
}

bool Finite(double v)
{
    return std::isfinite(v);
}

void Cover(double& minX, double& minY, double& maxX, double& maxY, const rxyzcoord_record& p)
{
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
}

}  // namespace detail_ContourMemberGrid

ContourMemberGrid::ContourMemberGrid(const CContour& contour)
{
    namespace d = detail_ContourMemberGrid;
    for (const auto& owned : contour.GetMemberList().Entities()) {
        const CTavEntity* member = owned.get();
        if (member == nullptr)
            continue;
        const auto index = static_cast<std::uint32_t>(members_.size());
        members_.push_back(member);
        rxyzcoord_record s{}, e{};
        member->GetStartPoint(s);
        member->GetEndPoint(e);
        Box box{s.x, s.y, s.x, s.y};
        d::Cover(box.minX, box.minY, box.maxX, box.maxY, e);
        bool known = member->GetType() == ENTITY_LINE;
        if (member->GetType() == ENTITY_ARC) {
            // The whole circle: an arc measures a point by where the line
            // from its centre meets the circle, and by its ends.
            const arctype_record& arc = static_cast<const CTavArc&>(*member).GetArcData();
            const double r = std::fabs(arc.radius);
            d::Cover(box.minX, box.minY, box.maxX, box.maxY, {arc.cx - r, arc.cy - r, 0.0});
            d::Cover(box.minX, box.minY, box.maxX, box.maxY, {arc.cx + r, arc.cy + r, 0.0});
            known = arc.unit == GL_ARC_UNIT_RADIANS || arc.unit == GL_ARC_UNIT_DEGREES;
        }
        known = known && d::Finite(box.minX) && d::Finite(box.minY) && d::Finite(box.maxX) && d::Finite(box.maxY);
        boxes_.push_back(box);
        if (!known)
            everywhere_.push_back(index);
    }
    Sort();
}

void ContourMemberGrid::Sort()
{
    namespace d = detail_ContourMemberGrid;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    std::vector<bool> gridded(members_.size(), true);
    for (std::uint32_t i : everywhere_)
        gridded[i] = false;
    std::size_t count = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (!gridded[i])
            continue;
        minX = std::min(minX, boxes_[i].minX);
        minY = std::min(minY, boxes_[i].minY);
        maxX = std::max(maxX, boxes_[i].maxX);
        maxY = std::max(maxY, boxes_[i].maxY);
        ++count;
    }
    if (count == 0)
        return;
    // About one cell a member, the cells as near square as the extent lets.
    const double w = std::max(maxX - minX, 1e-9), h = std::max(maxY - minY, 1e-9);
    const double side = std::sqrt(w * h / static_cast<double>(count));
    columns_ = static_cast<std::size_t>(std::clamp(std::ceil(w / side), 1.0, static_cast<double>(count)));
    rows_ = static_cast<std::size_t>(std::clamp(std::ceil(h / side), 1.0, static_cast<double>(count)));
    left_ = minX;
    bottom_ = minY;
    for (;;) {
        width_ = w / static_cast<double>(columns_);
        height_ = h / static_cast<double>(rows_);
        std::size_t entries = 0;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (!gridded[i])
                continue;
            std::size_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            CellRange(boxes_[i], x0, x1, y0, y1);
            entries += (x1 - x0 + 1) * (y1 - y0 + 1);
        }
        if (entries <= d::kMostEntriesPerMember * count || (columns_ == 1 && rows_ == 1))
            break;
        columns_ = std::max<std::size_t>(1, columns_ / 2);
        rows_ = std::max<std::size_t>(1, rows_ / 2);
    }
    cells_.assign(columns_ * rows_, {});
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (!gridded[i])
            continue;
        std::size_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        CellRange(boxes_[i], x0, x1, y0, y1);
        for (std::size_t y = y0; y <= y1; ++y)
            for (std::size_t x = x0; x <= x1; ++x)
                cells_[y * columns_ + x].push_back(static_cast<std::uint32_t>(i));
    }
}

void ContourMemberGrid::CellRange(const Box& box, std::size_t& x0, std::size_t& x1, std::size_t& y0,
                                  std::size_t& y1) const
{
    auto cell = [](double at, double origin, double size, std::size_t count) {
        const double k = std::floor((at - origin) / size);
        if (!(k > 0.0))
            return std::size_t{0};
        return static_cast<std::size_t>(std::min(k, static_cast<double>(count - 1)));
    };
    x0 = cell(box.minX, left_, width_, columns_);
    x1 = cell(box.maxX, left_, width_, columns_);
    y0 = cell(box.minY, bottom_, height_, rows_);
    y1 = cell(box.maxY, bottom_, height_, rows_);
}

void ContourMemberGrid::MembersNear(const rxyzcoord_record& p, double reach,
                                    std::vector<const CTavEntity*>& out) const
{
    namespace d = detail_ContourMemberGrid;
    out.clear();
    const double r = reach + d::Slack();
    std::vector<std::uint32_t> found(everywhere_);
    if (!(r < 1e300) || !d::Finite(p.x) || !d::Finite(p.y)) {
        // Everything may be near.
        out = members_;
        return;
    }
    if (!cells_.empty()) {
        const Box around{p.x - r, p.y - r, p.x + r, p.y + r};
        std::size_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        CellRange(around, x0, x1, y0, y1);
        for (std::size_t y = y0; y <= y1; ++y)
            for (std::size_t x = x0; x <= x1; ++x)
                for (std::uint32_t i : cells_[y * columns_ + x]) {
                    const Box& b = boxes_[i];
                    if (b.minX <= around.maxX && b.maxX >= around.minX && b.minY <= around.maxY &&
                        b.maxY >= around.minY)
                        found.push_back(i);
                }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (std::uint32_t i : found)
        out.push_back(members_[i]);
}

double ContourMemberGrid::DistanceWithin(const rxyzcoord_record& p, double reach) const
{
    namespace d = detail_ContourMemberGrid;
    if (members_.empty())
        return d::kNoDistance;
    std::vector<const CTavEntity*> near;
    MembersNear(p, reach, near);
    // Nothing within reach: any value above it does.
    double best = std::max(d::kNoDistance, 2.0 * std::fabs(reach) + 1.0);
    bool any = false;
    for (const CTavEntity* member : near) {
        const double distance = member->DistanceTo(p);
        if (!any || distance < best)
            best = distance;
        any = true;
    }
    return best;
}
