/*
 * Records drawing calls as shapes and replays them through QPainter. The Select and Set calls
 * change only the current state and hand back the old value; NewShape copies that state into each
 * shape, so later changes do not alter what is already recorded. Drawing calls end in Add, which
 * stores the shape or cancels an equal one and then calls the changed handler. Paint walks the
 * list in drawing order, so later shapes cover earlier ones.
 */
#include "opengl/GlOverlayDC.h"

#include "opengl/GlWindow.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace detail_overlay {
QColor ToQColor(platform::COLORREF c)
{
    return QColor(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
}

QFont ToQFont(const platform::Font& f)
{
    QFont font(QString::fromStdString(f.face));
    // Qt accepts only pixel sizes above 0, hence the floor of 1. The sign of the height is
    // dropped: -16 and 16 give the same font.
    font.setPixelSize(std::max(1, std::abs(f.height)));
    font.setWeight(f.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(f.italic);
    // A font asked for narrower (or wider) than the face draws it is
    // stretched to that average width.
    if (f.width > 0) {
        // Measured after size, weight and slant are set, as they affect the average. A width of 6
        // against an average of 8 gives a stretch of 75 percent.
        const int average = QFontMetrics(font).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(100 * f.width / average, 1, 4000));
    }
    return font;
}

// Over the picture an inverting pen shows as its own colour, white for NOT.
QPen ToQPen(const GlOverlayDC::Shape& s)
{
    if (s.pen.style == platform::PS_NULL)
        return QPen(Qt::NoPen);
    QColor colour = ToQColor(s.pen.color);
    if (s.rop == platform::R2_NOT)
        colour = Qt::white;
    QPen pen(colour);
    // Width 0 would be a cosmetic pen, which ignores the scaling done in Paint.
    pen.setWidth(std::max(1, s.pen.width));
    switch (s.pen.style) {
    case platform::PS_DASH: pen.setStyle(Qt::DashLine); break;
    case platform::PS_DOT: pen.setStyle(Qt::DotLine); break;
    case platform::PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case platform::PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

// Angle in degrees, counter-clockwise from the right as drawArc counts them. Device y grows
// downwards, hence the minus: from centre (10, 10) the point (10, 0) lies at 90.
double RayAngle(const QPointF& centre, const platform::Point& p)
{
    return std::atan2(-(p.y - centre.y()), p.x - centre.x()) * 180.0 / M_PI;
}

void PaintText(QPainter& painter, const GlOverlayDC::Shape& s)
{
    const QFont font = ToQFont(s.font);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString(s.text);
    const int width = metrics.horizontalAdvance(text);
    double dx = 0.0;
    // In the Windows values TA_CENTER contains the TA_RIGHT bit, so the whole mask is compared and
    // centring is tested first; TA_BASELINE and TA_BOTTOM below are related in the same way.
    if ((s.align & platform::TA_CENTER) == platform::TA_CENTER)
        dx = -width / 2.0;
    else if (s.align & platform::TA_RIGHT)
        dx = -width;
    // drawText places the baseline, so text aligned by its top moves down by the ascent.
    double dy = metrics.ascent();  // top alignment
    if ((s.align & platform::TA_BASELINE) == platform::TA_BASELINE)
        dy = 0.0;
    else if (s.align & platform::TA_BOTTOM)
        dy = -metrics.descent();
    painter.save();
    // The origin moves to the reference point before the turn, so the alignment offsets and the
    // background box rotate with the text around that point. QPainter turns clockwise for positive
    // angles, the escapement counter-clockwise in degrees.
    painter.translate(s.points[0].x, s.points[0].y);
    painter.rotate(-s.font.escapement);
    if (s.bkMode == platform::OPAQUE)
        painter.fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.height()),
                         ToQColor(s.bkColor));
    painter.setPen(ToQColor(s.color));
    painter.drawText(QPointF(dx, dy), text);
    painter.restore();
}
}  // namespace detail_overlay

GlOverlayDC::GlOverlayDC(GlWindow* window) : m_window(window) {}

void GlOverlayDC::Clear()
{
    // An empty list sends no notice, which spares the window a needless repaint.
    if (m_shapes.empty())
        return;
    m_shapes.clear();
    if (m_changed)
        m_changed();
}

bool GlOverlayDC::IsInverting(int rop)
{
    return rop == platform::R2_XORPEN || rop == platform::R2_NOT || rop == platform::R2_NOTXORPEN;
}

// To erase a shape, a caller must repeat the same points in the same order under the same mode.
// The pen counts except under R2_NOT, which does not depend on its colour; brush, font and colours
// are not compared.
bool GlOverlayDC::SameShape(const Shape& a, const Shape& b)
{
    return a.kind == b.kind && a.points == b.points && a.rop == b.rop &&
           (a.rop == platform::R2_NOT || a.pen == b.pen) && a.text == b.text;
}

