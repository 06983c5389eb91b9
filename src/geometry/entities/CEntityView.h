#pragma once
// What the entities' device-context drawing needs of the view they are shown
// in: the world-to-window transform of the active main view, its world
// window and scale, the renderer's marker size, the arc resolution and the
// document's unit setting. The main view installs itself as the active one;
// with none installed the device-context drawing draws nothing.
#include "core/ArcRecords.h"
#include "core/PointRecord.h"
#include "platform/base/DeviceContext.h"

class CEntityView {
public:
    virtual ~CEntityView() = default;

    // World point to window (logical) point and back.
    virtual platform::Point UCtoLP(const rxyzcoord_record& p) = 0;
    virtual rxyzcoord_record LPtoUC(const platform::Point& q) = 0;
    virtual void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const = 0;
    virtual double GetYScale() const = 0;
    // Size of point markers in world units.
    virtual double GetPointSize() const = 0;
    // Number of straight segments of an arc drawn through a device context.
    virtual int GetArcResolution() const = 0;
    // 0 metric, 1 inch.
    virtual int GetDocumentUnits() const = 0;
};

// The view of the active document, or null.
CEntityView* GetActiveEntityView();
// Installs the active view (not owned); null removes it.
void SetActiveEntityView(CEntityView* view);

// Makes a view active for the lifetime of the object and puts the previous
// one back afterwards.
class CActiveEntityViewScope {
public:
    explicit CActiveEntityViewScope(CEntityView* view);
    ~CActiveEntityViewScope();
    CActiveEntityViewScope(const CActiveEntityViewScope&) = delete;
    CActiveEntityViewScope& operator=(const CActiveEntityViewScope&) = delete;

private:
    CEntityView* previous_;
};
