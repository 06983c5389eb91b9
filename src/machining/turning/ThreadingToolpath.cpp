// The threading toolpath: passes of growing depth entering along the flank,
// computed for one canonical case (external thread cut towards falling Z,
// depth towards falling radius) and mirrored back for output.
#include <algorithm>
#include "machining/framework/operations/OperationStock.h"
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/ToolChangeRecords.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/ApproachWay.h"
#include "machining/turning/ClearanceId.h"
#include "machining/turning/TurningOperationSupport.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

namespace detail_ThreadingToolpath {

// Where a pass at depth d starts: on the flank through the root at the
// entry (rs) with the slope m, at the depth below the thread's line through
// s0 with the slope k (canonical frame). A form of 180 degrees (t = 0)
// enters radially above rs.
rxyzcoord_record PassStart(double d, const rxyzcoord_record& rs, const rxyzcoord_record& s0, double k,
                           double t, double m)
{
    const double yd = s0.y - d;
    if (std::fabs(t) == 0.0)
        return {rs.x, yd + k * (rs.x - s0.x), 0.0};
    rxyzcoord_record s{};
    s.x = (yd - rs.y + m * rs.x - k * s0.x) / (m - k);
    s.y = (s.x - rs.x) * m + rs.y;
    return s;
}

}  // namespace detail_ThreadingToolpath

int CMachThread::FindPartInForm(const CContour& part, const rxyzcoord_record& s0,
                                const rxyzcoord_record& e0, double slope,
                                const std::vector<rxyzcoord_record>& runUpTips,
                                const std::vector<rxyzcoord_record>& runOutTips,
                                rxyzcoord_record& where, rxyzcoord_record* met) const
{
    const double tol = std::max(GetGeometryTolerance(), 1e-6);
    // The form: the tool's flanks rising from its tip at half the thread
    // angle to either side, as high as the tool's form (at least the
    // thread's depth). (A form of 150 degrees or more is taken as one of
    // 150: a flat form has no width of its own.)
    const double half = std::min(std::fabs(dThreadAngle), 150.0) / 2.0 * turning_ops::kDegreesToRadians;
    const double spread = std::tan(half);
    const double height = std::max(dMaxThreadDepth, dThreadDepth);
    const double reach = height * spread;
    auto line = [&](double x) { return s0.y + slope * (x - s0.x); };
    for (const auto& chord : turning_ops::ContourChords(part, 1e-3)) {
        // Named copies, not a structured binding: the lambdas below take them
        // by reference, which C++17 allows of variables only.
        rxyzcoord_record a = chord.first;
        rxyzcoord_record b = chord.second;
        MirrorPoint(a);
        MirrorPoint(b);
        if (a.x > b.x)
            std::swap(a, b);
        for (int side = 0; side < 2; ++side) {
            // Beyond the thread's own stretch only: what lies above its line
            // there is no thread, and the form must not meet it.
            const double x0 = side == 0 ? s0.x + tol : -1e300;
            const double x1 = side == 0 ? 1e300 : e0.x - tol;
            for (const rxyzcoord_record& tip : side == 0 ? runUpTips : runOutTips) {
                const double lo = std::max({x0, tip.x - reach, a.x});
                const double hi = std::min({x1, tip.x + reach, b.x});
                if (lo > hi)
                    continue;
                // The part's height over [lo, hi]; a wall (no length along
                // the axis) stands at its top.
                auto partAt = [&](double x) {
                    if (b.x - a.x < 1e-12)
                        return std::max(a.y, b.y);
                    return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
                };
                // The lowest the part may stand without meeting the form:
                // its flank, but never below the thread's line (the line
                // carried on is the same diameter, not a collision).
                auto clear = [&](double x) {
                    const double flank = spread > 1e-12 ? tip.y + std::fabs(x - tip.x) / spread
                                                        : (std::fabs(x - tip.x) < tol ? tip.y : 1e300);
                    return std::max(flank, line(x));
                };
                const double depthAtTip = line(tip.x) - tip.y;
                const double xs[] = {lo, hi, tip.x, tip.x - depthAtTip * spread, tip.x + depthAtTip * spread};
                for (double x : xs) {
                    if (x < lo || x > hi)
                        continue;
                    const double flankTop = tip.y + height;
                    const double y = partAt(x);
                    if (y > clear(x) + tol && clear(x) < flankTop + tol) {
                        where = side == 0 ? s0 : e0;
                        MirrorPoint(where);
                        if (met != nullptr) {
                            // The part's own point there: above the form's
                            // flank, no higher than the part stands.
                            *met = {x, std::min(y, std::max(clear(x), line(x))), 0.0};
                            MirrorPoint(*met);
                        }
                        return side == 0 ? 1 : 2;
                    }
                }
            }
        }
    }
    return 0;
}

