#pragma once
// The active-view services taken from a renderer: what a window that draws
// entities through a device context installs as the active view.
#include "geometry/entities/CEntityView.h"

namespace platform {
class DrawingTarget;
}

class CGlEntityView : public CEntityView {
public:
    explicit CGlEntityView(platform::DrawingTarget* gl, int arcResolution = 36, int units = 0);

    platform::Point UCtoLP(const rxyzcoord_record& p) override;
    rxyzcoord_record LPtoUC(const platform::Point& q) override;
    void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const override;
    double GetYScale() const override;
    double GetPointSize() const override;
    int GetArcResolution() const override { return arcResolution_; }
    int GetDocumentUnits() const override { return units_; }

    void SetArcResolution(int segments) { arcResolution_ = segments; }
    void SetDocumentUnits(int units) { units_ = units; }
    platform::DrawingTarget* GetOpenGL() const { return gl_; }

private:
    platform::DrawingTarget* gl_;
    int arcResolution_;
    int units_;
};
