#include "machining/holes/ui/HolePictures.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/Dialog.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"

namespace detail_HolePictures {

using platform::Sketch;
using F = holes_ui::HoleField;
namespace pic = holes_ui::holepic;

constexpr double kPi = 3.14159265358979323846;
// Every hole picture is drawn on a canvas of this size.
constexpr double kWidth = 200.0;
constexpr double kHeight = 100.0;
// A drill's point: 118 degrees included.
const double kPointRatio = 1.0 / std::tan(59.0 * kPi / 180.0);

// Where a hole lies on the canvas: its face point on the axis, the
// direction into the part along the axis and the radial direction.
struct Axis {
    QPointF face;
    QPointF in;
    QPointF side;
    QPointF At(double depth, double radius) const { return face + in * depth + side * radius; }
};

// Lathe pages: the part on the left, its face at the right, the tool from +Z.
const Axis kLathe{{120.0, 50.0}, {-1.0, 0.0}, {0.0, -1.0}};
const QRectF kLathePart(15.0, 16.0, 105.0, 68.0);
// Milling pages: the work surface on top, the tool from above.
const Axis kMill{{80.0, 30.0}, {0.0, 1.0}, {1.0, 0.0}};
const QRectF kMillPart(20.0, 30.0, 130.0, 62.0);
// Plates that a bore goes through.
const QRectF kMillPlate(20.0, 30.0, 130.0, 50.0);

// A hole or tool outline as (depth, radius) points of one side, from the
// face inwards; the other side is its mirror image.
using Profile = std::vector<QPointF>;

struct Picture {
    Sketch& s;
    QPainter& p;
    QRect area;
    F highlighted;
    bool H(F field) const { return field == highlighted; }
};

// A dimension's name set apart from its line, where the line is too short
// or too crowded to carry it; in the dimension's colours.
void Name(Picture& pic, QPointF at, const char* name, bool highlighted)
{
    QFont font = pic.p.font();
    font.setBold(true);
    font.setPixelSize(std::clamp(int(std::lround(std::min(pic.area.width(), pic.area.height()) / 12.0)), 9, 15));
    pic.p.setFont(font);
    const QString text = QString::fromUtf8(name);
    const QFontMetricsF metrics(font);
    QRectF box(0, 0, metrics.horizontalAdvance(text) + 2, metrics.height());
    box.moveCenter(pic.s.Map(at));
    pic.p.setPen(Qt::NoPen);
    pic.p.setBrush(Sketch::kBackground);
    pic.p.drawRect(box);
    pic.p.setPen(highlighted ? Sketch::kHighlight : Sketch::kDimension);
    pic.p.drawText(box, Qt::AlignCenter, text);
}

QPolygonF Outline(const Axis& axis, const Profile& profile)
{
    QPolygonF polygon;
    for (const QPointF& q : profile) polygon << axis.At(q.x(), q.y());
    for (auto it = profile.rbegin(); it != profile.rend(); ++it) polygon << axis.At(it->x(), -it->y());
    return polygon;
}

// The part's section with the hole cut out; the hole is opened a little
// beyond the face so that no sliver of material is left there.
void Part(Picture& pic, const QRectF& block, const Axis& axis, Profile hole)
{
    hole.insert(hole.begin(), QPointF(-3.0, hole.front().y()));
    QPainterPath part;
    part.addRect(block);
    QPainterPath cut;
    cut.addPolygon(Outline(axis, hole));
    cut.closeSubpath();
    pic.s.Area(part.subtracted(cut));
}

// A tool whose cutting end has the profile, with a round body of the
// radius from the profile's first point out to the depth `to` (negative:
// outside the part).
void ToolAt(Picture& pic, const Axis& axis, Profile tip, double bodyRadius, double to)
{
    tip.insert(tip.begin(), QPointF(to, bodyRadius));
    const QPolygonF outline = Outline(axis, tip);
    pic.s.Tool(std::vector<QPointF>(outline.begin(), outline.end()));
}

double Dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

// The offset that puts the dimension line of a->b through the point.
double OffsetTo(QPointF a, QPointF b, QPointF through)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF left(d.y() / length, -d.x() / length);
    return Dot(through - a, left);
}

// An axial distance from depth d1 to d2, measured at the edge of that
// radius, its line at radius `at`.
void Along(Picture& pic, const Axis& axis, double d1, double d2, double radius, double at,
           const char* name, F field, std::optional<QPointF> nameAt = std::nullopt)
{
    const QPointF a = axis.At(d1, radius), b = axis.At(d2, radius);
    pic.s.Dimension(a, b, OffsetTo(a, b, axis.At(d1, at)), nameAt ? "" : name, pic.H(field));
    if (nameAt) Name(pic, *nameAt, name, pic.H(field));
}

