/*
 * Opens the modal layers dialog on the drawing. DrawingLayers adapts the entity list to the
 * interface the dialog works with: most calls are passed straight on, while recolouring a layer
 * and finding its extents walk the entities here. OnViewLayers holds the view's drawing while the
 * dialog is open, then restores the rendering context, releases the hold, ends the command and
 * asks for a repaint, in that order.
 */
#include "commands/ui/LayersCommandUi.h"

#include <algorithm>
#include <string>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CLayerDocument.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/ui/CLayersDlg.h"
#include "opengl/COpenGL.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_layerscommandui {

// The drawing's layers as the layer dialogs see them.
class DrawingLayers : public CLayerDocument {
public:
    // Keeps a reference and owns nothing, so the drawing must outlive this object.
    explicit DrawingLayers(CEntityList& drawing) : drawing_(drawing) {}
    const CLayerTable::LayerList& GetLayerList() const override
    {
        return drawing_.GetLayerTable().GetLayerList();
    }
    CLayer* GetLayer(int id) override { return drawing_.GetLayer(id); }
    int GetCurrentLayerId() const override { return drawing_.GetCurrentLayerId(); }
    void SetCurrentLayer(int id) override { drawing_.SetCurrentLayer(id); }
    int AddLayer(const std::string& name, int current, int visible, platform::COLORREF color, int style,
                 int width, platform::COLORREF contourColor) override
    {
        return drawing_.AddLayer(name, current, visible, color, style, width, contourColor);
    }
    void DeleteLayer(int id) override { drawing_.DeleteLayer(id); }
    int CheckLayerForDelete(int id) override { return drawing_.CheckLayerForDelete(id); }
    void ApplyLayerColors(int id) override
    {
        CLayer* layer = drawing_.GetLayer(id);
        if (layer == nullptr)
            return;
        // Contours take the layer's second colour and other entities its first. Deleted entities
        // are not skipped, so they are recoloured as well.
        for (auto& e : drawing_.Entities())
            if (e->GetLayerId() == id)
                e->SetColor(e->GetType() == ENTITY_CONTOUR ? layer->GetColor2() : layer->GetColor());
        // The cached display list still holds the old colours and has to be rebuilt.
        drawing_.InvalidateDisplayList();
    }
    void GetLayerExtents(int id, double& xmin, double& ymin, double& xmax, double& ymax) override
    {
        // The box starts inside out, so the first entity replaces both ends. Entities spanning x
        // from 10 to 40 and from -5 to 20 give xmin -5 and xmax 40. If nothing counts, xmin stays
        // at 99999.999 and xmax at -99999.999, so a minimum above its maximum means an empty
        // layer.
        xmin = ymin = 99999.999;
        xmax = ymax = -99999.999;
        for (auto& e : drawing_.Entities()) {
            rxyzcoord_record lower, upper;
            // GetExtents is asked last, just for live entities of this layer, and a false result
            // leaves the entity out of the box.
            if (e->IsDeleted() || e->GetLayerId() != id || !e->GetExtents(lower, upper))
                continue;
            xmin = std::min(xmin, lower.x);
            ymin = std::min(ymin, lower.y);
            xmax = std::max(xmax, upper.x);
            ymax = std::max(ymax, upper.y);
        }
    }
    void DrawLayerGL(int id, platform::DrawingTarget& gl) override { drawing_.DrawLayerGL(gl, id); }

private:
    CEntityList& drawing_;
};

void OnViewLayers(CommandContext& context)
{
    CEntityList* drawing = context.Service<CEntityList>();
    if (drawing == nullptr)
        return;
    context.SetCurrentCommand(cmd::kLayers);
    // The dialog's layer preview draws with its own rendering context.
    context.HoldDrawing(true);
    {
        // The block ends the dialog's life before the context is switched back below. The adapter
        // is declared first because the dialog holds a pointer to it and must be destroyed before
        // it.
        DrawingLayers layers(*drawing);
        CLayersDlg dialog(&layers, context.DialogParent());
        commandwindows::RunModal(dialog);
    }
    // Makes the main window's context current again before the hold is lifted, so that resumed
    // drawing does not go to the preview's context.
    if (COpenGL* gl = context.Service<COpenGL>())
        gl->MakeCurrentWindow(0);
    context.HoldDrawing(false);
    context.Done();
    // The dialog may have changed layers through the adapter, so the display list is dropped
    // whatever way it was closed.
    drawing->InvalidateDisplayList();
    context.Invalidate();
}

void LayersRule(const UpdateUIContext& c, CmdUI& ui)
{
    if (c.workingMode == commandrules::kModeToolpath || !c.jobLoaded)
        ui.Enable(false);
}

}  // namespace detail_layerscommandui

void layersui::RegisterLayersCommand(CommandRegistry& registry)
{
    using namespace detail_layerscommandui;
    // No step handler is given, as the command begins and ends within OnViewLayers.
    registry.Add(CommandRegistration{cmd::kLayers, "Layers", &OnViewLayers, nullptr, kSnapInGeometryMode, &LayersRule}
                     .InMenu({menuplace::kJobMenu, "&View", "La&yers", 160}));
}
