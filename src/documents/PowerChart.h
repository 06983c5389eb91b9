#pragma once
// The arithmetic of the power chart: which bars get an x label, the y scale
// and tick step, and the check of edited cutting parameters.
#include <string>
#include <vector>

namespace powerchart {

// The x positions (1-based) that get a tick and a label for n bars: every
// bar up to 9, otherwise every k-th with k the integer part of n / 10.
std::vector<int> LabelledBars(int barCount);

// The value between two y ticks: (maximum + d) / divisions, d rounding the
// maximum up to the next multiple of ten by the last digit before its point.
double TickStep(double yMaximum, int divisions = 10);

// The top of the y scale: the larger rating, or the largest bar when the
// machine gives no ratings (never 0).
double YMaximum(double continuousRating, double halfHourRating, const std::vector<double>& barValues);

// Logical units per unit of y for a window height and the axis origin.
double YScale(double windowHeight, double originY, double yMaximum);

struct CuttingParameters {
    double feed = 0.0;
    double cuttingSpeed = 0.0;
    double depthOfCut = 0.0;
    double cutterShift = 0.0;
    bool depthApplies = true;
    bool cutterShiftApplies = true;
    // The feed's unit: per tooth, or per revolution (turning).
    bool feedPerTooth = true;
};

// The first value out of range, in the dialog's order, as its message id
// (40418 speed, 40419 feed, 40331 depth, 40332 cutter shift); 0 when all pass.
unsigned CheckCuttingParameters(const CuttingParameters& values);

}  // namespace powerchart
