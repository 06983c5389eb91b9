/*
 * Shows the recorded overlay shapes above the parent's picture, passing the device pixel ratio
 * along for scaling; mouse events and focus stay with the window beneath.
 */
#include "opengl/GlOverlayWidget.h"

#include "opengl/GlOverlayDC.h"

#include <QPainter>

GlOverlayWidget::GlOverlayWidget(GlOverlayDC& overlay, QWidget* parent)
    : QWidget(parent), m_overlay(overlay)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void GlOverlayWidget::paintEvent(QPaintEvent*)
{
    if (m_overlay.IsEmpty())
        return;
    QPainter painter(this);
    m_overlay.Paint(painter, devicePixelRatioF());
}
