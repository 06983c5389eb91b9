/*
 * Converts between cutting speed and spindle speed and between feed rate and feed per revolution
 * or tooth, in the unit system fixed at construction, and formats the results. Functions that
 * divide return false and leave their output argument unchanged when the divisor is not above
 * zero.
 */
#include "machining/framework/defaults/RpmCalculator.h"

#include <cmath>

#include "geometry/math/MathCore.h"
#include "platform/base/Numbers.h"

bool RpmCalculator::SpindleSpeedFromCuttingSpeed(double cuttingSpeed, double diameter,
                                                 double& n) const
{
    // Written as a negation so that NaN is refused as well.
    if (!(diameter > 0.0))
        return false;
    // Metric example: speed 100 and diameter 10 give 100 * 1000 / 31.4159, about 3183.1.
    n = cuttingSpeed * (m_inch ? 12.0 : 1000.0) / (diameter * kPi);
    return true;
}

double RpmCalculator::CuttingSpeedFromSpindleSpeed(double n, double diameter) const
{
    return n * diameter * (m_inch ? kInchSpeedFactor : kMetricSpeedFactor);
}

bool RpmCalculator::FeedPerRevFromFeedRate(double feedRate, double n, double& feedPerRev)
{
    if (!(n > 0.0))
        return false;
    feedPerRev = feedRate / n;
    return true;
}

bool RpmCalculator::FeedPerToothFromFeedRate(double feedRate, double teeth, double n,
                                             double& feedPerTooth)
{
    if (!(teeth * n > 0.0))
        return false;
    feedPerTooth = feedRate / (teeth * n);
    return true;
}

double RpmCalculator::ChamferEffectiveDiameter(double smallDiameter, double angle, int inch)
{
    // With a small diameter of 4 and an angle of 90 degrees in metric, this is 4 + 2 * tan(45°) =
    // 6.
    return smallDiameter + (inch ? 0.08 : 2.0) * std::tan(angle * 0.5 * kMathDegToRad);
}

std::string RpmCalculator::FormatSpindleSpeed(double n)
{
    return platform::FormatDouble(n, "%.lf");
}

std::string RpmCalculator::FormatResult(double value)
{
    std::string text = platform::FormatDouble(value, "%.4lf");
    platform::TrimTrailingZeros(text);
    return text;
}
