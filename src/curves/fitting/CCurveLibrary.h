#pragma once
// The curve library: turns an ordered list of points into a dense list of
// points along a smooth curve. One process-wide library serves the whole
// program from the user-interface thread; every call sequence is
// SetCurveInput, optionally SetCurveSpacing, then one entry.
//
// Entries return true and fill the caller's arrays (resized to the count)
// on success; on failure they return false and leave the caller's arrays and
// count as they were.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBezierCurve;
class CBSplineCurve;
class CBSplineInterpolation;
class CCubicSpline;
class CNurbsCurve;
class CNurbsInterpolation;

class CCurveLibrary {
public:
    CCurveLibrary();
    ~CCurveLibrary();
    CCurveLibrary(const CCurveLibrary&) = delete;
    CCurveLibrary& operator=(const CCurveLibrary&) = delete;

    bool SetCurveInput(const std::vector<double>& x, const std::vector<double>& y,
                       const std::vector<double>& z, std::uint32_t n, std::uint32_t m);
    bool SetCurveSpacing(const double* cubicSpacing, const double* bezierSpacing);

    bool FitCubicSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                        std::uint32_t* count);
    bool FitBezierCurve(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                        std::uint32_t* count);
    bool FitBSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                    std::uint32_t* count);
    bool FairBSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                     std::uint32_t* count);
    bool FitNurbs(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                  std::uint32_t* count);
    bool FairNurbs(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                   std::uint32_t* count);

    // Debugging pair: reads a polyline from the line records ("1 x1 y1 x2 y2")
    // of an entity text file into the input (m = 2n); writes the segments
    // between consecutive points as such records.
    bool ReadCurvePointFile(const std::string& fileName);
    static bool WriteCurveSegments(const std::string& fileName, const std::vector<double>& x,
                                   const std::vector<double>& y);

    double GetParameterStep() const { return step_; }
    double GetCubicSpacing() const { return cubicSpacing_; }
    double GetBezierSpacing() const { return bezierSpacing_; }
    // The control points of the last interpolating fit.
    const std::vector<double>& GetIntermediateX() const { return midX_; }
    const std::vector<double>& GetIntermediateY() const { return midY_; }

private:
    bool InputUsable(std::uint32_t minimum) const;
    std::uint32_t BSplineSampleCount() const;
    bool Deliver(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
                 std::uint32_t* count) const;

    std::vector<double> inX_, inY_, inZ_;
    std::vector<double> outX_, outY_, outZ_;
    std::vector<double> midX_, midY_, midZ_;
    std::uint32_t n_ = 0;
    std::uint32_t m_ = 0;
    double step_ = 0.5;
    double cubicSpacing_ = 0.1;
    double bezierSpacing_ = 1.0;
    std::unique_ptr<CCubicSpline> cubic_;
    std::unique_ptr<CBezierCurve> bezier_;
    std::unique_ptr<CBSplineCurve> bspline_;
    std::unique_ptr<CNurbsCurve> nurbs_;
    std::unique_ptr<CBSplineInterpolation> bsplineFit_;
    std::unique_ptr<CNurbsInterpolation> nurbsFit_;
};

// The program's one curve library.
CCurveLibrary& TheCurveLibrary();

// The library's entries as free functions on the program's library.
bool SetCurveInput(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                   std::uint32_t n, std::uint32_t m);
bool SetCurveSpacing(const double* cubicSpacing, const double* bezierSpacing);
bool FitCubicSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count);
bool FitBezierCurve(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count);
bool FitBSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count);
bool FairBSpline(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count);
bool FitNurbs(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count);
bool FairNurbs(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, std::uint32_t* count);
bool ReadCurvePointFile(const std::string& fileName);
bool WriteCurveSegments(const std::string& fileName, const std::vector<double>& x, const std::vector<double>& y);
