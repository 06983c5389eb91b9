/*
 * Draws arcs from points and values entered one step at a time. Each command's step function looks
 * at the host's step number, checks the entry, and keeps it in the host's first to fourth points;
 * the last step builds the arc, adds it to the drawing and finishes the command. Most commands
 * build it through one shared rule that takes the stored points and a last point, and the same
 * rule is open to callers who want the arc before the last step is taken. Typed values arrive in
 * the x of the point, and several are turned into an equivalent point first so that typed and
 * picked entries follow one path. Arc angles are in degrees and run counterclockwise from start to
 * end, while the constructions inside use radians.
 */
#include "commands/ArcCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "commands/ArcCommandsSupport.h"
#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/MessageService.h"

namespace detail_arccommands {

using commandsteps::kGeometryTolerance;
using commandsteps::kTyped;
using commandsteps::Refuse;

// About 6e-10 below the true value, so directions built with it are not exactly a half or quarter
// turn.
constexpr double kPi = 3.141592653;
// In radians; the turn given to a line that has no single intersection with its partner.
constexpr double kHalfDegree = 0.008726646258333333;

// In degrees, ready for an arc record; AngleRad gives the same direction in radians for Polar and
// the line constructions.
double Angle(const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    return GetAngle(1, from, to);
}

double AngleRad(const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    return GetAngle(0, from, to);
}

// The angle is in radians, so callers holding degrees convert first. The result keeps the z of
// from.
rxyzcoord_record Polar(const rxyzcoord_record& from, double distance, double radians)
{
    return {from.x + distance * std::cos(radians), from.y + distance * std::sin(radians), from.z};
}

// The lines through a in direction da and through b in direction db
// (radians): 1 with their intersection.
int IntersectThrough(const rxyzcoord_record& a, double da, const rxyzcoord_record& b, double db,
                     rxyzcoord_record& out)
{
    // Each line is set by its point and a second one 20 units along its direction; only the
    // direction matters, not the 20.
    line_equation_record la, lb;
    GetLineEquation(0, a, Polar(a, 20.0, da), &la, nullptr);
    GetLineEquation(0, b, Polar(b, 20.0, db), &lb, nullptr);
    int count = 0;
    rxyzcoord_record x = a;
    IntersectLines(0, la, lb, {}, {}, a, a, a, a, &x, &count);
    // Parallel or coinciding lines end here. out is left untouched, so callers must supply a
    // centre of their own.
    if (count != 1 || !std::isfinite(x.x) || !std::isfinite(x.y))
        return 0;
    out = {x.x, x.y, a.z};
    return 1;
}

// Takes the angles in degrees just as given; a sum that may pass 360 has to go through WrapEnd
// afterwards.
arctype_record Arc(const rxyzcoord_record& centre, double radius, double start, double end)
{
    arctype_record arc;
    arc.cx = centre.x;
    arc.cy = centre.y;
    arc.cz = centre.z;
    arc.radius = radius;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = start;
    arc.end_angle = end;
    return arc;
}

// An end angle above 360 loses a turn; angles closer than the geometry
// tolerance make the full circle.
void WrapEnd(arctype_record& arc)
{
    if (arc.end_angle > 360.0)
        arc.end_angle -= 360.0;
    // Tested after the turn is taken off: a start of 90 with 360 added gives 450, then 90, which
    // equals the start and becomes 0 to 360.
    if (std::fabs(arc.end_angle - arc.start_angle) < kGeometryTolerance) {
        arc.start_angle = 0.0;
        arc.end_angle = 360.0;
    }
}

// Measures the distance of q from the line through p1 and p2. Those two must differ to give a line
// at all, which the callers ensure by refusing a second point on the first.
bool Collinear(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
               const rxyzcoord_record& q)
{
    line_equation_record eq;
    GetLineEquation(0, p1, p2, &eq, nullptr);
    return IsZero(DistanceBetweenEntities(0, q, p1, p2, eq, {}));
}

// Finds the circle through the three points, then picks which way round it to go so that the arc
// from p1 to e, or from e to p1, passes through p2. Returns 0 and leaves out alone when there is
// no usable circle.
int ThreePointArc(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                  const rxyzcoord_record& e, arctype_record& out)
{
    circle_record circle;
    CircleFromPoints(1, p1, p2, e, &circle);
    // Written as a negated comparison so that a radius that is not a number is refused too.
    if (GetMathStatus() != kMathOk || !(circle.radius > 0.0) || !std::isfinite(circle.radius))
        return 0;
    const rxyzcoord_record c{circle.cx, circle.cy, p1.z};
    const double a1 = Angle(c, p1);
    double a2 = Angle(c, p2), a3 = Angle(c, e);
    // Lifting e and p2 by a turn where needed makes both angles count counterclockwise from p1, so
    // that they can be compared.
    if (a3 < a1)
        a3 += 360.0;
    if (a2 < a1)
        a2 += 360.0;
    // If p2 comes before e the arc runs from p1 to e, otherwise from e to p1. With p1 at 100, p2
    // at 30 and e at 200, p2 becomes 390, past 200, so the arc runs from 200 through 30 to 100.
    out = a2 <= a3 ? Arc(c, circle.radius, a1, a3) : Arc(c, circle.radius, a3, a1);
    return 1;
}

// The radius is read from the x of the third point. Centre, start and end form a triangle with two
// sides r, and the centre is placed to the left of the way from start to end. For (0, 0), (6, 0)
// and radius 5 the cosine is 0.6 and the centre (3, 4), giving the shorter arc, from about 233 to
// 307 degrees.
int StartEndRadiusArc(CCommandHost& host, arctype_record& out)
{
    const rxyzcoord_record& p1 = host.m_firstPoint;
    const rxyzcoord_record& p2 = host.m_secondPoint;
    const double c = Distance2D(p1, p2);
    // A circle cannot reach both points with less than half their distance: for points 10 apart a
    // radius of 3 becomes 5. The raised value stays in the host.
    if (host.m_thirdPoint.x < c / 2.0)
        host.m_thirdPoint.x = c / 2.0;
    const double r = host.m_thirdPoint.x;
    // Also guards the division below; it is reached with zero when both points coincide and no
    // radius is set.
    if (!(r > 0.0))
        return 0;
    double q = (c / 2.0) / r;
    // Near a half circle the ratio is moved slightly down, and the cap at 1 below keeps rounding
    // from handing acos a value it has no answer for.
    if (q > 0.9999 && q < 1.0001)
        q -= 1e-12;
    const double beta = std::acos(std::fmin(q, 1.0));
    const double theta = AngleRad(p1, p2);
    const rxyzcoord_record centre = Polar(p1, r, theta + beta);
    out = Arc(centre, r, Angle(centre, p1), Angle(centre, p2));
    return 1;
}

// The included angle is the direction from the start point to e. Chord and centre form an
// isosceles triangle with base angles of (180 - angle) / 2, so the centre is where the two sides
// cross. For (0, 0), (10, 0) and 90 degrees the sides rise at 45, the centre is (5, 5) and the arc
// runs from 225 to 315. The angle and the centre are both left in the host.
int StartEndAngleArc(CCommandHost& host, const rxyzcoord_record& e, arctype_record& out)
{
    const rxyzcoord_record& p1 = host.m_firstPoint;
    const rxyzcoord_record& p2 = host.m_secondPoint;
    host.m_dArcValue = Angle(p1, e);
    const double theta = AngleRad(p1, p2);
    // Negative above 180 degrees, which puts the centre on the other side of the chord and so
    // yields the longer arc.
    const double gamma = (kPi - DegToRad(host.m_dArcValue)) / 2.0;
    rxyzcoord_record centre{};
    // Near 180 degrees both sides lie along the chord and may give no single crossing; the centre
    // is then the middle of the chord.
    if (!IntersectThrough(p1, theta + gamma, p2, theta - gamma, centre))
        MidPoint(p1, p2, &centre);
    centre.z = p1.z;
    host.m_thirdPoint = centre;
    out = Arc(centre, Distance2D(centre, p1), Angle(centre, p1), Angle(centre, p2));
    return 1;
}

// The direction from the start point to e is the tangent there. The centre lies on the normal to
// it at the start and on that normal's mirror image at the end point. For (0, 0), (10, 0) and a
// tangent of 45 degrees the centre is (5, -5) and the arc runs from 45 to 135.
int StartEndDirectionArc(CCommandHost& host, const rxyzcoord_record& e, arctype_record& out,
                         bool report)
{
    const rxyzcoord_record p1 = host.m_firstPoint;
    const rxyzcoord_record p2 = host.m_secondPoint;
    const double theta = AngleRad(p1, p2);
    const double phi = AngleRad(p1, e);
    // Lowering the chord's direction by a turn when it exceeds the tangent's keeps their
    // difference between 0 and a full turn, so that up to a half turn means left of the chord.
    const double thetaShifted = phi < theta ? theta - 2.0 * kPi : theta;
    const bool left = phi - thetaShifted <= kPi;
    const double d2 = 2.0 * theta - phi - kPi / 2.0;
    rxyzcoord_record centre{};
    if (!IntersectThrough(p1, phi + kPi / 2.0, p2, d2, centre)) {
        if (report)
            platform::ShowMessageId(40681, platform::MB_OK);
        rxyzcoord_record x{};
        // For a tangent square to the chord both normals lie on the chord. Turned by half a
        // degree, the second crosses it at the end point itself, so half the distance from the
        // start gives the middle of the chord.
        if (IntersectThrough(p1, phi + kPi / 2.0, p2, d2 + kHalfDegree, x))
            centre = Polar(p1, Distance2D(p1, x) / 2.0, theta);
        else
            MidPoint(p1, p2, &centre);
    }
    centre.z = p1.z;
    host.m_thirdPoint = centre;
    const double r = Distance2D(p1, centre);
    // A tangent to the left makes a clockwise way from start to end, so the ends are swapped to
    // store it counterclockwise.
    out = left ? Arc(centre, r, Angle(centre, p2), Angle(centre, p1))
               : Arc(centre, r, Angle(centre, p1), Angle(centre, p2));
    return 1;
}

// The arc rule; only the last step's call (no rubber band shown) reports
// an arc it cannot construct.
int Rule(CCommandHost& host, const rxyzcoord_record& s, const rxyzcoord_record& e, arctype_record& out,
         bool fromStep)
{
    const rxyzcoord_record& p1 = host.m_firstPoint;
    const rxyzcoord_record& p2 = host.m_secondPoint;
    int made = 0;
    switch (host.CurrentCommand()) {
    case arccommands::kArc3Points:
        made = ThreePointArc(p1, p2, e, out);
        break;
    case arccommands::kArcStartEndRadius:
        // At step 2 the radius follows e, as its distance from the end point. At other steps the
        // radius already in the third point stands.
        if (host.Step() == 2)
            host.m_thirdPoint.x = Distance2D(p2, e);
        made = StartEndRadiusArc(host, out);
        break;
    case arccommands::kArcStartCenterEnd:
        // The second point is the centre and the first sets the radius, so e gives only a
        // direction and need not lie on the circle.
        out = Arc(p2, Distance2D(p2, p1), Angle(p2, p1), Angle(p2, e));
        made = 1;
        break;
    case arccommands::kArcStartCenterAngle:
        // The included angle is the direction of e from the centre, measured from the x axis and
        // not from the start: a point straight above the centre adds 90 degrees wherever the arc
        // starts. A start of 300 with 100 added ends at 400, wrapped to 40.
        host.m_dArcValue = Angle(p2, e);
        out = Arc(p2, Distance2D(p2, p1), Angle(p2, p1), Angle(p2, p1) + host.m_dArcValue);
        WrapEnd(out);
        made = 1;
        break;
    case arccommands::kArcStartCenterChord: {
        const double r = Distance2D(p2, p1);
        // No chord is longer than the diameter; the cap also keeps the acos argument below within
        // 1.
        const double chord = std::fmin(Distance2D(p1, e), 2.0 * r);
        host.m_dArcValue = chord;
        const double start = Angle(p2, p1);
        out = Arc(p2, r, start, 0.0);
        // The included angle is 180 minus twice the base angle of the triangle of chord and two
        // radii. With radius 5 and chord 5 the base angle is 60, so the arc spans 60 degrees; a
        // chord equal to the diameter gives 180, the largest possible.
        if (!IsLessOrEqual(chord, 0.0) && r > 0.0)
            out.end_angle = start + 180.0 - 2.0 * std::acos(chord / (2.0 * r)) * 180.0 / kPi;
        WrapEnd(out);
        made = 1;
        break;
    }
    case arccommands::kArcStartEndAngle:
        made = StartEndAngleArc(host, e, out);
        break;
    case arccommands::kArcStartEndDirection:
        made = StartEndDirectionArc(host, e, out, fromStep);
        break;
    default:
        return 0;
    }
    (void)s;
    // Equal ends would be an arc of no length, so they are made a full circle. This happens, for
    // example, when the end point of a start, centre, end arc lies on the same ray as the start.
    if (made && IsEqual(out.start_angle, out.end_angle)) {
        out.start_angle = 0.0;
        out.end_angle = 360.0;
    }
    return made;
}

// The common effect of the last step: the arc by the rule, on the drawing.
void MakeArc(CCommandHost& host, const rxyzcoord_record& s, const rxyzcoord_record& e)
{
    arctype_record arc;
    if (Rule(host, s, e, arc, true)) {
        // The three-point arc then takes the drawing's Z in place of the one from its first point.
        CTavEntity* made = commandsteps::AddArc(host, arc, host.CurrentCommand());
        if (made != nullptr && host.CurrentCommand() == arccommands::kArc3Points)
            made->SetZ(host.Drawing()->GetDrawingZ());
    }
    // Reached whether or not an arc came out, so a construction that fails still ends the command.
    commandsteps::Finish(host);
}

// Step 1 of the point arcs: the point, its reference and the rubber band.
void TakeStartPoint(CCommandHost& host, const rxyzcoord_record& p, unsigned prompt, int polar)
{
    host.m_firstPoint = p;
    host.EntryBar().SetPointEntryState(1, 1, polar, prompt, p.x, p.y, p.z);
    host.SetRubberBand(1, p);
}

// Step 2 of the point arcs: the second point, the rubber band from anchor
// and the prompt for the last step.
void TakeSecondPoint(CCommandHost& host, const rxyzcoord_record& p, const rxyzcoord_record& anchor,
                     unsigned prompt, bool valueEntry)
{
    host.m_secondPoint = p;
    // The anchor is the start point for the chord, start-end-angle and direction arcs, whose last
    // entry is measured from there, and the second point itself for the others.
    host.SetRubberBand(2, anchor);
    host.EntryBar().SetPrompt(prompt);
    if (valueEntry)
        host.EntryBar().ShowValueEntry();
}

// True means the message has been given and the caller must return without storing the point.
bool SameAsFirst(CCommandHost& host, const rxyzcoord_record& p, unsigned message)
{
    if (!IsSamePoint(p, host.m_firstPoint, kGeometryTolerance))
        return false;
    Refuse(host, message);
    return true;
}

// Five times wider than the test for equal points, because these arcs divide by or take a
// direction from the distance between start and end. True means already refused.
bool TooCloseToStart(CCommandHost& host, const rxyzcoord_record& p)
{
    if (Distance2D(p, host.m_firstPoint) > 5.0 * kGeometryTolerance)
        return false;
    Refuse(host, 40541);
    return true;
}

// A typed included angle: more than 0, less than 360.
bool BadIncludedAngle(CCommandHost& host, double a)
{
    if (a < kGeometryTolerance) {
        Refuse(host, 40539);
        return true;
    }
    if (a >= 360.0) {
        Refuse(host, 40540);
        return true;
    }
    return false;
}

// Steps of the centre, start and end - radius - angle - angle arcs (which:
// 0 centre, 1 start point, 2 end point).
void RadiusAnglesStep(CCommandHost& host, const rxyzcoord_record& p, int kind, int which)
{
    // A reference, because the check for equal angles below sets the host's own step.
    int& step = host.Step();
    if (step == 1) {
        host.m_firstPoint = p;
        host.MarkPoint(p);
        CEntryBar& bar = host.EntryBar();
        bar.EnablePointEntry(0);
        bar.EnableSideEntry(1);
        bar.ShowValueEntry();
        bar.SetPrompt(50002);
        return;
    }
    // After the first point only typed values are taken: radius, start angle and end angle, each
    // in p.x.
    if (kind != kTyped) {
        Refuse(host, 40073);
        return;
    }
    if (step == 2) {
        if (p.x < kGeometryTolerance) {
            commandsteps::RefuseText(host, commandsteps::Format(40098, 0.0));
            return;
        }
        host.m_secondPoint = p;
        host.EntryBar().SetPrompt(50048);
        return;
    }
    if (step == 3) {
        // The start angle may be 0 but not 360; the end angle below may be 360 but not 0. The
        // negated comparison also refuses a value that is not a number.
        if (p.x < 0.0 || !(p.x < 360.0)) {
            Refuse(host, 40855);
            return;
        }
        host.m_thirdPoint = p;
        host.EntryBar().SetPrompt(50049);
        return;
    }
    const double a = host.m_thirdPoint.x, e = p.x;
    // Angles a whole turn apart count as equal too, so 0 to 360 is refused here and does not make
    // a circle.
    const bool same = std::fabs(e - a) < kGeometryTolerance ||
                      std::fabs(std::fabs(e - a) - 360.0) <= kGeometryTolerance;
    const bool outOfRange = !(e > 0.0) || e > 360.0;
    const bool rangeFirst = which == 0;
    // The order decides the message when both faults hold. With 0 for both angles the centre arc
    // reports the range, while the other two report equal angles and set the step.
    if (rangeFirst && outOfRange) {
        Refuse(host, 40856);
        return;
    }
    if (same) {
        platform::ShowMessageId(40074, platform::MB_OK);
        step = 3;
        return;
    }
    if (outOfRange) {
        Refuse(host, 40856);
        return;
    }
    host.m_fourthPoint = p;
    const double r = host.m_secondPoint.x;
    // For a given start or end point the centre lies one radius back against that point's angle. A
    // start point of (0, 0) with radius 10 and start angle 90 puts the centre at (0, -10).
    rxyzcoord_record centre = host.m_firstPoint;
    if (which == 1)
        centre = Polar(host.m_firstPoint, r, DegToRad(a + 180.0));
    else if (which == 2)
        centre = Polar(host.m_firstPoint, r, DegToRad(e + 180.0));
    commandsteps::AddArc(host, Arc(centre, r, a, e), host.CurrentCommand());
    commandsteps::Finish(host);
}

}  // namespace detail_arccommands

