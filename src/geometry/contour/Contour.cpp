// The contour as an entity: construction, copying, archive and the entity
// operations, which a chain answers by delegating to its members.
#include "geometry/contour/Contour.h"

#include <cmath>
#include <utility>

#include "geometry/contour/CContourUndercut.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/StringTable.h"

// Makes an ordered chain of member entities answer as one entity. Most operations loop over
// m_members or hand the question to that list; the ends of the chain come from its first and last
// member, so the member order carries meaning. Queries about a place first pick one member and
// then ask it for the details. Saving and loading go through SerializeBody, except for old
// records, which an installed reader takes over. The list page works on an exploded private copy,
// and m_pListMember points into that copy.
TAVO_IMPLEMENT_SERIAL(CContour, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_contour {

// Written to x and y when an empty contour is asked for an end point; the return value 0 is the
// signal to test.
constexpr double kUndefined = -999999.999;
constexpr double kNoDistance = 99999.999;
constexpr double kWholeContour = 99999.999;

LegacyContourReader& LegacyReader()
{
    // Created on first use, so a reader can be installed at any stage of start-up. Serialize tests
    // that one is set before calling it.
    static LegacyContourReader reader;
    return reader;
}

// Live members that are not hidden are drawn.
bool IsShown(const CTavEntity& e)
{
    return !e.IsDeleted() && !e.IsHidden();
}

}  // namespace detail_contour

void RegisterContourClasses()
{
    platform::ClassRegistry::Global().Register(CContour::classInfo);
    platform::ClassRegistry::Global().Register(CContourUndercut::classInfo);
}

void SetLegacyContourReader(LegacyContourReader reader)
{
    detail_contour::LegacyReader() = std::move(reader);
}

// ---- construction and copying ---------------------------------------------------

CContour::CContour() = default;

CContour::CContour(int orientationCode) : m_nOrientationCode(orientationCode), m_nWinding(0) {}

CContour::CContour(int orientationCode, int winding)
    : m_nOrientationCode(orientationCode), m_nWinding(winding)
{
}

// The base parts are built from their defaults, so id, layer id and reference count are not taken
// over. Lines and arcs are copied and members of other types are left out, unlike in
// AppendClonesOf, which clones every member.
CContour::CContour(const CContour& other)
    : CTavEntity(),
      CMemberListHolder(),
      m_nOrientationCode(other.m_nOrientationCode),
      m_nWinding(other.m_nWinding),
      m_nArchivedId(other.m_nArchivedId),
      m_nBlankCharacter(other.m_nBlankCharacter),
      m_maxCorner(other.m_maxCorner),
      m_minCorner(other.m_minCorner)
{
    m_color = other.m_color;
    for (const auto& member : other.m_members.Entities()) {
        if (member->GetType() == ENTITY_LINE) {
            m_members.Append(member->Clone());
        } else if (member->GetType() == ENTITY_ARC) {
            // The cast relies on GetType: only a CTavArc may report ENTITY_ARC.
            const auto& source = static_cast<const CTavArc&>(*member);
            auto arc = std::make_unique<CTavArc>(source.GetArcData());
            arc->SetOrientation(source.GetOrientation());
            arc->SetStartPoint(source.StartPoint());
            arc->SetEndPoint(source.EndPoint());
            m_members.Append(std::move(arc));
        }
    }
}

CContour::~CContour()
{
    // Records point at members; they go first.
    m_intersections.clear();
}

void CContour::Copy(const CContour& other)
{
    // Copying a contour onto itself has to stop here, since the next step would empty the source
    // as well.
    if (&other == this)
        return;
    RemoveAllMembers();
    m_nOrientationCode = other.m_nOrientationCode;
    m_nWinding = other.m_nWinding;
    m_nArchivedId = other.m_nArchivedId;
    AppendClonesOf(other);
    m_color = other.m_color;
}

// Adds deep copies behind the members already present, in the same order; a caller that wants an
// exact copy must start with an empty list. Do not pass the contour itself, as the loop would then
// append to the list it is walking.
void CContour::AppendClonesOf(const CContour& other)
{
    for (const auto& member : other.m_members.Entities())
        m_members.Append(member->Clone());
}

int CContour::IsEqual(const CContour& other) const
{
    const auto& mine = m_members.Entities();
    const auto& theirs = other.m_members.Entities();
    // Two empty contours count as unequal. The size test also lets the loop below check only one
    // of the two iterators for its end.
    if (m_nOrientationCode != other.m_nOrientationCode || m_nWinding != other.m_nWinding ||
        mine.empty() || mine.size() != theirs.size())
        return 0;
    // Members are compared pairwise in chain order, so the same members starting at another place
    // in the chain do not match.
    for (auto a = mine.begin(), b = theirs.begin(); a != mine.end(); ++a, ++b)
        if (!IsSameEntity(a->get(), b->get()))
            return 0;
    return 1;
}

std::unique_ptr<CTavEntity> CContour::Clone() const
{
    // The members are cloned as well, so the copy can be changed or exploded without touching this
    // contour, which FillListPage depends on.
    auto copy = std::make_unique<CContour>(m_nOrientationCode, m_nWinding);
    copy->m_nLayerId = m_nLayerId;
    copy->m_nId = m_nId;
    copy->m_nRefCount = m_nRefCount;
    copy->m_nArchivedId = m_nArchivedId;
    copy->m_maxCorner = m_maxCorner;
    copy->m_minCorner = m_minCorner;
    copy->m_nBlankCharacter = m_nBlankCharacter;
    copy->AppendClonesOf(*this);
    return copy;
}

// ---- archive ------------------------------------------------------------------------

void CContour::Serialize(platform::Archive& ar)
{
    if (ar.IsLoading() && GetOldVersionFlag() == 1) {
        // The reader receives only the archive, so this object's own fields are not filled from an
        // old record. Without a reader the archive is marked with an error, because reading on
        // with the current layout would misinterpret the data.
        if (detail_contour::LegacyReader()) {
            detail_contour::LegacyReader()(ar);
        } else {
            WRITE_ERROR_LOG("old contour record met without a legacy reader");
            ar.SetError(platform::Archive::badSchema);
        }
        return;
    }
    SerializeBody(ar);
    // Set after both saving and loading, so it holds the id under which the contour stands in the
    // archive.
    m_nArchivedId = m_nId;
}

void CContour::SerializeBody(platform::Archive& ar)
{
    // The schema belongs to this object's header; the members read below
    // bring their own.
    BeginSerialize(ar);
    const unsigned schema = m_nLoadingSchema;
    m_members.Serialize(ar);
    m_nLoadingSchema = schema;
    // Members, id, attributes and blank character follow each other in both branches; a change to
    // one side needs the same change in the other.
    if (ar.IsStoring()) {
        ar << m_nId;
        SerializeAttributes(ar, true);
        ar << m_nBlankCharacter;
    } else {
        ar >> m_nId;
        SerializeAttributes(ar, true);
        // Records of schema 1 hold no blank character. Reading one there would consume data that
        // belongs to whatever follows, so the field keeps its present value.
        if (schema >= 2)
            ar >> m_nBlankCharacter;
    }
    EndSerialize();
}

// ---- member access -------------------------------------------------------------------

CTavEntity* CContour::GetFirstMember() const
{
    // The pointer returned stays owned by the list and is null for an empty contour.
    const auto& list = m_members.Entities();
    return list.empty() ? nullptr : list.front().get();
}

CTavEntity* CContour::GetLastMember() const
{
    const auto& list = m_members.Entities();
    return list.empty() ? nullptr : list.back().get();
}

// Looks for the very same object by its address, not for equal geometry. The list's end means not
// found and must be tested before use.
CContour::Position CContour::FindMember(const CTavEntity* member)
{
    auto& list = m_members.Entities();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == member)
            return it;
    return list.end();
}

