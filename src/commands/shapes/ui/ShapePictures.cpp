#include "commands/shapes/ui/ShapePictures.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commands/shapes/ui/CCircularRingDlg.h"
#include "commands/shapes/ui/CClampDlg.h"
#include "commands/shapes/ui/CGrooveDlg.h"
#include "commands/shapes/ui/CPolygonDlg.h"
#include "commands/shapes/ui/CRectRingDlg.h"
#include "commands/shapes/ui/CRectangleDlg.h"
#include "commands/shapes/ui/CSlotDlg.h"
#include "commands/shapes/ui/CTrackDlg.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"

namespace detail_ShapePictures {

using platform::Sketch;

constexpr double kPi = 3.14159265358979323846;

// A unit vector at an angle counter-clockwise on the screen (y downwards).
QPointF Dir(double degrees)
{
    const double r = degrees * kPi / 180.0;
    return {std::cos(r), -std::sin(r)};
}

double AngleOf(QPointF v)
{
    return std::atan2(-v.y(), v.x()) * 180.0 / kPi;
}

double Length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

QPointF Unit(QPointF v)
{
    const double l = Length(v);
    return l > 1e-12 ? v / l : QPointF();
}

// A frame turned by an angle: u along the turned x axis, v square to it
// (upwards on the screen when unturned).
struct Turned {
    QPointF origin;
    double degrees = 0.0;
    QPointF operator()(double u, double v) const
    {
        return origin + Dir(degrees) * u + Dir(degrees + 90.0) * v;
    }
};

// A corner of an outline: sharp, rounded with a radius or cut by a chamfer
// of that length along each side.
struct Corner {
    QPointF p;
    double size = 0.0;
    bool chamfer = false;
};

struct CornerCut {
    QPointF a, b;      // where the corner leaves the incoming and the outgoing side
    QPointF centre;    // of the rounding
    double radius = 0.0;
    bool rounded = false;
};

CornerCut CutCorner(QPointF prev, const Corner& c, QPointF next)
{
    CornerCut cut;
    cut.a = cut.b = c.p;
    const QPointF ua = Unit(prev - c.p), ub = Unit(next - c.p);
    const double cosine = std::clamp(ua.x() * ub.x() + ua.y() * ub.y(), -1.0, 1.0);
    const double half = std::acos(cosine) / 2.0;
    if (c.size <= 0.0 || half < 1e-6 || half > kPi / 2 - 1e-6) return cut;
    if (c.chamfer) {
        cut.a = c.p + ua * c.size;
        cut.b = c.p + ub * c.size;
        return cut;
    }
    const double along = c.size / std::tan(half);
    cut.a = c.p + ua * along;
    cut.b = c.p + ub * along;
    cut.centre = c.p + Unit(ua + ub) * (c.size / std::sin(half));
    cut.radius = c.size;
    cut.rounded = true;
    return cut;
}

// The point in the middle of a cut corner, where a leader points to it.
QPointF CornerMid(QPointF prev, const Corner& c, QPointF next)
{
    const CornerCut cut = CutCorner(prev, c, next);
    if (cut.rounded) return cut.centre + Unit(c.p - cut.centre) * cut.radius;
    return (cut.a + cut.b) / 2.0;
}

// The outline through the corners, rounded and chamfered as they say.
std::vector<QPointF> Outline(const std::vector<Corner>& corners, bool closed)
{
    std::vector<QPointF> out;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool end = !closed && (i == 0 || i + 1 == n);
        if (end) {
            out.push_back(corners[i].p);
            continue;
        }
        const QPointF prev = corners[(i + n - 1) % n].p, next = corners[(i + 1) % n].p;
        const CornerCut cut = CutCorner(prev, corners[i], next);
        if (!cut.rounded) {
            out.push_back(cut.a);
            if (cut.b != cut.a) out.push_back(cut.b);
            continue;
        }
        const QPointF ra = cut.a - cut.centre, rb = cut.b - cut.centre;
        const double a0 = std::atan2(ra.y(), ra.x());
        double sweep = std::atan2(rb.y(), rb.x()) - a0;
        while (sweep > kPi) sweep -= 2 * kPi;
        while (sweep <= -kPi) sweep += 2 * kPi;
        for (int k = 0; k <= 8; ++k) {
            const double a = a0 + sweep * k / 8.0;
            out.push_back(cut.centre + QPointF(std::cos(a), std::sin(a)) * cut.radius);
        }
    }
    return out;
}

