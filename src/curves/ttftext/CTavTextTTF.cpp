// The TrueType text entity: archive, copies, and the entity operations,
// which the text answers from its start and end points or hands to its
// glyph contours.
#include "curves/ttftext/CTavTextTTF.h"

#include <algorithm>

#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

// The schema number lets Serialize tell archives apart by age: the rotation is read only when the
// loaded schema is above 1.
TAVO_IMPLEMENT_SERIAL(CTavTextTTF, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_tavTextTTF {

// Starting value of the nearest-distance searches. DistanceTo returns it unchanged for a text
// without glyphs, and never returns more than this.
constexpr double kNoDistance = 99999.999;

// Asked only when drawing or building a display list. DistanceTo, GlyphAt and the transforms go
// through hidden contours too, so these keep their place relative to the rest of the text.
bool IsVisible(const CContour& c)
{
    return !c.IsHidden();
}

}  // namespace detail_tavTextTTF

void RegisterTextTTFClass()
{
    platform::ClassRegistry::Global().Register(CTavTextTTF::classInfo);
}

// The base is default-constructed and the remaining fields keep their defaults, so the new text
// has no glyphs, font or end point. Clone is the way to get a full copy.
CTavTextTTF::CTavTextTTF(const CTavTextTTF& other)
    : CTavEntity(), m_strText(other.m_strText), m_start(other.m_start)
{
}

CTavTextTTF::~CTavTextTTF() = default;

std::string CTavTextTTF::StyleText(int style)
{
    switch (style) {
    case STYLE_REGULAR: return "Regular";
    case STYLE_ITALIC: return "Italic";
    case STYLE_BOLD: return "Bold";
    case STYLE_BOLD_ITALIC: return "Bold Italic";
    default: return "NONE";
    }
}

// The id is not kept in the text, so the caller has to hold on to it. The contours must draw
// between the begin and end calls to be part of the list.
unsigned int CTavTextTTF::BuildDisplayList(platform::DrawingTarget& gl)
{
    const unsigned int id = gl.BeginDisplayList();
    for (auto& glyph : m_glyphs)
        if (detail_tavTextTTF::IsVisible(*glyph))
            glyph->DrawGL(gl);
    gl.EndDisplayList();
    return id;
}

// ---- archive and copies --------------------------------------------------------------

void CTavTextTTF::Serialize(platform::Archive& ar)
{
    BeginSerialize(ar);
    // Kept in a local so that the rotation test and the assignment at the end of loading use the
    // value in force here, whatever the calls in between do to the member.
    const unsigned schema = m_nLoadingSchema;
    if (ar.IsStoring()) {
        // The order of these fields is the archive format and must match the load branch one for
        // one. Of the two points only x and y are written here, not z.
        ar << m_strText << m_start.x << m_start.y << m_end.x << m_end.y << m_strFaceName << m_nStyle
           << m_dHeight << m_dCharSpacing << m_nSize << m_nFontIndex << m_textColor << m_nId;
        SerializeAttributes(ar, true);
        ar << m_nRotation;
        platform::WriteObjectList(ar, m_glyphs);
    } else {
        ar >> m_strText >> m_start.x >> m_start.y >> m_end.x >> m_end.y >> m_strFaceName >>
            m_nStyle >> m_dHeight >> m_dCharSpacing >> m_nSize >> m_nFontIndex >> m_textColor >>
            m_nId;
        SerializeAttributes(ar, true);
        // An archive of schema 1 holds no rotation, so the text gets 0. Reading one there anyway
        // would take bytes that belong to the glyph list and put everything after it out of step.
        m_nRotation = 0;
        if (schema > 1)
            ar >> m_nRotation;
        // Destroys the contours this object already owned, so none of them can remain among the
        // loaded ones.
        m_glyphs.clear();
        platform::ReadObjectList(ar, m_glyphs);
        m_nLoadingSchema = schema;
    }
    EndSerialize();
}

// Makes a deep copy by filling a default text field by field, so a field added to the class must
// be added here as well. m_pListContour is left null in the copy, since it points into the contour
// list of this text.
std::unique_ptr<CTavEntity> CTavTextTTF::Clone() const
{
    auto copy = std::make_unique<CTavTextTTF>();
    CopyCloneAttributes(*copy, true);
    copy->m_nRefCount = m_nRefCount;
    copy->m_strText = m_strText;
    copy->m_start = m_start;
    copy->m_end = m_end;
    copy->m_strFaceName = m_strFaceName;
    copy->m_nStyle = m_nStyle;
    copy->m_dHeight = m_dHeight;
    copy->m_dCharSpacing = m_dCharSpacing;
    copy->m_nSize = m_nSize;
    copy->m_nFontIndex = m_nFontIndex;
    copy->m_textColor = m_textColor;
    copy->m_nRotation = m_nRotation;
    // Each contour is cloned so that both texts own their geometry and can be moved or destroyed
    // independently.
    for (const auto& glyph : m_glyphs) {
        std::unique_ptr<CTavEntity> clone = glyph->Clone();
        // Clone returns the base type, and a unique_ptr does not convert downwards by itself, so
        // the pointer is released, cast and taken over by the list. The cast relies on a contour
        // cloning itself as a CContour.
        copy->m_glyphs.emplace_back(static_cast<CContour*>(clone.release()));
    }
    return copy;
}

// ---- drawing ------------------------------------------------------------------------------

void CTavTextTTF::DrawGL(platform::DrawingTarget& gl)
{
    for (auto& glyph : m_glyphs)
        if (detail_tavTextTTF::IsVisible(*glyph))
            glyph->DrawGL(gl);
}

// The colour passed in is ignored: the contours are drawn in the text's own m_textColor, while
// style and width are handed on.
void CTavTextTTF::DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                                platform::COLORREF)
{
    for (auto& glyph : m_glyphs)
        if (detail_tavTextTTF::IsVisible(*glyph))
            glyph->DrawGLColored(gl, style, width, m_textColor);
}

