/*
 * Keeps a circular arc in two forms: a record with centre, radius and angles that runs
 * counter-clockwise from start angle to end angle, and two cached end points in the direction of
 * travel. For a clockwise arc the cached start therefore lies at the record's end angle. Setters
 * and transforms change one form and then derive the other, so both must agree when a method
 * returns. A full circle is the exact angle pair 0 and 360 and takes its own branch in many
 * methods. Device-context drawing turns the record into a polyline, while the renderer takes the
 * record itself.
 */
#include "geometry/entities/CTavArc.h"

#include <algorithm>
#include <cmath>

#include "geometry/entities/CDcPenScope.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"
#include "geometry/entities/StoredValues.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CTavArc, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_tavArc {
// Segments of the clipped drawing when no view says otherwise.
constexpr int kDefaultResolution = 36;

// Takes off one turn at most: 360 is shown as 0 and 405 as 45.
double ShownAngle(double angle)
{
    return angle >= 360.0 ? angle - 360.0 : angle;
}
}  // namespace detail_tavArc

// ---- construction --------------------------------------------------------------

CTavArc::CTavArc()
{
    m_arc.unit = GL_ARC_UNIT_DEGREES;
}

CTavArc::CTavArc(const arctype_record& arc) : m_arc(arc)
{
    // A full circle gets its ends set directly, so that start and end are exactly the same point.
    if (IsFullCircle())
        SetFullCircleEnds();
    else
        ComputeArcEnds(m_arc, &m_start, &m_end);
}

CTavArc::CTavArc(const CTavArc& other)
    : CTavEntity(),
      m_nOrientation(other.m_nOrientation),
      m_arc(other.m_arc),
      m_start(other.m_start),
      m_end(other.m_end)
{
    // The base part is default-constructed, so of its attributes just this word is carried over.
    // Clone copies the others through CopyCloneAttributes.
    m_nAuxWord = other.m_nAuxWord;
}

CTavArc::CTavArc(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                 const rxyzcoord_record& end)
{
    MakeArcRecord(start, centre, end, &m_arc);
    // Coinciding ends mean a whole turn here, not an empty arc. The angles are set to the exact
    // values that IsFullCircle compares with.
    if (IsSamePoint(start, end, GetGeometryTolerance())) {
        m_arc.start_angle = 0.0;
        m_arc.end_angle = 360.0;
    }
    if (IsFullCircle())
        SetFullCircleEnds();
    else
        ComputeArcEnds(m_arc, &m_start, &m_end);
}

CTavArc::CTavArc(double radius, const rxyzcoord_record& centre)
{
    m_arc.cx = centre.x;
    m_arc.cy = centre.y;
    m_arc.cz = centre.z;
    m_arc.radius = radius;
    m_arc.unit = GL_ARC_UNIT_DEGREES;
    m_arc.start_angle = 0.0;
    m_arc.end_angle = 360.0;
    SetFullCircleEnds();
}

CTavArc::CTavArc(double radius, const rxyzcoord_record& first, const rxyzcoord_record& second)
{
    // The ends are worked out again from the finished record and not taken from the two given
    // points, so that the cached points match its angles and radius.
    GetArcCentre(first, second, radius, &m_arc);
    ComputeArcEnds(m_arc, &m_start, &m_end);
}

void CTavArc::Serialize(platform::Archive& ar)
{
    // The old-version test comes before anything is read. After a hand-over the reader builds its
    // own object and this one stays as it was, even when no reader is installed.
    if (HandOverToLegacyReader(ar)) {
        if (CLegacyEntityReader* reader = GetLegacyEntityReader())
            reader->ReadOldArc(ar);
        return;
    }
    BeginSerialize(ar);
    // Both branches must list the same fields in the same order. The cached ends are stored beside
    // the angles, so a loaded arc gets its ends back without computing them. The centre's z is not
    // part of the record.
    if (ar.IsStoring()) {
        ar << m_nId << m_arc.cx << m_arc.cy << m_arc.radius << m_arc.start_angle
           << m_arc.end_angle << m_arc.unit << m_nOrientation << m_start.x << m_start.y << m_end.x
           << m_end.y;
    } else {
        ar >> m_nId >> m_arc.cx >> m_arc.cy >> m_arc.radius >> m_arc.start_angle >>
            m_arc.end_angle >> m_arc.unit >> m_nOrientation >> m_start.x >> m_start.y >>
            m_end.x >> m_end.y;
        RefuseDamagedValues(ar, {m_arc.cx, m_arc.cy, m_arc.radius, m_start.x, m_start.y, m_end.x,
                                 m_end.y},
                            {m_arc.start_angle, m_arc.end_angle});
    }
    SerializeAttributes(ar, true);
    EndSerialize();
}

// ---- record and cached points -------------------------------------------------------

void CTavArc::SetFullCircleEnds()
{
    // Both ends sit at angle 0: centre (10, 5) with radius 2 gives (12, 5) for start and end.
    m_start = {m_arc.cx + m_arc.radius, m_arc.cy, m_arc.cz};
    m_end = m_start;
}

void CTavArc::CacheEndsFromRecord()
{
    // For angles 0 to 90 on a unit circle at the origin the ends are (1, 0) and (0, 1). A
    // clockwise arc travels the other way, so the swap makes (0, 1) its start.
    ComputeArcEnds(m_arc, &m_start, &m_end);
    if (m_nOrientation == CLOCKWISE)
        std::swap(m_start, m_end);
}

