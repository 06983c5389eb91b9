// The geometry services of the tool base class: corner rounding, mirror
// steps, wireframe sections of rotating tools and the finiteness guard of
// every build.
#include <cmath>
#include <iterator>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Numbers.h"
#include "tools/model/CToolData.h"

namespace detail_toolDataGeometry {

// Both mirror axes are given as angles in radians, while RotateOutline takes degrees.
constexpr double kMirrorY = 1.5707963265;  // the Y axis: x becomes -x
constexpr double kMirrorX = 3.141592653;   // the X axis: y becomes -y
// Ten steps of a tenth each, and one more when rounding falls short.
constexpr int kMaxSpherePasses = 11;

// Compares x and y separately and ignores z, so two ends that differ only in height count as
// shared.
bool SharedEnd(const rxyzcoord_record& a, const rxyzcoord_record& b, double tolerance)
{
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

void Reverse(CTavLine& line)
{
    const rxyzcoord_record s = line.StartPoint();
    const rxyzcoord_record e = line.EndPoint();
    line.SetLineData(e.x, e.y, e.z, s.x, s.y, s.z);
}

void SetEnd(CTavLine& line, const rxyzcoord_record& p)
{
    line.SetEndPoint(p.x, p.y, p.z);
}

bool Finite(const rxyzcoord_record& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool EntityIsFinite(const CTavEntity& entity)
{
    if (entity.GetType() == ENTITY_LINE) {
        const auto& line = static_cast<const CTavLine&>(entity);
        return Finite(line.StartPoint()) && Finite(line.EndPoint());
    }
    if (entity.GetType() == ENTITY_ARC) {
        const arctype_record& a = static_cast<const CTavArc&>(entity).GetArcData();
        return std::isfinite(a.cx) && std::isfinite(a.cy) && std::isfinite(a.cz) &&
               std::isfinite(a.radius) && std::isfinite(a.start_angle) &&
               std::isfinite(a.end_angle);
    }
    return true;
}

}  // namespace detail_toolDataGeometry

// Turns both lines so that they end at the shared corner, asks for the corner arc, then moves
// those ends to the tangent points. With (0,0)-(10,0), (10,0)-(10,5) and radius 2, the second line
// is reversed and the lines become (0,0)-(8,0) and (10,5)-(10,2).
int CToolData::FilletEntities(CTavLine& line1, CTavLine& line2, double radius,
                              arctype_record& arc)
{
    using namespace detail_toolDataGeometry;
    const double tolerance = GetGeometryTolerance();
    // Written as a negated comparison so that a NaN radius is refused as well.
    if (!(radius > tolerance))
        return 0;
    const rxyzcoord_record s1 = line1.StartPoint(), e1 = line1.EndPoint();
    const rxyzcoord_record s2 = line2.StartPoint(), e2 = line2.EndPoint();
    // The first matching pair decides which lines are reversed. When the two end points already
    // meet, nothing is turned, and without a shared end the lines are left untouched.
    if (SharedEnd(s1, s2, tolerance)) {
        Reverse(line1);
        Reverse(line2);
    } else if (SharedEnd(s1, e2, tolerance)) {
        Reverse(line1);
    } else if (SharedEnd(e1, s2, tolerance)) {
        Reverse(line2);
    } else if (!SharedEnd(e1, e2, tolerance)) {
        return 0;
    }
    arctype_record corner;
    // The arc calculation reports through a status kept outside the call. Without this reset an
    // error left by an earlier calculation would be taken for a failure of this one.
    SetMathStatus(kMathOk);
    CornerArcBetweenLines(0, line1.StartPoint(), line1.EndPoint(), line2.StartPoint(),
                          line2.EndPoint(), radius, &corner);
    if (GetMathStatus() != kMathOk)
        return 0;
    rxyzcoord_record arcStart, arcEnd;
    ComputeArcEnds(corner, &arcStart, &arcEnd);
    // Read again because the reversals above may have swapped the ends; s1, e1, s2 and e2 still
    // hold the old order.
    const rxyzcoord_record s1r = line1.StartPoint(), e1r = line1.EndPoint();
    const rxyzcoord_record s2r = line2.StartPoint(), e2r = line2.EndPoint();
    // The arc may start on either line, so both pairings are tried. This test also refuses a
    // radius too large for the lines: at a right angle with legs of 10 and 5, a radius of 6 puts a
    // tangent point 6 from the corner, past the end of the shorter leg.
    if (IsPointOnSegment(s1r, e1r, arcStart) && IsPointOnSegment(s2r, e2r, arcEnd)) {
        SetEnd(line1, arcStart);
        SetEnd(line2, arcEnd);
    } else if (IsPointOnSegment(s2r, e2r, arcStart) && IsPointOnSegment(s1r, e1r, arcEnd)) {
        SetEnd(line1, arcEnd);
        SetEnd(line2, arcStart);
    } else {
        return 0;
    }
    // Unit 0 means radians. The factor 0.3183098862435492 stands for 1/pi, so 1.5707963 becomes 90
    // degrees, and the unit is changed along with the angles.
    if (corner.unit == 0) {
        corner.start_angle = corner.start_angle * 180.0 * 0.3183098862435492;
        corner.end_angle = corner.end_angle * 180.0 * 0.3183098862435492;
        corner.unit = 1;
    }
    arc = corner;
    return 1;
}

bool CToolData::IsPointOnSegment(const rxyzcoord_record& from, const rxyzcoord_record& to,
                                 const rxyzcoord_record& p)
{
    const double tolerance = GetGeometryTolerance();
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    // The ends are tested before the length, so a segment too short to have a direction still
    // accepts a point at its ends and the divisions below are not reached with a zero length.
    if (std::hypot(p.x - from.x, p.y - from.y) < tolerance ||
        std::hypot(p.x - to.x, p.y - to.y) < tolerance)
        return true;
    if (!(length > tolerance))
        return false;
    // Splits the offset of p into a distance along the segment and one across it. For (0,0)-(10,0)
    // and p = (4, 0.5), along is 4 and across is -0.5, so p is off the segment unless the
    // tolerance exceeds 0.5.
    const double along = ((p.x - from.x) * dx + (p.y - from.y) * dy) / length;
    const double across = ((p.x - from.x) * dy - (p.y - from.y) * dx) / length;
    return std::fabs(across) < tolerance && along > -tolerance && along < length + tolerance;
}

void CToolData::OrderOutlineFromStart(double radius)
{
    // The radius serves only as a condition: at or below the tolerance, or NaN, the order stays as
    // it is.
    if (!(radius > GetGeometryTolerance()))
        return;
    // Only the first entity not marked deleted supplies the start point, and an outline without
    // one is left alone.
    for (const auto& entity : Outline.Entities()) {
        if (entity->IsDeleted())
            continue;
        rxyzcoord_record start;
        entity->GetStartPoint(start);
        Outline.OrderChainFromPoint(start);
        return;
    }
}

void CToolData::MoveTipToOrigin()
{
    // The reference point fields keep their values, so a second call would shift the outline by
    // the same amount again.
    Outline.MoveAll(-dTipX, -dTipY, 0);
}

void CToolData::MirrorForRightHand()
{
    // The reference point and the outline must be mirrored together: a point at (3, 2) goes to
    // (-3, 2) in both.
    dTipX = -dTipX;
    Outline.MirrorAll(0.0, 0.0, 0.0, detail_toolDataGeometry::kMirrorY, 0);
}

void CToolData::MirrorBarForRightHand()
{
    dTipY = -dTipY;
    Outline.MirrorAll(0.0, 0.0, 0.0, detail_toolDataGeometry::kMirrorX, 0);
}

void CToolData::MirrorForFrontTurret(double rotationAngle)
{
    // Only an angle of exactly 0.0 mirrors the tool; any other value leaves both outline and
    // reference point unchanged.
    if (rotationAngle == 0.0)
        MirrorForHandMismatch();
}

// The drawing is mirrored about the X axis; the reference point goes with
// it (only its y changes), so that it stays on the insert it marks.
void CToolData::MirrorForHandMismatch()
{
    MirrorBarForRightHand();
}

void CToolData::AddConeSection(double d1, double d2, double length, double z0, int mode)
{
    const rxyzcoord_record bottom{0.0, 0.0, z0};
    const rxyzcoord_record top{0.0, 0.0, z0 + length};
    if (mode == 0) {
        arctype_record circle;
        circle.unit = 1;
        circle.start_angle = 0.0;
        circle.end_angle = 360.0;
        circle.radius = d1 * 0.5;
        circle.cz = z0;
        Outline.AddArc(circle);
        circle.radius = d2 * 0.5;
        circle.cz = z0 + length;
        Outline.AddArc(circle);
    }
    // Steps of 45 give angles 0 to 315, eight lines; steps of 180 give 0 and 180, two lines.
    const int step = mode == 0 ? 45 : 180;
    for (int angle = 0; angle < 360; angle += step) {
        rxyzcoord_record p1, p2;
        GetPolarPoint(0, bottom, d1 * 0.5, angle, &p1);
        GetPolarPoint(0, top, d2 * 0.5, angle, &p2);
        Outline.AddLine(p1, p2);
    }
}

// Approximates the arc by short cones. In the profile x is a radius and y a height along the tool
// axis, which is why x is doubled to a diameter for AddConeSection.
void CToolData::AddSphereSection(double diameter, double z0, const arctype_record& arc)
{
    double start = arc.start_angle;
    double end = arc.end_angle;
    // Keeps the end angle without the full turn that may be added to end below.
    double ownEnd = arc.end_angle;
    if (arc.unit == 0) {
        start = RadToDeg(start);
        end = RadToDeg(end);
        ownEnd = end;
    }
    // Lets an arc run through 0 degrees: from 270 to 0 the end becomes 360, and the ten steps are
    // 9 degrees each.
    if (end < start)
        end += 360.0;
    if (!(end > start))
        return;
    const double step = (end - start) * 0.1;
    const rxyzcoord_record centre{arc.cx, arc.cy, 0.0};
    // The first section starts from diameter and z0, not from the arc's own start point, so the
    // caller must pass values that match that point.
    rxyzcoord_record previous{diameter * 0.5, z0, 0.0};
    double angle = start;
    int passes = 0;
    // Ten additions of step can fall just short of end through rounding. One more pass then runs,
    // and the pass limit ends the loop in any case.
    do {
        angle += step;
        ++passes;
        rxyzcoord_record p;
        GetPolarPoint(0, centre, arc.radius, angle, &p);
        AddConeSection(2.0 * previous.x, 2.0 * p.x, std::fabs(previous.y - p.y), previous.y, 0);
        previous = p;
    } while (angle < end && passes < detail_toolDataGeometry::kMaxSpherePasses);
    rxyzcoord_record last;
    GetPolarPoint(0, centre, arc.radius, ownEnd, &last);
    AddConeSection(2.0 * previous.x, 2.0 * last.x, std::fabs(last.x - previous.x), previous.y,
                   0);
}

void CToolData::AddLine2D(double x1, double y1, double x2, double y2)
{
    Outline.AddLine({x1, y1, 0.0}, {x2, y2, 0.0});
}

void CToolData::AddPolyline(const std::vector<rxyzcoord_record>& points)
{
    // Starting at 1 makes an empty list or a single point add nothing. The last point is not
    // joined back to the first.
    for (std::size_t i = 1; i < points.size(); ++i)
        Outline.AddLine(points[i - 1], points[i]);
}

void CToolData::RotateOutline(double angle)
{
    Outline.RotateAll(0.0, 0.0, 0.0, angle, 0);
}

int CToolData::FinishBuild(std::size_t count)
{
    auto& entities = Outline.Entities();
    // If the outline has become shorter than count, stepping count places from its beginning would
    // run past the end.
    if (count > entities.size())
        count = entities.size();
    auto first = std::next(entities.begin(), static_cast<std::ptrdiff_t>(count));
    bool finite = true;
    for (auto it = first; it != entities.end() && finite; ++it)
        finite = detail_toolDataGeometry::EntityIsFinite(**it);
    if (finite)
        return TOOL_BUILD_OK;
    // Removes from the back until count entities remain, so what stood in the outline before the
    // build is kept. With 3 entities before and 5 added, one bad coordinate removes all 5. The end
    // is fetched anew each time because the list changes.
    while (Outline.GetCount() > static_cast<int>(count))
        Outline.Detach(std::prev(entities.end()));
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolData::FinishSilhouette(std::string& file, const std::vector<rxyzcoord_record>& points)
{
    strBuildMessage.clear();
    // Checks each point before file is touched, so a failure leaves the text collected so far
    // unchanged.
    for (const auto& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return FailBuild(IDS_TOOL_BUILD_FAILED);
    std::string name = strToolId;
    for (char& c : name)
        if (c == ' ')
            c = '_';
    // The name is added without a line end; the format of the first point begins with the newline
    // that closes it.
    file += "Name   " + name;
    for (std::size_t i = 0; i < points.size(); ++i)
        file += platform::FormatC(i == 0 ? "\n       Point %lf %lf\n" : "       Point %lf %lf\n",
                                  points[i].x, points[i].y);
    return TOOL_BUILD_OK;
}

void CToolData::TurnAxisXTool()
{
    if (nMachineKind == 11)
        RotateOutline(90.0);
}

void CToolData::TurnAxisYTool()
{
    if (nMachineKind == 12 || nMachineKind == 13)
        RotateOutline(-90.0);
}

bool CToolData::IntersectConstruction(const rxyzcoord_record& a1, const rxyzcoord_record& a2,
                                      const rxyzcoord_record& b1, const rxyzcoord_record& b2,
                                      rxyzcoord_record& out)
{
    CTavLine first(a1, a2);
    CTavLine second(b1, b2);
    rxyzcoord_record p1, p2;
    if (first.IntersectAt(p1, p2, &second, 0, nullptr) == 0)
        return false;
    // Only the first crossing point is used. It is stored before the finiteness test, so callers
    // may rely on out only when the result is true.
    out = p1;
    return std::isfinite(out.x) && std::isfinite(out.y);
}

rxyzcoord_record CToolData::RayEnd(const rxyzcoord_record& p, double angle)
{
    rxyzcoord_record end;
    // From (1, 2) at 90 degrees the end is about (1, 100001.999). The segment stands for a ray
    // only while the geometry it must cross is much smaller than that.
    GetPolarPoint(0, p, kToolLongLine, angle, &end);
    return end;
}

int CToolData::AppendProfile(CToolProfileList* profile,
                             const std::vector<rxyzcoord_record>& points)
{
    if (!profile)
        return 0;
    // All points are checked before the first line is added, so the profile is never left half
    // extended. A single finite point adds no line but still returns 1.
    for (const auto& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        profile->push_back(std::make_unique<CTavLine>(points[i - 1], points[i]));
    return 1;
}

int CToolData::AppendFlatEndProfile(CToolProfileList* profile, double radius, double depth)
{
    // Here x is the depth and y the radius: radius 5 and depth 20 give the lines (0,0)-(0,5) and
    // (0,5)-(20,5).
    return AppendProfile(profile, {{0.0, 0.0, 0.0}, {0.0, radius, 0.0}, {depth, radius, 0.0}});
}
