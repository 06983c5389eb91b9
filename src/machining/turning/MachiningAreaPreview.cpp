/*
 * Cuts the stretch between two points out of a copy of the part contour and gives it back with its
 * orientation code, a bounding box and the lines that join its ends to the blank. The code is
 * worked out first, because it decides which end each vertical flag belongs to and which crossings
 * with the blank count. FindBlankIntersection then runs a line parallel to an axis through each
 * end and picks one crossing. The contours passed in stay unchanged, and the result owns the
 * piece.
 */
#include "machining/turning/MachiningAreaPreview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"
#include "machining/turning/CMachContourZeza.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "machining/framework/kinds/TurningCut.h"
#include "tools/model/ToolClasses.h"

namespace detail_MachiningAreaPreview {

// Marks a point for which no crossing was accepted. Callers compare for exact equality, which
// works because the same constant is assigned and tested.
constexpr double kUnset = -999999.999;

// The hits of the line through p with one member.
std::vector<rxyzcoord_record> Hits(const CTavEntity& member, const rxyzcoord_record& p,
                                   int vertical)
{
    std::vector<rxyzcoord_record> hits;
    rxyzcoord_record a{}, b{};
    member.GetStartPoint(a);
    member.GetEndPoint(b);
    if (member.GetType() == ENTITY_LINE) {
        const double tol = GetGeometryTolerance();
        const double ua = vertical ? a.x : a.y, ub = vertical ? b.x : b.y;
        const double u = vertical ? p.x : p.y;
        // The member runs parallel to the line through p. If it lies on that line both its ends
        // count as hits, otherwise there is none, and the division below is avoided.
        if (std::fabs(ub - ua) < tol) {
            if (std::fabs(u - ua) < tol) {
                hits.push_back(a);
                hits.push_back(b);
            }
            return hits;
        }
        // The share of the way from a to b. For a vertical line at x 4 and a member from (0, 20)
        // to (10, 30), t is 0.4 and the hit is (4, 24). The slack of 1e-9 keeps hits at the very
        // ends despite rounding.
        const double t = (u - ua) / (ub - ua);
        if (t < -1e-9 || t > 1.0 + 1e-9)
            return hits;
        rxyzcoord_record q = a;
        q.x = a.x + t * (b.x - a.x);
        q.y = a.y + t * (b.y - a.y);
        if (vertical)
            q.x = p.x;
        else
            q.y = p.y;
        hits.push_back(q);
        return hits;
    }
    if (member.GetType() != ENTITY_ARC)
        return hits;
    const auto& arc = static_cast<const CTavArc&>(member);
    rxyzcoord_record q = p;
    if (vertical)
        q.y += 10.0;
    else
        q.x += 10.0;
    line_equation_record eq;
    line_param_record par;
    GetLineEquation(0, p, q, &eq, &par);
    rxyzcoord_record h1{}, h2{};
    int count = 0;
    IntersectWithArc(2, arc.GetArcData(), p, q, eq, par, &h1, &h2, &count);
    // The count tells how many of the two points were filled in, so neither is read without it.
    if (count >= 1)
        hits.push_back(h1);
    if (count >= 2)
        hits.push_back(h2);
    return hits;
}

// The table of accepted hits and better hits by orientation code.
bool Accepted(int code, int vertical, const rxyzcoord_record& hit, const rxyzcoord_record& p)
{
    // Codes 101 and 105 look towards larger values both ways, 103 and 108 only along a vertical
    // line, 102 and 106 only along a horizontal one; the rest look towards smaller values. With
    // code 103 and p at y 20, a vertical hit at y 30 is accepted and one at y 10 is not. A hit at
    // p itself always counts.
    const bool atLeast = code == 101 || code == 105 || (vertical ? code == 103 || code == 108
                                                                 : code == 102 || code == 106);
    const double h = vertical ? hit.y : hit.x, v = vertical ? p.y : p.x;
    return atLeast ? h >= v : h <= v;
}

// Along a horizontal line the rightmost hit wins whatever the code. Along a vertical one, hits at
// y 25 and 40 give 40 for codes 103 and 108 and 25 for the others. Equal hits keep the first.
bool Better(int code, int vertical, const rxyzcoord_record& hit, const rxyzcoord_record& best)
{
    if (!vertical)
        return hit.x > best.x;
    return code == 103 || code == 108 ? hit.y > best.y : hit.y < best.y;
}

// Only ever widens the box, so the limits must already hold real extents when it is called.
void Grow(MachiningAreaPreview& v, const rxyzcoord_record& p)
{
    v.minX = std::min(v.minX, p.x);
    v.maxX = std::max(v.maxX, p.x);
    v.minY = std::min(v.minY, p.y);
    v.maxY = std::max(v.maxY, p.y);
}

int ToolSide(const CToolData* tool)
{
    if (tool == nullptr)
        return 1;
    const int c = EffectiveToolClass(*tool);
    return c == 21 || c == 22 ? 2 : 1;
}

}  // namespace detail_MachiningAreaPreview