void CTavArc::AnglesFromCachedEnds()
{
    // The reverse of CacheEndsFromRecord. The centre and both cached ends must already hold their
    // new positions, since the angles are measured from them. A full circle must not come here:
    // its equal ends would give two equal angles and the whole turn would be lost.
    const rxyzcoord_record centre = CentrePoint();
    m_arc.start_angle = GetAngle(1, centre, m_start);
    m_arc.end_angle = GetAngle(1, centre, m_end);
    if (m_nOrientation == CLOCKWISE)
        std::swap(m_arc.start_angle, m_arc.end_angle);
}

int CTavArc::IsFullCircle() const
{
    // The comparison is exact, so 90 to 450 does not count as a full circle although it covers a
    // whole turn.
    return m_arc.start_angle == 0.0 && m_arc.end_angle == 360.0 ? 1 : 0;
}

void CTavArc::SetArcData(const arctype_record& arc)
{
    // The orientation is kept, so on a clockwise arc the new record's start angle ends up at the
    // cached end point.
    m_arc = arc;
    CacheEndsFromRecord();
}

int CTavArc::SetStartAngle(double angle)
{
    // The angle belongs to the counter-clockwise record, so on a clockwise arc it moves the cached
    // end and not the cached start. The returned orientation tells the caller which of the two has
    // moved.
    m_arc.start_angle = angle;
    rxyzcoord_record atStart, atEnd;
    ComputeArcEnds(m_arc, &atStart, &atEnd);
    (m_nOrientation == COUNTER_CLOCKWISE ? m_start : m_end) = atStart;
    return m_nOrientation;
}

void CTavArc::SetEndAngle(double angle)
{
    // Counterpart of SetStartAngle: the record's end angle moves the cached end of a
    // counter-clockwise arc and the cached start of a clockwise one.
    m_arc.end_angle = angle;
    rxyzcoord_record atStart, atEnd;
    ComputeArcEnds(m_arc, &atStart, &atEnd);
    (m_nOrientation == COUNTER_CLOCKWISE ? m_end : m_start) = atEnd;
}

void CTavArc::SetStartPoint(const rxyzcoord_record& p)
{
    // Just the direction from the centre to p enters the record, and the radius stays. The point
    // itself is cached as given, so it has to lie on the circle for the two forms to agree.
    const double angle = GetAngle(1, CentrePoint(), p);
    (m_nOrientation == COUNTER_CLOCKWISE ? m_arc.start_angle : m_arc.end_angle) = angle;
    m_start = p;
}

void CTavArc::SetEndPoint(const rxyzcoord_record& p)
{
    // On a clockwise arc the travel end is the record's start angle, hence the choice of field.
    const double angle = GetAngle(1, CentrePoint(), p);
    (m_nOrientation == COUNTER_CLOCKWISE ? m_arc.end_angle : m_arc.start_angle) = angle;
    m_end = p;
}

void CTavArc::SetPoint(int which, double x, double y, double)
{
    // Point 1 is the start and 2 the end in the direction of travel. Other numbers change nothing.
    if (which == 1)
        SetStartPoint(rxyzcoord_record{x, y, 0.0});
    else if (which == 2)
        SetEndPoint(rxyzcoord_record{x, y, 0.0});
}

void CTavArc::SetCentre(const rxyzcoord_record& centre)
{
    m_arc.cx = centre.x;
    m_arc.cy = centre.y;
    m_arc.cz = centre.z;
    // Radius and angles stay, so this shifts the whole arc; the ends have to follow the centre.
    CacheEndsFromRecord();
}

void CTavArc::SetOrientation(int orientation)
{
    // Reversing the travel leaves the record alone, because the curve is the same; just the cached
    // ends change places. Setting the present orientation again must not swap them, hence the
    // test.
    if (orientation != m_nOrientation)
        std::swap(m_start, m_end);
    m_nOrientation = orientation;
}

void CTavArc::OrientFromPoint(int which, const rxyzcoord_record& p, double tolerance)
{
    // Turns the arc round when p lies at the other end, so that p becomes end number 'which'. With
    // 'which' 1 and p at the cached end, IsEndPoint gives 2 and the arc is reversed. A point at
    // neither end gives 0 and changes nothing.
    const int end = IsEndPoint(p, tolerance);
    if (end != 0 && end != which)
        SetOrientation(m_nOrientation == COUNTER_CLOCKWISE ? CLOCKWISE : COUNTER_CLOCKWISE);
}

rxyzcoord_record CTavArc::StartPoint() const
{
    // The z comes from the record because SetZ changes it there and leaves the cached points
    // alone.
    rxyzcoord_record p = m_start;
    p.z = m_arc.cz;
    return p;
}

rxyzcoord_record CTavArc::EndPoint() const
{
    rxyzcoord_record p = m_end;
    p.z = m_arc.cz;
    return p;
}

CTavArc& CTavArc::operator=(const CTavArc& other)
{
    CopyArc(other);
    return *this;
}