// The first match in chain order wins: at a corner shared by members 2 and 3, member 2 is
// returned.
CContour::Position CContour::FindMemberThrough(const rxyzcoord_record& p)
{
    auto& list = m_members.Entities();
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->IsPointOn(p))
            return it;
    return list.end();
}

void CContour::RenumberMembers()
{
    // Ids run from 1 to the number of members in chain order, so an insertion or removal leaves
    // them out of step until this is called again.
    int id = 1;
    for (auto& member : m_members.Entities())
        member->SetId(id++);
}

// ---- entity operations: attributes and drawing ------------------------------------------

platform::COLORREF CContour::SetColor(platform::COLORREF color)
{
    // The contour keeps the colour besides passing it on, because DrawExtrudedGL and the drawing
    // of undercuts read m_color and not the members' colours. The new colour is returned, not the
    // former one.
    m_color = color;
    for (auto& member : m_members.Entities())
        member->SetColor(color);
    return color;
}

void CContour::DrawWithMirror(int ignored, platform::DeviceContext* dc, int mirror)
{
    for (auto& member : m_members.Entities())
        member->DrawWithMirror(ignored, dc, mirror);
}

void CContour::DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double& z2)
{
    const unsigned long colour = m_color;
    gl.SetColor(colour);
    for (auto& member : m_members.Entities())
        member->DrawExtrudedGL(gl, z1, z2);
}

