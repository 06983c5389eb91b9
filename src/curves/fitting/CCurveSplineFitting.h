#pragma once
// The spline entity's fitting entries served by the program's curve
// library: SetFitData and SetFairingParameters become the library's input
// and spacing, spline kinds 1 to 6 its six entries. The program installs
// it once at start (InstallCurveSplineFitting).
#include "geometry/contour/CTavSpline.h"

class CCurveSplineFitting : public CTavSpline::Fitting {
public:
    bool SetFitData(const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<double>& z, std::uint32_t n, std::uint32_t m) override;
    bool SetFairingParameters(const double* first, const double* second) override;
    bool Fit(int kind, std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
             std::uint32_t* count) override;
};

// Makes the curve library the spline entity's fitting service.
void InstallCurveSplineFitting();
