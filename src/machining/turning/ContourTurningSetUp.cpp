// The tool values a contour turning computation takes from its tool, the
// small set-up decisions made on the working data (compensation side, tip
// shifts, default joins, member numbers), the area check at creation and the
// dialog's raw material check for the finish allowances.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/NoseRadiusOutline.h"
#include "machining/motions/ContourShift.h"
#include "machining/turning/ContourTurningEdit.h"
#include "machining/turning/InsertIntrusion.h"
#include "machining/turning/TurningGeometry.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "machining/turning/TurningOperationSupport.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "tools/model/ToolClasses.h"
#include "machining/framework/kinds/OperationKind.h"
#include "machining/framework/kinds/TurningCut.h"

namespace detail_ContourTurningSetUp {

double CuttingAngleOf(const CToolData& tool)
{
    if (auto* ext = dynamic_cast<const CToolExtZeza*>(&tool))
        return ext->dCuttingAngle;
    if (auto* in = dynamic_cast<const CToolIntZeza*>(&tool))
        return in->dCutEdgeAngle;
    if (auto* back = dynamic_cast<const CToolBackBore*>(&tool))
        return back->dCutEdgeAngle;
    return 0.0;
}

double OrientationAngleOf(const CToolData& tool)
{
    if (auto* ext = dynamic_cast<const CToolExtZeza*>(&tool))
        return ext->dRotationAngle;
    return 0.0;
}

// The insert shape of a round insert (C, D, R, S, T, V, W from 0).
constexpr int kRoundInsert = 2;

char StyleLetter(const CToolData& tool)
{
    const std::string style = tool.GetHolderStyle();
    return style.empty() ? '\0' : style[0];
}

// The directions of the trailing and the cutting edge of the insert the
// holder carries; checkVariant selects the area check's variant for
// internal tools whose bar style begins with 'J'.
void EdgeAngles(const CToolData& tool, bool checkVariant, double& trailing, double& cutting)
{
    // A round insert has no straight edge: it is all nose, which the nose
    // radius offset keeps on the profile, and its circle leaves the profile
    // square to the cut on either side whatever the holder's approach and
    // nose angles read. Taken from those, an insert that follows a
    // full-radius groove was refused at its trailing edge, or said to leave
    // material on every wall.
    if (tool.GetInsertShape() == kRoundInsert) {
        trailing = 90.0;
        cutting = 90.0;
        return;
    }
    const int cls = tool.GetToolClass();
    const double nose = tool.GetNoseAngle();
    const double cut = CuttingAngleOf(tool);
    const double a = nose + cut;
    const char letter = StyleLetter(tool);
    // A tool without a holder style still has its approach and nose angles:
    // its edges stand as those of the common styles (the prevention would
    // otherwise be off without a word).
    if (cls == toolclass::kInternalTurning) {
        if (letter == 'J') {
            if (checkVariant) {
                trailing = cut - 90.0;
                cutting = nose + cut - 90.0;
            } else {
                trailing = 90.0 - a;
                cutting = 90.0 - cut;
            }
        } else {
            trailing = 180.0 - a;
            cutting = 180.0 - cut;
        }
    } else if (cls == toolclass::kBackBore) {
        trailing = 180.0 - a;
        cutting = 180.0 - cut;
    } else if (cls == toolclass::kExternalTurning) {
        if (letter == 'F' || letter == 'K' || letter == 'U') {
            // These holders carry the insert with its second edge at the
            // approach angle less 90 and its first one the nose angle above
            // it (the outline the user sees). The lower edge trails along
            // the turned surface: taken the other way round, an 80 degree
            // insert at 95 degrees was let down a recess wall at 85 degrees
            // and its 5 degree edge ran into the wall.
            trailing = cut - 90.0;
            cutting = a - 90.0;
        } else if (letter == 'C') {
            // This holder's insert is drawn with its lower edge along the
            // axis whatever the approach angle, the other edge as above.
            trailing = 0.0;
            cutting = a - 90.0;
        } else {
            trailing = 180.0 - a;
            cutting = 180.0 - cut;
        }
        if (tool.GetHand() == 2) {
            trailing = 90.0 - nose / 2.0;
            cutting = 90.0 + nose / 2.0;
        }
    }
}

int SideOfClass(int cls)
{
    if (cls == toolclass::kExternalTurning)
        return 1;
    if (toolclass::IsBarTurning(cls))
        return 2;
    return 0;
}

void PrepareSection(CContour& c, int omitUndercuts)
{
    c.ReplaceShapesWithLines();
    if (omitUndercuts != 0)
        c.ReplaceUndercutsWithLines();
    else
        c.ExpandUndercuts();
}

// The tool whose values the area checks read, its class and its side.
struct AreaTool {
    const CToolData* values;
    int cls;
    int side;
};

AreaTool AreaToolOf(const CToolData* tool)
{
    const CToolData* values = EffectiveTool(tool);
    const int cls = values->GetToolClass();
    return {values, cls, SideOfClass(cls)};
}

// The blank line joins the temporary operation takes by default once it
// knows the area's shape and the tool's orientation.
void TakeDefaultJoins(CMachContourZeza& temporary, const CToolData* tool, int shape,
                      double angle, std::int32_t* startJoin, std::int32_t* endJoin)
{
    temporary.m_nAreaShape = shape;
    temporary.m_dToolOrientationAngle = angle;
    temporary.m_nToolClass = tool->GetToolClass();
    temporary.GetDefaultBlankLineDirections(startJoin, endJoin);
}

// Where the lines a and b (each along the axis or along the radius) cross
// inside both, away from their ends: true with the crossing.
bool JoinsCross(const rxyzcoord_record& a0, const rxyzcoord_record& a1, const rxyzcoord_record& b0,
                const rxyzcoord_record& b1, double tol, rxyzcoord_record& at)
{
    const bool aAlongAxis = std::fabs(a1.y - a0.y) < tol, bAlongAxis = std::fabs(b1.y - b0.y) < tol;
    if (aAlongAxis == bAlongAxis)
        return false;
    const rxyzcoord_record& h0 = aAlongAxis ? a0 : b0;
    const rxyzcoord_record& h1 = aAlongAxis ? a1 : b1;
    const rxyzcoord_record& v0 = aAlongAxis ? b0 : a0;
    const rxyzcoord_record& v1 = aAlongAxis ? b1 : a1;
    auto inside = [tol](double v, double e0, double e1) {
        return v > std::min(e0, e1) + tol && v < std::max(e0, e1) - tol;
    };
    if (!inside(v0.x, h0.x, h1.x) || !inside(h0.y, v0.y, v1.y))
        return false;
    at = {v0.x, h0.y, 0.0};
    return true;
}

// Inside the region the contour bounds (closed, or open along the axis):
// a ray from p away from the axis leaves its outline an odd number of
// times (a vertex two members share counts once).
bool Encloses(const CContour& outline, const rxyzcoord_record& p)
{
    using namespace turning_geometry;
    const line_equation_record ray = LineThrough(p, {p.x, p.y + 100.0, 0.0});
    std::vector<rxyzcoord_record> crossings;
    for (const auto& member : outline.GetMemberList().Entities()) {
        rxyzcoord_record hit[2];
        const int n = CrossLineWithMember(ray, *member, hit);
        for (int i = 0; i < n; ++i) {
            if (hit[i].y <= p.y)
                continue;
            bool known = false;
            for (const rxyzcoord_record& c : crossings)
                known = known || (std::fabs(c.x - hit[i].x) < 1e-06 && std::fabs(c.y - hit[i].y) < 1e-06);
            if (!known)
                crossings.push_back(hit[i]);
        }
    }
    return crossings.size() % 2 == 1;
}

double MemberLength(const CTavEntity& member)
{
    using namespace turning_geometry;
    const rxyzcoord_record s = StartOf(member), e = EndOf(member);
    return std::hypot(e.x - s.x, e.y - s.y);
}

// The stock beyond a line to the blank from the area's start (in the frame,
// levels falling): the nearest point of the stock's outline on the side
// the levels come from, a depth beyond the start's level. False when the
// outline does not reach that far.
bool KeptStockReach(const CContour& stock, const rxyzcoord_record& start, double depth, double tol,
                    rxyzcoord_record& reach)
{
    using namespace turning_geometry;
    const double y = start.y + depth;
    const line_equation_record level = LineThrough({start.x, y, 0.0}, {start.x + 1.0, y, 0.0});
    bool found = false;
    for (const auto& owned : stock.GetMemberList().Entities()) {
        rxyzcoord_record hit[2];
        const int n = CrossLineWithMember(level, *owned, hit);
        for (int h = 0; h < n; ++h)
            if (hit[h].x > start.x + tol && owned->DistanceTo(hit[h]) < tol && (!found || hit[h].x < reach.x)) {
                reach = {hit[h].x, y, 0.0};
                found = true;
            }
    }
    return found;
}

// Where a line from a point on the area's start, back against the
// direction d (up into the stock over it), first meets the stock's outline.
bool LineLeavesStock(const CContour& stock, const rxyzcoord_record& start, const rxyzcoord_record& d, double tol,
                     rxyzcoord_record& leaves)
{
    using namespace turning_geometry;
    const line_equation_record line = LineThrough(start, {start.x + d.x, start.y + d.y, 0.0});
    double best = 1e300;
    for (const auto& owned : stock.GetMemberList().Entities()) {
        rxyzcoord_record hit[2];
        const int n = CrossLineWithMember(line, *owned, hit);
        for (int h = 0; h < n; ++h) {
            const double t = -((hit[h].x - start.x) * d.x + (hit[h].y - start.y) * d.y);
            if (t > tol && t < best && owned->DistanceTo(hit[h]) < tol) {
                best = t;
                leaves = hit[h];
            }
        }
    }
    return best < 1e300;
}

// The part along a join drawn along the axis from the area's end lies
// wholly below that join's foot on the part (on the axis's side), touching
// it only there: the join passes over the part beyond the area (a chamfer
// falling away to the face) and takes none of the part's own surface. The
// area's end may stand off the part by the allowance: the foot is the
// part's point nearest to it.
bool PartFallsAwayBelowJoin(const CContour& part, const rxyzcoord_record& from, const rxyzcoord_record& to,
                            double tol)
{
    const std::vector<turning_ops::Chord> chords = turning_ops::ContourChords(part, 1e-4);
    rxyzcoord_record foot{};
    double nearest = 1e300;
    for (const turning_ops::Chord& chord : chords) {
        const rxyzcoord_record& a = chord.first;
        const rxyzcoord_record& b = chord.second;
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t =
            length2 > 0.0 ? std::clamp(((from.x - a.x) * dx + (from.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        const rxyzcoord_record p{a.x + t * dx, a.y + t * dy, 0.0};
        const double d = std::hypot(p.x - from.x, p.y - from.y);
        if (d < nearest) {
            nearest = d;
            foot = p;
        }
    }
    if (nearest > 1e299)
        return false;
    const double lo = std::min(foot.x, to.x), hi = std::max(foot.x, to.x);
    bool beside = false;
    for (const turning_ops::Chord& chord : chords) {
        const rxyzcoord_record& a = chord.first;
        const rxyzcoord_record& b = chord.second;
        if (std::max(a.x, b.x) < lo - tol || std::min(a.x, b.x) > hi + tol)
            continue;
        // The chord within the join's reach along the axis: its highest
        // point is one of the two ends of that piece.
        rxyzcoord_record ends[2] = {a, b};
        if (std::fabs(b.x - a.x) > tol)
            for (rxyzcoord_record& p : ends) {
                const double x = std::clamp(p.x, lo, hi);
                p = {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x), 0.0};
            }
        for (const rxyzcoord_record& p : ends) {
            if (std::hypot(p.x - foot.x, p.y - foot.y) < tol)
                continue;
            if (p.y > foot.y - tol)
                return false;
            beside = true;
        }
    }
    return beside;
}

}  // namespace detail_ContourTurningSetUp

void CMachContourZeza::ReportRawMaterialError(unsigned stringId, int error, int helpId) const
{
    const std::string format = platform::LoadString(stringId);
    char text[1024];
    std::snprintf(text, sizeof text, format.c_str(), GetName().c_str(), error);
    std::string message = text;
    // A bore that finds no raw material in a bar drawn solid: the number
    // alone told the user nothing of why.
    if (error >= 1001 && error <= 1003) {
        const std::string note = SolidStockUnderBoreNote(m_PartSection);
        if (!note.empty())
            message += " " + note;
    }
    ReportMessage(message, 0x4000, helpId);
    m_bRawMaterialReported = true;
}

std::string CMachContourZeza::SolidStockUnderBoreNote(const CContour& section) const
{
    namespace d = detail_ContourTurningSetUp;
    if (m_nToolSide != 2 || m_BlankSection.GetMemberCount() == 0)
        return std::string();
    // Hole operations leave the stock as it was: a bore drilled in a bar
    // drawn solid has stock all the way from the bore down to the axis,
    // where an internal tool's lines to the raw material find no edge.
    bool any = false;
    for (const auto& member : section.GetMemberList().Entities()) {
        rxyzcoord_record mid{};
        if (member == nullptr || member->GetMidPoint(mid) == 0 || !(mid.y > 1e-3))
            continue;
        for (double share : {0.05, 0.5, 0.95})
            if (!d::Encloses(m_BlankSection, {mid.x, mid.y * share, 0.0}))
                return std::string();
        any = true;
    }
    return any ? platform::LoadString(46185) : std::string();
}

void CMachContourZeza::ReportMessage(const std::string& text, unsigned type, int helpContext) const
{
    if (m_pGenerationMessages != nullptr)
        m_pGenerationMessages->Report(text, type, helpContext);
    else
        platform::ShowMessageIdAlt(text, type, helpContext, 0);
}

rxyzcoord_record CMachContourZeza::CurrentInFrame(int code) const
{
    rxyzcoord_record p = GetCurrentPosition();
    OrientPoint(code, 1, p);
    return p;
}

bool CMachContourZeza::IsFacingFrame() const
{
    return m_nOrientationCode >= 105 && m_nOrientationCode <= 108 &&
           m_dToolOrientationAngle == 0.0;
}

bool CMachContourZeza::ExchangesEdgeAnglesForFacing() const
{
    return std::fabs(m_dToolOrientationAngle) < 1e-05 &&
           (m_nOperationType == opkind::kContourFaceAlongPart || m_nOperationType == opkind::kFinishFace ||
            m_nOperationType == CONTOUR_FACE);
}

double CMachContourZeza::CuttingEdgeReworkAngle() const
{
    // The clearance keeps the edge off slopes it would rub; taken beyond
    // square it leaned every square shoulder of the part by what the edge
    // lacked of it, and the finishing pass left the shoulder out of square.
    // An edge standing square itself (a 90 degree holder) reaches a square
    // shoulder as well: leaned by the whole clearance, the shoulder kept a
    // sliver and the user was told to choose an insert with a smaller nose
    // angle, which changes nothing on that edge.
    const double angle = m_dCuttingEdgeAngle + m_dCuttingEdgeClearance;
    if (m_dCuttingEdgeAngle < 90.0 + 1e-05 && angle > 90.0)
        return 90.0;
    return angle;
}

double CMachContourZeza::TrailingEdgeReworkAngle() const
{
    // Short of square by the clearance, a round insert's side leaned every
    // wall falling away from the cut: the full-radius groove it reaches to
    // the bottom kept a sliver at its edge.
    const double angle = m_dTrailingEdgeAngle - m_dTrailingEdgeClearance;
    if (m_dTrailingEdgeAngle > 90.0 - 1e-05 && angle < 90.0)
        return 90.0;
    return angle;
}

bool CMachContourZeza::TrailingEdgeReworkable() const
{
    const double a = m_dTrailingEdgeAngle;
    if (a > 1e-05 && a < 180.0 + 1e-05)
        return true;
    // An edge lying along the axis (an F holder at 90 degrees, a square
    // insert on a K holder at 90) can follow no profile falling away from
    // it: left out, the prevention let the insert down a recess wall and
    // that edge ran the depth of the recess into it.
    if (std::fabs(a) <= 1e-05)
        return true;
    return ExchangesEdgeAnglesForFacing() && a > -90.0;
}

bool CMachContourZeza::JoinShadowsBeyondItsFoot(const CContour& frameProfile, double angle, bool atEnd) const
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningSetUp;
    const auto& members = frameProfile.GetMemberList().Entities();
    if (members.size() < 2)
        return false;
    const CTavEntity& join = atEnd ? *members.back() : *members.front();
    if (!IsLine(join))
        return false;
    const double allowance = std::max(m_dFinishAllowanceX, m_dFinishAllowanceZ);
    const double tol = std::max(GetGeometryTolerance(), 1e-05);
    // The stretch the join leads to: a corner the allowance rounds at the
    // profile's end is none.
    auto footAt = atEnd ? std::prev(members.end(), 2) : std::next(members.begin());
    const auto last = atEnd ? members.begin() : std::prev(members.end());
    while (footAt != last && (*footAt)->GetType() == ENTITY_ARC &&
           static_cast<const CTavArc&>(**footAt).GetRadius() < allowance + tol)
        footAt = atEnd ? std::prev(footAt) : std::next(footAt);
    const CTavEntity& foot = **footAt;
    const rxyzcoord_record s = StartOf(join), e = EndOf(join);
    const rxyzcoord_record top = atEnd ? e : s;
    const double length = std::hypot(e.x - s.x, e.y - s.y);
    const int code = frameProfile.GetOrientationCode();
    // Along the radius in the drawing: across the passes when turning,
    // along them when facing. The start's trailing edge comes down beside
    // a join across the passes only: a facing frame's start is left as it
    // is reworked.
    rxyzcoord_record drawnS = s, drawnE = e;
    OrientPoint(code, 2, drawnS);
    OrientPoint(code, 2, drawnE);
    if (length < 10.0 * tol || std::fabs(drawnE.x - drawnS.x) > tol || (!atEnd && std::fabs(e.x - s.x) > tol))
        return false;
    // The part lies on the profile's left. A line of the profile itself has
    // the part there within its allowance; a line to the blank has the
    // stock the operation keeps beyond it.
    auto besideJoin = [&](double distance) {
        rxyzcoord_record p{(s.x + e.x) / 2.0 - distance * (e.y - s.y) / length,
                           (s.y + e.y) / 2.0 + distance * (e.x - s.x) / length, 0.0};
        OrientPoint(code, 2, p);
        return p;
    };
    if (!d::Encloses(m_BlankSection, besideJoin(0.01)) || d::Encloses(m_PartContour, besideJoin(0.01)) ||
        d::Encloses(m_PartContour, besideJoin(allowance + 0.01)))
        return false;
    // The start's edge line runs on from the top away from the angle; the
    // end's comes down from the top, back over the profile.
    const double a = angle * 3.14159265358979323846 / 180.0;
    rxyzcoord_record ahead{-std::cos(a), -std::sin(a), 0.0};
    if (atEnd && ahead.y > 0.0)
        ahead = {-ahead.x, -ahead.y, 0.0};
    const line_equation_record line = LineThrough(top, {top.x + ahead.x, top.y + ahead.y, 0.0});
    rxyzcoord_record hit[2];
    auto aheadOn = [&](const CTavEntity& member) {
        const int n = CrossLineWithMember(line, member, hit);
        for (int h = 0; h < n; ++h)
            if ((hit[h].x - top.x) * ahead.x + (hit[h].y - top.y) * ahead.y > tol && member.DistanceTo(hit[h]) < tol)
                return true;
        return false;
    };
    if (aheadOn(foot))
        return false;
    if (!atEnd)
        return true;
    // The end's rework cuts only where the line comes down on the profile
    // further back: passing over all of it, it leaves the profile whole.
    for (auto it = footAt; it != members.begin();)
        if (aheadOn(**--it))
            return true;
    return false;
}

std::int32_t& CMachContourZeza::JoinAtDrawnEnd(int end, int code)
{
    // The lines to the blank take each other's options where the frame
    // exchanges them.
    const bool exchanged = code == 102 || code == 103 || code == 106 || code == 108;
    return (end == 1) != exchanged ? m_nStartJoin : m_nEndJoin;
}

std::int32_t CMachContourZeza::JoinAtDrawnEnd(int end, int code) const
{
    return const_cast<CMachContourZeza*>(this)->JoinAtDrawnEnd(end, code);
}

int CMachContourZeza::JoinShadowingItsFoot(const CContour& frameProfile, bool atEnd)
{
    // The frame's start is the drawing's end where the frame reverses the
    // chain.
    const int code = frameProfile.GetOrientationCode();
    const bool reversed = code == 102 || code == 103 || code == 105 || code == 107;
    const int end = atEnd == reversed ? 1 : 2;
    if (JoinAtDrawnEnd(end, code) != 1)
        return 0;
    if (atEnd) {
        if (m_nCuttingEdgeGougeCheck != 1 || !(m_dCuttingEdgeAngle > 1e-05 && m_dCuttingEdgeAngle < 180.0 + 1e-05))
            return 0;
        return JoinShadowsBeyondItsFoot(frameProfile, CuttingEdgeReworkAngle(), true) ? end
                                                                                                          : 0;
    }
    const double angle = TrailingEdgeReworkAngle();
    // An edge leaning back past the line it follows is kept off the stock
    // by its own rework.
    if (m_nTrailingEdgeGougeCheck != 1 || !TrailingEdgeReworkable() || (angle <= 0.0 && angle > -180.0) ||
        !JoinShadowsBeyondItsFoot(frameProfile, angle, false))
        return 0;
    return end;
}

bool CMachContourZeza::JoinAlongTheAxisTakesOnlyTheBar(int source, int end)
{
    using namespace turning_geometry;
    const CContour& profile = source == 2 ? m_FinishProfile : m_MachiningProfile;
    std::int32_t& join = JoinAtDrawnEnd(end, profile.GetOrientationCode());
    join = 0;
    rxyzcoord_record p1{}, p2{};
    bool clear = FindLineToBlank(1, &p1, source) != 0 && FindLineToBlank(2, &p2, source) != 0;
    if (clear) {
        const rxyzcoord_record from = end == 1 ? ContourStart(profile) : ContourEnd(profile);
        const rxyzcoord_record to = end == 1 ? p1 : p2;
        const rxyzcoord_record other = end == 1 ? ContourEnd(profile) : ContourStart(profile);
        // Only the bar beyond the part's end: stock the user left beside the
        // area over the part itself stays as picked.
        rxyzcoord_record low{}, high{};
        const double tol = std::max(GetGeometryTolerance(), 1e-05);
        // Where the join runs away from the area and the part beyond falls
        // away below it (a chamfer up to the area's start), it takes the
        // same bar and the ring over the chamfer: kept, the trailing edge
        // could not come down beside that ring, and the path left the whole
        // diameter picked under the bar.
        clear = !JoinEntersThePart(from, to, false) && m_PartContour.GetMinCorner(low) != 0 &&
                m_PartContour.GetMaxCorner(high) != 0 &&
                (std::min(from.x, to.x) > high.x - tol || std::max(from.x, to.x) < low.x + tol ||
                 (m_nToolSide == 1 && (to.x - from.x) * (other.x - from.x) < 0.0 &&
                  detail_ContourTurningSetUp::PartFallsAwayBelowJoin(m_PartContour, from, to, tol)));
    }
    if (!clear)
        join = 1;
    return clear;
}

int CMachContourZeza::CloseProfileWithinReach(int source, CContour& section)
{
    CContour& profile = source == 2 ? m_FinishProfile : m_MachiningProfile;
    const CContour open(profile);
    if (CloseProfile(source, section) == 0)
        return 0;
    // The insert can come down to the profile's start (its trailing edge;
    // facing, to its end, its cutting edge) only through the stock a join
    // along the radius keeps: kept, the rework ran the path from the join's
    // top straight to where the edge's line first came down on the profile
    // (a groove's far wall) and left all before it uncut. Where that stock
    // is the bar standing out beyond the part's end, the area joined along
    // the axis takes it.
    for (bool atEnd : {false, true}) {
        const int end = JoinShadowingItsFoot(profile, atEnd);
        if (end == 0)
            continue;
        const CContour radial(profile), radialSection(section);
        const int code = profile.GetOrientationCode();
        profile.Copy(open);
        profile.ApplyOrientation(2);
        const bool clear = JoinAlongTheAxisTakesOnlyTheBar(source, end);
        profile.SetOrientationCode(code);
        profile.ApplyOrientation(1);
        // The finishing profile is closed with the same join.
        if (clear && !FinishingJoinsEnterThePart(false) && CloseProfile(source, section) != 0)
            return 1;
        JoinAtDrawnEnd(end, code) = 1;
        profile.Copy(radial);
        section.Copy(radialSection);
    }
    return 1;
}

std::unique_ptr<ContourPointStack> CMachContourZeza::ReworkTrailingEdge(CContour& frameProfile, double angle) const
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningSetUp;
    // Only an edge leaning back past the line it follows lies beyond that
    // line, where there is nothing to enter; one at a positive angle lies on
    // the area's side and is reworked against the line as against a wall.
    if (!(angle <= 0.0 && angle > -180.0)) {
        std::unique_ptr<ContourPointStack> stack = frameProfile.AdjustStartForToolAngle(angle);
        LeanOffWhereTheEdgeLandsNowhere(frameProfile, angle, *stack);
        return stack;
    }
    const int code = frameProfile.GetOrientationCode();
    auto& members = frameProfile.GetMemberList().Entities();
    // The part lies on the left of the profile in the frame: a line with
    // neither the part nor the stock a hair to its left lies on the
    // stock's outside.
    auto outside = [&](const CTavEntity& member) {
        if (!IsLine(member))
            return false;
        const rxyzcoord_record s = StartOf(member), e = EndOf(member);
        const double length = std::hypot(e.x - s.x, e.y - s.y);
        if (length < 0.05)
            return false;
        rxyzcoord_record left{(s.x + e.x) / 2.0 - 0.01 * (e.y - s.y) / length,
                              (s.y + e.y) / 2.0 + 0.01 * (e.x - s.x) / length, 0.0};
        OrientPoint(code, 2, left);
        return !d::Encloses(m_BlankSection, left) && !d::Encloses(m_PartContour, left);
    };
    std::size_t skipped = 0;
    for (const auto& member : members) {
        if (!outside(*member))
            break;
        ++skipped;
    }
    if (skipped == 0 || skipped == members.size())
        return frameProfile.AdjustStartForToolAngle(angle);
    CContour rest;
    rest.SetOrientationCode(code);
    auto& restMembers = rest.GetMemberList().Entities();
    const auto from = std::next(members.begin(), static_cast<std::ptrdiff_t>(skipped));
    for (auto it = from; it != members.end(); ++it)
        restMembers.push_back(std::move(*it));
    members.erase(from, members.end());
    std::unique_ptr<ContourPointStack> stack = rest.AdjustStartForToolAngle(angle);
    if (rest.GetMemberCount() == 0) {
        members.clear();
        return stack;
    }
    for (auto& member : restMembers)
        members.push_back(std::move(member));
    return stack;
}

