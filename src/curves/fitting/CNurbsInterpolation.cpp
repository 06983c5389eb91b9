/*
 * Finds the control points whose curve passes through the data points. Solve gives each data point
 * a parameter from its distance along the chords, FillRow writes one matrix row per parameter, and
 * SolveInterpolationSystem solves for the control points. The order, knots, weights and basis must
 * be ready before the first FillRow, which reads them all.
 */
#include "curves/fitting/CNurbsInterpolation.h"

#include "curves/fitting/CNurbsCurve.h"
#include "curves/fitting/InterpolationSolve.h"

void CNurbsInterpolation::FillRow(CMatrix& a, std::uint32_t row, double t)
{
    const auto k = static_cast<std::uint32_t>(order_);
    basis_.Clear();
    double sum = 0.0;
    for (std::uint32_t j = 1; j <= count_; ++j)
        sum += basis_.Value(knots_, j, k, t) * weights_[j - 1];
    for (std::uint32_t j = 0; j < count_; ++j)
        a.Set(row, j, sum == 0.0 ? 0.0 : basis_.Value(knots_, j + 1, k, t) * weights_[j] / sum);
}

bool CNurbsInterpolation::Solve(const std::vector<double>& x, const std::vector<double>& y,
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
    total_ = CNurbsCurve::ChordLengths(x_, y_, z_, count, chords_);
    if (!(total_ > 0.0))
        return false;  // no chord-length parameters for coincident points
    parameters_.assign(count, 0.0);
    double sum = 0.0;
    for (std::uint32_t i = 1; i < count; ++i) {
        sum += chords_[i - 1];
        // Chords 1 and 3 give the parameters 0, 0.25 and 1. Two neighbouring equal points get
        // equal parameters, hence equal rows and a matrix without an inverse.
        parameters_[i] = sum / total_;
    }
    CBasisFunctions::ChordLengthKnots(count, order_, chords_, total_, knots_);
    weights_.assign(count, 1.0);

    basis_.Prepare(count, order_);
    CMatrix a;
    a.Resize(count, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The last parameter is 1 and is evaluated just short of it; a row whose basis values all
        // vanish would make the matrix singular.
        const double t = 1.0 - parameters_[i] < 1e-9 ? parameters_[i] - 1e-9 : parameters_[i];
        FillRow(a, i, t);
    }
    return SolveInterpolationSystem(inverter_, a, x_, y_, z_, count, ox, oy, oz);
}
