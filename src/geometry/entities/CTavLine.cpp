/*
 * Keeps a straight segment as two end points and computes the rest from them on demand: drawing,
 * measuring, snapping, transforms, archive and DXF output. The plain draw calls pass the line's
 * own width and colour to the variants that take them as arguments. Distance and nearest-point
 * queries drop a perpendicular onto the segment and fall back to an end when its foot misses. The
 * mirrored drawing changes the stored points for a moment, so it has to undo that before it
 * returns. List and tooltip texts put y, times a diameter factor, before x.
 */
#include "geometry/entities/CTavLine.h"

#include <algorithm>
#include <cmath>

#include "geometry/entities/CDcPenScope.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathLines.h"
#include "geometry/entities/StoredValues.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

// The number 5 is the schema under which lines are archived. It belongs to the field order in
// Serialize, so the two have to change together.
TAVO_IMPLEMENT_SERIAL(CTavLine, platform::VERSIONABLE_SCHEMA | 5)

CTavLine::CTavLine(double x1, double y1, double z1, double x2, double y2, double z2)
    : m_start{x1, y1, z1}, m_end{x2, y2, z2}
{
}

CTavLine::CTavLine(const rxyzcoord_record& start, const rxyzcoord_record& end)
    : m_start(start), m_end(end)
{
}

CTavLine::CTavLine(double x1, double y1, double x2, double y2)
    : m_start{x1, y1, 0.0}, m_end{x2, y2, 0.0}
{
}

// Writes or reads id, start x, y and end x, y in one fixed order; both branches must list the same
// fields, or later data in the archive would be read out of step. z is left out, so loading does
// not touch it.
void CTavLine::Serialize(platform::Archive& ar)
{
    // This has to come before BeginSerialize: once the archive is handed over, the old reader
    // consumes the fields in its own layout and nothing below may read them again. If no reader is
    // registered, the line keeps the values it had.
    if (HandOverToLegacyReader(ar)) {
        if (CLegacyEntityReader* reader = GetLegacyEntityReader())
            reader->ReadOldLine(ar);
        return;
    }
    BeginSerialize(ar);
    if (ar.IsStoring())
        ar << m_nId << m_start.x << m_start.y << m_end.x << m_end.y;
    else
        ar >> m_nId >> m_start.x >> m_start.y >> m_end.x >> m_end.y;
    // The check runs before the attributes are processed, and in both directions, so it covers
    // coordinates about to be kept in memory as well as those just written.
    RefuseDamagedValues(ar, {m_start.x, m_start.y, m_end.x, m_end.y});
    SerializeAttributes(ar, true);
    EndSerialize();
}

// ---- non-virtual operations ----------------------------------------------------

void CTavLine::SetPoint(int which, double x, double y, double)
{
    // Values of which other than 1 and 2 change nothing and are not reported.
    if (which == 1)
        m_start = {x, y, 0.0};
    else if (which == 2)
        m_end = {x, y, 0.0};
}

void CTavLine::SetLineData(double x1, double y1, double z1, double x2, double y2, double z2)
{
    m_start = {x1, y1, z1};
    m_end = {x2, y2, z2};
}

void CTavLine::GetLineData(double& x1, double& y1, double& z1, double& x2, double& y2,
                           double& z2) const
{
    x1 = m_start.x;
    y1 = m_start.y;
    z1 = m_start.z;
    x2 = m_end.x;
    y2 = m_end.y;
    z2 = m_end.z;
}

void CTavLine::OrientFromPoint(int which, const rxyzcoord_record& p, double tolerance)
{
    // IsEndPoint answers 0 when the point is at neither end, and then the direction stays. With
    // which 1 and the point on the end it answers 2, so the ends are swapped and the point becomes
    // the start.
    const int end = IsEndPoint(p, tolerance);
    if (end != 0 && end != which)
        std::swap(m_start, m_end);
}

// Takes over the geometry alone. Id, layer, colour, reference count and the other base members
// stay those of the target, so this is no substitute for Clone.
CTavLine& CTavLine::operator=(const CTavLine& other)
{
    m_start = other.m_start;
    m_end = other.m_end;
    return *this;
}