int CMachThread::PrepareThreadLine(const CContour& part, const CToolData& tool, rxyzcoord_record& s0,
                                   rxyzcoord_record& e0)
{
    return PrepareThreadLine(part, tool, tool.nSpindleDirection, s0, e0);
}

int CMachThread::PrepareThreadLine(const CContour& part, const CToolData& tool, int spindleDirection,
                                   rxyzcoord_record& s0, rxyzcoord_record& e0)
{
    CContour partCopy(part);
    partCopy.SplitAt(ptFirstPick);
    partCopy.SplitAt(ptSecondPick);
    std::unique_ptr<CContour> section = partCopy.CopyBetweenPoints(ptFirstPick, ptSecondPick);
    if (section == nullptr || section->GetMemberCount() == 0)
        return 0;
    contThread.RemoveAllMembers();
    contThread.Copy(*section);
    SetTurretPosition(tool.nTurretPosition);
    PurgeThreadContour();
    SetMirrorMode(spindleDirection);
    MirrorThreadContour();
    if (contThread.GetStartPoint(s0) == 0 || contThread.GetEndPoint(e0) == 0)
        return 0;
    // The cut runs towards falling canonical x whatever way the contour was
    // chained: the ends are ordered, the direction comes from hand and
    // spindle alone.
    if (s0.x < e0.x)
        std::swap(s0, e0);
    return std::fabs(s0.x - e0.x) < GetGeometryTolerance() ? 0 : 1;
}

int CMachThread::CheckRunUpAndRunOut(const CContour& part, const rxyzcoord_record& s0,
                                     const rxyzcoord_record& e0, rxyzcoord_record& where,
                                     rxyzcoord_record* met, int sides) const
{
    namespace d = detail_ThreadingToolpath;
    const double depth = dThreadDepth - dFinishAllowance;
    const double k = (s0.y - e0.y) / (s0.x - e0.x);
    const double t = (90.0 - dThreadAngle / 2.0) * turning_ops::kDegreesToRadians;
    const double m = std::tan(t);
    std::vector<double> depths = PassDepths(depth);
    if (dFinishAllowance > GetGeometryTolerance() && !depths.empty())
        depths.push_back(dThreadDepth);
    // The tip at the start of every pass of every start, and at the end of
    // every pass: where the form comes nearest to what lies beyond.
    std::vector<rxyzcoord_record> runUp, runOut;
    for (int start = 0; start < std::max(nNumberOfStarts, 1); ++start) {
        const double e = dEntryDistance + start * dThreadPitch;
        const rxyzcoord_record rs{s0.x + e, s0.y - depth + k * e, 0.0};
        for (double dd : depths)
            runUp.push_back(d::PassStart(dd, rs, s0, k, t, m));
    }
    const rxyzcoord_record re{e0.x - dExitDistance, e0.y - depth - k * dExitDistance, 0.0};
    for (double dd : depths)
        runOut.push_back({re.x, re.y + depth - dd, 0.0});
    if ((sides & 1) == 0)
        runUp.clear();
    if ((sides & 2) == 0)
        runOut.clear();
    return FindPartInForm(part, s0, e0, k, runUp, runOut, where, met);
}

