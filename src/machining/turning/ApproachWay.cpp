#include "machining/turning/ApproachWay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/contour/Contour.h"
#include "machining/framework/operations/CMachiningBase.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/InsertIntrusion.h"
#include "machining/turning/TurningOperationSupport.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace detail_ApproachWay {

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

// The path from `from` through the points, a point that repeats the one
// before left out.
std::vector<rxyzcoord_record> Path(const rxyzcoord_record& from, const std::vector<rxyzcoord_record>& points)
{
    std::vector<rxyzcoord_record> path{from};
    for (const rxyzcoord_record& p : points)
        if (!Same(path.back(), p))
            path.push_back({p.x, p.y, 0.0});
    return path;
}

// The path with points at most `step` apart: the insert's depth in the
// material is measured at the path's points (and at the material's corners
// its sweep covers), so a straight rapid through a wall between two of them
// is seen only with points inside the wall.
std::vector<rxyzcoord_record> Dense(const std::vector<rxyzcoord_record>& path, double step)
{
    std::vector<rxyzcoord_record> dense;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            const rxyzcoord_record& a = path[i - 1];
            const rxyzcoord_record& b = path[i];
            const int n = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step));
            for (int k = 1; k < n; ++k) {
                const double t = static_cast<double>(k) / n;
                dense.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0.0});
            }
        }
        dense.push_back(path[i]);
    }
    return dense;
}

}  // namespace detail_ApproachWay

namespace turning_ops {

bool ApproachFrom(const CToolpathContext& context, const CToolData& tool, rxyzcoord_record& from)
{
    if (context.flag == 0 || context.workSetUp == nullptr)
        return false;
    const CWorkSetUp& s = *context.workSetUp;
    if (tool.nTurretPosition == 0)
        from = {s.m_dFrontToolChangeZ, std::fabs(s.m_dFrontToolChangeX) / 2.0, 0.0};
    else
        from = {s.m_dRearToolChangeZ, std::fabs(s.m_dRearToolChangeX) / 2.0, 0.0};
    return true;
}

std::vector<rxyzcoord_record> ApproachInsert(const CToolData& tool)
{
    std::vector<rxyzcoord_record> insert = InsertOutlineInDrawing(tool, tool.nTurretPosition);
    if (insert.size() < 3)
        insert = {{-0.01, 0.0, 0.0}, {0.01, 0.0, 0.0}, {0.0, 0.01, 0.0}};
    return insert;
}

bool WayMeetsStock(const std::vector<rxyzcoord_record>& insert, const CContour& stock,
                   const std::vector<rxyzcoord_record>& path, double tolerance)
{
    namespace d = detail_ApproachWay;
    if (path.empty())
        return false;
    // The stock is the region its chain closes (even-odd): a tube's bore is
    // no material, as it would be for a part's outline, whose material
    // reaches down to the axis.
    const std::vector<Chord> chords = ContourChords(stock, 1e-3);
    if (chords.empty())
        return false;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const Chord& c : chords)
        for (const rxyzcoord_record& p : {c.first, c.second}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    double kMinX = 0.0, kMaxX = 0.0, kMinY = 0.0, kMaxY = 0.0;
    for (const rxyzcoord_record& k : insert) {
        kMinX = std::min(kMinX, k.x);
        kMaxX = std::max(kMaxX, k.x);
        kMinY = std::min(kMinY, k.y);
        kMaxY = std::max(kMaxY, k.y);
    }
    for (const rxyzcoord_record& at : d::Dense(path, 0.2)) {
        if (at.x + kMaxX < minX || at.x + kMinX > maxX || at.y + kMaxY < minY || at.y + kMinY > maxY)
            continue;
        for (const rxyzcoord_record& k : insert)
            if (DepthInside(chords, {at.x + k.x, at.y + k.y, 0.0}) > tolerance)
                return true;
    }
    return false;
}

ApproachWay ClearApproachWay(const std::vector<rxyzcoord_record>& insert, const CContour& stock,
                             const rxyzcoord_record& from, const std::vector<rxyzcoord_record>& chosen,
                             bool internal, double clearanceZ, double safe)
{
    namespace d = detail_ApproachWay;
    ApproachWay way;
    if (chosen.empty())
        return way;
    const rxyzcoord_record target = chosen.back();
    if (!WayMeetsStock(insert, stock, d::Path(from, chosen))) {
        way.points = d::Path(from, chosen);
        way.points.erase(way.points.begin());
        return way;
    }
    CContour extents(stock);
    extents.UpdateExtents();
    const rxyzcoord_record hi = extents.GetCachedMaxCorner();
    // The insert's own reach about its reference point: clear of the stock
    // means clear with all of it.
    double reachZ = 0.0, reachY = 0.0;
    for (const rxyzcoord_record& k : insert) {
        reachZ = std::max(reachZ, -k.x);
        reachY = std::max(reachY, -k.y);
    }
    const double room = std::max(safe, 1.0);
    // In front of the stock: at the clearance Z where that lies in front of
    // it, else the room's distance before its face.
    const double frontZ = std::max(clearanceZ, hi.x + reachZ + room);
    const double topY = std::max(hi.y + reachY + room, from.y);
    using P = rxyzcoord_record;
    const P t = target;
    const std::vector<std::vector<P>> axial = {
        {{frontZ, t.y, 0.0}, t},
        {{frontZ, from.y, 0.0}, {frontZ, t.y, 0.0}, t},
        {{from.x, topY, 0.0}, {frontZ, topY, 0.0}, {frontZ, t.y, 0.0}, t},
    };
    const std::vector<std::vector<P>> above = {
        {{t.x, topY, 0.0}, t},
        {{from.x, topY, 0.0}, {t.x, topY, 0.0}, t},
    };
    auto take = [&](const std::vector<std::vector<P>>& ways, ApproachWay::Kind kind, double at) {
        for (const auto& w : ways)
            if (!WayMeetsStock(insert, stock, d::Path(from, w))) {
                way.kind = kind;
                way.points = d::Path(from, w);
                way.points.erase(way.points.begin());
                way.clearAt = at;
                return true;
            }
        return false;
    };
    if (internal ? take(axial, ApproachWay::ALONG_THE_AXIS, frontZ) || take(above, ApproachWay::FROM_ABOVE, topY)
                 : take(above, ApproachWay::FROM_ABOVE, topY) || take(axial, ApproachWay::ALONG_THE_AXIS, frontZ))
        return way;
    way.kind = ApproachWay::BLOCKED;
    way.points.clear();
    return way;
}

std::string BlockedApproachMessage(const std::string& operation, const rxyzcoord_record& target)
{
    char text[768];
    std::snprintf(text, sizeof text, platform::LoadString(46142).c_str(), operation.c_str(), target.x,
                  2.0 * target.y);
    return text;
}

}  // namespace turning_ops
