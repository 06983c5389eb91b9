/*
 * Evaluates a B-spline at m evenly spaced parameters from 0 to 1. Evaluate builds the knots, then
 * for each sample finds the knot span, computes the p + 1 basis values that can be nonzero there
 * and sums the control points weighted by them. The last sample is copied from the last control
 * point instead.
 */
#include "curves/fitting/CBSplineCurve.h"

#include "curves/fitting/CBasisFunctions.h"

#include <algorithm>

namespace detail_bsplineCurve {

constexpr std::size_t kMaxOrder = 8;

// The knot span of t: the largest s in [p, count - 1] with knots[s] <= t.
std::size_t SpanOf(const std::vector<double>& knots, std::size_t p, std::size_t count, double t)
{
    const auto first = knots.begin() + static_cast<std::ptrdiff_t>(p);
    const auto last = knots.begin() + static_cast<std::ptrdiff_t>(count);
    // The search stops before knots[count], so s never exceeds count - 1. With knots 0 0 0 0.5 1 1
    // 1, p = 2 and count = 4, t = 0.25 gives span 2 and t = 0.5 gives span 3.
    const auto above = std::upper_bound(first, last, t);
    const std::size_t s = static_cast<std::size_t>(above - knots.begin());
    return s > p ? s - 1 : p;
}

// The p + 1 basis functions of degree p that are not zero in span s at t
// (the Cox-de Boor recursion worked upwards from degree 0); n[j] belongs to
// control point s - p + j.
void NonZeroBasis(const std::vector<double>& knots, std::size_t s, std::size_t p, double t, double* n)
{
    double left[kMaxOrder + 1];
    double right[kMaxOrder + 1];
    n[0] = 1.0;
    for (std::size_t j = 1; j <= p; ++j) {
        left[j] = t - knots[s + 1 - j];
        right[j] = knots[s + j] - t;
        double saved = 0.0;
        // Each pass raises the degree by one in place; saved carries the share of n[r] that
        // belongs to the next function. With the knots 0 0 0 0.5 1 1 1, s = 2 and t = 0.25, n goes
        // from 1 to 0.5 0.5 and then to 0.25 0.625 0.125, which still sums to 1.
        for (std::size_t r = 0; r < j; ++r) {
            const double denominator = right[r + 1] + left[j - r];
            const double term = denominator == 0.0 ? 0.0 : n[r] / denominator;
            n[r] = saved + right[r + 1] * term;
            saved = left[j - r] * term;
        }
        n[j] = saved;
    }
}

}  // namespace detail_bsplineCurve

bool CBSplineCurve::Evaluate(const std::vector<double>& x, const std::vector<double>& y,
                             const std::vector<double>& z, std::uint32_t count, std::uint32_t m,
                             std::vector<double>& ox, std::vector<double>& oy, std::vector<double>& oz)
{
    using namespace detail_bsplineCurve;
    if (count == 0 || m == 0 || x.size() < count || y.size() < count || z.size() < count)
        return false;
    const double order = CBasisFunctions::OrderFor(count);
    CBasisFunctions::OpenUniformKnots(count, order, knots_);
    const auto p = static_cast<std::size_t>(order) - 1;
    // The outputs are cleared before the control points are read, so they must not be the input
    // vectors.
    ox.assign(m, 0.0);
    oy.assign(m, 0.0);
    oz.assign(m, 0.0);
    const double step = m > 1 ? 1.0 / double(m - 1) : 0.0;
    double n[kMaxOrder + 1];
    double t = 0.0;
    for (std::uint32_t j = 0; j + 1 < m; ++j, t += step) {
        const std::size_t s = SpanOf(knots_, p, count, t);
        NonZeroBasis(knots_, s, p, t, n);
        for (std::size_t i = 0; i <= p; ++i) {
            const std::size_t c = s - p + i;
            ox[j] += n[i] * x[c];
            oy[j] += n[i] * y[c];
            oz[j] += n[i] * z[c];
        }
    }
    // An open knot vector ends the curve on its last control point, so copying it avoids the
    // rounding gathered in t. With m = 1 the loop does not run and this is the only sample.
    ox[m - 1] = x[count - 1];
    oy[m - 1] = y[count - 1];
    oz[m - 1] = z[count - 1];
    return true;
}