void CContour::DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                             platform::COLORREF color)
{
    m_members.DrawAllGLColored(gl, style, width, color);
}

void CContour::DrawGL(platform::DrawingTarget& gl)
{
    // Members of an undercut are drawn in the undercut's own style, width and colour and without
    // the IsShown test; members of a plain contour use their own attributes and are left out when
    // deleted or hidden.
    const bool undercut = GetType() == ENTITY_UNDERCUT;
    for (auto& member : m_members.Entities()) {
        if (undercut)
            member->DrawGLColored(gl, m_nLineStyle, m_nLineWidth, m_color);
        else if (detail_contour::IsShown(*member))
            member->DrawGL(gl);
    }
}

void CContour::DrawWithPen(platform::DeviceContext* dc, int style, int width,
                           platform::COLORREF color)
{
    for (auto& member : m_members.Entities())
        if (detail_contour::IsShown(*member))
            member->DrawWithPen(dc, style, width, color);
}

void CContour::DrawDC(platform::DeviceContext* dc)
{
    // The same distinction as in DrawGL, here for a device context.
    if (GetType() == ENTITY_UNDERCUT) {
        for (auto& member : m_members.Entities())
            member->DrawWithPen(dc, m_nLineStyle, m_nLineWidth, m_color);
        return;
    }
    for (auto& member : m_members.Entities())
        if (detail_contour::IsShown(*member))
            member->DrawDC(dc);
}

void CContour::DrawClipped(const CClipRecord& clip)
{
    m_members.DrawAllClipped(clip, 0);
}

// ---- entity operations: geometry queries -------------------------------------------------

double CContour::DistanceTo(const rxyzcoord_record& p) const
{
    double best = detail_contour::kNoDistance;
    bool any = false;
    for (const auto& member : m_members.Entities()) {
        const double d = member->DistanceTo(p);
        // The first distance is accepted whatever its size. A single member 150000 away therefore
        // yields 150000 and not 99999.999, which is the answer for an empty contour.
        if (!any || d < best)
            best = d;
        any = true;
    }
    return best;
}

int CContour::IsPointOn(const rxyzcoord_record& p) const
{
    return const_cast<CEntityList&>(m_members).IsPointOnAnyEntity(p);
}

int CContour::GetStartPoint(rxyzcoord_record& out) const
{
    // Depends on the chain order: the start of the first member is the start of the contour. For
    // an empty contour z is left as the caller had it.
    const CTavEntity* first = GetFirstMember();
    if (first == nullptr) {
        out.x = out.y = detail_contour::kUndefined;
        return 0;
    }
    first->GetStartPoint(out);
    return 1;
}

int CContour::GetEndPoint(rxyzcoord_record& out) const
{
    const CTavEntity* last = GetLastMember();
    if (last == nullptr) {
        out.x = out.y = detail_contour::kUndefined;
        return 0;
    }
    last->GetEndPoint(out);
    return 1;
}

void CContour::GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    rxyzcoord_record start, end;
    // An empty contour has no ends, so the point asked about is handed back.
    if (!GetStartPoint(start) || !GetEndPoint(end)) {
        out = p;
        return;
    }
    // On a tie the end wins: with start (0, 0), end (10, 0) and p at (5, 0) the result is (10, 0).
    out = Distance2D(p, start) < Distance2D(p, end) ? start : end;
}

