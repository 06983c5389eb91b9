/*
 * Draws schematic pictures with the caller's painter, scaled to fit a pixel rectangle. The
 * constructor fixes one scale and origin, and Map takes canvas points to pixels through them,
 * while pen widths and arrow heads are given in pixels and do not grow with the drawing. The
 * dimension methods build on Arrow and Letter, which expect points already mapped. Pen, brush and
 * font stay changed on the painter after a call, so a method sets the ones it depends on.
 */
#include "platform/ui/Sketch.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace detail_Sketch {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMargin = 3.0;  // pixels kept free round the drawing

// 0 degrees gives (1, 0), and 90 gives (0, -1), which is up on the screen.
QPointF Direction(double degrees)
{
    // Screen y grows downwards, so a counter-clockwise angle lifts y.
    const double r = degrees * kPi / 180.0;
    return {std::cos(r), -std::sin(r)};
}

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }

}  // namespace detail_Sketch

namespace platform {

using namespace detail_Sketch;

const QColor Sketch::kBackground(250, 250, 246);
const QColor Sketch::kPart(190, 190, 190);
const QColor Sketch::kOutline(50, 50, 50);
const QColor Sketch::kTool(60, 100, 200);
const QColor Sketch::kPath(0, 140, 0);
const QColor Sketch::kDimension(0, 0, 150);
const QColor Sketch::kHighlight(255, 10, 0);

Sketch::Sketch(QPainter& painter, const QRect& area, double width, double height)
    : painter_(painter), area_(area)
{
    // At least one pixel, so an area smaller than its margins still gives a positive scale.
    const double w = std::max(1.0, area_.width() - 2 * kMargin);
    const double h = std::max(1.0, area_.height() - 2 * kMargin);
    // The tighter side decides, so the proportions hold. A 10 by 5 drawing in 96 by 72 pixels
    // allows 90 / 10 = 9 and 66 / 5 = 13.2; the scale is 9, and the centred origin lies 3 pixels
    // in and 13.5 down.
    scale_ = std::min(w / std::max(width, 1e-9), h / std::max(height, 1e-9));
    origin_ = QPointF(area_.left() + (area_.width() - width * scale_) / 2.0,
                      area_.top() + (area_.height() - height * scale_) / 2.0);
    painter_.setRenderHint(QPainter::Antialiasing);
}

QPointF Sketch::Map(QPointF canvas) const
{
    return origin_ + canvas * scale_;
}

void Sketch::Fill()
{
    painter_.fillRect(area_, kBackground);
}

void Sketch::Area(const std::vector<QPointF>& outline, bool highlighted)
{
    QPolygonF polygon;
    for (const QPointF& p : outline) polygon << Map(p);
    painter_.setPen(QPen(highlighted ? kHighlight : kOutline, highlighted ? 2.0 : 1.0));
    painter_.setBrush(kPart);
    painter_.drawPolygon(polygon);
}

void Sketch::Area(const QPainterPath& outline, bool highlighted)
{
    // Same result as Map: points are scaled first, then shifted. The path is mapped instead of the
    // painter, so the pen keeps its width in pixels.
    QTransform toPixels;
    toPixels.translate(origin_.x(), origin_.y());
    toPixels.scale(scale_, scale_);
    painter_.setPen(QPen(highlighted ? kHighlight : kOutline, highlighted ? 2.0 : 1.0));
    painter_.setBrush(kPart);
    painter_.drawPath(toPixels.map(outline));
}

void Sketch::Tool(const std::vector<QPointF>& outline)
{
    QPolygonF polygon;
    for (const QPointF& p : outline) polygon << Map(p);
    painter_.setPen(QPen(kOutline, 1.0));
    painter_.setBrush(kTool);
    painter_.drawPolygon(polygon);
}

void Sketch::Line(QPointF a, QPointF b, bool highlighted)
{
    painter_.setPen(QPen(highlighted ? kHighlight : kOutline, highlighted ? 2.0 : 1.2));
    painter_.drawLine(Map(a), Map(b));
}

void Sketch::CentreLine(QPointF a, QPointF b)
{
    painter_.setPen(QPen(kOutline, 0.8, Qt::DashDotLine));
    painter_.drawLine(Map(a), Map(b));
}

void Sketch::Circle(QPointF centre, double radius, bool highlighted)
{
    painter_.setPen(QPen(highlighted ? kHighlight : kOutline, highlighted ? 2.0 : 1.2));
    // An earlier Area or Tool leaves its brush set, which would fill the circle.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(Map(centre), radius * scale_, radius * scale_);
}

void Sketch::Arc(QPointF centre, double radius, double startDeg, double spanDeg, bool highlighted)
{
    const QPointF c = Map(centre);
    const double r = radius * scale_;
    painter_.setPen(QPen(highlighted ? kHighlight : kOutline, highlighted ? 2.0 : 1.2));
    painter_.setBrush(Qt::NoBrush);
    // QPainter counts arc angles in sixteenths of a degree, so 90 becomes 1440; positive spans run
    // counter-clockwise.
    painter_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(std::lround(startDeg * 16)),
                     int(std::lround(spanDeg * 16)));
}

void Sketch::Move(const std::vector<QPointF>& points, bool rapid)
{
    // Starts at the second point, so an empty list or a single point draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        painter_.setPen(QPen(kPath, 1.5, rapid ? Qt::DashLine : Qt::SolidLine));
        painter_.drawLine(Map(points[i - 1]), Map(points[i]));
        Arrow(Map(points[i - 1]), Map(points[i]), kPath);
    }
}

