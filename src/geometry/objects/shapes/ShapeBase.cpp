/*
 * Answers drawing, picking, measuring and listing for a shape by passing the request to the lines
 * and arcs in m_boundary and combining their answers. Derived classes supply the parameters, the
 * profile and the display rows; the list page and the tool-tip both start from ParameterRows and
 * then add the text of the member at the pick. The anchor helpers keep a derived class's placing
 * point in step with the boundary. Contour work is done on clones, so splitting leaves the shape's
 * own members whole.
 */
#include "geometry/objects/shapes/ShapeBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/Archive.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

namespace detail_shapeBase {

using EntityPtr = CEntityList::EntityPtr;

// The answer of DistanceTo for a boundary without live members. It also caps the result, since the
// minimum starts from it.
constexpr double kNoDistance = 99999.999;

// Deleted members can still be in the list, so loops that measure, pick or export test this first.
bool Live(const CTavEntity& e) { return !e.IsDeleted(); }

// The largest (max) or smallest x and y over the members; z is left as it was.
int Corner(const CEntityList& boundary, bool max, rxyzcoord_record& out)
{
    double maxX, maxY, minX, minY;
    // The cast is needed because GetExtentsXY is not const. When it reports no extents, out keeps
    // the caller's values.
    if (!const_cast<CEntityList&>(boundary).GetExtentsXY(maxX, maxY, minX, minY))
        return 0;
    out.x = max ? maxX : minX;
    out.y = max ? maxY : minY;
    return 1;
}

}  // namespace detail_shapeBase

std::string ShapeValueText(double value)
{
    return platform::FormatC("%f", value);
}

std::string ShapePointText(const rxyzcoord_record& p)
{
    return platform::FormatC("%f, %f", p.x, p.y);
}

void CShapeBase::DrawWithMirror(int ignored, platform::DeviceContext* dc, int mirror)
{
    for (auto& e : m_boundary.Entities())
        e->DrawWithMirror(ignored, dc, mirror);
}

void CShapeBase::DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double& z2)
{
    for (auto& e : m_boundary.Entities())
        e->DrawExtrudedGL(gl, z1, z2);
}

void CShapeBase::DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                               platform::COLORREF color)
{
    m_boundary.DrawAllGLColored(gl, style, width, color);
}

void CShapeBase::DrawGL(platform::DrawingTarget& gl)
{
    // Draws with the shape's own style, width and colour, unlike BuildDisplayList, which leaves
    // these to the members.
    m_boundary.DrawAllGLColored(gl, m_nLineStyle, m_nLineWidth, m_color);
}

void CShapeBase::DrawWithPen(platform::DeviceContext* dc, int style, int width,
                             platform::COLORREF color)
{
    m_boundary.DrawAllDC(dc, style, width, color);
}

void CShapeBase::DrawDC(platform::DeviceContext* dc)
{
    m_boundary.DrawAllDC(dc, m_nLineStyle, m_nLineWidth, m_color);
}

void CShapeBase::DrawClipped(const CClipRecord& clip)
{
    m_boundary.DrawAllClipped(clip, 0);
}

double CShapeBase::DistanceTo(const rxyzcoord_record& p) const
{
    double best = detail_shapeBase::kNoDistance;
    for (auto& e : m_boundary.Entities())
        if (detail_shapeBase::Live(*e))
            best = std::min(best, e->DistanceTo(p));
    return best;
}

int CShapeBase::IsPointOn(const rxyzcoord_record& p) const
{
    for (auto& e : m_boundary.Entities())
        if (detail_shapeBase::Live(*e) && e->IsPointOn(p))
            return 1;
    return 0;
}

void CShapeBase::GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    // No end is looked up: the query point itself comes back.
    out = p;
}

int CShapeBase::GetLowestPoint(rxyzcoord_record& out) const
{
    return const_cast<CEntityList&>(m_boundary).GetLowerPoint(out);
}

int CShapeBase::GetHighestPoint(rxyzcoord_record& out) const
{
    return const_cast<CEntityList&>(m_boundary).GetUpperPoint(out);
}

int CShapeBase::GetMaxCorner(rxyzcoord_record& out) const
{
    return detail_shapeBase::Corner(m_boundary, true, out);
}

int CShapeBase::GetMinCorner(rxyzcoord_record& out) const
{
    return detail_shapeBase::Corner(m_boundary, false, out);
}

void CShapeBase::GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    out = p;
}

