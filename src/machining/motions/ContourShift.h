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
// Grows the region on the side's far side (the part) along the first axis
// by the distance both ways: every stretch that faces along +x moves by
// +distance, every one that faces along -x by -distance, a stretch across
// the axis stays and is drawn out or cut back to its neighbours, a turning
// point gets a flat across it, and where two faces come nearer than twice
// the distance the stock between them is gone (the loop is cut out). Arcs
// are split where they turn across the axis. The contour is a chain of
// lines and arcs. 1 done; 0 when the chain holds anything else or the
// result would not be a sound chain, and then the contour is left as it was.
int StretchContourAlongFirstAxis(CContour& contour, double distance, int side);
