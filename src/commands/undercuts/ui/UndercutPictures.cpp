/*
 * Draws undercut sketches made of lines and arcs on a black ground, scaled to fit a widget or
 * pixmap. The elements come from a numbered picture script or from the dialogs' entity list, which
 * ElementsOfList converts and, where asked, mirrors. PaintElements returns the mapping it drew
 * with, so a caller can set its own marks to the same scale. The candidate window does this for
 * its reference point, and its paint step stores the marker position that the mouse handler tests,
 * so the hover hint relies on an earlier paint.
 */
#include "commands/undercuts/ui/UndercutPictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "geometry/objects/undercuts/UndercutGeometry.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace detail_UndercutPictures {

using namespace undercutgeom;

// The limits start inside out so that the first point added replaces all four. If no point is
// added they stay inverted, and WorldToWindow falls back on its smallest window, centred on the
// origin.
struct Extents {
    double maxX = -99999.999, maxY = -99999.999, minX = 99999.999, minY = 99999.999;
    void Add(double x, double y)
    {
        maxX = std::max(maxX, x), maxY = std::max(maxY, y);
        minX = std::min(minX, x), minY = std::min(minY, y);
    }
};

Extents ExtentsOf(const std::vector<UndercutPictureElement>& elements)
{
    Extents e;
    for (const auto& el : elements) {
        if (el.isArc) {
            const double sweep = Norm360(el.arc.end_angle - el.arc.start_angle);
            // Equal start and end angles give no sweep and stand for a full circle.
            const double full = sweep < 1e-12 ? 360.0 : sweep;
            // The box comes from 37 points along the arc, at most 10 degrees apart. A true extreme
            // lies within 5 degrees of a sample, so the box falls short by at most about 0.4
            // percent of the radius, which the margin in WorldToWindow covers.
            for (int i = 0; i <= 36; ++i) {
                const rxyzcoord_record p =
                    AtAngle(el.arc.start_angle + full * i / 36.0, Pt(el.arc.cx, el.arc.cy),
                            el.arc.radius);
                e.Add(p.x, p.y);
            }
        } else {
            e.Add(el.start.x, el.start.y);
            e.Add(el.end.x, el.end.y);
        }
    }
    return e;
}

UndercutPictureElement Mirrored(UndercutPictureElement e, const rxyzcoord_record& a,
                                const rxyzcoord_record& b)
{
    if (e.isArc) {
        e.arc = ReflectArc(e.arc, a, b);
    } else {
        e.start = Reflect(e.start, a, b);
        e.end = Reflect(e.end, a, b);
    }
    return e;
}

// The reference point's mark: yellow, 2 units either side of the point.
const QColor kMarkColour(255, 255, 0);
constexpr double kMarkHalfSize = 2.0;
constexpr double kMarkMinPixels = 2.0;
constexpr double kMarkMaxPixels = 6.0;

}  // namespace detail_UndercutPictures