// A diameter at the depth, its line at depth `at`.
void Across(Picture& pic, const Axis& axis, double depth, double radius, double at, const char* name,
            F field, std::optional<QPointF> nameAt = std::nullopt)
{
    const QPointF a = axis.At(depth, -radius), b = axis.At(depth, radius);
    pic.s.Dimension(a, b, OffsetTo(a, b, axis.At(at, -radius)), nameAt ? "" : name, pic.H(field));
    if (nameAt) Name(pic, *nameAt, name, pic.H(field));
}

void Dashed(Picture& pic, QPointF a, QPointF b, bool highlighted)
{
    pic.p.setPen(QPen(highlighted ? Sketch::kHighlight : Sketch::kOutline, highlighted ? 2.0 : 1.0, Qt::DashLine));
    pic.p.drawLine(pic.s.Map(a), pic.s.Map(b));
}

// A plane across the axis at the depth (the return Z, a safe plane), drawn
// dashed from radius r1 to r2 with its name at radius rName.
void Plane(Picture& pic, const Axis& axis, double depth, double r1, double r2, QPointF nameAt, const char* name,
           F field)
{
    Dashed(pic, axis.At(depth, r1), axis.At(depth, r2), pic.H(field));
    pic.s.Label(nameAt, name, pic.H(field));
}

// The work face: its edge is drawn over in the highlight colour while the
// field is edited, and named beside it.
void Face(Picture& pic, const Axis& axis, double r1, double r2, QPointF nameAt, const char* name)
{
    if (pic.H(F::WorkFace)) pic.s.Line(axis.At(0, r1), axis.At(0, r2), true);
    pic.s.Label(nameAt, name, pic.H(F::WorkFace));
}

void AxisLine(Picture& pic, const Axis& axis, double from, double to, bool highlighted)
{
    if (highlighted)
        pic.s.Line(axis.At(from, 0), axis.At(to, 0), true);
    else
        pic.s.CentreLine(axis.At(from, 0), axis.At(to, 0));
}

// ---- lathe pages --------------------------------------------------------------------------
// The hole lies along the spindle axis with the face at the right; the tool
// waits at the safe approach distance in front of the face.

constexpr double kSafe = 18.0;

// The hole's frame: the centre line (the tool axis X), the work face, the
// safe approach plane and the return Z.
void LatheFrame(Picture& pic)
{
    const Axis& a = kLathe;
    AxisLine(pic, a, 112.0, -80.0, pic.H(F::ToolAxisX));
    pic.s.Label(a.At(112.0, 0.0), "X", pic.H(F::ToolAxisX));
    Face(pic, a, 34.0, -34.0, {60.0, 7.0}, "Face Z");
    Dashed(pic, a.At(-kSafe, 34.0), a.At(-kSafe, -34.0), pic.H(F::SafeApproach));
    Along(pic, a, 0.0, -kSafe, -34.0, -42.0, "Safe", F::SafeApproach, a.At(-kSafe - 17.0, -42.0));
    Plane(pic, a, -62.0, 36.0, -36.0, {178.0, 7.0}, "Return", F::ReturnZ);
}

// The chamfer's diameter at the face, its name above the picture.
void LatheChamfer(Picture& pic, double radius)
{
    const Axis& a = kLathe;
    Across(pic, a, 0.0, radius, -8.0, "Chamfer", F::Chamfer, QPointF(120.0, 7.0));
    pic.p.setPen(QPen(pic.H(F::Chamfer) ? Sketch::kHighlight : Sketch::kDimension, 0.8));
    pic.p.drawLine(pic.s.Map(a.At(-8.0, radius)), pic.s.Map({126.0, 12.0}));
}

