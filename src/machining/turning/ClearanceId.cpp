#include "machining/turning/ClearanceId.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "geometry/contour/Contour.h"
#include "machining/turning/InsertIntrusion.h"
#include "machining/turning/TurningOperationSupport.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace detail_ClearanceId {

// Off the members' ends by this much a vertical line crosses each member
// once: a shared end would count twice.
constexpr double kBesideEnd = 1e-4;
// Samples between the ends, so that an arc's lowest point is not missed by
// much.
constexpr int kSamples = 400;

// The bore's radius at z: the lowest crossing when the stock stands off the
// axis there (an even count of crossings above the axis), -1 where it is
// solid to the axis or has nothing.
double BoreAt(const CContour& stock, double z)
{
    std::vector<double> ys = turning_ops::VerticalCrossings(stock, z);
    if (ys.empty())
        return -1.0;
    std::sort(ys.begin(), ys.end());
    if (ys.front() <= 1e-6 || ys.size() % 2 != 0)
        return -1.0;
    return ys.front();
}

}  // namespace detail_ClearanceId

namespace turning_ops {

double StockBoreRadius(const CContour& stock, double fromZ)
{
    namespace d = detail_ClearanceId;
    double minZ = 0.0, maxZ = 0.0, minY = 0.0, maxY = 0.0;
    if (!MemberExtents(stock, minZ, maxZ, minY, maxY) || !(maxZ - minZ > 2.0 * d::kBesideEnd))
        return 0.0;
    std::vector<double> ends;
    for (const auto& member : stock.GetMemberList().Entities()) {
        if (member == nullptr || member->IsDeleted())
            continue;
        rxyzcoord_record s{}, e{};
        member->GetStartPoint(s);
        member->GetEndPoint(e);
        ends.push_back(s.x);
        ends.push_back(e.x);
    }
    std::vector<double> zs;
    for (double z : ends) {
        zs.push_back(z - d::kBesideEnd);
        zs.push_back(z + d::kBesideEnd);
    }
    for (int i = 1; i < d::kSamples; ++i)
        zs.push_back(minZ + (maxZ - minZ) * i / d::kSamples);
    double bore = -1.0;
    for (double z : zs) {
        if (z <= minZ || z >= maxZ || z < fromZ)
            continue;
        if (std::any_of(ends.begin(), ends.end(), [z](double e) { return std::fabs(e - z) < 1e-6; }))
            continue;
        const double r = d::BoreAt(stock, z);
        if (r > 0.0 && (bore < 0.0 || r < bore))
            bore = r;
    }
    return bore > 0.0 ? bore : 0.0;
}

namespace {

// How far the outline reaches below its reference point and behind it
// along the axis (towards -Z); below 0 when there is no outline.
void OutlineReach(const CToolData& tool, int turretPosition, double& below, double& behind)
{
    const std::vector<rxyzcoord_record> outline = ToolOutlineInDrawing(tool, turretPosition);
    below = behind = -1.0;
    if (outline.empty())
        return;
    double lowest = 0.0, back = 0.0;
    for (const auto& p : outline) {
        lowest = std::min(lowest, p.y);
        back = std::min(back, p.x);
    }
    below = -lowest;
    behind = -back;
}

}  // namespace

double ToolReachBelowTip(const CToolData& tool, int turretPosition)
{
    double below = 0.0, behind = 0.0;
    OutlineReach(tool, turretPosition, below, behind);
    return below;
}

ClearanceIdRadius SafeClearanceIdRadius(const CToolData& tool, int turretPosition, const CContour& stock,
                                        double setRadius, double gap, double deepestZ)
{
    ClearanceIdRadius found;
    found.radius = setRadius;
    found.set = setRadius;
    double behind = 0.0;
    OutlineReach(tool, turretPosition, found.reach, behind);
    // A tool that draws no outline gives nothing to keep clear by.
    if (found.reach < 0.0)
        return found;
    gap = std::max(gap, 0.0);
    found.bore = StockBoreRadius(stock, deepestZ - behind - gap);
    // The body's lowest point stands at the tip's radius less the reach; the
    // far wall at the bore's radius across the axis.
    found.needed = found.reach - found.bore + gap;
    if (setRadius >= found.needed - 1e-9)
        return found;
    if (found.bore <= 0.0 || found.needed > found.bore - gap + 1e-9) {
        found.kind = ClearanceIdRadius::NO_ROOM;
        return found;
    }
    found.kind = ClearanceIdRadius::RAISED;
    found.radius = found.needed;
    return found;
}

std::string ClearanceIdMessage(const ClearanceIdRadius& found, const std::string& operation)
{
    if (found.kind == ClearanceIdRadius::AS_SET)
        return std::string();
    char text[1024];
    if (found.kind == ClearanceIdRadius::RAISED)
        std::snprintf(text, sizeof text, platform::LoadString(46163).c_str(), 2.0 * found.set,
                      operation.c_str(), found.reach, 2.0 * found.bore, 2.0 * found.radius);
    else
        std::snprintf(text, sizeof text, platform::LoadString(46164).c_str(), operation.c_str(),
                      2.0 * found.bore, found.reach, 2.0 * found.set);
    return text;
}

}  // namespace turning_ops
