/*
 * Keeps a height map of the stock while an operation cuts it: one top per column of x, plus the
 * spans left standing over a gap. The constructor fills the columns from the contour's chords.
 * Sweep outlines what the insert covers on a straight move by a lower and an upper chain, walks
 * both across the columns from left to right, and has Cut take the range between them out. The
 * queries read the same columns and change nothing, so moves must be swept in cutting order and a
 * move's depth asked before it is swept.
 */
#include "machining/turning/StockTop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/OrientTransforms.h"
#include "machining/turning/TurningOperationSupport.h"

namespace detail_StockTop {

// Lower than any real height, so the first chord over a column replaces it through std::max. It is
// only ever assigned, never computed, which makes the exact comparisons with it sound.
constexpr double kNone = std::numeric_limits<double>::lowest();
// Beyond the stock the top is sampled this far, so that an insert standing
// off its end still finds it.
constexpr double kMargin = 5.0;
// The sampling step: finer than the thinnest sliver worth a rapid's care
// (a leaning edge leaves a few micrometres beside the nose).
constexpr double kStep = 0.002;
// Long stock is sampled more coarsely than this many points.
constexpr double kMostSamples = 400000.0;

// Positive when b lies to the left of the line from o through a, 0 when the three are in line.
double Cross(const rxyzcoord_record& o, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The y of a chain (running towards larger x) at x, for x that never
// falls from one call to the next; false outside the chain. Where the chain
// runs straight up an upper chain stands at its top.
class ChainWalk {
public:
    ChainWalk(const std::vector<rxyzcoord_record>& chain, bool upper) : chain_(chain), upper_(upper) {}

    bool At(double x, double& y)
    {
        if (chain_.empty() || x < chain_.front().x || x > chain_.back().x)
            return false;
        // next_ only moves forward, so one walk serves a single pass with rising x. The range
        // check above guarantees a point at or beyond x, which keeps chain_[next_] valid.
        while (next_ < chain_.size() && chain_[next_].x < x)
            ++next_;
        if (next_ == 0) {
            y = chain_.front().y;
            return true;
        }
        const rxyzcoord_record& q = chain_[next_];
        const rxyzcoord_record& p = chain_[next_ - 1];
        if (q.x - p.x > 1e-12)
            y = p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
        else
            y = upper_ ? std::max(p.y, q.y) : std::min(p.y, q.y);
        return true;
    }

private:
    // Held by reference: the chain must outlive the walk.
    const std::vector<rxyzcoord_record>& chain_;
    bool upper_;
    std::size_t next_ = 0;
};

}  // namespace detail_StockTop

StockTop::StockTop(const CContour& stock, int orientationCode, const std::vector<rxyzcoord_record>& insert)
    : insert_(insert)
{
    namespace d = detail_StockTop;
    std::vector<turning_ops::Chord> chords = turning_ops::ContourChords(stock, 1e-3);
    for (auto& c : chords) {
        OrientPoint(orientationCode, 1, c.first);
        OrientPoint(orientationCode, 1, c.second);
    }
    double lo = 1e300, hi = -1e300;
    for (const auto& [p, q] : chords) {
        lo = std::min({lo, p.x, q.x});
        hi = std::max({hi, p.x, q.x});
    }
    // Both start at 0, so the reference point counts towards the width: an outline from x 1 to 3
    // gives 3, not 2.
    double insertLo = 0.0, insertHi = 0.0;
    for (const auto& k : insert_) {
        insertLo = std::min(insertLo, k.x);
        insertHi = std::max(insertHi, k.x);
    }
    // Without chords top_ stays empty, and every sweep and query then finds no column to work on.
    if (chords.empty())
        return;
    lo -= (insertHi - insertLo) + d::kMargin;
    hi += (insertHi - insertLo) + d::kMargin;
    // The fine step holds up to a range of 800; a range of 1000 gets 1000 / 400000 = 0.0025.
    step_ = std::max(d::kStep, (hi - lo) / d::kMostSamples);
    x0_ = lo;
    top_.assign(static_cast<std::size_t>(std::ceil((hi - lo) / step_)) + 1, d::kNone);
    over_.assign(top_.size(), {});
    for (const auto& [p, q] : chords) {
        const int from = IndexAtOrAbove(std::min(p.x, q.x)), to = IndexAtOrBelow(std::max(p.x, q.x));
        for (int i = from; i <= to; ++i) {
            const double x = x0_ + i * step_;
            // Where several chords cross a column the highest wins, and an upright chord counts
            // with its higher end. Hollows below the top are not recorded: the column is taken as
            // solid.
            const double y = std::fabs(q.x - p.x) > 1e-12 ? p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)
                                                          : std::max(p.y, q.y);
            top_[static_cast<std::size_t>(i)] = std::max(top_[static_cast<std::size_t>(i)], y);
        }
    }
}

