#include "commands/patterns/PatternDialogRules.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/Numbers.h"

int CirclePitchProposal(double pitch, double& proposal)
{
    if (!(pitch > 0.0) || !std::isfinite(pitch))
        return -1;
    double q = 360.0 / pitch;
    double n = std::trunc(q + 1e-09);
    if (q - n <= 0.001)
        return 1;
    // A pitch written with six decimals may give a quotient just under a
    // whole number; the search goes down until one is within 0.001.
    while (n >= 1.0) {
        const std::string text = platform::FormatC("%f", 360.0 / n);
        const double p = std::strtod(text.c_str(), nullptr);
        q = 360.0 / p;
        n = std::trunc(q);
        if (q - n <= 0.001)
            break;
    }
    if (n < 1.0)
        n = 1.0;
    proposal = 360.0 / n;
    return 0;
}

int LinePitchProposal(double length, double pitch, double& proposal)
{
    if (!(pitch > 0.0))
        return -1;
    const double q = length / pitch;
    const double n = std::trunc(q + 1e-09);
    if (q - n <= 1e-05 || n < 1.0)
        return 1;
    proposal = length / n;
    return 0;
}

int ArcPitchProposal(double firstAngle, double lastAngle, double pitch, double& proposal)
{
    const double span = lastAngle - firstAngle;
    if (span < pitch || !(pitch > 0.0))
        return 2;
    const double q = span / pitch + 1.0;
    const double n = std::trunc(q);
    if (q - n < 1e-05 || n < 2.0)
        return 1;
    proposal = span / (n - 1.0);
    return 0;
}

void DecideThirdField(bool xFilled, bool firstFilled, bool secondFilled, bool& firstEnabled,
                      bool& secondEnabled)
{
    firstEnabled = true;
    secondEnabled = true;
    if (!xFilled)
        return;
    if (firstFilled) {
        secondEnabled = false;
        return;
    }
    // The third of the three is the one still empty: with x and the second
    // given, the first is computed.
    if (secondFilled)
        firstEnabled = false;
}
