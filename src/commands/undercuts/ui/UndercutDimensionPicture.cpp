/*
 * Draws the dimensioned sketch of one undercut type and stands the entry fields beside the
 * dimensions they belong to. A table holds the marks of each type in the units of its sketch, and
 * a mapping fitted to sketch and marks turns them into window pixels. Attaching a field or
 * resizing the widget lays out all the fields again and stores where each group went; painting
 * then reads those groups to start leaders and tie lines from them. Layout and painting work out
 * the mapping separately, so both must use the same margins and points. A field and its mark are
 * matched only by equal text.
 */
#include "commands/undercuts/ui/UndercutDimensionPicture.h"

#include <QFont>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

#include "commands/undercuts/ui/UndercutPictures.h"
#include "geometry/objects/undercuts/CTavUndercut.h"

namespace detail_UndercutDimensionPicture {

using Mark = UndercutDimensionMark;

// Index of D3 in the type table. UndercutTypeSketch tests for it by name because its sketch is the
// text below and is not loaded by script number.
constexpr int kD3 = 13;
constexpr double kPi = 3.14159265358979323846;
const QColor kDimension(0, 220, 255);

// D3 has no picture script: the single arc it cuts into the line, in the
// frame of D4's sketch.
constexpr const char* kD3Sketch =
    "D3 UNDERCUT_BEGIN LINE 223.185 74.256 142.724 74.256 ARC 114.44 84.256 30 199.47 340.53 "
    "LINE 5.695 74.256 86.156 74.256 UNDERCUT_END";

// Both ends of the measured distance are in sketch units, and the order of the ends does not
// matter to the drawing.
Mark Aligned(double x1, double y1, double x2, double y2, const char* label)
{
    return {Mark::Aligned, x1, y1, x2, y2, 0, label};
}
// The element number counts from 1 along the sketch and travels in the first coordinate as a
// double, so the users of the mark cast it back to int.
Mark Radius(int element, const char* label) { return {Mark::Radius, double(element), 0, 0, 0, 0, label}; }
// The vertex comes first, then the two directions in degrees, counter-clockwise with y upwards,
// then the radius of the arc. Code below takes the plain mean of the two directions, so `from`
// must be below `to` with no wrap past 360.
Mark Angle(double x, double y, double from, double to, double r, const char* label)
{
    return {Mark::Angle, x, y, from, to, r, label};
}
Mark CentreLine(double x1, double y1, double x2, double y2) { return {Mark::CentreLine, x1, y1, x2, y2, 0, ""}; }
// The name's end comes first and the point the arrow touches second; PlaceOf relies on this order
// to push the name away from the target.
Mark Leader(double lx, double ly, double tx, double ty, const char* label)
{
    return {Mark::Leader, lx, ly, tx, ty, 0, label};
}

// The dimensions of each type on its sketch, named as its fields.
std::vector<Mark> MarksOf(int type)
{
    // Each name must equal the text passed to AttachField, "Depth D1" included, or the field finds
    // no mark. Radius numbers depend on the order of the elements in the type's sketch, so
    // reordering a script moves them to another element.
    switch (type) {
    case 0:  // S1: R1 between the face and the bottom, R2 at the flank's foot
        // Depth D1 spans 68 - 40 = 28 units, and the leader of D2 ends on the same bottom, y = 40.
        // A1 opens from 180 to 225 degrees, 45 in all.
        return {Aligned(60, 80, 178, 80, "L1"), Aligned(205, 68, 205, 40, "Depth D1"),
                Angle(178, 68, 180, 225, 18, "A1"), Radius(5, "R1"), Radius(3, "R2"),
                Leader(120, 20, 120, 40, "Diameter D2")};
    case 1:  // S2
        return {Aligned(60, 80, 178, 80, "L1"), Aligned(52.29, 30, 60, 30, "L2"),
                Aligned(205, 68, 205, 40, "Depth D1"), Angle(178, 68, 180, 225, 18, "A1"),
                Angle(60, 91.84, 257, 270, 24, "A2"), Radius(3, "R1"), Radius(5, "R2"),
                Leader(120, 20, 120, 40, "Diameter D2")};
    case 2:  // S3
        return {Aligned(160, 70, 160, 14.14, "Depth D1"), Angle(130, 70, 180, 243.5, 18, "A1"),
                Radius(3, "R1"), Leader(86, -2, 86, 14.14, "Diameter D2")};
    case 3:  // S4
        return {Aligned(69.94, 60, 80, 60, "L2"), Aligned(140, 20, 140, 9.94, "Depth D1"),
                Radius(2, "R1"), Leader(92, -8, 92, 9.94, "Diameter D2")};
    case 4:  // S5
        return {Aligned(60, 8, 130, 8, "L1"), Aligned(60, 95, 70, 95, "L2"), Aligned(45, 20, 45, 80, "L3"),
                Aligned(180, 30, 180, 20, "Depth D1"), Radius(2, "R1"), Radius(4, "R2"), Radius(6, "R3"),
                Leader(100, -4, 100, 20, "Diameter D2")};
    case 5:  // S6
        return {Aligned(70, 8, 160, 8, "L1"), Aligned(49.5, 95, 70, 95, "L2"),
                Aligned(190, 30, 190, 20, "Depth D1"), Radius(2, "R1"), Radius(4, "R2"),
                Leader(110, -4, 110, 20, "Diameter D2")};
    case 6:  // S7
        return {Aligned(70, 8, 150, 8, "L1"), Aligned(50, 95, 70, 95, "L2"),
                Aligned(180, 40, 180, 20, "Depth D1"), Angle(150, 40, 180, 233, 18, "A1"), Radius(3, "R1"),
                Radius(5, "R2"), Leader(100, -4, 100, 20, "Diameter D2")};
    case 7:  // S8
        return {Aligned(60, 8, 130, 8, "L1"), Aligned(180, 30, 180, 20, "Depth D1"), Radius(2, "R1"),
                Radius(4, "R2"), Leader(100, -4, 100, 20, "Diameter D2")};
    case 8:  // S9
        return {Aligned(45, 20, 45, 80, "H1"), Aligned(60, 95, 70, 95, "L2"), Radius(2, "R1"),
                Radius(4, "R2")};
    case 9:  // S10: A1 leans the slot's axis from the vertical
        // The slanted centre line runs 31.8 across and 31.8 up, thus at 45 degrees, which is where
        // A1 starts; the other one is upright, where A1 ends at 90.
        return {Aligned(90, 35, 65, 60, "H1"), Aligned(49.8, 95, 75, 95, "L2"),
                Aligned(150, 45, 150, 19.8, "Depth D1"), CentreLine(67.5, 37.5, 67.5, 80),
                CentreLine(67.5, 37.5, 99.3, 69.3), Angle(67.5, 37.5, 45, 90, 26, "A1"),
                Leader(67.5, -4, 67.5, 19.8, "Diameter D2")};
    case 10:  // S11: A1 leans the slot's axis from the vertical, A2 opens the walls
        // A2 runs from 34.22 to 56.79 degrees, and its middle, 45.5, is the direction of the
        // slanted centre line, so the axis halves the opening. Change one of these and the others
        // have to follow.
        return {Aligned(54.4, 95, 75, 95, "L2"), Aligned(150, 45, 150, 23.7, "Depth D1"),
                CentreLine(66, 35.25, 66, 80), CentreLine(66, 35.25, 97.5, 67.35),
                Angle(66, 35.25, 45.5, 90, 26, "A1"), Angle(25.45, -5.7, 34.22, 56.79, 70, "A2"),
                Radius(3, "R1"), Leader(66, 2, 66, 23.7, "Diameter D2")};
    // The angles follow from the points. From (153.24, 74.26) to the foot is 5.81 left and 18
    // down, which is 252 degrees; from (61.6, 31.65) to the foot is 85.83 right and 24.61 up,
    // which is 16 degrees.
    case 11:  // D1: L1, D1 and D2 are measured at the foot of the inclined
              // flank (147.43, 56.26), where it meets the tilted bottom; A1
              // leans the flank from the line's normal.
        return {Aligned(51.39, 86, 147.43, 86, "L1"), CentreLine(147.43, 56.26, 147.43, 90),
                Aligned(180, 74.26, 180, 56.26, "Depth D1"), CentreLine(147.43, 56.26, 185, 56.26),
                CentreLine(153.24, 74.26, 153.24, 38), Angle(153.24, 74.26, 252, 270, 30, "A1"),
                Angle(61.6, 31.65, 0, 16, 30, "A2"), Radius(3, "R1"), Radius(5, "R2"),
                Leader(115, 8, 147.43, 56.26, "Diameter D2")};
    case 12:  // D2
        return {Aligned(53.24, 86, 153.2, 86, "L1"), Aligned(30, 74.26, 30, 49.25, "Depth D1"),
                Angle(153.2, 74.26, 180, 220, 18, "A1"), Radius(3, "R1"), Radius(5, "R2"),
                Leader(97, 28, 97, 49.25, "Diameter D2")};
    case kD3:
        // These numbers come from kD3Sketch: the arc's lowest point is 84.256 - 30 = 54.256, and
        // the arc is the second element, between the two lines.
        return {Aligned(30, 74.26, 30, 54.26, "Depth D1"), Radius(2, "R1"),
                Leader(114.44, 34, 114.44, 54.26, "Diameter D2")};
    case 14:  // D4
        return {Aligned(53.24, 86, 153.23, 86, "L1"), Aligned(30, 74.26, 30, 54.26, "Depth D1"),
                Radius(2, "R1"), Leader(103, 34, 103, 54.26, "Diameter D2")};
    // An unknown type has no marks; UndercutTypeSketch likewise returns an empty sketch for an
    // index out of range.
    default: return {};
    }
}

rxyzcoord_record Pt(double x, double y) { return {x, y, 0.0}; }

double Rad(double degrees) { return degrees * kPi / 180.0; }

// The arc element's point halfway round and the way out from its centre.
bool ArcMiddle(const std::vector<UndercutPictureElement>& sketch, int element, double& x, double& y, double& angle)
{
    // False for a number outside the sketch or one that names a line. Callers then leave the
    // radius out of the picture.
    if (element < 1 || element > static_cast<int>(sketch.size()) || !sketch[element - 1].isArc)
        return false;
    const arctype_record& arc = sketch[element - 1].arc;
    // Adding 720 before the remainder keeps the sweep positive for an arc that passes zero: from
    // 300 to 30 degrees gives 450, then 90.
    double sweep = std::fmod(arc.end_angle - arc.start_angle + 720.0, 360.0);
    // Equal start and end angles stand for a full circle, not for an empty arc.
    if (sweep < 1e-9)
        sweep = 360.0;
    // For the arc of D3 the sweep is 340.53 - 199.47 = 141.06, so the middle lies at 270 degrees,
    // the bottom point (114.44, 54.256).
    angle = Rad(arc.start_angle + sweep / 2.0);
    x = arc.cx + arc.radius * std::cos(angle);
    y = arc.cy + arc.radius * std::sin(angle);
    return true;
}

constexpr double kRadiusLeader = 16.0;

// The point an angle's name is drawn at (sketch units).
rxyzcoord_record AngleNamePoint(const Mark& m)
{
    // The name stands on the bisector at 1.6 times the arc's radius, clear of the arc itself. A1
    // of S1 has its middle at 202.5 degrees and radius 18, so its name goes 28.8 units from the
    // vertex, near (151.4, 57).
    const double mid = Rad((m.c + m.d) / 2.0);
    return Pt(m.a + 1.6 * m.e * std::cos(mid), m.b + 1.6 * m.e * std::sin(mid));
}

// The points each mark needs inside the picture (its ends and its label).
std::vector<rxyzcoord_record> PointsOf(const std::vector<Mark>& marks, const std::vector<UndercutPictureElement>& sketch)
{
    std::vector<rxyzcoord_record> points;
    for (const Mark& m : marks) {
        switch (m.kind) {
        case Mark::Aligned:
        case Mark::Leader:
        case Mark::CentreLine:
            points.push_back(Pt(m.a, m.b));
            points.push_back(Pt(m.c, m.d));
            break;
        case Mark::Angle:
            points.push_back(AngleNamePoint(m));
            break;
        case Mark::Radius: {
            double x = 0, y = 0, a = 0;
            // The start of a radius leader lies 16 units from the arc towards its centre, and past
            // the centre when the radius is smaller. DrawMark computes the same point, so the two
            // must change together.
            if (ArcMiddle(sketch, static_cast<int>(m.a), x, y, a))
                points.push_back(Pt(x - kRadiusLeader * std::cos(a), y - kRadiusLeader * std::sin(a)));
            break;
        }
        }
    }
    return points;
}

// Room kept round the sketch for the fields that stand at its edges.
constexpr int kMarginX = 48;
constexpr int kMarginY = 30;
constexpr int kFieldWidth = 64;
constexpr int kGap = 4;
// How far from its dimension a field may stand.
constexpr int kFarthest = 60;

std::function<QPointF(double, double)> MapOf(const QRect& rect, const std::vector<UndercutPictureElement>& sketch,
                                             const std::vector<Mark>& marks, bool withFields)
{
    // Pixels kept free at the edges, wider when fields have to fit there. paintEvent repeats both
    // sets of margins; if they differ, the fields no longer stand at the dimensions drawn.
    const QRect inner = withFields ? rect.adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY)
                                   : rect.adjusted(36, 12, -36, -12);
    return WorldToWindow(inner, sketch, PointsOf(marks, sketch));
}

