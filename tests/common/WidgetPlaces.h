#pragma once
// Where the controls of a window stand, for the tests that look at a
// window's layout as the user sees it: the window is shown and laid out,
// then every place is taken in the window's own coordinates.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QRect>
#include <QString>
#include <QWidget>

namespace tavotest {

// Shows the window and has its layout give every control its place.
inline void ShowLaidOut(QWidget& window)
{
    window.show();
    if (QLayout* layout = window.layout())
        layout->activate();
    QApplication::processEvents();
}

// The control's rectangle in the coordinates of its window.
inline QRect PlaceIn(const QWidget& control, const QWidget& window)
{
    return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

// True when `right` stands on the line of `left` (its middle within the
// height of `left`) and wholly to its right.
inline bool StandsRightOf(const QWidget& right, const QWidget& left, const QWidget& window)
{
    const QRect r = PlaceIn(right, window), l = PlaceIn(left, window);
    return l.top() <= r.center().y() && r.center().y() <= l.bottom() && l.right() < r.left();
}

// True when `lower` stands wholly under `upper` and overlaps it sideways
// (one column).
inline bool StandsUnder(const QWidget& lower, const QWidget& upper, const QWidget& window)
{
    const QRect lo = PlaceIn(lower, window), up = PlaceIn(upper, window);
    return up.bottom() < lo.top() && lo.left() <= up.right() && up.left() <= lo.right();
}

// The visible label whose text (without access-key marks) is `text`; null
// when there is none.
inline QLabel* VisibleLabel(const QWidget& window, const QString& text)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        QString shown = label->text();
        shown.remove(QLatin1Char('&'));
        if (shown == text && label->isVisible())
            return label;
    }
    return nullptr;
}

// The text fits the control's width in its own font (nothing cut off).
inline bool TextFits(const QLabel& label)
{
    return label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width();
}

}  // namespace tavotest