QPainterPath PathOf(const std::vector<QPointF>& points)
{
    QPainterPath path;
    if (points.empty()) return path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    path.closeSubpath();
    return path;
}

// A leader from the label's side to a point of the drawing, arrow at the point.
void Leader(Sketch& s, QPointF from, QPointF to, const std::string& text, bool highlighted)
{
    s.RadiusDimension(from, Length(to - from), AngleOf(to - from), text, highlighted);
}

// A dimension's letter on its own, where the dimension has no room for it.
void DimensionLetter(Sketch& s, QPointF at, const std::string& text, bool highlighted)
{
    s.RadiusDimension(at, 0.0, 0.0, text, highlighted);
}

// An angle from the direction `start` turned by `span`, its letter outside
// the arc so that the arc stays visible.
void Angle(Sketch& s, QPointF vertex, double radius, double start, double span,
           const std::string& text, bool highlighted)
{
    s.AngleDimension(vertex, radius, start, span, "", highlighted);
    DimensionLetter(s, vertex + Dir(start + span / 2.0) * (radius + 8.0), text, highlighted);
}

// The mark of a centre point.
void CentreMark(Sketch& s, QPointF c, double size)
{
    s.CentreLine(c - QPointF(size, 0), c + QPointF(size, 0));
    s.CentreLine(c - QPointF(0, size), c + QPointF(0, size));
}

QTransform ToPixels(const Sketch& s)
{
    QTransform t;
    t.translate(s.Map({0, 0}).x(), s.Map({0, 0}).y());
    t.scale(s.Scale(), s.Scale());
    return t;
}

// Hatches the material of a path with lines rising at 45 degrees.
void Hatch(QPainter& painter, const Sketch& s, const QPainterPath& canvasPath)
{
    const QPainterPath path = ToPixels(s).map(canvasPath);
    const QRectF box = path.boundingRect();
    painter.save();
    painter.setClipPath(path);
    painter.setPen(QPen(Sketch::kOutline, 0.8));
    const double step = std::max(4.0, s.Scale() * 5.0);
    for (double x = box.left() - box.height(); x < box.right(); x += step)
        painter.drawLine(QPointF(x, box.bottom()), QPointF(x + box.height(), box.top()));
    painter.restore();
}

// A solid seen from above: its top face (the outline less the hole) and the
// body below it, `height` deep; in the hole its far wall and, where the
// hole's lower end shows through, the background.
void Solid(QPainter& painter, Sketch& s, const std::vector<QPointF>& outer,
           const std::vector<QPointF>& hole, double height)
{
    const QPointF down(0, height);
    const QPainterPath top = PathOf(outer), opening = PathOf(hole);
    QPainterPath body = top.united(top.translated(down));
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const QPointF a = outer[i], b = outer[(i + 1) % outer.size()];
        body = body.united(PathOf({a, b, b + down, a + down}));
    }
    s.Area(body.simplified());
    s.Area(top.subtracted(opening));
    const QPainterPath through = opening.intersected(opening.translated(down));
    painter.save();
    painter.setPen(QPen(Sketch::kOutline, 1.0));
    painter.setBrush(Sketch::kBackground);
    painter.drawPath(ToPixels(s).map(through));
    painter.restore();
}

// ---- the pictures ----------------------------------------------------------------------

// A rectangle with rounded corners, its sides turned by the rotation angle
// from the horizontal.
void Rectangle(QPainter&, Sketch& s, const shapeui::PictureState& st)
{
    const double L = 80, B = 40, r = 7;
    const Turned f{{38, 84}, 25};
    const std::vector<Corner> corners = {{f(0, 0), r}, {f(L, 0), r}, {f(L, B), r}, {f(0, B), r}};
    s.Area(PathOf(Outline(corners, true)));
    CentreMark(s, f(L / 2, B / 2), 5);
    s.Dimension(f(0, B), f(L, B), 7, "L", st.field == CRectangleDlg::IDC_LENGTH);
    s.Dimension(f(0, B), f(0, 0), -7, "B", st.field == CRectangleDlg::IDC_BREADTH);
    const QPointF corner = CornerMid(corners[0].p, corners[1], corners[2].p);
    Leader(s, corner + Dir(-30) * 18, corner, "R", st.field == CRectangleDlg::IDC_RADIUS);
    s.CentreLine(f(0, 0), f(0, 0) + QPointF(62, 0));
    Angle(s, f(0, 0), 40, 0, 25, "A", st.field == CRectangleDlg::IDC_ANGLE);
}