CMachThread::OtherWay CMachThread::TryTheOtherWay(const CContour& part, const CToolData& tool)
{
    OtherWay other;
    if (nThreadHand != 0 && nThreadHand != 1)
        return other;
    // The direction that gives the other mirror mode: the hand's own when
    // the tool turns against it, else the one against it.
    const bool same = tool.nSpindleDirection == nThreadHand;
    other.spindleDirection = same ? 1 - nThreadHand : nThreadHand;
    const double asked = dExitDistance;
    rxyzcoord_record s0{}, e0{}, where{};
    if (PrepareThreadLine(part, tool, other.spindleDirection, s0, e0) != 0 &&
        CheckRunUpAndRunOut(part, s0, e0, where, nullptr, 1) == 0) {
        // The run-out then lies where the run-up lay: the longest exit up to
        // the one set, in tenths, that keeps the form off the part.
        const double lowest = -(std::max(dMaxThreadDepth, dThreadDepth) + 5.0);
        for (double d = asked; d >= lowest - 1e-9; d = std::floor(d * 10.0 - 1e-6) / 10.0) {
            dExitDistance = d;
            if (CheckRunUpAndRunOut(part, s0, e0, where, nullptr, 2) == 0) {
                other.entryFits = true;
                other.exitFits = d;
                break;
            }
        }
        other.from = s0;
        other.to = e0;
        MirrorPoint(other.from);
        MirrorPoint(other.to);
    }
    dExitDistance = asked;
    PrepareThreadLine(part, tool, s0, e0);
    return other;
}

int CMachThread::RefuseFormInPart(const CContour& part, const CToolData& tool, const rxyzcoord_record& s0,
                                  const rxyzcoord_record& e0, GenerationMessages* messages)
{
    rxyzcoord_record where{}, met{};
    const int side = CheckRunUpAndRunOut(part, s0, e0, where, &met);
    if (side == 0)
        return 0;
    // The longest distance at that end, in tenths, that keeps the form off
    // the part (the other end as it stands): a relief narrower than the
    // form's width at the flank's top takes a run-out of less than its own
    // width. The message said only that the passes ended inside the part,
    // at the thread's end, and asked for a relief groove that was drawn.
    double& distance = side == 1 ? dEntryDistance : dExitDistance;
    const double asked = distance;
    double fits = -1.0;
    for (double d = std::floor(asked * 10.0 - 1e-6) / 10.0; d > -1e-9; d = std::round((d - 0.1) * 10.0) / 10.0) {
        distance = std::max(d, 0.0);
        rxyzcoord_record w{};
        if (CheckRunUpAndRunOut(part, s0, e0, w) != side) {
            fits = distance;
            break;
        }
    }
    distance = asked;
    // The run-up lies beyond the end the cut starts from: cut from a relief
    // towards the front it has the relief's length at most, cut the other
    // way it lies in front of the part. Shortened to the relief's room it is
    // often too short for the axis to reach the thread's feed, so the way
    // that gives the entry asked for is named as well.
    std::string advice;
    if (side == 1) {
        const OtherWay other = TryTheOtherWay(part, tool);
        if (other.entryFits) {
            // As the tool's page names the directions.
            const char* const names[] = {"CW", "CCW", "Stop"};
            rxyzcoord_record from = s0, to = e0;
            MirrorPoint(from);
            MirrorPoint(to);
            const char* own = names[std::clamp(tool.nSpindleDirection, 0, 2)];
            const char* turned = names[other.spindleDirection == 1 ? 1 : 0];
            char extra[512];
            if (other.exitFits >= dExitDistance - 1e-9)
                std::snprintf(extra, sizeof extra, platform::LoadString(46235).c_str(), from.x, to.x, own, turned,
                              other.from.x, other.to.x, other.from.x, asked, turned);
            else
                std::snprintf(extra, sizeof extra, platform::LoadString(46236).c_str(), from.x, to.x, own, turned,
                              other.from.x, other.to.x, other.from.x, asked, other.exitFits, turned);
            advice = std::string(" ") + extra;
        }
    }
    char text[512];
    if (fits < 0.0) {
        std::snprintf(text, sizeof text, platform::LoadString(45970).c_str(), GetName().c_str(), where.x);
        turning_ops::Report(messages, text + advice, 0x20000 + 45970);
        return 1;
    }
    const int id = side == 1 ? 46161 : 46162;
    std::snprintf(text, sizeof text, platform::LoadString(id).c_str(), GetName().c_str(), met.x, 2.0 * std::fabs(met.y),
                  where.x, asked, fits);
    turning_ops::Report(messages, text + advice, 0x20000 + id);
    return 1;
}

