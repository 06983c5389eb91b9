#include "platform/ui/QPainterDeviceContext.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace detail_painterdc {

constexpr double kDegreesPerRadian = 57.29577951308232;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

Qt::BrushStyle ToQtBrushStyle(int hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    case HS_DIAGCROSS: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

Qt::PenStyle ToQtPenStyle(int style)
{
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Angle of the ray from the centre through (x, y), counter-clockwise as seen
// on the screen (y grows downwards), turned into the ellipse's parametric
// angle, which is what QPainter's arc angles mean.
double ParametricAngle(double cx, double cy, double rx, double ry, int x, int y)
{
    const double dx = x - cx;
    const double dy = cy - y;
    if (rx <= 0.0 || ry <= 0.0)
        return std::atan2(dy, dx) * kDegreesPerRadian;
    return std::atan2(dy / ry, dx / rx) * kDegreesPerRadian;
}

}  // namespace detail_painterdc

QPainterDeviceContext::QPainterDeviceContext(QPainter& painter) : painter_(painter)
{
    painter_.save();
    // Pixel-exact drawing: XOR must hit the same pixels the second time.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QPainterDeviceContext::~QPainterDeviceContext() { painter_.restore(); }

Pen QPainterDeviceContext::SelectPen(const Pen& pen)
{
    const Pen old = pen_;
    pen_ = pen;
    return old;
}

Brush QPainterDeviceContext::SelectBrush(const Brush& brush)
{
    const Brush old = brush_;
    brush_ = brush;
    return old;
}

Font QPainterDeviceContext::SelectFont(const Font& font)
{
    const Font old = font_;
    font_ = font;
    return old;
}

int QPainterDeviceContext::SetROP2(int mode)
{
    const int old = rop2_;
    rop2_ = mode;
    return old;
}

COLORREF QPainterDeviceContext::SetTextColor(COLORREF color)
{
    const COLORREF old = textColor_;
    textColor_ = color;
    return old;
}

COLORREF QPainterDeviceContext::SetBkColor(COLORREF color)
{
    const COLORREF old = bkColor_;
    bkColor_ = color;
    return old;
}

int QPainterDeviceContext::SetBkMode(int mode)
{
    const int old = bkMode_;
    bkMode_ = mode;
    return old;
}

unsigned QPainterDeviceContext::SetTextAlign(unsigned flags)
{
    const unsigned old = textAlign_;
    textAlign_ = flags;
    return old;
}

bool QPainterDeviceContext::SupportsRasterOps() const
{
    const QPaintEngine* engine = painter_.paintEngine();
    // Only the raster engine really combines pixels; the PDF and printer
    // engines claim the feature but cannot honour it.
    return engine && engine->type() == QPaintEngine::Raster &&
           engine->hasFeature(QPaintEngine::RasterOpModes);
}

void QPainterDeviceContext::ApplyRasterOp()
{
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (SupportsRasterOps()) {
        switch (rop2_) {
        case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
        case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
        case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
        default: break;
        }
    }
    painter_.setCompositionMode(mode);
}

void QPainterDeviceContext::ApplyLineState()
{
    COLORREF color = pen_.color;
    if (rop2_ == R2_BLACK)
        color = RGB(0, 0, 0);
    else if (rop2_ == R2_WHITE)
        color = RGB(255, 255, 255);
    QPen pen(detail_painterdc::ToQColor(color));
    const bool thin = pen_.width <= 1;
    // Dashes exist for thin pens only; wide ones draw solid.
    pen.setStyle(thin || pen_.style == PS_NULL ? detail_painterdc::ToQtPenStyle(pen_.style)
                                               : Qt::SolidLine);
    pen.setWidth(thin ? 0 : pen_.width);  // 0: one device pixel at any scale
    // A flat cap leaves out the last pixel of a thin line, as the program's
    // lines expect (joined lines meet without overlapping); wide pens are round.
    pen.setCapStyle(thin ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    ApplyRasterOp();
}

void QPainterDeviceContext::ApplyFillState()
{
    ApplyLineState();
    if (!brush_.hollow)
        painter_.setBrush(QBrush(detail_painterdc::ToQColor(brush_.color), detail_painterdc::ToQtBrushStyle(brush_.hatch)));
}

Point QPainterDeviceContext::MoveTo(int x, int y)
{
    const Point old = position_;
    position_ = Point{x, y};
    return old;
}

void QPainterDeviceContext::LineTo(int x, int y)
{
    ApplyLineState();
    painter_.drawLine(position_.x, position_.y, x, y);
    position_ = Point{x, y};
}

void QPainterDeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    ApplyFillState();
    // The shape covers left..right-1 and top..bottom-1, outline included.
    painter_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QPainterDeviceContext::Ellipse(int left, int top, int right, int bottom)
{
    ApplyFillState();
    painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QPainterDeviceContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart,
                                int xEnd, int yEnd)
{
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0;
    const double ry = (bottom - top) / 2.0;
    const double start = detail_painterdc::ParametricAngle(cx, cy, rx, ry, xStart, yStart);
    const double end = detail_painterdc::ParametricAngle(cx, cy, rx, ry, xEnd, yEnd);
    double span = end - start;
    while (span <= 0.0)
        span += 360.0;  // equal rays: the whole ellipse
    while (span > 360.0)
        span -= 360.0;
    ApplyLineState();
    const QRectF box(left, top, right - left - 1, bottom - top - 1);
    painter_.drawArc(box, static_cast<int>(std::lround(start * 16.0)),
                     static_cast<int>(std::lround(span * 16.0)));
}

void QPainterDeviceContext::Polyline(const Point* points, int count)
{
    if (!points || count < 2)
        return;
    std::vector<QPoint> q;
    q.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        q.emplace_back(points[i].x, points[i].y);
    ApplyLineState();
    painter_.drawPolyline(q.data(), count);
}

void QPainterDeviceContext::SetPixel(int x, int y, COLORREF color)
{
    // A pixel is set, not combined: the raster operation does not apply.
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(QRect(x, y, 1, 1), detail_painterdc::ToQColor(color));
}

void QPainterDeviceContext::FillSolidRect(const Rect& rect, COLORREF color)
{
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                      detail_painterdc::ToQColor(color));
}

QFont QPainterDeviceContext::MakeFont(double scale) const
{
    QFont font(QString::fromStdString(font_.face));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::abs(font_.height) * scale))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(font_.weight, 1, 1000)));
    font.setItalic(font_.italic);
    // A font asked for narrower (or wider) than the face draws it is
    // stretched to that average width.
    if (font_.width > 0) {
        const int average = QFontMetrics(font, painter_.device()).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * font_.width * scale / average)), 1, 4000));
    }
    return font;
}