void CMachContourZeza::LeanOffWhereTheEdgeLandsNowhere(CContour& frameProfile, double angle,
                                                       ContourPointStack& stack) const
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningSetUp;
    // Turning along the axis with a tool held square to it: its trailing
    // edge follows the profile away from the levels' start.
    const int code = frameProfile.GetOrientationCode();
    if (!(angle > 0.0 && angle < 180.0) || frameProfile.GetMemberCount() == 0 || code < 101 || code > 104 ||
        m_dToolOrientationAngle != 0.0)
        return;
    const double tol = std::max(GetGeometryTolerance(), 1e-05);
    // The edge's line runs from a point of the profile down towards the
    // levels' ends (smaller x in the frame) at the angle.
    const double a = (angle + 180.0) * kMathDegToRad;
    const rxyzcoord_record dir{std::cos(a), std::sin(a), 0.0};
    const rxyzcoord_record end = ContourEnd(frameProfile);
    auto inDrawing = [code](rxyzcoord_record p) {
        OrientPoint(code, 2, p);
        return p;
    };
    // The wall's top is the part's own corner (kept off it by no more than
    // the allowances): a join's top on the stock is not.
    const double reach = std::hypot(m_dFinishAllowanceX, m_dFinishAllowanceZ) + 0.01;
    auto onThePart = [&](const rxyzcoord_record& k) {
        return m_PartContour.GetMemberCount() != 0 && m_PartContour.DistanceTo(inDrawing(k)) <= reach;
    };
    auto& members = frameProfile.GetMemberList().Entities();
    for (auto it = members.begin(); it != members.end(); ++it) {
        const rxyzcoord_record k = StartOf(**it), e = EndOf(**it);
        const double length = std::hypot(e.x - k.x, e.y - k.y);
        // The member runs down under the edge's line through its start...
        if (!(length > tol) || !(dir.x * (e.y - k.y) - dir.y * (e.x - k.x) > 1e-06 * length))
            continue;
        // ...the line comes down onto nothing of the profile beyond it (where
        // it does, the rework above made the cut or left it as it was)...
        const line_equation_record line = LineThrough(k, {k.x + dir.x, k.y + dir.y, 0.0});
        bool lands = false;
        for (auto m = std::next(it); m != members.end() && !lands; ++m) {
            rxyzcoord_record hit[2];
            const int n = CrossLineWithMember(line, **m, hit);
            for (int i = 0; i < n; ++i)
                lands = lands || (hit[i].x - k.x) * dir.x + (hit[i].y - k.y) * dir.y > tol;
        }
        // ...and its top is the part's corner: a wall the trailing edge
        // cannot go down beside (the back face of a flange over a smaller
        // body behind it), the edge's line passing over the corner.
        if (lands || !onThePart(k))
            continue;
        // What lies under the line is out of the edge's reach: the profile
        // leans off along the line until it leaves the stock, where the
        // levels end, or reaches the area's end.
        double t = 1e300;
        if (std::fabs(dir.x) > 1e-12)
            t = std::max(0.0, (end.x - k.x) / dir.x);
        const rxyzcoord_record far{k.x + 1e4 * dir.x, k.y + 1e4 * dir.y, 0.0};
        for (const auto& member : m_BlankSection.GetMemberList().Entities()) {
            rxyzcoord_record hit[2];
            const int n = CrossSegmentWithMember(inDrawing(k), inDrawing(far), *member, hit);
            for (int i = 0; i < n; ++i) {
                rxyzcoord_record h = hit[i];
                OrientPoint(code, 1, h);
                const double along = (h.x - k.x) * dir.x + (h.y - k.y) * dir.y;
                if (along > tol)
                    t = std::min(t, along);
            }
        }
        members.erase(it, members.end());
        if (t > tol && t < 1e299)
            members.push_back(std::make_unique<CTavLine>(k, rxyzcoord_record{k.x + t * dir.x, k.y + t * dir.y, 0.0}));
        stack.push_front(k);
        return;
    }
}

