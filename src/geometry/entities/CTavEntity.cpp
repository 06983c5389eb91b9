/*
 * Supplies the base behaviour of drawing entities: inert defaults for operations an entity may not
 * support, copying and archiving of common attributes, and filling the list page. The list page
 * code leaves the rows and drawing to the virtual AddListRows, FillSecondList and DrawWithPen.
 * Loading keeps its schema number in the entity, so BeginSerialize has to run before
 * SerializeAttributes. The free functions at the end transform single points in the xy plane, clip
 * a line to a rectangle and collect distinct points.
 */
#include "geometry/entities/CTavEntity.h"

#include <algorithm>
#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CPointList.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

// Returns the colour just set, not the previous one.
platform::COLORREF CTavEntity::SetColor(platform::COLORREF color)
{
    m_color = color;
    return color;
}

// Takes identity and bookkeeping only; layer, colour and line style stay as they are.
// CopyCloneAttributes covers those.
void CTavEntity::CopyState(const CTavEntity& other)
{
    m_nId = other.m_nId;
    m_nRefCount = other.m_nRefCount;
    m_nDeleted = other.m_nDeleted;
    m_nSelected = other.m_nSelected;
}

void CTavEntity::DrawWithMirror(int, platform::DeviceContext*, int) {}
void CTavEntity::DrawExtrudedGL(platform::DrawingTarget&, const double&, const double&) {}
void CTavEntity::DrawClipped(const CClipRecord&) {}
// These defaults return 1 without writing the output, so 1 alone does not tell a caller that a
// point was filled in.
int CTavEntity::GetStartPoint(rxyzcoord_record&) const { return 1; }
int CTavEntity::GetEndPoint(rxyzcoord_record&) const { return 1; }
int CTavEntity::GetMidPoint(rxyzcoord_record&) const { return 1; }

// Returns 1 only when both corners were obtained. If the second query fails, lower may already
// have been overwritten.
int CTavEntity::GetExtents(rxyzcoord_record& lower, rxyzcoord_record& upper) const
{
    if (GetMinCorner(lower) == 0)
        return 0;
    return GetMaxCorner(upper) != 0 ? 1 : 0;
}

void CTavEntity::Mirror(double, double, double, double) {}
void CTavEntity::Scale(double, double, double, double) {}
void CTavEntity::Rotate(double, double, double, double) {}
int CTavEntity::IsEndPoint(const rxyzcoord_record&, double) const { return 0; }
void CTavEntity::FillSecondList(CListPageInterface&) {}

CTavEntity* CTavEntity::ListMemberAt(CListPageInterface& page, const rxyzcoord_record& picked, double aperture,
                                     platform::DeviceContext* dc, platform::COLORREF highlight)
{
    // Both walk buttons go off first, so that the early return below cannot leave them enabled for
    // a member shown earlier.
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, false);
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, false);
    CEntityList* members = GetListPageMembers();
    // EntityAt is asked only when the entity has a member list. The result may lie deeper than
    // that list, which ShowListMember allows for.
    CTavEntity* member = members ? EntityAt(picked, aperture) : nullptr;
    if (member == nullptr)
        return nullptr;
    ShowListMember(page, *members, *member, dc, highlight);
    return member;
}

void CTavEntity::ShowListMember(CListPageInterface& page, const CEntityList& members, CTavEntity& member,
                                platform::DeviceContext* dc, platform::COLORREF highlight)
{
    const auto& list = members.Entities();
    // Compares addresses, not contents. A true result also proves the list non-empty, which the
    // front and back calls below depend on.
    const bool listed = std::any_of(list.begin(), list.end(), [&member](const auto& e) { return e.get() == &member; });
    // A member found below the walked list (inside a nested object) is
    // shown without a walk.
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, listed && list.back().get() != &member);
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, listed && list.front().get() != &member);
    if (listed)
        page.SetMemberWalk(members, member, GetColor(), dc, highlight);
    if (dc != nullptr) {
        // The solid pass comes first as a base for the dotted highlight; in the reverse order it
        // would cover the dots.
        member.DrawWithPen(dc, platform::PS_SOLID, 1, 0);
        member.DrawWithPen(dc, platform::PS_DOT, 1, highlight);
    }
    member.FillSecondList(page);
}
void CTavEntity::AddListRows(CListPageInterface&, int) const {}

