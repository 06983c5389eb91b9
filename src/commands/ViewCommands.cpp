/*
 * Turns drawing extents into the box for a full zoom, and two picked points into the label and
 * value texts of a distance list. ZoomAllBox collects the extents and hands them to WidenZoomBox,
 * which also works alone on given numbers. DistanceRows is independent of both, and no state is
 * kept between calls.
 */
#include "commands/ViewCommands.h"

#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

namespace detail_viewcommands {

// Points closer than this have no direction.
constexpr double kSamePoint = 0.0001;
constexpr double kGeometryTolerance = 1e-05;
constexpr double kUnset = 999999.999;
constexpr double kPi = 3.141592653589793;


}  // namespace detail_viewcommands

namespace viewcommands {

Box WidenZoomBox(double xmin, double ymin, double xmax, double ymax)
{
    using namespace detail_viewcommands;
    const double tolerance = GetChainingTolerance();
    // A side lying on an axis moves out by a tenth of the opposite side: xmin 0 with xmax 50
    // becomes -5. The minimum goes first, so the later test of the maximum uses the widened value.
    if (std::fabs(xmin) < tolerance)
        xmin -= std::fabs(0.1 * xmax);
    if (std::fabs(ymin) < tolerance)
        ymin -= std::fabs(0.1 * ymax);
    if (std::fabs(xmax) < tolerance)
        xmax += std::fabs(0.1 * xmin);
    if (std::fabs(ymax) < tolerance)
        ymax += std::fabs(0.1 * ymin);
    if (std::fabs(xmin) >= kUnset)
        xmin = -20.0;
    if (std::fabs(xmax) >= kUnset)
        xmax = 100.0;
    if (std::fabs(ymax) >= kUnset)
        ymax = 100.0;
    // Mirroring negates and swaps the Y limits so that the lower one stays first: 10 to 40 becomes
    // -40 to -10.
    return {xmin, -ymax, xmax, ymax};
}

bool ZoomAllBox(CEntityList& drawing, Box& box)
{
    double maxX = 0, maxY = 0, minX = 0, minY = 0;
    bool any = false;
    for (auto& e : drawing.Entities())
        any = any || !e->IsDeleted();
    // GetExtents takes the maxima first, WidenZoomBox the minima; box stays untouched when false
    // is returned.
    if (!any || !drawing.GetExtents(maxX, maxY, minX, minY, -1))
        return false;
    box = WidenZoomBox(minX, minY, maxX, maxY);
    return true;
}

std::vector<std::pair<std::string, std::string>> DistanceRows(const rxyzcoord_record& a,
                                                              const rxyzcoord_record& b, int f)
{
    using namespace detail_viewcommands;
    const double dx = b.x - a.x;
    const double dy = (b.y - a.y) * f;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    double angle = -1.0;
    // Length and angle use the unscaled Y, the slope the scaled one: 0,0 to 1,1 with f 2 gives 45
    // degrees but slope 2.
    if (length >= kSamePoint) {
        angle = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / kPi;
        if (angle < 0.0)
            angle += 360.0;
        // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here.
        if (angle >= 360.0)
            angle -= 360.0;
    }
    const std::string slope = std::fabs(dx) < kGeometryTolerance ? platform::LoadString(25778)
                                                                  : platform::FormatC("%f", dy / dx);
    return {
        {platform::LoadString(25805), platform::FormatC("%f, %f", a.y * f, a.x)},
        {platform::LoadString(25806), platform::FormatC("%f, %f", b.y * f, b.x)},
        {platform::LoadString(25776), platform::FormatC("%f", length)},
        {platform::LoadString(25713), platform::FormatC("%f", angle)},
        {"Slope", slope},
        {platform::LoadString(25780), platform::FormatC("%f, %f", dy, dx)},
    };
}

}  // namespace viewcommands
