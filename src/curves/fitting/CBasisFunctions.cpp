/*
 * Builds knot vectors and evaluates B-spline basis functions over them. Value and Compute call
 * each other: Value answers from the cache or asks Compute, which gets the two functions of the
 * next lower order through Value again. Prepare must size the cache before the first Value, and
 * Clear must run whenever t or the knots change.
 */
#include "curves/fitting/CBasisFunctions.h"

#include "platform/base/MessageService.h"

#include <cmath>

namespace detail_basisfunctions {
constexpr double kTinyDenominator = 1e-9;

double KnotAt(const std::vector<double>& knots, std::int64_t j)
{
    if (j < 0 || j >= static_cast<std::int64_t>(knots.size()))
        return 0.0;
    return knots[static_cast<std::size_t>(j)];
}

// a * b / d, or 0 when the denominator is too small to divide by.
double Term(double a, double b, double d)
{
    return std::fabs(d) < kTinyDenominator ? 0.0 : a * b / d;
}
}  // namespace detail_basisfunctions

double CBasisFunctions::OrderFor(std::uint32_t count)
{
    return double(count) < kCurveOrder ? double(count) : kCurveOrder;
}

// Gives order zeros, evenly spaced inner knots and order ones. Five points of order 3 give 0 0 0
// 1/3 2/3 1 1 1; when count equals order there are no inner knots.
void CBasisFunctions::OpenUniformKnots(std::uint32_t count, double order, std::vector<double>& knots)
{
    const double n = double(count) - 1.0;
    const std::size_t size = count + static_cast<std::size_t>(order);
    knots.assign(size, 0.0);
    for (std::size_t j = 0; j < size; ++j) {
        const double jd = double(j);
        if (jd < order)
            knots[j] = 0.0;
        else if (jd <= n)
            knots[j] = (jd - order + 1.0) / (n - order + 2.0);
        else
            knots[j] = 1.0;
    }
}

void CBasisFunctions::ChordLengthKnots(std::uint32_t count, double order, const std::vector<double>& d,
                                       double total, std::vector<double>& knots)
{
    const auto k = static_cast<std::int64_t>(order);
    const std::int64_t n = std::int64_t(count) - 1;
    knots.assign(static_cast<std::size_t>(count + k), 0.0);
    for (std::int64_t j = n + 1; j <= n + k; ++j)
        knots[static_cast<std::size_t>(j)] = 1.0;
    double sum = 0.0;  // S(l) = d(0) + ... + d(l - 1)
    // Each inner knot is the length up to point l plus a fraction l / (n - k + 2) of the next
    // chord, divided by the total, which must not be 0 here. Five points of order 3 with chords 1
    // 1 1 1 give (1 + 1/3) / 4 = 1/3 and (2 + 2/3) / 4 = 2/3.
    for (std::int64_t l = 1; l <= n - k + 1; ++l) {
        sum += d[static_cast<std::size_t>(l - 1)];
        const double inner = double(l) * d[static_cast<std::size_t>(l)] / double(n - k + 2);
        knots[static_cast<std::size_t>(k - 1 + l)] = (sum + inner) / total;
    }
}

void CBasisFunctions::Prepare(std::uint32_t count, double order)
{
    order_ = order;
    cache_.Resize(0, 0);
    // The extra row holds N(count + 1, r), which the recursion for the last function asks for.
    cache_.Resize(count + 1, static_cast<std::uint32_t>(order) + 1);
    Clear();
}

void CBasisFunctions::Clear()
{
    const std::uint64_t cells = cache_.GetElementCount();
    // Basis values over non-decreasing knots are not negative, so -1 can mark an empty cell while
    // a stored 0 still counts as a value.
    for (std::uint64_t i = 0; i < cells; ++i)
        cache_.Set(i, -1.0);
}

double CBasisFunctions::Value(const std::vector<double>& knots, std::uint32_t i, std::uint32_t r, double t)
{
    if (double(r) > order_) {
        platform::DoMessageBox("Column is more than the Order !!");
        return 0.0;
    }
    const double cached = cache_.Get(i - 1, r - 1);
    if (i >= 1 && i <= cache_.GetRows() && cached >= 0.0)
        return cached;
    const double value = Compute(knots, i, r, t);
    cache_.Set(i - 1, r - 1, value);
    return value;
}

double CBasisFunctions::Compute(const std::vector<double>& knots, std::uint32_t i, std::uint32_t r, double t)
{
    using detail_basisfunctions::KnotAt;
    const std::int64_t ii = i;
    // The span is half-open, so a t on an inner knot belongs to one span only. At the last knot
    // every function is 0, so callers must stay below it.
    if (r <= 1)
        return (KnotAt(knots, ii - 1) <= t && t < KnotAt(knots, ii)) ? 1.0 : 0.0;
    // With knots 0 0 0 1 1 1 and t = 0.5, N(2, 3) = 0.5 * 0.5 / 1 + 0.5 * 0.5 / 1 = 0.5. Repeated
    // knots give a zero denominator, and Term then drops that part.
    const double a = detail_basisfunctions::Term(t - KnotAt(knots, ii - 1), Value(knots, i, r - 1, t),
                                                 KnotAt(knots, ii + r - 2) - KnotAt(knots, ii - 1));
    const double b = detail_basisfunctions::Term(KnotAt(knots, ii + r - 1) - t, Value(knots, i + 1, r - 1, t),
                                                 KnotAt(knots, ii + r - 1) - KnotAt(knots, ii));
    return a + b;
}
