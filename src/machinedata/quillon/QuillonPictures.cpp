/*
 * Draws a small set of pictures from figures laid out in the span 0 to 100, which Sketch maps onto
 * the given area. PaintQuillonPicture chooses the picture and brackets the painter's state; two
 * helpers draw the sheet and the lathe that several pictures share. QuillonIcon runs it on a
 * pixmap, while QuillonTreeImage works apart from it in plain pixel coordinates.
 */
#include "machinedata/quillon/QuillonPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include "platform/ui/Sketch.h"

namespace detail_QuillonPictures {

using platform::Sketch;

// The machine data file: a sheet of lines of words.
void DataSheet(Sketch& s, QPainter& p, double x, double y, double w, double h, bool highlighted)
{
    p.setPen(QPen(highlighted ? Sketch::kHighlight : Sketch::kOutline, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s.Map({x, y}), s.Map({x + w, y + h})));
    // Gives five lines: with y 10 and h 80 they lie at 26, 38.8, 51.6, 64.4 and 77.2; the next,
    // 90, is past the limit of 82.
    for (double line = y + h * 0.2; line < y + h * 0.9; line += h * 0.16)
        s.Line({x + w * 0.15, line}, {x + w * 0.85, line});
}

// A lathe: bed, headstock, work and the turret with its tool.
void Lathe(Sketch& s)
{
    s.Area({{4, 82}, {96, 82}, {96, 94}, {4, 94}});
    s.Area({{6, 34}, {28, 34}, {28, 82}, {6, 82}});
    s.Area({{28, 50}, {74, 50}, {74, 62}, {28, 62}});
    s.CentreLine({26, 56}, {80, 56});
    s.Tool({{60, 24}, {80, 24}, {80, 40}, {72, 48}, {60, 40}});
}

}  // namespace detail_QuillonPictures

namespace quillon {

bool PaintQuillonPicture(QPainter& painter, const QRect& area, int bitmapId)
{
    namespace d = detail_QuillonPictures;
    if (area.isEmpty()) return false;
    // Unknown ids are refused before the painter is touched. A new picture must be named here and
    // in the switch below; named only here, it would give a bare filled area and true.
    switch (bitmapId) {
    case pic::kNewFile: case pic::kOpenFile: case pic::kExit: case pic::kView: case pic::kAbout:
    case pic::kProgramIcon: break;
    default: return false;
    }
    painter.save();
    painter.setClipRect(area);
    platform::Sketch s(painter, area);
    s.Fill();
    switch (bitmapId) {
    case pic::kNewFile:
        d::DataSheet(s, painter, 20, 10, 50, 80, false);
        // Three strokes crossing at (84, 18) form a star beside the sheet.
        s.Line({74, 8}, {94, 28}, true);
        s.Line({94, 8}, {74, 28}, true);
        s.Line({84, 4}, {84, 32}, true);
        break;
    case pic::kOpenFile:
        painter.setPen(QPen(platform::Sketch::kOutline, 1.5));
        painter.setBrush(QColor(240, 200, 90));
        painter.drawPolygon(QPolygonF({s.Map({6, 40}), s.Map({32, 40}), s.Map({38, 48}), s.Map({94, 48}),
                                       s.Map({94, 92}), s.Map({6, 92})}));
        // Drawn after the folder so that the sheet's lower end lies over it.
        d::DataSheet(s, painter, 30, 8, 40, 50, true);
        break;
    case pic::kExit:
        painter.setPen(QPen(platform::Sketch::kOutline, 1.5));
        painter.setBrush(QColor(170, 120, 80));
        painter.drawRect(QRectF(s.Map({14, 10}), s.Map({54, 90})));
        s.Move({{50, 50}, {94, 50}});
        break;
    case pic::kView:
    case pic::kAbout:
        d::Lathe(s);
        // The sheet fits between the headstock, ending at x 28, and the tool, starting at x 60.
        // The two ids differ only in its highlight.
        d::DataSheet(s, painter, 36, 4, 22, 34, bitmapId == pic::kAbout);
        break;
    case pic::kProgramIcon:
        d::Lathe(s);
        d::DataSheet(s, painter, 34, 2, 28, 40, true);
        break;
    default: break;
    }
    // Undoes the clip, pen and brush set above, so the caller's painter comes back as it was.
    painter.restore();
    return true;
}

QIcon QuillonTreeImage(int image)
{
    if (image != 0 && image != 1) return QIcon();
    QPixmap picture(17, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QColor(90, 70, 20));
    if (image == 1) {
        // A closed folder.
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(6, 3), QPoint(8, 5), QPoint(15, 5), QPoint(15, 14),
                                QPoint(1, 14)}));
        p.drawLine(1, 6, 15, 6);
    } else {
        // A page of words.
        p.setPen(platform::Sketch::kOutline);
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 11, 14);
        p.setPen(QColor(0, 0, 255));
        // Rows 4, 8 and 12 run to x 12, rows 6 and 10 to x 10, which gives the text an uneven
        // edge.
        for (int y = 4; y <= 12; y += 2) p.drawLine(5, y, y % 4 == 0 ? 12 : 10, y);
    }
    p.end();
    return QIcon(picture);
}

QIcon QuillonIcon(int bitmapId, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const bool drawn = PaintQuillonPicture(painter, picture.rect(), bitmapId);
    painter.end();
    // A refused id, or size 0 with its empty area, gives a null icon rather than a blank white
    // one.
    return drawn ? QIcon(picture) : QIcon();
}

}  // namespace quillon