int CMachContourZeza::PrepareToolData(const CToolData* toolIn)
{
    namespace d = detail_ContourTurningSetUp;
    if (toolIn == nullptr || IsToolSuitable(toolIn) == 0)
        return 0;
    SetPassKind(m_nProcess);
    m_nToolClass = toolIn->GetToolClass();
    const CToolData* tool = EffectiveTool(toolIn);
    const int cls = tool->GetToolClass();
    if (toolclass::IsTurningInsert(cls)) {
        d::EdgeAngles(*tool, false, m_dTrailingEdgeAngle, m_dCuttingEdgeAngle);
        m_dToolOrientationAngle = cls == toolclass::kExternalTurning ? d::OrientationAngleOf(*tool) : 0.0;
        m_dNoseRadius = tool->NoseRadius();
        m_nToolHand = tool->GetHand();
        TakeReferencePoint(*tool, toolIn->nTurretPosition);
    }
    const bool facingCommand = m_nOperationType == opkind::kPlainFace || m_nOperationType == CONTOUR_FACE;
    if (m_dTrailingEdgeAngle > 45.0 && facingCommand) {
        m_RetractVector[0] = m_dRetractDistance;
        m_RetractVector[1] =
            m_dRetractDistance / std::tan((m_dTrailingEdgeAngle + 0.5) * 0.017453292516666667);
    } else {
        m_RetractVector[0] = m_dRetractDistance;
        m_RetractVector[1] = m_dRetractDistance;
    }
    // A round insert's sides stand square to a face as to a diameter.
    if (ExchangesEdgeAnglesForFacing() && tool->GetInsertShape() != d::kRoundInsert) {
        const double oldTrailing = m_dTrailingEdgeAngle;
        const double oldCutting = m_dCuttingEdgeAngle;
        m_dCuttingEdgeAngle = 90.0 - oldTrailing;
        m_dTrailingEdgeAngle = 90.0 - oldCutting;
        if (m_dCuttingEdgeAngle < 0.0)
            m_dCuttingEdgeAngle += 180.0;
        // A trailing edge below 0 leans back past the face it follows (a
        // neutral insert, a holder of less than 90 degrees): it keeps its
        // angle. Turned round by 180 degrees it would pass for an edge that
        // clears every face, and run into the face behind the nose.
    }
    m_dFrameClearanceX = m_dSafeApproachZ;
    m_dFrameClearanceY = m_dSafeApproachX;
    if (m_dPlungeFeedFactor < 1e-05 || m_dPlungeFeedFactor > 99999.999)
        m_dPlungeFeedFactor = 1.0;
    m_nSimpleBlankSection = 0;
    m_AreaPoints.clear();
    while (!m_CrossingStack.IsEmpty()) {
        rxyzcoord_record p;
        m_CrossingStack.Pop(p);
    }
    return 1;
}

