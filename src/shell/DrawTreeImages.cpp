/*
 * Draws the 16 x 16 icons for the drawing commands and their groups in code, without image files.
 * Two tables map names to small drawing functions; a lookup finds the function, and Icon runs it
 * on a fresh white pixmap through a Pen, which wraps the painter. Colour carries the meaning: blue
 * for what a command produces, grey for geometry that is already there, red mostly for what the
 * user has to supply. The tables are built at their first use and then kept, while the icon itself
 * is drawn anew at each request. A name that is not in its table gives a null icon.
 */
#include "shell/DrawTreeImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace detail_DrawTreeImages {

using P = QPointF;

constexpr double kPi = 3.14159265358979323846;
const QColor kDrawn(0, 0, 190);
const QColor kGiven(120, 120, 120);
const QColor kAsked(210, 0, 0);

// Pen strokes on the 16 x 16 image, y downwards; angles in degrees,
// counter-clockwise as seen.
class Pen {
public:
    explicit Pen(QPainter& p) : p_(p) {}
    void Line(P a, P b, const QColor& c = kDrawn) { Stroke(c); p_.drawLine(a, b); }
    void Given(P a, P b) { Line(a, b, kGiven); }
    // The brush has to be cleared because Dot leaves a red one in the painter, which would fill
    // the next circle.
    void Circle(P c, double r, const QColor& colour = kDrawn)
    {
        Stroke(colour);
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(c, r, r);
    }
    // Qt takes the square around the full circle and angles in sixteenths of a degree, so a span
    // of 90 is passed as 1440. Positive spans run counter-clockwise, as in On.
    void Arc(P c, double r, double start, double span, const QColor& colour = kDrawn)
    {
        Stroke(colour);
        p_.setBrush(Qt::NoBrush);
        p_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(start * 16), int(span * 16));
    }
    // A point the command asks for.
    void Dot(P at)
    {
        // Without an outline the dot is exactly 3.2 pixels wide. The missing pen and the red brush
        // stay set in the painter, so each later shape must set its own.
        p_.setPen(Qt::NoPen);
        p_.setBrush(kAsked);
        p_.drawEllipse(at, 1.6, 1.6);
    }
    // A centre the command asks for.
    void Cross(P at)
    {
        // Thinner than the usual stroke, so that the small cross stays legible.
        Stroke(kAsked, 1.0);
        p_.drawLine(at + P(-2, 0), at + P(2, 0));
        p_.drawLine(at + P(0, -2), at + P(0, 2));
    }
    // An angle the command asks for, at the vertex.
    void Angle(P at, double r, double start, double span) { Arc(at, r, start, span, kAsked); }
    // A length or radius the command asks for.
    void Value(P a, P b) { Line(a, b, kAsked); }
    // The point at an angle on a circle. The sine is subtracted because y grows downwards: centre
    // (8, 11), radius 6 and 90 degrees give (8, 5), above the centre. The angles match those of
    // Arc, so dots placed with On sit on the arcs.
    static P On(P c, double r, double degrees)
    {
        const double a = degrees * kPi / 180.0;
        return c + P(r * std::cos(a), -r * std::sin(a));
    }
    void Curve(const QPainterPath& path)
    {
        Stroke(kDrawn);
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
    }
    // For pictures that need a filled shape. Pen and brush set through it remain in force until
    // another call changes them.
    QPainter& Painter() { return p_; }

private:
    // Sets the pen only; shapes with an inside must also set the brush.
    void Stroke(const QColor& c, double width = 1.4) { p_.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap)); }
    QPainter& p_;
};

// The third argument of On is an angle, not a span, so the end dot needs the sum: start 20 and
// span 140 put the dots at 20 and 160 degrees.
void ArcWithEnds(Pen& d, P c, double r, double start, double span)
{
    d.Arc(c, r, start, span);
    d.Dot(Pen::On(c, r, start));
    d.Dot(Pen::On(c, r, start + span));
}

using Picture = std::function<void(Pen&)>;

