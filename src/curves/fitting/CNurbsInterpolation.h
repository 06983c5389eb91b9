#pragma once
// Control points of the order-3 NURBS (unit weights, chord-length knots and
// parameters) that passes through the data points. Its knot vector stays
// available after the solve for the evaluation of the result.
#include "curves/fitting/CBasisFunctions.h"
#include "curves/numeric/CMatrixInverter.h"

#include <cstdint>
#include <vector>

class CNurbsInterpolation {
public:
    // As the B-spline interpolation; also false for data points that all coincide.
    bool Solve(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
               std::uint32_t count, std::vector<double>& ox, std::vector<double>& oy, std::vector<double>& oz);

    const std::vector<double>& GetKnots() const { return knots_; }
    const std::vector<double>& GetParameters() const { return parameters_; }

private:
    void FillRow(CMatrix& a, std::uint32_t row, double t);

    std::vector<double> chords_;
    std::vector<double> weights_;
    double total_ = 0.0;
    std::vector<double> parameters_;
    std::uint32_t count_ = 0;
    std::vector<double> x_, y_, z_;
    double order_ = 3.0;
    double n_ = 0.0;
    std::vector<double> knots_;
    CBasisFunctions basis_;
    CMatrixInverter inverter_;
};