void PaintLathe(Picture& pic, int id)
{
    const Axis& a = kLathe;
    switch (id) {
    case pic::kLatheDrill: {
        const double r = 10.0, depth = 62.0, tip = depth + r * kPointRatio;
        Part(pic, kLathePart, a, {{0, r}, {depth, r}, {tip, 0}});
        LatheFrame(pic);
        ToolAt(pic, a, {{-kSafe - r * kPointRatio, r}, {-kSafe, 0}}, r, -82.0);
        Along(pic, a, 0.0, tip, 0.0, 0.0, "Tip", F::ToolTip);
        Along(pic, a, 0.0, depth, -r, -24.0, "Depth", F::Depth);
        break;
    }
    case pic::kLatheCounterbore: {
        // A flat-bottomed counterbore round a drilled hole; the cutter's flat
        // end is its tip, so the tip depth is the counterbore's depth.
        const double big = 16.0, depth = 26.0, small = 6.0, drilled = 66.0;
        Part(pic, kLathePart, a, {{0, big}, {depth, big}, {depth, small}, {drilled, small},
                                  {drilled + small * kPointRatio, 0}});
        LatheFrame(pic);
        ToolAt(pic, a, {{-kSafe, big}, {-kSafe, 0}}, big, -82.0);
        Along(pic, a, 0.0, depth, 10.0, 10.0, "Tip", F::ToolTip);
        Along(pic, a, 0.0, depth, -big, -27.0, "Depth", F::Depth);
        break;
    }
    case pic::kLatheCountersink: {
        // A 90 degree cone opens the drilled hole to the chamfer diameter;
        // the cone's point, where its flanks meet, is the tool's tip.
        const double chamfer = 16.0, small = 6.0, drilled = 62.0;
        Part(pic, kLathePart, a, {{0, chamfer}, {chamfer - small, small}, {drilled, small},
                                  {drilled + small * kPointRatio, 0}});
        LatheFrame(pic);
        ToolAt(pic, a, {{-kSafe - 40.0, 8.0}, {-kSafe - 40.0, 18.0}, {-kSafe - 18.0, 18.0}, {-kSafe, 0}}, 8.0, -82.0);
        Along(pic, a, 0.0, chamfer, 0.0, 0.0, "Tip", F::ToolTip);
        LatheChamfer(pic, chamfer);
        break;
    }
    case pic::kLatheCenterDrill: {
        // A centre drill: its pilot drills the hole, its 60 degree cone the chamfer.
        const double chamfer = 16.0, small = 4.0, cone = std::sqrt(3.0);
        const double mouth = (chamfer - small) * cone, pilot = mouth + 11.0, tip = pilot + small * kPointRatio;
        Part(pic, kLathePart, a, {{0, chamfer}, {mouth, small}, {pilot, small}, {tip, 0}});
        LatheFrame(pic);
        const double t = -kSafe;  // the centre drill's tip, at the safe distance
        ToolAt(pic, a, {{t - tip - 4.0 * cone, chamfer + 4.0}, {t - tip + mouth, small}, {t - tip + pilot, small}, {t, 0}},
               chamfer + 4.0, -82.0);
        Along(pic, a, 0.0, tip, 0.0, 0.0, "Tip", F::ToolTip);
        LatheChamfer(pic, chamfer);
        break;
    }
    case pic::kLathePeckDrill: {
        // The drilled hole with the first peck's depth marked: the drill
        // goes in that far, comes back to clear its chips, and goes on.
        const double r = 10.0, depth = 62.0, tip = depth + r * kPointRatio, peck = 22.0;
        Part(pic, kLathePart, a, {{0, r}, {depth, r}, {tip, 0}});
        LatheFrame(pic);
        ToolAt(pic, a, {{-kSafe - r * kPointRatio, r}, {-kSafe, 0}}, r, -82.0);
        Along(pic, a, 0.0, tip, 0.0, 0.0, "Tip", F::ToolTip);
        Along(pic, a, 0.0, depth, -r, -24.0, "Depth", F::Depth);
        Dashed(pic, a.At(peck, r), a.At(peck, -r), pic.H(F::PeckDepth));
        Along(pic, a, 0.0, peck, r, 24.0, "Peck", F::PeckDepth);
        break;
    }
    case pic::kLatheFinishBore: {
        // A bore finished by a boring bar; at the bottom the insert is moved
        // off the wall by the radial shift before it comes out.
        const double r = 14.0, depth = 56.0, shift = 4.0;
        Part(pic, kLathePart, a, {{0, r}, {depth, r}, {depth, 0}});
        LatheFrame(pic);
        pic.s.Tool({a.At(-82.0, 4.0), a.At(depth - 4.0, 4.0), a.At(depth - 4.0, r - shift - 3.0),
                    a.At(depth - 1.0, r - shift), a.At(depth - 1.0, r - shift - 4.0), a.At(depth - 6.0, -4.0),
                    a.At(-82.0, -4.0)});
        Along(pic, a, 0.0, depth, -r, -24.0, "Depth", F::Depth);
        Across(pic, a, 24.0, r, 24.0, "Dia", F::Diameter);
        const QPointF wall = a.At(depth - 1.0, r), off = a.At(depth - 1.0, r - shift);
        pic.s.Dimension(wall, off, OffsetTo(wall, off, a.At(depth + 6.0, r)), "", pic.H(F::RadialShift));
        Name(pic, a.At(depth - 14.0, r + 7.0), "Shift", pic.H(F::RadialShift));
        break;
    }
    case pic::kLatheReam: {
        // A drilled hole sized by a reamer: straight flutes, a short lead.
        const double r = 10.0, depth = 56.0, drilled = depth + r * kPointRatio;
        Part(pic, kLathePart, a, {{0, r}, {depth, r}, {drilled, 0}});
        LatheFrame(pic);
        ToolAt(pic, a, {{-kSafe - 3.0, r}, {-kSafe, r - 2.0}, {-kSafe, 0}}, r, -82.0);
        for (double d = -kSafe - 30.0; d < -kSafe - 4.0; d += 6.0)
            pic.s.Line(a.At(d, r - 2.0), a.At(d + 4.0, -r + 2.0));
        Along(pic, a, 0.0, depth, -r, -24.0, "Depth", F::Depth);
        break;
    }
    case pic::kLatheTap: {
        // A tapped hole: the thread's crests (dashed) over the drilled core.
        const double core = 8.0, major = 10.0, thread = 44.0, drilled = 56.0;
        Part(pic, kLathePart, a, {{0, core}, {drilled, core}, {drilled + core * kPointRatio, 0}});
        for (double side : {1.0, -1.0}) {
            Dashed(pic, a.At(0.0, side * major), a.At(thread, side * major), false);
            for (double d = 2.0; d < thread; d += 4.0)
                pic.s.Line(a.At(d, side * core), a.At(d + 2.0, side * major));
        }
        LatheFrame(pic);
        ToolAt(pic, a, {{-kSafe - 6.0, major}, {-kSafe, core - 2.0}, {-kSafe, 0}}, major, -82.0);
        for (double d = -kSafe - 34.0; d < -kSafe - 6.0; d += 4.0)
            pic.s.Line(a.At(d, major), a.At(d + 2.0, major - 2.0));
        Along(pic, a, 0.0, thread, -major, -24.0, "Depth", F::Depth);
        break;
    }
    default: break;
    }
}