void CTavArc::CopyArc(const CTavArc& other)
{
    if (&other == this)
        return;
    // Copies the geometry and the direction, but no colour, line style or id. The corner cache
    // needs no reset, since CornersAreCurrent compares it with the new values.
    m_arc = other.m_arc;
    m_nOrientation = other.m_nOrientation;
    m_start = other.m_start;
    m_end = other.m_end;
}

int CTavArc::IsEqual(const CTavArc& other) const
{
    // One tolerance serves for lengths and for degrees. Angles are compared as numbers, so two
    // arcs whose angles differ by a full turn are not equal. The direction of travel counts as
    // well.
    const double t = GetGeometryTolerance();
    return IsSamePoint(CentrePoint(), other.CentrePoint(), t) &&
                   std::fabs(m_arc.radius - other.m_arc.radius) < t &&
                   std::fabs(m_arc.start_angle - other.m_arc.start_angle) < t &&
                   std::fabs(m_arc.end_angle - other.m_arc.end_angle) < t &&
                   m_nOrientation == other.m_nOrientation
               ? 1
               : 0;
}

unsigned CTavArc::GetNameStringId() const
{
    return IsFullCircle() ? 25850 : 25851;
}

// ---- drawing -----------------------------------------------------------------

void CTavArc::DrawWithMirror(int, platform::DeviceContext* dc, int mirror)
{
    DrawDC(dc);
    if (mirror != 1)
        return;
    // The image is a temporary arc, so this one keeps its geometry. It takes over just the record
    // and the colour.
    CTavArc image(m_arc);
    image.SetColor(m_color);
    image.Mirror(0.0, 0.0, 0.0, 0.0);
    image.DrawDC(dc);
}

void CTavArc::DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double& z2)
{
    const float width = static_cast<float>(m_nLineWidth);
    const unsigned style = static_cast<unsigned>(m_nLineStyle);
    gl.DrawArc(m_arc, z1, m_color, width, style);
    gl.DrawArc(m_arc, z2, m_color, width, style);
    // GetMidPoint writes x and y but not z, so the point starts as a copy of a complete one.
    rxyzcoord_record mid = m_start;
    GetMidPoint(mid);
    // Three upright lines join the two outlines, at both ends and at the middle.
    for (const rxyzcoord_record& p : {m_start, m_end, mid})
        gl.DrawLine(p.x, p.y, z1, p.x, p.y, z2);
}

void CTavArc::DrawGLColored(platform::DrawingTarget& gl, int, int width, platform::COLORREF color)
{
    gl.DrawArc(m_arc, m_arc.cz, color, static_cast<float>(width),
               static_cast<unsigned>(m_nLineStyle));
}

void CTavArc::DrawGL(platform::DrawingTarget& gl)
{
    DrawGLColored(gl, m_nLineStyle, m_nLineWidth, m_color);
}

// Leaves out arcs too small to show, at a hundredth of the geometry tolerance: with 0.001 the
// limit is 0.00001 for the radius and also for the difference of the angles. A full circle passes,
// as its angles differ by 360.
bool CTavArc::IsDrawable() const
{
    const double t = 0.01 * GetGeometryTolerance();
    return std::fabs(m_arc.radius) >= t && std::fabs(m_arc.start_angle - m_arc.end_angle) >= t;
}

std::vector<rxyzcoord_record> CTavArc::PolylinePoints(int resolution) const
{
    // The ends come from the record and not from the cache, so the points run counter-clockwise
    // whatever the orientation.
    rxyzcoord_record p0, p1;
    ComputeArcEnds(m_arc, &p0, &p1);
    double a0 = m_arc.start_angle;
    double a1 = m_arc.end_angle;
    if (m_arc.unit == GL_ARC_UNIT_DEGREES) {
        a0 = a0 * 3.141592653 * 0.005555555555555556;
        a1 = a1 * 3.141592653 * 0.005555555555555556;
    }
    // An arc past angle 0 gets its end raised by one turn: 270 to 90 degrees is walked as 270 to
    // 450.
    if (a0 > a1)
        a1 += 6.283185306;
    // A resolution of zero or less counts as one segment. A half circle with 36 segments advances
    // 5 degrees at a time.
    const double step = (a1 - a0) / (resolution > 0 ? resolution : 1);
    // The list opens with the computed start, and the loop adds the point at the start angle
    // again, so the first segment has practically no length. When the step is not positive, the
    // list holds just the two ends.
    std::vector<rxyzcoord_record> points{p0};
    if (step > 0.0) {
        // Counted as well: a step below the spacing of far-off angles
        // would leave the angle where it is.
        const std::size_t most = static_cast<std::size_t>(resolution > 0 ? resolution : 1) + 2;
        for (double a = a0; a < a1 && points.size() <= most; a += step)
            points.push_back({m_arc.cx + m_arc.radius * std::cos(a),
                              m_arc.cy + m_arc.radius * std::sin(a), m_arc.cz});
    }
    // The last point is the computed end, so rounding in the summed angle cannot leave a gap
    // there.
    points.push_back(p1);
    return points;
}

