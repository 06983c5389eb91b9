#pragma once
// Changes of a working copy of a part contour before a turning operation
// computes its passes. The drawing is not touched.
class CContour;

// Shifts the contour by (dx, dy); a last line parallel to the first axis
// keeps the first coordinate of its end (it grows or shrinks instead).
// 0 when both shifts are 0 or the contour is empty, else 1.
int TranslateContourEntities(CContour& contour, double dx, double dy);
// Offsets the contour by the distance to the side, cuts out loops and trims
// its ends. A distance below the geometry tolerance changes nothing.
// 0 when the contour is empty or the distance is 0, else 1.
int OffsetContourEntities(CContour& contour, double distance, int side);