// The stills of the approach clips: the drill from where it waits to the
// safe approach point in front of the face, straight or by the clearance
// diameter and the clearance Z.
void PaintApproach(Picture& pic, bool viaClearance)
{
    const Axis& a = kLathe;
    QPainterPath part;
    part.addRect(QRectF(15.0, 26.0, 105.0, 48.0));
    pic.s.Area(part);
    AxisLine(pic, a, 112.0, -80.0, false);
    const QPointF start(184.0, 8.0), approach = a.At(-kSafe, 0.0);
    const double r = 5.0;
    pic.s.Tool({start, start + QPointF(r * kPointRatio, -r), {200.0, start.y() - r}, {200.0, start.y() + r},
                start + QPointF(r * kPointRatio, r)});
    if (viaClearance) {
        const double clearanceZ = 158.0, clearanceOd = 17.0;
        Dashed(pic, {clearanceZ, 4.0}, {clearanceZ, 84.0}, false);
        Dashed(pic, {10.0, clearanceOd}, {190.0, clearanceOd}, false);
        pic.s.Label({clearanceZ, 92.0}, "Clearance Z");
        pic.s.Label({62.0, 8.0}, "Clearance OD");
        pic.s.Move({start, {clearanceZ, clearanceOd}, {clearanceZ, 50.0}, approach}, true);
    } else {
        pic.s.Label({62.0, 92.0}, "Direct");
        pic.s.Move({start, approach}, true);
    }
    pic.s.Move({approach, a.At(16.0, 0.0)});
}

// ---- milling pages and forms ---------------------------------------------------------------
// The work surface is a Z plane on top; the tool comes from above.

void MillFrame(Picture& pic, double face)
{
    const Axis& a = kMill;
    AxisLine(pic, a, -30.0, 68.0, false);
    if (pic.H(F::WorkFace)) {
        pic.s.Line({20.0, 30.0}, {a.At(0, -face).x(), 30.0}, true);
        pic.s.Line({a.At(0, face).x(), 30.0}, {150.0, 30.0}, true);
    }
    pic.s.Label({175.0, 30.0}, "Face Z", pic.H(F::WorkFace));
    Plane(pic, a, -18.0, -60.0, 72.0, {175.0, 12.0}, "Return", F::ReturnZ);
}

