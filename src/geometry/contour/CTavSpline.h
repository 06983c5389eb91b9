#pragma once
// A free-form curve of the drawing. It keeps the points the user gave (its
// fit points) and a spline kind, asks the curve-fitting library for the
// curve through them and keeps that curve as a chain of line members, so
// that everywhere else a spline is simply a contour.
//
// The geometry core sits below the curve library, so the spline reaches
// the fitting entries through CTavSpline::Fitting, which the curve library
// installs at program start (SetSplineFitting).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/contour/Contour.h"

class CPointList;

class CTavSpline : public CContour {
    TAVO_DECLARE_SERIAL(CTavSpline)
public:
    enum : int { SUBTYPE_SPLINE = 0x18000 };
    // Spline kinds, one per fitting method.
    enum : int {
        KIND_CUBIC = 1,
        KIND_BEZIER = 2,
        KIND_BSPLINE_FIT = 3,
        KIND_BSPLINE_FAIR = 4,
        KIND_NURBS_FIT = 5,
        KIND_NURBS_FAIR = 6,
    };

    // The fitting entries of the curve library.
    class Fitting {
    public:
        virtual ~Fitting() = default;
        // Keeps the first n values of each array and the sample count m.
        virtual bool SetFitData(const std::vector<double>& x, const std::vector<double>& y,
                                const std::vector<double>& z, std::uint32_t n, std::uint32_t m) = 0;
        virtual bool SetFairingParameters(const double* first, const double* second) = 0;
        // Kind 1 to 6; true with the curve's points (arrays resized to count).
        virtual bool Fit(int kind, std::vector<double>& x, std::vector<double>& y,
                         std::vector<double>& z, std::uint32_t* count) = 0;
    };
    using FitPointList = std::vector<std::unique_ptr<CPointList>>;

    CTavSpline();
    CTavSpline(const CTavSpline&) = delete;
    CTavSpline& operator=(const CTavSpline&) = delete;
    ~CTavSpline() override;

    // 1: fit points, line members and kind set; 0: failed, and
    // GetFitMessage says why.
    int FitThroughContour(const CContour& contour, int kind);
    // The name the drawing commands use (they pass kind 6).
    int FitNurbsThroughContour(const CContour& contour, int kind) { return FitThroughContour(contour, kind); }
    // 1: line members rebuilt from the fit points with the stored kind.
    int Refit();
    void SetFitPointsFromContour(const CContour& contour);
    // 1 and the first fit point within the tolerance box selected, else 0.
    int SelectFitPoint(const rxyzcoord_record& p, double tolerance);
    int InsertFitPoint(const rxyzcoord_record& p);
    int MoveFitPoint(const rxyzcoord_record& p);
    int RemoveFitPoint();
    void ClearFitPointSelection() { m_nSelectedFitPoint = -1; }

    int GetSelectedFitPoint() const { return m_nSelectedFitPoint; }
    // The text of the last failed fit for the command to show in an OK box
    // ("" after a good one): the fitting never shows a window itself.
    const std::string& GetFitMessage() const { return m_strFitMessage; }
    int GetSplineKind() const { return m_nSplineKind; }
    void SetSplineKind(int kind) { m_nSplineKind = kind; }
    const FitPointList& GetFitPoints() const { return m_fitPoints; }

    void Serialize(platform::Archive& ar) override;
    int GetSubTypeCode() const override { return SUBTYPE_SPLINE; }
    std::unique_ptr<CTavEntity> Clone() const override;
    void Move(double dx, double dy) override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void DrawDC(platform::DeviceContext* dc) override;
    void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                     platform::COLORREF color) override;
    void DrawWithMirror(int ignored, platform::DeviceContext* dc, int mirror) override;
    void DrawGL(platform::DrawingTarget& gl) override;
    void DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                       platform::COLORREF color) override;

private:
    void RemoveLineMembers();
    // The fitting call of the stored or given kind and the members made
    // from its points; the failure message when it fails.
    int FitAndBuild(int kind);
    void DrawMarkersDC(platform::DeviceContext* dc, int style, int width,
                       platform::COLORREF color) const;
    void DrawMarkersGL(platform::DrawingTarget& gl, int width, platform::COLORREF color,
                       int style) const;
    bool DrawsNothing() const { return IsDeleted() || m_fitPoints.empty(); }

    int m_nSelectedFitPoint = -1;
    std::string m_strFitMessage;
    FitPointList m_fitPoints;
    int m_nSplineKind = KIND_CUBIC;
};

// Makes the spline known to archives by its stored name (the program calls
// it at start, with the other entity registrations).
void RegisterSplineClass();

// Installs the fitting entries (not owned); null removes them, after which
// every fit fails with its message.
void SetSplineFitting(CTavSpline::Fitting* fitting);
CTavSpline::Fitting* GetSplineFitting();
