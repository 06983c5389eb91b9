/*
 * Keeps one set of input points and settings and runs the chosen curve method on it. SetCurveInput
 * stores the points, an entry passes them to its curve object, which fills the out arrays, and
 * Deliver copies these to the caller. The two Fair entries first solve for control points, kept in
 * the mid arrays, and evaluate the curve on those. Most entries also rewrite step_, which the
 * B-spline entries read, so the input should be set again before each entry. The free functions at
 * the end forward to one shared library.
 */
#include "curves/fitting/CCurveLibrary.h"

#include "curves/fitting/CBSplineCurve.h"
#include "curves/fitting/CBSplineInterpolation.h"
#include "curves/fitting/CBezierCurve.h"
#include "curves/fitting/CCubicSpline.h"
#include "curves/fitting/CNurbsCurve.h"
#include "curves/fitting/CNurbsInterpolation.h"
#include "curves/numeric/CMatrix.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <sstream>

CCurveLibrary::CCurveLibrary()
    : cubic_(std::make_unique<CCubicSpline>()),
      bezier_(std::make_unique<CBezierCurve>()),
      bspline_(std::make_unique<CBSplineCurve>()),
      nurbs_(std::make_unique<CNurbsCurve>()),
      bsplineFit_(std::make_unique<CBSplineInterpolation>()),
      nurbsFit_(std::make_unique<CNurbsInterpolation>())
{
}

// Defined here because the header only forward-declares the curve classes, and unique_ptr needs
// the complete types to delete them.
CCurveLibrary::~CCurveLibrary() = default;

bool CCurveLibrary::SetCurveInput(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& z, std::uint32_t n, std::uint32_t m)
{
    // The arrays may be longer than n; the rest is ignored. A failed call keeps the previous
    // input.
    if (x.size() < n || y.size() < n || z.size() < n)
        return false;
    inX_.assign(x.begin(), x.begin() + n);
    inY_.assign(y.begin(), y.begin() + n);
    inZ_.assign(z.begin(), z.begin() + n);
    n_ = n;
    m_ = m;
    // For the B-spline entries this is points per sample: 10 points and m = 50 give 0.2. An m of 0
    // is accepted here and turned away later by InputUsable.
    step_ = double(n) / double(m);
    return true;
}

bool CCurveLibrary::SetCurveSpacing(const double* cubicSpacing, const double* bezierSpacing)
{
    // A null pointer keeps the current value, so either spacing can be changed alone. The values
    // are not checked here, and they stay in force when new input is set.
    if (cubicSpacing)
        cubicSpacing_ = *cubicSpacing;
    if (bezierSpacing)
        bezierSpacing_ = *bezierSpacing;
    return true;
}

bool CCurveLibrary::InputUsable(std::uint32_t minimum) const
{
    return n_ >= minimum && m_ > 0 && inX_.size() >= n_;
}

// Relies on step_ as SetCurveInput left it. With n = 10 and m = 50 it gives 10 / 0.2 = 50, but
// after FitCubicSpline has set step_ to 1 / 50 the same input would give 500.
std::uint32_t CCurveLibrary::BSplineSampleCount() const
{
    // n / (n / m) is m up to rounding; the small allowance keeps a count of
    // m from truncating to m - 1.
    const double samples = double(n_) / step_;
    // The negated test also catches NaN, and the limit keeps the cast within 32 bits. The 0
    // returned makes CBSplineCurve::Evaluate fail, so the entry returns false.
    if (!(samples >= 0.0) || samples > 4.0e9)
        return 0;
    return static_cast<std::uint32_t>(samples + 1e-9);
}

// Entries call this only after their fit has succeeded, which is what leaves the caller's arrays
// untouched on failure. count may be null.
bool CCurveLibrary::Deliver(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                            std::uint32_t* count) const
{
    x = outX_;
    y = outY_;
    z = outZ_;
    if (count)
        *count = static_cast<std::uint32_t>(outX_.size());
    return true;
}

bool CCurveLibrary::FitCubicSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                                   std::uint32_t* count)
{
    if (!InputUsable(2))
        return false;
    step_ = 1.0 / double(m_);
    // CCubicSpline appends to its outputs, so points of an earlier fit must be removed first.
    outX_.clear();
    outY_.clear();
    outZ_.clear();
    std::uint32_t produced = 0;
    if (!cubic_->Fit(inX_, inY_, inZ_, n_, step_, cubicSpacing_, outX_, outY_, outZ_, produced))
        return false;
    return Deliver(x, y, z, count);
}

bool CCurveLibrary::FitBezierCurve(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                                   std::uint32_t* count)
{
    // The step goes through a local so that a failed fit leaves step_ alone. m_ plays no part
    // here: the Bezier spacing sets the number of samples, and the point count is checked by
    // CBezierCurve::Fit.
    double step = step_;
    if (!bezier_->Fit(inX_, inY_, inZ_, n_, bezierSpacing_, outX_, outY_, outZ_, step))
        return false;
    step_ = step;
    return Deliver(x, y, z, count);
}

bool CCurveLibrary::FitBSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                               std::uint32_t* count)
{
    if (!InputUsable(2))
        return false;
    const std::uint32_t samples = BSplineSampleCount();
    if (!bspline_->Evaluate(inX_, inY_, inZ_, n_, samples, outX_, outY_, outZ_))
        return false;
    return Deliver(x, y, z, count);
}

