/*
 * Handles a single marked position as a drawing entity. Since there is only one coordinate, start,
 * end, corners and snap positions come straight from it, and intersections yield nothing. On a
 * device context it appears as a cross whose arms follow the view's point size, while the OpenGL
 * calls leave the marker to the drawing target. Both plain draw calls pass on the stored colour.
 * The list page is filled here directly rather than through the base class helpers the line uses.
 */
#include "geometry/entities/CTavPoint.h"

#include "geometry/entities/CDcPenScope.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "geometry/entities/StoredValues.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

// Schema 5 goes with the field order in Serialize below; change them together.
TAVO_IMPLEMENT_SERIAL(CTavPoint, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_tavPoint {
// The marker pen is two device units wide (the device contexts here have no
// mapping mode, so device and logical units agree).
constexpr int kCrossPenWidth = 2;
}  // namespace detail_tavPoint

void CTavPoint::Serialize(platform::Archive& ar)
{
    // An archive in the old layout is consumed by the old reader, so the method has to leave
    // before BeginSerialize. With no reader registered, the point stays as it was.
    if (HandOverToLegacyReader(ar)) {
        if (CLegacyEntityReader* reader = GetLegacyEntityReader())
            reader->ReadOldPoint(ar);
        return;
    }
    BeginSerialize(ar);
    // Id, x and y must keep the same order in both branches. z is not archived.
    if (ar.IsStoring())
        ar << m_nId << m_point.x << m_point.y;
    else
        ar >> m_nId >> m_point.x >> m_point.y;
    RefuseDamagedValues(ar, {m_point.x, m_point.y});
    SerializeAttributes(ar, true);
    EndSerialize();
}

void CTavPoint::DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double&)
{
    // A point has no height to span, so one mark at z1 stands for it and the second height is
    // unused.
    gl.MarkPoint_OpenGL(rxyzcoord_record{m_point.x, m_point.y, z1}, 0, m_color, 0.0, 0);
}

void CTavPoint::DrawGLColored(platform::DrawingTarget& gl, int, int, platform::COLORREF color)
{
    gl.MarkPoint_OpenGL(m_point, 0, color, 0.0, 0);
}

void CTavPoint::DrawGL(platform::DrawingTarget& gl)
{
    DrawGLColored(gl, m_nLineStyle, m_nLineWidth, m_color);
}

// Draws two crossing strokes centred on the point. Both DrawDC and DrawWithPen end here, so the
// marker has one shape.
void CTavPoint::DrawCross(platform::DeviceContext* dc, int style, platform::COLORREF color)
{
    CEntityView* view = GetActiveEntityView();
    if (!dc || !view)
        return;
    // The size is half the length of a stroke, in drawing units, because it is added before the
    // conversion to device positions. For size 2 and the point (10, 5), the strokes run from (10,
    // 7) to (10, 3) and from (8, 5) to (12, 5).
    const double s = view->GetPointSize();
    // The width is fixed, which is why DrawWithPen ignores the one it is given. The pen must stay
    // alive for all four calls below.
    CDcPenScope pen(dc, style, detail_tavPoint::kCrossPenWidth, color);
    const double x = m_point.x, y = m_point.y, z = m_point.z;
    dc->MoveTo(view->UCtoLP(rxyzcoord_record{x, y + s, z}));
    dc->LineTo(view->UCtoLP(rxyzcoord_record{x, y - s, z}));
    dc->MoveTo(view->UCtoLP(rxyzcoord_record{x - s, y, z}));
    dc->LineTo(view->UCtoLP(rxyzcoord_record{x + s, y, z}));
}

void CTavPoint::DrawWithPen(platform::DeviceContext* dc, int style, int, platform::COLORREF color)
{
    DrawCross(dc, style, color);
}

void CTavPoint::DrawDC(platform::DeviceContext* dc)
{
    DrawCross(dc, m_nLineStyle, m_color);
}

double CTavPoint::DistanceTo(const rxyzcoord_record& p) const
{
    return Distance2D(p, m_point);
}

int CTavPoint::IsPointOn(const rxyzcoord_record&) const
{
    return 1;
}

// Start and end are the same position, so code that walks from end to end sees an entity of length
// zero.
int CTavPoint::GetStartPoint(rxyzcoord_record& out) const
{
    out = m_point;
    return 1;
}

int CTavPoint::GetEndPoint(rxyzcoord_record& out) const
{
    out = m_point;
    return 1;
}

void CTavPoint::GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record&) const
{
    out = m_point;
}

int CTavPoint::GetLowestPoint(rxyzcoord_record& out) const
{
    out = m_point;
    return 1;
}

int CTavPoint::GetHighestPoint(rxyzcoord_record& out) const
{
    out = m_point;
    return 1;
}

// Both corners equal the point, which makes its bounding box empty in width and height.
int CTavPoint::GetMaxCorner(rxyzcoord_record& out) const
{
    out = m_point;
    return 1;
}

int CTavPoint::GetMinCorner(rxyzcoord_record& out) const
{
    out = m_point;
    return 1;
}

