#include "curves/truetype/GlyphCurves.h"

#include "curves/fitting/CCurveLibrary.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <cstdint>
#include <vector>

namespace detail_glyphcurves {

constexpr unsigned kFairFailedId = 40844;

// A run of control points with the on-curve points that bound it.
struct Run {
    std::vector<double> x, y;
    int openingEnd = 0;
    bool open = false;

    void Add(const CGlyphPoint& p)
    {
        x.push_back(p.x);
        y.push_back(p.y);
    }
};

void ShowFairFailure()
{
    platform::DoMessageBox(platform::LoadString(kFairFailedId));
}

// The contour starting at first and ending at last (inclusive), made to start
// on the curve: a contour whose first point is a control point starts at its
// last point when that is on the curve, otherwise at the point midway between
// its last and first control points, where the outline passes.
void AppendNormalisedContour(const CGlyphPointList& points, std::size_t first, std::size_t last,
                             CGlyphPointList& work)
{
    const CGlyphPoint& head = points[first];
    const CGlyphPoint& tail = points[last];
    if (first == last) {
        work.emplace_back(head.x, head.y, 1, 1);  // a lone point is its own outline
        return;
    }
    if (head.isOnCurve) {
        work.insert(work.end(), points.begin() + std::ptrdiff_t(first), points.begin() + std::ptrdiff_t(last) + 1);
        work.back().isEndOfContour = 1;
        return;
    }
    std::size_t end = last;
    if (tail.isOnCurve) {
        work.emplace_back(tail.x, tail.y, 1, 0);
        --end;
    } else {
        work.emplace_back((head.x + tail.x) / 2.0, (head.y + tail.y) / 2.0, 1, 0);
    }
    work.insert(work.end(), points.begin() + std::ptrdiff_t(first), points.begin() + std::ptrdiff_t(end) + 1);
    work.back().isEndOfContour = 1;
}

CGlyphPointList NormaliseContours(const CGlyphPointList& points)
{
    CGlyphPointList work;
    work.reserve(points.size() + 8);
    std::size_t first = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].isEndOfContour || i + 1 == points.size()) {
            AppendNormalisedContour(points, first, i, work);
            first = i + 1;
        }
    }
    return work;
}

// Sends the run through the B-spline and appends its points. The first
// output point is the opening on-curve point, already in the result; a run
// closed by its contour's first point leaves out its last output point too.
bool EmitRun(Run& run, int closingEnd, bool closedByFirst, CGlyphPointList& result)
{
    const auto n = static_cast<std::uint32_t>(run.x.size());
    std::vector<double> z(n, 0.0), ox, oy, oz;
    std::uint32_t count = 0;
    if (!SetCurveInput(run.x, run.y, z, n, 2 * n) || !FitBSpline(ox, oy, oz, &count)) {
        ShowFairFailure();
        return false;
    }
    const std::uint32_t kept = closedByFirst ? count - 1 : count;
    for (std::uint32_t j = 0; j < kept; ++j) {
        const int end = (j + 1 == kept) ? closingEnd : (j == 0 ? run.openingEnd : 0);
        if (j == 0 && !result.empty() && result.back().x == ox[0] && result.back().y == oy[0]) {
            result.back().isEndOfContour |= end;
            continue;
        }
        result.emplace_back(ox[j], oy[j], 1, end);
    }
    run = Run();
    return true;
}

}  // namespace detail_glyphcurves

int BuildGlyphCurves(CGlyphPointList& points, CGlyphPointList& result)
{
    using detail_glyphcurves::Run;
    const CGlyphPointList work = detail_glyphcurves::NormaliseContours(points);
    Run run;
    std::size_t contourFirst = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const CGlyphPoint& p = work[i];
        if (i == 0 || work[i - 1].isEndOfContour)
            contourFirst = i;
        if (p.isOnCurve) {
            if (!run.open) {
                result.push_back(p);
                continue;
            }
            run.Add(p);
            if (!detail_glyphcurves::EmitRun(run, p.isEndOfContour, false, result))
                return -1;
            continue;
        }
        if (!run.open) {
            run.open = true;
            run.Add(work[i - 1]);  // a contour starts on the curve, so i > contourFirst
            run.openingEnd = work[i - 1].isEndOfContour;
        }
        run.Add(p);
        if (p.isEndOfContour) {
            run.Add(work[contourFirst]);
            if (!detail_glyphcurves::EmitRun(run, p.isEndOfContour, true, result))
                return -1;
        }
    }
    points.clear();
    return 1;
}