void PaintMill(Picture& pic, int id)
{
    const Axis& a = kMill;
    switch (id) {
    case pic::kMillDrill:
    case pic::kMillPeckDrill: {
        const double r = 8.0, depth = 44.0, tip = depth + r * kPointRatio;
        Part(pic, kMillPart, a, {{0, r}, {depth, r}, {tip, 0}});
        MillFrame(pic, r);
        ToolAt(pic, a, {{depth, r}, {tip, 0}}, r, -30.0);
        Along(pic, a, depth, 0.0, -r, -25.0, "Depth", F::Depth);
        Along(pic, a, 0.0, tip, r, 20.0, "Tip", F::ToolTip);
        if (id == pic::kMillPeckDrill) {
            // Each peck feeds in, pulls back and goes on.
            const double peck = 18.0;
            for (double level : {peck, 2.0 * peck}) Dashed(pic, a.At(level, -r - 4.0), a.At(level, 48.0), pic.H(F::PeckDepth));
            Along(pic, a, 0.0, peck, 48.0, 45.0, "Peck", F::PeckDepth);
            pic.s.Move({a.At(-4.0, 82.0), a.At(peck, 82.0), a.At(peck - 5.0, 88.0), a.At(2.0 * peck, 88.0),
                        a.At(2.0 * peck - 5.0, 94.0), a.At(tip, 94.0)});
        }
        break;
    }
    case pic::kMillBore:
    case pic::kMillFinishBore: {
        const double r = 18.0, depth = 44.0;
        Part(pic, kMillPart, a, {{0, r}, {depth, r}, {depth, 0}});
        MillFrame(pic, r);
        // A boring bar with its insert at the wall.
        ToolAt(pic, a, {{depth - 8.0, 5.0}, {depth - 2.0, 5.0}}, 5.0, -30.0);
        pic.s.Tool({a.At(depth - 8.0, 5.0), a.At(depth - 2.0, r), a.At(depth - 2.0, 5.0)});
        Along(pic, a, depth, 0.0, -r, -34.0, "Depth", F::Depth);
        if (id == pic::kMillFinishBore) {
            // Off the finished wall before the tool comes out.
            const double shift = 7.0;
            pic.s.Move({a.At(depth - 4.0, r - 1.0), a.At(depth - 4.0, r - 1.0 - shift)});
            pic.s.Move({a.At(depth - 6.0, r - 1.0 - shift), a.At(-14.0, r - 1.0 - shift)}, true);
            const QPointF p1 = a.At(depth, r), p2 = a.At(depth, r - shift);
            pic.s.Dimension(p1, p2, OffsetTo(p1, p2, a.At(depth + 6.0, r)), "", pic.H(F::LateralShift));
            Name(pic, a.At(depth + 13.0, r - 3.0), "Shift", pic.H(F::LateralShift));
        }
        break;
    }
    case pic::kMillCounterbore: {
        const double big = 18.0, depth = 20.0, small = 8.0;
        Part(pic, kMillPart, a, {{0, big}, {depth, big}, {depth, small}, {70.0, small}});
        MillFrame(pic, big);
        ToolAt(pic, a, {{depth, big}, {depth, small - 1.0}, {depth + 8.0, small - 1.0}}, big, -30.0);
        Along(pic, a, depth, 0.0, -big, -36.0, "Depth", F::Depth);
        break;
    }
    case pic::kMillCountersink:
    case pic::kMillCenterDrill: {
        const bool center = id == pic::kMillCenterDrill;
        const double chamfer = 16.0, small = center ? 4.0 : 6.0;
        const double cone = center ? std::sqrt(3.0) : 1.0;  // depth per unit of radius
        const double mouth = (chamfer - small) * cone;
        const double hole = center ? mouth + 10.0 : 50.0;
        double tip = hole + small * kPointRatio;
        Part(pic, kMillPart, a, {{0, chamfer}, {mouth, small}, {hole, small}, {tip, 0}});
        MillFrame(pic, chamfer);
        if (center) {
            ToolAt(pic, a, {{-4.0 * cone, chamfer + 4.0}, {mouth, small}, {hole, small}, {tip, 0}},
                   chamfer + 4.0, -30.0);
        } else {
            tip = chamfer;  // where the cone's flanks meet
            ToolAt(pic, a, {{-14.0, 8.0}, {-14.0, chamfer + 4.0}, {-4.0, chamfer + 4.0}, {tip, 0}}, 8.0, -30.0);
        }
        Along(pic, a, 0.0, tip, chamfer, 34.0, "Tip", F::ToolTip);
        Across(pic, a, 0.0, chamfer, -9.0, "Chamfer", F::Chamfer, a.At(-9.0, 44.0));
        break;
    }
    case pic::kMillReam: {
        const double r = 10.0, depth = 44.0, drilled = 54.0;
        Part(pic, kMillPart, a, {{0, r}, {depth, r}, {depth + 3.0, r - 3.0}, {drilled, r - 3.0},
                                 {drilled + (r - 3.0) * kPointRatio, 0}});
        MillFrame(pic, r);
        ToolAt(pic, a, {{depth - 3.0, r}, {depth, r - 3.0}}, r, -30.0);
        for (double y : {-4.0, 0.0, 4.0}) pic.s.Line(a.At(-30.0, y), a.At(depth - 1.0, y));
        pic.s.Move({a.At(depth - 4.0, 22.0), a.At(4.0, 22.0)});  // out at the retract feed
        Along(pic, a, depth, 0.0, -r, -28.0, "Depth", F::Depth);
        break;
    }
    case pic::kMillTap: {
        // The thread's major diameter in thin lines over the drilled core.
        const double core = 8.0, major = 10.0, depth = 40.0, drilled = 50.0;
        Part(pic, kMillPart, a, {{0, core}, {drilled, core}, {drilled + core * kPointRatio, 0}});
        MillFrame(pic, core);
        for (double y : {-major, major}) pic.s.Line(a.At(0.0, y), a.At(depth, y));
        ToolAt(pic, a, {{depth - 4.0, major}, {depth, core - 2.0}}, major, -30.0);
        for (double d = -28.0; d < depth - 5.0; d += 4.0) pic.s.Line(a.At(d, -major), a.At(d + 3.0, major));
        Along(pic, a, depth, 0.0, -major, -28.0, "Depth", F::Depth);
        break;
    }
    case pic::kCombination: {
        // A step drill: the first step drills, the second bores the step and
        // its chamfer makes the chamfer at the mouth.
        const double chamfer = 17.0, step2 = 13.0, step1 = 7.0, d2 = 18.0, depth = 44.0;
        const double tip = depth + step1 * kPointRatio;
        const Profile hole{{0, chamfer}, {chamfer - step2, step2}, {d2, step2}, {d2 + step2 - step1, step1},
                           {depth, step1}, {tip, 0}};
        Part(pic, kMillPart, a, hole);
        MillFrame(pic, chamfer);
        Profile tool = hole;
        tool.insert(tool.begin(), QPointF(-3.0, chamfer + 3.0));
        ToolAt(pic, a, tool, chamfer + 3.0, -30.0);
        Across(pic, a, 0.0, chamfer, -9.0, "Chamfer", F::Chamfer, a.At(-9.0, 44.0));
        Along(pic, a, depth, 0.0, -step1, -32.0, "Depth", F::Depth);
        Along(pic, a, 0.0, tip, step1, 32.0, "Tip", F::ToolTip);
        break;
    }
    case pic::kSpotface: {
        const double big = 24.0, depth = 8.0, small = 8.0;
        Part(pic, kMillPart, a, {{0, big}, {depth, big}, {depth, small}, {70.0, small}});
        MillFrame(pic, big);
        // The cutter above its spotface, on its way down.
        ToolAt(pic, a, {{-14.0, 8.0}, {-14.0, big}, {-9.0, big}, {-9.0, 0}}, 8.0, -30.0);
        pic.s.Move({a.At(-8.0, big + 8.0), a.At(depth - 1.0, big + 8.0)});
        Along(pic, a, depth, 0.0, -big, -32.0, "Depth", F::Depth, a.At(4.0, -50.0));
        Across(pic, a, depth, big, 16.0, "Dia", F::Diameter);
        break;
    }
    case pic::kBackSpotface: {
        // The cutter's head goes through the hole off the axis by the
        // lateral shift and faces the back surface pulling upwards.
        const double hole = 9.0, big = 24.0, back = 50.0, depth = 8.0, shift = 10.0;
        Part(pic, kMillPlate, a, {{0, hole}, {back - depth, hole}, {back - depth, big}, {back + 20.0, big}});
        MillFrame(pic, hole);
        ToolAt(pic, a, {{back - depth, 5.0}, {back - depth, 0}}, 5.0, -30.0);
        pic.s.Tool({a.At(back - depth, -big + 1.0), a.At(back - depth, big - 1.0),
                    a.At(back - depth + 5.0, big - 1.0), a.At(back - depth + 5.0, -big + 1.0)});
        pic.s.Move({a.At(back + 8.0, 32.0), a.At(back - depth + 1.0, 32.0)});
        Along(pic, a, back, 0.0, -big, -42.0, "Back", F::BackSurface);
        Along(pic, a, back, back - depth, big, 36.0, "Depth", F::Depth, a.At(back - 4.0, 58.0));
        pic.s.CentreLine(a.At(-16.0, shift), a.At(back + 10.0, shift));
        const QPointF p1 = a.At(-9.0, 0.0), p2 = a.At(-9.0, shift);
        pic.s.Dimension(p1, p2, 0.0, "", pic.H(F::LateralShift));
        Name(pic, a.At(-9.0, shift + 16.0), "Shift", pic.H(F::LateralShift));
        break;
    }
    default: break;
    }
}