int CMachContourZeza::NumberContourMembers(CContour* contour)
{
    if (contour == nullptr || contour->GetMemberCount() == 0)
        return 0;
    int id = 0;
    for (auto& member : contour->GetMemberList().Entities())
        member->SetId(id++);
    return 1;
}

int CMachContourZeza::GetDefaultBlankLineDirections(std::int32_t* start, std::int32_t* end)
{
    if (m_dToolOrientationAngle != 0.0 && m_nToolClass != toolclass::kInternalTurning) {
        *start = 0;
        *end = 0;
        return 1;
    }
    if (m_nAreaShape == 0 || m_nAreaShape == 2) {
        *start = 0;
        *end = 1;
        return 1;
    }
    if (m_nAreaShape == 1) {
        *start = 1;
        *end = 1;
        return 1;
    }
    return 0;
}

int CMachContourZeza::AdjustCompensationSide(CContour contour, int turretPosition)
{
    if (m_nNoseRadiusCompensation == 2)
        return 2;
    const int code = contour.GetOrientationCode();
    const bool mirror = code == 102 || code == 103 || code == 105 || code == 107;
    const bool other = code == 101 || code == 104 || code == 106 || code == 108;
    if (turretPosition == 1 ? mirror : other)
        SwapCompensationSide();
    return m_nNoseRadiusCompensation;
}

void CMachContourZeza::SwapCompensationSide()
{
    if (m_nNoseRadiusCompensation == 0)
        m_nNoseRadiusCompensation = 1;
    else if (m_nNoseRadiusCompensation == 1)
        m_nNoseRadiusCompensation = 0;
}

void CMachContourZeza::TakeReferencePoint(const CToolData& tool, int turretPosition)
{
    // Only the external tools' holders differ in where they put it; the
    // boring bars all put it at the same corner, which their hand tells.
    const bool external = tool.GetToolClass() == toolclass::kExternalTurning;
    m_bReferenceOnNose = external && ReferenceOnTheNose(tool);
    int alongZ = 0, alongX = 0;
    if (!external || !ReferenceAtACornerOfTheNose(tool, turretPosition, alongZ, alongX))
        alongZ = alongX = 0;
    m_nReferenceCornerZ = alongZ;
    m_nReferenceCornerX = alongX;
}

void CMachContourZeza::SetClearanceLimits()
{
    const double r = m_dNoseRadius;
    // The path is that of the tool's reference point, which the tool's
    // outline puts on the nose or at a corner of the square about it. At a
    // corner the shift is that corner's, taken into the frame, which may
    // turn it to either side of the nose. On most left and right hand
    // holders that is the corner the hand's own shift takes; style K puts
    // it at the corner above the nose, where the hand's shift ran the nose
    // twice its radius into the part, and the neutral trigon beside the
    // nose's lowest point, where the neutral shift ran it a radius in. On
    // the nose (neutral holders, and style N among the others) it lies at
    // the nose's lowest point: a shift to the corner would run the nose a
    // radius into the walls ahead of it. A tool whose outline tells
    // neither keeps the shift its hand gives.
    if (m_nReferenceCornerZ != 0 || m_nReferenceCornerX != 0) {
        rxyzcoord_record shift{m_nReferenceCornerZ * r, m_nReferenceCornerX * r, 0.0};
        OrientPoint(m_nOrientationCode, 1, shift);
        m_dTipShiftX = shift.x;
        m_dTipShiftY = shift.y;
        return;
    }
    const bool onNose = m_nToolHand == 2 || ((m_nToolHand == 0 || m_nToolHand == 1) && m_bReferenceOnNose);
    if (!onNose && (m_nToolHand == 0 || m_nToolHand == 1)) {
        m_dTipShiftY = -r;
        m_dTipShiftX = -r;
    } else if (onNose) {
        if (m_nOrientationCode >= 101 && m_nOrientationCode <= 104) {
            m_dTipShiftY = -r;
            m_dTipShiftX = 0.0;
        } else if (m_dToolOrientationAngle == 0.0) {
            m_dTipShiftY = 0.0;
            m_dTipShiftX = -r;
        } else {
            m_dTipShiftY = -r;
            m_dTipShiftX = 0.0;
        }
    }
}

double CMachContourZeza::ReferencePointAboveTheNose() const
{
    // Only a corner of the square about the nose can stand above it; the
    // nose's own points and the corners below it are what the levels take.
    if (m_nReferenceCornerZ == 0 && m_nReferenceCornerX == 0)
        return 0.0;
    const double above = m_dTipShiftY + m_dNoseRadius;
    return above > 1e-09 ? above : 0.0;
}

void CMachContourZeza::OffsetForTheNoseBottom(CContour& profile) const
{
    // Offset to the right of its way: walked backwards where the material
    // lies on its left.
    if (m_bAreaUnderThePart)
        profile.Reverse();
    profile.OffsetForMachining(1, m_dTipShiftX, m_dTipShiftY - ReferencePointAboveTheNose(), m_dNoseRadius, -1);
    if (m_bAreaUnderThePart)
        profile.Reverse();
}