void CTavEntity::FillOwnListPage(CListPageInterface& page, const std::string& layerName,
                                 platform::DeviceContext* dc)
{
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, false);
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, false);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE, platform::LoadString(GetNameStringId()));
    page.ResetList(CListPageInterface::IDC_LIST_FIRST);
    page.AddRow(CListPageInterface::IDC_LIST_FIRST, platform::LoadString(25021), layerName);
    AddListRows(page, CListPageInterface::IDC_LIST_FIRST);
    DrawWithPen(dc, platform::PS_SOLID, 1, 0);
    DrawWithPen(dc, platform::PS_DOT, 1, 0xFFFF);
    // The second list is emptied and disabled here; FillOwnSecondList enables it again when there
    // is a member to show.
    page.ResetList(CListPageInterface::IDC_LIST_SECOND);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE2, std::string());
    page.EnableItem(CListPageInterface::IDC_LIST_SECOND, false);
}

void CTavEntity::FillOwnSecondList(CListPageInterface& page)
{
    page.EnableItem(CListPageInterface::IDC_LIST_SECOND, true);
    page.ResetList(CListPageInterface::IDC_LIST_SECOND);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE2, platform::LoadString(GetNameStringId()));
    AddListRows(page, CListPageInterface::IDC_LIST_SECOND);
}
int CTavEntity::GetNearestKeyPoint(const rxyzcoord_record&, rxyzcoord_record&) const { return 1; }
int CTavEntity::TestValue(double) const { return 0; }
int CTavEntity::GetValueByCode(int, double&) const { return 0; }
void CTavEntity::SetZ(const double&) {}

// Not a pure query: a negative count is reset to 0 before the test, which is why the method is not
// const.
int CTavEntity::IsReferenced()
{
    if (m_nRefCount < 0)
        m_nRefCount = 0;
    return m_nRefCount > 0 ? 1 : 0;
}

void CTavEntity::BeginSerialize(platform::Archive& ar)
{
    m_nLoadingSchema = 0;
    if (ar.IsLoading()) {
        const unsigned schema = ar.GetObjectSchema();
        // An archive without a schema number is read as schema 5, so SerializeAttributes does not
        // expect the two old flags.
        m_nLoadingSchema = schema == platform::Archive::kNoSchema ? 5u : schema;
    }
}

// The format has no field tags, so loading must repeat the storing order and use the same
// withRefCount.
void CTavEntity::SerializeAttributes(platform::Archive& ar, bool withRefCount)
{
    if (ar.IsStoring()) {
        if (withRefCount)
            ar << m_nRefCount;
        ar << m_nLayerId << m_color << m_nLineStyle << m_nLineWidth;
        return;
    }
    if (withRefCount)
        ar >> m_nRefCount;
    // Schemas below 5 hold the deleted and selected flags at this position. They must be consumed
    // even if unwanted, or the layer id and all later fields would be read from the wrong place.
    if (m_nLoadingSchema < 5)
        ar >> m_nDeleted >> m_nSelected;
    ar >> m_nLayerId >> m_color >> m_nLineStyle >> m_nLineWidth;
}

// The clone gets the same id, while the reference count and selection are not passed on. The
// deleted flag is copied only on request.
void CTavEntity::CopyCloneAttributes(CTavEntity& clone, bool withDeleted) const
{
    clone.m_nLayerId = m_nLayerId;
    clone.m_nLineStyle = m_nLineStyle;
    clone.m_color = m_color;
    clone.m_nLineWidth = m_nLineWidth;
    clone.m_nAuxWord = m_nAuxWord;
    clone.m_nId = m_nId;
    if (withDeleted)
        clone.m_nDeleted = m_nDeleted;
}

// ---- shared helpers ----------------------------------------------------------

void MirrorPoint(rxyzcoord_record& p, double x0, double y0, double, double angle)
{
    // Turn by -angle, reflect in the x axis, turn back.
    const double dx = p.x - x0;
    const double dy = p.y - y0;
    // The angle is that of the mirror axis, in radians. With the axis through the origin at 90
    // degrees, (3, 2) gives u = 2 and v = 3, and turning back yields (-3, 2). z is left alone.
    const double u = std::cos(-angle) * dx - std::sin(-angle) * dy;
    const double v = -(std::cos(-angle) * dy + std::sin(-angle) * dx);
    p.x = std::cos(angle) * u - std::sin(angle) * v + x0;
    p.y = std::cos(angle) * v + std::sin(angle) * u + y0;
}