// Helical boring: the cutter goes down the bore on a helix; a blind bore
// keeps a bottom, a through bore is left by the exit distance.
void PaintHelical(Picture& pic, bool through)
{
    const Axis& a = kMill;
    const double r = 30.0, cutter = 9.0, allowance = 4.0;
    const double depth = through ? 50.0 : 38.0;
    Part(pic, kMillPlate, a, {{0, r}, {through ? 60.0 : depth, r}, {through ? 60.0 : depth, 0}});
    MillFrame(pic, r);
    // The roughing leaves the allowances: its wall and floor dashed.
    const double wallTo = through ? depth : depth - allowance;
    Dashed(pic, a.At(0.0, r - allowance), a.At(wallTo, r - allowance), pic.H(F::SideAllowance));
    pic.s.Label(a.At(12.0, r + 12.0), "Side", pic.H(F::SideAllowance));
    if (!through) {
        Dashed(pic, a.At(depth - allowance, -r), a.At(depth - allowance, r - allowance), pic.H(F::BottomAllowance));
        pic.s.Label(a.At(depth + 6.0, 0.0), "Bottom", pic.H(F::BottomAllowance));
    }
    // The helix seen from the side: from wall to wall, down by half a pitch.
    const double pitch = 9.0, reach = r - cutter;
    std::vector<QPointF> helix;
    for (double d = 0.0, side = -1.0; d <= wallTo - 3.0; d += pitch / 2.0, side = -side)
        helix.push_back(a.At(d, side * reach));
    pic.p.setPen(QPen(Sketch::kPath, 1.2));
    for (std::size_t i = 1; i < helix.size(); ++i) pic.p.drawLine(pic.s.Map(helix[i - 1]), pic.s.Map(helix[i]));
    const double angle = std::atan2(pitch / 2.0, 2.0 * reach) * 180.0 / kPi;
    const QPointF vertex = helix[std::min<std::size_t>(4, helix.size() - 1)];
    pic.s.AngleDimension(vertex, 24.0, -angle, angle, "Angle", pic.H(F::HelixAngle));
    const QPointF last = helix.back();
    const double end = through ? depth + 6.0 : depth - allowance - 1.0;
    const double x = last.x() - a.face.x();
    pic.s.Tool({a.At(-30.0, x - cutter), a.At(end, x - cutter), a.At(end, x + cutter), a.At(-30.0, x + cutter)});
    Across(pic, a, 0.0, r, -9.0, "Dia", F::Diameter);
    Along(pic, a, depth, 0.0, -r, -44.0, "Depth", F::Depth);
    if (through) {
        Dashed(pic, a.At(depth + 10.0, -r), a.At(depth + 10.0, r + 12.0), pic.H(F::ExitDistance));
        Along(pic, a, depth, depth + 10.0, r, 42.0, "Exit", F::ExitDistance, a.At(depth + 5.0, 60.0));
    }
}