// Where a mark's name goes: the point it stands beside and the way from
// that point it would best go (an upright dimension's name to its side, a
// horizontal one's above it, an angle's outside its arc, a fillet's inside
// it, a leader's beyond its end).
struct NamePlace {
    QPointF anchor;
    // A unit vector in window pixels, so y grows downwards and (0, -1) means up.
    QPointF direction;
};

QPointF Unit(const QPointF& v)
{
    const double length = std::hypot(v.x(), v.y());
    // Two points that coincide give no direction, so the name goes straight up and the division by
    // zero is avoided.
    return length < 1e-9 ? QPointF(0.0, -1.0) : v / length;
}

NamePlace PlaceOf(const Mark& m, const std::vector<UndercutPictureElement>& sketch,
                  const std::function<QPointF(double, double)>& map, double middleX)
{
    switch (m.kind) {
    case Mark::Aligned: {
        const QPointF a = map(m.a, m.b), b = map(m.c, m.d), mid = (a + b) / 2.0;
        // Judged on the mapped points, by the larger extent; equal extents count as horizontal.
        const bool upright = std::fabs(b.x() - a.x()) < std::fabs(b.y() - a.y());
        // An upright one is named on the side away from the middle of the picture.
        if (upright)
            return {mid, QPointF(mid.x() < middleX ? -1.0 : 1.0, 0.0)};
        return {mid, QPointF(0.0, -1.0)};
    }
    case Mark::Leader: {
        const QPointF label = map(m.a, m.b);
        // Points from the target through the name's end, so a field moves further out along the
        // leader and not back over the profile.
        return {label, Unit(label - map(m.c, m.d))};
    }
    case Mark::Angle: {
        const double mid = Rad((m.c + m.d) / 2.0);
        // The sine changes sign because sketch angles count with y upwards while window y grows
        // downwards.
        return {map(m.a + m.e * std::cos(mid), m.b + m.e * std::sin(mid)), QPointF(std::cos(mid), -std::sin(mid))};
    }
    case Mark::Radius: {
        double x = 0, y = 0, a = 0;
        if (!ArcMiddle(sketch, static_cast<int>(m.a), x, y, a))
            return {QPointF(), QPointF(0.0, -1.0)};
        // Towards the arc's centre: the outward direction (cos, sin) is reversed, and the flip of
        // y then makes the second part positive again.
        return {map(x, y), QPointF(-std::cos(a), std::sin(a))};
    }
    case Mark::CentreLine: break;
    }
    return {QPointF(), QPointF(0.0, -1.0)};
}