int CTavLine::IsEqual(const CTavLine& other) const
{
    // Attributes do not count: two lines on different layers are equal when their ends match.
    const double t = GetGeometryTolerance();
    return IsSamePoint(m_start, other.m_start, t) && IsSamePoint(m_end, other.m_end, t) ? 1 : 0;
}

// ---- drawing -------------------------------------------------------------------

void CTavLine::DrawWithMirror(int, platform::DeviceContext* dc, int mirror)
{
    DrawDC(dc);
    if (mirror != 1)
        return;
    // Mirroring at angle 0 through the origin reflects about the x axis, so (10, 5) becomes (10,
    // -5). It works on the members themselves, because DrawDC draws from them.
    Mirror(0.0, 0.0, 0.0, 0.0);
    DrawDC(dc);
    // The same reflection again puts the points back. Without it, each mirrored redraw would leave
    // the line on the other side of the axis.
    Mirror(0.0, 0.0, 0.0, 0.0);
}

// Draws the outline of the upright rectangle over the segment: the bottom edge at z1, the top edge
// at z2, then the two uprights at the ends. The stored z values play no part.
void CTavLine::DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double& z2)
{
    gl.DrawLine(m_start.x, m_start.y, z1, m_end.x, m_end.y, z1);
    gl.DrawLine(m_start.x, m_start.y, z2, m_end.x, m_end.y, z2);
    gl.DrawLine(m_start.x, m_start.y, z1, m_start.x, m_start.y, z2);
    gl.DrawLine(m_end.x, m_end.y, z1, m_end.x, m_end.y, z2);
}

void CTavLine::DrawGLColored(platform::DrawingTarget& gl, int, int width, platform::COLORREF color)
{
    // Width and colour come from the caller, while the style is the line's own; the style argument
    // is unnamed and has no effect.
    gl.DrawLine(m_start.x, m_start.y, m_start.z, m_end.x, m_end.y, m_end.z, color,
                static_cast<float>(width), static_cast<unsigned>(m_nLineStyle));
}

void CTavLine::DrawGL(platform::DrawingTarget& gl)
{
    DrawGLColored(gl, m_nLineStyle, m_nLineWidth, m_color);
}

void CTavLine::DrawWithPen(platform::DeviceContext* dc, int style, int width,
                           platform::COLORREF color)
{
    // The active view converts drawing coordinates to device positions, so without a view, as
    // without a device context, nothing is drawn.
    CEntityView* view = GetActiveEntityView();
    if (!dc || !view)
        return;
    // The pen object has to live until both calls below are done, since they draw with the pen it
    // selects.
    CDcPenScope pen(dc, style, width, color);
    dc->MoveTo(view->UCtoLP(m_start));
    dc->LineTo(view->UCtoLP(m_end));
}

void CTavLine::DrawDC(platform::DeviceContext* dc)
{
    DrawWithPen(dc, m_nLineStyle, m_nLineWidth, m_color);
}

void CTavLine::DrawClipped(const CClipRecord& clip)
{
    if (!clip.dc)
        return;
    CDcPenScope pen(clip.dc, platform::PS_SOLID, 0, 0);
    // The clip rectangle is compared in units of the geometry tolerance. With a tolerance of
    // 0.001, for instance, x = 12.5 becomes 12500, which leaves enough resolution after the cast
    // to int.
    const double k = 1.0 / GetGeometryTolerance();
    double x1 = m_start.x * k, y1 = m_start.y * k;
    double x2 = m_end.x * k, y2 = m_end.y * k;
    // The clipping moves x1 to y2 in place onto the rectangle's border. They are scaled copies, so
    // the line itself is unchanged.
    if (ClipLineToRect(x1, y1, x2, y2, clip.left, clip.right, clip.bottom, clip.top) == 0)
        return;
    clip.dc->MoveTo(static_cast<int>(x1), static_cast<int>(y1));
    clip.dc->LineTo(static_cast<int>(x2), static_cast<int>(y2));
}

// ---- queries -------------------------------------------------------------------