void CTavTextTTF::DrawWithMirror(int ignored, platform::DeviceContext* dc, int mirror)
{
    for (auto& glyph : m_glyphs)
        if (detail_tavTextTTF::IsVisible(*glyph))
            glyph->DrawWithMirror(ignored, dc, mirror);
}

// As in DrawGLColored, the caller's colour gives way to m_textColor.
void CTavTextTTF::DrawWithPen(platform::DeviceContext* dc, int style, int width,
                              platform::COLORREF)
{
    for (auto& glyph : m_glyphs)
        if (detail_tavTextTTF::IsVisible(*glyph))
            glyph->DrawWithPen(dc, style, width, m_textColor);
}

void CTavTextTTF::DrawDC(platform::DeviceContext* dc)
{
    for (auto& glyph : m_glyphs)
        if (detail_tavTextTTF::IsVisible(*glyph))
            glyph->DrawDC(dc);
}

// ---- geometry ------------------------------------------------------------------------------

double CTavTextTTF::DistanceTo(const rxyzcoord_record& p) const
{
    double nearest = detail_tavTextTTF::kNoDistance;
    for (const auto& glyph : m_glyphs)
        nearest = std::min(nearest, glyph->DistanceTo(p));
    return nearest;
}

int CTavTextTTF::GetStartPoint(rxyzcoord_record& out) const
{
    out = m_start;
    return 1;
}

int CTavTextTTF::GetEndPoint(rxyzcoord_record& out) const
{
    out = m_end;
    return 1;
}

// No end is chosen: the point asked about is handed back unchanged, so a caller cannot take the
// result for m_start or m_end.
void CTavTextTTF::GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    out = p;
}

int CTavTextTTF::GetMaxCorner(rxyzcoord_record& out) const
{
    // The corners come from the start and end points alone, not from the glyph contours. With
    // start (2, 5) and end (10, 3) the maximum is (10, 5) and the minimum (2, 3); z is that of the
    // start.
    out = {std::max(m_start.x, m_end.x), std::max(m_start.y, m_end.y), m_start.z};
    return 1;
}

int CTavTextTTF::GetMinCorner(rxyzcoord_record& out) const
{
    out = {std::min(m_start.x, m_end.x), std::min(m_start.y, m_end.y), m_start.z};
    return 1;
}

// The text offers no nearest point of its own and returns the query point itself.
void CTavTextTTF::GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    out = p;
}

// The two points and the contours must get the same transform: corners and List page read the
// points, while drawing and picking read the contours. The other transforms follow the same
// pattern.
void CTavTextTTF::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorPoint(m_start, x0, y0, z0, angle);
    MirrorPoint(m_end, x0, y0, z0, angle);
    for (auto& glyph : m_glyphs)
        glyph->Mirror(x0, y0, z0, angle);
}

// Only points and contours change here. m_dHeight, m_nSize and m_dCharSpacing keep their values,
// and these are what the List page and tooltip show.
void CTavTextTTF::Scale(double x0, double y0, double z0, double factor)
{
    ScalePoint(m_start, x0, y0, z0, factor);
    ScalePoint(m_end, x0, y0, z0, factor);
    for (auto& glyph : m_glyphs)
        glyph->Scale(x0, y0, z0, factor);
}

void CTavTextTTF::Rotate(double x0, double y0, double z0, double angle)
{
    RotatePoint(m_start, x0, y0, z0, angle);
    RotatePoint(m_end, x0, y0, z0, angle);
    for (auto& glyph : m_glyphs)
        glyph->Rotate(x0, y0, z0, angle);
}

void CTavTextTTF::Move(double dx, double dy)
{
    m_start.x += dx;
    m_start.y += dy;
    m_end.x += dx;
    m_end.y += dy;
    for (auto& glyph : m_glyphs)
        glyph->Move(dx, dy);
}

void CTavTextTTF::SetZ(const double& z)
{
    m_start.z = z;
    m_end.z = z;
    for (auto& glyph : m_glyphs)
        glyph->SetZ(z);
}

