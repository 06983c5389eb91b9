/*
 * Measures along the bisectors of the two groove sides. Each side gives a mid point and a
 * perpendicular bisector; a construction line through the middle point is cut with both, and the
 * smaller distance from a mid point to its crossing is kept. Mode and flag then decide whether
 * that distance is returned, replaced by half a width, or used as the bound for the offset formula
 * at the end.
 */
#include "machining/framework/operations/GrooveDimension.h"

#include <cmath>

#include "geometry/math/MathCore.h"
#include "geometry/math/MathLines.h"

namespace detail_groovedimension {

constexpr double kWiden = 1e-05;
constexpr double kDegToRad = 0.01745329252;

// Distance from the mid point to where the construction line meets the
// bisector; false when they do not meet.
bool MeetBisector(const line_equation_record& line, const line_equation_record& bisector,
                  const rxyzcoord_record& mid, double& distance)
{
    rxyzcoord_record at;
    int count = 0;
    const line_param_record none;
    const rxyzcoord_record p;
    IntersectLines(0, line, bisector, none, none, p, p, p, p, &at, &count);
    // Without a crossing the caller's distance stays untouched, so it may be read only after a
    // true result.
    if (count < 1)
        return false;
    distance = std::hypot(at.x - mid.x, at.y - mid.y);
    return true;
}

double HalfOfSecond(double firstWidth, double secondWidth, double w, int flag)
{
    (void)firstWidth;
    return (flag ? secondWidth : w) / 2.0;
}

double ModeOneEnd(double result, double firstWidth, double secondWidth, double angle,
                  double firstOffset)
{
    // With practically no first offset and no wall angle the result handed in is dropped: widths 6
    // and 8 give 3, widths 8 and 6 give 6.
    if (firstOffset < kWiden && angle < kWiden)
        return secondWidth >= firstWidth ? firstWidth / 2.0 : secondWidth;
    return result;
}

}  // namespace detail_groovedimension

double ComputeGrooveDimension(int mode, const rxyzcoord_record& first,
                              const rxyzcoord_record& middle, const rxyzcoord_record& last,
                              double firstWidth, double secondWidth, double angle, int flag,
                              double firstOffset, double secondOffset)
{
    using namespace detail_groovedimension;
    rxyzcoord_record mid1, mid2;
    MidPoint(first, middle, &mid1);
    MidPoint(middle, last, &mid2);
    line_equation_record bisector1, bisector2, line;
    PerpendicularBisector(first, middle, &bisector1);
    PerpendicularBisector(middle, last, &bisector2);

    // An angle of 0 gives 135 degrees and an angle of 30 gives 120; the 20 units below only set a
    // second point on the line.
    const double direction = (180.0 - (angle + 90.0) / 2.0) * kDegToRad;
    rxyzcoord_record through = middle;
    through.x += 20.0 * std::cos(direction);
    through.y += 20.0 * std::sin(direction);
    GetLineEquation(0, middle, through, &line, nullptr);

    double kept = 0.0, d = 0.0;
    bool found = false;
    if (MeetBisector(line, bisector2, mid2, d)) {
        kept = d;
        found = true;
    }
    if (MeetBisector(line, bisector1, mid1, d) && (!found || d < kept)) {
        kept = d;
        found = true;
    }
    const double w = secondWidth / std::cos(angle * kDegToRad);

    if (found && flag == 0 && mode != 2)
        return mode == 1 ? ModeOneEnd(kept, firstWidth, secondWidth, angle, firstOffset) : kept;
    // Mode 2 with a crossing and flag 0 skips this block and keeps the measured distance as its
    // bound.
    if (!found || flag) {
        if (mode == 1) {
            const double half = secondWidth >= firstWidth ? firstWidth / 2.0
                                                          : HalfOfSecond(firstWidth, secondWidth, w, flag);
            return ModeOneEnd(half, firstWidth, secondWidth, angle, firstOffset);
        }
        if (mode != 2)
            return kept;
        kept = HalfOfSecond(firstWidth, secondWidth, w, flag);
    }
    const double h = std::fabs(secondOffset);
    if (h >= kept)
        return kept;
    // Angle 0, second width 4 and second offset 1 give t = 1 and w = 4, hence 3 for either flag.
    const double t = std::tan((angle + 90.0) / 2.0 * kDegToRad);
    return flag == 0 ? t * w - h : std::cos(angle * kDegToRad) * (w - h / t);
}