// The 1e-9 keeps a column whose x equals the asked one despite rounding. Right of the last column
// the result is top_.size(), one past the end, so a loop starting there does not run.
int StockTop::IndexAtOrAbove(double x) const
{
    const double i = std::ceil((x - x0_) / step_ - 1e-9);
    return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(top_.size())));
}

// The counterpart for a loop's end: left of the first column it gives -1, so that the loop does
// not run.
int StockTop::IndexAtOrBelow(double x) const
{
    const double i = std::floor((x - x0_) / step_ + 1e-9);
    return static_cast<int>(std::clamp(i, -1.0, static_cast<double>(top_.size()) - 1.0));
}

// A straight move covers the convex hull of the insert's outline at a and at b, so the points of
// both go into one hull. A hollow in the outline is filled by this.
std::vector<rxyzcoord_record> StockTop::Chain(const rxyzcoord_record& a, const rxyzcoord_record& b,
                                              bool upper) const
{
    namespace d = detail_StockTop;
    // The upper chain is the lower chain of the insert turned upside down.
    const double flip = upper ? -1.0 : 1.0;
    std::vector<rxyzcoord_record> points;
    points.reserve(2 * insert_.size());
    for (const auto& k : insert_) {
        points.push_back({a.x + k.x, flip * (a.y + k.y), 0.0});
        points.push_back({b.x + k.x, flip * (b.y + k.y), 0.0});
    }
    std::sort(points.begin(), points.end(), [](const rxyzcoord_record& p, const rxyzcoord_record& q) {
        return p.x < q.x || (p.x == q.x && p.y < q.y);
    });
    std::vector<rxyzcoord_record> chain;
    for (const auto& p : points) {
        // Drops points that do not turn left, including repeated ones and those in line. From
        // (0,0) over (1,1) to (2,0) the product is -2, so (1,1) goes and the lower edge runs
        // straight.
        while (chain.size() >= 2 && d::Cross(chain[chain.size() - 2], chain.back(), p) <= 0.0)
            chain.pop_back();
        chain.push_back(p);
    }
    for (auto& p : chain)
        p.y *= flip;
    return chain;
}

// Expects low <= high. Spans are trimmed or split first, then the solid below the top is cut. With
// the top at 10, a cut from 4 to 6 leaves the top at 4 and a span from 6 to 10.
void StockTop::Cut(std::size_t column, double low, double high)
{
    namespace d = detail_StockTop;
    // Thinner than this, a piece of stock is a rounding of the cut's ends.
    constexpr double kThin = 1e-9;
    std::vector<Span>& over = over_[column];
    if (!over.empty()) {
        std::vector<Span> left;
        for (const Span& s : over) {
            if (s.high <= low || s.low >= high) {
                left.push_back(s);
                continue;
            }
            if (low - s.low > kThin)
                left.push_back({s.low, low});
            if (s.high - high > kThin)
                left.push_back({high, s.high});
        }
        over = std::move(left);
    }
    double& top = top_[column];
    if (top == d::kNone || low >= top)
        return;
    // The stock above the insert stays standing over the gap it cut.
    if (top - high > kThin)
        over.insert(over.begin(), Span{std::max(high, low), top});
    top = low;
}

