/*
 * Finds the control points whose B-spline takes the data values at evenly spaced parameters. Solve
 * builds the knots and parameters, fills a count by count matrix with one row per parameter and
 * one column per basis function, and passes it with the data to the linear solver.
 */
#include "curves/fitting/CBSplineInterpolation.h"

#include "curves/fitting/InterpolationSolve.h"

#include <cmath>

bool CBSplineInterpolation::Solve(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& z, std::uint32_t count, std::vector<double>& ox,
                                  std::vector<double>& oy, std::vector<double>& oz)
{
    if (count < 2 || x.size() < count || y.size() < count || z.size() < count)
        return false;
    x_.assign(x.begin(), x.begin() + count);
    y_.assign(y.begin(), y.begin() + count);
    z_.assign(z.begin(), z.begin() + count);
    count_ = count;
    order_ = CBasisFunctions::OrderFor(count);
    n_ = double(count) - 1.0;
    CBasisFunctions::OpenUniformKnots(count, order_, knots_);
    parameters_.assign(count, 0.0);
    for (std::uint32_t i = 1; i < count; ++i)
        parameters_[i] = parameters_[i - 1] + 1.0 / double(count - 1);

    basis_.Prepare(count, order_);
    const auto k = static_cast<std::uint32_t>(order_);
    CMatrix a;
    a.Resize(count, count);
    // At t = 1 each half-open degree-0 span is empty, so the last row would be all zeros and the
    // system singular. For three points the middle row, at t = 0.5, is 0.25 0.5 0.25.
    for (std::uint32_t i = 0; i < count; ++i) {
        // The basis is open at the end of the range: sample just inside it.
        const double t = std::fabs(parameters_[i] - 1.0) < 1e-9 ? 0.9999 : parameters_[i];
        // The cache is indexed by function and order but not by t, so values of the previous row
        // must go first.
        basis_.Clear();
        for (std::uint32_t j = 0; j < count; ++j)
            a.Set(i, j, basis_.Value(knots_, j + 1, k, t));
    }
    return SolveInterpolationSystem(inverter_, a, x_, y_, z_, count, ox, oy, oz);
}
