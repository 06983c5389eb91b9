#pragma once
// The formulas of the RPM calculators: cutting speed against spindle speed
// for a tool diameter, feed per revolution or per tooth against feed rate.
// pi is taken as 3.14159, as the shop's tables are. A division by a
// diameter, spindle speed or tooth count that is not above zero is refused
// (false) instead of giving an unbounded result.
#include <string>

class RpmCalculator {
public:
    static constexpr double kPi = 3.14159;
    static constexpr double kMetricSpeedFactor = 0.00314159;
    static constexpr double kInchSpeedFactor = 0.26179916666666664;

    explicit RpmCalculator(int inch) : m_inch(inch != 0) {}

    bool SpindleSpeedFromCuttingSpeed(double cuttingSpeed, double diameter, double& n) const;
    double CuttingSpeedFromSpindleSpeed(double n, double diameter) const;
    static double FeedRateFromFeedPerRev(double feedPerRev, double n) { return feedPerRev * n; }
    static bool FeedPerRevFromFeedRate(double feedRate, double n, double& feedPerRev);
    static double FeedRateFromFeedPerTooth(double feedPerTooth, double teeth, double n)
    {
        return teeth * n * feedPerTooth;
    }
    static bool FeedPerToothFromFeedRate(double feedRate, double teeth, double n,
                                         double& feedPerTooth);

    // The effective diameter of a chamfer mill 1 mm (0.04 inch) deep into
    // the chamfer: the small diameter plus twice that depth times the tangent
    // of half the angle (degrees).
    static double ChamferEffectiveDiameter(double smallDiameter, double angle, int inch);

    // A spindle speed is shown without decimals, every other result with
    // four, trailing zeros removed.
    static std::string FormatSpindleSpeed(double n);
    static std::string FormatResult(double value);

private:
    bool m_inch;
};

// What the calculators need of the operation's tool.
struct RpmToolValues {
    bool hasTool = false;
    int toolClass = 0;
    double diameter = 0.0;
    int teeth = 1;
    // Chamfer mill (class 18): small diameter and angle in degrees.
    double smallDiameter = 0.0;
    double angle = 0.0;
};

class CToolData;
RpmToolValues RpmToolValuesOf(const CToolData* tool);