bool CMachContourZeza::JoinOpensOntoNoPart(const CContour& openFrame, const CContour& closedFrame, bool atEnd) const
{
    using namespace turning_geometry;
    // Turning: a contour face's line along the bar's surface is another
    // matter (its trailing edge may have to keep off the stock's edge).
    if (m_nOperationType != CONTOUR_TURN || m_bAreaUnderThePart || openFrame.GetMemberCount() == 0 ||
        closedFrame.GetMemberCount() == 0 || m_PartContour.GetMemberCount() == 0)
        return false;
    {
        // A line across the levels (up from the profile's end to the
        // stock's surface, in the frame): a line along them runs over the
        // area and has stock over the part beyond it.
        const rxyzcoord_record from = atEnd ? ContourEnd(openFrame) : ContourStart(openFrame);
        const rxyzcoord_record to = atEnd ? ContourEnd(closedFrame) : ContourStart(closedFrame);
        if (!(to.y - from.y > 1e-05) || std::fabs(to.x - from.x) > 1e-05)
            return false;
    }
    CContour open(openFrame), closed(closedFrame);
    open.ApplyOrientation(2);
    closed.ApplyOrientation(2);
    const std::vector<turning_ops::Chord> own = turning_ops::ContourChords(open, 1e-4);
    if (own.empty())
        return false;
    const rxyzcoord_record e = atEnd ? own.back().second : own.front().first;
    const rxyzcoord_record b = atEnd ? ContourEnd(closed) : ContourStart(closed);
    const double length = std::hypot(b.x - e.x, b.y - e.y);
    const double tol = std::max(GetGeometryTolerance(), 1e-05) * 10.0;
    if (length < tol)
        return false;
    // The line's normal towards the area: the side the profile runs on
    // from its end.
    const rxyzcoord_record inward = atEnd ? own.back().first : own.front().second;
    double nx = -(b.y - e.y) / length, ny = (b.x - e.x) / length;
    const double side = (inward.x - e.x) * nx + (inward.y - e.y) * ny;
    if (std::fabs(side) < tol)
        return false;
    if (side < 0.0) {
        nx = -nx;
        ny = -ny;
    }
    // No point of the part beyond the line, and none on it but the part's
    // own end face, which the line continues from the profile's end away
    // from the blank; the part turned over the axis counts (a line along
    // the axis has it beyond).
    const double ux = (b.x - e.x) / length, uy = (b.y - e.y) / length;
    bool faceOnTheLine = false;
    for (const turning_ops::Chord& chord : turning_ops::ContourChords(m_PartContour, 1e-4)) {
        for (const rxyzcoord_record& p : {chord.first, chord.second, rxyzcoord_record{chord.first.x, -chord.first.y, 0.0},
                                          rxyzcoord_record{chord.second.x, -chord.second.y, 0.0}}) {
            const double across = (p.x - e.x) * nx + (p.y - e.y) * ny;
            if (across < -tol || (across <= tol && (p.x - e.x) * ux + (p.y - e.y) * uy > tol))
                return false;
        }
        // The end face: a chord from the profile's end along the line, away
        // from the blank.
        for (const auto& [from, to] : {std::pair{chord.first, chord.second}, std::pair{chord.second, chord.first}})
            if (std::hypot(from.x - e.x, from.y - e.y) < tol && std::hypot(to.x - e.x, to.y - e.y) > tol &&
                std::fabs((to.x - e.x) * nx + (to.y - e.y) * ny) < tol && (to.x - e.x) * ux + (to.y - e.y) * uy < 0.0)
                faceOnTheLine = true;
    }
    if (!faceOnTheLine)
        return false;
    // The part's front face, where the pass comes down and turns away from
    // it: the stock beyond is the bar's end before its facing, which the
    // facing takes whatever the edge touches of it; a lump left on the
    // part's diameter there would stay. A pass that runs towards that stock
    // would plough through it, and stock beyond another end (the bar the
    // part is parted from, a collar further on) is another operation's: the
    // edge is kept out of it.
    double front = -1e300;
    for (const turning_ops::Chord& chord : turning_ops::ContourChords(m_PartContour, 1e-4))
        front = std::max({front, chord.first.x, chord.second.x});
    // A right-hand holder turns towards the front.
    if (!atEnd && m_nToolHand != 1 && std::fabs(e.x - front) < tol && std::fabs(b.x - front) < tol)
        return true;
    // Nor any stock: the face is faced, or the blank ends there.
    const std::vector<turning_ops::Chord> stock = turning_ops::ContourChords(m_BlankSection, 1e-4);
    for (double t : {0.05, 0.25, 0.5, 0.75, 0.95})
        for (double beyond : {0.05, 0.5, 1.0}) {
            const rxyzcoord_record q{e.x + t * (b.x - e.x) - beyond * nx, e.y + t * (b.y - e.y) - beyond * ny, 0.0};
            if (turning_ops::DepthInside(stock, q) > 1e-6)
                return false;
        }
    return true;
}

int CMachContourZeza::MakeFollowableByTheNose(CContour& profile) const
{
    // The nose on the right of the way, as the offset takes it.
    if (m_bAreaUnderThePart)
        profile.Reverse();
    const int replaced = turning_ops::MakeOutlineTheNoseFollows(profile, m_dNoseRadius);
    if (m_bAreaUnderThePart)
        profile.Reverse();
    return replaced;
}

void CMachContourZeza::OffsetFinishingPath(CContour& profile) const
{
    // A line to the blank keeps its end on the blank through the shift, as
    // the nose's lowest point would: for a corner above the nose the pass
    // came back down to it at its end, the insert's trailing edge into the
    // part it had just cleared. The pass is made for the nose's lowest
    // point and lifted whole by the difference instead.
    OffsetForTheNoseBottom(profile);
    const double lift = ReferencePointAboveTheNose();
    if (lift > 0.0)
        profile.Move(0.0, lift);
}

int CMachContourZeza::CheckSelectedArea(rxyzcoord_record start, rxyzcoord_record end,
                                        const CToolData* tool, const CContour* section,
                                        int commandId, int modeWord)
{
    namespace d = detail_ContourTurningSetUp;
    if (tool == nullptr || section == nullptr)
        return 0;
    CContour w(*section);
    CContour v;
    const auto [values, cls, side] = d::AreaToolOf(tool);
    if (side == 0)
        return 0;
    CMachContourZeza temporary;
    temporary.m_nOperationType = commandId;
    temporary.PrepareToolData(tool);
    temporary.NumberContourMembers(&w);
    if (!w.SplitAt(start) || !w.SplitAt(end)) {
        ReportRawMaterialError(40740, 1008, 200621);
        return 0;
    }
    v.Copy(w);
    std::unique_ptr<CContour> between = v.CopyBetweenPoints(start, end);
    if (between == nullptr || between->GetMemberCount() == 0) {
        ReportRawMaterialError(40740, 1001, 200621);
        return 0;
    }
    w.Copy(*between);
    d::PrepareSection(w, m_nOmitUndercuts);
    const double angle = cls == toolclass::kExternalTurning ? d::OrientationAngleOf(*values) : 0.0;
    const int hand = values->GetHand();
    double trailing = 0.0, cutting = 0.0;
    d::EdgeAngles(*values, true, trailing, cutting);
    const int code = w.ComputeOrientationCode(opkind::TurningCutOf(commandId), side, start, end, angle,
                                              HandInTheFrame(commandId, hand, angle, tool->nTurretPosition),
                                              cls == toolclass::kBackBore);
    // The whole contour is walked past the section's end: it follows the
    // section's direction.
    if (OrientSectionAlongCut(w) != 0)
        v.Reverse();
    if (modeWord == 0) {
        m_nOrientationCode = code;
        const bool first = code == 101 || code == 104 || code == 106 || code == 108;
        const bool rear = tool->nTurretPosition == 1;
        m_nNoseRadiusCompensation = first == rear ? 1 : 0;
    }
    v.SetOrientationCode(code);
    const int shape = w.ClassifyProfile(v, angle);
    std::int32_t startJoin = m_nStartJoin, endJoin = m_nEndJoin;
    d::TakeDefaultJoins(temporary, tool, shape, angle, &startJoin, &endJoin);
    m_nAreaShape = shape;
    m_nStartJoin = startJoin;
    m_nEndJoin = endJoin;
    if (modeWord == 1)
        return 1;
    m_nPlungeMotion = shape == 1 ? 0 : 1;
    if (cutting < 1e-05 || cutting > 180.0 - 1e-05)
        m_nCuttingEdgeGougeCheck = 0;
    // An edge along the axis keeps its check: the prevention holds it to
    // the profile (it follows nothing falling away).
    if ((trailing < 1e-05 && !(std::fabs(trailing) <= 1e-05)) || trailing > 180.0 - 1e-05)
        m_nTrailingEdgeGougeCheck = 0;
    return 1;
}

int CMachContourZeza::DetectAreaOptions(const CToolData* tool, int commandId,
                                        const CContour* contour, int* areaShape, int* startJoin,
                                        int* endJoin, int omitUndercuts, int detect)
{
    namespace d = detail_ContourTurningSetUp;
    if (tool == nullptr || contour == nullptr)
        return 0;
    CContour w(*contour);
    CContour v;
    const auto [values, cls, side] = d::AreaToolOf(tool);
    if (side == 0)
        return 0;
    CMachContourZeza temporary;
    temporary.m_nOperationType = commandId;
    temporary.PrepareToolData(tool);
    if (temporary.NumberContourMembers(&w) == 0)
        return 0;
    d::PrepareSection(w, omitUndercuts);
    const double angle = cls == toolclass::kExternalTurning ? d::OrientationAngleOf(*values) : 0.0;
    const int code = w.ComputeOrientationCode(opkind::TurningCutOf(commandId), side, turning_geometry::ContourStart(w),
                                              turning_geometry::ContourEnd(w), angle,
                                              HandInTheFrame(commandId, values->GetHand(), angle, tool->nTurretPosition),
                                              cls == toolclass::kBackBore);
    OrientSectionAlongCut(w);
    v.SetOrientationCode(code);
    if (detect != 0)
        *areaShape = w.ClassifyProfile(v, angle);
    d::TakeDefaultJoins(temporary, tool, *areaShape, angle, startJoin, endJoin);
    return 1;
}

