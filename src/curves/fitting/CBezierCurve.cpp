/*
 * Samples the Bezier curve whose control points are all the input points. Fit copies the input,
 * has ComputeCoefficients prepare the binomial coefficients once, chooses the number of samples
 * from the polygon length, and calls Bernstein for the weights at each parameter. Bernstein
 * depends on the n_ and c_ set earlier in the same Fit.
 */
#include "curves/fitting/CBezierCurve.h"

#include "platform/base/MessageService.h"

#include <cmath>

namespace detail_beziercurve {
// A double holds the largest factorial needed, 168! for 169 points, where an integer type would
// overflow.
double Factorial(int k)
{
    double f = 1.0;
    for (int i = 2; i <= k; ++i)
        f *= i;
    return f;
}
}  // namespace detail_beziercurve

bool CBezierCurve::ComputeCoefficients()
{
    const int d = n_ - 1;
    degreeFactorial_ = detail_beziercurve::Factorial(d);
    f1_.assign(n_, 0.0);
    f2_.assign(n_, 0.0);
    c_.assign(n_, 0.0);
    for (int k = 0; k <= d; ++k) {
        f1_[k] = detail_beziercurve::Factorial(k);
        f2_[k] = detail_beziercurve::Factorial(d - k);
        const double denominator = f1_[k] * f2_[k];
        // Four points give the coefficients 1 3 3 1. A real coefficient is at least 1, so -1 can
        // mark one that could not be formed; Bernstein stops on it.
        c_[k] = (denominator > -1e-9 && denominator < 1e-9) ? -1.0 : degreeFactorial_ / denominator;
    }
    return true;
}

bool CBezierCurve::Bernstein(double t)
{
    const int d = n_ - 1;
    b_.assign(n_, 0.0);
    // The two ends are set directly, so the curve starts and finishes exactly on the first and
    // last control points.
    if (t == 0.0) {
        b_[0] = 1.0;
        return true;
    }
    if (t == 1.0) {
        b_[d] = 1.0;
        return true;
    }
    for (int i = 0; i <= d; ++i) {
        if (c_[i] == -1.0) {
            platform::DoMessageBox("Internal error. Unable to determine Bernstein polynomials.");
            return false;
        }
        b_[i] = std::pow(1.0 - t, d - i) * std::pow(t, i) * c_[i];
    }
    return true;
}

bool CBezierCurve::Fit(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                       std::uint32_t n, double spacing, std::vector<double>& ox, std::vector<double>& oy,
                       std::vector<double>& oz, double& step)
{
    if (n > kMaxPoints) {
        platform::DoMessageBox("Vertex count exceeds maximum permissible limit");
        return false;
    }
    if (n < 2 || x.size() < n || y.size() < n || z.size() < n || !(spacing > 0.0))
        return false;
    // From here on only the copies are read, so the outputs may be the same vectors as the inputs.
    x_.assign(x.begin(), x.begin() + n);
    y_.assign(y.begin(), y.begin() + n);
    z_.assign(z.begin(), z.begin() + n);
    n_ = static_cast<std::int32_t>(n);
    ComputeCoefficients();
    double polygon = 0.0;
    // The length is measured in x and y only; z is sampled but does not affect the number of
    // samples.
    for (std::uint32_t i = 1; i < n; ++i)
        polygon += std::hypot(x_[i] - x_[i - 1], y_[i] - y_[i - 1]);
    // A polygon of length 10.5 with spacing 2 gives 6 intervals, 7 samples and a step of 1/6. The
    // negated test below also rejects NaN, and the upper limit keeps the cast to an integer in
    // range.
    const double intervals = std::ceil(polygon / spacing);
    if (!(intervals >= 1.0) || intervals > 1e7)
        return false;  // a polygon of length 0 has no samples; a huge count is no curve either
    const auto count = static_cast<std::uint32_t>(intervals);
    step = 1.0 / intervals;
    ox.assign(count + 1, 0.0);
    oy.assign(count + 1, 0.0);
    oz.assign(count + 1, 0.0);
    for (std::uint32_t k = 0; k <= count; ++k) {
        const double t = k == count ? 1.0 : double(k) / intervals;
        if (!Bernstein(t))
            return false;
        for (std::uint32_t i = 0; i < n; ++i) {
            ox[k] += b_[i] * x_[i];
            oy[k] += b_[i] * y_[i];
            oz[k] += b_[i] * z_[i];
        }
    }
    return true;
}