// Kind 1 keeps the entities as they are, 2 mirrors them about the line p-q, 4 about the
// perpendicular through its middle, and 3 about both. With p (0, 0) and q (10, 0), the point (2,
// 3) becomes (2, -3) for kind 2, (8, 3) for 4 and (8, -3) for 3. Entities other than lines and
// arcs are left out.
std::vector<UndercutPictureElement> ElementsOfList(const CEntityList& list, int kind,
                                                   const rxyzcoord_record& p,
                                                   const rxyzcoord_record& q)
{
    using namespace undercutgeom;
    std::vector<UndercutPictureElement> out;
    const rxyzcoord_record mid = Pt((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
    // Adding a quarter turn in radians gives the direction square to p-q. The 10 units to perp
    // only fix the axis; their length has no effect on the result.
    const double angle = std::atan2(q.y - p.y, q.x - p.x) + 1.5707963265;
    const rxyzcoord_record perp = Pt(mid.x + 10.0 * std::cos(angle), mid.y + 10.0 * std::sin(angle));
    for (const auto& e : list.Entities()) {
        UndercutPictureElement el;
        if (e->GetType() == ENTITY_LINE) {
            const auto* l = static_cast<const CTavLine*>(e.get());
            el.start = l->StartPoint();
            el.end = l->EndPoint();
        } else if (e->GetType() == ENTITY_ARC) {
            el.isArc = true;
            el.arc = static_cast<const CTavArc*>(e.get())->GetArcData();
        } else {
            continue;
        }
        // Kind 3 passes both tests. Two mirrors at right angles amount to a half turn about mid,
        // so their order does not matter.
        if (kind == 2 || kind == 3)
            el = detail_UndercutPictures::Mirrored(el, p, q);
        if (kind == 4 || kind == 3)
            el = detail_UndercutPictures::Mirrored(el, mid, perp);
        out.push_back(el);
    }
    return out;
}

// The returned function holds copies of its numbers and may outlive the arguments. Extents of 0 to
// 100 by 0 to 50 in a 262 by 176 rectangle at (0, 0) give w 110, h 55 and a scale of 2.38 set by
// the width; world (0, 0) lands near (11.9, 147.5).
std::function<QPointF(double, double)> WorldToWindow(const QRect& rect,
                                                     const std::vector<UndercutPictureElement>& elements,
                                                     const std::vector<rxyzcoord_record>& alsoShown)
{
    detail_UndercutPictures::Extents e = detail_UndercutPictures::ExtentsOf(elements);
    for (const rxyzcoord_record& p : alsoShown)
        e.Add(p.x, p.y);
    // The world window is the extents grown by a tenth about their centre,
    // fitted into the rectangle with one scale. (Multiplying the extents by
    // 1.1 instead moves the window off anything drawn away from the origin:
    // an undercut on a part shows only in part, or not at all.)
    const double cx = (e.minX + e.maxX) / 2.0, cy = (e.minY + e.maxY) / 2.0;
    // The lower bound keeps the divisions finite when the drawing has no width or no height, as
    // with a single horizontal line; the other direction then sets the scale.
    const double w = std::max(1.1 * (e.maxX - e.minX), 1e-9), h = std::max(1.1 * (e.maxY - e.minY), 1e-9);
    const double x0 = cx - w / 2.0, y0 = cy - h / 2.0;
    const double scale = std::min(rect.width() / w, rect.height() / h);
    const double ox = rect.left() + (rect.width() - w * scale) / 2.0;
    // Window y grows downwards, so oy is the bottom edge of the centred world window and the
    // mapping subtracts from it.
    const double oy = rect.top() + (rect.height() + h * scale) / 2.0;
    return [=](double x, double y) { return QPointF(ox + (x - x0) * scale, oy - (y - y0) * scale); };
}

std::function<QPointF(double, double)> PaintElements(
    QPainter& painter, const QRect& rect, const std::vector<UndercutPictureElement>& elements,
    const std::vector<rxyzcoord_record>& alsoShown)
{
    painter.fillRect(rect, Qt::black);
    const auto map = WorldToWindow(rect, elements, alsoShown);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Highlighted elements go first, in red, and the white ones second, so white covers red where
    // they overlap.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& el : elements) {
            if (el.highlighted != (pass == 0))
                continue;
            painter.setPen(QPen(el.highlighted ? QColor(255, 10, 0) : QColor(Qt::white), 1));
            if (!el.isArc) {
                painter.drawLine(map(el.start.x, el.start.y), map(el.end.x, el.end.y));
                continue;
            }
            const double sweep = undercutgeom::Norm360(el.arc.end_angle - el.arc.start_angle);
            const double full = sweep < 1e-12 ? 360.0 : sweep;
            QPainterPath path;
            for (int i = 0; i <= 48; ++i) {
                const double a = undercutgeom::Rad(el.arc.start_angle + full * i / 48.0);
                const QPointF p = map(el.arc.cx + el.arc.radius * std::cos(a),
                                      el.arc.cy + el.arc.radius * std::sin(a));
                if (i == 0)
                    path.moveTo(p);
                else
                    path.lineTo(p);
            }
            painter.drawPath(path);
        }
    }
    return map;
}

QPixmap RenderPictureScript(unsigned scriptId, const QSize& size)
{
    // A new QPixmap has undefined contents; PaintElements fills the whole of it before drawing.
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    PaintElements(painter, QRect(QPoint(0, 0), size), LoadPictureScript(scriptId, 0));
    return pixmap;
}

// ---- the preview window ----------------------------------------------------------------

CUndercutPreviewWnd::CUndercutPreviewWnd(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(262, 176);
}

