#pragma once
// A three-dimensional viewing kernel after the viewing model of GKS-3D and
// PHIGS: a view orientation (reference point, plane normal, up vector) and a
// view mapping (window, parallel or perspective projection, view, front and
// back planes, projection viewport in normalised projection coordinates),
// clipping in NPC, and the mapping of NPC onto a device rectangle. Matrices
// apply to row vectors (p' = p x M). Setters answer 0, or 8 for invalid input
// (nothing stored).
#include <vector>

#include "platform/base/DeviceContext.h"

namespace simulation {

struct Matrix4 {
    double m[4][4];
    static Matrix4 Identity();
    static Matrix4 Translation(double tx, double ty, double tz);
    static Matrix4 Scale(double sx, double sy, double sz);
    static Matrix4 Shear(double a, double b);
    static Matrix4 RotationX(double radians);
    static Matrix4 RotationY(double radians);
    static Matrix4 RotationZ(double radians);
    // A x B: A applies first.
    Matrix4 operator*(const Matrix4& b) const;
    // False (and `out` unchanged) when the determinant is exactly 0.
    bool Inverse(Matrix4& out) const;
};

struct Vector3 {
    double x = 0, y = 0, z = 0;
};

// A segment in window units relative to a tool origin; an x of -31999 marks
// a missing end.
struct CScreenSegment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
constexpr int kMissingEnd = -31999;

class CViewWindow {
public:
    enum : int { kOk = 0, kInvalid = 8, kTooFewPoints = 6 };
    enum : int { kParallel = 0, kPerspective = 1 };
    // Error flags of the last evaluation.
    enum : int {
        kNormalParallelToUp = 1,
        kEyeBeyondFrontPlane = 2,
        kProjectionInViewPlane = 4,
        kEyeOnViewPlane = 8,
        kFlatDepth = 16
    };

    // The device rectangle in logical units: height = top - bottom, so that
    // NPC (0, 0) lands on the lower-left corner.
    CViewWindow(int identifier, int left, int top, int right, int bottom);

    int Identifier() const { return m_nId; }
    void Reset();

    int SetViewReferencePoint(double x, double y, double z);
    int SetViewPlaneNormal(double x, double y, double z);
    int SetViewUpVector(double x, double y, double z);
    int SetViewUpVector(double x, double y) { return SetViewUpVector(x, y, 0.0); }
    int SetViewPlaneDistance(double d);
    int SetFrontBackDistances(double front, double back);
    int SetProjection(int type, double px, double py, double pz);
    int SetViewMappingWindow(double umin, double umax, double vmin, double vmax);
    int SetProjectionViewport(double xmin, double xmax, double ymin, double ymax, double zmin,
                              double zmax);
    int SetProjectionViewport(double xmin, double xmax, double ymin, double ymax)
    {
        return SetProjectionViewport(xmin, xmax, ymin, ymax, 0.0, 0.0);
    }
    int SetNpcExtent(double x, double y, double z);
    int SetNpcExtent(double x, double y);
    int SetFrontClipping(int on);
    int SetBackClipping(int on);
    int SetLineType(int type);
    int SetGlobalTransform(const Matrix4& m);
    // A 3x3 homogeneous 2D matrix placed in rows and columns 1, 2 and 4.
    int SetGlobalTransform2D(const double m[3][3]);

    // Recomputes the view matrix; answers the error flags (0 when in force).
    int EvaluateViewMapping();
    int ErrorFlags() const { return m_nErrorFlags; }

    // World to NPC: 8 when x/y clipping is on and the result is outside the
    // viewport (the result is delivered all the same).
    int WorldToNpc(const Vector3& world, Vector3& npc) const;
    int WorldToNpc(double x, double y, Vector3& npc) const { return WorldToNpc({x, y, 0.0}, npc); }
    int NpcToWorld(const Vector3& npc, Vector3& world) const;
    int NpcToWorld(double x, double y, Vector3& world) const;
    int DeviceToWorld(int x, int y, Vector3& world) const;
    // Truncated toward zero.
    platform::Point WorldToDevice(const Vector3& world) const;
    int DeviceToNpc(int x, int y, Vector3& npc) const;