// The clamp in plan (its orientation against the X and Y axes) and in
// elevation (its height and the Z of its bottom face).
void Clamp(QPainter& painter, Sketch& s, const shapeui::PictureState& st)
{
    const bool turned = st.choice == 1;
    const QPointF c(48, 50);
    const double along = 68, across = 26;
    const double w = turned ? across : along, h = turned ? along : across;
    const QRectF plan(c.x() - w / 2, c.y() - h / 2, w, h);
    s.CentreLine({4, c.y()}, {94, c.y()});
    s.CentreLine({c.x(), 96}, {c.x(), 4});
    s.Label({96, c.y() - 6}, "X");
    s.Label({c.x() + 6, 4}, "Y");
    QPainterPath body;
    body.addRect(plan);
    s.Area(body);
    Hatch(painter, s, body);
    const bool lengthOn = st.field == CClampDlg::IDC_LENGTH;
    const bool widthOn = st.field == CClampDlg::IDC_WIDTH;
    if (!turned) {
        s.Dimension(plan.bottomLeft(), plan.bottomRight(), -8, "L", lengthOn);
        s.Dimension(plan.topLeft(), plan.bottomLeft(), -7, "W", widthOn);
    } else {
        s.Dimension(plan.bottomLeft(), plan.topLeft(), 8, "L", lengthOn);
        s.Dimension(plan.bottomLeft(), plan.bottomRight(), -8, "W", widthOn);
    }
    // Elevation: the datum Z0 and the clamp above it.
    const double z0 = 86, bottom = 66, top = 40, left = 112, right = 146;
    s.Line({104, z0}, {156, z0});
    s.Label({150, z0 + 7}, "Z0");
    QPainterPath side;
    side.addRect(QRectF(left, top, right - left, bottom - top));
    s.Area(side);
    Hatch(painter, s, side);
    s.Dimension({right, bottom}, {right, top}, -7, "H", st.field == CClampDlg::IDC_HEIGHT);
    s.Dimension({left, z0}, {left, bottom}, 0, "Z", st.field == CClampDlg::IDC_BOTTOM_Z);
}

// The slot: two long sides a breadth apart, open at both ends, turned by
// its rotation angle about its centre.
void Slot(QPainter&, Sketch& s, const shapeui::PictureState& st)
{
    const double L = 92, B = 24, band = 12;
    const Turned f{{74, 54}, 20};
    s.Area({f(-L / 2, B / 2), f(L / 2, B / 2), f(L / 2, B / 2 + band), f(-L / 2, B / 2 + band)});
    s.Area({f(-L / 2, -B / 2 - band), f(L / 2, -B / 2 - band), f(L / 2, -B / 2), f(-L / 2, -B / 2)});
    s.Line(f(-L / 2, B / 2), f(L / 2, B / 2));
    s.Line(f(-L / 2, -B / 2), f(L / 2, -B / 2));
    s.CentreLine(f(-L / 2 - 5, 0), f(L / 2 + 5, 0));
    CentreMark(s, f(0, 0), 4);
    s.Dimension(f(-L / 2, B / 2), f(L / 2, B / 2), band + 7, "L", st.field == CSlotDlg::IDC_LENGTH);
    s.Dimension(f(L / 2, -B / 2), f(L / 2, B / 2), -8, "B", st.field == CSlotDlg::IDC_BREADTH);
    s.CentreLine(f(0, 0), f(0, 0) + QPointF(40, 0));
    Angle(s, f(0, 0), 30, 0, 20, "A", st.field == CSlotDlg::IDC_ANGLE);
}

// The slot as it is cut: a block with the slot running through it.
void SlotSolid(QPainter&, Sketch& s, const shapeui::PictureState& st)
{
    const QPointF d(34, -24);  // the receding direction
    const double l = 14, a = 50, b = 78, r = 112, top = 50, floor = 72, base = 94;
    // The faces seen from the front, the right and above.
    s.Area({{l, top}, {a, top}, {a, floor}, {b, floor}, {b, top}, {r, top}, {r, base}, {l, base}});
    s.Area({QPointF(r, top), QPointF(r, base), QPointF(r, base) + d, QPointF(r, top) + d});
    s.Area({QPointF(l, top), QPointF(a, top), QPointF(a, top) + d, QPointF(l, top) + d});
    s.Area({QPointF(b, top), QPointF(r, top), QPointF(r, top) + d, QPointF(b, top) + d});
    s.Area({QPointF(a, top), QPointF(a, floor), QPointF(a, floor) + d, QPointF(a, top) + d});
    s.Area({QPointF(a, floor), QPointF(b, floor), QPointF(b, floor) + d, QPointF(a, floor) + d});
    s.Dimension({a, top}, {b, top}, 22, "B", st.field == CSlotDlg::IDC_BREADTH);
    s.Dimension(QPointF(r, base), QPointF(r, base) + d, -8, "L", st.field == CSlotDlg::IDC_LENGTH);
}

