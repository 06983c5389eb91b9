// The machining profile inside the blank section: the stretches of the part
// profile that lie in the raw material, joined by the stretches of the blank
// section where the part leaves it. All in the drawing frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/TurningGeometry.h"
#include "tools/model/ToolClasses.h"

namespace detail_ContourTurningClip {

// The crossing stack's points from the oldest (back) to the newest (front).
std::vector<rxyzcoord_record> OldestFirst(const CPointStack& stack)
{
    std::vector<rxyzcoord_record> out;
    for (auto it = stack.Points().rbegin(); it != stack.Points().rend(); ++it)
        out.push_back({it->x, it->y, it->z});
    return out;
}

void Empty(CPointStack& stack)
{
    rxyzcoord_record p;
    while (stack.Pop(p) != 0) {
    }
}

}  // namespace detail_ContourTurningClip

int CMachContourZeza::CollectAreaCrossings(CTavEntity* e, int* count)
{
    using namespace turning_geometry;
    if (e == nullptr)
        return 0;
    int found = 0;
    for (const auto& owned : m_BlankSection.GetMemberList().Entities()) {
        const CTavEntity& m = *owned;
        rxyzcoord_record hit[2];
        int n = 0;
        if (IsLine(*e) && IsLine(m)) {
            n = CrossSegmentWithMember(StartOf(*e), EndOf(*e), m, hit);
            if (n != 1)
                continue;
            if (e->IsEndPoint(hit[0], GetGeometryTolerance()) != 0 || !e->IsPointOn(hit[0]))
                continue;
        } else if (IsLine(*e) || IsLine(m)) {
            const CTavEntity& line = IsLine(*e) ? *e : m;
            const CTavEntity& arc = IsLine(*e) ? m : *e;
            n = CrossSegmentWithMember(StartOf(line), EndOf(line), arc, hit);
            if (n != 1)
                continue;
        } else if (IsArc(*e) && IsArc(m)) {
            IntersectArcs(static_cast<const CTavArc&>(*e).GetArcData(),
                          static_cast<const CTavArc&>(m).GetArcData(), &hit[0], &hit[1], &n);
            if (n != 1)
                continue;
        } else {
            continue;
        }
        found = 1;
        if (m_CrossingStack.Contains(hit[0].x, hit[0].y, hit[0].z) == 0) {
            m_CrossingStack.Push(hit[0]);
            if (count != nullptr)
                ++*count;
        }
    }
    return found;
}

int CMachContourZeza::ClassifyPointInArea(rxyzcoord_record p)
{
    using namespace turning_geometry;
    const bool vertical = m_dToolOrientationAngle == 0.0;
    const rxyzcoord_record q = vertical ? rxyzcoord_record{p.x, p.y + 200.0, 0.0}
                                        : rxyzcoord_record{p.x + 200.0, p.y, 0.0};
    const line_equation_record eq = LineThrough(p, q);
    CPointStack gathered;
    for (const auto& owned : m_BlankSection.GetMemberList().Entities()) {
        rxyzcoord_record hit[2];
        const int n = CrossLineWithMember(eq, *owned, hit);
        if (n >= 1 && gathered.Contains(hit[0].x, hit[0].y, 0.0) == 0)
            gathered.Push(hit[0]);
        else if (n == 2 && gathered.Contains(hit[1].x, hit[1].y, 0.0) == 0)
            gathered.Push(hit[1]);
    }
    if (gathered.IsEmpty())
        return 3;
    if (m_BlankSection.SplitAt(p))
        return 5;
    int n = 0, m = 0;
    const double angle = m_dToolOrientationAngle;
    for (const auto& g : gathered.Points()) {
        const rxyzcoord_record pt{g.x, g.y, g.z};
        bool counts = false;
        if (m_nToolClass == toolclass::kInternalTurning)
            counts = pt.y < p.y - 1e-05;
        else if (std::fabs(angle) < 1e-05)
            counts = pt.y - p.y > 1e-05;
        else if (angle <= -1e-05)
            counts = pt.x - p.x > 1e-05;
        else
            counts = pt.x - p.x < -1e-05;
        if (counts)
            ++n;
        if (m_BlankSection.IsMemberEndPoint(pt))
            ++m;
    }
    const rxyzcoord_record s0 = ContourStart(m_BlankSection);
    const CTavEntity* first = m_BlankSection.GetFirstMember();
    const bool v = first != nullptr && IsLine(*first) &&
                   std::fabs(StartOf(*first).x - EndOf(*first).x) < 1e-05;
    const bool odd = n % 2 == 1;
    if (m_nToolClass == toolclass::kInternalTurning && s0.x < p.x - 1e-05)
        return odd ? 2 : 3;
    if (m_nToolClass == toolclass::kInternalTurning && (s0.x > p.x + 1e-05 || v))
        return odd ? 3 : 2;
    if (odd)
        return 2;
    return n != 0 && n == m ? 2 : 3;
}