double CTavLine::DistanceTo(const rxyzcoord_record& p) const
{
    // The end distances serve as the answer when the perpendicular from p misses the segment.
    const double d1 = Distance2D(p, m_start);
    const double d2 = Distance2D(p, m_end);
    rxyzcoord_record q;
    // A second point on the perpendicular through p, in degrees at a right angle to the line. The
    // 100 only sets how far away it lies; any clear distance gives the same line.
    GetPolarPoint(0, p, 100.0, GetAngle(1, m_start, m_end) + 90.0, &q);
    line_equation_record perpendicular;
    GetLineEquation(0, p, q, &perpendicular, nullptr);
    rxyzcoord_record foot;
    int count = 0;
    IntersectEntities(4, perpendicular, line_equation_record{}, line_param_record{},
                      line_param_record{}, m_start, m_end, rxyzcoord_record{}, rxyzcoord_record{},
                      &foot, &count);
    // For the line (0, 0) to (10, 0), the point (4, 3) has its foot at (4, 0) and gives 3. The
    // point (13, 4) has its foot beyond the end, so the nearer end decides and gives 5.
    if (count > 0)
        return Distance2D(p, foot);
    return d2 < d1 ? d2 : d1;
}

int CTavLine::IsPointOn(const rxyzcoord_record& p) const
{
    // The ends are settled first, because the direction from a point to itself is undefined and
    // the angle test below could not judge them.
    const double t = GetGeometryTolerance();
    if (IsSamePoint(p, m_start, t) || IsSamePoint(p, m_end, t))
        return 1;
    // Directions from p to both ends, in radians. On the line (0, 0) to (10, 0), the point (4, 0)
    // sees them at pi and 0, a difference of pi, and is on it. From (14, 0) both lie at pi, the
    // difference is 0 and the answer is 0.
    const double a1 = GetAngle(0, p, m_start);
    const double a2 = GetAngle(0, p, m_end);
    // Between the ends exactly when the two directions are opposite.
    return std::fabs(std::fabs(a1 - a2) - 3.141592653) < t ? 1 : 0;
}

int CTavLine::GetStartPoint(rxyzcoord_record& out) const
{
    out = m_start;
    return 1;
}

int CTavLine::GetEndPoint(rxyzcoord_record& out) const
{
    out = m_end;
    return 1;
}

int CTavLine::GetMidPoint(rxyzcoord_record& out) const
{
    MidPoint(m_start, m_end, &out);
    return 1;
}

void CTavLine::GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    // On a tie the start wins.
    out = Distance2D(m_end, p) >= Distance2D(m_start, p) ? m_start : m_end;
}

int CTavLine::GetLowestPoint(rxyzcoord_record& out) const
{
    // Lowest means smallest y. A level line gives its start, here and in GetHighestPoint alike.
    out = IsLessOrEqual(m_start.y, m_end.y) ? m_start : m_end;
    return 1;
}

int CTavLine::GetHighestPoint(rxyzcoord_record& out) const
{
    out = IsGreaterOrEqual(m_start.y, m_end.y) ? m_start : m_end;
    return 1;
}

// Takes the larger value per coordinate, so the corner need not lie on the line: (0, 5) to (10, 2)
// gives (10, 5) here and (0, 2) from GetMinCorner.
int CTavLine::GetMaxCorner(rxyzcoord_record& out) const
{
    out.x = m_start.x > m_end.x ? m_start.x : m_end.x;
    out.y = m_start.y > m_end.y ? m_start.y : m_end.y;
    out.z = m_start.z > m_end.z ? m_start.z : m_end.z;
    return 1;
}

int CTavLine::GetMinCorner(rxyzcoord_record& out) const
{
    out.x = m_start.x < m_end.x ? m_start.x : m_end.x;
    out.y = m_start.y < m_end.y ? m_start.y : m_end.y;
    out.z = m_start.z < m_end.z ? m_start.z : m_end.z;
    return 1;
}