// The track: two straight sides joined by half circles, turned about its centre.
void Track(QPainter&, Sketch& s, const shapeui::PictureState& st)
{
    const double L = 66, r = 20;
    const double turn = 20;
    const Turned f{{78, 52}, turn};
    std::vector<QPointF> outline;
    for (int k = 0; k <= 16; ++k) {
        const double a = -90.0 + 180.0 * k / 16.0;
        outline.push_back(f(L / 2, 0) + Dir(turn + a) * r);
    }
    for (int k = 0; k <= 16; ++k) {
        const double a = 90.0 + 180.0 * k / 16.0;
        outline.push_back(f(-L / 2, 0) + Dir(turn + a) * r);
    }
    s.Area(PathOf(outline));
    s.CentreLine(f(-L / 2 - r - 4, 0), f(L / 2 + r + 4, 0));
    CentreMark(s, f(-L / 2, 0), 4);
    CentreMark(s, f(L / 2, 0), 4);
    s.Dimension(f(-L / 2, 0), f(L / 2, 0), -(r + 8), "L", st.field == CTrackDlg::IDC_LENGTH);
    s.RadiusDimension(f(L / 2, 0), r, turn + 70, "R", st.field == CTrackDlg::IDC_RADIUS);
    s.CentreLine(f(-L / 2, 0), f(-L / 2, 0) + QPointF(36, 0));
    Angle(s, f(-L / 2, 0), 26, 0, turn, "A", st.field == CTrackDlg::IDC_ANGLE);
}

// The groove in section, external: the surface at the top, the material
// below, the sides leaning by the side angle from the normal of the
// surface, top and base corners rounded or chamfered as chosen.
void GrooveDimensions(QPainter&, Sketch& s, const shapeui::PictureState& st)
{
    const double surface = 30, depth = 40, width = 36, angle = 20;
    const double t = std::tan(angle * kPi / 180.0) * depth;
    const QPointF p0(104, surface), p1(p0.x() - t, surface + depth), p2(p1.x() - width, p1.y()),
        p3(p2.x() - t, surface);
    const bool topChamfer = (st.choice & 1) != 0, baseChamfer = (st.choice & 2) != 0;
    const double topSize = 7, baseSize = 6;
    const std::vector<Corner> corners = {
        {{0, surface}}, {p3, topSize, topChamfer}, {p2, baseSize, baseChamfer}, {p1, baseSize, baseChamfer},
        {p0, topSize, topChamfer}, {{160, surface}}, {{160, 100}}, {{0, 100}}};
    s.Area(PathOf(Outline(corners, true)));
    const bool depthOn = st.field == CGrooveDlg::IDC_DEPTH;
    s.Dimension({86, p1.y()}, {86, surface}, 0, "D", depthOn);
    s.Dimension(p2, p1, -14, "W", st.field == CGrooveDlg::IDC_WIDTH);
    s.CentreLine(p0, {p0.x(), p1.y() + 2});
    Angle(s, p0, 30, AngleOf(p1 - p0), angle, "A", st.field == CGrooveDlg::IDC_SIDE_ANGLE);
    const QPointF topCorner = CornerMid({0, surface}, corners[1], p2);
    Leader(s, topCorner + QPointF(-18, -16), topCorner, "T", st.field == CGrooveDlg::IDC_TOP);
    const QPointF baseCorner = CornerMid(p3, corners[2], p1);
    Leader(s, baseCorner + QPointF(14, -20), baseCorner, "B", st.field == CGrooveDlg::IDC_BASE);
}