void CTavArc::DrawWithPen(platform::DeviceContext* dc, int style, int width,
                          platform::COLORREF color)
{
    CEntityView* view = GetActiveEntityView();
    // Nothing reaches the context before these tests, so a rejected call leaves its pen and
    // position alone.
    if (!dc || !view || !IsDrawable())
        return;
    CDcPenScope pen(dc, style, width, color);
    const std::vector<rxyzcoord_record> points = PolylinePoints(view->GetArcResolution());
    // Two points mean that PolylinePoints found no positive sweep: the current position moves, but
    // no line is drawn.
    if (points.size() == 2) {
        dc->MoveTo(view->UCtoLP(points.back()));
        return;
    }
    dc->MoveTo(view->UCtoLP(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i)
        dc->LineTo(view->UCtoLP(points[i]));
}

void CTavArc::DrawClippedPolyline(platform::DeviceContext* dc,
                                  const std::vector<rxyzcoord_record>& points, double left,
                                  double right, double bottom, double top,
                                  const Transform& toWindow)
{
    // Remembers whether the previous segment was visible. A run of visible segments needs one
    // MoveTo and then a LineTo for each; a hidden segment ends the run. The sequence visible,
    // hidden, visible thus gives two separate strokes.
    bool penDown = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Clipping works on copies, so the neighbouring segment still starts from the unclipped
        // point.
        rxyzcoord_record a = points[i - 1];
        rxyzcoord_record b = points[i];
        const bool visible = ClipLineToRect(a.x, a.y, b.x, b.y, left, right, bottom, top) != 0;
        if (!penDown) {
            if (visible) {
                // The stroke starts at the clipped point, which is where the segment enters the
                // rectangle if its first point lies outside.
                dc->MoveTo(toWindow(a));
                dc->LineTo(toWindow(b));
                penDown = true;
            }
        } else if (!visible) {
            penDown = false;
        } else {
            dc->LineTo(toWindow(b));
        }
    }
}

void CTavArc::DrawDC(platform::DeviceContext* dc)
{
    CEntityView* view = GetActiveEntityView();
    if (!dc || !view || !IsDrawable())
        return;
    CDcPenScope pen(dc, m_nLineStyle, m_nLineWidth, m_color);
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    view->GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
    // The points are clipped in world coordinates first, and just what remains goes through the
    // view's transform.
    DrawClippedPolyline(dc, PolylinePoints(view->GetArcResolution()), xmin, xmax, ymin, ymax,
                        [view](const rxyzcoord_record& p) { return view->UCtoLP(p); });
}

void CTavArc::DrawClipped(const CClipRecord& clip)
{
    if (!clip.dc || !IsDrawable())
        return;
    CEntityView* view = GetActiveEntityView();
    // Unlike DrawDC this also works without an active view, which is needed here for the
    // resolution alone.
    const int resolution = view ? view->GetArcResolution() : detail_tavArc::kDefaultResolution;
    std::vector<rxyzcoord_record> points = PolylinePoints(resolution);
    // Scales world units to whole numbers of tolerance steps: with a tolerance of 0.001, x = 1.25
    // becomes 1250. The clip rectangle must be in the same scaled units, and the cast to int below
    // drops the remaining fraction.
    const double k = 1.0 / GetGeometryTolerance();
    for (rxyzcoord_record& p : points) {
        p.x *= k;
        p.y *= k;
    }
    CDcPenScope pen(clip.dc, m_nLineStyle, 0, 0xFF0000);
    DrawClippedPolyline(clip.dc, points, clip.left, clip.right, clip.bottom, clip.top,
                        [](const rxyzcoord_record& p) {
                            return platform::Point{static_cast<int>(p.x), static_cast<int>(p.y)};
                        });
}

// ---- queries -------------------------------------------------------------------------

double CTavArc::DistanceTo(const rxyzcoord_record& p) const
{
    const double onArc = DistancePointToArc(m_arc, p);
    // Measuring the two ends as well makes sure the result is not larger than the distance to the
    // nearer end.
    return std::min({onArc, Distance2D(p, m_start), Distance2D(p, m_end)});
}

int CTavArc::IsPointOn(const rxyzcoord_record& p) const
{
    const double t = GetGeometryTolerance();
    // The ends are tested first and with their own fixed tolerance, so an end point counts as on
    // the arc whatever the angle comparison below would say.
    if (IsEndPoint(p, 0.0001) != 0)
        return 1;
    const rxyzcoord_record centre = CentrePoint();
    if (std::fabs(Distance2D(p, centre) - m_arc.radius) > t)
        return 0;
    // The angles are taken from the record's ends, which run counter-clockwise; the cached ends
    // would be reversed on a clockwise arc.
    rxyzcoord_record p0, p1;
    ComputeArcEnds(m_arc, &p0, &p1);
    const double aS = GetAngle(1, centre, p0);
    double aE = GetAngle(1, centre, p1);
    if (std::fabs(aS - aE) < t)
        return 1;  // a full circle holds every point of its circle
    // An arc that ends at angle 0 ends at 360 for this comparison; otherwise 270 to 0 would look
    // like an arc that passes angle 0.
    if (std::fabs(aE) < t)
        aE = 360.0;
    double a = GetAngle(1, centre, p);
    if (aS - aE > t) {  // the arc passes angle 0
        // For 350 to 10 degrees the end becomes 370. A point at 5 is raised to 365 and lies
        // inside, a point at 355 stays as it is and lies inside too, and one at 180 stays below
        // the start and is refused.
        if (a > -t && a - aE < t)
            a += 360.0;
        aE += 360.0;
    }
    return a - aS > -t && a - aE < t ? 1 : 0;
}

