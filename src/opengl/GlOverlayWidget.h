#pragma once
// A transparent child that covers an OpenGL window and paints the window's
// device-context drawing over the rendered picture, so that rubber bands and
// markers change without rendering the picture again.
#include <QWidget>

class GlOverlayDC;

class GlOverlayWidget : public QWidget {
public:
    GlOverlayWidget(GlOverlayDC& overlay, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GlOverlayDC& m_overlay;
};