int CMachThread::FitRunUpAndRunOut(const CContour& part, const CToolData& tool)
{
    if (dThreadPitch <= 0.0 || dThreadDepth <= 0.0 || nCuttingPasses < 1 || TakeTool(&tool) == 0)
        return 0;
    rxyzcoord_record s0{}, e0{};
    if (PrepareThreadLine(part, tool, s0, e0) == 0)
        return 0;
    // Each distance comes down in tenths until the form clears what lies
    // beyond the thread; the run-up no further than none, the run-out until
    // it stops short of the thread's end by the form's width and more.
    const double step = 0.1;
    const double lowest = -(std::max(dMaxThreadDepth, dThreadDepth) + 5.0);
    for (int tries = 0; tries < 400; ++tries) {
        rxyzcoord_record where{};
        const int side = CheckRunUpAndRunOut(part, s0, e0, where);
        if (side == 0)
            return 1;
        if (side == 1 && dEntryDistance > 0.0)
            dEntryDistance = std::max(0.0, std::round((dEntryDistance - step) * 10.0) / 10.0);
        else if (side == 2 && dExitDistance > lowest)
            dExitDistance = std::round((dExitDistance - step) * 10.0) / 10.0;
        else
            return 0;
    }
    return 0;
}

std::vector<double> CMachThread::PassDepths(double depth) const
{
    std::vector<double> depths;
    if (nCuttingPasses < 1 || (nInfeedMode != 0 && nInfeedMode != 1))
        return depths;
    const double first = nInfeedMode == 0 ? depth / std::sqrt(static_cast<double>(nCuttingPasses))
                                          : depth / nCuttingPasses;
    double previous = 0.0;
    for (int i = 1; i <= nCuttingPasses; ++i) {
        const double d = nInfeedMode == 0 ? first * std::sqrt(static_cast<double>(i)) : first * i;
        if (!(std::fabs(d - previous) < dMinDepthOfCut)) {
            depths.push_back(d);
            previous = d;
            continue;
        }
        double remaining = depth - previous;
        while (IsGreater(remaining, dMinDepthOfCut)) {
            previous += dMinDepthOfCut;
            depths.push_back(previous);
            remaining -= dMinDepthOfCut;
        }
        depths.push_back(depth);
        break;
    }
    return depths;
}

void CMachThread::SetMirrorMode(int spindleDirection)
{
    const bool same = (nThreadHand == 0 && spindleDirection == 0) ||
                      (nThreadHand == 1 && spindleDirection == 1);
    if (nToolClass == toolclass::kExternalThread)
        nMirrorMode = same ? 102 : 101;
    else if (nToolClass == toolclass::kInternalThread)
        nMirrorMode = same ? 104 : 103;
    else
        nMirrorMode = 100;
}

void CMachThread::MirrorPoint(rxyzcoord_record& p) const
{
    if (nMirrorMode == 102 || nMirrorMode == 104)
        p.x = -p.x;
    if (nMirrorMode == 103 || nMirrorMode == 104)
        p.y = -p.y;
}

void CMachThread::MirrorThreadContour()
{
    if (nMirrorMode == 101)
        return;
    for (auto& member : contThread.GetMemberList().Entities()) {
        if (member->GetType() != ENTITY_LINE)
            continue;
        auto* line = static_cast<CTavLine*>(member.get());
        rxyzcoord_record a{}, b{};
        line->GetLineData(a.x, a.y, a.z, b.x, b.y, b.z);
        MirrorPoint(a);
        MirrorPoint(b);
        if (nMirrorMode == 104)
            line->SetLineData(a.x, a.y, a.z, b.x, b.y, b.z);
        else
            line->SetLineData(b.x, b.y, b.z, a.x, a.y, a.z);
    }
}