// Points along everything the picture draws that a field must not cover:
// the profile, the dimension lines and arcs, the centre lines.
std::vector<QPointF> DrawnPoints(const std::vector<UndercutPictureElement>& sketch, const std::vector<Mark>& marks,
                                 const std::function<QPointF(double, double)>& map)
{
    std::vector<QPointF> points;
    auto along = [&points](const QPointF& a, const QPointF& b) {
        // One point for about two pixels of length, close enough that the rectangle tested in
        // PlaceFields, widened by two pixels on each side, does not slip between them. At least
        // one step is taken, so a line of no length does not divide by zero.
        const int n = std::max(1, static_cast<int>(std::hypot(b.x() - a.x(), b.y() - a.y()) / 2.0));
        for (int i = 0; i <= n; ++i)
            points.push_back(a + (b - a) * (double(i) / n));
    };
    // Follows the arc as 48 chords, 7.5 degrees each for a full circle, and maps each point on its
    // own, so the flip of y needs no care here.
    auto round = [&](double cx, double cy, double r, double from, double sweep) {
        QPointF last = map(cx + r * std::cos(Rad(from)), cy + r * std::sin(Rad(from)));
        for (int i = 1; i <= 48; ++i) {
            const double t = Rad(from + sweep * i / 48.0);
            const QPointF next = map(cx + r * std::cos(t), cy + r * std::sin(t));
            along(last, next);
            last = next;
        }
    };
    for (const UndercutPictureElement& e : sketch) {
        if (!e.isArc) {
            along(map(e.start.x, e.start.y), map(e.end.x, e.end.y));
            continue;
        }
        double sweep = std::fmod(e.arc.end_angle - e.arc.start_angle + 720.0, 360.0);
        round(e.arc.cx, e.arc.cy, e.arc.radius, e.arc.start_angle, sweep < 1e-9 ? 360.0 : sweep);
    }
    // Leaders and radii are left out because, beside a field, their lines start at the field's
    // group, and that is placed only after these points are known.
    for (const Mark& m : marks) {
        if (m.kind == Mark::Aligned || m.kind == Mark::CentreLine)
            along(map(m.a, m.b), map(m.c, m.d));
        else if (m.kind == Mark::Angle)
            round(m.a, m.b, m.e, m.c, m.d - m.c);
    }
    return points;
}

