#include "curves/fitting/CBSplineCurve.h"

bool CBSplineCurve::Evaluate(const std::vector<double>& x, const std::vector<double>& y,
                             const std::vector<double>& z, std::uint32_t count, std::uint32_t m,
                             std::vector<double>& ox, std::vector<double>& oy, std::vector<double>& oz)
{
    if (count == 0 || m == 0 || x.size() < count || y.size() < count || z.size() < count)
        return false;
    x_.assign(x.begin(), x.begin() + count);
    y_.assign(y.begin(), y.begin() + count);
    z_.assign(z.begin(), z.begin() + count);
    count_ = count;
    order_ = CBasisFunctions::OrderFor(count);
    n_ = double(count) - 1.0;
    CBasisFunctions::OpenUniformKnots(count, order_, knots_);
    basis_.Prepare(count, order_);
    ox.assign(m, 0.0);
    oy.assign(m, 0.0);
    oz.assign(m, 0.0);
    const double step = m > 1 ? 1.0 / double(m - 1) : 0.0;
    const auto k = static_cast<std::uint32_t>(order_);
    double t = 0.0;
    for (std::uint32_t j = 0; j + 1 < m; ++j, t += step) {
        basis_.Clear();
        for (std::uint32_t i = 1; i <= count_; ++i) {
            const double b = basis_.Value(knots_, i, k, t);
            ox[j] += b * x_[i - 1];
            oy[j] += b * y_[i - 1];
            oz[j] += b * z_[i - 1];
        }
    }
    ox[m - 1] = x_[count_ - 1];
    oy[m - 1] = y_[count_ - 1];
    oz[m - 1] = z_[count_ - 1];
    return true;
}