void Sketch::Arrow(QPointF from, QPointF to, const QColor& color) const
{
    const QPointF v = to - from;
    const double length = Length(v);
    if (length < 1e-9) return;
    const QPointF u = v / length;
    // n is square to u. From (0, 0) to (10, 0) the head's corners are (10, 0), (5, 1.75) and (5,
    // -1.75).
    const QPointF n(-u.y(), u.x());
    const double head = 5.0;
    painter_.setPen(QPen(color, 1.0));
    painter_.setBrush(color);
    painter_.drawPolygon(QPolygonF({to, to - u * head + n * head * 0.35, to - u * head - n * head * 0.35}));
}

// The shorter side of the area sets the letter size: 72 pixels give 6, raised to 9; 144 give 12;
// 600 give 50, cut to 15. A maxPixels of zero or less sets no limit, and a long text may still
// exceed its limit at the smallest size.
void Sketch::Letter(QPointF pixel, const std::string& text, const QColor& color, double maxPixels) const
{
    if (text.empty()) return;
    QFont font = painter_.font();
    font.setBold(true);
    // Readable on a button's icon, and not so large on a big picture that
    // the names cover the drawing or each other.
    font.setPixelSize(std::clamp(int(std::lround(std::min(area_.width(), area_.height()) / 12.0)), 9, 15));
    const QString label = QString::fromStdString(text);
    // A text given a width of its own gets smaller letters rather than
    // reach into its neighbour's room.
    constexpr int kSmallest = 7;
    while (maxPixels > 0 && font.pixelSize() > kSmallest &&
           QFontMetricsF(font).horizontalAdvance(label) + 2 > maxPixels)
        font.setPixelSize(font.pixelSize() - 1);
    painter_.setFont(font);
    const QFontMetricsF metrics(font);
    QRectF box(0, 0, metrics.horizontalAdvance(label) + 2, metrics.height());
    box.moveCenter(pixel);
    // A name at the picture's edge is moved in whole rather than cut off.
    if (box.right() > area_.right()) box.moveRight(area_.right());
    // Left comes after right, and top after bottom, so a label too large for the area keeps its
    // beginning in view.
    if (box.left() < area_.left()) box.moveLeft(area_.left());
    if (box.bottom() > area_.bottom()) box.moveBottom(area_.bottom());
    if (box.top() < area_.top()) box.moveTop(area_.top());
    // A patch in the background colour goes under the text, so lines drawn before do not run
    // through it.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(kBackground);
    painter_.drawRect(box);
    painter_.setPen(color);
    painter_.drawText(box, Qt::AlignCenter, label);
}

void Sketch::Dimension(QPointF a, QPointF b, double offset, const std::string& letter,
                       bool highlighted)
{
    const QColor ink = Ink(highlighted);
    const QPointF d = b - a;
    const double length = Length(d);
    if (length < 1e-9) return;
    // Unit normal to the left of the way from a to b, as seen on the screen: from (0, 0) to (10,
    // 0) it is (0, -1), so a positive offset puts the dimension line above.
    const QPointF left(d.y() / length, -d.x() / length);
    const QPointF shift = left * offset;
    const QPointF pa = Map(a + shift), pb = Map(b + shift);
    const double sign = offset < 0 ? -1.0 : 1.0;
    // Two pixels, as it is added after mapping; the sign carries the extension lines past the
    // dimension line for a negative offset too.
    const QPointF beyond = QPointF(left.x(), left.y()) * (2.0 * sign);
    painter_.setPen(QPen(ink, 0.8));
    if (std::abs(offset) > 1e-9) {
        painter_.drawLine(Map(a), pa + beyond);
        painter_.drawLine(Map(b), pb + beyond);
    }
    painter_.setPen(QPen(ink, highlighted ? 1.6 : 1.0));
    painter_.drawLine(pa, pb);
    Arrow(pb, pa, ink);
    Arrow(pa, pb, ink);
    Letter((pa + pb) / 2.0, letter, ink);
}

void Sketch::RadiusDimension(QPointF centre, double radius, double angleDeg,
                             const std::string& letter, bool highlighted)
{
    const QColor ink = Ink(highlighted);
    const QPointF c = Map(centre);
    const QPointF end = c + Direction(angleDeg) * radius * scale_;
    painter_.setPen(QPen(ink, highlighted ? 1.6 : 1.0));
    painter_.drawLine(c, end);
    Arrow(c, end, ink);
    Letter((c + end) / 2.0, letter, ink);
}

void Sketch::AngleDimension(QPointF vertex, double radius, double startDeg, double spanDeg,
                            const std::string& letter, bool highlighted)
{
    const QColor ink = Ink(highlighted);
    const QPointF c = Map(vertex);
    const double r = radius * scale_;
    painter_.setPen(QPen(ink, highlighted ? 1.6 : 1.0));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(std::lround(startDeg * 16)),
                     int(std::lround(spanDeg * 16)));
    // The letter sits on the bisector, 7 pixels outside the arc: a start of 0 and a span of 90 put
    // it at 45 degrees.
    Letter(c + Direction(startDeg + spanDeg / 2.0) * (r + 7.0), letter, ink);
}

void Sketch::Label(QPointF at, const std::string& text, bool highlighted)
{
    Letter(Map(at), text, highlighted ? kHighlight : kOutline);
}

void Sketch::Label(QPointF at, const std::string& text, bool highlighted, double maxWidth)
{
    // The width comes in canvas units, while Letter measures in pixels.
    Letter(Map(at), text, highlighted ? kHighlight : kOutline, maxWidth * scale_);
}

void Sketch::Frame(bool chosen)
{
    // A brush left by an earlier shape would paint over the whole picture.
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QPen(chosen ? kHighlight : kOutline, chosen ? 3.0 : 1.0));
    painter_.drawRect(area_.adjusted(1, 1, -1, -1));
}

}  // namespace platform