void CTavLine::GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    // Sets the tolerance of the math routines before the calls below use them; it is not put back
    // on return.
    SetTolerance(GetGeometryTolerance());
    line_equation_record segment;
    GetLineEquation(0, m_start, m_end, &segment, nullptr);
    line_equation_record perpendicular;
    PerpendicularLineThroughPoint(segment, p, &perpendicular);
    rxyzcoord_record foot;
    int count = 0;
    IntersectEntities(4, perpendicular, line_equation_record{}, line_param_record{},
                      line_param_record{}, m_start, m_end, rxyzcoord_record{}, rxyzcoord_record{},
                      &foot, &count);
    // Only a foot between the ends counts. Otherwise the nearest point of the segment is one of
    // its ends.
    if (count > 0)
        out = foot;
    else
        GetNearerEnd(out, p);
}

// The start is tested first, so a line shorter than the tolerance reports 1 for a point at both
// ends.
int CTavLine::IsEndPoint(const rxyzcoord_record& p, double tolerance) const
{
    if (IsSamePoint(p, m_start, tolerance))
        return 1;
    return IsSamePoint(p, m_end, tolerance) ? 2 : 0;
}

int CTavLine::SnapToEnd(rxyzcoord_record& p) const
{
    // The parameter brings in the picked position and takes back the end, so the result is
    // gathered in a local first.
    rxyzcoord_record end;
    GetNearerEnd(end, p);
    p = end;
    return 1;
}

int CTavLine::SnapToMid(rxyzcoord_record& p) const
{
    return GetMidPoint(p);
}

int CTavLine::GetCentre(rxyzcoord_record&) const
{
    // A segment has no centre; 0 tells the caller that the output was not written.
    return 0;
}

int CTavLine::GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const
{
    const double t = GetGeometryTolerance();
    // Starting from m_start gives the middle the start's z; x and y are then replaced.
    rxyzcoord_record mid = m_start;
    mid.x = (m_start.x + m_end.x) * 0.5;
    mid.y = (m_start.y + m_end.y) * 0.5;
    // On (0, 0) to (10, 0), the point (4, 0) has distances 4, 6 and 1: the start is chosen first
    // and the middle then replaces it. The point (8, 0) has 8, 2 and 3 and ends with the end.
    // Whichever distance is smallest passes its rule, so the output gets a value.
    const double ds = Distance2D(p, m_start);
    const double de = Distance2D(p, m_end);
    const double dm = Distance2D(p, mid);
    // Later rules overwrite earlier ones.
    if (ds - de <= t)
        out = m_start;
    if (de - ds <= t && de - dm <= t)
        out = m_end;
    if (dm - ds <= t && dm - de <= t)
        out = mid;
    return 1;
}

int CTavLine::GetValueByCode(int code, double& out) const
{
    // The tens digit picks start (1), end (2) or middle (3), the units digit x (0) or y (1). An
    // unknown code returns 0 and leaves the output alone.
    switch (code) {
    case 10: out = m_start.x; return 1;
    case 11: out = m_start.y; return 1;
    case 20: out = m_end.x; return 1;
    case 21: out = m_end.y; return 1;
    case 30: out = (m_start.x + m_end.x) * 0.5; return 1;
    case 31: out = (m_start.y + m_end.y) * 0.5; return 1;
    default: return 0;
    }
}

// ---- transforms ----------------------------------------------------------------

void CTavLine::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorPoint(m_start, x0, y0, z0, angle);
    MirrorPoint(m_end, x0, y0, z0, angle);
}

void CTavLine::Scale(double x0, double y0, double z0, double factor)
{
    ScalePoint(m_start, x0, y0, z0, factor);
    ScalePoint(m_end, x0, y0, z0, factor);
}

void CTavLine::Rotate(double x0, double y0, double z0, double angle)
{
    RotatePoint(m_start, x0, y0, z0, angle);
    RotatePoint(m_end, x0, y0, z0, angle);
}

void CTavLine::Move(double dx, double dy)
{
    m_start.x += dx;
    m_end.x += dx;
    m_start.y += dy;
    m_end.y += dy;
}

void CTavLine::SetZ(const double& z)
{
    m_start.z = z;
    m_end.z = z;
}

