#pragma once
// Changes the turning computations make to their own working copy of a part
// profile before the passes are computed: the shift by two finish
// allowances, the uniform offset by one, and the test that decides whether
// a shift keeps the profile's shape clear of the part.
class CContour;

// 0 when both shifts are exactly 0 or the contour has no members, else 1. A
// last line parallel to the first axis keeps the first coordinate of its end.
int TranslateContourEntities(CContour& contour, double dx, double dy);
// 0 when the contour has no members or the distance is exactly 0, else 1; a
// distance below the geometry tolerance leaves the contour unchanged.
int OffsetContourEntities(CContour& contour, double distance, int side);
// 1 when, in the canonical turning frame, the profile never runs back along
// x and never falls in y, so that a shift by unequal allowances moves every
// member away from the part; a recess or a back-turned face gives 0.
int IsMonotonicProfile(const CContour& contour);
