#pragma once
// The drawing-target interface: what model code (entities, the drawing
// container, contours, the drawn objects) draws with in a 3D view: lines,
// arcs and point markers in world units, display lists, the world-to-window
// transform, and the device context for what is drawn over the picture.
// The renderer implements it; the model never names the renderer. Header
// only, like the device-context interface, so that the rendering library can
// implement it without linking the rest of the platform layer.
#include "platform/base/DeviceContext.h"

// The point and arc records of core/, taken by reference only.
struct arctype_record;
struct rxyzcoord_record;

namespace platform {

class DrawingTarget {
public:
    virtual ~DrawingTarget() = default;

    // --- Drawing state and primitives (world units) ------------------------
    virtual void SetColor(const unsigned long& colour) = 0;
    virtual void DrawLine(const double& x1, const double& y1, const double& z1, const double& x2,
                          const double& y2, const double& z2, const unsigned long& colour,
                          const float& thickness, const unsigned int& style) = 0;
    // In the current colour, thickness and style.
    virtual void DrawLine(const double& x1, const double& y1, const double& z1, const double& x2,
                          const double& y2, const double& z2) = 0;
    virtual void DrawArc(const arctype_record& arc, const double& z, const unsigned long& colour,
                         const float& thickness, const unsigned int& style) = 0;
    // kind 0 cross, 1 square, 2 circle, 4 cross and circle; size in world
    // units, or in pixels when inPixels is 1 (0 takes the target's point size).
    virtual void MarkPoint_OpenGL(const rxyzcoord_record& p, const int& kind,
                                  const unsigned long& colour, const double& size,
                                  const int& inPixels) = 0;

    // --- Display lists -----------------------------------------------------
    virtual unsigned int BeginDisplayList() = 0;
    virtual void EndDisplayList() = 0;
    virtual void DrawDisplayList(int id) = 0;
    virtual void DeleteDisplayList(unsigned int id) = 0;
    virtual void TransalteDisplayList(const unsigned int& id, const double& dx, const double& dy,
                                      const double& dz) = 0;

    // --- The view ------------------------------------------------------------
    // World point to window (logical) point and back; raw 1 leaves the view
    // rotation in the answer.
    virtual void UCtoLP(const rxyzcoord_record& p, Point* q) = 0;
    virtual void LPtoUC(const Point& q, rxyzcoord_record* p, const int& raw) = 0;
    virtual void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const = 0;
    virtual double GetYScale() const = 0;
    // Size of point markers in world units.
    virtual double GetPointSize() const = 0;
    // The device context drawn over the finished picture (rubber bands,
    // markers, highlights), or null when there is none.
    virtual DeviceContext* GetDrawingDC() const = 0;
};

}  // namespace platform