void QPainterDeviceContext::TextOut(int x, int y, const std::string& utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
    // The letters are set in device pixels, upright on the page whatever the
    // mapping: a drawing mapped with y upwards would mirror them, and the
    // font of a print's fine logical units is far beyond what a font engine
    // sets.
    const QTransform mapping = painter_.combinedTransform();
    const double scale = std::sqrt(std::fabs(mapping.determinant()));
    const QPointF at = mapping.map(QPointF(x, y));
    const QFont font = MakeFont(scale > 0.0 ? scale : 1.0);
    const QFontMetrics metrics(font, painter_.device());
    const int width = metrics.horizontalAdvance(text);
    // Offsets from the alignment point to the left end of the baseline.
    int dx = 0;
    if ((textAlign_ & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (textAlign_ & TA_RIGHT)
        dx = -width;
    int dy = metrics.ascent();
    if ((textAlign_ & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (textAlign_ & TA_BOTTOM)
        dy = -metrics.descent();

    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.resetTransform();
    painter_.translate(at);
    painter_.rotate(-font_.escapement);  // escapement turns counter-clockwise on the screen
    if (bkMode_ == OPAQUE)
        painter_.fillRect(QRect(dx, dy - metrics.ascent(), width, metrics.height()),
                          detail_painterdc::ToQColor(bkColor_));
    painter_.setFont(font);
    painter_.setPen(detail_painterdc::ToQColor(textColor_));
    painter_.drawText(QPoint(dx, dy), text);
    painter_.restore();
}

Size QPainterDeviceContext::GetTextExtent(const std::string& utf8) const
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
    const QFontMetrics metrics(MakeFont(), painter_.device());
    return Size{metrics.horizontalAdvance(text), metrics.height()};
}

int QPainterDeviceContext::GetTextDescent() const
{
    return QFontMetrics(MakeFont(), painter_.device()).descent();
}

int QPainterDeviceContext::GetDeviceCaps(int index) const
{
    const QPaintDevice* device = painter_.device();
    if (!device)
        return 0;
    switch (index) {
    case HORZRES: return device->width();
    case VERTRES: return device->height();
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    case HORZSIZE: return device->widthMM();
    case VERTSIZE: return device->heightMM();
    case BITSPIXEL: return device->depth();
    default: return 0;
    }
}

}  // namespace platform
