/*
 * Paints a tab picture with QPainter on a transparent 16 by 16 pixmap, with one drawing function
 * for each known image number, and hands it out as an icon.
 */
#include "shell/ModeTabImages.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace detail_ModeTabImages {

const QColor kInk(0, 0, 128);
const QColor kMetal(150, 150, 150);

void Geometry(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(1, 14, 9, 14);
    // QPainter counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 0 to
    // 90 * 16 is the quarter from (15, 8) up to (9, 2), so the arc meets the line drawn next.
    p.drawArc(QRect(3, 2, 12, 12), 0, 90 * 16);
    p.drawLine(15, 8, 15, 14);
    p.setPen(QColor(200, 0, 0));
    p.drawPoint(1, 14);
    p.drawPoint(9, 14);
}

void Machining(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(kMetal);
    p.drawRect(0, 9, 16, 6);
    p.setBrush(QColor(230, 190, 40));
    p.drawPolygon(QPolygon({QPoint(5, 8), QPoint(13, 1), QPoint(16, 3), QPoint(9, 8)}));
}

void Toolpath(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
    p.drawLine(14, 2, 14, 7);
    p.setPen(QPen(QColor(0, 128, 0), 1.5));
    p.drawPolyline(QPolygon({QPoint(14, 7), QPoint(8, 7), QPoint(8, 12), QPoint(1, 12)}));
    p.setBrush(QColor(0, 128, 0));
    p.drawPolygon(QPolygon({QPoint(0, 12), QPoint(3, 10), QPoint(3, 14)}));
}

}  // namespace detail_ModeTabImages

namespace shellpic {

QIcon ModeTabImage(int image)
{
    namespace d = detail_ModeTabImages;
    if (image != 0 && image != 3 && image != 4)
        return QIcon();
    QPixmap picture(16, 16);
    // A new QPixmap holds undefined pixels, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (image == 0)
        d::Geometry(painter);
    else if (image == 3)
        d::Machining(painter);
    else
        d::Toolpath(painter);
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(picture);
}

}  // namespace shellpic