// The colour starts as the text colour; SetPixel and FillSolidRect replace it with their own.
// Points and text are left to the caller.
GlOverlayDC::Shape GlOverlayDC::NewShape(ShapeKind kind) const
{
    Shape s;
    s.kind = kind;
    s.pen = m_pen;
    s.brush = m_brush;
    s.font = m_font;
    s.color = m_textColor;
    s.bkColor = m_bkColor;
    s.bkMode = m_bkMode;
    s.align = m_align;
    s.rop = m_rop;
    return s;
}

// Each inverting call cancels at most one stored shape, the oldest match: a first call stores the
// shape, a second removes it and a third stores it again.
void GlOverlayDC::Add(Shape shape)
{
    if (IsInverting(shape.rop)) {
        for (auto it = m_shapes.begin(); it != m_shapes.end(); ++it) {
            if (SameShape(*it, shape)) {
                // The erase invalidates the iterator, so the loop must not go on after it.
                m_shapes.erase(it);
                if (m_changed)
                    m_changed();
                return;
            }
        }
    }
    m_shapes.push_back(std::move(shape));
    if (m_changed)
        m_changed();
}

platform::Pen GlOverlayDC::SelectPen(const platform::Pen& pen)
{
    const platform::Pen old = m_pen;
    m_pen = pen;
    return old;
}

platform::Brush GlOverlayDC::SelectBrush(const platform::Brush& brush)
{
    const platform::Brush old = m_brush;
    m_brush = brush;
    return old;
}

platform::Font GlOverlayDC::SelectFont(const platform::Font& font)
{
    const platform::Font old = m_font;
    m_font = font;
    return old;
}

// Affects only shapes recorded from now on. A rubber band has to be erased under the mode it was
// drawn in.
int GlOverlayDC::SetROP2(int mode)
{
    const int old = m_rop;
    m_rop = mode;
    return old;
}

platform::COLORREF GlOverlayDC::SetTextColor(platform::COLORREF color)
{
    const platform::COLORREF old = m_textColor;
    m_textColor = color;
    return old;
}

platform::COLORREF GlOverlayDC::SetBkColor(platform::COLORREF color)
{
    const platform::COLORREF old = m_bkColor;
    m_bkColor = color;
    return old;
}

int GlOverlayDC::SetBkMode(int mode)
{
    const int old = m_bkMode;
    m_bkMode = mode;
    return old;
}

unsigned GlOverlayDC::SetTextAlign(unsigned flags)
{
    const unsigned old = m_align;
    m_align = flags;
    return old;
}

platform::Point GlOverlayDC::MoveTo(int x, int y)
{
    const platform::Point old = m_position;
    m_position = {x, y};
    return old;
}

void GlOverlayDC::LineTo(int x, int y)
{
    if (m_position == platform::Point{x, y})
        return;  // a line ends before its last pixel: nothing to draw
    Shape s = NewShape(ShapeKind::Line);
    s.points = {m_position, {x, y}};
    // Moved only after the old position has gone into the shape as the start of the line.
    m_position = {x, y};
    Add(std::move(s));
}

void GlOverlayDC::Rectangle(int left, int top, int right, int bottom)
{
    Shape s = NewShape(ShapeKind::Rectangle);
    s.points = {{left, top}, {right, bottom}};
    Add(std::move(s));
}

void GlOverlayDC::Ellipse(int left, int top, int right, int bottom)
{
    Shape s = NewShape(ShapeKind::Ellipse);
    s.points = {{left, top}, {right, bottom}};
    Add(std::move(s));
}

void GlOverlayDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                      int yEnd)
{
    Shape s = NewShape(ShapeKind::Arc);
    // PaintShape relies on this order: two box corners, then the start ray and the end ray.
    s.points = {{left, top}, {right, bottom}, {xStart, yStart}, {xEnd, yEnd}};
    Add(std::move(s));
}

void GlOverlayDC::Polyline(const platform::Point* points, int count)
{
    if (!points || count < 2)
        return;
    bool allEqual = true;
    for (int i = 1; i < count; ++i)
        allEqual = allEqual && points[i] == points[0];
    // A polyline without extent leaves no shape, but one that returns to its start, such as (5,5),
    // (6,5), (5,5), is kept.
    if (allEqual)
        return;
    Shape s = NewShape(ShapeKind::Polyline);
    s.points.assign(points, points + count);
    Add(std::move(s));
}

void GlOverlayDC::SetPixel(int x, int y, platform::COLORREF color)
{
    Shape s = NewShape(ShapeKind::Pixel);
    s.points = {{x, y}};
    s.color = color;
    Add(std::move(s));
}