int CTavArc::GetStartPoint(rxyzcoord_record& out) const
{
    out = StartPoint();
    return 1;
}

int CTavArc::GetEndPoint(rxyzcoord_record& out) const
{
    out = EndPoint();
    return 1;
}

int CTavArc::GetMidPoint(rxyzcoord_record& out) const
{
    const double s = m_arc.start_angle;
    // The end is raised past the start before halving: 300 to 100 becomes 300 to 460 with the
    // middle at 380, which is brought back to 20. Without this the result would be 200, on the
    // missing side of the circle. A full circle gives 180.
    const double e = s > m_arc.end_angle ? m_arc.end_angle + 360.0 : m_arc.end_angle;
    double m = (s + e) * 0.5;
    if (m > 360.0)
        m -= 360.0;
    if (m < 0.0)
        m += 360.0;
    const double radians = m * kMathDegToRad;
    // The z of 'out' is left as the caller set it.
    out.x = m_arc.cx + m_arc.radius * std::cos(radians);
    out.y = m_arc.cy + m_arc.radius * std::sin(radians);
    return 1;
}

void CTavArc::GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    // At equal distances the start is taken.
    out = Distance2D(m_end, p) < Distance2D(m_start, p) ? EndPoint() : StartPoint();
}

int CTavArc::GetLowestPoint(rxyzcoord_record& out) const
{
    rxyzcoord_record p0, p1;
    ComputeArcEnds(m_arc, &p0, &p1);
    // The lower end is the answer unless the arc passes the bottom of its circle. From 180 to 360
    // degrees both ends are at centre height, but the point at 270 lies one radius below.
    out = IsLessOrEqual(p0.y, p1.y) ? p0 : p1;
    const rxyzcoord_record bottom{m_arc.cx, m_arc.cy - m_arc.radius, m_arc.cz};
    if (IsPointOn(bottom))
        out = bottom;
    return 1;
}

int CTavArc::GetHighestPoint(rxyzcoord_record& out) const
{
    rxyzcoord_record p0, p1;
    ComputeArcEnds(m_arc, &p0, &p1);
    // Same method as GetLowestPoint, with the higher end and the top of the circle.
    out = IsGreaterOrEqual(p0.y, p1.y) ? p0 : p1;
    const rxyzcoord_record top{m_arc.cx, m_arc.cy + m_arc.radius, m_arc.cz};
    if (IsPointOn(top))
        out = top;
    return 1;
}

int CTavArc::GetMaxCorner(rxyzcoord_record& out) const
{
    out = Corners().upper;
    return 1;
}

int CTavArc::GetMinCorner(rxyzcoord_record& out) const
{
    out = Corners().lower;
    return 1;
}