QRectF Centred(const QPointF& centre, double w, double h) { return QRectF(centre.x() - w / 2.0, centre.y() - h / 2.0, w, h); }

// The point of the rectangle nearest to p (p itself when inside).
QPointF Nearest(const QRect& r, const QPointF& p)
{
    // QRect::right() is the last pixel inside, so the outer edge is one further: a rectangle 64
    // wide at 10 has right() 73 and its edge at 74.
    return QPointF(std::clamp(p.x(), double(r.left()), double(r.right() + 1)),
                   std::clamp(p.y(), double(r.top()), double(r.bottom() + 1)));
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    // Each stroke of the head is 6 pixels long and turned 2.7 radians, about 155 degrees, from the
    // line's direction, so it runs back some 25 degrees to either side.
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    for (double turn : {2.7, -2.7})
        p.drawLine(to, to + QPointF(6.0 * std::cos(a + turn), 6.0 * std::sin(a + turn)));
}

void Text(QPainter& p, QPointF at, const std::string& label)
{
    const QString text = QString::fromStdString(label);
    // The given point is the centre of the text, not its left end or baseline; the offsets in
    // DrawMark count on that.
    const QRectF box(at.x() - 60, at.y() - 8, 120, 16);
    p.drawText(box, Qt::AlignCenter, text);
}

