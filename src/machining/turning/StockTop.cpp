#include "machining/turning/StockTop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/OrientTransforms.h"
#include "machining/turning/TurningOperationSupport.h"

namespace detail_StockTop {

constexpr double kNone = std::numeric_limits<double>::lowest();
// Beyond the stock the top is sampled this far, so that an insert standing
// off its end still finds it.
constexpr double kMargin = 5.0;
// Long stock is sampled more coarsely than this many points.
constexpr double kMostSamples = 400000.0;

double Cross(const rxyzcoord_record& o, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The y of the chain at x (the chain runs towards larger x); false outside it.
bool ChainAt(const std::vector<rxyzcoord_record>& chain, double x, double& y)
{
    if (chain.empty() || x < chain.front().x || x > chain.back().x)
        return false;
    auto it = std::lower_bound(chain.begin(), chain.end(), x,
                               [](const rxyzcoord_record& p, double v) { return p.x < v; });
    if (it == chain.begin()) {
        y = it->y;
        return true;
    }
    const rxyzcoord_record& q = *it;
    const rxyzcoord_record& p = *(it - 1);
    y = q.x - p.x > 1e-12 ? p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x) : std::min(p.y, q.y);
    return true;
}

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
    double insertLo = 0.0, insertHi = 0.0;
    for (const auto& k : insert_) {
        insertLo = std::min(insertLo, k.x);
        insertHi = std::max(insertHi, k.x);
    }
    if (chords.empty())
        return;
    lo -= (insertHi - insertLo) + d::kMargin;
    hi += (insertHi - insertLo) + d::kMargin;
    step_ = std::max(0.01, (hi - lo) / d::kMostSamples);
    x0_ = lo;
    top_.assign(static_cast<std::size_t>(std::ceil((hi - lo) / step_)) + 1, d::kNone);
    for (const auto& [p, q] : chords) {
        const int from = IndexAtOrAbove(std::min(p.x, q.x)), to = IndexAtOrBelow(std::max(p.x, q.x));
        for (int i = from; i <= to; ++i) {
            const double x = x0_ + i * step_;
            const double y = std::fabs(q.x - p.x) > 1e-12 ? p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)
                                                          : std::max(p.y, q.y);
            top_[static_cast<std::size_t>(i)] = std::max(top_[static_cast<std::size_t>(i)], y);
        }
    }
}

int StockTop::IndexAtOrAbove(double x) const
{
    const double i = std::ceil((x - x0_) / step_ - 1e-9);
    return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(top_.size())));
}

int StockTop::IndexAtOrBelow(double x) const
{
    const double i = std::floor((x - x0_) / step_ + 1e-9);
    return static_cast<int>(std::clamp(i, -1.0, static_cast<double>(top_.size()) - 1.0));
}

std::vector<rxyzcoord_record> StockTop::LowerChain(const rxyzcoord_record& a, const rxyzcoord_record& b) const
{
    namespace d = detail_StockTop;
    std::vector<rxyzcoord_record> points;
    points.reserve(2 * insert_.size());
    for (const auto& k : insert_) {
        points.push_back({a.x + k.x, a.y + k.y, 0.0});
        points.push_back({b.x + k.x, b.y + k.y, 0.0});
    }
    std::sort(points.begin(), points.end(), [](const rxyzcoord_record& p, const rxyzcoord_record& q) {
        return p.x < q.x || (p.x == q.x && p.y < q.y);
    });
    std::vector<rxyzcoord_record> chain;
    for (const auto& p : points) {
        while (chain.size() >= 2 && d::Cross(chain[chain.size() - 2], chain.back(), p) <= 0.0)
            chain.pop_back();
        chain.push_back(p);
    }
    return chain;
}

void StockTop::Sweep(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    if (top_.empty() || insert_.size() < 3)
        return;
    const std::vector<rxyzcoord_record> chain = LowerChain(a, b);
    const int from = IndexAtOrAbove(chain.front().x), to = IndexAtOrBelow(chain.back().x);
    for (int i = from; i <= to; ++i) {
        double y = 0.0;
        if (detail_StockTop::ChainAt(chain, x0_ + i * step_, y))
            top_[static_cast<std::size_t>(i)] = std::min(top_[static_cast<std::size_t>(i)], y);
    }
}

double StockTop::DepthAlong(const rxyzcoord_record& a, const rxyzcoord_record& b) const
{
    double deepest = 0.0;
    if (top_.empty() || insert_.size() < 3)
        return deepest;
    const std::vector<rxyzcoord_record> chain = LowerChain(a, b);
    const int from = IndexAtOrAbove(chain.front().x), to = IndexAtOrBelow(chain.back().x);
    for (int i = from; i <= to; ++i) {
        const double top = top_[static_cast<std::size_t>(i)];
        double y = 0.0;
        if (top != detail_StockTop::kNone && detail_StockTop::ChainAt(chain, x0_ + i * step_, y))
            deepest = std::max(deepest, top - y);
    }
    return deepest;
}

bool StockTop::HighestBetween(double lo, double hi, double& top) const
{
    bool found = false;
    const int from = IndexAtOrAbove(lo), to = IndexAtOrBelow(hi);
    for (int i = from; i <= to; ++i) {
        const double t = top_[static_cast<std::size_t>(i)];
        if (t == detail_StockTop::kNone)
            continue;
        top = found ? std::max(top, t) : t;
        found = true;
    }
    return found;
}