int CMachContourZeza::CheckRawMaterialForAllowances(double allowanceZ, double allowanceX,
                                                    const CContour* part, const CContour* blank,
                                                    const CToolData* tool)
{
    namespace d = detail_ContourTurningSetUp;
    if (part == nullptr || blank == nullptr || tool == nullptr)
        return 0;
    CContour c(*part);
    const rxyzcoord_record s = turning_geometry::ContourStart(c);
    const rxyzcoord_record e = turning_geometry::ContourEnd(c);
    m_BlankSection.Copy(*blank);
    m_nToolClass = tool->GetToolClass();
    SetTurretPosition(tool->nTurretPosition);
    const CToolData* values = EffectiveTool(tool);
    const int cls = values->GetToolClass();
    if (cls == toolclass::kExternalTurning) {
        m_nToolSide = 1;
        m_dToolOrientationAngle = d::OrientationAngleOf(*values);
        m_nToolHand = values->GetHand();
    } else if (toolclass::IsBarTurning(cls)) {
        m_nToolSide = 2;
        m_dToolOrientationAngle = 0.0;
        m_nToolHand = values->GetHand();
        if (cls == toolclass::kBackBore) {
            m_dTrailingEdgeAngle = 180.0 - (values->GetNoseAngle() + d::CuttingAngleOf(*values));
            m_dCuttingEdgeAngle = 180.0 - d::CuttingAngleOf(*values);
        }
    } else {
        return 0;
    }
    d::PrepareSection(c, m_nOmitUndercuts);
    m_nOrientationCode = c.ComputeOrientationCode(opkind::TurningCutOf(m_nOperationType), m_nToolSide, s, e,
                                                  m_dToolOrientationAngle,
                                                  HandInTheFrame(m_nOperationType, m_nToolHand, m_dToolOrientationAngle,
                                                                 tool->nTurretPosition),
                                                  m_nToolClass == toolclass::kBackBore);
    OrientSectionAlongCut(c);
    c.ApplyOrientation(1);
    if ((m_nAreaShape == 1 || m_nAreaShape == 2) && (allowanceZ != 0.0 || allowanceX != 0.0)) {
        const double larger = std::max(allowanceZ, allowanceX);
        allowanceZ = larger;
        allowanceX = larger;
    }
    if (std::fabs(allowanceZ - allowanceX) < 1e-05) {
        if (allowanceZ < 1e-05)
            return 1;
        OffsetContourEntities(c, allowanceZ, CContour::SIDE_RIGHT);
    } else {
        if (allowanceZ < 1e-05 && allowanceX < 1e-05)
            return 1;
        if (m_nOperationType == CONTOUR_TURN)
            TranslateContourEntities(c, allowanceZ, allowanceX);
        else if (m_nOperationType == CONTOUR_FACE)
            TranslateContourEntities(c, allowanceX, allowanceZ);
    }
    c.ApplyOrientation(2);
    m_MachiningProfile.Copy(c);
    CContour clipped;
    if (ClipProfileToArea(&clipped) == 1) {
        m_MachiningProfile.Copy(clipped);
        m_MachiningProfile.SetOrientationCode(c.GetOrientationCode());
        m_MachiningProfile.RemoveZeroLengthLines();
        if (m_MachiningProfile.GetMemberCount() == 0)
            return 0;
    }
    rxyzcoord_record p1, p2;
    if (FindLineToBlank(1, &p1, 1) == 0 || FindLineToBlank(2, &p2, 1) == 0)
        return 0;
    m_BlankSection.RemoveAllMembers();
    return 1;
}

int CMachContourZeza::CheckTurnedToolSide()
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningSetUp;
    const int code = m_nOrientationCode;
    if (m_nToolSide != 1 || m_dToolOrientationAngle == 0.0 || code < 105 || code > 108)
        return 1;
    const double tol = std::max(GetGeometryTolerance(), 1e-05);
    // Turned +90 degrees the nose points toward the tailstock and the tool
    // stands on the chuck's side of the faces it cuts; turned -90 degrees
    // the other way round. The frame puts the tool above the profile
    // whichever way it looks: on a face that looks away from the nose, with
    // stock against it, it takes the part for stock and runs the insert
    // through it. A face with no stock against it is not cut, and a section
    // may turn either way: each face is judged by itself.
    rxyzcoord_record toTool{0.0, 1.0, 0.0};
    OrientPoint(code, 2, toTool);
    for (const auto& member : m_PartSection.GetMemberList().Entities()) {
        rxyzcoord_record mid{};
        if (member->GetMidPoint(mid) == 0)
            continue;
        // The direction the member runs at its middle; one along the tool's
        // direction (a diameter, for a turned tool) has no side to judge.
        rxyzcoord_record along{EndOf(*member).x - StartOf(*member).x, EndOf(*member).y - StartOf(*member).y, 0.0};
        if (IsArc(*member)) {
            const arctype_record& arc = static_cast<const CTavArc&>(*member).GetArcData();
            along = {-(mid.y - arc.cy), mid.x - arc.cx, 0.0};
        }
        const double length = std::hypot(along.x, along.y);
        if (length < tol || std::fabs(along.x * toTool.y - along.y * toTool.x) < 1e-03 * length)
            continue;
        const double step = std::min(0.01, d::MemberLength(*member) / 4.0);
        const rxyzcoord_record toolSide{mid.x + step * toTool.x, mid.y + step * toTool.y, 0.0};
        const rxyzcoord_record farSide{mid.x - step * toTool.x, mid.y - step * toTool.y, 0.0};
        if (!d::Encloses(m_PartContour, toolSide) || !d::Encloses(m_BlankSection, farSide) ||
            d::Encloses(m_PartContour, farSide))
            continue;
        char text[512];
        std::snprintf(text, sizeof text, platform::LoadString(45977).c_str(), GetName().c_str(),
                      m_dToolOrientationAngle, mid.x, 2.0 * mid.y);
        ReportMessage(text, 0x4000, 200621);
        return 0;
    }
    // A join along the radius runs toward the axis in a turned tool's
    // frame: from a section's end on the axis no raw material lies that
    // way, and the area could not be closed (the search for the blank
    // found nothing, and said no more than that).
    int directions[2] = {0, 0};
    GetLineToBlankDirections(&directions[0], &directions[1], 1);
    for (int end : {1, 2}) {
        const rxyzcoord_record p = end == 1 ? ContourStart(m_MachiningProfile) : ContourEnd(m_MachiningProfile);
        if (directions[end - 1] != 3 || std::fabs(p.y) > tol)
            continue;
        char text[512];
        std::snprintf(text, sizeof text, platform::LoadString(45990).c_str(), GetName().c_str(), p.x,
                      2.0 * p.y);
        ReportMessage(text, 0x4000, 200621);
        return 0;
    }
    return 1;
}

void CMachContourZeza::MeasurePartSides(const CContour& profile, double& partRight, double& partLeft) const
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningSetUp;
    // Each line's sides are probed a hair off its middle.
    const int code = profile.GetOrientationCode();
    partRight = 0.0;
    partLeft = 0.0;
    for (const auto& member : profile.GetMemberList().Entities()) {
        if (!IsLine(*member))
            continue;
        const rxyzcoord_record s = StartOf(*member), e = EndOf(*member);
        const double length = std::hypot(e.x - s.x, e.y - s.y);
        if (length < 0.05)
            continue;
        const rxyzcoord_record n{(e.y - s.y) / length, -(e.x - s.x) / length, 0.0};
        rxyzcoord_record right{(s.x + e.x) / 2.0 + 0.01 * n.x, (s.y + e.y) / 2.0 + 0.01 * n.y, 0.0};
        rxyzcoord_record left{(s.x + e.x) / 2.0 - 0.01 * n.x, (s.y + e.y) / 2.0 - 0.01 * n.y, 0.0};
        OrientPoint(code, 2, right);
        OrientPoint(code, 2, left);
        const bool inRight = d::Encloses(m_PartContour, right), inLeft = d::Encloses(m_PartContour, left);
        if (inRight && !inLeft)
            partRight += length;
        else if (inLeft && !inRight)
            partLeft += length;
    }
}

bool CMachContourZeza::PartOnTheLevelsSide(const CContour& profile) const
{
    if (m_nOperationType != CONTOUR_FACE)
        return false;
    // The longer run of the profile decides: walked with the part on its
    // right, the material lies on its left.
    double partRight = 0.0, partLeft = 0.0;
    MeasurePartSides(profile, partRight, partLeft);
    return partRight > partLeft;
}

bool CMachContourZeza::WalkLevelEndsAwayFromThePart(CContour& section) const
{
    using namespace turning_geometry;
    if (m_nOperationType != CONTOUR_FACE)
        return false;
    // Ends level across the levels leave the section's way to the pick: a
    // neck between two collars picked from the second collar was walked
    // with the part on its right, taken for an area under the part, and
    // its levels over the first collar were laid into it. Either pick
    // faces the same material, so it is walked the one way.
    CContour framed(section);
    framed.ApplyOrientation(1);
    const double tol = std::max(GetGeometryTolerance(), 1e-05);
    if (std::fabs(ContourStart(framed).x - ContourEnd(framed).x) > tol)
        return false;
    double partRight = 0.0, partLeft = 0.0;
    MeasurePartSides(framed, partRight, partLeft);
    if (!(partRight > partLeft))
        return false;
    section.Reverse();
    return true;
}

