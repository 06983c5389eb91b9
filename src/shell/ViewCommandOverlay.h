#pragma once
// What the running command shows over the drawing: the marked points, its
// temporary objects, the object it carries at the cursor, the rubber band,
// the snap marker, the pick box and the measured distance. One layer over
// the view, drawn afresh from the view's state at every paint
// (CTAVOView::DrawCommandOverlay): a state that changes takes its picture
// with it at the next paint, so nothing stays on the screen after its step
// and nothing waits for the scene to be rendered again.
#include <QWidget>

#include "opengl/GlOverlayDC.h"

class CTAVOView;

class ViewCommandOverlay : public QWidget {
public:
    explicit ViewCommandOverlay(CTAVOView& view);
    // What the last paint drew.
    const GlOverlayDC& Drawn() const { return drawn_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTAVOView& view_;
    GlOverlayDC drawn_;
};