// The key is the pair of group and command text, since texts such as "Parallel" occur in several
// groups. Matching is exact, including upper and lower case, and the texts here must have single
// blanks because DrawCommandIcon reduces runs of blanks before it looks them up. Of two entries
// with the same key the map would keep the first. The returned reference stays valid, as the table
// is static.
const std::map<std::pair<std::string, std::string>, Picture>& Commands()
{
    static const std::map<std::pair<std::string, std::string>, Picture> table = {
        // Lines.
        {{"Line", "Multiline"}, [](Pen& d) {  // Multiline
             const P a(1, 13), b(5, 4), c(10, 11), e(14, 2);
             d.Line(a, b); d.Line(b, c); d.Line(c, e);
             // Only the two ends get dots; the corners between them are left plain.
             d.Dot(a); d.Dot(e);
         }},
        {{"Line", "Point - point"}, [](Pen& d) { d.Line({2, 13}, {13, 2}); d.Dot({2, 13}); d.Dot({13, 2}); }},
        {{"Line", "Perpendicular - point"}, [](Pen& d) {  // Perpendicular - point
             d.Given({1, 12}, {15, 12}); d.Line({7, 12}, {7, 2}); d.Dot({7, 2});
             // The two red strokes close a small square at the foot of the line, the usual sign
             // for a right angle.
             d.Value({7, 10}, {9, 10}); d.Value({9, 10}, {9, 12});
         }},
        {{"Line", "Perpendicular - length"}, [](Pen& d) {  // Perpendicular - length
             d.Given({1, 12}, {15, 12}); d.Line({6, 12}, {6, 3});
             // A dimension line as tall as the drawn line, from 12 up to 3, with a tick at its
             // upper end.
             d.Value({11, 12}, {11, 3}); d.Value({9.5, 3}, {12.5, 3});
         }},
        {{"Line", "Perpendicular - tangent"}, [](Pen& d) {  // Perpendicular - tangent
             // The line at x = 6 lies one radius, 4, to the left of the centre (10, 7), so it
             // touches the circle.
             d.Given({1, 14}, {15, 14}); d.Circle({10, 7}, 4, kGiven); d.Line({6, 14}, {6, 1});
         }},
        {{"Line", "Tangent - tangent"}, [](Pen& d) {  // Tangent - tangent
             d.Circle({4, 11}, 3, kGiven); d.Circle({12, 5}, 3, kGiven);
             // Both ends are a centre moved by (1.8, 2.4), which has length 3, the radius, and is
             // square to the line between the centres: (4, 11) becomes (5.8, 13.4).
             d.Line({5.8, 13.4}, {13.8, 7.4});
         }},
        {{"Line", "Point - tangent"}, [](Pen& d) {  // Point - tangent
             d.Circle({10, 10}, 4, kGiven); d.Line({2, 2}, {6.4, 11.6}); d.Dot({2, 2});
         }},
        {{"Line", "Tangent - angle"}, [](Pen& d) {  // Tangent - angle
             d.Circle({5, 10}, 4, kGiven); d.Line({2.5, 6.9}, {13, 1}); d.Given({8, 4}, {15, 4});
             // The line rises 5.9 over 10.5, about 29 degrees, and passes close to (8, 4), so a 30
             // degree mark there fits it.
             d.Angle({8, 4}, 5, 0, 30);
         }},
        {{"Line", "Point - angle"}, [](Pen& d) {  // Point - angle
             // The line rises 9 over 12, which is about 37 degrees, the span of the angle mark.
             d.Given({2, 13}, {15, 13}); d.Line({2, 13}, {14, 4}); d.Dot({2, 13}); d.Angle({2, 13}, 7, 0, 37);
         }},
        {{"Line", "Horizontal"}, [](Pen& d) { d.Line({1, 8}, {15, 8}); d.Dot({1, 8}); }},
        {{"Line", "Vertical"}, [](Pen& d) { d.Line({8, 1}, {8, 15}); d.Dot({8, 15}); }},
        {{"Line", "Parallel"}, [](Pen& d) { d.Given({1, 13}, {13, 6}); d.Line({3, 9}, {15, 2}); d.Value({7, 11}, {5.5, 8}); }},
        // Arcs.
        {{"Arc", "3 Points"}, [](Pen& d) {  // 3 Points
             const P c(8, 11);
             d.Arc(c, 6, 0, 180); d.Dot(Pen::On(c, 6, 0)); d.Dot(Pen::On(c, 6, 90)); d.Dot(Pen::On(c, 6, 180));
         }},
        {{"Arc", "Start - center - end"}, [](Pen& d) { ArcWithEnds(d, {8, 10}, 6, 0, 180); d.Cross({8, 10}); }},
        {{"Arc", "Start - center - angle"}, [](Pen& d) {  // Start - center - angle
             const P c(7, 10);
             d.Arc(c, 6, 0, 120); d.Dot(Pen::On(c, 6, 0)); d.Cross(c); d.Angle(c, 3, 0, 120);
         }},
        {{"Arc", "Start - center - Chord"}, [](Pen& d) {  // Start - center - chord
             const P c(8, 10);
             // The chord joins the arc's own end points, at 0 and 120 degrees, so it must change
             // together with the arc's span.
             d.Arc(c, 6, 0, 120); d.Dot(Pen::On(c, 6, 0)); d.Cross(c); d.Value(Pen::On(c, 6, 0), Pen::On(c, 6, 120));
         }},
        {{"Arc", "Start - end - angle"}, [](Pen& d) { ArcWithEnds(d, {8, 12}, 6, 20, 140); d.Angle({8, 12}, 3, 20, 140); }},
        {{"Arc", "Start - end - direction"}, [](Pen& d) {  // Start - end - direction
             // The red arrow leaves the start point (14, 11) straight up, the direction of the arc
             // there; the last two strokes are its barbs.
             ArcWithEnds(d, {8, 11}, 6, 0, 180); d.Value(Pen::On({8, 11}, 6, 0), {14, 3}); d.Value({14, 3}, {12.5, 5});
             d.Value({14, 3}, {15.5, 5});
         }},
        {{"Arc", "Start - end - radius"}, [](Pen& d) { ArcWithEnds(d, {8, 11}, 6, 0, 180); d.Value({8, 11}, Pen::On({8, 11}, 6, 135)); }},
        {{"Arc", "Tangent - radius - semi circle"}, [](Pen& d) { d.Given({3, 1}, {3, 15}); d.Arc({8, 8}, 5, 90, 180); }},
        {{"Arc", "Tangent - point - radius"}, [](Pen& d) { d.Given({1, 14}, {15, 14}); d.Arc({7, 9}, 5, 180, 180); d.Dot({12, 9}); }},
        {{"Arc", "Tangent - tangent - radius"}, [](Pen& d) { d.Given({1, 14}, {15, 14}); d.Given({2, 1}, {2, 15}); d.Arc({7, 9}, 5, 180, 90); }},
        {{"Arc", "Center - radius - angle - angle"}, [](Pen& d) {  // Center - radius - angle - angle
             const P c(6, 11);
             // The arc runs from 10 to 80 degrees, while the angle mark runs from 0 to 80, because
             // both angles count from the horizontal. The next two pictures use the same arc and
             // move the dot to its start or its end.
             d.Arc(c, 8, 10, 70); d.Cross(c); d.Value(c, Pen::On(c, 8, 10)); d.Angle(c, 4, 0, 80);
         }},
        {{"Arc", "Start - radius - angle - angle"}, [](Pen& d) {  // Start - radius - angle - angle
             const P c(6, 11);
             d.Arc(c, 8, 10, 70); d.Dot(Pen::On(c, 8, 10)); d.Angle(c, 4, 0, 80); d.Given(c, c + P(9, 0));
         }},
        {{"Arc", "End - radius - angle - angle"}, [](Pen& d) {  // End - radius - angle - angle
             const P c(6, 11);
             d.Arc(c, 8, 10, 70); d.Dot(Pen::On(c, 8, 80)); d.Angle(c, 4, 0, 80); d.Given(c, c + P(9, 0));
         }},
        {{"Arc", "Parallel"}, [](Pen& d) { d.Arc({8, 13}, 4, 0, 180, kGiven); d.Arc({8, 13}, 7, 0, 180); }},
        // Circles.
        {{"Circle", "Center - radius"}, [](Pen& d) { d.Circle({8, 8}, 6); d.Cross({8, 8}); d.Value({8, 8}, {14, 8}); }},
        {{"Circle", "Center - diameter"}, [](Pen& d) { d.Circle({8, 8}, 6); d.Cross({8, 8}); d.Value({2, 8}, {14, 8}); }},
        {{"Circle", "2 - Points"}, [](Pen& d) { d.Circle({8, 8}, 6); d.Dot({2, 8}); d.Dot({14, 8}); }},
        {{"Circle", "3 - Points"}, [](Pen& d) {
             d.Circle({8, 8}, 6);
             // Uneven angles, so that the points look freely chosen.
             for (double a : {180.0, 50.0, -60.0}) d.Dot(Pen::On({8, 8}, 6, a));
         }},
        {{"Circle", "Tangent - tangent - radius"}, [](Pen& d) { d.Given({1, 15}, {15, 15}); d.Given({1, 1}, {1, 15}); d.Circle({6, 10}, 5); }},
        {{"Circle", "Tangent - point - radius"}, [](Pen& d) { d.Given({1, 15}, {15, 15}); d.Circle({7, 10}, 5); d.Dot(Pen::On({7, 10}, 5, 45)); }},
        {{"Circle", "Point - point - radius"}, [](Pen& d) {
             d.Circle({8, 8}, 6); d.Dot(Pen::On({8, 8}, 6, 150)); d.Dot(Pen::On({8, 8}, 6, 30));
             d.Value({8, 8}, Pen::On({8, 8}, 6, -90));
         }},
        {{"Circle", "Parallel"}, [](Pen& d) { d.Circle({8, 8}, 3, kGiven); d.Circle({8, 8}, 6.5); }},
        // Point patterns.
        {{"Point pattern", "Points on line - equally spaced"}, [](Pen& d) { d.Given({1, 13}, {15, 3}); for (int i = 0; i < 4; ++i) d.Dot(P(2 + i * 4, 12.3 - i * 2.85)); }},
        {{"Point pattern", "Points on line - unequally spaced"}, [](Pen& d) {
             d.Given({1, 13}, {15, 3});
             // Each t is a fraction of the way along the grey line, so the dots stay on it: 0.5
             // gives (8, 8).
             for (double t : {0.05, 0.2, 0.5, 0.95}) d.Dot(P(1 + 14 * t, 13 - 10 * t));
         }},
        {{"Point pattern", "Points on parallelogram"}, [](Pen& d) {
             // The upper row is shifted by 3 against the lower one: dots at x = 2, 7, 12 below and
             // 5, 10, 15 above.
             for (int i = 0; i < 3; ++i) for (int k = 0; k < 2; ++k) d.Dot(P(2 + i * 5 + k * 3, 12 - k * 7));
         }},
        {{"Point pattern", "Points on grid"}, [](Pen& d) { for (int i = 0; i < 3; ++i) for (int k = 0; k < 3; ++k) d.Dot(P(3 + i * 5, 3 + k * 5)); }},
        {{"Point pattern", "Points on circle"}, [](Pen& d) {
             d.Circle({8, 8}, 6, kGiven);
             // Six steps of 60 degrees end at 300; a seventh would fall on the first dot.
             for (int i = 0; i < 6; ++i) d.Dot(Pen::On({8, 8}, 6, i * 60));
         }},
        {{"Point pattern", "Points on arc - equally spaced"}, [](Pen& d) {
             d.Arc({8, 12}, 7, 0, 180, kGiven);
             // Four dots make three gaps of 60 degrees, so both ends of the half circle get one.
             for (int i = 0; i < 4; ++i) d.Dot(Pen::On({8, 12}, 7, i * 60));
         }},
        {{"Point pattern", "Points on arc - unequally spaced"}, [](Pen& d) {
             d.Arc({8, 12}, 7, 0, 180, kGiven);
             for (double a : {0.0, 30.0, 100.0, 180.0}) d.Dot(Pen::On({8, 12}, 7, a));
         }},
        {{"Point pattern", "Points - random"}, [](Pen& d) { for (P q : {P(3, 4), P(11, 3), P(7, 9), P(13, 12), P(3, 13)}) d.Dot(q); }},
        {{"Point pattern", "Points from file"}, [](Pen& d) {
             QPainter& p = d.Painter();
             p.setPen(kGiven);
             // The white brush fills the sheet of paper. The lines drawn next are not affected by
             // it, as they have no inside.
             p.setBrush(Qt::white);
             p.drawRect(QRectF(1.5, 1.5, 9, 12));
             // Gives three text lines, at 4.5, 7 and 9.5; 12 is no longer below the limit.
             for (double y = 4.5; y < 12; y += 2.5) d.Line({3.5, y}, {8.5, y}, kGiven);
             d.Dot({13, 5}); d.Dot({13, 10});
         }},
        // Single commands.
        {{"", "Fit curve"}, [](Pen& d) {  // Fit curve
             QPainterPath path(P(1, 12));
             path.cubicTo(P(4, 0), P(9, 16), P(15, 3));
             d.Curve(path);
             // The two inner dots lie close to the curve, not at its control points (4, 0) and (9,
             // 16), which it does not pass through. At t = 0.4 the curve is at about (5.5, 7.4).
             for (P q : {P(1, 12), P(5.5, 7.6), P(10.5, 8.4), P(15, 3)}) d.Dot(q);
         }},
        {{"", "Radius"}, [](Pen& d) {  // Radius: the corner rounded
             // The quarter arc from 180 to 270 degrees starts at (2, 8) and ends at (8, 14),
             // exactly where the grey lines stop. The chamfer below joins the same two points with
             // a straight line.
             d.Given({2, 2}, {2, 8}); d.Given({8, 14}, {14, 14}); d.Arc({8, 8}, 6, 180, 90);
         }},
        {{"", "Chamfer"}, [](Pen& d) {  // Chamfer: the corner cut
             d.Given({2, 2}, {2, 8}); d.Given({8, 14}, {14, 14}); d.Line({2, 8}, {8, 14});
         }},
        {{"", "Import drawing"}, [](Pen& d) {  // Import drawing: a drawing comes onto the sheet
             QPainter& p = d.Painter();
             p.setPen(kGiven);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(5.5, 1.5, 9, 13));
             d.Line({7.5, 11}, {12.5, 11}); d.Arc({10, 11}, 2.5, 0, 180);
             // The arrow comes last because its tip, at x = 6.5, lies inside the white sheet,
             // which begins at 5.5 and would otherwise cover it.
             d.Line({0.5, 5}, {6.5, 5}, kAsked); d.Line({6.5, 5}, {4.5, 3}, kAsked); d.Line({6.5, 5}, {4.5, 7}, kAsked);
         }},
    };
    return table;
}