void CShapeBase::WriteDxf(std::FILE* file, std::string layerName) const
{
    for (auto& e : m_boundary.Entities())
        if (detail_shapeBase::Live(*e))
            e->WriteDxf(file, layerName);
}

int CShapeBase::IsEndPoint(const rxyzcoord_record& p, double tolerance) const
{
    const auto& list = m_boundary.Entities();
    // Guards front and back, which are undefined on an empty list.
    if (list.empty())
        return 0;
    rxyzcoord_record s{}, e{};
    // Just the first member's start and the last member's end count, so the order of the list
    // decides what is an end; joints between members are not reported.
    if (list.front()->GetStartPoint(s) && IsSamePoint(s, p, tolerance))
        return 1;
    if (list.back()->GetEndPoint(e) && IsSamePoint(e, p, tolerance))
        return 1;
    return 0;
}

int CShapeBase::IntersectNearest(rxyzcoord_record& ref, CTavEntity* other)
{
    CPointListArray points;
    m_boundary.IntersectAllWith(other, &points, 0);
    double best = 99999.0;
    // Starting from ref leaves its x and y unchanged when there is no intersection. The result is
    // 1 in that case too, so it does not tell a caller whether a point was found.
    rxyzcoord_record found = ref;
    for (auto& record : points) {
        const double d = Distance2D(record->m_firstPoint, ref);
        // With ref (0, 0) and intersections (6, 8) and (3, 4) the distances are 10 and 5, so ref
        // becomes (3, 4) with z 0.
        if (d < best) {
            best = d;
            found = record->m_firstPoint;
        }
    }
    ref.x = found.x;
    ref.y = found.y;
    ref.z = 0.0;
    return 1;
}

int CShapeBase::IntersectAt(rxyzcoord_record&, rxyzcoord_record&, CTavEntity* other, int flag,
                            CPointListArray* points)
{
    // The intersections go to the points list alone; the two point arguments are not filled.
    m_boundary.IntersectAllWith(other, points, flag);
    return 1;
}

CTavEntity* CShapeBase::EntityAt(const rxyzcoord_record& p, double tolerance)
{
    return PickMember(p, tolerance);
}

CTavEntity* CShapeBase::PickMember(const rxyzcoord_record& p, double aperture)
{
    CTavEntity* best = nullptr;
    double bestDistance = aperture;
    for (auto& e : m_boundary.Entities()) {
        if (!detail_shapeBase::Live(*e))
            continue;
        const double d = e->DistanceTo(p);
        // The first candidate may lie exactly at the aperture, later ones must be strictly nearer,
        // so a tie goes to the earlier member. With aperture 5 and distances 5, 3, 3 the second
        // member is returned.
        if (d <= bestDistance && (best == nullptr || d < bestDistance)) {
            best = e.get();
            bestDistance = d;
        }
    }
    return best;
}

CTavEntity* CShapeBase::FindMember(int id)
{
    return m_boundary.FindById(id);
}

void CShapeBase::FillListPage(CListPageInterface& page, std::string layerName,
                              const rxyzcoord_record& picked, double aperture,
                              platform::DeviceContext* dc, platform::COLORREF highlight)
{
    const bool walk = ListWalksMembers();
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, walk);
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, walk);
    page.ResetList(CListPageInterface::IDC_LIST_FIRST);
    page.AddRow(CListPageInterface::IDC_LIST_FIRST, platform::LoadString(25021), layerName);
    if (ListTitleId() != 0)
        page.SetItemText(CListPageInterface::IDC_LIST_TITLE, platform::LoadString(ListTitleId()));
    AddShapeRows(page);
    CTavEntity* member = EntityAt(picked, aperture);
    // Without a member near the pick the page shows the shape's rows and nothing is highlighted.
    if (member == nullptr)
        return;
    if (walk) {
        // Highlights the member, fills the second list and hands the
        // boundary to the page's Next and Prev.
        ShowListMember(page, m_boundary, *member, dc, highlight);
        return;
    }
    auto& list = m_boundary.Entities();
    std::vector<CTavEntity*> shown{member};
    {
        // Without Prev and Next the neighbours are highlighted too, so that
        // the whole of a two-member shape shows.
        auto at = std::find_if(list.begin(), list.end(),
                               [member](const detail_shapeBase::EntityPtr& e) { return e.get() == member; });
        // std::next needs a valid position, so the member must be in m_boundary. The EntityAt of
        // this class ensures that; an override used without walking has to do the same.
        if (std::next(at) != list.end())
            shown.push_back(std::next(at)->get());
        if (at != list.begin())
            shown.push_back(std::prev(at)->get());
    }
    if (dc != nullptr) {
        for (CTavEntity* e : shown) {
            // A solid black line goes down first, so that the gaps of the dotted highlight show
            // black instead of the old colour.
            e->DrawWithPen(dc, platform::PS_SOLID, 1, 0);
            e->DrawWithPen(dc, platform::PS_DOT, 1, highlight);
        }
    }
    member->FillSecondList(page);
}

