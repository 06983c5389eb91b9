#pragma once
// Samples a B-spline of order 3 on an open uniform knot vector, evenly in its
// parameter from the first control point to the last.
#include <cstdint>
#include <vector>

class CBSplineCurve {
public:
    // Control points x, y, z (count values each); writes m points to the
    // outputs, which are resized to m. False for no control points or m = 0.
    // Each sample evaluates only the basis functions that are not zero
    // there, so the time grows with count + m, not with their product.
    bool Evaluate(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                  std::uint32_t count, std::uint32_t m, std::vector<double>& ox, std::vector<double>& oy,
                  std::vector<double>& oz);

    const std::vector<double>& GetKnots() const { return knots_; }

private:
    std::vector<double> knots_;
};