bool CCurveLibrary::FairBSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                                std::uint32_t* count)
{
    if (!InputUsable(2))
        return false;
    // Treats the input as points to pass through, where FitBSpline uses it directly as control
    // points. The solve yields as many control points as data points, so n_ serves both steps.
    if (!bsplineFit_->Solve(inX_, inY_, inZ_, n_, midX_, midY_, midZ_))
        return false;
    const std::uint32_t samples = BSplineSampleCount();
    if (!bspline_->Evaluate(midX_, midY_, midZ_, n_, samples, outX_, outY_, outZ_))
        return false;
    return Deliver(x, y, z, count);
}

bool CCurveLibrary::FitNurbs(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                             std::uint32_t* count)
{
    if (!InputUsable(2))
        return false;
    step_ = 1.0 / double(m_);
    if (!nurbs_->Evaluate(inX_, inY_, inZ_, n_, m_, outX_, outY_, outZ_))
        return false;
    return Deliver(x, y, z, count);
}

bool CCurveLibrary::FairNurbs(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                              std::uint32_t* count)
{
    if (!InputUsable(2))
        return false;
    if (!nurbsFit_->Solve(inX_, inY_, inZ_, n_, midX_, midY_, midZ_))
        return false;
    step_ = 1.0 / double(m_);
    // Control points reproduce the data only over the knots they were solved for, so the knots of
    // the fit must reach nurbs_ before Evaluate.
    nurbs_->UseKnotsOnce(nurbsFit_->GetKnots());
    if (!nurbs_->Evaluate(midX_, midY_, midZ_, n_, m_, outX_, outY_, outZ_))
        return false;
    return Deliver(x, y, z, count);
}

bool CCurveLibrary::ReadCurvePointFile(const std::string& fileName)
{
    std::string text;
    if (platform::ReadWholeFile(fileName, text).Failed())
        return false;
    std::vector<double> x, y;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const char* p = line.c_str();
        const char* end = p;
        // Lines that do not start with the integer 1 are skipped, including empty ones.
        if (platform::StrtolC(p, &end) != 1 || end == p)
            continue;  // only line records make the polyline
        double v[4];
        // Each number is read from where the previous one ended. A line record with fewer than
        // four numbers fails the whole read, and the stored input stays as it was.
        for (double& value : v) {
            p = end;
            value = platform::StrtodC(p, &end);
            if (end == p)
                return false;
        }
        // Only the first record adds its start point; later ones add just their end, and their
        // start is not compared with the previous end. The records "1 0 0 1 0" and "1 1 0 1 2"
        // give the points (0,0), (1,0) and (1,2), so n = 3 and m = 6.
        if (x.empty()) {
            x.push_back(v[0]);
            y.push_back(v[1]);
        }
        x.push_back(v[2]);
        y.push_back(v[3]);
    }
    if (x.empty())
        return false;
    const auto n = static_cast<std::uint32_t>(x.size());
    return SetCurveInput(x, y, std::vector<double>(n, 0.0), n, 2 * n);
}

bool CCurveLibrary::WriteCurveSegments(const std::string& fileName, const std::vector<double>& x,
                                       const std::vector<double>& y)
{
    // Surplus values in the longer array are ignored. n points make n - 1 rows, and each inner
    // point appears twice, as the end of one row and the start of the next.
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2)
        return false;
    CMatrix segments;
    segments.Resize(static_cast<std::uint32_t>(n - 1), 4);
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        segments.Set(i, 0, x[i]);
        segments.Set(i, 1, y[i]);
        segments.Set(i, 2, x[i + 1]);
        segments.Set(i, 3, y[i + 1]);
    }
    return segments.WriteLineRecords(fileName);
}

CCurveLibrary& TheCurveLibrary()
{
    // Built on the first call. The language guards only this construction; later calls share the
    // members without a lock.
    static CCurveLibrary library;
    return library;
}

bool SetCurveInput(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                   std::uint32_t n, std::uint32_t m)
{
    return TheCurveLibrary().SetCurveInput(x, y, z, n, m);
}

bool SetCurveSpacing(const double* cubicSpacing, const double* bezierSpacing)
{
    return TheCurveLibrary().SetCurveSpacing(cubicSpacing, bezierSpacing);
}

bool FitCubicSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count)
{
    return TheCurveLibrary().FitCubicSpline(x, y, z, count);
}

bool FitBezierCurve(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count)
{
    return TheCurveLibrary().FitBezierCurve(x, y, z, count);
}

bool FitBSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count)
{
    return TheCurveLibrary().FitBSpline(x, y, z, count);
}

bool FairBSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count)
{
    return TheCurveLibrary().FairBSpline(x, y, z, count);
}

bool FitNurbs(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count)
{
    return TheCurveLibrary().FitNurbs(x, y, z, count);
}

bool FairNurbs(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count)
{
    return TheCurveLibrary().FairNurbs(x, y, z, count);
}

bool ReadCurvePointFile(const std::string& fileName)
{
    return TheCurveLibrary().ReadCurvePointFile(fileName);
}

bool WriteCurveSegments(const std::string& fileName, const std::vector<double>& x, const std::vector<double>& y)
{
    // A static member, so writing segments neither reads nor changes the shared library's state.
    return CCurveLibrary::WriteCurveSegments(fileName, x, y);
}