void CMachThread::PurgeThreadContour()
{
    auto& entities = contThread.GetMemberList().Entities();
    for (auto it = entities.begin(); it != entities.end();) {
        const int type = (*it)->GetType();
        if (type == 0x4000 || type == 0x20)
            it = entities.erase(it);
        else
            ++it;
    }
}

int CMachThread::RapidToPoint(const rxyzcoord_record& p)
{
    AddRapidXZ(p.x, p.y);
    return 1;
}

int CMachThread::ApproachViaClearance(const rxyzcoord_record& p)
{
    const double od = pWorkSetUp != nullptr ? pWorkSetUp->m_dClearanceOd / 2.0 : 0.0;
    const double id = m_dClearanceIdRadius;
    const double z = pWorkSetUp != nullptr ? pWorkSetUp->m_dClearanceZ : 0.0;
    std::vector<rxyzcoord_record> chosen;
    auto rapid = [&](double x, double y) { chosen.push_back({x, y, 0.0}); };
    if (nToolClass == toolclass::kExternalThread && nApproachMode == 1) {
        rapid(p.x, od);
    } else if (nToolClass == toolclass::kInternalThread && nApproachMode == 1) {
        rapid(p.x, id);
    } else if (nToolClass == toolclass::kInternalThread && nApproachMode == 2) {
        rapid(z, od);
        rapid(z, p.y);
    } else if (nToolClass == toolclass::kInternalThread && nApproachMode == 3) {
        rapid(z, od);
        rapid(z, id);
        rapid(p.x, id);
    }
    rapid(p.x, p.y);
    turning_ops::ApproachWay way;
    way.points = chosen;
    if (!m_approachInsert.empty()) {
        const bool inside =
            turning_ops::WayMeetsStock(m_approachInsert, m_approachStock, {p, p}) ||
            turning_ops::WayMeetsStock(m_approachInsert, m_approachStock, {m_approachFrom, m_approachFrom});
        if (!inside)
            way = turning_ops::ClearApproachWay(m_approachInsert, m_approachStock, m_approachFrom, chosen,
                                                nToolClass == toolclass::kInternalThread, z,
                                                std::max(dSafeApproach, 1.0));
    }
    if (way.kind == turning_ops::ApproachWay::BLOCKED) {
        turning_ops::Report(m_pApproachMessages, turning_ops::BlockedApproachMessage(GetName(), p), 200620);
        return 0;
    }
    for (const rxyzcoord_record& q : way.points)
        AddRapidXZ(q.x, q.y);
    return 1;
}

void CMachThread::OutputPassStartRecord(const rxyzcoord_record& u)
{
    AddToolChange(dFeed, dCuttingSpeed, GetToolNumber());
    if (auto* record = dynamic_cast<CCLToolChange*>(GetCurrentList()->GetTail()))
        record->SetFirstPosition({u.x, TurretX(u.y), kUndefinedCoordinate});
    m_dCurrentFeed = dFeed;
}

void CMachThread::OutputThreadMotion(double x, double y)
{
    AddFeedRate(dFeed);
    AddThreadMotion(x, TurretX(y), kUndefinedCoordinate, CL_ABSOLUTE);
    m_currentPosition.x = x;
    m_currentPosition.y = y;
}

