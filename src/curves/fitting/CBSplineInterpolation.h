#pragma once
// Control points of the order-3 B-spline (open uniform knots) that passes
// through the data points at uniform parameters.
#include "curves/fitting/CBasisFunctions.h"
#include "curves/numeric/CMatrixInverter.h"

#include <cstdint>
#include <vector>

class CBSplineInterpolation {
public:
    // Data x, y, z (count values each); on success the outputs receive the
    // count control points. False when the system cannot be solved.
    bool Solve(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
               std::uint32_t count, std::vector<double>& ox, std::vector<double>& oy, std::vector<double>& oz);

    const std::vector<double>& GetParameters() const { return parameters_; }

private:
    std::vector<double> parameters_;
    std::uint32_t count_ = 0;
    std::vector<double> x_, y_, z_;
    double order_ = 3.0;
    double n_ = 0.0;
    std::vector<double> knots_;
    CBasisFunctions basis_;
    CMatrixInverter inverter_;
};
