// The motion records of an interpreted program: rapid, feed and circular
// motions, the reference point return, the local coordinate system and the
// table rotation.
#include <cmath>
#include <cstdio>

#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMLocalCoordSystem.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMTableRotation.h"
#include "ncmode/CNCMotionSpan.h"
#include "ncmode/CNCSimFile.h"

namespace detail_NCSimMotionRecords {

// Stands for a word that was not programmed. It is tested by exact equality, so it must never go
// through arithmetic before the test.
constexpr double kUndefined = simrec::kUndefined;
// The interpreter accepts a chord up to this much longer than the diameter.
constexpr double kChordAllowance = 0.002;

// Scales a programmed word but hands the undefined marker back as it is, since a scaled marker
// would no longer equal kUndefined and would pass for a coordinate. With factor 0.5 a word of 40
// becomes 20.
double HalfOr(double x, double factor) { return x == kUndefined ? kUndefined : x * factor; }

// Direction from one point to the other in the x/y plane. atan2 gives -180 to 180 degrees, and a
// negative angle gets a full turn added, so -90 becomes 270. RadiusArcCentre relies on both its
// angles being counted this way.
double AngleDegrees(const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    double a = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / M_PI;
    if (a < 0.0)
        a += 360.0;
    return a;
}

// Four decimals for the messages, so 12.5 reads 12.5000. snprintf cuts a longer text to fit the
// buffer.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

}  // namespace detail_NCSimMotionRecords

// Collects the contour of a turning cycle in its own plane: x holds the Z word and y the X word
// times the radius factor. It works from m_lastPoint and leaves m_current alone.
void CNCSimFile::AddContourMovement(const simrec::Position& p, int line)
{
    using detail_NCSimMotionRecords::HalfOr;
    rxyzcoord_record next{ResolveCoordinate(p.xyz[2], p.incremental[2], m_lastPoint.x),
                          ResolveCoordinate(HalfOr(p.xyz[0], m_dRadiusFactor), p.incremental[0], m_lastPoint.y),
                          0.0};
    // The first point only opens the contour: there is nothing to draw a line from yet, so its
    // program line is kept apart in m_nLeadLine.
    if (m_nFirstPoint == 1) {
        m_lastPoint = next;
        m_nFirstPoint = 0;
        m_nLeadLine = line;
        return;
    }
    m_cycleContour.AppendLineFromPoints(m_lastPoint, next);
    // One program line for each contour element, in the same order. ReadCircularMotion does the
    // same for arcs, so both containers have to grow together.
    m_cycleContourLines.push_back(line);
    m_lastPoint = next;
}