std::string& CShapeBase::GetPropertyText(std::string& out, const CTooltipFormat& format) const
{
    out.clear();
    if (ListTitleId() != 0)
        out += platform::LoadString(ListTitleId()) + "\n\n";
    out += platform::LoadString(25021) + format.layerText + "\n";
    AppendTooltipRows(out, format);
    out += "\n";
    // EntityAt is not const, hence the cast; the lookup itself changes nothing in this class.
    CTavEntity* member = const_cast<CShapeBase*>(this)->EntityAt(format.pickPoint,
                                                                 format.pickTolerance);
    if (member == nullptr) {
        // The text built so far, title, layer and shape rows, is still returned after the log
        // entry.
        platform::WriteErrorLog(LogSource(), LogLine(), "error here");
        return out;
    }
    // The member gets a string of its own because an implementation may clear what it is given, as
    // this one does, and that would wipe the shape's rows.
    std::string memberText;
    out += member->GetPropertyText(memberText, format);
    return out;
}

int CShapeBase::GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const
{
    // The huge aperture makes this a search for the nearest live member; 0 is returned when there
    // is none.
    CTavEntity* member = const_cast<CShapeBase*>(this)->PickMember(p, 99999.999);
    if (member == nullptr)
        return 0;
    return member->GetNearestKeyPoint(p, out);
}

void CShapeBase::SetZ(const double& z)
{
    // This changes the members alone. A placing point held by a derived class keeps its own z.
    for (auto& e : m_boundary.Entities())
        e->SetZ(z);
}

int CShapeBase::GetReferencePoint(rxyzcoord_record& out) const
{
    // An out-of-range marker for shapes without a reference point; z is not written, so callers
    // should go by the 0.
    out.x = -999999.999;
    out.y = -999999.999;
    return 0;
}

void CShapeBase::RebuildProfile(int commandId, platform::COLORREF colour)
{
    // BuildProfile may append to what is there, as the rectangular ring does, so the old members
    // must go first or the outline would be doubled.
    m_boundary.DeleteAll();
    BuildProfile(commandId, colour);
}

unsigned CShapeBase::BuildDisplayList(platform::DrawingTarget& gl)
{
    const unsigned id = gl.BeginDisplayList();
    m_boundary.DrawAllGL(gl);
    gl.EndDisplayList();
    return id;
}

void CShapeBase::OrderProfileFromPoint(const rxyzcoord_record& p)
{
    m_boundary.OrderChainFromPoint(p);
}

void CShapeBase::WalkProfileBetweenPoints(int mode, const rxyzcoord_record& a,
                                          const rxyzcoord_record& b, const rxyzcoord_record& c)
{
    m_boundary.WalkChainBetweenPoints(mode, a, b, c);
}

int CShapeBase::IsProfileChained() const
{
    const CTavEntity* previous = nullptr;
    for (auto& e : m_boundary.Entities()) {
        if (previous != nullptr) {
            rxyzcoord_record end{}, start{};
            previous->GetEndPoint(end);
            e->GetStartPoint(start);
            // Only neighbours in the list are compared; the gap from last back to first is not, so
            // an open chain also gives 1. A rectangular ring of width 10 gives 0, because its
            // fifth line starts on the inner rectangle while the fourth ends on the outer one.
            if (!IsSamePoint(end, start, 1e-05))
                return 0;
        }
        previous = e.get();
    }
    return 1;
}

int CShapeBase::FindFreeEnd(const CTavEntity* member, rxyzcoord_record& out) const
{
    if (m_boundary.Entities().empty() || member == nullptr)
        return 0;
    rxyzcoord_record ms{}, me{};
    member->GetStartPoint(ms);
    member->GetEndPoint(me);
    int connections = 0;
    for (auto& e : m_boundary.Entities()) {
        if (e.get() == member)
            continue;
        rxyzcoord_record ends[2]{};
        e->GetStartPoint(ends[0]);
        e->GetEndPoint(ends[1]);
        for (const rxyzcoord_record& p : ends) {
            if (member->IsEndPoint(p, GetGeometryTolerance()) == 0)
                continue;
            // Counts touching ends, not touched ends. At the second one the member is taken as
            // connected and out keeps what the first one set. With no touch at all the result is 1
            // and out is not written.
            if (++connections == 2)
                return 0;
            // The free end is the one opposite the touch: for a line from (0, 0) to (10, 0) with a
            // neighbour starting at (10, 0), out becomes (0, 0).
            out = IsSamePoint(ms, p, 1e-05) ? me : ms;
        }
    }
    return 1;
}