    // Cohen-Sutherland clipping in NPC against the viewport box: 1 for a
    // (shortened) segment, 0 for a rejected one.
    int ClipSegment(Vector3& a, Vector3& b) const;

    // Moves and lines from the current point; the device output draws nothing
    // in this system, so the line operations only move the current point.
    void MoveTo(const Vector3& p) { m_current = p; }
    void MoveTo2(double x, double y) { m_current.x = x; m_current.y = y; }
    void MoveRelative(double dx, double dy, double dz = 0.0);
    int LineTo(const Vector3& p);
    int LineTo2(double x, double y) { return LineTo({x, y, m_current.z}); }
    int LineRelative(double dx, double dy, double dz = 0.0);
    int Polyline(const std::vector<Vector3>& points, bool relative);
    Vector3 CurrentPoint() const { return m_current; }

    // Draws a segment into the device context in the colour with the line type.
    void DrawLine3(const Vector3& a, const Vector3& b, platform::DeviceContext& dc,
                   platform::COLORREF colour) const;

    // Tool outline segments in device units relative to the two origins.
    void SetOutlineOrigin(double x, double y);
    void AddOutlineSegment(double x1, double y1, double x2, double y2, int kind);
    void ClearOutline();
    void DrawOutline(platform::DeviceContext& dc, int dx, int dy);
    void DrawMirrorOutline(platform::DeviceContext& dc, int dx, int dy) const;
    void SetSkipOnce() { m_bSkipOnce = 1; }
    const std::vector<CScreenSegment>& Outline() const { return m_outline; }
    const std::vector<CScreenSegment>& MirrorOutline() const { return m_mirror; }

    const Matrix4& Composite() const { return m_composite; }
    const Matrix4& ViewMatrix() const { return m_view; }

private:
    void DeriveOrigin();
    void DeriveFrontConstant();
    bool InViewport(const Vector3& p) const;
    int OutCode(const Vector3& p) const;
    Vector3 Transform(const Vector3& p, const Matrix4& m) const;
    void UpdateComposite();

    int m_nId;
    int m_nHandedness = 2;
    int m_nProjection = kParallel;
    int m_bFrontClip = 0, m_bBackClip = 0, m_bXYClip = 1;
    Vector3 m_prp{0, 0, 1}, m_normalSet{0, 0, -1}, m_vrp{0, 0, 0}, m_upSet{0, 1, 0};
    double m_dFront = 0, m_dBack = 0, m_dViewPlane = 0;
    Vector3 m_current{};
    Vector3 m_npcExtent{1.2, 1.2, 0};
    double m_window[4] = {0, 1.2, 0, 1.2};
    double m_viewport[6] = {0, 1.2, 0, 1.2, 0, 0};
    int m_bPlanesSet = 0;
    int m_nClipMask = 1;
    int m_nErrorFlags = 0;
    int m_left, m_top, m_right, m_bottom;
    double m_dSmallerDevice = 0;
    Vector3 m_n{0, 0, -1}, m_origin{0, 0, 0}, m_u{0, 1, 0};
    double m_dViewPlaneConstant = 0, m_dFrontPlaneConstant = 0;
    Matrix4 m_local, m_global, m_globalInverse;
    int m_bGlobalInverseValid = 1;
    Matrix4 m_view, m_viewInverse, m_composite, m_compositeInverse;
    int m_nLineType = 1;
    platform::Point m_outlineOrigin{0, 0}, m_mirrorOrigin{0, 0};
    std::vector<CScreenSegment> m_outline, m_mirror;
    int m_bSkipOnce = 0;
};

}  // namespace simulation