// The cutting direction seen from above: the cutter turns clockwise; up
// (conventional) milling goes round the bore clockwise, down (climb)
// milling the other way.
void PaintDirection(Picture& pic, bool climb)
{
    const QPointF c(75.0, 50.0);
    const double r = 40.0, cutter = 12.0;
    QPainterPath part;
    part.addRect(QRectF(15.0, 0.0, 120.0, 100.0));
    QPainterPath bore;
    bore.addEllipse(c, r, r);
    pic.s.Area(part.subtracted(bore));
    const QPointF tool = c + QPointF(r - cutter, 0.0);
    std::vector<QPointF> round;
    for (int i = 0; i < 24; ++i)
        round.push_back(tool + QPointF(cutter * std::cos(i * kPi / 12.0), cutter * std::sin(i * kPi / 12.0)));
    pic.s.Tool(round);
    // The cutter's turn: clockwise as seen from above.
    pic.s.Arc(tool, cutter + 4.0, 150.0, -120.0);
    const double end = 30.0 * kPi / 180.0;
    const QPointF tail = tool + QPointF((cutter + 4.0) * std::cos(end + 0.3), -(cutter + 4.0) * std::sin(end + 0.3));
    const QPointF head = tool + QPointF((cutter + 4.0) * std::cos(end), -(cutter + 4.0) * std::sin(end));
    pic.s.Move({tail, head});
    // The feed round the bore, on the cutter's centre.
    std::vector<QPointF> feed;
    const double reach = r - cutter;
    for (int i = 0; i <= 8; ++i) {
        const double t = (20.0 + i * 15.0) * kPi / 180.0;
        feed.push_back(c + QPointF(reach * std::cos(t), (climb ? -1.0 : 1.0) * reach * std::sin(t)));
    }
    pic.p.setPen(QPen(Sketch::kPath, 1.5));
    for (std::size_t i = 1; i + 1 < feed.size(); ++i) pic.p.drawLine(pic.s.Map(feed[i - 1]), pic.s.Map(feed[i]));
    pic.s.Move({feed[feed.size() - 2], feed.back()});
    pic.s.Label({75.0, climb ? 86.0 : 14.0}, climb ? "Down" : "Up");
}

}  // namespace detail_HolePictures

