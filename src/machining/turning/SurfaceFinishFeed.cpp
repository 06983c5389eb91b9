/*
 * Converts roughness to feed by the exact nose circle and back by the parabola that approximates
 * it, so a round trip returns nearly, not exactly, the same value.
 */
#include "machining/turning/SurfaceFinishFeed.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "machining/turning/TurningOperationSupport.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

double SurfaceFinishNoseRadius(const CToolData* tool)
{
    const CToolData* base = turning_ops::BaseTool(tool);
    if (base == nullptr)
        return 0.0;
    const int cls = base->GetToolClass();
    return toolclass::IsTurningInsert(cls) ? base->GetNoseRadius() : 0.0;
}

double RoundToDecimals(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr);
}

double FeedFromRmax(double noseRadius, double rmax)
{
    if (!(noseRadius > 1e-05))
        return 0.0;
    const double h = rmax * 0.001;
    const double r = noseRadius;
    // Radius 0.8 and Rmax 10 give h = 0.01, square = 0.0159 and a feed of 0.2522; EstimatedRmax
    // turns that into 9.94. Once h exceeds 2r the square is negative and the feed becomes 0.
    const double square = r * r - (r - h) * (r - h);
    return RoundToDecimals(2.0 * std::sqrt(square > 0.0 ? square : 0.0), 4);
}

double EstimatedRmax(double feed, double noseRadius)
{
    if (noseRadius > 0.0 && feed != 0.0)
        return 1000.0 * feed * feed / (8.0 * noseRadius);
    return 50.0;
}