// ---- intersections and copies ----------------------------------------------------

int CTavLine::IntersectNearest(rxyzcoord_record& ref, CTavEntity* other)
{
    return IntersectNearestToRef(this, other, ref);
}

int CTavLine::IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other,
                          int flag, CPointListArray* points)
{
    return IntersectIntoPoints(this, other, out1, out2, flag, points, 0);
}

std::unique_ptr<CTavEntity> CTavLine::Clone() const
{
    // The new object starts with fresh base members and then receives the chosen attributes, so it
    // does not inherit the reference count. The flag true takes the deleted mark along.
    auto copy = std::make_unique<CTavLine>(m_start, m_end);
    CopyCloneAttributes(*copy, true);
    return copy;
}

CTavEntity* CTavLine::EntityAt(const rxyzcoord_record&, double)
{
    // Neither position nor tolerance is tested here; a caller that needs a hit must measure the
    // distance itself.
    return this;
}

// ---- output ----------------------------------------------------------------------

void CTavLine::WriteDxf(std::FILE* file, std::string layerName) const
{
    // The record begins with the entity name because the group code 0 in front of it was written
    // by whatever precedes it in the file. For the same reason it closes with a 0 for its
    // successor.
    std::string record = "LINE\n  8\n" + DxfSafeText(layerName) + "\n";
    record += platform::FormatC(" 10\n%-.6lf\n 20\n%-.6lf\n 30\n%-.6lf\n", m_start.x, m_start.y, 0.0);
    record += platform::FormatC(" 11\n%-.6lf\n 21\n%-.6lf\n 31\n%-.6lf\n", m_end.x, m_end.y, 0.0);
    record += "  0\n";
    WriteDxfString(file, record);
}

void CTavLine::AddListRows(CListPageInterface& page, int listId) const
{
    using platform::LoadString;
    const double f = page.GetDiameterFactor();
    // The list uses turning axes: dz is the drawing's x difference, dx its y difference times the
    // diameter factor. With factor 2, (0, 5) to (10, 10) gives dx 10, dz 10 and the ratio 1.
    const double dz = m_end.x - m_start.x;
    const double dx = f * (m_end.y - m_start.y);
    page.AddRow(listId, LoadString(25736), platform::FormatC("%f, %f", f * m_start.y, m_start.x));
    page.AddRow(listId, LoadString(25737), platform::FormatC("%f, %f", f * m_end.y, m_end.x));
    page.AddRow(listId, LoadString(25776), platform::FormatC("%f", Distance2D(m_start, m_end)));
    page.AddRow(listId, LoadString(25713), platform::FormatC("%f", GetAngle(1, m_start, m_end)));
    // A line with almost no x difference has no usable ratio, so a text replaces the division by a
    // value near zero.
    const bool finite = std::fabs(dz) >= GetGeometryTolerance();
    page.AddRow(listId, LoadString(25777),
                finite ? platform::FormatC("%f", dx / dz) : LoadString(25778));
    page.AddRow(listId, LoadString(25780), platform::FormatC("%f, %f", dx, dz));
}

void CTavLine::FillListPage(CListPageInterface& page, std::string layerName,
                            const rxyzcoord_record&, double, platform::DeviceContext* dc,
                            platform::COLORREF)
{
    FillOwnListPage(page, layerName, dc);
}

void CTavLine::FillSecondList(CListPageInterface& page)
{
    FillOwnSecondList(page);
}

std::string& CTavLine::GetPropertyText(std::string& out, const CTooltipFormat& format) const
{
    using platform::LoadString;
    const double f = format.diameterFactor;
    // Assignment drops whatever the caller's string held; the same string is returned for
    // chaining.
    out = LoadString(25781);
    if (format.showLayer == 1)
        out += "\n\n" + LoadString(25021) + format.layerText + "\n";
    else
        out += "\n";
    out += LoadString(25736) + FormatEntityPoint(format.pointFormat, f * m_start.y, m_start.x) + "\n";
    out += LoadString(25737) + FormatEntityPoint(format.pointFormat, f * m_end.y, m_end.x);
    return out;
}
