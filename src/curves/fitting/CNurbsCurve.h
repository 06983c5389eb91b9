#pragma once
// Samples a NURBS of order 3 with unit weights. Its knots are spaced by the
// chord lengths of its control points, unless a knot vector was handed over
// for the next evaluation (the interpolating fit does that).
#include "curves/fitting/CBasisFunctions.h"

#include <cstdint>
#include <vector>

class CNurbsCurve {
public:
    // Control points x, y, z (count values each); writes m points at the
    // parameters 0, 1/m, 2/m ... and the last control point. False for no
    // control points, m = 0, or control points that all coincide.
    bool Evaluate(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                  std::uint32_t count, std::uint32_t m, std::vector<double>& ox, std::vector<double>& oy,
                  std::vector<double>& oz);

    // The next evaluation (only) uses these knots instead of its own.
    void UseKnotsOnce(const std::vector<double>& knots);
    const std::vector<double>& GetKnots() const { return knots_; }

    // Chord lengths of the points and their sum.
    static double ChordLengths(const std::vector<double>& x, const std::vector<double>& y,
                               const std::vector<double>& z, std::uint32_t count, std::vector<double>& d);

private:
    void EvaluateAt(double t, double& px, double& py, double& pz);

    std::vector<double> x_, y_, z_;
    std::vector<double> d_;
    double total_ = 0.0;
    std::uint32_t count_ = 0;
    double order_ = 3.0;
    std::vector<double> w_;
    std::vector<double> knots_;
    bool knotsFromPoints_ = true;
    CBasisFunctions basis_;
};