namespace holes_ui {

namespace dhp = detail_HolePictures;

bool PaintHolePicture(QPainter& painter, const QRect& area, int bitmapId, HoleField highlighted)
{
    using namespace holepic;
    enum class Kind { Lathe, Approach, Mill, Helical, Direction };
    Kind kind;
    switch (bitmapId) {
    case kLatheDrill:
    case kLatheCounterbore:
    case kLatheCountersink:
    case kLatheCenterDrill:
    case kLathePeckDrill:
    case kLatheFinishBore:
    case kLatheReam:
    case kLatheTap: kind = Kind::Lathe; break;
    case kApproachDirect:
    case kApproachClearance: kind = Kind::Approach; break;
    case kMillDrill:
    case kMillPeckDrill:
    case kMillBore:
    case kMillCounterbore:
    case kMillCountersink:
    case kMillCenterDrill:
    case kMillFinishBore:
    case kMillReam:
    case kMillTap:
    case kCombination:
    case kBackSpotface:
    case kSpotface: kind = Kind::Mill; break;
    case kHelicalBlind:
    case kHelicalThrough: kind = Kind::Helical; break;
    case kUpMill:
    case kDownMill: kind = Kind::Direction; break;
    default: return false;
    }
    if (area.isEmpty()) return false;
    painter.save();
    painter.setClipRect(area);
    const bool direction = kind == Kind::Direction;
    platform::Sketch sketch(painter, area, direction ? 150.0 : dhp::kWidth, dhp::kHeight);
    sketch.Fill();
    dhp::Picture pic{sketch, painter, area, highlighted};
    switch (kind) {
    case Kind::Lathe: dhp::PaintLathe(pic, bitmapId); break;
    case Kind::Approach: dhp::PaintApproach(pic, bitmapId == kApproachClearance); break;
    case Kind::Mill: dhp::PaintMill(pic, bitmapId); break;
    case Kind::Helical: dhp::PaintHelical(pic, bitmapId == kHelicalThrough); break;
    case Kind::Direction: dhp::PaintDirection(pic, bitmapId == kDownMill); break;
    }
    painter.restore();
    return true;
}

platform::PictureControl* AddHolePicture(platform::Dialog& dialog, int controlId, int bitmapId,
                                         std::vector<std::pair<int, HoleField>> fields, QSize size,
                                         int choiceRadioId)
{
    platform::Dialog* owner = &dialog;
    auto* control = new platform::PictureControl(
        [owner, fields = std::move(fields), choiceRadioId](QPainter& painter, const QRect& area, int id) {
            HoleField highlighted = HoleField::None;
            const int focused = owner->GetFocusedControl();
            for (const auto& [edit, field] : fields)
                if (edit == focused) highlighted = field;
            if (!PaintHolePicture(painter, area, id, highlighted) || choiceRadioId == 0) return;
            platform::Sketch(painter, area).Frame(owner->IsDlgButtonChecked(choiceRadioId) != 0);
        },
        size);
    dialog.AddControl(controlId, control);
    control->SetBitmap(bitmapId);
    if (auto* radio = dialog.Item<QRadioButton>(choiceRadioId))
        QObject::connect(radio, &QAbstractButton::toggled, control, [control] { control->update(); });
    // The dimension of the edit being typed into follows the focus.
    if (qApp != nullptr)
        QObject::connect(qApp, &QApplication::focusChanged, control, [control] { control->update(); });
    return control;
}

void SetHolePicture(platform::Dialog& dialog, int controlId, int bitmapId)
{
    if (auto* control = dynamic_cast<platform::PictureControl*>(dialog.GetDlgItem(controlId)))
        control->SetBitmap(bitmapId);
}

int HolePictureOf(const platform::Dialog& dialog, int controlId)
{
    const auto* control = dynamic_cast<const platform::PictureControl*>(dialog.GetDlgItem(controlId));
    return control != nullptr ? control->GetBitmap() : 0;
}

}  // namespace holes_ui
