#pragma once
// The checks and rules of the drawing settings, apart from their dialogs:
// circle resolution, accuracy, drawing limits, the pick type mask and the
// selection colour.
#include <string>
#include <vector>

namespace drawingsettings {

enum : int {
    kGrid = 20161, kOrtho = 20163, kSnap = 20164, kAxis = 20165, kGridSize = 20162,
    kLimits = 20006, kSnapSettings = 20245, kMaskSettings = 20302, kAperture = 20167,
    kCircleResolution = 20007, kSelectedObjectColor = 20009, kHideBasicObjects = 20303,
    kAccuracy = 20315,
};

// The type bits of the mask settings boxes, in box order: Line, Arc, Points,
// Contour, Shapes, Point pattern.
constexpr unsigned kMaskBits[6] = {0x1, 0x2, 0x1000, 0x400, 0x800, 0x2000};
constexpr unsigned kTextBit = 0x8;
constexpr unsigned kFullMask = 0x17C2B;
constexpr unsigned kContoursOnly = 0x400;

// The circle resolution from a typed value (cut to a whole number): -1 when
// outside 100 to 250.
int CircleResolution(double value);
// 1 when the contour accuracy lies within 0.0001 to 0.1.
bool AccuracyInRange(double value);
// The message of the first limit that fails (40005, 40004, 40006), 0 when
// they are valid: the drawing's Y range (lathe X) and X range (lathe Z).
unsigned CheckLimits(double yMin, double yMax, double xMin, double xMax);
// The mask from the six boxes: their bits set or cleared, text always on,
// every other bit kept.
unsigned MaskFromBoxes(unsigned mask, const bool boxes[6]);
// Hide basic objects: contours only while lines are shown, else everything.
unsigned ToggleBasicObjects(unsigned mask);
// The message for a chosen selection colour: 40029 black, 40028 the colour of
// a layer (its name in layerName), 0 when it may be used.
unsigned CheckSelectionColour(unsigned colour, const std::vector<std::pair<unsigned, std::string>>& layers,
                              std::string& layerName);
// 1 when the grid points (0, 0) and (s, s), projected, lie at least one
// unit apart in x and in y.
bool GridDisplayable(int x0, int y0, int x1, int y1);

}  // namespace drawingsettings
