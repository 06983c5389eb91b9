#include "dbupgrade/ui/RembarIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace detail_RembarIcon {

// A database drum: a cylinder seen slightly from above, on a square of
// 32 x 32 units with its top left at (x, y).
void Drum(QPainter& p, double x, double y, double w, double h, const QColor& body)
{
    const double lid = h * 0.28;
    QPainterPath side;
    side.moveTo(x, y + lid / 2.0);
    side.lineTo(x, y + h - lid / 2.0);
    side.arcTo(QRectF(x, y + h - lid, w, lid), 180.0, 180.0);
    side.lineTo(x + w, y + lid / 2.0);
    side.closeSubpath();
    p.setPen(QPen(QColor(30, 30, 30), 1.0));
    p.setBrush(body);
    p.drawPath(side);
    p.setBrush(body.lighter(140));
    p.drawEllipse(QRectF(x, y, w, lid));
}

}  // namespace detail_RembarIcon

namespace rembar {

QPixmap RembarPixmap(int size)
{
    namespace d = detail_RembarIcon;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // The old database, grey, behind; the new one, blue, in front; the
    // arrow from the one to the other.
    d::Drum(p, 1, 2, 15, 17, QColor(150, 150, 150));
    d::Drum(p, 14, 12, 17, 19, QColor(40, 110, 200));
    p.setPen(QPen(QColor(220, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 24), QPointF(11, 28));
    p.drawLine(QPointF(11, 28), QPointF(11, 23.5));
    p.drawLine(QPointF(11, 28), QPointF(6.5, 28));
    return pixmap;
}

QIcon RembarIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(RembarPixmap(size));
    return icon;
}

}  // namespace rembar
