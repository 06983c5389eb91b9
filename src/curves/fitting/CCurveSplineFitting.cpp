/*
 * Forwards the spline entity's fitting calls to the curve library and keeps no data of its own.
 * Fit picks the library entry from the spline kind; an unknown kind returns false with the outputs
 * untouched.
 */
#include "curves/fitting/CCurveSplineFitting.h"

#include "curves/fitting/CCurveLibrary.h"

bool CCurveSplineFitting::SetFitData(const std::vector<double>& x, const std::vector<double>& y,
                                     const std::vector<double>& z, std::uint32_t n,
                                     std::uint32_t m)
{
    return SetCurveInput(x, y, z, n, m);
}

bool CCurveSplineFitting::SetFairingParameters(const double* first, const double* second)
{
    return SetCurveSpacing(first, second);
}

bool CCurveSplineFitting::Fit(int kind, std::vector<double>& x, std::vector<double>& y,
                              std::vector<double>& z, std::uint32_t* count)
{
    switch (kind) {
    case CTavSpline::KIND_CUBIC: return FitCubicSpline(x, y, z, count);
    case CTavSpline::KIND_BEZIER: return FitBezierCurve(x, y, z, count);
    case CTavSpline::KIND_BSPLINE_FIT: return FitBSpline(x, y, z, count);
    case CTavSpline::KIND_BSPLINE_FAIR: return FairBSpline(x, y, z, count);
    case CTavSpline::KIND_NURBS_FIT: return FitNurbs(x, y, z, count);
    case CTavSpline::KIND_NURBS_FAIR: return FairNurbs(x, y, z, count);
    default: return false;
    }
}

void InstallCurveSplineFitting()
{
    // The function-local static is built on the first call and lives until the program ends, so
    // the registered pointer stays valid; a repeated call registers the same object.
    static CCurveSplineFitting fitting;
    SetSplineFitting(&fitting);
}
