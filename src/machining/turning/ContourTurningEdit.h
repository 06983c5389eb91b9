#pragma once
// The test that decides whether the finish allowances may shift a part
// profile (the shift and the offset themselves are the single motions'
// contour services).
class CContour;

// 1 when, in the canonical turning frame, the profile never runs back along
// x and never falls in y, so that a shift by unequal allowances moves every
// member away from the part; a recess or a back-turned face gives 0.
int IsMonotonicProfile(const CContour& contour);