void GlOverlayDC::FillSolidRect(const platform::Rect& rect, platform::COLORREF color)
{
    Shape s = NewShape(ShapeKind::FillRect);
    s.points = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    s.color = color;
    // Under an inverting mode Add would otherwise let a second equal fill remove the first.
    s.rop = platform::R2_COPYPEN;  // a solid fill ignores the mix mode
    Add(std::move(s));
}

void GlOverlayDC::TextOut(int x, int y, const std::string& utf8)
{
    Shape s = NewShape(ShapeKind::Text);
    s.points = {{x, y}};
    s.text = utf8;
    Add(std::move(s));
}

// Uses the same font conversion as PaintText, so measured and painted widths agree; the escapement
// is not taken into account.
platform::Size GlOverlayDC::GetTextExtent(const std::string& utf8) const
{
    const QFontMetrics metrics(detail_overlay::ToQFont(m_font));
    return {metrics.horizontalAdvance(QString::fromStdString(utf8)), metrics.height()};
}

int GlOverlayDC::GetTextDescent() const { return QFontMetrics(detail_overlay::ToQFont(m_font)).descent(); }

int GlOverlayDC::GetDeviceCaps(int index) const
{
    GlScreenMetrics m;
    if (m_window)
        m = m_window->ScreenMetrics();
    // Without usable screen data the whole set is replaced, so that the values stay consistent:
    // 1920 * 25.4 / 508 and 1080 * 25.4 / 285.75 both give 96 dots per inch.
    if (m.widthPixels <= 0 || m.widthMm <= 0.0) {
        m.widthPixels = 1920;
        m.heightPixels = 1080;
        m.widthMm = 508.0;
        m.heightMm = 285.75;
    }
    switch (index) {
    case platform::HORZSIZE: return static_cast<int>(m.widthMm);
    case platform::VERTSIZE: return static_cast<int>(m.heightMm);
    case platform::HORZRES: return m.widthPixels;
    case platform::VERTRES: return m.heightPixels;
    case platform::BITSPIXEL: return 24;
    case platform::LOGPIXELSX: return static_cast<int>(std::lround(m.widthPixels * 25.4 / m.widthMm));
    case platform::LOGPIXELSY:
        return m.heightMm > 0.0 ? static_cast<int>(std::lround(m.heightPixels * 25.4 / m.heightMm)) : 96;
    default: return 0;
    }
}

void GlOverlayDC::Paint(QPainter& painter, double pixelRatio) const
{
    painter.save();
    // Shapes are in device pixels while the painter works in logical units: at a ratio of 2, x =
    // 300 is painted at 150.
    if (pixelRatio > 0.0 && pixelRatio != 1.0)
        painter.scale(1.0 / pixelRatio, 1.0 / pixelRatio);
    for (const Shape& s : m_shapes)
        PaintShape(painter, s);
    painter.restore();
}

void GlOverlayDC::PaintShape(QPainter& painter, const Shape& s)
{
    using detail_overlay::ToQColor;
    painter.setPen(detail_overlay::ToQPen(s));
    painter.setBrush(s.brush.hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(s.brush.color)));
    const auto& p = s.points;
    // The recorded right and bottom lie just outside the box, whereas QRect includes its second
    // corner: (0,0) to (10,10) becomes 10 by 10 pixels.
    const QRect box = p.size() >= 2 ? QRect(QPoint(p[0].x, p[0].y), QPoint(p[1].x - 1, p[1].y - 1))
                                    : QRect();
    switch (s.kind) {
    case ShapeKind::Line: painter.drawLine(p[0].x, p[0].y, p[1].x, p[1].y); break;
    case ShapeKind::Rectangle: painter.drawRect(box); break;
    case ShapeKind::Ellipse: painter.drawEllipse(box); break;
    case ShapeKind::Arc: {
        const QPointF centre = QRectF(box).center();
        const double a0 = detail_overlay::RayAngle(centre, p[2]);
        double span = detail_overlay::RayAngle(centre, p[3]) - a0;
        // The arc runs counter-clockwise from start to end, so the span must be positive: from 90
        // to -90 gives -180, which becomes 180. Equal rays give the full ellipse.
        while (span <= 0.0)
            span += 360.0;
        // Qt counts arc angles in sixteenths of a degree, so 90 degrees is passed as 1440.
        painter.drawArc(box, static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
        break;
    }
    case ShapeKind::Polyline: {
        QPolygon polygon;
        for (const auto& q : p)
            polygon << QPoint(q.x, q.y);
        painter.drawPolyline(polygon);
        break;
    }
    case ShapeKind::Pixel:
        // A pixel has a colour of its own, which replaces the pen set above.
        painter.setPen(ToQColor(s.color));
        painter.drawPoint(p[0].x, p[0].y);
        break;
    case ShapeKind::FillRect: painter.fillRect(box, ToQColor(s.color)); break;
    case ShapeKind::Text: detail_overlay::PaintText(painter, s); break;
    }
}
