#pragma once
// What the drawing container needs of the random point pattern when it adds
// one at a point: the pattern point and its marker. The point pattern class,
// registered with the archive machinery as "CPointPatternRandom", answers
// through this interface.
#include "platform/base/DeviceContext.h"

class CPointPatternMarker {
public:
    virtual ~CPointPatternMarker() = default;
    // z becomes 0.
    virtual void SetPoint(double x, double y) = 0;
    // Adds the marker point of the pattern point in the colour.
    virtual void MakeMarker(double value, platform::COLORREF colour) = 0;
};