// Kept apart from the command table because a group is found by its name alone. The single
// commands have no entry here.
const std::map<std::string, Picture>& Groups()
{
    static const std::map<std::string, Picture> table = {
        {"Line", [](Pen& d) { d.Line({1, 14}, {14, 1}); d.Line({1, 9}, {15, 9}); d.Line({5, 1}, {5, 15}); }},
        {"Arc", [](Pen& d) { d.Arc({8, 13}, 4, 0, 180); d.Arc({8, 13}, 7, 0, 180); d.Arc({8, 13}, 10, 30, 120); }},
        {"Circle", [](Pen& d) { d.Circle({6, 9}, 5); d.Circle({11, 6}, 4); }},
        {"Point pattern", [](Pen& d) { for (P q : {P(8, 2), P(2, 8), P(8, 8), P(14, 8), P(8, 14)}) d.Dot(q); }},
    };
    return table;
}

QIcon Icon(const Picture& picture)
{
    QPixmap image(16, 16);
    // A new pixmap has undefined contents, so it must be filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    Pen pen(painter);
    picture(pen);
    // Painting ends before the pixmap is passed on, so that the icon takes a finished image with
    // no painter active on it.
    painter.end();
    return QIcon(image);
}

}  // namespace detail_DrawTreeImages

namespace wizardpic {

QIcon DrawCommandIcon(const std::string& group, const std::string& text)
{
    namespace d = detail_DrawTreeImages;
    // The menu spells some texts with doubled blanks ("angle -  angle").
    std::string words;
    // A blank is dropped only when the text so far already ends in one, so "angle -  angle"
    // becomes "angle - angle". One blank at the very start or end survives, and such a text finds
    // no picture.
    for (char c : text)
        if (c != ' ' || words.empty() || words.back() != ' ')
            words += c;
    const auto it = d::Commands().find({group, words});
    return it == d::Commands().end() ? QIcon() : d::Icon(it->second);
}

QIcon DrawGroupIcon(const std::string& group)
{
    namespace d = detail_DrawTreeImages;
    // The name is looked up as it is; runs of blanks are not reduced here.
    const auto it = d::Groups().find(group);
    return it == d::Groups().end() ? QIcon() : d::Icon(it->second);
}

}  // namespace wizardpic
