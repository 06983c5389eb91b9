#pragma once
// The OpenGL preview of one layer in the Layers dialog: zoomed to the
// layer's entities whenever another layer is chosen.
#include "opengl/COpenGLWnd.h"

class CLayerDocument;

class CLayerWindow : public COpenGLWnd {
public:
    explicit CLayerWindow(QWidget* parent = nullptr);

    // The document whose layers are shown (none: the window draws nothing).
    void SetDocument(CLayerDocument* document) { m_pDocument = document; }
    // Shows another layer: the next drawing zooms to it.
    void SetLayer(int layerId);
    int GetLayerId() const { return m_nLayerId; }
    int IsRefitNeeded() const { return m_nRefitNeeded; }
    // Zooms when needed, then draws the axes and the layer.
    void DrawLayer();

    void OnPaint() override;

private:
    int m_nRefitNeeded = 1;
    int m_nLayerId = 0;
    CLayerDocument* m_pDocument = nullptr;
};
