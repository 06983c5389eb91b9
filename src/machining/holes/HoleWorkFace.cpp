/*
 * Finds the axial position at which a hole of a given diameter meets the blank. Each live line and
 * arc of the contour is cut with the horizontal line y = diameter / 2, where contour x is the
 * lathe's Z and contour y the radius, and the largest x found wins. The helpers put arc angles
 * into one range of degrees, so a crossing of the full circle counts only when it lies on the
 * arc's own sweep.
 */
#include "machining/holes/HoleWorkFace.h"

#include <cmath>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace detail_holeWorkFace {

constexpr double kTolerance = 1e-05;
constexpr double kDegrees = 57.29577951308232;

// fmod keeps the sign of its first argument, so -90 stays -90 and needs the extra turn to become
// 270.
double Normalised(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    return a;
}

// Treats the arc as running upward in angle from start to end. With start 350 and end 10 the end
// becomes 370, and an angle of 5 is lifted to 365 and lies inside. Equal start and end angles
// become a full turn.
bool OnArc(const arctype_record& arc, double angle)
{
    const double start = Normalised(arc.start_angle);
    double end = Normalised(arc.end_angle);
    if (end <= start + kTolerance)
        end += 360.0;
    double a = Normalised(angle);
    if (a < start - kTolerance)
        a += 360.0;
    return a <= end + kTolerance;
}

}  // namespace detail_holeWorkFace

int FindWorkSurfaceZ(const CContour& blank, double diameter, double& z)
{
    namespace d = detail_holeWorkFace;
    const double r = diameter / 2.0;
    bool found = false;
    double best = 0.0;
    auto take = [&](double x) {
        if (!found || x > best)
            best = x;
        found = true;
    };
    for (const auto& member : blank.GetMemberList().Entities()) {
        if (!member || member->IsDeleted())
            continue;
        if (const auto* line = dynamic_cast<const CTavLine*>(member.get())) {
            const rxyzcoord_record& a = line->StartPoint();
            const rxyzcoord_record& b = line->EndPoint();
            // A level segment would divide by almost zero below. If it lies on the line, both ends
            // are offered, since either may have the larger x.
            if (std::fabs(b.y - a.y) < d::kTolerance) {
                if (std::fabs(a.y - r) < d::kTolerance) {
                    take(a.x);
                    take(b.x);
                }
                continue;
            }
            // From (0, 20) to (-10, 10) with r = 15, t is 0.5 and the crossing is at x = -5.
            const double t = (r - a.y) / (b.y - a.y);
            if (t >= -d::kTolerance && t <= 1.0 + d::kTolerance)
                take(a.x + t * (b.x - a.x));
        } else if (const auto* arc = dynamic_cast<const CTavArc*>(member.get())) {
            const arctype_record& data = arc->GetArcData();
            const double dy = r - data.cy;
            if (std::fabs(dy) > data.radius + d::kTolerance)
                continue;
            // A line that just touches the arc within the tolerance can make the difference
            // slightly negative; fmax keeps the root real.
            const double dx = std::sqrt(std::fmax(0.0, data.radius * data.radius - dy * dy));
            for (double sx : {dx, -dx}) {
                if (d::OnArc(data, std::atan2(dy, sx) * d::kDegrees))
                    take(data.cx + sx);
            }
        }
    }
    // Without a crossing the caller's z keeps its old value.
    if (found)
        z = best;
    return found ? 1 : 0;
}
