/*
 * Sets up a frame whose one-pixel box line and background are both black, so the line does not
 * stand out from the fill.
 */
#include "shell/CBlackFrameStatic.h"

CBlackFrameStatic::CBlackFrameStatic(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);
    // Without this the Window colour set above would not be painted behind a child widget.
    setAutoFillBackground(true);
    setCursor(Qt::CrossCursor);
    setProperty("controlId", kControlId);
}

CBlackFrameStatic* CBlackFrameStatic::Create(const QRect& rect, QWidget* parent)
{
    auto* frame = new CBlackFrameStatic(parent);
    frame->setGeometry(rect);
    frame->show();
    frame->update();
    return frame;
}