void ScalePoint(rxyzcoord_record& p, double x0, double y0, double, double factor)
{
    // Scales the offset from the fixed point: x = 4 with x0 = 1 and factor 2 becomes 7. z is not
    // scaled.
    p.x = (p.x - x0) * factor + x0;
    p.y = (p.y - y0) * factor + y0;
}

void RotatePoint(rxyzcoord_record& p, double x0, double y0, double z0, double angle)
{
    const rxyzcoord_record centre{x0, y0, z0};
    // Works in polar form: the distance to the centre is kept and the angle is added to the
    // present direction.
    const double r = Distance2D(p, centre);
    const double a = GetAngle(1, centre, p) + angle;
    rxyzcoord_record out;
    GetPolarPoint(0, centre, r, a, &out);
    p = out;
}

namespace detail_tavEntity {

// One bit for each side the point lies beyond, 0 when inside; above and to the left gives 9. The
// comparisons are strict, so a point exactly on an edge counts as inside.
int OutCode(double x, double y, double left, double right, double bottom, double top)
{
    int code = 0;
    if (x < left)
        code |= 8;
    if (x > right)
        code |= 4;
    if (y < bottom)
        code |= 2;
    if (y > top)
        code |= 1;
    return code;
}

// Moves the end outside one edge onto it when the two codes differ in the
// edge's bit. Vertical edges (bits 4 and 8) cut at x, horizontal ones at y.
void ClipAtEdge(int bit, double edge, double& x1, double& y1, double& x2, double& y2, int c1,
                int c2)
{
    if (((c1 ^ c2) & bit) == 0)
        return;
    const bool onX = (bit & 12) != 0;
    double x = edge;
    double y = edge;
    // Differing codes mean the two ends lie on different sides of this edge, so the divisor cannot
    // be 0. The other coordinate keeps the exact edge value, which clears this bit when the code
    // is computed again.
    if (onX)
        y = y1 + (y2 - y1) * ((edge - x1) / (x2 - x1));
    else
        x = x1 + (x2 - x1) * ((edge - y1) / (y2 - y1));
    if (c1 & bit) {
        x1 = x;
        y1 = y;
    } else {
        x2 = x;
        y2 = y;
    }
}

}  // namespace detail_tavEntity

// Returns 1 with the ends moved to the visible part, or 0 when nothing is visible. The ends may be
// changed even when it returns 0, so callers should pass copies if they need the originals.
int ClipLineToRect(double& x1, double& y1, double& x2, double& y2, double left, double right,
                   double bottom, double top)
{
    namespace d = detail_tavEntity;
    int c1 = d::OutCode(x1, y1, left, right, bottom, top);
    int c2 = d::OutCode(x2, y2, left, right, bottom, top);
    // Bits and edges are paired by index and must match the values in OutCode.
    const int bits[4] = {1, 2, 4, 8};
    const double edges[4] = {top, bottom, right, left};
    for (int i = 0; i < 4; ++i) {
        if ((c1 | c2) == 0)
            return 1;
        // Both ends beyond the same edge means no visible part, which may show only after a cut.
        // In the square 0 to 10, the line (-5, 8) to (5, 18) starts with codes 8 and 1; cutting at
        // the top moves the second end to (-3, 10), code 8, and the line is rejected.
        if ((c1 & c2) != 0)
            return 0;
        d::ClipAtEdge(bits[i], edges[i], x1, y1, x2, y2, c1, c2);
        c1 = d::OutCode(x1, y1, left, right, bottom, top);
        c2 = d::OutCode(x2, y2, left, right, bottom, top);
    }
    return (c1 | c2) == 0 ? 1 : 0;
}

// Returns 1 only if the point was appended; a null list or a point within the geometry tolerance
// of a stored one gives 0. The earlier point is kept, so the result can depend on insertion order.
int AddUniquePoint(CPointListArray* list, const rxyzcoord_record& p)
{
    if (!list)
        return 0;
    const double tolerance = GetGeometryTolerance();
    for (const auto& record : *list) {
        if (record && IsSamePoint(p, record->m_firstPoint, tolerance))
            return 0;
    }
    auto record = std::make_unique<CPointList>();
    record->m_firstPoint = p;
    list->push_back(std::move(record));
    return 1;
}
