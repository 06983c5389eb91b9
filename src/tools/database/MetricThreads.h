#pragma once
// The ISO metric screw threads (ISO 261, profile ISO 68-1) a lathe cuts most:
// the coarse pitch of each nominal diameter, the fine pitches, the depth a
// single-point tool cuts for a pitch and the number of passes that cut it.
// The thread standards database is filled from these when it is created, and
// a new threading operation is proposed from them. Header only: the data
// serve the database and the operations alike.
#include <cmath>
#include <cstddef>
#include <iterator>

namespace metricthreads {

struct CoarseSize {
    double nominal;  // diameter, mm
    double pitch;
};

// Series 1 and 2 of the coarse threads, M1 to M68.
inline constexpr CoarseSize kCoarse[] = {
    {1.0, 0.25}, {1.2, 0.25}, {1.4, 0.3}, {1.6, 0.35}, {1.8, 0.35}, {2.0, 0.4},  {2.5, 0.45},
    {3.0, 0.5},  {3.5, 0.6},  {4.0, 0.7}, {5.0, 0.8},  {6.0, 1.0},  {7.0, 1.0},  {8.0, 1.25},
    {10.0, 1.5}, {12.0, 1.75}, {14.0, 2.0}, {16.0, 2.0}, {18.0, 2.5}, {20.0, 2.5}, {22.0, 2.5},
    {24.0, 3.0}, {27.0, 3.0}, {30.0, 3.5}, {33.0, 3.5}, {36.0, 4.0}, {39.0, 4.0}, {42.0, 4.5},
    {45.0, 4.5}, {48.0, 5.0}, {52.0, 5.0}, {56.0, 5.5}, {60.0, 5.5}, {64.0, 6.0}, {68.0, 6.0}};

// The distinct pitches of the coarse series, ascending.
inline constexpr double kCoarsePitches[] = {0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7, 0.8, 1.0, 1.25,
                                            1.5,  1.75, 2.0, 2.5, 3.0,  3.5, 4.0, 4.5, 5.0, 5.5, 6.0};

// The pitches of the fine series, ascending.
inline constexpr double kFinePitches[] = {0.2, 0.25, 0.35, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0};

// The depth a single-point tool cuts: h3 = 0.61343 P into a bolt, H1 =
// 0.54127 P into a nut (from its minor diameter).
inline double Depth(double pitch, bool internal)
{
    return (internal ? 0.54127 : 0.61343) * pitch;
}

// The minor diameter of a nut, D1 = D - 1.08253 P: what a bore to be
// threaded is turned to.
inline double NutMinorDiameter(double nominal, double pitch) { return nominal - 1.08253 * pitch; }

// Passes of decreasing depth for a pitch, as insert makers recommend them
// for steel.
inline int Passes(double pitch)
{
    struct Row {
        double upTo;
        int passes;
    };
    static constexpr Row kRows[] = {{0.35, 3}, {0.5, 4},  {0.8, 5},  {1.0, 5},  {1.25, 6},  {1.5, 6},
                                    {1.75, 8}, {2.0, 8},  {2.5, 10}, {3.0, 11}, {3.5, 12}, {4.0, 13},
                                    {4.5, 14}, {5.0, 15}, {5.5, 16}, {6.0, 16}};
    for (const Row& r : kRows) {
        if (pitch <= r.upTo + 1e-9)
            return r.passes;
    }
    return 18;
}

// The coarse size whose bolt (internal: whose nut's bore) comes nearest to
// the diameter; null when even that one lies more than a tenth of a
// millimetre plus 10 % away.
inline const CoarseSize* CoarseSizeFor(double diameter, bool internal)
{
    const CoarseSize* best = nullptr;
    double bestOff = 0.0;
    for (const CoarseSize& size : kCoarse) {
        const double d = internal ? NutMinorDiameter(size.nominal, size.pitch) : size.nominal;
        const double off = std::fabs(d - diameter);
        if (best == nullptr || off < bestOff) {
            best = &size;
            bestOff = off;
        }
    }
    return best != nullptr && bestOff <= 0.1 + 0.1 * diameter ? best : nullptr;
}

}  // namespace metricthreads