int CMachContourZeza::IsProfileEndInArea(CContour c)
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningClip;
    const rxyzcoord_record s = ContourStart(c);
    const rxyzcoord_record e = ContourEnd(c);
    const int r = ClassifyPointInArea(e);
    if (r == 2)
        return 1;
    if (r == 3)
        return 0;
    int k = 0;
    for (const auto& owned : c.GetMemberList().Entities())
        CollectAreaCrossings(owned.get(), &k);
    const auto crossings = d::OldestFirst(m_CrossingStack);
    d::Empty(m_CrossingStack);
    if (crossings.empty())
        return 1;
    const rxyzcoord_record p = crossings.size() == 1 ? e : crossings[1];
    rxyzcoord_record q = s;
    c.GetSectionMidPoint(q, s, p);
    return ClassifyPointInArea(q) == 3 ? 0 : 1;
}

void CMachContourZeza::AppendContourPiece(CContour* target, rxyzcoord_record a,
                                          rxyzcoord_record b, int source)
{
    if (target == nullptr)
        return;
    if (source != 0 && source != 1) {
        ReportRawMaterialError(40741, 1004, 200621);
        return;
    }
    CContour local(source == 0 ? m_MachiningProfile : m_BlankSection);
    if (!local.SplitAt(a) || !local.SplitAt(b))
        return;
    std::unique_ptr<CContour> piece = local.CopyBetweenPoints(a, b);
    if (piece == nullptr)
        return;
    for (auto& member : piece->GetMemberList().Entities())
        target->AppendEntity(member->Clone());
}

std::vector<rxyzcoord_record> CMachContourZeza::CollectProfileCrossings(int* count)
{
    namespace d = detail_ContourTurningClip;
    d::Empty(m_CrossingStack);
    std::vector<CTavEntity*> members;
    for (auto& owned : m_MachiningProfile.GetMemberList().Entities())
        members.push_back(owned.get());
    for (CTavEntity* member : members)
        CollectAreaCrossings(member, count);
    std::vector<rxyzcoord_record> crossings = d::OldestFirst(m_CrossingStack);
    d::Empty(m_CrossingStack);
    return crossings;
}

// Of the two pieces a single crossing with the blank leaves, the one that
// runs in the raw material is the profile to machine; the other lies in the
// air or along the blank's own surface (a line to the bar along its
// surface). Taken by length alone, a recess picked from the chuck side
// gave way to its longer line to the bar's far end: the roughing ran along
// the surface and left the recess whole to the finishing pass.
const CContour& CMachContourZeza::PieceInTheStock(const CContour& first, const CContour& second)
{
    const auto inStock = [this](const CContour& piece) {
        // The classification splits the blank where a point lies on it.
        const CContour blank(m_BlankSection);
        bool inside = false;
        for (const auto& owned : piece.GetMemberList().Entities()) {
            rxyzcoord_record mid{};
            owned->GetMidPoint(mid);
            if (ClassifyPointInArea(mid) == 2) {
                inside = true;
                break;
            }
        }
        m_BlankSection.Copy(blank);
        return inside;
    };
    const bool a = inStock(first), b = inStock(second);
    if (a != b)
        return a ? first : second;
    return second.GetLength() > first.GetLength() ? second : first;
}