MachiningAreaPreview::MachiningAreaPreview() = default;
MachiningAreaPreview::~MachiningAreaPreview() = default;
MachiningAreaPreview::MachiningAreaPreview(MachiningAreaPreview&&) noexcept = default;
MachiningAreaPreview& MachiningAreaPreview::operator=(MachiningAreaPreview&&) noexcept = default;

// The return value tells whether the line met the blank at all, even on the side not accepted;
// whether a point was chosen shows in out. A caller has to check both.
int FindBlankIntersection(const rxyzcoord_record& p, int vertical, const CContour& blank,
                          rxyzcoord_record& out, int orientation, int)
{
    namespace d = detail_MachiningAreaPreview;
    out = {d::kUnset, d::kUnset, d::kUnset};
    bool met = false, taken = false;
    for (const auto& member : blank.GetMemberList().Entities()) {
        if (member->IsDeleted())
            continue;
        for (const rxyzcoord_record& hit : d::Hits(*member, p, vertical)) {
            met = true;
            if (!d::Accepted(orientation, vertical, hit, p))
                continue;
            if (!taken || d::Better(orientation, vertical, hit, out)) {
                out = {hit.x, hit.y, p.z};
                taken = true;
            }
        }
    }
    // For these two codes a point 50 to the left stands in when no hit is accepted: p at (80, 20)
    // gives (30, 20). It is set even when the result is 0.
    if (!taken && (orientation == 103 || orientation == 108))
        out = {p.x - 50.0, p.y, p.z};
    return met ? 1 : 0;
}

MachiningAreaPreview BuildMachiningAreaPreview(const MachiningAreaPreviewInput& in)
{
    namespace d = detail_MachiningAreaPreview;
    MachiningAreaPreview v;
    if (in.part == nullptr)
        return v;
    // Splitting changes the contour, so it is done on a copy. If a split fails, or nothing lies
    // between the points, the copy of the whole part serves as the piece.
    auto work = std::make_unique<CContour>(*in.part);
    if (work->SplitAt(in.start) && work->SplitAt(in.end)) {
        if (auto between = work->CopyBetweenPoints(in.start, in.end))
            if (between->GetMemberCount() > 0)
                work = std::move(between);
    }
    const CToolData* tool = in.tool;
    const int toolClass = tool != nullptr ? EffectiveToolClass(*tool) : toolclass::kExternalTurning;
    double angle = 0.0;
    if (auto* ext = dynamic_cast<const CToolExtZeza*>(tool))
        angle = ext->dRotationAngle;
    const int hand = tool != nullptr ? tool->GetHand() : 0;
    v.orientation = work->ComputeOrientationCode(opkind::TurningCutOf(in.commandId), d::ToolSide(tool), in.start, in.end,
                                                 angle, hand, toolClass == toolclass::kBackBore);
    OrientSectionAlongCut(*work);
    // The flags come with the chosen start and end, while the lines below begin at the ends of the
    // oriented piece. For these codes the two are exchanged: flags 1 and 0 become 0 and 1.
    const bool exchanged = v.orientation == 102 || v.orientation == 103 ||
                           v.orientation == 106 || v.orientation == 108;
    v.startVertical = exchanged ? in.endVertical : in.startVertical;
    v.endVertical = exchanged ? in.startVertical : in.endVertical;
    rxyzcoord_record start{}, end{};
    work->GetStartPoint(start);
    work->GetEndPoint(end);
    rxyzcoord_record lo{}, hi{};
    // Mode 1 takes the box from the blank, but falls back to the piece when there is no blank.
    const CContour* extentsOf = in.extentsMode == 1 && in.blank != nullptr ? in.blank : work.get();
    CContour extents(*extentsOf);
    extents.UpdateExtents();
    extents.GetMinCorner(lo);
    extents.GetMaxCorner(hi);
    v.minX = lo.x;
    v.minY = lo.y;
    v.maxX = hi.x;
    v.maxY = hi.y;
    if (in.blank != nullptr) {
        rxyzcoord_record hit{};
        // A result of 1 with the unset x means the blank was met only on the wrong side, and no
        // line is given then.
        if (FindBlankIntersection(end, v.endVertical, *in.blank, hit, v.orientation, 2) &&
            hit.x != d::kUnset) {
            v.hasEndLine = true;
            v.endLine[0] = hit;
            v.endLine[1] = end;
            // In mode 0 the box started from the piece alone, so it is widened to hold the line's
            // far end: a top of 40 and a hit at y 50 give 50.
            if (in.extentsMode == 0)
                d::Grow(v, hit);
        }
        if (FindBlankIntersection(start, v.startVertical, *in.blank, hit, v.orientation, 1) &&
            hit.x != d::kUnset) {
            v.hasStartLine = true;
            v.startLine[0] = hit;
            v.startLine[1] = start;
            if (in.extentsMode == 0)
                d::Grow(v, hit);
        }
    }
    // Handed over last, since the extents and both lines are read from the piece before this.
    v.piece = std::move(work);
    return v;
}