// A mark's lines, and its name where `group` is empty (no field stands by
// it). Beside a field the leaders start at the field's group, and a group
// that a neighbour pushed off its place is tied to its dimension by a line.
void DrawMark(QPainter& p, const Mark& m, const std::vector<UndercutPictureElement>& sketch,
              const std::function<QPointF(double, double)>& map, double middleX, const QRect& group,
              bool moved)
{
    // An empty rectangle is the sign that no field is attached, and the mark then writes its own
    // name.
    const bool attached = !group.isEmpty();
    QPointF tie;  // the point of the dimension a moved group is tied to
    switch (m.kind) {
    case Mark::Aligned: {
        const QPointF a = map(m.a, m.b), b = map(m.c, m.d), mid = (a + b) / 2.0;
        // Two arrows from the middle outwards make one line with a head at both ends.
        Arrow(p, mid, a);
        Arrow(p, mid, b);
        tie = mid;
        if (!attached) {
            const NamePlace place = PlaceOf(m, sketch, map, middleX);
            // The text is centred, so a name at the side must move by about half its width: 6 +
            // 3.2 pixels per letter, which is 12.4 for "L1" and 31.6 for "Depth D1".
            Text(p, place.direction.x() != 0.0 ? mid + QPointF(place.direction.x() * (6 + 3.2 * m.label.size()), 0)
                                               : mid + QPointF(0, -9),
                 m.label);
        }
        break;
    }
    case Mark::Leader: {
        const QPointF label = map(m.a, m.b), target = map(m.c, m.d);
        if (attached) {
            // No arrow is drawn when the group already covers the target, since it would have no
            // visible length.
            if (!group.contains(target.toPoint()))
                Arrow(p, Nearest(group, target), target);
        } else {
            // The line starts 8 pixels from the name's centre on the side of the target, at the
            // edge of the 16 pixel high text box, so it does not cross the letters.
            Arrow(p, label + QPointF(0, label.y() > target.y() ? -8 : 8), target);
            Text(p, label, m.label);
        }
        break;
    }
    case Mark::Angle: {
        const QPointF centre = map(m.a, m.b);
        // The pixel radius is measured along x only, and the arc is drawn in a square, so this
        // counts on a mapping that scales both directions alike.
        const double r = std::fabs(map(m.a + m.e, m.b).x() - centre.x());
        // Qt takes sixteenths of a degree, counter-clockwise from three o'clock, which agrees with
        // the sketch's angles. From 180 to 225 degrees becomes a start of 2880 and a span of 720.
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), static_cast<int>(m.c * 16),
                  static_cast<int>((m.d - m.c) * 16));
        const double mid = Rad((m.c + m.d) / 2.0);
        tie = map(m.a + m.e * std::cos(mid), m.b + m.e * std::sin(mid));
        if (!attached) {
            const rxyzcoord_record at = AngleNamePoint(m);
            Text(p, map(at.x, at.y), m.label);
        }
        break;
    }
    case Mark::Radius: {
        double x = 0, y = 0, a = 0;
        if (!ArcMiddle(sketch, static_cast<int>(m.a), x, y, a))
            break;
        const QPointF from = map(x - kRadiusLeader * std::cos(a), y - kRadiusLeader * std::sin(a));
        const QPointF onArc = map(x, y);
        if (attached) {
            if (!group.contains(onArc.toPoint()))
                Arrow(p, Nearest(group, onArc), onArc);
        } else {
            Arrow(p, from, onArc);
            Text(p, from + QPointF(0, -9), m.label);
        }
        break;
    }
    case Mark::CentreLine: {
        // The solid pen is put back afterwards because the marks that follow use the same painter.
        const QPen solid = p.pen();
        QPen dashed = solid;
        dashed.setStyle(Qt::DashDotLine);
        p.setPen(dashed);
        p.drawLine(map(m.a, m.b), map(m.c, m.d));
        p.setPen(solid);
        break;
    }
    }
    // Leaders and radii need no tie, as their arrow already joins the group to the dimension.
    if (attached && moved && m.kind != Mark::Leader && m.kind != Mark::Radius && !group.contains(tie.toPoint()))
        p.drawLine(Nearest(group, tie), tie);
}

}  // namespace detail_UndercutDimensionPicture