bool CTavArc::CornersAreCurrent() const
{
    // The setters do not report changes to the cache. It is recognised as stale by comparing the
    // inputs it was made from, exactly and without tolerance. A new input of BoxOfRecord therefore
    // has to be saved in Corners and compared here.
    if (!m_corners)
        return false;
    const CornerCache& c = *m_corners;
    const auto same = [](const rxyzcoord_record& a, const rxyzcoord_record& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    return c.valid && c.arc.cx == m_arc.cx && c.arc.cy == m_arc.cy && c.arc.cz == m_arc.cz &&
           c.arc.radius == m_arc.radius && c.arc.unit == m_arc.unit &&
           c.arc.start_angle == m_arc.start_angle && c.arc.end_angle == m_arc.end_angle &&
           same(c.start, m_start) && same(c.end, m_end) && c.orientation == m_nOrientation &&
           c.geometryTolerance == GetGeometryTolerance();
}

const CTavArc::CornerCache& CTavArc::Corners() const
{
    if (!m_corners)
        m_corners = std::make_unique<CornerCache>();
    // The returned reference points into the cache, so its values may change with the next call
    // after the arc has been altered.
    CornerCache& c = *m_corners;
    if (CornersAreCurrent()) {
        // The calculation leaves a working tolerance and a math status behind. A cache hit sets
        // both to the remembered values, so callers find the same state as after a fresh
        // calculation.
        SetTolerance(c.workingTolerance);
        SetMathStatus(c.status);
        return c;
    }
    // Marked invalid until all fields are filled, so a calculation that is broken off does not
    // leave a half-written entry in use.
    c.valid = false;
    c.geometryTolerance = GetGeometryTolerance();
    BoxOfRecord(m_arc, m_start, m_end, c.lower, c.upper);
    c.arc = m_arc;
    c.start = m_start;
    c.end = m_end;
    c.orientation = m_nOrientation;
    c.workingTolerance = GetTolerance();
    c.status = GetMathStatus();
    c.valid = true;
    return c;
}

// The lowest and highest X and Y: of the two ends, or the circle's point
// at 0, 90, 180 or 270 degrees where the arc passes it (as IsPointOn
// finds it). The ends and their angles are computed once for the four.
void CTavArc::BoxOfRecord(const arctype_record& arc, const rxyzcoord_record& start,
                          const rxyzcoord_record& end, rxyzcoord_record& lower,
                          rxyzcoord_record& upper)
{
    rxyzcoord_record p0, p1;
    ComputeArcEnds(arc, &p0, &p1);
    const double t = GetGeometryTolerance();
    const rxyzcoord_record centre{arc.cx, arc.cy, arc.cz};
    const double aS = GetAngle(1, centre, p0);
    const double aE = GetAngle(1, centre, p1);
    // The same test as IsPointOn, but with the angles already at hand. Changes to one have to be
    // made in the other, or the box and the point queries disagree.
    const auto isPointOn = [&](const rxyzcoord_record& p) {
        if (IsSamePoint(p, start, 0.0001) || IsSamePoint(p, end, 0.0001))
            return true;
        if (std::fabs(Distance2D(p, centre) - arc.radius) > t)
            return false;
        if (std::fabs(aS - aE) < t)
            return true;  // a full circle holds every point of its circle
        // The raised end angle is a local copy because the four calls share aE, and raising that
        // would spoil the next call.
        double e = std::fabs(aE) < t ? 360.0 : aE;
        double a = GetAngle(1, centre, p);
        if (aS - e > t) {  // the arc passes angle 0
            if (a > -t && a - e < t)
                a += 360.0;
            e += 360.0;
        }
        return a - aS > -t && a - e < t;
    };
    // Starts from the ends and then lets the circle's outermost points replace them. On a unit
    // circle at the origin, 45 to 135 degrees gives x from -0.707 to 0.707 and y from 0.707 to 1;
    // the 1 comes from the top point, which the arc passes.
    double xLow = p1.x - p0.x > t ? p0.x : p1.x;
    if (isPointOn(rxyzcoord_record{arc.cx - arc.radius, arc.cy, arc.cz}))
        xLow = arc.cx - arc.radius;
    double yLow = IsLessOrEqual(p0.y, p1.y) ? p0.y : p1.y;
    if (isPointOn(rxyzcoord_record{arc.cx, arc.cy - arc.radius, arc.cz}))
        yLow = arc.cy - arc.radius;
    lower = {xLow, yLow, arc.cz};
    double xHigh = p0.x - p1.x > t ? p0.x : p1.x;
    if (isPointOn(rxyzcoord_record{arc.cx + arc.radius, arc.cy, arc.cz}))
        xHigh = arc.cx + arc.radius;
    double yHigh = IsGreaterOrEqual(p0.y, p1.y) ? p0.y : p1.y;
    if (isPointOn(rxyzcoord_record{arc.cx, arc.cy + arc.radius, arc.cz}))
        yHigh = arc.cy + arc.radius;
    upper = {xHigh, yHigh, arc.cz};
}

void CTavArc::BoxOfArc(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                       const rxyzcoord_record& end, rxyzcoord_record& lower,
                       rxyzcoord_record& upper)
{
    // As the constructor from the three points makes the record and its ends.
    arctype_record arc;
    MakeArcRecord(start, centre, end, &arc);
    if (IsSamePoint(start, end, GetGeometryTolerance())) {
        arc.start_angle = 0.0;
        arc.end_angle = 360.0;
    }
    rxyzcoord_record first, last;
    // The same exact test as IsFullCircle, made on a local record, so that a box can be had
    // without building an arc object.
    if (arc.start_angle == 0.0 && arc.end_angle == 360.0) {
        first = {arc.cx + arc.radius, arc.cy, arc.cz};
        last = first;
    } else {
        ComputeArcEnds(arc, &first, &last);
    }
    BoxOfRecord(arc, first, last, lower, upper);
}

void CTavArc::GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    // This changes the shared working tolerance and does not put it back.
    SetTolerance(GetGeometryTolerance());
    line_equation_record line;
    // The nearest point of a circle lies on the line through its centre and p. That line can meet
    // it on both sides, so the closer of two hits is taken, and without a hit the nearer end
    // serves.
    GetLineEquation(0, CentrePoint(), p, &line, nullptr);
    rxyzcoord_record q1, q2;
    int count = 0;
    IntersectWithArc(2, m_arc, rxyzcoord_record{}, rxyzcoord_record{}, line, line_param_record{},
                     &q1, &q2, &count);
    if (count == 1)
        out = q1;
    else if (count == 2)
        out = Distance2D(p, q2) > Distance2D(p, q1) ? q1 : q2;
    else
        GetNearerEnd(out, p);
}

int CTavArc::IsEndPoint(const rxyzcoord_record& p, double tolerance) const
{
    // The start is tested first, so on a full circle, where both ends coincide, the answer is 1.
    if (IsSamePoint(p, m_start, tolerance))
        return 1;
    return IsSamePoint(p, m_end, tolerance) ? 2 : 0;
}

int CTavArc::SnapToEnd(rxyzcoord_record& p) const
{
    rxyzcoord_record end;
    GetNearerEnd(end, p);
    p = end;
    return 1;
}

int CTavArc::SnapToMid(rxyzcoord_record& p) const
{
    // A full circle has no middle to snap to: the result is 0 and p stays as it was.
    if (IsFullCircle())
        return 0;
    return GetMidPoint(p);
}

int CTavArc::GetCentre(rxyzcoord_record& out) const
{
    out = CentrePoint();
    return 1;
}

