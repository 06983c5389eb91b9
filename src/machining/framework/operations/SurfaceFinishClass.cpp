/*
 * Returns the index of the first range in the unit's table that holds the roughness: 2.5
 * micrometres lies in both 0.53 to 3.2 and 2.0 to 7.4 and gives 0.
 */
#include "machining/framework/operations/SurfaceFinishClass.h"

namespace detail_surfacefinishclass {

constexpr double kWiden = 1e-05;

struct FinishRange {
    double low;
    double high;
};

const FinishRange kMicrometres[3] = {{0.53, 3.2}, {2.0, 7.4}, {5.8, 14.0}};
const FinishRange kMicroinches[3] = {{20.8, 126.0}, {79.0, 292.0}, {238.0, 552.0}};

}  // namespace detail_surfacefinishclass

int GetSurfaceFinishClass(int unit, double roughness)
{
    using namespace detail_surfacefinishclass;
    const FinishRange* ranges = unit == 0 ? kMicrometres : unit == 1 ? kMicroinches : nullptr;
    if (ranges == nullptr)
        return -1;
    for (int c = 0; c < 3; ++c) {
        // A NaN fails these comparisons in every pass and ends at -1.
        if (roughness >= ranges[c].low - kWiden && roughness <= ranges[c].high + kWiden)
            return c;
    }
    return -1;
}
