#pragma once
// B-spline basis functions by the Cox-de Boor recursion, each value computed
// once per parameter and kept in a cache until the parameter changes.
// Basis functions are numbered from 1: N(i, r) uses the knots u(i - 1) to
// u(i + r - 1).
#include "curves/numeric/CMatrix.h"

#include <cstdint>
#include <vector>

class CBasisFunctions {
public:
    // The curves are of order 3; with fewer control points than that the
    // basis would not sum to one, so the order drops to the point count
    // (two points make a straight segment).
    static constexpr double kCurveOrder = 3.0;
    static double OrderFor(std::uint32_t count);

    // Open uniform knots of order k for n + 1 control points.
    static void OpenUniformKnots(std::uint32_t count, double order, std::vector<double>& knots);
    // Knots spaced by the chord lengths d (count - 1 values, total their sum).
    static void ChordLengthKnots(std::uint32_t count, double order, const std::vector<double>& d,
                                 double total, std::vector<double>& knots);

    // Sizes the cache for count basis functions of the given order.
    void Prepare(std::uint32_t count, double order);
    // Forgets every cached value; call before each new parameter.
    void Clear();
    // N(i, r)(t) over the knots.
    double Value(const std::vector<double>& knots, std::uint32_t i, std::uint32_t r, double t);

private:
    double Compute(const std::vector<double>& knots, std::uint32_t i, std::uint32_t r, double t);

    CMatrix cache_;
    double order_ = 3.0;
};
