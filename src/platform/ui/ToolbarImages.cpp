#include "platform/ui/ToolbarImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <map>

namespace detail_ToolbarImages {

using P = QPointF;

constexpr double kPi = 3.14159265358979323846;
const QColor kInk(0, 0, 128);
const QColor kMetal(150, 150, 150);
const QColor kPaper(255, 255, 255);
const QColor kGo(0, 150, 0);
const QColor kHalt(200, 0, 0);
const QColor kInsert(230, 190, 40);
const QColor kFolder(240, 200, 80);
const QColor kFace(120, 170, 240);
const QColor kLens(215, 235, 255);

// Strokes and fills on the 16 x 16 canvas, y downwards; angles in degrees,
// counter-clockwise as seen.
class Pen {
public:
    explicit Pen(QPainter& p) : p_(p) {}
    void Line(P a, P b, const QColor& c = kInk, double width = 1.2, Qt::PenStyle style = Qt::SolidLine)
    {
        p_.setPen(QPen(c, width, style, Qt::RoundCap, Qt::RoundJoin));
        p_.drawLine(a, b);
    }
    void Polyline(const QPolygonF& points, const QColor& c = kInk, double width = 1.2,
                  Qt::PenStyle style = Qt::SolidLine)
    {
        p_.setPen(QPen(c, width, style, Qt::RoundCap, Qt::RoundJoin));
        p_.setBrush(Qt::NoBrush);
        p_.drawPolyline(points);
    }
    void Shape(const QPolygonF& outline, const QColor& fill, const QColor& edge = kInk, double width = 1.0)
    {
        p_.setPen(edge.isValid() ? QPen(edge, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
        p_.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        p_.drawPolygon(outline);
    }
    void Box(QRectF r, const QColor& fill, const QColor& edge = kInk) { Shape(QPolygonF(r), fill, edge); }
    void Circle(P c, double r, const QColor& fill, const QColor& edge = kInk, double width = 1.2)
    {
        p_.setPen(edge.isValid() ? QPen(edge, width) : QPen(Qt::NoPen));
        p_.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        p_.drawEllipse(c, r, r);
    }
    void Arc(P c, double r, double start, double span, const QColor& colour = kInk, double width = 1.2)
    {
        p_.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p_.setBrush(Qt::NoBrush);
        p_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(start * 16), int(span * 16));
    }
    // An arrow head at `tip` pointing along from -> tip.
    void Head(P from, P tip, const QColor& c = kInk, double size = 3.5)
    {
        const double dx = tip.x() - from.x(), dy = tip.y() - from.y();
        const double length = std::hypot(dx, dy);
        if (length <= 0.0)
            return;
        const P u(dx / length, dy / length), n(-u.y(), u.x());
        const P base = tip - u * size;
        Shape(QPolygonF({tip, base + n * (size * 0.55), base - n * (size * 0.55)}), c, c, 0.5);
    }
    void Arrow(P from, P to, const QColor& c = kInk, double width = 1.2, double head = 3.5)
    {
        const double dx = to.x() - from.x(), dy = to.y() - from.y();
        const double length = std::hypot(dx, dy);
        Line(from, length > head ? to - P(dx, dy) * (head * 0.8 / length) : from, c, width);
        Head(from, to, c, head);
    }
    // An arc with a head at its end.
    void ArcArrow(P c, double r, double start, double span, const QColor& colour = kInk, double width = 1.3)
    {
        Arc(c, r, start, span - (span > 0 ? 20 : -20), colour, width);
        const double end = start + span;
        const double before = end - (span > 0 ? 25 : -25);
        Head(On(c, r, before), On(c, r, end), colour, 3.8);
    }
    void Dot(P at, const QColor& c = kHalt, double r = 1.2) { Circle(at, r, c, QColor()); }
    // A magnifier: the lens at c, the handle to the lower right.
    void Magnifier(P c, double r, double handle = 5.0)
    {
        const P edge = On(c, r, -45), end = On(c, r + handle, -45);
        Line(edge, end, kInk, 2.6);
        Circle(c, r, kLens, kInk, 1.3);
    }
    static P On(P c, double r, double degrees)
    {
        const double a = degrees * kPi / 180.0;
        return c + P(r * std::cos(a), -r * std::sin(a));
    }
    QPainter& Painter() { return p_; }

private:
    QPainter& p_;
};

// A sheet of paper with its corner folded.
void Page(Pen& d, double left, double top, double right, double bottom)
{
    const double fold = 3.0;
    d.Shape(QPolygonF({P(left, top), P(right - fold, top), P(right, top + fold), P(right, bottom), P(left, bottom)}),
            kPaper);
    d.Polyline(QPolygonF({P(right - fold, top), P(right - fold, top + fold), P(right, top + fold)}), kInk, 0.8);
}

// A cube seen from the front left: its front, top and right faces, the
// face of the view direction filled.
enum Face { kNoFace = 0, kFront = 1, kTop = 2, kRight = 4 };
void Cube(Pen& d, int filled)
{
    const P a(1.5, 5.5), b(10.5, 5.5), c(10.5, 14.5), e(1.5, 14.5), f(5.5, 1.5), g(14.5, 1.5), h(14.5, 10.5);
    const auto fill = [filled](int face, const QColor& shade) { return (filled & face) ? shade : kPaper; };
    d.Shape(QPolygonF({a, b, c, e}), fill(kFront, kFace));
    d.Shape(QPolygonF({a, f, g, b}), fill(kTop, kFace.lighter(125)));
    d.Shape(QPolygonF({b, g, h, c}), fill(kRight, kFace.darker(125)));
}

// A play triangle pointing right with its left edge at x.
void Play(Pen& d, double x, double width, const QColor& colour = kGo)
{
    d.Shape(QPolygonF({P(x, 2.5), P(x + width, 8), P(x, 13.5)}), colour, colour.darker(140));
}

using Picture = std::function<void(Pen&)>;

const std::map<int, Picture>& Pictures()
{
    static const std::map<int, Picture> table = {
        // ---- the main bar ----
        {57600, [](Pen& d) { Page(d, 3, 1, 13, 15); }},  // New: a blank sheet
        {57601, [](Pen& d) {  // Open: an opened folder
             d.Shape(QPolygonF({P(1, 3), P(6, 3), P(7.5, 4.5), P(13, 4.5), P(13, 14), P(1, 14)}), kFolder.darker(115));
             d.Shape(QPolygonF({P(4, 7.5), P(15.5, 7.5), P(13, 14), P(1, 14)}), kFolder);
         }},
        {57603, [](Pen& d) {  // Save: a diskette
             d.Shape(QPolygonF({P(1.5, 1.5), P(12.5, 1.5), P(14.5, 3.5), P(14.5, 14.5), P(1.5, 14.5)}), kInk, kInk);
             d.Box(QRectF(4, 1.5, 8, 5), kPaper, QColor());
             d.Box(QRectF(9, 2.5, 2, 3), kInk, QColor());
             d.Box(QRectF(3.5, 9, 9, 5.5), kMetal.lighter(130), QColor());
         }},
        {20062, [](Pen& d) {  // Blank: the stock round the part turned from it
             d.Line(P(0.5, 14), P(15.5, 14), kInk, 0.9, Qt::DashDotLine);
             d.Box(QRectF(1, 2.5, 14, 11.5), kMetal.lighter(145), kHalt);
             d.Shape(QPolygonF({P(1, 14), P(1, 9), P(6, 9), P(6, 6), P(12, 6), P(12, 14)}), kMetal, kInk);
         }},
        {20348, [](Pen& d) {  // Select machine: a lathe with the bar between its centres
             d.Box(QRectF(0.5, 12, 15, 3), kMetal);
             d.Box(QRectF(1, 3, 4.5, 9), kFace.darker(130));
             d.Box(QRectF(5.5, 6, 6, 3), kMetal.lighter(125));
             d.Shape(QPolygonF({P(11.5, 7.5), P(12.5, 5), P(15, 5), P(15, 12), P(12.5, 12)}), kFace.darker(130));
         }},
        {32793, [](Pen& d) {  // Syntax: the program's lines ticked off
             Page(d, 1.5, 1, 11.5, 15);
             for (double y : {4.5, 7.0, 9.5})
                 d.Line(P(3.5, y), P(8.5, y), kInk, 1.0);
             d.Polyline(QPolygonF({P(7, 10.5), P(9.5, 13.5), P(15, 5)}), kGo, 2.2);
         }},
        {20425, [](Pen& d) {  // Tools: a turning tool, its insert at the tip
             d.Shape(QPolygonF({P(5, 9), P(15.5, 9), P(15.5, 14.5), P(8, 14.5)}), kMetal);
             d.Shape(QPolygonF({P(1, 9), P(5, 4), P(9.5, 5.5), P(6.5, 10.5)}), kInsert);
             d.Dot(P(5.5, 7.5), kInk, 1.0);
         }},
        // ---- the simulation bar ----
        {20215, [](Pen& d) {  // Line mode: the path of the tool in lines
             d.Line(P(1, 14.5), P(15, 14.5), kInk, 1.0, Qt::DashDotLine);
             d.Polyline(QPolygonF({P(14, 2), P(14, 4), P(3, 4), P(3, 7), P(14, 7), P(14, 10), P(3, 10), P(3, 12.5)}),
                        kGo, 1.3);
             d.Dot(P(14, 2), kHalt);
         }},
        {20217, [](Pen& d) {  // Solid mode: a shaded turned part
             QLinearGradient shade(P(0, 3), P(0, 13));
             shade.setColorAt(0.0, kMetal.lighter(160));
             shade.setColorAt(0.5, kMetal.lighter(115));
             shade.setColorAt(1.0, kMetal.darker(150));
             QPainter& p = d.Painter();
             p.setPen(QPen(kInk, 1.0));
             p.setBrush(shade);
             p.drawRect(QRectF(1.5, 3, 8, 10));
             p.drawRect(QRectF(9.5, 5.5, 5, 5));
             p.setBrush(kMetal.lighter(140));
             p.drawEllipse(QRectF(13, 5.5, 2.5, 5));
         }},
        {20243, [](Pen& d) { Play(d, 3.5, 10); }},  // Start simulation
        {20219, [](Pen& d) { d.Box(QRectF(3, 3, 10, 10), kHalt, kHalt.darker(140)); }},  // Stop simulation
        {20240, [](Pen& d) {  // Next tool position: one step to the next point
             Play(d, 2.5, 8);
             d.Box(QRectF(11.5, 2.5, 2.5, 11), kInk, QColor());
         }},
        {20241, [](Pen& d) {  // Next tool: on to the next insert
             Play(d, 0.5, 6.5);
             d.Shape(QPolygonF({P(8, 10), P(11.5, 3), P(15.5, 5), P(12, 12)}), kInsert);
         }},
        {20358, [](Pen& d) {  // Next operation: on by a whole operation
             Play(d, 1, 7);
             Play(d, 8, 7);
         }},
        {20310, [](Pen& d) {  // End: through to the end
             Play(d, 0.5, 5.5);
             Play(d, 6, 5.5);
             d.Box(QRectF(12.5, 2.5, 2.5, 11), kInk, QColor());
         }},
        {20182, [](Pen& d) { Cube(d, kTop); }},    // View from top
        {20181, [](Pen& d) { Cube(d, kRight); }},  // View from right
        {20179, [](Pen& d) { Cube(d, kFront); }},  // View from front
        {20184, [](Pen& d) { Cube(d, kFront | kTop | kRight); }},  // Isometric view
        {20361, [](Pen& d) {  // Flip part: turned end for end about an upright axis
             d.Line(P(8, 1), P(8, 15), kInk, 0.9, Qt::DashDotLine);
             d.Shape(QPolygonF({P(1, 13), P(1, 7), P(4, 7), P(4, 10), P(7, 10), P(7, 13)}), kMetal);
             d.Shape(QPolygonF({P(15, 13), P(15, 7), P(12, 7), P(12, 10), P(9, 10), P(9, 13)}), QColor(), kMetal.darker(130));
             d.Arc(P(8, 6), 5, 150, -120, kHalt, 1.2);
             d.Head(Pen::On(P(8, 6), 5, 50), Pen::On(P(8, 6), 5, 30), kHalt, 3.2);
         }},
        {20362, [](Pen& d) {  // Rotate part: turned about its centre
             d.Box(QRectF(5, 5, 6, 6), kMetal);
             d.ArcArrow(P(8, 8), 6.2, 100, 270, kHalt);
         }},
        {20328, [](Pen& d) {  // Simulation speed: a dial
             d.Arc(P(8, 11), 6.5, 0, 180, kInk, 1.6);
             for (double a : {30.0, 90.0, 150.0})
                 d.Line(Pen::On(P(8, 11), 5, a), Pen::On(P(8, 11), 6.5, a), kInk, 1.0);
             d.Line(P(8, 11), Pen::On(P(8, 11), 5.5, 50), kHalt, 1.6);
             d.Dot(P(8, 11), kInk, 1.3);
         }},
        // ---- the view bar ----
        {20303, [](Pen& d) {  // Show/Hide basic objects: a line, an arc and a circle
             d.Line(P(1.5, 14), P(6.5, 2), kInk, 1.4);
             d.Arc(P(11.5, 7), 3.5, 0, 180, kInk, 1.4);
             d.Circle(P(11.5, 12.5), 2.6, QColor(), kInk, 1.4);
             for (const P end : {P(1.5, 14), P(6.5, 2), P(8, 7), P(15, 7)})
                 d.Dot(end, kHalt, 1.0);
         }},
        {20003, [](Pen& d) {  // Zoom: a window drawn and magnified
             d.Line(P(1, 1), P(10, 1), kHalt, 1.0, Qt::DashLine);
             d.Line(P(1, 1), P(1, 8), kHalt, 1.0, Qt::DashLine);
             d.Magnifier(P(8, 8), 4.2);
             d.Line(P(6, 8), P(10, 8), kInk, 1.3);
             d.Line(P(8, 6), P(8, 10), kInk, 1.3);
         }},
        {20004, [](Pen& d) {  // Zoom all: every object inside the frame
             for (const auto& corner : {std::pair(P(1, 5), P(1, 1)), std::pair(P(15, 5), P(15, 1)),
                                        std::pair(P(1, 11), P(1, 15)), std::pair(P(15, 11), P(15, 15))}) {
                 d.Line(corner.first, corner.second, kInk, 1.4);
                 d.Line(corner.second, P(corner.second.x() == 1 ? 5 : 11, corner.second.y()), kInk, 1.4);
             }
             d.Circle(P(6, 9), 2.5, QColor(), kGo, 1.3);
             d.Line(P(4, 5), P(12, 5), kGo, 1.3);
             d.Box(QRectF(9.5, 7.5, 3, 4), QColor(), kGo);
         }},
        {20005, [](Pen& d) {  // Previous view: back to the view before
             d.Magnifier(P(10, 9.5), 3.5, 3.5);
             d.Arc(P(7, 7), 5, 160, -150, kHalt, 1.4);
             d.Head(Pen::On(P(7, 7), 5, 170), Pen::On(P(7, 7), 5.2, 195), kHalt, 3.8);
         }},
        {20017, [](Pen& d) {  // Pan: moved in any direction
             d.Arrow(P(8, 8), P(8, 0.5));
             d.Arrow(P(8, 8), P(8, 15.5));
             d.Arrow(P(8, 8), P(0.5, 8));
             d.Arrow(P(8, 8), P(15.5, 8));
         }},
        {20275, [](Pen& d) {  // Zoom limits: the drawing's limits fill the view
             d.Polyline(QPolygonF({P(1, 1), P(15, 1), P(15, 15), P(1, 15), P(1, 1)}), kHalt, 1.0, Qt::DashLine);
             d.Arrow(P(8, 8), P(3, 3), kInk, 1.2, 3.2);
             d.Arrow(P(8, 8), P(13, 13), kInk, 1.2, 3.2);
             d.Arrow(P(8, 8), P(13, 3), kInk, 1.2, 3.2);
             d.Arrow(P(8, 8), P(3, 13), kInk, 1.2, 3.2);
         }},
        {20313, [](Pen& d) {  // Dynamic zoom: dragged up and down
             d.Magnifier(P(9.5, 6.5), 4.2);
             d.Arrow(P(2.5, 8), P(2.5, 1));
             d.Arrow(P(2.5, 8), P(2.5, 15));
         }},
        {20314, [](Pen& d) {  // Dynamic pan: the hand that drags the drawing
             const QColor skin(250, 215, 175);
             QPainter& p = d.Painter();
             p.setPen(QPen(kInk, 0.9));
             p.setBrush(skin);
             for (int i = 0; i < 4; ++i)
                 p.drawRoundedRect(QRectF(4.5 + i * 2.4, i == 0 || i == 3 ? 3.5 : 1.5, 2.4, 8), 1.2, 1.2);
             p.drawRoundedRect(QRectF(4.5, 7.5, 9.6, 7.5), 2.0, 2.0);
             p.drawRoundedRect(QRectF(0.8, 7.5, 5.5, 2.6), 1.3, 1.3);
             p.setPen(Qt::NoPen);
             p.drawRect(QRectF(5.0, 8.0, 8.6, 3.0));
         }},
        {20002, [](Pen& d) {  // Redraw: the picture made again
             d.ArcArrow(P(8, 8), 6, 90, 160, kGo, 1.6);
             d.ArcArrow(P(8, 8), 6, 270, 160, kGo, 1.6);
         }},
        {59410, [](Pen& d) {  // List: what an object holds, line by line
             Page(d, 2, 1, 14, 15);
             for (double y : {4.5, 7.5, 10.5, 13.0}) {
                 d.Dot(P(4.5, y), kHalt, 0.9);
                 d.Line(P(6.5, y), P(11.5, y), kInk, 1.0);
             }
         }},
    };
    return table;
}

// Buttons that pass their command on show the picture of that command.
int SameAs(int commandId)
{
    switch (commandId) {
    case 20424: return 20062;  // the second Blank
    case 20349: return 20348;  // Select machine for the job
    case 20426: return 20425;  // the second Tools
    default: return commandId;
    }
}

}  // namespace detail_ToolbarImages

namespace platform {

QIcon ToolbarImageIcon(int commandId)
{
    namespace d = detail_ToolbarImages;
    const int id = d::SameAs(commandId);
    const auto& pictures = d::Pictures();
    const auto it = pictures.find(id);
    if (it == pictures.end())
        return QIcon();
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(size / 16.0, size / 16.0);
        d::Pen pen(painter);
        it->second(pen);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

std::vector<int> ToolbarImageCommands()
{
    std::vector<int> ids;
    for (const auto& entry : detail_ToolbarImages::Pictures())
        ids.push_back(entry.first);
    for (int pair : {20424, 20349, 20426})
        ids.push_back(pair);
    return ids;
}

}  // namespace platform