// Finds the contour in two steps: the extents, widened by the tolerance, sort out far contours
// cheaply, then the true distance picks among the rest. The distance itself is not held against
// the tolerance, so a point well inside a large contour still finds it. The result stays owned by
// m_glyphs; null means that no extents held the point.
CContour* CTavTextTTF::GlyphAt(const rxyzcoord_record& p, double tolerance) const
{
    CContour* nearest = nullptr;
    double best = detail_tavTextTTF::kNoDistance;
    for (const auto& glyph : m_glyphs) {
        rxyzcoord_record low, high;
        glyph->GetMinCorner(low);
        glyph->GetMaxCorner(high);
        // With a tolerance of 0.5 and extents from x 10 to 20, a point at x 9.6 stays in and one
        // at 9.4 is passed over.
        if (p.x < low.x - tolerance || p.x > high.x + tolerance || p.y < low.y - tolerance ||
            p.y > high.y + tolerance)
            continue;
        const double d = glyph->DistanceTo(p);
        // The null test accepts the first candidate whatever its distance. The strict comparison
        // keeps the earlier contour when two are equally near.
        if (nearest == nullptr || d < best) {
            nearest = glyph.get();
            best = d;
        }
    }
    return nearest;
}

CTavEntity* CTavTextTTF::EntityAt(const rxyzcoord_record& p, double tolerance)
{
    // Only the contour chosen by GlyphAt is asked for a member; when it has none to offer, the
    // other contours are not tried.
    CContour* glyph = GlyphAt(p, tolerance);
    return glyph ? glyph->EntityAt(p, tolerance) : nullptr;
}

// ---- List page and tooltip ----------------------------------------------------------------

void CTavTextTTF::FillListPage(CListPageInterface& page, std::string layerName,
                               const rxyzcoord_record& picked, double aperture,
                               platform::DeviceContext* dc, platform::COLORREF highlight)
{
    using platform::LoadString;
    constexpr int list = CListPageInterface::IDC_LIST_FIRST;
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, false);
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, false);
    page.ResetList(list);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE, LoadString(NAME_STRING_ID));
    page.AddRow(list, LoadString(25021), layerName);
    page.AddRow(list, LoadString(25736), platform::FormatC("%f, %f", m_start.x, m_start.y));
    page.AddRow(list, LoadString(25524), StyleText(m_nStyle));
    page.AddRow(list, LoadString(25525), platform::FormatC("%i", m_nSize));
    page.AddRow(list, LoadString(25010), platform::FormatC("%f", m_dHeight));
    page.AddRow(list, LoadString(25001), m_strFaceName);
    page.AddRow(list, LoadString(25002), platform::FormatC("%f", m_dCharSpacing));
    // Emptied before the pick is examined, so the early return below leaves no rows of a
    // previously shown member.
    page.ResetList(CListPageInterface::IDC_LIST_SECOND);

    // A glyph contour under the pick point: its member is highlighted and
    // listed; the page's Prev and Next step through that contour.
    m_pListContour = GlyphAt(picked, aperture);
    CTavEntity* member = m_pListContour ? m_pListContour->EntityAt(picked, aperture) : nullptr;
    if (member == nullptr) {
        // The contour is forgotten when none of its members was hit, so after this method
        // GetListPageContour gives a contour only if a member of it was set for the page.
        m_pListContour = nullptr;
        return;
    }
    m_pListContour->SetListPageMember(member);
    ShowListMember(page, m_pListContour->GetMemberList(), *member, dc, highlight);
}

std::string& CTavTextTTF::GetPropertyText(std::string& out, const CTooltipFormat& format) const
{
    using platform::LoadString;
    const double f = format.diameterFactor;
    // Assignment, not appending: whatever the caller's string held is dropped, and the rows below
    // are added to this start.
    out = LoadString(NAME_STRING_ID) + "\n\n";
    out += LoadString(25021) + format.layerText + "\n";
    // The y value goes first and is the only one multiplied by the diameter factor: with factor 2
    // and start (3, 5) the formatter receives 10 and 3.
    out += LoadString(25736) + FormatEntityPoint(format.pointFormat, f * m_start.y, m_start.x) + "\n";
    out += LoadString(25524) + StyleText(m_nStyle) + "\n";
    out += LoadString(25525) + platform::FormatC(" %i ", m_nSize) + "\n";
    out += LoadString(25010) + FormatEntityValue(format.valueFormat, m_dHeight) + "\n";
    out += LoadString(25001) + m_strFaceName + "\n";
    out += LoadString(25002) + FormatEntityValue(format.valueFormat, m_dCharSpacing) + "\n";
    // EntityAt is not const in the entity interface, hence the cast; it changes no field of the
    // text itself.
    CTavEntity* member =
        const_cast<CTavTextTTF*>(this)->EntityAt(format.pickPoint, format.pickTolerance);
    // Without a member under the pick point the case is logged, and the caller still gets the rows
    // of the text itself.
    if (member == nullptr) {
        platform::WriteErrorLog("TextTTF", 728, "error here");
        return out;
    }
    // A separate string is needed because an entity may overwrite its output argument, as this
    // method does, which would lose the rows above.
    std::string memberText;
    out += member->GetPropertyText(memberText, format);
    return out;
}
