/*
 * Gives the kinds of hole pattern their shared behaviour by passing drawing, picking, transforming
 * and storing on to the hole points in m_members. The derived kind supplies the key point, its
 * lengths and angles, its texts and the generation of the holes. Parameters and holes are stored
 * side by side, so a transform moves the key point and the holes directly instead of generating
 * again. EntityAt is the one pick routine behind the List page, the tooltip and the nearest key
 * point. Loading and saving go through the same Serialize helpers, so both directions keep one
 * field order.
 */
#include "geometry/objects/patterns/CPointPattern.h"

#include <algorithm>
#include <cmath>

#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/Archive.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_DYNAMIC(CPointPattern, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_pointPattern {
// The answer of DistanceTo for a pattern without holes.
constexpr double kNoDistance = 99999.999;
// The same number used as a pick limit: GetNearestKeyPoint finds no hole farther away than this.
constexpr double kAnyDistance = 99999.999;
constexpr int kLayerName = 25021;
}  // namespace detail_pointPattern

CPointPattern::CPointPattern() = default;
CPointPattern::~CPointPattern() = default;

// Stops at the first NaN or infinity; an empty list counts as finite.
bool ArePatternValuesFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// A length of 10 with a pitch of 3 gives a quotient of 3.33, cut to 3, plus the hole at the start:
// 4 holes. A length of 0 gives 1 hole.
int HolesFromPitch(double length, double pitch)
{
    // The finite test is needed beside the comparisons, because NaN compares false with everything
    // and would pass them.
    if (!ArePatternValuesFinite({length, pitch}) || pitch <= 0.0 || length < 0.0)
        return 0;
    const double q = length / pitch + 1e-09;
    // Tested before the cast, since converting a double beyond the int range is undefined; a tiny
    // pitch can even make the quotient infinite. The largest quotient let through truncates to
    // 999999, so the count stays within kMaxDerivedHoles.
    if (!(q < static_cast<double>(CPointPattern::kMaxDerivedHoles)))
        return 0;
    return static_cast<int>(q) + 1;
}

// ---- members -------------------------------------------------------------------

void CPointPattern::SetSelected(int selected)
{
    for (auto& member : m_members.Entities())
        member->SetSelected(selected);
    CTavEntity::SetSelected(selected);
}

void CPointPattern::DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double& z2)
{
    for (auto& member : m_members.Entities())
        member->DrawExtrudedGL(gl, z1, z2);
}

void CPointPattern::DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                                  platform::COLORREF color)
{
    m_members.DrawAllGLColored(gl, style, width, color);
}

void CPointPattern::DrawGL(platform::DrawingTarget& gl)
{
    m_members.DrawAllGL(gl);
}

// The style and width arguments are ignored: the holes are drawn dotted and one wide, and only the
// colour is the caller's.
void CPointPattern::DrawWithPen(platform::DeviceContext* dc, int, int, platform::COLORREF color)
{
    m_members.DrawAllDC(dc, platform::PS_DOT, 1, color);
}

void CPointPattern::DrawDC(platform::DeviceContext* dc)
{
    m_members.DrawAllDC(dc, m_nLineStyle, m_nLineWidth, m_color);
}

void CPointPattern::DrawClipped(const CClipRecord& clip)
{
    for (auto& member : m_members.Entities())
        member->DrawClipped(clip);
}

// The cast is there because the list's query is not const; the same holds for the other queries
// below.
double CPointPattern::DistanceTo(const rxyzcoord_record& p) const
{
    if (m_members.GetCount() == 0)
        return detail_pointPattern::kNoDistance;
    return const_cast<CEntityList&>(m_members).GetNearestDistance(p);
}

// Succeeds even without holes, because the key point is a parameter and not a member.
int CPointPattern::GetStartPoint(rxyzcoord_record& out) const
{
    out = GetKeyPoint();
    return 1;
}

void CPointPattern::GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    out = p;
}

int CPointPattern::GetLowestPoint(rxyzcoord_record& out) const
{
    if (m_members.GetCount() == 0)
        return 0;
    return const_cast<CEntityList&>(m_members).GetLowerPoint(out) > 0 ? 1 : 0;
}

int CPointPattern::GetHighestPoint(rxyzcoord_record& out) const
{
    if (m_members.GetCount() == 0)
        return 0;
    return const_cast<CEntityList&>(m_members).GetUpperPoint(out) > 0 ? 1 : 0;
}

// On an empty extent the result is 0 and out stays untouched; the four locals are read only after
// the list reports success. The z comes from the key point, as the extents cover x and y only.
int CPointPattern::GetMaxCorner(rxyzcoord_record& out) const
{
    double maxX, maxY, minX, minY;
    if (const_cast<CEntityList&>(m_members).GetExtentsXY(maxX, maxY, minX, minY) == 0)
        return 0;
    out = rxyzcoord_record{maxX, maxY, GetKeyPoint().z};
    return 1;
}