namespace arccommands {

using namespace detail_arccommands;

// Passes false, so a direction arc that finds no centre falls back without a message. It is still
// not free of effects: depending on the command it writes the arc value or the third point of the
// host.
int ArcRule(CCommandHost& host, const rxyzcoord_record& s, const rxyzcoord_record& e,
            arctype_record& out)
{
    return Rule(host, s, e, out, false);
}

void Arc3PointsStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    const int step = host.Step();
    if (step == 1) {
        TakeStartPoint(host, p, 50006, 0);
        return;
    }
    if (step == 2) {
        if (SameAsFirst(host, p, 40037))
            return;
        TakeSecondPoint(host, p, p, 50007, false);
        return;
    }
    // Comes before the collinear test because a repeated point lies on the line as well and would
    // otherwise get the message for points in a line.
    if (IsSamePoint(p, host.m_firstPoint, kGeometryTolerance) ||
        IsSamePoint(p, host.m_secondPoint, kGeometryTolerance)) {
        Refuse(host, 40037);
        return;
    }
    if (Collinear(host.m_firstPoint, host.m_secondPoint, p)) {
        Refuse(host, 40038);
        return;
    }
    host.m_thirdPoint = p;
    MakeArc(host, p, p);
}

// The last step calls the radius construction directly and not through the rule, since the third
// point already holds the final radius.
void ArcStartEndRadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                           int kind)
{
    const int step = host.Step();
    if (step == 1) {
        TakeStartPoint(host, p, 50000, 0);
        return;
    }
    if (step == 2) {
        if (TooCloseToStart(host, p))
            return;
        host.m_secondPoint = p;
        // Clears any radius left from before.
        host.m_thirdPoint = {};
        host.SetRubberBand(2, p);
        const double half = Distance2D(host.m_firstPoint, p) / 2.0;
        host.EntryBar().SetPromptText(commandsteps::Format(50056, half));
        host.EntryBar().ShowValueEntry();
        return;
    }
    const double half = Distance2D(host.m_firstPoint, host.m_secondPoint) / 2.0;
    if (kind == kTyped) {
        // The limit is rounded to four places so that a minimum typed that way is accepted: for
        // points 7.0710678 apart, half is 3.5355339 and 3.5355 passes. The construction then
        // raises it to the exact half.
        char text[64];
        std::snprintf(text, sizeof text, "%7.4lf", half);
        if (p.x - std::atof(text) < 0.0) {
            commandsteps::RefuseText(host, commandsteps::Format(50056, half));
            return;
        }
        host.m_thirdPoint = p;
    } else {
        // A picked radius is not checked here; one that is too small is raised to half the chord
        // by the construction.
        host.m_thirdPoint = {Distance2D(host.m_secondPoint, p), 0.0, p.z};
    }
    arctype_record arc;
    if (StartEndRadiusArc(host, arc))
        commandsteps::AddArc(host, arc, host.CurrentCommand());
    commandsteps::Finish(host);
}

void ArcStartCenterEndStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    const int step = host.Step();
    if (step == 1) {
        TakeStartPoint(host, p, 50016, 1);
        return;
    }
    if (step == 2) {
        if (SameAsFirst(host, p, 40538))
            return;
        TakeSecondPoint(host, p, p, 50000, false);
        return;
    }
    if (SameAsFirst(host, p, 40541))
        return;
    // A point on the centre has no direction from it and could not set the end angle.
    if (IsSamePoint(p, host.m_secondPoint, kGeometryTolerance)) {
        Refuse(host, 40542);
        return;
    }
    host.m_thirdPoint = p;
    MakeArc(host, host.m_firstPoint, p);
}

void ArcStartCenterAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                             int kind)
{
    const int step = host.Step();
    if (step == 1) {
        TakeStartPoint(host, p, 50016, 1);
        return;
    }
    if (step == 2) {
        if (SameAsFirst(host, p, 40538))
            return;
        TakeSecondPoint(host, p, p, 50050, true);
        return;
    }
    if (kind == kTyped) {
        if (BadIncludedAngle(host, p.x))
            return;
        host.m_dArcValue = p.x;
        // Puts a point in the typed direction from the centre, from which the rule reads the same
        // angle back as it would from a picked point.
        GetPolarPoint(0, host.m_secondPoint, Distance2D(host.m_secondPoint, host.m_firstPoint), p.x,
                      &p);
    }
    host.m_thirdPoint = p;
    MakeArc(host, host.m_firstPoint, p);
}

void ArcStartCenterChordStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                             int kind)
{
    const int step = host.Step();
    if (step == 1) {
        TakeStartPoint(host, p, 50016, 1);
        return;
    }
    if (step == 2) {
        if (SameAsFirst(host, p, 40538))
            return;
        TakeSecondPoint(host, p, host.m_firstPoint, 50142, true);
        return;
    }
    if (kind == kTyped) {
        const double diameter = 2.0 * Distance2D(host.m_secondPoint, host.m_firstPoint);
        if (p.x < kGeometryTolerance) {
            Refuse(host, 40543);
            return;
        }
        // A chord equal to the diameter within tolerance passes, and the rule cuts off the tiny
        // excess.
        if (!IsEqual(p.x, diameter) && IsGreater(p.x, diameter)) {
            Refuse(host, 40159);
            return;
        }
        host.m_dArcValue = p.x;
        // Only the distance from the start point is read later, so the direction 0 is arbitrary.
        GetPolarPoint(0, host.m_firstPoint, p.x, 0.0, &p);
    }
    host.m_thirdPoint = p;
    MakeArc(host, host.m_firstPoint, p);
}

void ArcStartEndAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                          int kind)
{
    const int step = host.Step();
    if (step == 1) {
        TakeStartPoint(host, p, 50000, 1);
        return;
    }
    if (step == 2) {
        if (TooCloseToStart(host, p))
            return;
        TakeSecondPoint(host, p, host.m_firstPoint, 50050, true);
        return;
    }
    if (kind == kTyped) {
        if (BadIncludedAngle(host, p.x))
            return;
        // Only the direction from the start point is read later; 100 just sets the point well
        // clear of it.
        GetPolarPoint(0, host.m_firstPoint, 100.0, p.x, &p);
    }
    host.m_thirdPoint = p;
    MakeArc(host, host.m_firstPoint, p);
}

void ArcStartEndDirectionStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                              int)
{
    const int step = host.Step();
    if (step == 1) {
        TakeStartPoint(host, p, 50000, 1);
        return;
    }
    if (step == 2) {
        if (TooCloseToStart(host, p))
            return;
        TakeSecondPoint(host, p, host.m_firstPoint, 50055, false);
        return;
    }
    // A tangent along the chord would need a circle of endless radius. A point on the start
    // itself, which gives no direction, also fails this test.
    if (Collinear(host.m_firstPoint, host.m_secondPoint, p)) {
        Refuse(host, 40038);
        return;
    }
    host.m_thirdPoint = p;
    MakeArc(host, host.m_firstPoint, p);
}

// The first point is the centre itself, and the range of the end angle is checked before equal
// angles.
void ArcCenterRadiusAnglesStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                               int kind)
{
    RadiusAnglesStep(host, p, kind, 0);
}

// The first point is where the arc starts, so the centre is worked out from the start angle.
void ArcStartRadiusAnglesStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                              int kind)
{
    RadiusAnglesStep(host, p, kind, 1);
}

// The first point is where the arc ends, so the centre is known only from the end angle, the last
// value typed.
void ArcEndRadiusAnglesStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                            int kind)
{
    RadiusAnglesStep(host, p, kind, 2);
}

}  // namespace arccommands