// A small picture of a groove type: the part in half section above its
// axis (or the bore's axis below the bore), the notch cut from the side the
// type names.
void GrooveType(QPainter&, Sketch& s, int bitmapId, bool chosen)
{
    switch (bitmapId) {
    case shapeui::kGrooveExternalPicture:  // into the outside diameter, from above
        s.Area({{8, 34}, {38, 34}, {38, 58}, {62, 58}, {62, 34}, {92, 34}, {92, 84}, {8, 84}});
        s.CentreLine({2, 90}, {98, 90});
        break;
    case shapeui::kGrooveInternalPicture:  // into the bore, from below
        s.Area({{8, 14}, {92, 14}, {92, 62}, {62, 62}, {62, 38}, {38, 38}, {38, 62}, {8, 62}});
        s.CentreLine({2, 90}, {98, 90});
        break;
    case shapeui::kGrooveRightFacePicture:  // into the right face, from the right
        s.Area({{8, 14}, {70, 14}, {70, 38}, {46, 38}, {46, 62}, {70, 62}, {70, 84}, {8, 84}});
        s.CentreLine({2, 90}, {98, 90});
        break;
    default:  // into the left face, from the left
        s.Area({{30, 14}, {92, 14}, {92, 84}, {30, 84}, {30, 62}, {54, 62}, {54, 38}, {30, 38}});
        s.CentreLine({2, 90}, {98, 90});
        break;
    }
    s.Frame(chosen);
}

// The polygon in its enclosing circle: the lowest side turned by the
// rotation angle from the horizontal, the corners rounded.
void Polygon(QPainter&, Sketch& s, const shapeui::PictureState& st)
{
    const QPointF c(68, 50);
    const double R = 40, turn = 20, r = 5;
    const int n = 6;
    std::vector<Corner> corners;
    for (int k = 0; k < n; ++k)
        corners.push_back({c + Dir(270.0 - 180.0 / n + 360.0 * k / n + turn) * R, r});
    s.Area(PathOf(Outline(corners, true)));
    s.Circle(c, R);
    CentreMark(s, c, 5);
    s.Dimension(c + Dir(200) * R, c + Dir(20) * R, 0, "D",
                st.field == CPolygonDlg::IDC_DIAMETER);
    s.Dimension(corners[2].p, corners[3].p, -10, "S", st.field == CPolygonDlg::IDC_SIDE);
    const QPointF corner = CornerMid(corners[3].p, corners[4], corners[5].p);
    Leader(s, corner + Dir(160) * 20, corner, "R", st.field == CPolygonDlg::IDC_RADIUS);
    const QPointF low = corners[0].p;
    s.CentreLine(low, low + QPointF(62, 0));
    Angle(s, low, 30, 0, turn, "A", st.field == CPolygonDlg::IDC_ANGLE);
    s.Label({128, 12}, "n = 6", st.field == CPolygonDlg::IDC_SIDES);
}

// The circular face ring: the band between the outer circle and the inner one.
void CircularRing(QPainter&, Sketch& s, const shapeui::PictureState& st)
{
    const QPointF c(62, 50);
    const double outer = 44, inner = 26;
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, inner, inner);
    s.Area(ring);
    CentreMark(s, c, inner + 4);
    s.Dimension(c + Dir(210) * outer, c + Dir(30) * outer, 0, "D",
                st.field == CCircularRingDlg::IDC_DIAMETER);
    const bool widthOn = st.field == CCircularRingDlg::IDC_WIDTH;
    s.Dimension(c + Dir(-35) * inner, c + Dir(-35) * outer, 0, "", widthOn);
    DimensionLetter(s, c + Dir(-35) * (outer + 9), "W", widthOn);
}

// The circular face ring as a solid part: a thick washer.
void CircularRingSolid(QPainter& painter, Sketch& s, const shapeui::PictureState&)
{
    const QPointF c(78, 38);
    std::vector<QPointF> outer, inner;
    for (int k = 0; k < 48; ++k) {
        const double a = 2 * kPi * k / 48;
        outer.push_back(c + QPointF(std::cos(a) * 56, std::sin(a) * 24));
        inner.push_back(c + QPointF(std::cos(a) * 32, std::sin(a) * 13.7));
    }
    Solid(painter, s, outer, inner, 22);
}

// The rectangular face ring as a solid part: a rectangular frame.
void RectRingSolid(QPainter& painter, Sketch& s, const shapeui::PictureState&)
{
    const QPointF front(26, 68), back(30, -46);  // back: the receding side of the top face
    const double L = 92, B = 50, w = 10, height = 14;
    const auto at = [&](double u, double v) { return front + QPointF(u, 0) + back * (v / B); };
    Solid(painter, s, {at(0, 0), at(L, 0), at(L, B), at(0, B)},
          {at(w, w), at(L - w, w), at(L - w, B - w), at(w, B - w)}, height);
    for (double u : {0.0, L}) s.Line(at(u, 0), at(u, 0) + QPointF(0, height));
}