std::vector<UndercutPictureElement> UndercutTypeSketch(int typeIndex)
{
    // Must come before the range check: 13 lies within 0 to 14 and would otherwise go on to the
    // script lookup.
    if (typeIndex == detail_UndercutDimensionPicture::kD3)
        return ParsePictureScript(detail_UndercutDimensionPicture::kD3Sketch, 0);
    if (typeIndex < 0 || typeIndex > 14)
        return {};
    return LoadPictureScript(static_cast<unsigned>(GetUndercutTypeInfo(typeIndex).script), 0);
}

std::vector<UndercutDimensionMark> UndercutTypeDimensions(int typeIndex)
{
    return detail_UndercutDimensionPicture::MarksOf(typeIndex);
}

CUndercutParameterPicture::CUndercutParameterPicture(int typeIndex, QWidget* parent)
    : QWidget(parent), m_nTypeIndex(typeIndex)
{
    // Enough for a picture without fields; AttachField raises it to at least 680 by 400.
    setMinimumSize(340, 210);
}

void CUndercutParameterPicture::AttachField(const std::string& dimension, QWidget* field, QWidget* label)
{
    // Without a field nothing is attached, not even a label that was given.
    if (field == nullptr)
        return;
    // The picture becomes the Qt parent and so deletes the field with itself. Qt hides a widget
    // that changes its parent, so one attached while the picture is already visible must be shown
    // by the caller.
    field->setParent(this);
    if (label != nullptr) {
        label->setParent(this);
        // A plain text on a tag of the window's colour, readable on the
        // black picture in its own colours (and in the hint colour).
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Window);
    }
    Field f;
    f.dimension = dimension;
    f.field = field;
    f.label = label;
    // The order of attaching is the order of placing: earlier fields get the first choice of room,
    // and later ones have to avoid them.
    m_fields.push_back(f);
    // Room for the fields round the sketch.
    setMinimumSize(std::max(minimumWidth(), 680), std::max(minimumHeight(), 400));
    PlaceFields();
}

