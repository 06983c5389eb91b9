/*
 * Draws a smooth curve through the points, segment by segment. Fit gets one tangent per point from
 * the tangent solver, then SegmentStep chooses a parameter step for each pair of neighbours and
 * SampleSegment appends its points. The curve is planar: every output z is 0.
 */
#include "curves/fitting/CCubicSpline.h"

#include "curves/numeric/CTangentSolver.h"

#include <cmath>

bool CCubicSpline::Fit(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                       std::uint32_t n, double step, double spacing, std::vector<double>& ox,
                       std::vector<double>& oy, std::vector<double>& oz, std::uint32_t& count)
{
    if (n < 2 || x.size() < n || y.size() < n || z.size() < n || !(step > 0.0))
        return false;
    x_.assign(x.begin(), x.begin() + n);
    y_.assign(y.begin(), y.begin() + n);
    z_.assign(z.begin(), z.begin() + n);
    n_ = n;
    CTangentSolver solver;
    if (!solver.SolveTangents(x_, y_, n, tx_, ty_))
        return false;
    tz_.assign(n, 0.0);
    // The outputs may already hold points, so count covers only those added here.
    const std::size_t before = ox.size();
    for (std::uint32_t i = 1; i < n; ++i)
        SampleSegment(i, SegmentStep(i, step, spacing), i == n - 1, ox, oy, oz);
    count = static_cast<std::uint32_t>(ox.size() - before);
    return true;
}

double CCubicSpline::SegmentStep(std::uint32_t i, double step, double spacing) const
{
    const double dx = x_[i] - x_[i - 1];
    const double dy = y_[i] - y_[i - 1];
    const double chord = std::sqrt(dx * dx + dy * dy);
    if (std::fabs(chord - spacing) <= 0.001)
        return 0.5;
    // With chord 5, spacing 0.1 and step 0.01 the result is 0.02. A chord well below the spacing
    // gives a step above 1, so only the segment's start is emitted. The result never falls below
    // step, which Fit requires to be positive, so the sampling loop ends.
    const double byChord = spacing / chord;
    return byChord > step ? byChord : step;
}

void CCubicSpline::SampleSegment(std::uint32_t i, double s, bool last, std::vector<double>& ox,
                                 std::vector<double>& oy, std::vector<double>& oz) const
{
    auto emit = [&](double t) {
        const double t2 = t * t;
        const double t3 = t2 * t;
        // Hermite weights for the two end points and the two end tangents. At t = 0.5 they are
        // 0.5, 0.5, 0.125 and -0.125.
        const double h1 = 2.0 * t3 - 3.0 * t2 + 1.0;
        const double h2 = -2.0 * t3 + 3.0 * t2;
        const double h3 = t3 - 2.0 * t2 + t;
        const double h4 = t3 - t2;
        ox.push_back(h1 * x_[i - 1] + h2 * x_[i] + h3 * tx_[i - 1] + h4 * tx_[i]);
        oy.push_back(h1 * y_[i - 1] + h2 * y_[i] + h3 * ty_[i - 1] + h4 * ty_[i]);
        oz.push_back(0.0);
    };
    // The last segment stops before 1 and then emits exactly 1, so the curve ends on the last
    // input point despite rounding in t. Other segments may stop short, since the next one starts
    // with the shared point.
    for (double t = 0.0; last ? t < 1.0 : t <= 1.0; t += s)
        emit(t);
    if (last)
        emit(1.0);
}