int CPointPattern::GetMinCorner(rxyzcoord_record& out) const
{
    double maxX, maxY, minX, minY;
    if (const_cast<CEntityList&>(m_members).GetExtentsXY(maxX, maxY, minX, minY) == 0)
        return 0;
    out = rxyzcoord_record{minX, minY, GetKeyPoint().z};
    return 1;
}

void CPointPattern::GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    out = p;
}

// ---- transforms ---------------------------------------------------------------------

void CPointPattern::Mirror(double x0, double y0, double z0, double angle)
{
    MirrorPoint(KeyPoint(), x0, y0, z0, angle);
    m_members.MirrorAll(x0, y0, z0, angle, 0);
}

// The kind's lengths are scaled along with the holes, so that a later RegeneratePoints builds the
// scaled pattern and not the old size.
void CPointPattern::Scale(double x0, double y0, double z0, double factor)
{
    ScalePoint(KeyPoint(), x0, y0, z0, factor);
    ScaleLengthParameters(factor);
    m_members.ScaleAll(x0, y0, z0, factor, 0);
}

void CPointPattern::Rotate(double x0, double y0, double z0, double angle)
{
    rxyzcoord_record& key = KeyPoint();
    const double z = key.z;
    RotatePoint(key, x0, y0, z0, angle);
    // The turn is about an axis in z, so the height from before the call is put back.
    key.z = z;
    // The holes turn in either case; the kind's angle parameters follow only while tracking is 1.
    // It starts at 0 and is set to 1 in clones.
    if (m_nRotationTracking == 1)
        TurnAngleParameters(angle);
    m_members.RotateAll(x0, y0, z0, angle, 0);
}

void CPointPattern::Move(double dx, double dy)
{
    KeyPoint().x += dx;
    KeyPoint().y += dy;
    m_members.MoveAll(dx, dy, 0);
}

void CPointPattern::WriteDxf(std::FILE* file, std::string layerName) const
{
    for (const auto& member : m_members.Entities())
        member->WriteDxf(file, layerName);
}

// Needs both extremes, so an empty pattern gives 0 and leaves out unchanged.
int CPointPattern::GetCentre(rxyzcoord_record& out) const
{
    rxyzcoord_record upper, lower;
    if (!GetHighestPoint(upper) || !GetLowestPoint(lower))
        return 0;
    MidPoint(upper, lower, &out);
    out.z = GetKeyPoint().z;
    return 1;
}

int CPointPattern::IntersectNearest(rxyzcoord_record& ref, CTavEntity* other)
{
    for (auto& member : m_members.Entities())
        if (!member->IsDeleted()) {
            // Each member works on a copy, so one that reports no hit cannot disturb ref for the
            // next. The first member in list order with a hit ends the search.
            rxyzcoord_record p = ref;
            if (member->IntersectNearest(p, other) > 0) {
                ref = p;
                return 1;
            }
        }
    return 0;
}

int CPointPattern::IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other,
                               int flag, CPointListArray* points)
{
    int total = 0;
    // A negative result counts as 0, so it cannot lower the total of the other members.
    for (auto& member : m_members.Entities())
        if (!member->IsDeleted())
            total += std::max(0, member->IntersectAt(out1, out2, other, flag, points));
    return total;
}

// The limit starts at the tolerance and shrinks to the best distance so far. The comparison
// includes equality, so a hole exactly at the tolerance is found and the later of two equal ones
// wins: with tolerance 5 and distances 4, 2, 2 the third is returned. The list keeps ownership of
// the result.
CTavEntity* CPointPattern::EntityAt(const rxyzcoord_record& p, double tolerance)
{
    CTavEntity* best = nullptr;
    double bestDistance = tolerance;
    for (auto& member : m_members.Entities()) {
        if (member->IsDeleted())
            continue;
        const double d = member->DistanceTo(p);
        if (d <= bestDistance) {
            bestDistance = d;
            best = member.get();
        }
    }
    return best;
}

// ---- list page and tooltip ---------------------------------------------------------

void CPointPattern::FillListPage(CListPageInterface& page, std::string layerName,
                                 const rxyzcoord_record& picked, double aperture,
                                 platform::DeviceContext* dc, platform::COLORREF highlight)
{
    using platform::LoadString;
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, true);
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, true);
    page.ResetList(CListPageInterface::IDC_LIST_FIRST);
    page.AddRow(CListPageInterface::IDC_LIST_FIRST, LoadString(detail_pointPattern::kLayerName),
                layerName);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE, LoadString(GetNameStringId()));
    AddKindRows(page);
    CTavEntity* current = EntityAt(picked, aperture);
    // Without a hole under the pick there is nothing to step through, so both buttons go off
    // again; the title and the kind's rows stay, and FinishListPage is not called.
    if (current == nullptr) {
        page.EnableItem(CListPageInterface::IDC_LIST_NEXT, false);
        page.EnableItem(CListPageInterface::IDC_LIST_PREV, false);
        return;
    }
    // Highlights the point, fills the second list and hands the points to
    // the page's Next and Prev.
    ShowListMember(page, m_members, *current, dc, highlight);
    FinishListPage(page, current);
}