QPointF CUndercutParameterPicture::AnchorOf(const std::string& dimension) const
{
    for (const Field& f : m_fields)
        if (f.dimension == dimension)
            return f.anchor;
    // An unknown dimension gives the point (0, 0), which cannot be told from a real anchor there.
    return QPointF();
}

QRect CUndercutParameterPicture::NameRect(const std::string& dimension) const
{
    // The rectangle is also empty for a field that came with its own label, because the label then
    // shows the name.
    for (const Field& f : m_fields)
        if (f.dimension == dimension)
            return f.name;
    return QRect();
}

void CUndercutParameterPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceFields();
}

void CUndercutParameterPicture::PlaceFields()
{
    namespace d = detail_UndercutDimensionPicture;
    if (m_fields.empty())
        return;
    const std::vector<UndercutPictureElement> sketch = UndercutTypeSketch(m_nTypeIndex);
    const std::vector<UndercutDimensionMark> marks = UndercutTypeDimensions(m_nTypeIndex);
    const auto map = d::MapOf(rect(), sketch, marks, true);
    QFont nameFont = font();
    // The same 11 pixels that paintEvent sets, so the width measured here fits the name drawn
    // there.
    nameFont.setPixelSize(11);
    const QFontMetrics nameMetrics(nameFont);
    const QRect bounds = rect().adjusted(2, 2, -2, -2);
    // Each group in turn takes the first place, nearest its dimension and
    // the way its dimension suggests first, that stays inside the picture
    // and covers neither what the picture draws nor a group placed before.
    const std::vector<QPointF> drawn = d::DrawnPoints(sketch, marks, map);
    std::vector<QRect> placed;
    // Tests a place in three steps: wholly inside the picture, nothing drawn within two pixels,
    // and at least 4 pixels beside or 2 above and below the groups already placed.
    auto free = [&](const QRect& r) {
        if (!bounds.contains(r))
            return false;
        const QRect near = r.adjusted(-2, -2, 2, 2);
        for (const QPointF& p : drawn)
            if (near.contains(p.toPoint()))
                return false;
        for (const QRect& other : placed)
            if (other.adjusted(-d::kGap, -d::kGap / 2, d::kGap, d::kGap / 2).intersects(r))
                return false;
        return true;
    };
    for (Field& f : m_fields) {
        const UndercutDimensionMark* mark = nullptr;
        for (const UndercutDimensionMark& m : marks)
            if (m.label == f.dimension)
                mark = &m;
        // A field whose text matches no mark starts from the middle of the picture and goes
        // upwards, then takes part in the search like the others.
        const d::NamePlace place = mark != nullptr ? d::PlaceOf(*mark, sketch, map, width() / 2.0)
                                                   : d::NamePlace{QPointF(width() / 2.0, height() / 2.0), QPointF(0, -1)};
        f.anchor = place.anchor;
        const int nameWidth = f.label != nullptr
                                  ? std::max(f.label->sizeHint().width(), f.label->minimumWidth())
                                  : nameMetrics.horizontalAdvance(QString::fromStdString(f.dimension)) + 4;
        // The group is name, gap and field in one row; a name of 40 pixels gives 40 + 4 + 64 =
        // 108.
        const int w = nameWidth + d::kGap + d::kFieldWidth, h = f.field->sizeHint().height();
        // The preferred way first, then the others by how far they turn from it.
        std::vector<QPointF> ways{place.direction};
        for (int k = 0; k < 8; ++k)
            ways.push_back(QPointF(std::cos(k * d::kPi / 4.0), std::sin(k * d::kPi / 4.0)));
        // With unit vectors the dot product is the cosine of the turn, so the larger value is the
        // nearer way. Sorting starts at the second entry to keep the mark's own direction first,
        // even when it lies between the eight.
        std::stable_sort(ways.begin() + 1, ways.end(), [&place](const QPointF& a, const QPointF& b) {
            return QPointF::dotProduct(a, place.direction) > QPointF::dotProduct(b, place.direction);
        });
        auto at = [&](const QPointF& way, double distance) {
            // Half the group's extent along the way, so that the distance counts from its near
            // edge and not its centre. For a group 24 high placed straight up at distance 4, the
            // centre lies 4 + 12 = 16 pixels above the anchor.
            const double reach = std::fabs(way.x()) * w / 2.0 + std::fabs(way.y()) * h / 2.0;
            const QPointF centre = place.anchor + way * (distance + reach);
            return QRect(static_cast<int>(std::lround(centre.x() - w / 2.0)),
                         static_cast<int>(std::lround(centre.y() - h / 2.0)), w, h);
        };
        bool found = false;
        // Tries the nine ways at 4 pixels, then at 8, and so on up to 60, so a near place in a
        // poor direction wins over a far one in the preferred direction.
        for (int distance = d::kGap; distance <= d::kFarthest && !found; distance += 4)
            for (const QPointF& way : ways) {
                const QRect r = at(way, distance);
                if (free(r)) {
                    f.group = r;
                    found = true;
                    break;
                }
            }
        // With no free place the group takes the preferred one and may cover the drawing or a
        // neighbour, but is pushed inside the bounds.
        if (!found) {
            f.group = at(place.direction, d::kGap);
            // For a picture 680 wide the bounds end at 677, so a group of 108 starts at 570 at the
            // latest. The inner max keeps the upper limit from falling below the lower one, which
            // std::clamp does not allow, when the group is wider than the picture.
            f.group.moveLeft(std::clamp(f.group.left(), bounds.left(), std::max(bounds.left(), bounds.right() - w + 1)));
            f.group.moveTop(std::clamp(f.group.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - h + 1)));
        }
        // The gap between anchor and group along each axis, zero where the anchor lies within the
        // group's span. More than 12 pixels in all counts as moved and makes DrawMark add the tie
        // line.
        const double dx = std::max({f.group.left() - f.anchor.x(), 0.0, f.anchor.x() - f.group.right()});
        const double dy = std::max({f.group.top() - f.anchor.y(), 0.0, f.anchor.y() - f.group.bottom()});
        f.moved = std::hypot(dx, dy) > 3.0 * d::kGap;
        placed.push_back(f.group);
    }
    for (Field& f : m_fields) {
        // The field takes the right end of the group: for a group at 100 and 108 wide it starts at
        // 144, which leaves 100 to 139 for the name and 4 pixels between.
        const int fieldLeft = f.group.right() + 1 - d::kFieldWidth;
        f.field->setGeometry(fieldLeft, f.group.top(), d::kFieldWidth, f.group.height());
        const QRect name(f.group.left(), f.group.top(), fieldLeft - d::kGap - f.group.left(), f.group.height());
        if (f.label != nullptr) {
            f.label->setGeometry(name);
            f.name = QRect();
        } else {
            f.name = name;
        }
    }
    // Leaders, ties and painted names depend on the new groups, so the picture has to be drawn
    // again even if its size did not change.
    update();
}