void CMachThread::OutputPass(const rxyzcoord_record& u, const rxyzcoord_record& s,
                             const rxyzcoord_record& e, const rxyzcoord_record& a,
                             const rxyzcoord_record& r, int first, int last)
{
    const double tol = GetGeometryTolerance();
    if (first == 0)
        OutputPassStartRecord(u);
    AddRapidXZ(u.x, a.y);
    // On a straight thread U lies at the approach height already.
    if (std::fabs(u.y - a.y) >= tol)
        AddRapidXZ(u.x, u.y);
    AddLinearXZ(s.x, s.y);
    OutputThreadMotion(e.x, e.y);
    double h = 0.0;
    if (nToolClass == toolclass::kExternalThread)
        h = a.y - r.y > tol ? a.y : r.y;
    else
        h = a.y - r.y < tol ? a.y : r.y;
    AddRapidXZ(r.x, h);
    if (last == 1)
        AddEndOfPass();
}

void CMachThread::MoveToRetractPosition()
{
    if (nRetractPosition != 1 || pWorkSetUp == nullptr)
        return;
    const double radius =
        nToolClass == toolclass::kInternalThread ? m_dClearanceIdRadius : pWorkSetUp->m_dClearanceOd / 2.0;
    AddRapidXZ(GetCurrentPosition().x, radius);
}

int CMachThread::GenerateToolpath(CToolpathContext& context)
{
    if (GetValidationState() == 0) {
        if (context.mode == 3 || context.mode == 4) {
            if (GetLastGenerationMode() == 4)
                return 1;
            SetLastGenerationMode(4);
        } else if (context.mode == 5) {
            return 1;
        }
    } else {
        SetLastGenerationMode(4);
    }
    const int result = RunGeneration(context);
    if (result == 0) {
        // A failed run leaves no partial toolpath behind and stays invalid.
        ClearToolpath();
        SetValidationState(1);
        SetLastGenerationMode(0);
        return 0;
    }
    SetValidationState(0);
    return 1;
}

