#pragma once
// All input points as the control points of one Bezier curve, sampled evenly
// in its parameter; the number of samples follows the control polygon's length.
#include <cstdint>
#include <vector>

class CBezierCurve {
public:
    // Resizes the outputs to the samples and returns the step 1 / N through
    // step. spacing is the control polygon length per output interval.
    // False (with a message) for 170 or more points; false for fewer than
    // two points, a polygon of length 0 or a spacing that is not positive.
    bool Fit(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
             std::uint32_t n, double spacing, std::vector<double>& ox, std::vector<double>& oy,
             std::vector<double>& oz, double& step);

    static constexpr std::uint32_t kMaxPoints = 169;

private:
    bool ComputeCoefficients();
    bool Bernstein(double t);

    std::vector<double> x_, y_, z_;
    std::vector<double> b_;
    std::vector<double> f1_, f2_;
    std::vector<double> c_;
    double degreeFactorial_ = 1.0;
    std::int32_t n_ = -99999;
};