// The rectangular face ring: the band between two rectangles a ring width
// apart, turned about its centre.
void RectRing(QPainter&, Sketch& s, const shapeui::PictureState& st)
{
    const double L = 90, B = 50, w = 12;
    const Turned f{{80, 50}, 20};
    QPainterPath ring = PathOf({f(-L / 2, -B / 2), f(L / 2, -B / 2), f(L / 2, B / 2), f(-L / 2, B / 2)});
    ring.addPath(PathOf({f(-L / 2 + w, -B / 2 + w), f(L / 2 - w, -B / 2 + w), f(L / 2 - w, B / 2 - w),
                         f(-L / 2 + w, B / 2 - w)}));
    s.Area(ring);
    CentreMark(s, f(0, 0), 5);
    s.Dimension(f(-L / 2, B / 2), f(L / 2, B / 2), 7, "L", st.field == CRectRingDlg::IDC_LENGTH);
    s.Dimension(f(L / 2, -B / 2), f(L / 2, B / 2), -7, "B", st.field == CRectRingDlg::IDC_BREADTH);
    const bool widthOn = st.field == CRectRingDlg::IDC_WIDTH;
    s.Dimension(f(-L / 2, 0), f(-L / 2 + w, 0), 0, "", widthOn);
    DimensionLetter(s, f(-L / 2 - 8, 0), "W", widthOn);
    const QPointF low = f(-L / 2, -B / 2);
    s.CentreLine(low, low + QPointF(62, 0));
    Angle(s, low, 44, 0, 20, "A", st.field == CRectRingDlg::IDC_ANGLE);
}

}  // namespace detail_ShapePictures

namespace shapeui {

namespace dsp = detail_ShapePictures;

bool PaintShapePicture(QPainter& painter, const QRect& area, int bitmapId, const PictureState& state)
{
    using Draw = void (*)(QPainter&, platform::Sketch&, const PictureState&);
    Draw draw = nullptr;
    switch (bitmapId) {
    case kRectanglePicture: draw = dsp::Rectangle; break;
    case kClampPicture: draw = dsp::Clamp; break;
    case kSlotPicture: draw = dsp::Slot; break;
    case kSlotSolidPicture: draw = dsp::SlotSolid; break;
    case kTrackPicture: draw = dsp::Track; break;
    case kGrooveDimensionsPicture: draw = dsp::GrooveDimensions; break;
    case kPolygonPicture: draw = dsp::Polygon; break;
    case kCircularRingPicture: draw = dsp::CircularRing; break;
    case kRectRingPicture: draw = dsp::RectRing; break;
    case kCircularRingSolidPicture: draw = dsp::CircularRingSolid; break;
    case kRectRingSolidPicture: draw = dsp::RectRingSolid; break;
    case kGrooveExternalPicture:
    case kGrooveInternalPicture:
    case kGrooveRightFacePicture:
    case kGrooveLeftFacePicture: break;
    default: return false;
    }
    if (area.isEmpty()) return false;
    painter.save();
    painter.setClipRect(area);
    if (draw == nullptr) {
        platform::Sketch sketch(painter, area);
        sketch.Fill();
        dsp::GrooveType(painter, sketch, bitmapId, state.choice == 1);
    } else {
        platform::Sketch sketch(painter, area, 160.0, 100.0);
        sketch.Fill();
        draw(painter, sketch, state);
    }
    painter.restore();
    return true;
}

platform::PictureControl* AddShapePicture(platform::Dialog& dialog, int bitmapId, QSize size,
                                          std::function<int()> choice)
{
    platform::Dialog* owner = &dialog;
    auto* control = new platform::PictureControl(
        [owner, choice](QPainter& painter, const QRect& area, int id) {
            PictureState state;
            state.field = owner->GetHighlightedControl();
            state.choice = choice ? choice() : 0;
            PaintShapePicture(painter, area, id, state);
        },
        size);
    control->SetBitmap(bitmapId);
    dialog.AddControl(bitmapId, control);
    // The highlighted dimension follows the field the user is in.
    QObject::connect(qApp, &QApplication::focusChanged, control, [control] { control->update(); });
    return control;
}

void RefreshShapePicture(platform::Dialog& dialog, int bitmapId)
{
    if (QWidget* control = dialog.GetDlgItem(bitmapId)) control->update();
}

}  // namespace shapeui
