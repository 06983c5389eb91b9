#pragma once
// The conversion between a surface roughness and the feed of a turning tool
// with a round nose: the feed is the chord of the nose circle at the depth
// Rmax (micrometres, or the inch table's unit) x 0.001.
class CToolData;

// The nose radius the conversion uses: the tool's own for external and
// internal turning and back boring tools (a form tool by its base tool),
// else 0.
double SurfaceFinishNoseRadius(const CToolData* tool);
// 2 sqrt(r^2 - (r - h)^2) with h = Rmax x 0.001, rounded to 4 decimals; 0
// when r is not above 1e-05.
double FeedFromRmax(double noseRadius, double rmax);
// 1000 f^2 / (8 r), or 50 when r or f is 0.
double EstimatedRmax(double feed, double noseRadius);
double RoundToDecimals(double value, int decimals);