void StockTop::Sweep(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    // An outline of fewer than three points encloses nothing and cuts nothing.
    if (top_.empty() || insert_.size() < 3)
        return;
    const std::vector<rxyzcoord_record> lower = Chain(a, b, false);
    const std::vector<rxyzcoord_record> upper = Chain(a, b, true);
    detail_StockTop::ChainWalk lowerAt(lower, false), upperAt(upper, true);
    const int from = IndexAtOrAbove(lower.front().x), to = IndexAtOrBelow(lower.back().x);
    for (int i = from; i <= to; ++i) {
        const std::size_t column = static_cast<std::size_t>(i);
        const double x = x0_ + i * step_;
        double low = 0.0, high = 0.0;
        // Columns with no stock are skipped here too, as no height is below kNone.
        if (!lowerAt.At(x, low))
            continue;
        // Nothing stands where the insert passes.
        if (over_[column].empty() && !(low < top_[column]))
            continue;
        if (!upperAt.At(x, high))
            high = low;
        Cut(column, low, std::max(low, high));
    }
}

// Below the top the depth counts from the top down to the insert's lower edge, even when the
// insert is buried whole. The result starts at 0 and so never falls below it.
double StockTop::DepthAlong(const rxyzcoord_record& a, const rxyzcoord_record& b) const
{
    double deepest = 0.0;
    if (top_.empty() || insert_.size() < 3)
        return deepest;
    const std::vector<rxyzcoord_record> lower = Chain(a, b, false);
    const std::vector<rxyzcoord_record> upper = Chain(a, b, true);
    detail_StockTop::ChainWalk lowerAt(lower, false), upperAt(upper, true);
    const int from = IndexAtOrAbove(lower.front().x), to = IndexAtOrBelow(lower.back().x);
    for (int i = from; i <= to; ++i) {
        const std::size_t column = static_cast<std::size_t>(i);
        const double x = x0_ + i * step_;
        double low = 0.0, high = 0.0;
        if (!lowerAt.At(x, low))
            continue;
        const double top = top_[column];
        if (top != detail_StockTop::kNone)
            deepest = std::max(deepest, top - low);
        if (over_[column].empty())
            continue;
        // Stock standing over a gap: as deep as the insert's height within it.
        if (!upperAt.At(x, high))
            high = low;
        // The overlap of two ranges: an insert from 4 to 7 meets a span from 6 to 10 by 7 - 6 = 1.
        // Without overlap the difference is 0 or negative and changes nothing.
        for (const Span& s : over_[column])
            deepest = std::max(deepest, std::min(s.high, high) - std::max(s.low, low));
    }
    return deepest;
}

double StockTop::RiseToClear(const rxyzcoord_record& a) const
{
    double rise = 0.0;
    if (top_.empty() || insert_.size() < 3)
        return rise;
    // With both ends at a the chain is that of the standing insert; the doubled points drop out in
    // Chain.
    const std::vector<rxyzcoord_record> lower = Chain(a, a, false);
    detail_StockTop::ChainWalk lowerAt(lower, false);
    const int from = IndexAtOrAbove(lower.front().x), to = IndexAtOrBelow(lower.back().x);
    for (int i = from; i <= to; ++i) {
        const std::size_t column = static_cast<std::size_t>(i);
        // The last span is the highest, so the insert is lifted over everything in the column, not
        // into a gap.
        const double top = over_[column].empty() ? top_[column] : over_[column].back().high;
        double low = 0.0;
        if (lowerAt.At(x0_ + i * step_, low) && top != detail_StockTop::kNone)
            rise = std::max(rise, top - low);
    }
    return rise;
}

// Expects lo <= hi. top is written only when stock is found, and a range falling between two
// neighbouring columns finds none.
bool StockTop::HighestBetween(double lo, double hi, double& top) const
{
    bool found = false;
    const int from = IndexAtOrAbove(lo), to = IndexAtOrBelow(hi);
    for (int i = from; i <= to; ++i) {
        const std::size_t column = static_cast<std::size_t>(i);
        const double t = over_[column].empty() ? top_[column] : over_[column].back().high;
        if (t == detail_StockTop::kNone)
            continue;
        top = found ? std::max(top, t) : t;
        found = true;
    }
    return found;
}