void CShapeBase::AddMembersFromContour(const CContour& contour)
{
    for (auto& e : const_cast<CContour&>(contour).GetMemberList().Entities()) {
        if (e->GetType() != ENTITY_LINE && e->GetType() != ENTITY_ARC)
            continue;
        auto clone = e->Clone();
        // Clones are renumbered, since ids from the contour could clash with those in the
        // boundary. With next id 9, two lines become 9 and 10 and the next id is 11.
        clone->SetId(static_cast<int>(m_boundary.GetNextId()));
        m_boundary.SetNextId(m_boundary.GetNextId() + 1);
        m_boundary.Append(std::move(clone));
    }
}

int CShapeBase::ContainsExtents(const CTavEntity& other) const
{
    rxyzcoord_record oMax{}, oMin{}, sMax{}, sMin{};
    other.GetMaxCorner(oMax);
    other.GetMinCorner(oMin);
    GetMaxCorner(sMax);
    GetMinCorner(sMin);
    // Compares bounding boxes, not outlines. Equal edges count as contained.
    if (oMin.x < sMin.x || oMin.y < sMin.y || oMax.x > sMax.x || oMax.y > sMax.y)
        return 0;
    SetTolerance(1e-05);
    return 1;
}

int CShapeBase::ContainsPoint(const rxyzcoord_record& p) const
{
    if (IsPointOn(p))
        return 0;
    // The line reaches 1e7 to either side of the point, so that it passes right through a shape of
    // ordinary size.
    CTavLine vertical({p.x, p.y - 1e7, p.z}, {p.x, p.y + 1e7, p.z});
    std::vector<rxyzcoord_record> found;
    for (auto& e : m_boundary.Entities()) {
        // Two crossings decide the answer, so the order of the members determines which ones count
        // when the vertical meets more.
        if (found.size() >= 2)
            break;
        if (e->GetType() != ENTITY_LINE && e->GetType() != ENTITY_ARC)
            continue;
        rxyzcoord_record a{}, b{};
        const int n = e->IntersectAt(a, b, &vertical, 0, nullptr);
        if (n >= 2)
            found = {a, b};
        else if (n == 1)
            found.push_back(a);
    }
    if (found.size() < 2)
        return 0;
    rxyzcoord_record upper = found[0], lower = found[1];
    // Crossings arrive in member order, so they are sorted by height. With crossings at y 60 and 0
    // a point at y 30 gives 1 and one at y 70 gives 0.
    if (upper.y < lower.y - 1e-05)
        std::swap(upper, lower);
    return (p.y <= upper.y + 1e-05 && p.y >= lower.y + 1e-05) ? 1 : 0;
}

void CShapeBase::SplitBoundaryInto(CContour& whole, const rxyzcoord_record& p1,
                                   const rxyzcoord_record& p2) const
{
    for (auto& e : m_boundary.Entities())
        whole.GetMemberList().Append(e->Clone());
    // Both cuts come before the start is set, so that p1 is a joint between members by then.
    whole.SplitAt(p1);
    whole.SplitAt(p2);
    whole.SetStartAt(p1);
}

int CShapeBase::ExtractContourBetween(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                      CContour& out) const
{
    CContour whole;
    SplitBoundaryInto(whole, p1, p2);
    // When no stretch comes back, out stays as it was and the result is still 1.
    if (std::unique_ptr<CContour> part = whole.CopyBetweenPoints(p1, p2))
        out.Copy(*part);
    return 1;
}