int CTavArc::GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const
{
    const double t = GetGeometryTolerance();
    const rxyzcoord_record centre = CentrePoint();
    if (IsFullCircle()) {
        const double r = m_arc.radius;
        // A full circle offers its four points at 0, 90, 180 and 270 degrees in place of ends and
        // middle.
        const rxyzcoord_record quadrant[4] = {{centre.x + r, centre.y, centre.z},
                                              {centre.x, centre.y + r, centre.z},
                                              {centre.x - r, centre.y, centre.z},
                                              {centre.x, centre.y - r, centre.z}};
        double d[4];
        for (int i = 0; i < 4; ++i)
            d[i] = Distance2D(p, quadrant[i]);
        // The search does not stop at the first match, so among points equally near within the
        // tolerance the last one wins. For p at the centre that is the point at 270 degrees.
        for (int i = 0; i < 4; ++i) {
            bool nearest = true;
            for (int j = 0; j < 4; ++j)
                nearest = nearest && (j == i || d[i] - d[j] <= t);
            if (nearest)
                out = quadrant[i];
        }
        return 1;
    }
    const double s = m_arc.start_angle;
    // Lifts the end angle above the start by whole turns, so that the average falls on the arc:
    // 300 to 100 is averaged as 300 to 460, giving 380.
    const double e = RaiseByTurns(m_arc.end_angle, s, t, 360.0);
    rxyzcoord_record mid;
    GetPolarPoint(0, centre, m_arc.radius, (s + e) * 0.5, &mid);
    const double ds = Distance2D(p, m_start);
    const double de = Distance2D(p, m_end);
    const double dm = Distance2D(p, mid);
    // Ties within the tolerance go to the start first, then to the end and last to the middle.
    if (ds - de <= t && ds - dm <= t)
        out = m_start;
    else if (de - ds <= t && de - dm <= t)
        out = m_end;
    else if (dm - ds <= t && dm - de <= t)
        out = mid;
    else
        return 0;
    return 1;
}

int CTavArc::GetValueByCode(int code, double& out) const
{
    // The end points are those in the direction of travel, so a clockwise arc gives them in the
    // reverse of its angles. An unknown code returns 0 and leaves 'out' untouched.
    switch (code) {
    case 10: out = m_start.x; return 1;
    case 11: out = m_start.y; return 1;
    case 20: out = m_end.x; return 1;
    case 21: out = m_end.y; return 1;
    case 40: out = m_arc.cx; return 1;
    case 41: out = m_arc.cy; return 1;
    default: return 0;
    }
}

// ---- transforms -------------------------------------------------------------------

void CTavArc::Mirror(double x0, double y0, double z0, double angle)
{
    rxyzcoord_record centre = CentrePoint();
    // For a full circle just the centre moves. The angles must stay exactly 0 and 360 for it to
    // remain a full circle.
    if (IsFullCircle()) {
        MirrorPoint(centre, x0, y0, z0, angle);
        m_arc.cx = centre.x;
        m_arc.cy = centre.y;
        SetFullCircleEnds();
        return;
    }
    // Makes the cached start match the record's start angle first, since the exchange of angles
    // below relies on it.
    SetOrientation(COUNTER_CLOCKWISE);
    MirrorPoint(centre, x0, y0, z0, angle);
    MirrorPoint(m_start, x0, y0, z0, angle);
    MirrorPoint(m_end, x0, y0, z0, angle);
    m_arc.cx = centre.x;
    m_arc.cy = centre.y;
    // The image runs clockwise: its old end is the new start angle.
    m_arc.end_angle = GetAngle(1, centre, m_start);
    // Mirrored about the X axis, an arc from 30 to 60 degrees has its old start at 330 and its old
    // end at 300, so the record becomes 300 to 330. The cached ends are swapped to match, and the
    // arc is counter-clockwise afterwards whatever it was before.
    m_arc.start_angle = GetAngle(1, centre, m_end);
    m_nOrientation = COUNTER_CLOCKWISE;
    std::swap(m_start, m_end);
}

void CTavArc::Scale(double x0, double y0, double z0, double factor)
{
    m_arc.radius *= factor;
    rxyzcoord_record centre = CentrePoint();
    ScalePoint(centre, x0, y0, z0, factor);
    m_arc.cx = centre.x;
    m_arc.cy = centre.y;
    // Returns before the angles are derived from the ends, which would turn the whole turn into
    // two equal angles.
    if (IsFullCircle()) {
        SetFullCircleEnds();
        return;
    }
    ScalePoint(m_start, x0, y0, z0, factor);
    ScalePoint(m_end, x0, y0, z0, factor);
    // Centre and ends were scaled about the same point, so the angles can be read from them. This
    // must come after all three have moved.
    AnglesFromCachedEnds();
}

void CTavArc::Rotate(double x0, double y0, double z0, double angle)
{
    rxyzcoord_record centre = CentrePoint();
    RotatePoint(centre, x0, y0, z0, angle);
    m_arc.cx = centre.x;
    m_arc.cy = centre.y;
    m_arc.cz = centre.z;
    // A turned full circle keeps its angles 0 and 360, and its ends go back to angle 0 of the new
    // centre.
    if (IsFullCircle()) {
        SetFullCircleEnds();
        return;
    }
    RotatePoint(m_start, x0, y0, z0, angle);
    RotatePoint(m_end, x0, y0, z0, angle);
    AnglesFromCachedEnds();
}

