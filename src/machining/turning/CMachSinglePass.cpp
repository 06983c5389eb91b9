// The single pass: its archive, defaults and the one finishing pass.
#include "machining/turning/CMachSinglePass.h"

#include <cmath>
#include <memory>
#include <utility>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavLine.h"
#include "machining/turning/TurningGeometry.h"
#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

TAVO_IMPLEMENT_SERIAL(CMachSinglePass,
                      platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachSinglePass::CMachSinglePass()
{
    m_dCurrentFeed = 0.0;
}

CMachSinglePass::~CMachSinglePass() = default;

// One array serves both directions, so the order of the four values is the same for writing and
// reading. That order is part of the archive layout and must not change.
void CMachSinglePass::Serialize(platform::Archive& ar)
{
    CMachContourZeza::Serialize(ar);
    double* values[] = {&m_dOvershootZ, &m_dOvershootX, &m_dUndershootZ, &m_dUndershootX};
    for (double* v : values) {
        if (ar.IsStoring())
            ar.WriteDouble(*v);
        else
            *v = ar.ReadDouble();
    }
}

// A single nonzero component is enough. CloseFinishingProfile uses this to decide whether the base
// class can do the closing on its own.
bool CMachSinglePass::HasShootLines() const
{
    return m_dOvershootZ != 0.0 || m_dOvershootX != 0.0 || m_dUndershootZ != 0.0 ||
           m_dUndershootX != 0.0;
}

void CMachSinglePass::InitializeFromDefaults(const CMachContourZeza* previous,
                                             const CTavContourZezaDefaults* defaults,
                                             const CToolData* tool, const CWorkSetUp* workSetUp)
{
    // With an unchanged tool number the previous operation is the source and the defaults are not
    // looked at. Its shoot line lengths are taken only if it is a single pass too; otherwise this
    // object keeps the ones it has.
    if (previous != nullptr && tool != nullptr &&
        previous->GetToolNumber() == tool->nToolNumber) {
        SetName(previous->GetName());
        m_dSafeApproachZ = previous->m_dSafeApproachZ;
        m_dSafeApproachX = previous->m_dSafeApproachX;
        m_dFinishAllowanceX = previous->m_dFinishAllowanceX;
        m_dFinishAllowanceZ = previous->m_dFinishAllowanceZ;
        if (const CMachSinglePass* single = previous->AsSinglePass()) {
            m_dOvershootZ = single->m_dOvershootZ;
            m_dOvershootX = single->m_dOvershootX;
            m_dUndershootZ = single->m_dUndershootZ;
            m_dUndershootX = single->m_dUndershootX;
        }
        SetConstantCuttingSpeed(previous->GetConstantCuttingSpeed());
        SetLimitingSpindleSpeed(previous->GetLimitingSpindleSpeed());
        m_nNoseRadiusCompensation = previous->m_nNoseRadiusCompensation;
        m_dRoughCuttingSpeed = previous->m_dRoughCuttingSpeed;
        m_dFinishFeedRate = previous->m_dFinishFeedRate;
        m_nContouringCutInRoughing = previous->m_nContouringCutInRoughing;
        m_nPlungeMotion = previous->m_nPlungeMotion;
        m_nEndPosition = previous->m_nEndPosition;
        m_dRetractDistance = previous->m_dRetractDistance;
        m_nApproachMode = previous->m_nApproachMode;
        m_nTrailingEdgeGougeCheck = previous->m_nTrailingEdgeGougeCheck;
        m_nCuttingEdgeGougeCheck = previous->m_nCuttingEdgeGougeCheck;
        m_dCuttingEdgeClearance = previous->m_dCuttingEdgeClearance;
        m_dTrailingEdgeClearance = previous->m_dTrailingEdgeClearance;
        m_dFinishSurfaceFinish = previous->m_dFinishSurfaceFinish;
        m_nOmitUndercuts = previous->m_nOmitUndercuts;
        SetToolNumber(previous->GetOutputToolNumber());
        SetDoNotOutputAsCycle(previous->GetDoNotOutputAsCycle());
        return;
    }
    if (tool != nullptr) {
        m_dRoughCuttingSpeed = tool->dCutSpeedFinish;
        m_dFinishCuttingSpeed = tool->dCutSpeedRough;
        m_dRoughFeedRate = tool->dFeedRateRough;
        m_dFinishFeedRate = tool->dFeedRateFinish;
    }
    // Missing defaults give kind 0, which fails the test below, so the block can use the pointer
    // without checking it again.
    const int kind = defaults != nullptr ? defaults->GetKind() : 0;
    if (kind == 78 || kind == 76) {
        SetName(platform::LoadString(kind == 78 ? 25562 : 25563));
        m_dSafeApproachX = defaults->m_dSafeApproachX;
        m_dSafeApproachZ = defaults->m_dSafeApproachZ;
        m_dFinishAllowanceX = defaults->m_dFinishAllowanceX;
        m_dFinishAllowanceZ = defaults->m_dFinishAllowanceZ;
        SetConstantCuttingSpeed(defaults->m_nConstantCuttingSpeed);
        m_dTrailingEdgeClearance = defaults->m_dTrailingGougeClearance;
        m_dCuttingEdgeClearance = defaults->m_dLeadingGougeClearance;
        SetDoNotOutputAsCycle(defaults->m_nDoNotOutputAsCycle);
        m_nOmitUndercuts = defaults->m_nOmitUndercuts;
        m_dRetractDistance = defaults->m_dRetractDistance;
        m_nTrailingEdgeGougeCheck = defaults->m_nPreventTrailingGouge;
        m_nCuttingEdgeGougeCheck = defaults->m_nPreventLeadingGouge;
        // No tool gives -1 in place of a class. For a class that is neither bar nor external
        // turning, the approach mode and end position are left as they are.
        const int cls = tool != nullptr ? EffectiveToolClass(*tool) : -1;
        if (toolclass::IsBarTurning(cls)) {
            m_nApproachMode = DefaultsApproach(*defaults, 1);
            m_nEndPosition = DefaultsEndPosition(*defaults, 1);
        } else if (cls == toolclass::kExternalTurning) {
            m_nApproachMode = DefaultsApproach(*defaults, 0);
            m_nEndPosition = DefaultsEndPosition(*defaults, 0);
        }
        if (workSetUp != nullptr)
            SetLimitingSpindleSpeed(workSetUp->m_dLimitingSpindleSpeed);
        m_nNoseRadiusCompensation = 2;
    }
    // Reached with or without matching defaults, so an operation not copied from a previous one
    // starts with no shoot lines.
    m_dOvershootZ = m_dOvershootX = m_dUndershootZ = m_dUndershootX = 0.0;
}

// The offsets are lengths along the drawing axes, so each end point is turned into the drawing
// frame (2), shifted there and turned back (1). With a start at drawing position (50, 20) and
// undershoots of 3 in Z and 1 in X, the new line runs from (53, 21) to (50, 20). The result is a
// flag, not a count: two added lines still return 1.
int CMachSinglePass::AddShootLines(CContour& profile, int code) const
{
    int added = 0;
    rxyzcoord_record p{};
    if ((m_dUndershootZ != 0.0 || m_dUndershootX != 0.0) && profile.GetStartPoint(p) != 0) {
        rxyzcoord_record q = p;
        OrientPoint(code, 2, q);
        q.x += m_dUndershootZ;
        q.y += m_dUndershootX;
        OrientPoint(code, 1, q);
        auto line = std::make_unique<CTavLine>(q, p);
        auto& list = profile.GetMemberList();
        // The line ends at the old start point and goes to the front of the list, which keeps the
        // members in cutting order.
        list.Entities().push_front(std::move(line));
        added = 1;
    }
    if ((m_dOvershootZ != 0.0 || m_dOvershootX != 0.0) && profile.GetEndPoint(p) != 0) {
        rxyzcoord_record q = p;
        OrientPoint(code, 2, q);
        q.x += m_dOvershootZ;
        q.y += m_dOvershootX;
        OrientPoint(code, 1, q);
        profile.AppendLineFromPoints(p, q);
        added = 1;
    }
    return added;
}

// Expects the profile in the drawing frame, because it is compared directly with m_BlankSection.
// Callers holding a normalised profile must turn a copy first.
bool CMachSinglePass::CrossesTheBlank(const CContour& profile) const
{
    namespace tg = turning_geometry;
    if (profile.GetMemberCount() == 0)
        return false;
    // Both ends on the blank already: the profile is closed by it and
    // crosses nothing.
    if (m_BlankSection.IsPointOn(tg::ContourStart(profile)) != 0 &&
        m_BlankSection.IsPointOn(tg::ContourEnd(profile)) != 0)
        return false;
    for (const auto& member : profile.GetMemberList().Entities()) {
        if (!tg::IsLine(*member) && !tg::IsArc(*member))
            continue;
        for (const auto& owned : m_BlankSection.GetMemberList().Entities()) {
            rxyzcoord_record hit[2];
            if (tg::IsLine(*member) &&
                tg::CrossSegmentWithMember(tg::StartOf(*member), tg::EndOf(*member), *owned, hit) > 0)
                return true;
            // The roles are swapped here: the blank's line is the segment and the profile's arc is
            // the member it is tested against.
            if (tg::IsArc(*member) && tg::IsLine(*owned) &&
                tg::CrossSegmentWithMember(tg::StartOf(*owned), tg::EndOf(*owned), *member, hit) > 0)
                return true;
        }
    }
    return false;
}

// Works on the profile in place, so the trim at the axis remains even when 0 is returned. Example:
// a last line from (10, 20) to (15, 20) that meets the blank at x = 12 is cut to end at (12, 20),
// out receives (15, 20) and the result is 1. If the line meets nothing, out still receives the old
// point but the result is 0.
int CMachSinglePass::SnapEndToBlank(CContour& profile, int end, rxyzcoord_record& out) const
{
    namespace tg = turning_geometry;
    if (profile.GetMemberCount() == 0)
        return 0;
    const int code = profile.GetOrientationCode();
    // The end member is noted before trimming so that the check below can tell whether the trim
    // touched it.
    const CTavEntity* noted = end == 1 ? profile.GetFirstMember() : profile.GetLastMember();
    const rxyzcoord_record notedStart = tg::StartOf(*noted), notedEnd = tg::EndOf(*noted);
    // Below the axis there is no blank to meet.
    profile.ApplyOrientation(2);
    profile.TrimAtAxis();
    // The code is set again before turning back, so that the return uses the same orientation as
    // the way out.
    profile.SetOrientationCode(code);
    profile.ApplyOrientation(1);
    if (profile.GetMemberCount() == 0)
        return 0;
    CTavEntity* element = end == 1 ? profile.GetFirstMember() : profile.GetLastMember();
    // An end member that was removed or shortened at the axis no longer has the end the caller
    // asked about. The method gives up here, before out is written.
    if (element != noted || !tg::SamePoint(tg::StartOf(*element), notedStart) ||
        !tg::SamePoint(tg::EndOf(*element), notedEnd))
        return 0;
    // A copy of the blank is turned into the profile's normalised frame, leaving m_BlankSection in
    // the drawing frame for its other users.
    CContour blank(m_BlankSection);
    blank.SetOrientationCode(code);
    blank.ApplyOrientation(1);
    bool found = false;
    rxyzcoord_record meet{};
    for (const auto& owned : blank.GetMemberList().Entities()) {
        rxyzcoord_record hit[2];
        // A noted arc is taken as its chord.
        if (tg::CrossSegmentWithMember(tg::StartOf(*element), tg::EndOf(*element), *owned, hit) > 0) {
            // The search stops at the first blank member that is met, in list order; distance from
            // the old end plays no part.
            meet = hit[0];
            found = true;
            break;
        }
    }
    const rxyzcoord_record old = end == 1 ? tg::StartOf(*element) : tg::EndOf(*element);
    out = old;
    if (!found)
        return 0;
    // Only a line is moved, and only if the meeting point differs from the old end by more than
    // the tolerance. An arc, or a line already ending on the blank, stays unchanged and still
    // counts as met.
    if (tg::IsLine(*element) && !IsSamePoint(meet, old, tg::kTol)) {
        auto& line = static_cast<CTavLine&>(*element);
        if (end == 1)
            line.SetStartPoint(meet.x, meet.y, old.z);
        else
            line.SetEndPoint(meet.x, meet.y, old.z);
    }
    return 1;
}

// Builds two results: section, the stretch of blank belonging to the pass, and m_FinishProfile,
// the path to cut. Both are left in the normalised frame of the profile's code. A profile that
// crosses the blank lets the base class find the section; otherwise the section is cut out of the
// blank between two meeting points found here.
int CMachSinglePass::CloseFinishingProfile(CContour& section)
{
    namespace tg = turning_geometry;
    if (!HasShootLines())
        return CMachContourZeza::CloseFinishingProfile(section);
    const int code = m_FinishProfile.GetOrientationCode();
    CContour drawn(m_FinishProfile);
    drawn.ApplyOrientation(2);
    rxyzcoord_record old{};
    if (CrossesTheBlank(drawn)) {
        // The blank section is taken as for the joined profile; the pass
        // runs along the profile, its ends drawn back onto the blank, and
        // its shoot lines.
        CContour unjoined(m_FinishProfile);
        // The base call works on m_FinishProfile itself, so the copy made just before is what
        // brings the unjoined profile back afterwards.
        if (CMachContourZeza::CloseFinishingProfile(section) == 0)
            return 0;
        m_FinishProfile.Copy(unjoined);
        // The ends are drawn back before the shoot lines are added, so the lines start from the
        // blank and keep their full length.
        SnapEndToBlank(m_FinishProfile, 1, old);
        SnapEndToBlank(m_FinishProfile, 2, old);
        AddShootLines(m_FinishProfile, code);
        m_FinishProfile.RemoveZeroLengthLines();
        return 1;
    }
    // Inside the blank: the shoot lines run the pass in and out; an end
    // whose line reaches the blank is closed by it, the other one is joined
    // to the blank.
    AddShootLines(m_FinishProfile, code);
    // Taken before snapping, which may shorten the shoot lines. The snapped version serves only to
    // find the meeting points; the pass itself is rebuilt from this copy.
    const CContour shot(m_FinishProfile);
    // An end without a shoot line stays false and is later joined to the blank by a searched line.
    bool moved[2] = {false, false};
    if (m_dUndershootZ != 0.0 || m_dUndershootX != 0.0)
        moved[0] = SnapEndToBlank(m_FinishProfile, 1, old) == 1;
    if (m_dOvershootZ != 0.0 || m_dOvershootX != 0.0)
        moved[1] = SnapEndToBlank(m_FinishProfile, 2, old) == 1;
    m_FinishProfile.RemoveZeroLengthLines();
    m_FinishProfile.ApplyOrientation(2);
    // Under these codes the start and end change places between the normalised and the drawing
    // frame. The flags were set in the first and are read in the second, so they are swapped to
    // stay with their ends.
    if (code == 102 || code == 103 || code == 105 || code == 107)
        std::swap(moved[0], moved[1]);
    rxyzcoord_record meet[2];
    for (int end = 1; end <= 2; ++end) {
        rxyzcoord_record& p = meet[end - 1];
        bool ok = false;
        if (moved[end - 1]) {
            // A snapped end already lies on the blank and is itself the meeting point. For the
            // other ends FindLineToBlank has to supply one.
            p = end == 1 ? tg::ContourStart(m_FinishProfile) : tg::ContourEnd(m_FinishProfile);
            ok = !tg::IsUnsetPoint(p);
        } else {
            ok = FindLineToBlank(end, &p, 2) != 0;
        }
        if (!ok) {
            // Each failure exit turns the profile back, so the caller finds it in the normalised
            // frame it had on entry.
            m_FinishProfile.SetOrientationCode(code);
            m_FinishProfile.ApplyOrientation(1);
            ReportRawMaterialError(40740, moved[end - 1] ? 1001 : 1002, 200621);
            return 0;
        }
    }
    CContour blank(m_BlankSection);
    // The blank is split at both meeting points so that the piece copied between them can begin
    // and end there, even when a point falls in the middle of a member.
    blank.SplitAt(meet[0]);
    blank.SplitAt(meet[1]);
    std::unique_ptr<CContour> between = blank.CopyBetweenPoints(meet[0], meet[1]);
    if (between == nullptr || between->GetMemberCount() == 0) {
        m_FinishProfile.SetOrientationCode(code);
        m_FinishProfile.ApplyOrientation(1);
        if (between != nullptr)
            ReportRawMaterialError(40740, 1003, 200621);
        return 0;
    }
    section.Copy(*between);
    section.SetOrientationCode(code);
    section.ApplyOrientation(1);
    // The pass: the profile with its shoot lines, joined to the blank at an
    // end that did not reach it (and lies above the axis).
    m_FinishProfile.Copy(shot);
    m_FinishProfile.ApplyOrientation(2);
    // The small negative limit lets an end lying on the axis pass despite rounding: y = -0.000001
    // is still joined, while y = -0.001 is left alone.
    if (!moved[0] && tg::ContourStart(m_FinishProfile).y > -1e-05)
        ExtendContourToPoint(1, meet[0], 2);
    if (!moved[1] && tg::ContourEnd(m_FinishProfile).y > -1e-05)
        ExtendContourToPoint(2, meet[1], 2);
    m_FinishProfile.SetOrientationCode(code);
    m_FinishProfile.ApplyOrientation(1);
    m_FinishProfile.RemoveZeroLengthLines();
    return 1;
}

// The contour is taken by value, so turning it into the drawing frame does not touch the caller's
// profile.
int CMachSinglePass::ApproachFinishPass(CContour contour, rxyzcoord_record start)
{
    const int code = contour.GetOrientationCode();
    contour.ApplyOrientation(2);
    // The orientation code is put back after the turn because AddApproachMotions reads it from the
    // contour to choose the side and the end to approach.
    contour.SetOrientationCode(code);
    OrientPoint(code, 2, start);
    return AddApproachMotions(contour, m_BlankSection, start);
}

// Chooses a safe point q beside the first cut point p, then adds rapids that lead to it by way of
// the clearance positions. In these points x is the position along the axis and y the radius. The
// incoming value of point is not read here; it is overwritten with p.
int CMachSinglePass::AddApproachMotions(const CContour& profile, const CContour& blank, rxyzcoord_record& point)
{
    namespace tg = turning_geometry;
    const int code = profile.GetOrientationCode();
    CContour extent(profile);
    extent.UpdateExtents();
    const double maxZ = extent.GetCachedMaxCorner().x, minZ = extent.GetCachedMinCorner().x;
    const double maxX = extent.GetCachedMaxCorner().y;
    // In the drawing frame these codes have the cutting start at the contour's end, so p is taken
    // from there.
    const bool reversed = code == 102 || code == 103 || code == 105 || code == 107;
    const rxyzcoord_record p = reversed ? tg::ContourEnd(profile) : tg::ContourStart(profile);
    point = p;
    const double safeZ = m_dSafeApproachZ, safeX = m_dSafeApproachX;
    rxyzcoord_record q{p.x, p.y, 0.0};
    // A tilted tool is placed by the sign of its angle alone: negative goes beyond the largest Z,
    // positive beyond the smallest, both at the largest radius. The orientation code matters only
    // at angle zero.
    if (m_dToolOrientationAngle < 0.0) {
        q = {maxZ + safeZ, maxX, 0.0};
    } else if (m_dToolOrientationAngle > 0.0) {
        q = {minZ - safeZ, maxX, 0.0};
    } else {
        const bool pocket = m_nAreaShape == 1;
        switch (code) {
        // With maxZ = 50, p.y = 20, safeZ = 2 and safeX = 1, code 101 gives (52, 20) in the
        // ordinary case. For area shape 1 it gives (50, 21), where the safe distance is kept in
        // radius and not along the axis.
        case 101: q = pocket ? rxyzcoord_record{maxZ, p.y + safeX, 0.0} : rxyzcoord_record{maxZ + safeZ, p.y, 0.0}; break;
        case 102: q = pocket ? rxyzcoord_record{maxZ, p.y - safeX, 0.0} : rxyzcoord_record{maxZ + safeZ, p.y, 0.0}; break;
        case 103: q = pocket ? rxyzcoord_record{minZ, p.y + safeX, 0.0} : rxyzcoord_record{minZ - safeZ, p.y, 0.0}; break;
        case 104: q = pocket ? rxyzcoord_record{minZ, p.y - safeX, 0.0} : rxyzcoord_record{minZ - safeZ, p.y, 0.0}; break;
        case 105: q = {minZ, maxX + safeX, 0.0}; break;
        case 106: q = {minZ, p.y - safeX, 0.0}; break;
        case 107: q = {maxZ, p.y - safeX, 0.0}; break;
        case 108: q = {maxZ, p.y + safeX, 0.0}; break;
        default: break;
        }
    }
    const double z = m_dClearanceZ, od = m_dClearanceODRadius, id = m_dClearanceIDRadius;
    // For tool side 2 the approach mode sets how many clearance positions come before q. With z =
    // 100, od = 60, id = 10 and q = (52, 20), mode 3 passes (100, 60), (100, 10) and (52, 10). An
    // unlisted mode goes straight to q.
    if (m_nToolSide == 2) {
        switch (m_nApproachMode) {
        case 1: AddRapidXZ(q.x, id); break;
        case 2: AddRapidXZ(z, od); AddRapidXZ(z, q.y); break;
        case 3: AddRapidXZ(z, od); AddRapidXZ(z, id); AddRapidXZ(q.x, id); break;
        default: break;
        }
        AddRapidXZ(q.x, q.y);
        return 1;
    }
    const int mode = m_nApproachMode;
    // When the two joins differ, one rapid to q is enough. Mode 1 first goes to q's axial position
    // at the outer clearance radius, so the last move is purely radial.
    if (m_nStartJoin != m_nEndJoin) {
        if (mode == 1)
            AddRapidXZ(q.x, od);
        AddRapidXZ(q.x, q.y);
    } else if (m_nStartJoin == 1) {
        if (mode == 1) {
            AddRapidXZ(q.x, od);
            AddRapidXZ(p.x, od);
        }
        // With both joins equal to 1 the tool comes down directly over the cut point: the axial
        // position is p's and only the radius is taken from q.
        AddRapidXZ(p.x, q.y);
    } else if (code == 105 || code == 106) {
        switch (mode) {
        case 1: AddRapidXZ(z, q.y); AddRapidXZ(z, p.y); break;
        case 2: AddRapidXZ(z, od); AddRapidXZ(q.x, id); break;
        case 3: AddRapidXZ(z, od); AddRapidXZ(z, id); AddRapidXZ(z, q.y); AddRapidXZ(z, p.y); break;
        default: break;
        }
        AddRapidXZ(q.x, p.y);
    } else if (code == 107 || code == 108) {
        // Round the blank's far end, a safe distance beyond it.
        CContour stock(blank);
        stock.UpdateExtents();
        // With the stock's smallest Z at -80 and a clearance of 5, b is -85. Mode 1 changes radius
        // at that position, clear of the stock, before moving in along the axis.
        const double b = stock.GetCachedMinCorner().x - m_dFrameClearanceX;
        if (mode == 1) {
            AddRapidXZ(b, od);
            AddRapidXZ(b, q.y);
            AddRapidXZ(b, p.y);
        }
        AddRapidXZ(q.x, p.y);
    }
    // Both joins along the axis on a turning profile: the pass's own lead-in
    // comes to it from where the tool stands.
    return 1;
}

void CMachSinglePass::GetCuttingData(double* feed, double* speed, int pass) const
{
    // A pass of -1 is turned into 1 before the base class is asked; other values go through
    // unchanged.
    CMachContourZeza::GetCuttingData(feed, speed, pass == -1 ? 1 : pass);
}

int CMachSinglePass::GenerateToolpath(CToolpathContext& context)
{
    // One finishing pass: the contour turn's finishing with no roughing.
    const int process = m_nProcess;
    // The base generation reads the process from the member, so it is set to 1 only for the call.
    // The stored value is put back before the result is examined, on success and failure alike.
    m_nProcess = 1;
    const int result = CMachContourZeza::GenerateToolpath(context);
    m_nProcess = process;
    // After a failure the toolpath is emptied and the state values are reset, so motions added
    // before the failure are not left behind as a partial path.
    if (result == 0) {
        ClearToolpath();
        SetValidationState(1);
        SetLastGenerationMode(0);
    }
    return result;
}