int CShapeBase::SplitProfile(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                             CContour& out1, CContour& out2) const
{
    CContour whole;
    SplitBoundaryInto(whole, p1, p2);
    // These pointers refer to members owned by whole, which must outlive their use and not be
    // changed until the midpoints are read.
    std::vector<const CTavEntity*> live;
    for (auto& e : whole.GetMemberList().Entities())
        if (!e->IsDeleted())
            live.push_back(e.get());
    const CTavEntity* atP2 = nullptr;
    const CTavEntity* before = nullptr;
    for (std::size_t i = 0; i < live.size(); ++i) {
        rxyzcoord_record s{};
        if (live[i]->GetStartPoint(s) && IsSamePoint(s, p2, 1e-05)) {
            atP2 = live[i];
            // The boundary is treated as a closed loop: if the member starting at p2 is the first
            // live one, its predecessor is the last.
            before = live[i == 0 ? live.size() - 1 : i - 1];
            break;
        }
    }
    // Copied before the check, so both outputs hold the whole boundary when no member starts at
    // p2.
    out1.Copy(whole);
    out2.Copy(whole);
    if (atP2 == nullptr)
        return 1;
    // The two members meet at p2 and lie on opposite sides of it, so their midpoints tell the
    // walks which way round to go. For a square cut at the middle of its bottom and top sides, one
    // walk gets the left half and the other the right.
    rxyzcoord_record m1{}, m2{};
    atP2->GetMidPoint(m1);
    before->GetMidPoint(m2);
    out1.WalkMembersBetweenPoints(ENTITY_CONTOUR, p1, p2, m1);
    out2.WalkMembersBetweenPoints(ENTITY_CONTOUR, p1, p2, m2);
    return 1;
}

void CShapeBase::ApplyColors(int useGiven, platform::COLORREF c1, platform::COLORREF c2,
                             platform::COLORREF c3, platform::COLORREF c4)
{
    ApplyLayerColors(m_boundary, 0, useGiven, c1, c2, c3, c4);
}

void CShapeBase::AddShapeRows(CListPageInterface& page) const
{
    for (const ShapeRow& row : ParameterRows())
        page.AddRow(CListPageInterface::IDC_LIST_FIRST, platform::LoadString(row.labelId),
                    row.isPoint ? ShapePointText(row.point) : ShapeValueText(row.value));
}

void CShapeBase::AppendTooltipRows(std::string& out, const CTooltipFormat& f) const
{
    for (const ShapeRow& row : ParameterRows())
        out += platform::LoadString(row.labelId) +
               (row.isPoint ? FormatEntityPoint(f.pointFormat, row.point.x, row.point.y)
                            : FormatEntityValue(f.valueFormat, row.value)) +
               "\n";
}

void CShapeBase::MoveWithAnchor(rxyzcoord_record& anchor, double dx, double dy)
{
    anchor.x += dx;
    anchor.y += dy;
    m_boundary.MoveAll(dx, dy, 0);
}

void CShapeBase::RotateWithAnchor(rxyzcoord_record& anchor, double x0, double y0, double z0,
                                  double angle)
{
    const double z = anchor.z;
    RotatePoint(anchor, x0, y0, z0, angle);
    // Puts back the height saved before the turn, so that the anchor changes in x and y alone.
    anchor.z = z;
    m_boundary.RotateAll(x0, y0, z0, angle, 0);
}

void CShapeBase::MirrorWithAnchor(rxyzcoord_record& anchor, double x0, double y0, double z0,
                                  double angle)
{
    // The anchor is reflected about the same axis as the boundary; unlike in RotateWithAnchor, its
    // z is not restored afterwards.
    MirrorPoint(anchor, x0, y0, z0, angle);
    m_boundary.MirrorAll(x0, y0, z0, angle, 0);
}

void CShapeBase::CopyMembersFrom(const CShapeBase& other)
{
    for (auto& e : other.m_boundary.Entities())
        m_boundary.Append(e->Clone());
    // The counter is replaced, not added to, which suits a target that was empty, such as a new
    // clone. Members added later then continue the source's numbering.
    m_boundary.SetNextId(other.m_boundary.GetNextId());
}

void CShapeBase::CopyRecordAttributes(CShapeBase& clone) const
{
    clone.m_nRefCount = m_nRefCount;
    clone.m_nLayerId = m_nLayerId;
    // The clone carries the source's id and reference count, not fresh ones; a caller that needs a
    // distinct id must set it.
    clone.m_nId = m_nId;
    clone.m_color = m_color;
    clone.m_nLineStyle = m_nLineStyle;
    clone.m_nLineWidth = m_nLineWidth;
}

void CShapeBase::SerializeHead(platform::Archive& ar)
{
    // The id precedes the attributes in the record, and reading must keep that order.
    if (ar.IsStoring())
        ar << m_nId;
    else
        ar >> m_nId;
    SerializeAttributes(ar, true);
}