void CTavArc::Move(double dx, double dy)
{
    // A shift leaves radius and angles alone, so adding the same offset to centre and ends keeps
    // both forms in step for either orientation.
    m_arc.cx += dx;
    m_arc.cy += dy;
    m_start.x += dx;
    m_start.y += dy;
    m_end.x += dx;
    m_end.y += dy;
}

void CTavArc::SetZ(const double& z)
{
    // Changing the record is enough: StartPoint and EndPoint take their z from here, and the
    // corner cache notices the new value.
    m_arc.cz = z;
}

// ---- intersections and copies ---------------------------------------------------------

int CTavArc::IntersectNearest(rxyzcoord_record& ref, CTavEntity* other)
{
    return IntersectNearestToRef(this, other, ref);
}

int CTavArc::IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other,
                         int flag, CPointListArray* points)
{
    return IntersectIntoPoints(this, other, out1, out2, flag, points, -1);
}

std::unique_ptr<CTavEntity> CTavArc::Clone() const
{
    auto copy = std::make_unique<CTavArc>(m_arc);
    // The record alone does not tell the direction of travel. Setting it here also swaps the
    // copy's ends where needed.
    copy->SetOrientation(m_nOrientation);
    CopyCloneAttributes(*copy, true);
    return copy;
}

CTavEntity* CTavArc::EntityAt(const rxyzcoord_record&, double)
{
    // The arc is a single entity without members and returns itself; the point is not tested.
    return this;
}

// ---- output --------------------------------------------------------------------------

void CTavArc::WriteDxf(std::FILE* file, std::string layerName) const
{
    const bool circle = IsFullCircle() != 0;
    std::string record = (circle ? "CIRCLE\n  8\n" : "ARC\n  8\n") + DxfSafeText(layerName) + "\n";
    // The centre's third coordinate is written as 0, whatever the record's z is.
    record += platform::FormatC(" 10\n%-.6lf\n 20\n%-.6lf\n 30\n%-.6lf\n", m_arc.cx, m_arc.cy, 0.0);
    if (circle)
        record += platform::FormatC(" 40\n%-.6lf\n", m_arc.radius);
    else
        record += platform::FormatC(" 40\n%-.6lf\n 50\n%-.6lf\n 51\n%-.6lf\n", m_arc.radius,
                                    m_arc.start_angle, m_arc.end_angle);
    // Ends with the group code that introduces the next entity. For the same reason this record
    // begins with the bare entity name.
    record += "  0\n";
    WriteDxfString(file, record);
}

void CTavArc::AddListRows(CListPageInterface& page, int listId) const
{
    using platform::LoadString;
    const double f = page.GetDiameterFactor();
    // Y comes first and alone takes the diameter factor: centre x = 3, y = 5 with factor 2 is
    // listed as 10 and 3. The radius in the next row is not multiplied.
    page.AddRow(listId, LoadString(25735), platform::FormatC("%f, %f", f * m_arc.cy, m_arc.cx));
    page.AddRow(listId, LoadString(25096), platform::FormatC("%f", m_arc.radius));
    // A full circle has no ends or angles worth listing, so it stops after centre and radius.
    if (IsFullCircle())
        return;
    const rxyzcoord_record start = StartPoint();
    const rxyzcoord_record end = EndPoint();
    page.AddRow(listId, LoadString(25736), platform::FormatC("%f, %f", f * start.y, start.x));
    page.AddRow(listId, LoadString(25737), platform::FormatC("%f, %f", f * end.y, end.x));
    page.AddRow(listId, LoadString(25738),
                platform::FormatC("%f", detail_tavArc::ShownAngle(m_arc.start_angle)));
    page.AddRow(listId, LoadString(25739),
                platform::FormatC("%f", detail_tavArc::ShownAngle(m_arc.end_angle)));
}

void CTavArc::FillListPage(CListPageInterface& page, std::string layerName,
                           const rxyzcoord_record&, double, platform::DeviceContext* dc,
                           platform::COLORREF)
{
    FillOwnListPage(page, layerName, dc);
}

void CTavArc::FillSecondList(CListPageInterface& page)
{
    FillOwnSecondList(page);
}

std::string& CTavArc::GetPropertyText(std::string& out, const CTooltipFormat& format) const
{
    using platform::LoadString;
    const double f = format.diameterFactor;
    const std::string& P = format.pointFormat;
    const std::string& V = format.valueFormat;
    // Overwrites what 'out' held and returns the same string. Unlike the list rows, the text gives
    // ends and angles for a full circle too, whose end angle of 360 is then shown as 0.
    out = LoadString(GetNameStringId());
    if (format.showLayer == 1)
        out += "\n\n" + LoadString(25021) + format.layerText + "\n";
    else
        out += "\n";
    out += LoadString(25735) + FormatEntityPoint(P, f * m_arc.cy, m_arc.cx) + "\n";
    out += LoadString(25096) + FormatEntityValue(V, m_arc.radius) + "\n";
    out += LoadString(25736) + FormatEntityPoint(P, f * m_start.y, m_start.x) + "\n";
    out += LoadString(25737) + FormatEntityPoint(P, f * m_end.y, m_end.x) + "\n";
    out += LoadString(25738) + FormatEntityValue(V, detail_tavArc::ShownAngle(m_arc.start_angle)) + "\n";
    out += LoadString(25739) + FormatEntityValue(V, detail_tavArc::ShownAngle(m_arc.end_angle)) + "\n";
    return out;
}