int CContour::GetLowestPoint(rxyzcoord_record& out) const
{
    return const_cast<CEntityList&>(m_members).GetLowerPoint(out) ? 1 : 0;
}

int CContour::GetHighestPoint(rxyzcoord_record& out) const
{
    return const_cast<CEntityList&>(m_members).GetUpperPoint(out) ? 1 : 0;
}

// Computes the extents anew on each call and also stores the result in m_maxCorner, although the
// method is const. When the list yields no extents, both the stored corner and the caller's point
// stay unchanged, and z is not set in either case.
int CContour::GetMaxCorner(rxyzcoord_record& out) const
{
    double maxX = 0, maxY = 0, minX = 0, minY = 0;
    if (!const_cast<CEntityList&>(m_members).GetExtents(maxX, maxY, minX, minY, -1))
        return 0;
    out.x = m_maxCorner.x = maxX;
    out.y = m_maxCorner.y = maxY;
    return 1;
}

// The counterpart of GetMaxCorner, with the same handling of m_minCorner and of missing extents.
int CContour::GetMinCorner(rxyzcoord_record& out) const
{
    double maxX = 0, maxY = 0, minX = 0, minY = 0;
    if (!const_cast<CEntityList&>(m_members).GetExtents(maxX, maxY, minX, minY, -1))
        return 0;
    out.x = m_minCorner.x = minX;
    out.y = m_minCorner.y = minY;
    return 1;
}

// Works in two steps: one member is picked for p, then that member computes the point. If none is
// found the answer is p itself, so a caller cannot tell this from a point lying on the contour.
void CContour::GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    CTavEntity* member =
        const_cast<CContour*>(this)->PickMember(p, detail_contour::kWholeContour, 0);
    if (member == nullptr) {
        out = p;
        return;
    }
    member->GetNearestPoint(out, p);
}

// Only the two ends of the whole chain count; a joint between two members is not an end point.
int CContour::IsEndPoint(const rxyzcoord_record& p, double tolerance) const
{
    rxyzcoord_record start, end;
    if (!GetStartPoint(start) || !GetEndPoint(end))
        return 0;
    return IsSamePoint(p, start, tolerance) || IsSamePoint(p, end, tolerance) ? 1 : 0;
}

// The contour as a whole offers no snap points, centre or nearest intersection: this and the next
// three methods return 0 and leave the caller's point untouched.
int CContour::SnapToEnd(rxyzcoord_record&) const
{
    return 0;
}

int CContour::SnapToMid(rxyzcoord_record&) const
{
    return 0;
}

int CContour::GetCentre(rxyzcoord_record&) const
{
    return 0;
}

int CContour::IntersectNearest(rxyzcoord_record&, CTavEntity*)
{
    return 0;
}

int CContour::IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other,
                          int flag, CPointListArray* points)
{
    if (other == nullptr)
        return 0;
    std::vector<CTavEntity*> targets;
    // A plain contour is replaced by its members, so that single entities meet each other. Any
    // other entity, including a holder of another type, is kept as one target. The pointers are
    // borrowed for the length of this call.
    if (auto* holder = dynamic_cast<CMemberListHolder*>(other);
        holder != nullptr && other->GetType() == ENTITY_CONTOUR) {
        for (auto& e : holder->GetMemberList().Entities())
            targets.push_back(e.get());
    } else {
        targets.push_back(other);
    }
    int total = 0;
    // Each member is tried against each target, and a negative result counts as 0: results of 2,
    // -1 and 1 add up to 3. The pairs share out1 and out2, which therefore cannot hold every point
    // once the total exceeds two.
    for (auto& member : m_members.Entities())
        for (CTavEntity* target : targets)
            total += std::max(0, member->IntersectAt(out1, out2, target, flag, points));
    return total;
}

CTavEntity* CContour::EntityAt(const rxyzcoord_record& p, double tolerance)
{
    return m_members.PickEntity(p, tolerance, 0, 0, 1, 0, -1);
}

// ---- entity operations: transforms ----------------------------------------------------------

void CContour::Mirror(double x0, double y0, double z0, double angle)
{
    for (auto& member : m_members.Entities())
        member->Mirror(x0, y0, z0, angle);
    // A mirror turns every member round in place; re-chaining makes the
    // members run head to tail again.
    ChainMembers();
}