void CPointPattern::FinishListPage(CListPageInterface&, CTavEntity*) {}

std::string& CPointPattern::GetPropertyText(std::string& out, const CTooltipFormat& format) const
{
    using platform::LoadString;
    out = LoadString(GetNameStringId()) + "\n\n";
    out += LoadString(detail_pointPattern::kLayerName) + format.layerText + "\n";
    AppendKindText(out, format);
    CTavEntity* member =
        const_cast<CPointPattern*>(this)->EntityAt(format.pickPoint, format.pickTolerance);
    // The pattern's own lines are already in out and are returned without a hole's part.
    if (member == nullptr) {
        LogMissingMember();
        return out;
    }
    // Must outlive the append, since the member returns a reference that may be to this string.
    std::string memberText;
    out += member->GetPropertyText(memberText, format);
    return out;
}

void CPointPattern::AddRow(CListPageInterface& page, unsigned labelId, const std::string& value)
{
    page.AddRow(CListPageInterface::IDC_LIST_FIRST, platform::LoadString(labelId), value);
}

void CPointPattern::AddTextLine(std::string& out, unsigned labelId, const std::string& value,
                                const char* end)
{
    out += platform::LoadString(labelId) + value + end;
}

// The line number logged is the same for all kinds; SourceName tells them apart.
void CPointPattern::LogMissingMember() const
{
    platform::WriteErrorLog(SourceName(), __LINE__, "error here");
}

int CPointPattern::GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const
{
    CTavEntity* member =
        const_cast<CPointPattern*>(this)->EntityAt(p, detail_pointPattern::kAnyDistance);
    if (member == nullptr)
        return 0;
    return member->GetNearestKeyPoint(p, out);
}

void CPointPattern::SetZ(const double& z)
{
    m_members.SetAllZ(&z);
}

// ---- generation --------------------------------------------------------------------

void CPointPattern::RegeneratePoints(int tag, platform::COLORREF colour)
{
    // GeneratePoints only appends, so without this the old holes would remain beside the new ones.
    m_members.DeleteAll();
    GeneratePoints(tag, colour);
}

unsigned CPointPattern::BuildDisplayList(platform::DrawingTarget& gl)
{
    const unsigned id = gl.BeginDisplayList();
    m_members.DrawAllGL(gl);
    gl.EndDisplayList();
    return id;
}

// Appends to what target already holds: {3} onto {1, 2} gives {1, 2, 3}. Pass an empty target for
// a plain copy.
void CPointPattern::CopyPitchList(const std::vector<double>& source, std::vector<double>& target)
{
    target.insert(target.end(), source.begin(), source.end());
}

CTavPoint* CPointPattern::AppendPoint(const rxyzcoord_record& p, platform::COLORREF colour)
{
    return m_members.AddPoint(p, 0, 1, colour);
}

void CPointPattern::LevelMembers()
{
    const double z = GetKeyPoint().z;
    m_members.SetAllZ(&z);
}

void CPointPattern::CopyIntoClone(CPointPattern& clone) const
{
    CopyCloneAttributes(clone, false);
    clone.m_nRefCount = m_nRefCount;
    clone.m_nRotationTracking = 1;
    for (const auto& member : m_members.Entities())
        clone.m_members.Append(member->Clone());
    // Set after the appends, so that the clone goes on numbering where the source would, whatever
    // the appends did to the counter.
    clone.m_members.SetNextId(m_members.GetNextId());
}

// ---- archive -----------------------------------------------------------------------

void CPointPattern::SerializeMembers(platform::Archive& ar)
{
    // The members bring their own schemas; the pattern's stays its own.
    const unsigned schema = m_nLoadingSchema;
    m_members.Serialize(ar);
    // SerializeFrame runs the kind's fields after the members, and they must find the pattern's
    // schema here again.
    m_nLoadingSchema = schema;
}

void CPointPattern::SerializeId(platform::Archive& ar)
{
    if (ar.IsStoring())
        ar << m_nId;
    else
        ar >> m_nId;
}

void CPointPattern::SerializeEntityFields(platform::Archive& ar)
{
    SerializeAttributes(ar, true);
}

// Stored as a count followed by that many doubles. Loading replaces the old contents of the list.
void CPointPattern::SerializePitchList(platform::Archive& ar, std::vector<double>& pitches)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(pitches.size()));
        for (double pitch : pitches)
            ar << pitch;
        return;
    }
    pitches.clear();
    const std::uint32_t count = ar.ReadCount();
    // The count comes from the file, so the loop also stops at the first archive error and no
    // memory is reserved from the count alone.
    for (std::uint32_t i = 0; i < count && ar.Ok(); ++i)
        pitches.push_back(ar.ReadDouble());
    if (ar.Failed())
        return;
    for (double pitch : pitches)
        if (!std::isfinite(pitch)) {
            // A NaN or infinite pitch fails the whole load through the archive's error state; the
            // values read stay in the list, so the caller must check the archive.
            ar.SetError(platform::Archive::genericException);
            return;
        }
}
