/*
 * Shows a plain black area and restores a hidden cursor when the mouse enters or moves over it.
 * The cursor state is shared with the owner through a flag pointer, which may be null.
 */
#include "machining/motions/ui/CMotionPreviewPane.h"

#include <QGuiApplication>
#include <QPainter>

CMotionPreviewPane::CMotionPreviewPane(const CSubProgramMotionList* motions, int* cursorShown, QWidget* parent)
    : QWidget(parent), m_pMotions(motions), m_pCursorShown(cursorShown) {
    setObjectName("Undercut Window");
    setMouseTracking(true);
    // Qt fills the background from the palette before paintEvent, which draws nothing itself.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setMinimumSize(200, 120);
}

void CMotionPreviewPane::paintEvent(QPaintEvent*) {
    // Only the black background: the pane shows nothing of its own.
}

void CMotionPreviewPane::BringCursorBack() {
    // Setting the flag back to 1 below makes this run once per hiding; further mouse moves must
    // not pop another override cursor from Qt's stack.
    if (m_pCursorShown == nullptr || *m_pCursorShown != 0) return;
    QGuiApplication::restoreOverrideCursor();
    ++m_nShowCalls;
    *m_pCursorShown = 1;
}

void CMotionPreviewPane::mouseMoveEvent(QMouseEvent* event) {
    BringCursorBack();
    QWidget::mouseMoveEvent(event);
}

void CMotionPreviewPane::enterEvent(QEnterEvent* event) {
    BringCursorBack();
    QWidget::enterEvent(event);
}