// A rapid motion ends up in one of three places: the contour being collected, the open span, or a
// motion of its own in the operation list.
void CNCSimFile::ReadRapidMotion(const simrec::Record& r)
{
    using detail_NCSimMotionRecords::HalfOr;
    // The pending hole is finished first, while m_current still holds the position before this
    // motion.
    if (m_nHolePending == 1) {
        SetHoleParameters();
        CompleteHoleOperation();
    }
    if (m_nCollecting == 1) {
        AddContourMovement(r.position, r.line);
        return;
    }
    const simrec::Position& p = r.position;
    // The axes change places here: x takes the Z word, y the X word times the radius factor, and z
    // the Y word. With factor 0.5, X40 Z10 gives x 10 and y 20. Each word is resolved against the
    // old value of its own axis.
    m_current = rxyzcoord_record{ResolveCoordinate(p.xyz[2], p.incremental[2], m_current.x),
                                 ResolveCoordinate(HalfOr(p.xyz[0], m_dRadiusFactor), p.incremental[0], m_current.y),
                                 ResolveCoordinate(p.xyz[1], p.incremental[1], m_current.z)};
    // An open span takes the point in place of the list, so no motion object is made. The flag
    // false marks the move as rapid; ReadFeedMotion passes true.
    if (m_pOpenSpan != nullptr) {
        m_pOpenSpan->NoteStraight(false, m_current);
        m_nLastLine = r.line;
        return;
    }
    auto motion = std::make_unique<CSMRapidMotion>();
    motion->SetEndPoint(m_current.x, m_current.y, m_current.z, 0);
    motion->SetCompensation(m_nCompensation);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

// Takes the same three ways as ReadRapidMotion, but does not finish a pending hole.
void CNCSimFile::ReadFeedMotion(const simrec::Record& r)
{
    using detail_NCSimMotionRecords::HalfOr;
    if (m_nCollecting == 1) {
        AddContourMovement(r.position, r.line);
        return;
    }
    const simrec::Position& p = r.position;
    m_current = rxyzcoord_record{ResolveCoordinate(p.xyz[2], p.incremental[2], m_current.x),
                                 ResolveCoordinate(HalfOr(p.xyz[0], m_dRadiusFactor), p.incremental[0], m_current.y),
                                 ResolveCoordinate(p.xyz[1], p.incremental[1], m_current.z)};
    if (m_pOpenSpan != nullptr) {
        m_pOpenSpan->NoteStraight(true, m_current);
        m_nLastLine = r.line;
        return;
    }
    auto motion = std::make_unique<CSMFeedMotion>();
    motion->SetEndPoint(m_current.x, m_current.y, m_current.z, 0);
    motion->SetCompensation(m_nCompensation);
    // The motion gets the undefined marker for its feed rate, not a number.
    motion->SetFeedRate(simrec::kUndefined);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

// Finds the centre from both ends and the radius. The angle between chord and start radius is t =
// acos(chord / 2r), which leaves two centres mirrored in the chord; the sweep decides between
// them. From (0,0) to (10,0) with r 10, t is 60 degrees and the first candidate is (5, 8.66). On
// failure the centre is left unset and false is returned.
bool CNCSimFile::RadiusArcCentre(const simrec::Arc& a, const rxyzcoord_record& s,
                                 const rxyzcoord_record& e, rxyzcoord_record& centre)
{
    using namespace detail_NCSimMotionRecords;
    const double radius = std::fabs(a.r);
    const double chord = std::hypot(e.x - s.x, e.y - s.y);
    // Radius 5 allows a chord of up to 10.002. Coinciding ends are refused as well, because a
    // chord without length gives no direction towards a centre.
    if (a.r == kUndefined || radius < 1e-09 || chord > 2.0 * radius + kChordAllowance || chord < 1e-09) {
        ReportError(a.line, radius < 1e-09 || a.r == kUndefined
                                ? "Circular motion with radius 0: the arc is left out"
                                : "Radius " + Number(radius) + " is too small for the chord " +
                                      Number(chord) + ": the arc is left out");
        return false;
    }
    // Within the interpreter's allowance the chord counts as a diameter.
    const double ratio = std::min(1.0, chord / (2.0 * radius));
    // The limit of 1 keeps acos within its domain: a chord of 10.001 on radius 5 gives t = 0 and
    // puts the centre on the chord.
    const double t = std::acos(ratio);
    const double alpha = std::atan2(e.y - s.y, e.x - s.x);
    // The sign of r only decides which of the two candidates is tried first; the sweep test below
    // makes the choice.
    const double direction = a.r > 0.0 ? alpha + t : alpha - t;
    const rxyzcoord_record c1{s.x + radius * std::cos(direction), s.y + radius * std::sin(direction), 0.0};
    double as = AngleDegrees(c1, s);
    double ae = AngleDegrees(c1, e);
    double w;
    // The sweep w is measured in the programmed direction and made non-negative by adding a turn
    // to one angle. With as 350 and ae 10, direction 1 gives 370 - 350 = 20, the other direction
    // 350 - 10 = 340.
    if (a.direction == 1) {
        if (ae < as)
            ae += 360.0;
        w = ae - as;
    } else {
        if (as < ae)
            as += 360.0;
        w = as - ae;
    }
    // Rule 0 wants the arc below half a turn, rule 1 the one of half a turn or more. In the
    // example from (0,0) to (10,0), direction 1 sweeps 60 degrees about (5, 8.66), so rule 0 keeps
    // that centre; the other direction sweeps 300 and takes the mirrored centre (5, -8.66).
    const bool keep = (w < 180.0 && a.negativeRadiusRule == 0) || (w >= 180.0 && a.negativeRadiusRule == 1);
    centre = keep ? c1 : rxyzcoord_record{s.x + e.x - c1.x, s.y + e.y - c1.y, 0.0};
    return true;
}

// Resolves the end point, finds the centre, then passes the arc to the contour, the open span or
// the operation list. An arc that is refused moves neither m_current nor m_lastPoint to its end,
// so the next motion starts where this one would have.
void CNCSimFile::ReadCircularMotion(const simrec::Record& r)
{
    using detail_NCSimMotionRecords::kUndefined;
    const simrec::Arc& a = r.arc;
    const bool inCycle = m_nCollecting == 1;
    // A contour that begins with an arc has no point to start from, so the current position serves
    // as its first point.
    if (inCycle && m_nFirstPoint == 1) {
        m_lastPoint = rxyzcoord_record{m_current.x, m_current.y, 0.0};
        m_nFirstPoint = 0;
    }
    const rxyzcoord_record s = inCycle ? m_lastPoint : m_current;
    // An axis that was not programmed falls back to its start coordinate.
    const double candZ = a.xyz[2] != kUndefined ? a.xyz[2] : s.x;
    const double candX = a.xyz[0] != kUndefined ? a.xyz[0] * m_dRadiusFactor : s.y;
    const double candY = a.xyz[1] != kUndefined ? a.xyz[1] : s.z;
    rxyzcoord_record e{ResolveCoordinate(candZ, a.incremental[2], s.x),
                       ResolveCoordinate(candX, a.incremental[0], s.y),
                       inCycle ? 0.0 : ResolveCoordinate(candY, a.incremental[1], s.z)};
    // The fallback above is an absolute coordinate, but the flag marks it as an increment. The
    // start coordinate is therefore put back directly for Z and X.
    if (a.xyz[2] == kUndefined && a.incremental[2] == 1)
        e.x = s.x;
    if (a.xyz[0] == kUndefined && a.incremental[0] == 1)
        e.y = s.y;
    rxyzcoord_record c{};
    // In mode 0 the centre words are the centre itself; otherwise they are distances from the
    // start, and centreSign tells which way they count. From (50, 20) with k = -5 and i = 0, sign
    // 0 gives (45, 20) and any other sign (55, 20).
    if (a.radiusProgrammed == 0) {
        const double k = a.ijk[2], i = a.ijk[0];
        if (a.centreMode == 0)
            c = rxyzcoord_record{k, i, 0.0};
        else if (a.centreSign == 0)
            c = rxyzcoord_record{s.x + k, s.y + i, 0.0};
        else
            c = rxyzcoord_record{s.x - k, s.y - i, 0.0};
    } else if (!RadiusArcCentre(a, s, e, c)) {
        return;
    }
    if (inCycle) {
        const rxyzcoord_record end{e.x, e.y, 0.0};
        // Direction 1 is stored with its ends swapped and orientation 1, the other direction from
        // start to end. Either way m_lastPoint moves on to the programmed end, not to the last
        // point of the stored arc.
        if (a.direction == 1) {
            CTavArc arc(end, c, m_lastPoint);
            arc.SetOrientation(1);
            m_cycleContour.AppendArcCopy(arc);
        } else {
            CTavArc arc(m_lastPoint, c, end);
            m_cycleContour.AppendArcCopy(arc);
        }
        m_cycleContourLines.push_back(a.line);
        m_lastPoint = end;
        return;
    }
    // Only a programmed centre can disagree with the two ends; one derived from the radius has
    // already passed the chord test. The difference may reach the limit plus the tolerance, and a
    // replay brings its own tolerance.
    if (a.radiusProgrammed == 0) {
        const double dE = Distance2D(e, c);
        const double dS = Distance2D(s, c);
        const double limit = m_nInchMode == 1 ? 0.0008 : 0.02;
        const double tolerance = m_pReplay != nullptr ? m_dReplayTolerance : GetGeometryTolerance();
        if (std::fabs(dE - dS) - limit > tolerance) {
            ReportError(a.line, m_nInchMode == 1
                                    ? "Difference in radii between start - centre and centre - end is more than 0.0008mm"
                                    : "Difference in radii between start - centre and centre - end is more than 0.02mm");
            return;
        }
    }
    // The position moves only now that the arc is accepted, and before the span or the motion is
    // written.
    m_current = e;
    if (m_pOpenSpan != nullptr) {
        // c was computed in the plane with a third coordinate of 0, so the centre takes that of
        // the end point.
        m_pOpenSpan->NoteArc(e, rxyzcoord_record{c.x, c.y, e.z}, a.direction == 1 ? 1 : 2);
        m_nLastLine = a.line;
        return;
    }
    auto motion = std::make_unique<CSMCircularMotion>();
    motion->SetArcInputType(a.direction == 1 ? CSMCircularMotion::kCentreEndCw : CSMCircularMotion::kCentreEndCcw);
    motion->SetDirection(a.direction == 1 ? 1 : 2);
    motion->SetCenter(c.x, c.y, e.z, 0);
    motion->SetFeedRate(kUndefined);
    motion->SetEndPoint(e.x, e.y, e.z, 0);
    motion->SetRadius(a.radiusProgrammed == 1 ? std::fabs(a.r) : Distance2D(e, c));
    AppendToOperationList(std::move(motion), a.line);
    m_nLastLine = a.line;
}

// The values of the words do not matter, only whether an axis is named: X and Z then go to the
// initial position of the target. initialX is halved, so 200 gives y = 100. The third coordinate
// stays as it is.
void CNCSimFile::ReadReferenceReturn(const simrec::Record& r)
{
    using detail_NCSimMotionRecords::kUndefined;
    const simrec::Position& p = r.position;
    if (p.xyz[0] != kUndefined)
        m_current.y = m_pTarget->initialX * 0.5;
    if (p.xyz[2] != kUndefined)
        m_current.x = m_pTarget->initialZ;
    if (m_pOpenSpan != nullptr) {
        m_pOpenSpan->NoteStraight(false, m_current);
        m_nLastLine = r.line;
        return;
    }
    auto motion = std::make_unique<CSMRapidMotion>();
    motion->SetEndPoint(m_current.x, m_current.y, m_current.z, 0);
    motion->SetCompensation(m_nCompensation);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

// The words are passed on in program order, without the axis change, the radius factor or a test
// for undefined ones. m_current does not move.
void CNCSimFile::ReadLocalCoordinates(const simrec::Record& r)
{
    const simrec::Position& p = r.position;
    auto motion = std::make_unique<CSMLocalCoordSystem>();
    motion->SetEndPoint(p.xyz[0], p.xyz[1], p.xyz[2], 0);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

// Takes the angle from the record's value and leaves the retract height undefined. The current
// position stays unchanged.
void CNCSimFile::ReadTableRotation(const simrec::Record& r)
{
    auto motion = std::make_unique<CSMTableRotation>();
    motion->SetRetractZ(simrec::kUndefined);
    motion->SetAngle(r.value);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}
