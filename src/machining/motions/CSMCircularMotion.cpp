/*
 * Works out the missing end or centre of an arc from the current position and appends it as one
 * record between a feed rate and a misc function. GenerateToolpath switches on m_nInputType:
 * centre-and-angle arcs use AbsoluteCentre and CentreAngleEnd, end-and-radius arcs use ArcCentre,
 * and centre-and-end arcs need only AbsoluteCentre. The result goes through the virtual AppendArc,
 * so a derived arc can change the record without repeating the geometry. In the centre and end
 * point, x is the Z axis and y the radial X axis; in polar mode x is a distance and y an angle in
 * degrees.
 */
#include "machining/motions/CSMCircularMotion.h"

#include <cmath>

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"

TAVO_IMPLEMENT_SERIAL(CSMCircularMotion, platform::VERSIONABLE_SCHEMA | 1)

namespace detail_CSMCircularMotion {

constexpr double kDegree = M_PI / 180.0;

// The angle counts counter-clockwise from the +x axis: origin (10, 5), distance 2 and 90 degrees
// give (10, 7). The z of the origin is kept.
rxyzcoord_record Polar(const rxyzcoord_record& origin, double distance, double angleDegrees) {
    return rxyzcoord_record{origin.x + distance * std::cos(angleDegrees * kDegree),
                            origin.y + distance * std::sin(angleDegrees * kDegree), origin.z};
}

double Distance(const rxyzcoord_record& a, const rxyzcoord_record& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The centre of the arc of radius r from p1 to p2 that lies left of p1 -> p2.
bool ArcCentre(const rxyzcoord_record& p1, const rxyzcoord_record& p2, double r, rxyzcoord_record& centre) {
    const double d = Distance(p1, p2);
    // Written as !(r > 0.0) so that a NaN radius is refused too. Coincident points are refused
    // because they give the chord no direction.
    if (!(r > 0.0) || d < 1e-9 || d > 2.0 * r + 1e-9) return false;
    // Turns from the chord's direction by the angle between chord and radius. For p1 (0, 0), p2
    // (10, 0) and r 10 this is acos(0.5) = 60 degrees, so the centre is (5, 8.66). The min keeps a
    // chord that exceeds the diameter within the tolerance from making acos return NaN.
    const double theta = std::atan2(p2.y - p1.y, p2.x - p1.x) + std::acos(std::min(1.0, d / (2.0 * r)));
    centre = rxyzcoord_record{p1.x + r * std::cos(theta), p1.y + r * std::sin(theta), p1.z};
    return true;
}

std::string Suffix(int mode) {
    return mode == 0 ? " [Absolute]" : (mode == 1 ? " [Relative]" : " [Polar]");
}

}  // namespace detail_CSMCircularMotion

CSMCircularMotion::CSMCircularMotion() { SetName("Circular"); }

void CSMCircularMotion::Serialize(platform::Archive& ar) {
    // When this returns true the old record has been dealt with, and reading on would take bytes
    // that belong to something else.
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dAngle);
        ar.WriteDouble(m_centre.x);
        ar.WriteDouble(m_centre.y);
        ar.WriteDouble(m_endPoint.x);
        ar.WriteDouble(m_endPoint.y);
        ar.WriteDouble(m_dFeedRate);
        ar.WriteDouble(m_dRadius);
        ar.WriteInt32(m_nCentreMode);
        ar.WriteInt32(m_nInputMode);
        ar.WriteInt32(m_nDirection);
        ar.WriteInt32(m_nInputType);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nMiscFunction);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    m_dAngle = ar.ReadDouble();
    m_centre.x = ar.ReadDouble();
    m_centre.y = ar.ReadDouble();
    // The read order must mirror the write order above. The end point waits in locals because its
    // mode comes four values later and SetEndPoint takes both together. No z is stored, so the end
    // point gets 0.
    const double ex = ar.ReadDouble(), ey = ar.ReadDouble();
    m_dFeedRate = ar.ReadDouble();
    m_dRadius = ar.ReadDouble();
    m_nCentreMode = ar.ReadInt32();
    const int mode = ar.ReadInt32();
    SetEndPoint(ex, ey, 0.0, mode);
    m_nDirection = ar.ReadInt32();
    m_nInputType = ar.ReadInt32();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nMiscFunction = ar.ReadInt32();
    m_nSubprogramItem = ar.ReadInt32();
}

rxyzcoord_record CSMCircularMotion::AbsoluteCentre(const rxyzcoord_record& start) const {
    using namespace detail_CSMCircularMotion;
    // A relative centre is an offset from the arc's start; a polar one is a distance and an angle
    // seen from it. Any other mode counts as absolute.
    if (m_nCentreMode == kRelative) return rxyzcoord_record{m_centre.x + start.x, m_centre.y + start.y, start.z};
    if (m_nCentreMode == kPolar) return Polar(start, m_centre.x, m_centre.y);
    return m_centre;
}