void CTavPoint::GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    out = p;
}

void CTavPoint::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorPoint(m_point, x0, y0, z0, angle);
}

void CTavPoint::Scale(double x0, double y0, double z0, double factor)
{
    ScalePoint(m_point, x0, y0, z0, factor);
}

void CTavPoint::Rotate(double x0, double y0, double z0, double angle)
{
    RotatePoint(m_point, x0, y0, z0, angle);
}

void CTavPoint::Move(double dx, double dy)
{
    // Only x and y move; z keeps its value.
    m_point.x += dx;
    m_point.y += dy;
}

void CTavPoint::WriteDxf(std::FILE* file, std::string layerName) const
{
    // Starts with the name and ends with the group code 0, so that the next record can begin with
    // its own name. z is written as 0 whatever the point holds.
    std::string record = "POINT\n  8\n" + DxfSafeText(layerName) + "\n";
    record += platform::FormatC(" 10\n%-.6lf\n 20\n%-.6lf\n 30\n%-.6lf\n", m_point.x, m_point.y, 0.0);
    record += "  0\n";
    WriteDxfString(file, record);
}

int CTavPoint::SnapToEnd(rxyzcoord_record& p) const
{
    // The incoming position is overwritten without a distance test; the caller decides beforehand
    // whether the point is close enough.
    p = m_point;
    return 1;
}

int CTavPoint::SnapToMid(rxyzcoord_record& p) const
{
    p = m_point;
    return 1;
}

int CTavPoint::GetCentre(rxyzcoord_record&) const
{
    // 0 means that the output was left untouched.
    return 0;
}

int CTavPoint::IntersectNearest(rxyzcoord_record&, CTavEntity*)
{
    return 0;
}

int CTavPoint::IntersectAt(rxyzcoord_record&, rxyzcoord_record&, CTavEntity*, int,
                           CPointListArray*)
{
    // Reports no intersection for any partner; neither output point is written and the list gets
    // no record.
    return 0;
}

std::unique_ptr<CTavEntity> CTavPoint::Clone() const
{
    auto copy = std::make_unique<CTavPoint>(m_point.x, m_point.y, m_point.z);
    // The flag false leaves the deleted mark behind, so the copy of a deleted point starts as not
    // deleted. A cloned line, in contrast, takes its mark along.
    CopyCloneAttributes(*copy, false);
    return copy;
}

CTavEntity* CTavPoint::EntityAt(const rxyzcoord_record&, double)
{
    return nullptr;
}

void CTavPoint::FillListPage(CListPageInterface& page, std::string layerName,
                             const rxyzcoord_record&, double, platform::DeviceContext* dc,
                             platform::COLORREF)
{
    using platform::LoadString;
    // A point has no members to step through, so both buttons are switched off.
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, false);
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, false);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE, LoadString(50069));
    page.ResetList(CListPageInterface::IDC_LIST_FIRST);
    page.AddRow(CListPageInterface::IDC_LIST_FIRST, LoadString(25021), layerName);
    page.AddRow(CListPageInterface::IDC_LIST_FIRST, LoadString(50069),
                platform::FormatC("%f, %f", m_point.x, m_point.y));
    // The order matters: the dotted cross goes over the solid one, whose colour then shows in the
    // gaps. The other way round the solid cross would cover the dots.
    DrawWithPen(dc, platform::PS_SOLID, 1, 0);
    DrawWithPen(dc, platform::PS_DOT, 1, 0xFFFF);
    // Clears what an entity shown earlier may have left in the second list and its title, then
    // disables the list.
    page.ResetList(CListPageInterface::IDC_LIST_SECOND);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE2, std::string());
    page.EnableItem(CListPageInterface::IDC_LIST_SECOND, false);
}

void CTavPoint::FillSecondList(CListPageInterface& page)
{
    using platform::LoadString;
    // Switches the list back on, since FillListPage leaves it disabled.
    page.EnableItem(CListPageInterface::IDC_LIST_SECOND, true);
    page.ResetList(CListPageInterface::IDC_LIST_SECOND);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE2, LoadString(50069));
    page.AddRow(CListPageInterface::IDC_LIST_SECOND, LoadString(25800),
                platform::FormatC("%f, %f", m_point.x, m_point.y));
}

std::string& CTavPoint::GetPropertyText(std::string& out, const CTooltipFormat& format) const
{
    using platform::LoadString;
    // Replaces any earlier content of the caller's string. The layer line is added only when
    // showLayer is exactly 1.
    out = LoadString(50069);
    if (format.showLayer == 1)
        out += "\n\n" + LoadString(25021) + format.layerText + "\n";
    else
        out += "\n";
    out += FormatEntityPoint(format.pointFormat, m_point.x, m_point.y) + "\n";
    return out;
}

int CTavPoint::GetNearestKeyPoint(const rxyzcoord_record&, rxyzcoord_record& out) const
{
    // The point is its own single key point, so the given position has no influence.
    out = m_point;
    return 1;
}
