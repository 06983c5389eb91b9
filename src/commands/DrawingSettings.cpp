/*
 * Checks typed drawing settings and works out pick masks in functions that keep no state and show
 * nothing. Refusals come back as a message number, -1 or false, for the caller to act on.
 */
#include "commands/DrawingSettings.h"

#include <cmath>
#include <cstdlib>

namespace drawingsettings {

int CircleResolution(double value)
{
    // NaN would pass both range comparisons below and reach the integer cast.
    if (!std::isfinite(value))
        return -1;
    // Cutting comes before the range check, so 250.9 is accepted as 250 while 99.9 becomes 99 and
    // fails.
    const double cut = std::trunc(value);
    if (cut < 100.0 || cut > 250.0)
        return -1;
    return static_cast<int>(cut);
}

bool AccuracyInRange(double value) { return value >= 0.0001 && value <= 0.1; }

unsigned CheckLimits(double yMin, double yMax, double xMin, double xMax)
{
    // Written as negated comparisons so that NaN fails too.
    if (!(yMax <= 99999.999) || !(xMax <= 99999.999))
        return 40005;
    if (!(yMin >= -99999.999) || !(xMin >= -99999.999))
        return 40004;
    if (!(yMax - yMin >= 1e-05) || !(xMax - xMin >= 1e-05))
        return 40006;
    return 0;
}

unsigned MaskFromBoxes(unsigned mask, const bool boxes[6])
{
    for (int i = 0; i < 6; ++i)
        mask = boxes[i] ? (mask | kMaskBits[i]) : (mask & ~kMaskBits[i]);
    return mask | kTextBit;
}

unsigned ToggleBasicObjects(unsigned mask) { return (mask & 0x1) ? kContoursOnly : kFullMask; }

unsigned CheckSelectionColour(unsigned colour,
                              const std::vector<std::pair<unsigned, std::string>>& layers,
                              std::string& layerName)
{
    // The top byte is ignored in both colour comparisons.
    if ((colour & 0xFFFFFF) == 0)
        return 40029;
    for (const auto& [layerColour, name] : layers) {
        if ((layerColour & 0xFFFFFF) == (colour & 0xFFFFFF)) {
            layerName = name;
            return 40028;
        }
    }
    return 0;
}

bool GridDisplayable(int x0, int y0, int x1, int y1)
{
    return std::abs(x1 - x0) >= 1 && std::abs(y1 - y0) >= 1;
}

}  // namespace drawingsettings