// A script is loaded once here and kept. With id 0, Elements reads the dialogs' list instead.
void CUndercutPreviewWnd::CreateInPlace(int scriptId, int highlightCode)
{
    m_nScriptId = scriptId;
    m_nHighlightCode = highlightCode;
    m_elements = LoadPictureScript(static_cast<unsigned>(scriptId), highlightCode);
    update();
}

std::vector<UndercutPictureElement> CUndercutPreviewWnd::Elements() const
{
    if (m_nScriptId != 0)
        return m_elements;
    CUndercutDialogs* dialogs = GetUndercutDialogs();
    if (dialogs == nullptr)
        return {};
    // Kind 1 mirrors nothing, so the empty points do not matter. The list is converted afresh on
    // each call, so a repaint is enough to show changes in it.
    return ElementsOfList(dialogs->PictureList(), 1, {}, {});
}

void CUndercutPreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintElements(painter, rect(), Elements());
}

// ---- the candidate window -----------------------------------------------------------------

CUndercutPictureWnd::CUndercutPictureWnd(int kind, QWidget* parent)
    : QWidget(parent), m_nKind(kind), m_nSelected(kind == 3 ? 1 : 0)
{
    setMinimumSize(230, 154);
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // not bring up the hint.
    setMouseTracking(true);
}

void CUndercutPictureWnd::SetSelected(int selected)
{
    m_nSelected = selected;
    update();
}

// This asks for no repaint; the new points show at the next one.
void CUndercutPictureWnd::SetPoints(const rxyzcoord_record& p, const rxyzcoord_record& q)
{
    m_p = p;
    m_q = q;
    m_p.z = m_q.z = 0.0;
}

std::vector<UndercutPictureElement> CUndercutPictureWnd::Elements() const
{
    CUndercutDialogs* dialogs = GetUndercutDialogs();
    if (dialogs == nullptr)
        return {};
    return ElementsOfList(dialogs->PictureList(), m_nKind, m_p, m_q);
}

void CUndercutPictureWnd::paintEvent(QPaintEvent*)
{
    namespace d = detail_UndercutPictures;
    QPainter painter(this);
    // The reference point stays where it was picked while the candidate is
    // mirrored: the picture holds both.
    const auto map = PaintElements(painter, rect(), Elements(), {m_p});
    m_marker = map(m_p.x, m_p.y).toPoint();
    // The reference point: a yellow square 2 units either side of it, kept
    // between a few pixels and a small mark whatever the picture's scale.
    const double units = std::fabs(map(m_p.x + d::kMarkHalfSize, m_p.y).x() - map(m_p.x, m_p.y).x());
    // At 2.38 pixels a unit the half size is 4.76, cut to 4; at 0.5 it is raised from 1 to 2, and
    // at 5 it is held at 6.
    const int half = static_cast<int>(std::clamp(units, d::kMarkMinPixels, d::kMarkMaxPixels));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(d::kMarkColour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(m_marker - QPoint(half, half), m_marker + QPoint(half, half)));
    if (m_nHintShown != 0) {
        QFont font("Courier New");
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.setBackground(Qt::black);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.drawText(m_cursor + QPoint(-45, -19), "Reference point.");
        // The background mode and font are put back because the "Selected" text below uses the
        // same painter.
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setFont(QFont());
    }
    if (m_nSelected == 1) {
        painter.setPen(QColor(255, 75, 10));
        painter.drawText(QPoint(4, 4 + painter.fontMetrics().ascent()), "Selected");
    }
}

void CUndercutPictureWnd::mousePressEvent(QMouseEvent* event)
{
    // The click is only reported; the selected state changes through SetSelected. The callback
    // must not delete this window, which is still used after it returns.
    if (event->button() == Qt::LeftButton && m_onClick)
        m_onClick(m_nKind);
    QWidget::mousePressEvent(event);
}

void CUndercutPictureWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Both corners belong to a QRect built from two points, so the hot area is 7 by 7 pixels
    // around the marker.
    const bool near = QRect(m_marker - QPoint(3, 3), m_marker + QPoint(3, 3)).contains(at);
    // Only entering or leaving the area repaints. The hint stays where the pointer came in and
    // does not follow it.
    if (near && m_nHintShown == 0) {
        m_nHintShown = 1;
        m_cursor = at;
        update();
    } else if (!near && m_nHintShown != 0) {
        m_nHintShown = 0;
        update();
    }
    QWidget::mouseMoveEvent(event);
}
