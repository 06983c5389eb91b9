/*
 * Does the arithmetic for a bar chart's labels and y axis, and range-checks edited cutting values.
 * The functions share no state; YMaximum gives a maximum above zero, which YScale needs because it
 * divides by it.
 */
#include "documents/PowerChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace powerchart {

std::vector<int> LabelledBars(int barCount)
{
    std::vector<int> labelled;
    // 25 bars give k = 2 and labels 2, 4 and so on to 24; below 10 bars k is 0, tested first so
    // that no modulo by zero runs.
    const int k = static_cast<int>(0.1 * barCount);
    for (int x = 1; x <= barCount; ++x)
        if (k == 0 || x % k == 0)
            labelled.push_back(x);
    return labelled;
}

double TickStep(double yMaximum, int divisions)
{
    if (divisions <= 0)
        divisions = 10;
    char text[512];
    std::snprintf(text, sizeof text, "%lf", yMaximum);
    const char* point = std::strchr(text, '.');
    int d = 0;
    if (point && point != text && point[-1] >= '0' && point[-1] <= '9') {
        const int digit = point[-1] - '0';
        // For 37.0 the digit is 7, so d is 3 and ten divisions give a step of 4.
        d = digit == 0 ? 0 : 10 - digit;
    }
    return (yMaximum + d) / divisions;
}

double YMaximum(double continuousRating, double halfHourRating, const std::vector<double>& barValues)
{
    double top = std::max(continuousRating, halfHourRating);
    if (top > 0.0)
        return top;
    for (double v : barValues)
        top = std::max(top, v);
    return top > 0.0 ? top : 1.0;
}

double YScale(double windowHeight, double originY, double yMaximum)
{
    return (0.9 * windowHeight - originY) / (1.2 * yMaximum);
}

unsigned CheckCuttingParameters(const CuttingParameters& v)
{
    // NaN fails both comparisons, so it counts as out of range.
    const auto inRange = [](double x, double low, double high) { return x >= low && x <= high; };
    if (!inRange(v.cuttingSpeed, 0.00001, 99999.999))
        return 40418;
    if (!inRange(v.feed, 0.00001, 99999.999))
        return 40419;
    if (v.depthApplies && !inRange(v.depthOfCut, 0.00001, 99999.999))
        return 40331;
    if (v.cutterShiftApplies && !inRange(v.cutterShift, 0.00001, 1.0))
        return 40332;
    return 0;
}

}  // namespace powerchart
