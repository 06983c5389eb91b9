#pragma once
// The work face that a hole tool meets on the blank: the largest Z at
// which the blank crosses the line X = D / 2, over the blank's whole
// extent (not only a fixed range of Z).
class CContour;

// 1 with z set when the blank meets the line, else 0.
int FindWorkSurfaceZ(const CContour& blank, double diameter, double& z);