void CUndercutParameterPicture::paintEvent(QPaintEvent*)
{
    namespace d = detail_UndercutDimensionPicture;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const std::vector<UndercutPictureElement> sketch = UndercutTypeSketch(m_nTypeIndex);
    const std::vector<UndercutDimensionMark> marks = UndercutTypeDimensions(m_nTypeIndex);
    const bool withFields = !m_fields.empty();
    const QRect inner = withFields ? rect().adjusted(d::kMarginX, d::kMarginY, -d::kMarginX, -d::kMarginY)
                                   : rect().adjusted(36, 12, -36, -12);
    // Draws the profile and hands back the mapping that the marks need, so it has to run before
    // them; the points passed are the ones MapOf uses for the layout.
    const auto map = PaintElements(painter, inner, sketch, d::PointsOf(marks, sketch));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(d::kDimension, 1));
    painter.setBrush(Qt::NoBrush);
    for (const UndercutDimensionMark& mark : marks) {
        const Field* field = nullptr;
        for (const Field& f : m_fields)
            if (f.dimension == mark.label)
                field = &f;
        d::DrawMark(painter, mark, sketch, map, width() / 2.0, field != nullptr ? field->group : QRect(),
                    field != nullptr && field->moved);
        // Set to the right, so the name ends next to its field whatever its length. The rectangle
        // is empty where a label widget does this.
        if (field != nullptr && !field->name.isEmpty())
            painter.drawText(field->name, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(mark.label));
    }
}