// Scale, Rotate, Move and SetZ make the same change to each member, so neighbours keep their
// common ends and the chain needs no repair as it does after Mirror.
void CContour::Scale(double x0, double y0, double z0, double factor)
{
    for (auto& member : m_members.Entities())
        member->Scale(x0, y0, z0, factor);
}

void CContour::Rotate(double x0, double y0, double z0, double angle)
{
    for (auto& member : m_members.Entities())
        member->Rotate(x0, y0, z0, angle);
}

void CContour::Move(double dx, double dy)
{
    for (auto& member : m_members.Entities())
        member->Move(dx, dy);
}

void CContour::SetZ(const double& z)
{
    for (auto& member : m_members.Entities())
        member->SetZ(z);
}

// ---- entity operations: texts, files, pages ---------------------------------------------------

void CContour::WriteDxf(std::FILE* file, std::string layerName) const
{
    for (const auto& member : m_members.Entities())
        member->WriteDxf(file, layerName);
}

int CContour::TestValue(double) const
{
    return 1;
}

int CContour::GetValueByCode(int, double&) const
{
    return 0;
}

unsigned CContour::GetNameStringId() const
{
    // Layer ids 1 and 2 have names of their own; others get 25852, the string that GetPropertyText
    // and FillListPage use as title in all cases.
    switch (m_nLayerId) {
    case 1:
        return 25019;
    case 2:
        return 25028;
    default:
        return 25852;
    }
}

std::string& CContour::GetPropertyText(std::string& out, const CTooltipFormat& format) const
{
    using platform::LoadString;
    // Assigned and not appended, so earlier content of the caller's string is dropped.
    out = LoadString(25852) + "\n\n";
    out += LoadString(25021) + format.layerText + "\n\n";
    CTavEntity* member =
        const_cast<CContour*>(this)->EntityAt(format.pickPoint, format.pickTolerance);
    // With no member within the tolerance, the text ends after the title and layer lines.
    if (member == nullptr) {
        WRITE_ERROR_LOG("error here");
        return out;
    }
    // The member writes to a string of its own, because an implementation that assigns its result,
    // as this one does, would wipe out the lines already collected.
    std::string memberText;
    out += member->GetPropertyText(memberText, format);
    return out;
}

int CContour::GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const
{
    // The member list has no layer table of its own, so the member is
    // picked with layer visibility ignored.
    CTavEntity* member =
        const_cast<CContour*>(this)->PickMember(p, detail_contour::kWholeContour, 0);
    return member == nullptr ? 0 : member->GetNearestKeyPoint(p, out);
}

void CContour::FillListPage(CListPageInterface& page, std::string layerName,
                            const rxyzcoord_record& picked, double aperture,
                            platform::DeviceContext* dc, platform::COLORREF highlight)
{
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, true);
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, true);
    page.ResetList(CListPageInterface::IDC_LIST_FIRST);
    page.AddRow(CListPageInterface::IDC_LIST_FIRST, platform::LoadString(25021), layerName);

    // The pointer refers to a member of the old copy, so it is cleared before that copy is
    // destroyed.
    m_pListMember = nullptr;
    m_listCopy.reset();
    std::unique_ptr<CTavEntity> clone = Clone();
    // Clone returns the base type. The cast holds as long as every class derived from CContour
    // clones itself to a CContour or a class below it, and release passes the ownership on to
    // m_listCopy.
    m_listCopy.reset(static_cast<CContour*>(clone.release()));
    // Exploding changes the member list, so it is done on the copy and the contour in the drawing
    // stays whole. It has to come before the pick, which then finds one of the exploded parts.
    m_listCopy->ExplodeShapes();

    CTavEntity* member = m_listCopy->EntityAt(picked, aperture);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE, platform::LoadString(25852));
    // Nothing lies under the pick: the page keeps its title and layer row, and m_pListMember stays
    // null.
    if (member == nullptr)
        return;
    m_pListMember = member;
    ShowListMember(page, m_listCopy->GetMemberList(), *member, dc, highlight);
}

// Leaves the page as it is, since a contour puts its data into the first list only.
void CContour::FillSecondList(CListPageInterface&) {}
