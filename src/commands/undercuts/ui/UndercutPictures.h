#pragma once
// The picture windows of the undercut dialogs. CUndercutPreviewWnd draws a
// picture script with its highlighted elements, or, without a script, the
// working list of the running generation; CUndercutPictureWnd draws the
// working list as one mirrored placement of a diameter undercut, marks the
// reference point and reports a click to its dialog. Both take their world
// window from what they draw (each extent times 1.1) and paint with QPainter.
#include <QWidget>

#include <functional>
#include <vector>

#include "commands/undercuts/UndercutPictureScript.h"

class CEntityList;

// The elements of a list's lines and arcs, mirrored by a placement kind
// (1 as built, 2 about P-Q, 4 about the bisector of P and Q, 3 both).
std::vector<UndercutPictureElement> ElementsOfList(const CEntityList& list, int kind,
                                                   const rxyzcoord_record& p,
                                                   const rxyzcoord_record& q);
// The map from the world to the window that fits the elements and the
// points also shown into the rectangle (PaintElements draws with it).
std::function<QPointF(double, double)> WorldToWindow(const QRect& rect,
                                                     const std::vector<UndercutPictureElement>& elements,
                                                     const std::vector<rxyzcoord_record>& alsoShown = {});
// Paints the elements into the rectangle on black; highlighted elements in
// RGB(255, 10, 0), the others in their own colour (white). The points also
// shown are kept inside the picture. The result maps a world point to the
// window.
std::function<QPointF(double, double)> PaintElements(
    QPainter& painter, const QRect& rect, const std::vector<UndercutPictureElement>& elements,
    const std::vector<rxyzcoord_record>& alsoShown = {});
// The picture of a script as an image (the type buttons).
QPixmap RenderPictureScript(unsigned scriptId, const QSize& size);

class CUndercutPreviewWnd : public QWidget {
public:
    explicit CUndercutPreviewWnd(QWidget* parent = nullptr);
    // Script id 0: the working list of the installed undercut dialogs.
    void CreateInPlace(int scriptId, int highlightCode);
    int GetScriptId() const { return m_nScriptId; }
    // What the next paint draws.
    std::vector<UndercutPictureElement> Elements() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nScriptId = 0;
    int m_nHighlightCode = 0;
    std::vector<UndercutPictureElement> m_elements;
};

class CUndercutPictureWnd : public QWidget {
public:
    CUndercutPictureWnd(int kind, QWidget* parent = nullptr);
    int GetKind() const { return m_nKind; }
    int IsSelected() const { return m_nSelected; }
    void SetSelected(int selected);
    void SetPoints(const rxyzcoord_record& p, const rxyzcoord_record& q);
    // Called with the window's kind when it is clicked.
    void SetClickHandler(std::function<void(int)> handler) { m_onClick = std::move(handler); }
    std::vector<UndercutPictureElement> Elements() const;
    bool HintShown() const { return m_nHintShown != 0; }
    // The reference point in window pixels, as the last paint placed it.
    QPoint MarkerPosition() const { return m_marker; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_nKind;
    int m_nSelected;
    rxyzcoord_record m_p{};
    rxyzcoord_record m_q{};
    QPoint m_marker;
    QPoint m_cursor;
    int m_nHintShown = 0;
    std::function<void(int)> m_onClick;
};