int CMachContourZeza::ClipProfileToArea(CContour* result)
{
    using namespace turning_geometry;
    CContour built;
    const rxyzcoord_record s = ContourStart(m_MachiningProfile);
    m_MachiningProfile.TrimAtAxis();
    if (m_MachiningProfile.GetMemberCount() == 0)
        return 1;
    int endState = IsProfileEndInArea(CContour(m_MachiningProfile)) == 1 ? 2 : 3;
    int k = 0;
    std::vector<rxyzcoord_record> crossings = CollectProfileCrossings(&k);
    const rxyzcoord_record trimmedStart = ContourStart(m_MachiningProfile);
    const rxyzcoord_record trimmedEnd = ContourEnd(m_MachiningProfile);
    if (crossings.empty()) {
        if (endState == 3) {
            auto& list = m_MachiningProfile.GetMemberList().Entities();
            list.pop_front();
        }
        return 0;
    }
    if (crossings.size() == 1) {
        const rxyzcoord_record x = crossings.front();
        CContour first, second;
        AppendContourPiece(&first, trimmedStart, x, 0);
        AppendContourPiece(&second, x, trimmedEnd, 0);
        if (result != nullptr)
            result->Copy(PieceInTheStock(first, second));
        return 1;
    }
    // A profile that ends in the raw material but starts outside it (an
    // allowance thicker than the layer an earlier operation left where the
    // area starts) enters the material at its first crossing: the stretch
    // before it lies in the air, and the pieces inside come from the
    // profile from there on, as they do for a profile that ends outside.
    // Taken from its start, the pieces swapped: the profile ran in the air
    // and the blank's outline stood for it where it lies in the material.
    bool startOutside = false;
    if (endState == 2 && k % 2 == 1) {
        const CContour blank(m_BlankSection);
        startOutside = ClassifyPointInArea(trimmedStart) == 3;
        m_BlankSection.Copy(blank);
    }
    rxyzcoord_record prev = s;
    int j = 0;
    bool first = true;
    std::size_t next = 0;
    while (next < crossings.size()) {
        rxyzcoord_record q = crossings[next++];
        if (first && (endState == 3 || startOutside)) {
            if (next >= crossings.size())
                break;
            const rxyzcoord_record q2 = crossings[next++];
            if (SamePoint(s, q)) {
                endState = 2;
                prev = q2;
                continue;
            }
            prev = q;
            q = q2;
            first = false;
        }
        if (!SamePoint(q, prev)) {
            AppendContourPiece(&built, prev, q, j % 2 == 0 ? 0 : 1);
            ++j;
            first = false;
            prev = q;
        }
    }
    if (((k % 2 == 0 && endState == 2) || (k % 2 == 1 && endState == 3) || startOutside) &&
        !SamePoint(prev, trimmedEnd))
        AppendContourPiece(&built, prev, trimmedEnd, 0);
    if (result != nullptr)
        result->Copy(built);
    return 1;
}

int CMachContourZeza::ClipProfileFromFirstCrossing(CContour* result)
{
    using namespace turning_geometry;
    m_MachiningProfile.TrimAtAxis();
    if (m_MachiningProfile.GetMemberCount() == 0)
        return 1;
    const int endState = IsProfileEndInArea(CContour(m_MachiningProfile)) == 1 ? 2 : 3;
    int k = 0;
    std::vector<rxyzcoord_record> crossings = CollectProfileCrossings(&k);
    const rxyzcoord_record trimmedStart = ContourStart(m_MachiningProfile);
    const rxyzcoord_record trimmedEnd = ContourEnd(m_MachiningProfile);
    if (crossings.empty()) {
        if (endState == 3)
            m_MachiningProfile.GetMemberList().Entities().pop_front();
        return 0;
    }
    CContour built;
    if (crossings.size() == 1) {
        CContour first, second;
        AppendContourPiece(&first, trimmedStart, crossings.front(), 0);
        AppendContourPiece(&second, crossings.front(), trimmedEnd, 0);
        built.Copy(PieceInTheStock(first, second));
    } else {
        AppendContourPiece(&built, crossings.front(), trimmedEnd, 0);
    }
    if (result != nullptr)
        result->Copy(built);
    return 1;
}