int CMachContourZeza::FaceFromOutsideThePart(CContour& section) const
{
    const int code = section.GetOrientationCode();
    const bool facing = m_nOperationType == CONTOUR_FACE || m_nOperationType == opkind::kContourFaceAlongPart;
    if (!facing || m_nToolSide != 1 || m_dToolOrientationAngle != 0.0 || m_nToolHand != 2 ||
        (code != 105 && code != 108))
        return code;
    // A neutral holder faces a face from either side; the pick's direction
    // alone put it on the part's side of a face picked from the bar
    // inward, where nothing it did could be followed. Wholly on the part's
    // side the section is faced from the other.
    CContour framed(section);
    OrientSectionAlongCut(framed);
    framed.ApplyOrientation(1);
    double partRight = 0.0, partLeft = 0.0;
    MeasurePartSides(framed, partRight, partLeft);
    if (!(partRight > 0.0) || partLeft > 0.0)
        return code;
    const int other = code == 105 ? 108 : 105;
    section.SetOrientationCode(other);
    return other;
}

bool CMachContourZeza::FaceUnderThePart(const CContour& profile, const CTavEntity& member,
                                         const rxyzcoord_record& dir) const
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningSetUp;
    const double tol = std::max(GetGeometryTolerance(), 1e-05);
    const rxyzcoord_record s = StartOf(member), e = EndOf(member);
    const double length = std::hypot(e.x - s.x, e.y - s.y);
    // Towards the levels' ends and no steeper than the edge: the member
    // lies on the part's side of the edge's line from its start.
    if (!IsLine(member) || !(length > tol) || !(e.x < s.x - tol) ||
        !(dir.x * (e.y - s.y) - dir.y * (e.x - s.x) < -tol * length))
        return false;
    // The part itself over it, past the allowance: a line to the blank has
    // only stock over it, which the edge cuts.
    const double off = std::max(m_dFinishAllowanceX, m_dFinishAllowanceZ) + 0.01;
    rxyzcoord_record over{(s.x + e.x) / 2.0 + off * (e.y - s.y) / length,
                          (s.y + e.y) / 2.0 - off * (e.x - s.x) / length, 0.0};
    OrientPoint(profile.GetOrientationCode(), 2, over);
    return d::Encloses(m_PartContour, over);
}

bool CMachContourZeza::JoinAlongTheAxisOverThePart()
{
    using namespace turning_geometry;
    // From every level below the face at the area's start an edge along the
    // axis reaches straight up through the stock a join along the radius
    // keeps over the part beyond that face: the levels ran it through the
    // whole bar over a collar, 3 mm deep and 11 mm along, and only said so.
    // No line of the levels keeps it within a depth of cut of that stock,
    // so the area joined along the axis takes the stock itself, in levels
    // of the depth of cut from the bar's end, as it does where the user
    // joins it so.
    if (!m_bAreaUnderThePart || m_pPartObstacle == nullptr || m_nToolSide != 1 || m_nCuttingEdgeGougeCheck != 1 ||
        std::fabs(CuttingEdgeReworkAngle() - 90.0) > 1e-05)
        return false;
    CContour& profile = m_MachiningProfile;
    const int code = profile.GetOrientationCode();
    // The frame starts at the drawing's end where it reverses the chain.
    const bool reversed = code == 102 || code == 103 || code == 105 || code == 107;
    const int end = reversed ? 2 : 1;
    std::int32_t& join = JoinAtDrawnEnd(end, code);
    if (join != 1 || profile.GetMemberCount() == 0 ||
        !FaceUnderThePart(profile, *profile.GetMemberList().Entities().front(), {0.0, -1.0, 0.0}))
        return false;
    profile.ApplyOrientation(2);
    join = 0;
    const rxyzcoord_record from = end == 1 ? ContourStart(profile) : ContourEnd(profile);
    rxyzcoord_record to{};
    const bool clear = FindLineToBlank(end, &to, 1) != 0 && !JoinEntersThePart(from, to, false);
    profile.SetOrientationCode(code);
    profile.ApplyOrientation(1);
    if (!clear)
        join = 1;
    return clear;
}

bool CMachContourZeza::ReachUnderThePart(CContour& profile, rxyzcoord_record& met)
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningSetUp;
    // Only facing keeps the part itself out of the insert's way (it is
    // armed with the prevention on).
    if (!m_bAreaUnderThePart || m_pPartObstacle == nullptr)
        return false;
    // An edge leaning back past the axis's direction (over 90 degrees)
    // comes in under the part by itself; one along it still meets it.
    const double angle = CuttingEdgeReworkAngle();
    if (!(angle > 1e-05 && angle < 90.0 + 1e-05))
        return false;
    const double a = angle * 3.14159265358979323846 / 180.0;
    const rxyzcoord_record dir{-std::cos(a), -std::sin(a), 0.0};
    const double tol = std::max(GetGeometryTolerance(), 1e-05);
    bool reworked = false;
    // A face lengthened onto the allowance kept on the collar's top it
    // meets (joined along that top) is one face: judged in two pieces, the
    // piece over the allowance had no part over it, and the edge's line ran
    // from the face's old end along the top through that allowance.
    profile.MergeCollinearLines();
    // The levels take the material below the profile's faces that run back
    // towards the levels' ends. Under one that falls less steeply than the
    // insert's front edge (which leans forward over the nose) the edge
    // would run into the part: from the face's outer end the profile
    // follows the edge's line down to where it meets the profile again, or
    // ends where it reaches the profile's last level.
    for (std::size_t pass = 0; pass < 64; ++pass) {
        const auto& members = profile.GetMemberList().Entities();
        std::size_t index = 0;
        const CTavEntity* face = nullptr;
        for (const auto& owned : members) {
            if (FaceUnderThePart(profile, *owned, dir)) {
                face = owned.get();
                break;
            }
            ++index;
        }
        if (face == nullptr)
            break;
        const int source = &profile == &m_FinishProfile ? 1 : 0;
        rxyzcoord_record start = StartOf(*face);
        // A face at the area's start has the stock the operation keeps
        // beyond its line to the blank over it. Sweeping down a level the
        // front edge cuts that stock up to its line where the level ends:
        // drawn from the face's end, the edge ran 2.5 mm into it at the
        // bar's surface, though no level there takes more than a depth of
        // cut. The line is drawn from where the edge leaves that stock a
        // depth of cut beyond the face when that keeps it further out.
        // An edge along the axis reaches the stock from every level below
        // its face: its line would leave no area at all, and it keeps the
        // face's end. The area is joined along the axis then and takes that
        // stock itself; where that join would run through the part, the
        // warning says how deep the edge runs through the stock.
        // What the edge cuts of that stock within a depth of cut is cut:
        // the stock handed on starts where the line leaves it.
        CContour stock(m_BlankSection);
        stock.SetOrientationCode(profile.GetOrientationCode());
        stock.ApplyOrientation(1);
        rxyzcoord_record reach{};
        if (index == 0 && m_dDepthOfCut > 0.0 && d::KeptStockReach(stock, start, m_dDepthOfCut, tol, reach) &&
            dir.x * (reach.y - start.y) - dir.y * (reach.x - start.x) > tol) {
            const rxyzcoord_record onFace{reach.x + dir.x * (start.y - reach.y) / dir.y, start.y, 0.0};
            if (onFace.x < reach.x - 10.0 * tol)
                start = onFace;
        }
        rxyzcoord_record cut{};
        if (index == 0 && m_dDepthOfCut > 0.0 && d::LineLeavesStock(stock, start, dir, tol, cut) &&
            cut.y < start.y + m_dDepthOfCut + tol)
            m_UnderThePartStockCut[source] = cut;
        const line_equation_record line = LineThrough(start, {start.x + dir.x, start.y + dir.y, 0.0});
        bool found = false;
        std::size_t k = 0;
        for (const auto& owned : members) {
            if (k++ <= index)
                continue;
            rxyzcoord_record hit[2];
            const int n = CrossLineWithMember(line, *owned, hit);
            double best = 1e300;
            for (int h = 0; h < n; ++h) {
                const double t = (hit[h].x - start.x) * dir.x + (hit[h].y - start.y) * dir.y;
                if (t > tol && t < best && owned->DistanceTo(hit[h]) < tol) {
                    best = t;
                    met = hit[h];
                }
            }
            if (best < 1e300) {
                found = true;
                break;
            }
        }
        const rxyzcoord_record end = ContourEnd(profile);
        rxyzcoord_record drop = start;
        if (!found) {
            // Nothing beyond comes out to the line: the profile follows it
            // towards the profile's last level and ends there. The nose
            // cannot reach into the sharp corner the line makes with that
            // level: the profile drops straight onto it from two nose radii
            // above, so that the stock handed on holds the corner (the
            // nose's fillet at the drop's foot is added to it after).
            const double above = std::min(start.y, end.y + 2.0 * m_dNoseRadius);
            drop = {start.x + dir.x * (start.y - above) / -dir.y, above, 0.0};
            met = {drop.x, std::min(end.y, start.y), 0.0};
            m_UnderThePartFoot[source] = met;
        }
        CContour split(profile);
        if (found)
            split.SplitAt(met);
        CContour reworkedProfile(profile.GetOrientationCode());
        std::size_t at = 0;
        bool after = false;
        for (const auto& owned : split.GetMemberList().Entities()) {
            if (at++ < index) {
                reworkedProfile.AppendEntity(owned->Clone());
                continue;
            }
            if (at == index + 1 && found) {
                reworkedProfile.AppendLineFromPoints(start, met);
            } else if (at == index + 1) {
                reworkedProfile.AppendLineFromPoints(start, drop);
                reworkedProfile.AppendLineFromPoints(drop, met);
                break;
            }
            after = after || (at > index + 1 && IsSamePoint(StartOf(*owned), met, tol));
            if (after)
                reworkedProfile.AppendEntity(owned->Clone());
        }
        profile.RemoveAllMembers();
        for (const auto& owned : reworkedProfile.GetMemberList().Entities())
            profile.AppendEntity(owned->Clone());
        profile.RemoveZeroLengthLines();
        reworked = true;
        if (!found)
            break;
    }
    return reworked;
}