int CMachThread::RunGeneration(CToolpathContext& context)
{
    m_clearanceIdWarning.clear();
    if (TakeTool(context.tool) == 0)
        return 0;
    ClearToolpath();
    if (CMachiningData::GenerateToolpath(context) == 0)
        return 0;
    SelectMainToolpath();
    pWorkSetUp = context.workSetUp;
    if (context.drawing == nullptr)
        return 0;
    // Pass counts and an infeed mode outside the dialog's range give no
    // usable schedule (imports skip the dialog).
    if (nCuttingPasses < 1 || (nInfeedMode != 0 && nInfeedMode != 1))
        return 0;
    CContour* part = GetPartContour(*context.drawing, m_nPickedObjectId);
    const CContour* blank = GenerationStock(context);
    if (blank == nullptr || part == nullptr)
        return 0;
    GetContour().Copy(*blank);
    m_approachStock.Copy(*blank);
    m_approachInsert.clear();
    if (turning_ops::ApproachFrom(context, *context.tool, m_approachFrom))
        m_approachInsert = turning_ops::ApproachInsert(*context.tool);
    m_pApproachMessages = context.messages;
    struct Disarm {
        CMachThread& op;
        ~Disarm() { op.m_approachInsert.clear(); }
    } const disarm{*this};
    if (part->GetMemberCount() == 0) {
        turning_ops::Report(context.messages, turning_ops::FormatWithName(40485, GetName()),
                            0x20000 + 40485);
        return 0;
    }
    rxyzcoord_record s0{}, e0{};
    if (PrepareThreadLine(*part, *context.tool, s0, e0) == 0)
        return 0;
    const double depth = dThreadDepth - dFinishAllowance;
    if (depth - dMaxThreadDepth > GetGeometryTolerance())
        turning_ops::Report(context.messages, platform::LoadString(40486), 0x20000 + 40486);
    const double k = (s0.y - e0.y) / (s0.x - e0.x);
    const double t = (90.0 - dThreadAngle / 2.0) * turning_ops::kDegreesToRadians;
    const double m = std::tan(t);
    dFirstCutDepth = nInfeedMode == 0 ? depth / std::sqrt(static_cast<double>(nCuttingPasses))
                                      : depth / nCuttingPasses;
    if (RefuseFormInPart(*part, *context.tool, s0, e0, context.messages) != 0)
        return 0;
    ptCutStart = {s0.x + dEntryDistance, s0.y + k * dEntryDistance, 0.0};
    ptCutEnd = {e0.x - dExitDistance, e0.y - k * dExitDistance, 0.0};
    MirrorPoint(ptCutStart);
    MirrorPoint(ptCutEnd);
    m_clearanceIdWarning.clear();
    m_dClearanceIdRadius = pWorkSetUp != nullptr ? pWorkSetUp->m_dClearanceId / 2.0 : 0.0;
    if (nToolClass == toolclass::kInternalThread && (nApproachMode == 1 || nApproachMode == 3 || nRetractPosition == 1)) {
        const turning_ops::ClearanceIdRadius found = turning_ops::SafeClearanceIdRadius(
            *context.tool, context.tool->nTurretPosition, *blank, m_dClearanceIdRadius, dSafeApproach,
            std::min(ptCutStart.x, ptCutEnd.x));
        const std::string text = turning_ops::ClearanceIdMessage(found, GetName());
        m_dClearanceIdRadius = found.radius;
        m_clearanceIdWarning = text;
    }
    const std::vector<double> depths = PassDepths(depth);
    for (int start = 0; start < nNumberOfStarts; ++start) {
        const double e = dEntryDistance + start * dThreadPitch;
        const rxyzcoord_record rs{s0.x + e, s0.y - depth + k * e, 0.0};
        const rxyzcoord_record re{e0.x - dExitDistance, e0.y - depth - k * dExitDistance, 0.0};
        rxyzcoord_record a{rs.x, rs.y + depth + dSafeApproach, 0.0};
        rxyzcoord_record r{re.x, re.y + depth + dSafeApproach, 0.0};
        if (start == 0) {
            ptRootStart = rs;
            ptRootEnd = re;
        }
        rxyzcoord_record aOut = a;
        rxyzcoord_record rOut = r;
        MirrorPoint(aOut);
        MirrorPoint(rOut);
        if (start == 0) {
            if (ApproachViaClearance(aOut) == 0)
                return 0;
            ptApproach = aOut;
            ptRetract = rOut;
            if (GetTurretPosition() == 0) {
                ptApproach.y = -ptApproach.y;
                ptRetract.y = -ptRetract.y;
            }
        } else {
            RapidToPoint(aOut);
        }
        auto pass = [&](double d, int first, int last) {
            rxyzcoord_record s = detail_ThreadingToolpath::PassStart(d, rs, s0, k, t, m);
            rxyzcoord_record u{s.x, a.y + k * (s.x - a.x), 0.0};
            rxyzcoord_record en{re.x, re.y + depth - d, 0.0};
            MirrorPoint(u);
            MirrorPoint(s);
            MirrorPoint(en);
            OutputPass(u, s, en, aOut, rOut, first, last);
        };
        // The allowance the passes leave is cut by a pass of its own to the
        // thread's full depth, as the controller's cycle cuts it: without
        // it a program written pass by pass stops short of the thread.
        const bool finish = dFinishAllowance > GetGeometryTolerance() && !depths.empty();
        for (std::size_t i = 0; i < depths.size(); ++i) {
            const int last = i + 1 == depths.size() && nIdlePasses == 0 && !finish ? 1 : 0;
            pass(depths[i], i == 0 ? 0 : 1, last);
        }
        if (finish)
            pass(dThreadDepth, 1, nIdlePasses == 0 ? 1 : 0);
        const double full = finish ? dThreadDepth : (depths.empty() ? 0.0 : depths.back());
        for (int j = 1; j <= nIdlePasses && !depths.empty(); ++j)
            pass(full, 1, j == nIdlePasses ? 1 : 0);
    }
    MoveToRetractPosition();
    ComputeSpindleSpeed();
    rxyzcoord_record end = GetCurrentPosition();
    if (context.workSetUp != nullptr) {
        context.workSetUp->SetCurrentToolPosition(end.x, end.y, end.z);
        context.tool->BuildToolChangeMotions(GetToolChangeClearances(*context.workSetUp), end.x,
                                             end.y, end.z);
    }
    return 1;
}