rxyzcoord_record CSMCircularMotion::CentreAngleEnd(const rxyzcoord_record& start,
                                                    const rxyzcoord_record& centre) const {
    using namespace detail_CSMCircularMotion;
    double alpha = std::atan2(start.y - centre.y, start.x - centre.x) / kDegree;
    if (alpha < 0.0) alpha += 360.0;
    // With start (10, 0), centre (0, 0) and an angle of 90, the clockwise type ends at (0, -10)
    // and the counter-clockwise one at (0, 10). The turn follows the input type, whereas AppendArc
    // passes on m_nDirection, so callers must set the two to agree.
    const double beta = m_nInputType == kCentreAngleCw ? alpha - m_dAngle : alpha + m_dAngle;
    return Polar(centre, Distance(centre, start), beta);
}

bool CSMCircularMotion::EndAndRadiusFits(const rxyzcoord_record& start, const rxyzcoord_record& end,
                                         double radius) {
    // The same chord limit as in ArcCentre; keep the two tolerances equal, or the dialog and the
    // generation would disagree at the limit.
    return radius > 0.0 && detail_CSMCircularMotion::Distance(start, end) <= 2.0 * radius + 1e-9;
}

int CSMCircularMotion::GenerateToolpath(CToolpathContext& context) {
    using namespace detail_CSMCircularMotion;
    const rxyzcoord_record p = GetCurrentPosition();
    BeginGeneration();
    const rxyzcoord_record q{p.x, p.y, p.z};
    AddFeedRate(m_dFeedRate);
    switch (m_nInputType) {
    case kCentreAngleCw:
    case kCentreAngleCcw: {
        const rxyzcoord_record centre = AbsoluteCentre(q);
        const rxyzcoord_record end = CentreAngleEnd(q, centre);
        if (m_nCentreMode == kPolar)
            AppendArc(end.x, end.y, centre.x, centre.y, m_nInputMode, m_nInputMode);
        else
            AppendArc(end.x, end.y, m_centre.x, m_centre.y, m_nInputMode, m_nCentreMode);
        break;
    }
    case kEndRadiusCw:
    case kEndRadiusCcw: {
        rxyzcoord_record end = m_endPoint;
        if (m_nInputMode == kRelative) end = rxyzcoord_record{m_endPoint.x + p.x, m_endPoint.y + p.y, p.z};
        else if (m_nInputMode == kPolar) end = Polar(q, m_endPoint.x, m_endPoint.y);
        rxyzcoord_record start = q;
        if (Distance(q, end) > 2.0 * m_dRadius) start.y = end.y;
        rxyzcoord_record centre;
        // ArcCentre finds the centre left of its first point towards its second. A clockwise arc
        // has its centre on the right, so its ends are swapped. Either way the arc spans at most
        // half a circle.
        const bool found = m_nInputType == kEndRadiusCw ? ArcCentre(end, start, m_dRadius, centre)
                                                        : ArcCentre(start, end, m_dRadius, centre);
        // An arc without a centre would put "nan" into the toolpath and the program.
        if (!found) {
            // Drops what this call has already generated, such as the feed rate, so that no
            // partial motion remains. m_centre still holds its former value here.
            GetMainList().Clear();
            platform::ShowMessageId(40318, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return -8;
        }
        // The computed centre becomes part of the motion: GetCenter, Serialize and Clone see it
        // from now on.
        m_centre.x = centre.x;
        m_centre.y = centre.y;
        rxyzcoord_record clEnd = end;
        if (m_nInputMode == kRelative) clEnd = rxyzcoord_record{end.x - p.x, end.y - start.y, end.z};
        else if (m_nInputMode == kPolar) clEnd = rxyzcoord_record{m_endPoint.y, m_endPoint.x, m_endPoint.z};
        AppendArc(clEnd.x, clEnd.y, centre.x, centre.y, m_nInputMode, m_nCentreMode);
        break;
    }
    case kCentreEndCw:
    case kCentreEndCcw: {
        const rxyzcoord_record centre = AbsoluteCentre(q);
        rxyzcoord_record e = m_endPoint;
        // The motion keeps a polar end as distance then angle, but the record is given the angle
        // first: distance 20 at 30 degrees is passed as (30, 20). The end-and-radius case swaps
        // likewise.
        if (m_nInputMode == kPolar) std::swap(e.x, e.y);
        // AbsoluteCentre has already resolved the centre, so the record's centre mode is absolute
        // whatever m_nCentreMode says.
        AppendArc(e.x, e.y, centre.x, centre.y, m_nInputMode, kAbsolute);
        break;
    }
    // An unknown input type adds no arc, yet the feed rate and misc function are still generated
    // and the result is 1.
    default: break;
    }
    AddMiscFunction(m_nMiscFunction);
    EndMotionGeneration(context);
    return 1;
}

rxyzcoord_record CSMCircularMotion::ComputeEndPoint(double px, double py, double pz) const {
    // These arcs have no entered end point, so it is derived from the given start, as in
    // GenerateToolpath; the other types leave it to the base class.
    if (m_nInputType == kCentreAngleCw || m_nInputType == kCentreAngleCcw) {
        const rxyzcoord_record start{px, py, pz};
        const rxyzcoord_record end = CentreAngleEnd(start, AbsoluteCentre(start));
        return rxyzcoord_record{end.x, end.y, pz};
    }
    return CSingleMotion::ComputeEndPoint(px, py, pz);
}

std::unique_ptr<CMachiningBase> CSMCircularMotion::Clone() const {
    auto clone = std::make_unique<CSMCircularMotion>();
    clone->m_centre = m_centre;
    clone->m_nCentreMode = m_nCentreMode;
    clone->m_dFeedRate = m_dFeedRate;
    clone->m_dRadius = m_dRadius;
    clone->m_dAngle = m_dAngle;
    clone->m_nDirection = m_nDirection;
    clone->m_nMiscFunction = m_nMiscFunction;
    clone->m_nInputType = m_nInputType;
    // The end point and its mode are base members, so they are not among the fields copied above.
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMCircularMotion::BuildDescription(bool diameterDisplay) {
    using namespace detail_CSMCircularMotion;
    std::string text = m_nDirection == kClockwise ? "CW Arc" : (m_nDirection == kCounterClockwise ? "CCW Arc" : "");
    // Formats a radial value, doubled for diameter display: 12.5 is shown as 25. Polar values are
    // a distance or an angle and are not doubled; an unset value becomes empty text, leaving only
    // its label.
    auto radial = [&](double v, int mode) {
        return v == kUnsetCoordinate ? std::string() : MotionNumber(diameterDisplay && mode != kPolar ? 2.0 * v : v);
    };
    auto cx = [&] { return "CX = " + radial(m_centre.y, m_nCentreMode) + ", "; };
    const bool centreCartesian = m_nCentreMode == kAbsolute || m_nCentreMode == kRelative;
    const bool endCartesian = m_nInputMode == kAbsolute || m_nInputMode == kRelative;
    switch (m_nInputType) {
    case kCentreAngleCw:
    case kCentreAngleCcw:
        if (centreCartesian)
            text += " ( " + cx() + "CZ = " + (m_centre.x == kUnsetCoordinate ? "" : MotionNumber(m_centre.x) + ", ") +
                    "A = " + MotionNumber(m_dAngle) + " )" + Suffix(m_nCentreMode);
        else if (m_nCentreMode == kPolar)
            text += " ( A = " + MotionNumber(m_centre.y) + ", D = " + MotionNumber(m_centre.x) +
                    ", A = " + MotionNumber(m_dAngle) + " ) [Polar]";
        break;
    case kCentreEndCw:
    case kCentreEndCcw:
        if (centreCartesian)
            text += " ( " + cx() + "CZ = " + MotionNumber(m_centre.x) + " )" + Suffix(m_nCentreMode);
        else if (m_nCentreMode == kPolar)
            text += " ( A = " + MotionNumber(m_centre.y) + ", D = " + MotionNumber(m_centre.x) + " ) [Polar]";
        if (endCartesian)
            text += " ( X = " + radial(m_endPoint.y, m_nInputMode) + ", Z = " + MotionNumber(m_endPoint.x) + " )" +
                    Suffix(m_nInputMode);
        else if (m_nInputMode == kPolar)
            text += " ( A = " + MotionNumber(m_endPoint.y) + ", D = " + MotionNumber(m_endPoint.x) + " ) [Polar]";
        break;
    case kEndRadiusCw:
    case kEndRadiusCcw:
        if (endCartesian)
            text += " ( X = " + radial(m_endPoint.y, m_nInputMode) + ", Z = " +
                    (m_endPoint.x == kUnsetCoordinate ? "" : MotionNumber(m_endPoint.x) + ", ") +
                    "R = " + MotionNumber(m_dRadius) + " )" + Suffix(m_nInputMode);
        else if (m_nInputMode == kPolar)
            text += " ( A = " + MotionNumber(m_endPoint.y) + ", D = " + MotionNumber(m_endPoint.x) +
                    ", R = " + MotionNumber(m_dRadius) + " ) [Polar]";
        break;
    default: break;
    }
    SetName(text);
}