void CMachContourZeza::HandOnUnderThePartStock(CContour& shape, int source) const
{
    using namespace turning_geometry;
    // Joined along the collar's top, the join and the drop below the face
    // are one line: the drop's fillet is still the stock's.
    if (!m_bAreaUnderThePart || shape.GetMemberCount() == 0)
        return;
    const double tol = std::max(GetGeometryTolerance(), 1e-05);
    const double r = m_dNoseRadius;
    const rxyzcoord_record cut = m_UnderThePartStockCut[source], foot = m_UnderThePartFoot[source];
    std::vector<const CTavEntity*> members;
    for (const auto& owned : shape.GetMemberList().Entities())
        members.push_back(owned.get());
    CContour out(shape.GetOrientationCode());
    bool changed = false;
    rxyzcoord_record filletEnd{kUnset, kUnset, kUnset};
    for (std::size_t i = 0; i < members.size(); ++i) {
        const CTavEntity& m = *members[i];
        const rxyzcoord_record s = StartOf(m), e = EndOf(m);
        // The line to the blank at the area's start, and the edge's line
        // on from its end through the kept stock's corner the edge cut:
        // the stock handed on starts there, without that chip.
        if (i == 0 && cut.x != kUnset && members.size() > 1 && IsLine(m) && IsLine(*members[1]) &&
            std::fabs(s.y - e.y) < tol) {
            const rxyzcoord_record n = EndOf(*members[1]);
            const double along = std::hypot(n.x - e.x, n.y - e.y);
            if (along > tol && std::fabs((n.x - e.x) * (cut.y - e.y) - (n.y - e.y) * (cut.x - e.x)) < tol * along) {
                out.AppendLineFromPoints(cut, e);
                changed = true;
                continue;
            }
        }
        // The drop onto the last level: the nose turns off it on its own
        // radius and leaves its fillet in the corner, which the stock
        // handed on holds.
        if (foot.x != kUnset && r > tol && IsLine(m) && IsSamePoint(e, foot, tol) && std::fabs(s.x - e.x) < tol &&
            s.y - e.y > r + tol) {
            const rxyzcoord_record end{e.x + r, e.y, 0.0};
            const CTavEntity* next = i + 1 < members.size() ? members[i + 1] : nullptr;
            // The stock goes on from the fillet along the level, or the
            // fillet ends on the stock's outline.
            bool goesOn = false;
            if (next != nullptr)
                goesOn = IsLine(*next) && IsSamePoint(StartOf(*next), e, tol) &&
                         std::fabs(EndOf(*next).y - e.y) < tol && EndOf(*next).x > end.x + tol;
            else {
                CContour stock(m_BlankSection);
                stock.SetOrientationCode(shape.GetOrientationCode());
                stock.ApplyOrientation(1);
                for (const auto& owned : stock.GetMemberList().Entities())
                    goesOn = goesOn || owned->DistanceTo(end) < tol;
            }
            if (goesOn) {
                out.AppendLineFromPoints(s, {e.x, e.y + r, 0.0});
                arctype_record arc{};
                arc.cx = e.x + r;
                arc.cy = e.y + r;
                arc.radius = r;
                arc.start_angle = 180.0;
                arc.end_angle = 270.0;
                out.AppendArc(arc);
                filletEnd = end;
                changed = true;
                continue;
            }
        }
        if (filletEnd.x != kUnset && IsSamePoint(s, foot, tol)) {
            out.AppendLineFromPoints(filletEnd, e);
            filletEnd = {kUnset, kUnset, kUnset};
            continue;
        }
        out.AppendEntity(m.Clone());
    }
    if (!changed)
        return;
    shape.RemoveAllMembers();
    for (const auto& owned : out.GetMemberList().Entities())
        shape.AppendEntity(owned->Clone());
    shape.RemoveZeroLengthLines();
}

int CMachContourZeza::HandInTheFrame(int command, int hand, double orientationAngle, int turretPosition)
{
    const bool facing = command == CONTOUR_FACE || command == opkind::kContourFaceAlongPart ||
                        command == opkind::kFinishFace;
    if (!facing || orientationAngle == 0.0 || turretPosition != 0 || (hand != 0 && hand != 1))
        return hand;
    return 1 - hand;
}

int CMachContourZeza::CheckJoinsClearOfThePart()
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningSetUp;
    // Facing frames judge their faces by themselves (the part on the tool's
    // side of a face is refused where it is met).
    if (m_nToolSide != 1 || m_nOrientationCode < 101 || m_nOrientationCode > 104 ||
        m_PartContour.GetMemberCount() == 0 || m_MachiningProfile.GetMemberCount() == 0)
        return ReportCrossingJoins() ? 0 : 1;
    const double tol = std::max(GetGeometryTolerance(), 1e-05);
    // Along the axis the join runs the way the frame takes the bar's free
    // end to lie, at either end of the section. Turning away from the chuck
    // that is towards the chuck: from the section's end at the part's end
    // the line ran through the part to the chuck's end of the bar, and the
    // area it closed took the part for stock.
    const std::vector<turning_ops::Chord> part = turning_ops::ContourChords(m_PartContour, 1e-4);
    int directions[2] = {0, 0};
    GetLineToBlankDirections(&directions[0], &directions[1], 1);
    for (int end : {1, 2}) {
        const rxyzcoord_record p = end == 1 ? ContourStart(m_MachiningProfile) : ContourEnd(m_MachiningProfile);
        const int dir = directions[end - 1];
        const double ux = dir == 0 ? -1.0 : dir == 1 ? 1.0 : 0.0;
        const double uy = dir == 2 ? 1.0 : dir == 3 ? -1.0 : 0.0;
        for (double s = 0.05; s < 1e4; s = s < 1.0 ? s * 2.0 : s + 0.5) {
            const rxyzcoord_record q{p.x + s * ux, p.y + s * uy, 0.0};
            if (!d::Encloses(m_BlankSection, q))
                break;
            // The axis itself holds no material to run through.
            if (q.y < tol || !d::Encloses(m_PartContour, q) || !(turning_ops::DistanceToChords(q, part) > tol))
                continue;
            char text[512];
            std::snprintf(text, sizeof text, platform::LoadString(45982).c_str(), GetName().c_str(), p.x,
                          2.0 * p.y, q.x, 2.0 * q.y);
            ReportMessage(text, 0x4000, 200621);
            return 0;
        }
    }
    return ReportCrossingJoins() || ReportJoinsOnOneAnother() ? 0 : 1;
}

bool CMachContourZeza::ReportJoinsOnOneAnother()
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningSetUp;
    // A section whose ends stand at one diameter (a neck between two
    // collars), joined along the axis at the end away from the bar's free
    // end: that join runs across the neck, through the other end and on
    // along the collar. The area folds back over itself in a sliver along
    // the collar; the roughing took the collar for stock and cut it up to
    // 6.5 mm deep, or found no raw material at all.
    if (m_MachiningProfile.GetMemberCount() == 0)
        return false;
    rxyzcoord_record meet[2] = {};
    if (FindLineToBlank(1, &meet[0], 1) == 0 || FindLineToBlank(2, &meet[1], 1) == 0)
        return false;
    const rxyzcoord_record ends[2] = {ContourStart(m_MachiningProfile), ContourEnd(m_MachiningProfile)};
    const double tol = std::max(GetGeometryTolerance(), 1e-05);
    for (int i : {0, 1}) {
        const rxyzcoord_record& from = ends[i];
        const rxyzcoord_record& to = meet[i];
        const rxyzcoord_record& other = ends[1 - i];
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        if (length < tol)
            continue;
        const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
        const double along = ux * (other.x - from.x) + uy * (other.y - from.y);
        const double across = ux * (other.y - from.y) - uy * (other.x - from.x);
        if (std::fabs(across) > tol || along < tol || along > length - tol)
            continue;
        // Only where stock lies beside the stretch the joins share: along
        // the bar's own surface they close nothing that is not already air.
        const double at = along + (length - along) / 2.0;
        bool overStock = false;
        for (double side : {0.01, -0.01}) {
            const rxyzcoord_record q{from.x + at * ux - side * uy, from.y + at * uy + side * ux, 0.0};
            if (d::Encloses(m_BlankSection, q) && !d::Encloses(m_PartContour, q))
                overStock = true;
        }
        if (!overStock)
            continue;
        char text[512];
        std::snprintf(text, sizeof text, platform::LoadString(45996).c_str(), GetName().c_str(), from.x,
                      2.0 * from.y, other.x, 2.0 * other.y);
        ReportMessage(text, 0x4000, 200621);
        return true;
    }
    return false;
}

bool CMachContourZeza::ReportCrossingJoins()
{
    using namespace turning_geometry;
    // A join along the radius at one end of the section and one along the
    // axis at the other can cross: a neck picked from the bar's end to a
    // collar's corner, joined along the radius at the bar's end and along
    // the axis at the collar, back over the neck. The area they close
    // crosses itself; its rework ran down to the collar's face and the
    // finishing pass round the collar's corner into it. Which of the two
    // areas was meant is the user's to say.
    if (m_MachiningProfile.GetMemberCount() == 0)
        return false;
    rxyzcoord_record p1{}, p2{}, crossing{};
    if (FindLineToBlank(1, &p1, 1) == 0 || FindLineToBlank(2, &p2, 1) == 0 ||
        !detail_ContourTurningSetUp::JoinsCross(ContourStart(m_MachiningProfile), p1, ContourEnd(m_MachiningProfile),
                                                p2, std::max(GetGeometryTolerance(), 1e-05), crossing))
        return false;
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45991).c_str(), GetName().c_str(), crossing.x,
                  2.0 * crossing.y);
    ReportMessage(text, 0x4000, 200621);
    return true;
}
