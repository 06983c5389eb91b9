/*
 * Checks a contour member by member, stopping at the first that breaks the direction rule: end
 * points are compared for each member, the bounding box for arcs as well.
 */
#include "machining/turning/ContourTurningEdit.h"

#include <cmath>

#include "geometry/contour/Contour.h"
#include "machining/turning/TurningGeometry.h"

namespace detail_ContourTurningEdit {

constexpr double kSlack = 1e-05;

bool StepIsMonotonic(const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    // x may only fall and y only rise: (10, 5) to (8, 5) passes, (10, 5) to (8, 4.9) fails.
    return to.x <= from.x + kSlack && to.y >= from.y - kSlack;
}

}  // namespace detail_ContourTurningEdit

int IsMonotonicProfile(const CContour& contour)
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningEdit;
    for (const auto& owned : contour.GetMemberList().Entities()) {
        const CTavEntity& e = *owned;
        const rxyzcoord_record s = StartOf(e);
        const rxyzcoord_record t = EndOf(e);
        if (!d::StepIsMonotonic(s, t))
            return 0;
        if (IsArc(e)) {
            // An arc that bulges beyond its ends turns back somewhere.
            rxyzcoord_record lower, upper;
            e.GetMinCorner(lower);
            e.GetMaxCorner(upper);
            // The step test passed, so s bounds x above and y below, and t the reverse.
            if (upper.x > s.x + d::kSlack || lower.x < t.x - d::kSlack ||
                lower.y < s.y - d::kSlack || upper.y > t.y + d::kSlack)
                return 0;
        }
    }
    // An empty contour also gets here and counts as monotonic.
    return 1;
}
