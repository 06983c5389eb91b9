#pragma once
// What the layer dialogs need of the active document: its layer table (the
// document forwards to its drawing container) and the container's services
// around a layer's entities. The dialogs make every check before they call
// these; the operations themselves check nothing.
#include <string>

#include "geometry/drawing/CLayerTable.h"
#include "platform/base/DeviceContext.h"

namespace platform {
class DrawingTarget;
}

class CLayerDocument {
public:
    virtual ~CLayerDocument() = default;

    virtual const CLayerTable::LayerList& GetLayerList() const = 0;
    virtual CLayer* GetLayer(int id) = 0;
    virtual int GetCurrentLayerId() const = 0;
    virtual void SetCurrentLayer(int id) = 0;
    // A layer with the next free id; that id.
    virtual int AddLayer(const std::string& name, int current, int visible,
                         platform::COLORREF color, int style, int width,
                         platform::COLORREF contourColor) = 0;
    // Removes the layer with all its entities.
    virtual void DeleteLayer(int id) = 0;
    // 4 when machining uses an entity of the layer, 0 when the layer holds
    // live entities, else 1 (the first deciding entity in drawing order).
    virtual int CheckLayerForDelete(int id) = 0;
    // Gives the layer's existing entities the layer's colours.
    virtual void ApplyLayerColors(int id) = 0;
    // Bounding box of the layer's live entities; the start values (minima
    // 99999.999, maxima -99999.999) when it has none.
    virtual void GetLayerExtents(int id, double& xmin, double& ymin, double& xmax,
                                 double& ymax) = 0;
    // Draws the layer's live, shown entities with the renderer.
    virtual void DrawLayerGL(int id, platform::DrawingTarget& gl) = 0;
};
