/*
 * Turns control points into m points on a rational curve. Evaluate copies the points, settles the
 * order and the knots, prepares the basis and then calls EvaluateAt for each sample but the last.
 * The members hold the latest input, so one object cannot serve two evaluations at the same time.
 */
#include "curves/fitting/CNurbsCurve.h"

#include <cmath>

namespace detail_nurbscurve {
constexpr double kEndNudge = 1e-9;
}

double CNurbsCurve::ChordLengths(const std::vector<double>& x, const std::vector<double>& y,
                                 const std::vector<double>& z, std::uint32_t count, std::vector<double>& d)
{
    // The test keeps the unsigned subtraction from wrapping for count 0. Points (0,0,0), (3,4,0),
    // (3,4,12) give lengths 5 and 12 and return 17.
    d.assign(count > 0 ? count - 1 : 0, 0.0);
    double total = 0.0;
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        const double dx = x[i + 1] - x[i];
        const double dy = y[i + 1] - y[i];
        const double dz = z[i + 1] - z[i];
        d[i] = std::sqrt(dx * dx + dy * dy + dz * dz);
        total += d[i];
    }
    return total;
}

void CNurbsCurve::UseKnotsOnce(const std::vector<double>& knots)
{
    knots_ = knots;
    knotsFromPoints_ = false;
}

void CNurbsCurve::EvaluateAt(double t, double& px, double& py, double& pz)
{
    const auto k = static_cast<std::uint32_t>(order_);
    basis_.Clear();
    double sum = 0.0;
    for (std::uint32_t i = 1; i <= count_; ++i)
        sum += basis_.Value(knots_, i, k, t) * w_[i - 1];
    px = py = pz = 0.0;
    // With no basis function active at t there is nothing to divide by, and the point stays at the
    // origin.
    if (sum == 0.0)
        return;
    for (std::uint32_t i = 1; i <= count_; ++i) {
        const double r = basis_.Value(knots_, i, k, t) * w_[i - 1] / sum;
        px += r * x_[i - 1];
        py += r * y_[i - 1];
        pz += r * z_[i - 1];
    }
}

bool CNurbsCurve::Evaluate(const std::vector<double>& x, const std::vector<double>& y,
                           const std::vector<double>& z, std::uint32_t count, std::uint32_t m,
                           std::vector<double>& ox, std::vector<double>& oy, std::vector<double>& oz)
{
    const bool ownKnots = knotsFromPoints_;
    knotsFromPoints_ = true;  // handed-over knots serve one evaluation only
    if (count == 0 || m == 0 || x.size() < count || y.size() < count || z.size() < count)
        return false;
    // The copies are taken before the outputs are assigned, so ox, oy and oz may be the input
    // vectors.
    x_.assign(x.begin(), x.begin() + count);
    y_.assign(y.begin(), y.begin() + count);
    z_.assign(z.begin(), z.begin() + count);
    count_ = count;
    order_ = CBasisFunctions::OrderFor(count);
    total_ = ChordLengths(x_, y_, z_, count, d_);
    if (ownKnots) {
        if (!(total_ > 0.0))
            return false;  // chord-length knots of coincident points do not exist
        CBasisFunctions::ChordLengthKnots(count, order_, d_, total_, knots_);
    }
    // Handed-over knots must fit this point count: 5 points of order 3 need 8 knots.
    if (knots_.size() != count + static_cast<std::size_t>(order_))
        return false;
    w_.assign(count, 1.0);
    basis_.Prepare(count, order_);
    ox.assign(m, 0.0);
    oy.assign(m, 0.0);
    oz.assign(m, 0.0);
    const double step = 1.0 / double(m);
    double t = 0.0;
    // For m = 4 this evaluates t = 0, 0.25 and 0.5; the fourth point is set after the loop.
    for (std::uint32_t j = 0; j + 1 < m; ++j, t += step) {
        const double at = std::fabs(1.0 - t) < detail_nurbscurve::kEndNudge ? t - detail_nurbscurve::kEndNudge : t;
        EvaluateAt(at, ox[j], oy[j], oz[j]);
    }
    ox[m - 1] = x_[count_ - 1];
    oy[m - 1] = y_[count_ - 1];
    oz[m - 1] = z_[count_ - 1];
    return true;
}
