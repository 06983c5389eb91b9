// The two grooving strategies in the canonical frame: the narrow-groove
// strategy (plunges at fixed positions) and the general one, which roughs by
// the chosen method (Plunge, Deep groove, One way, Two way) and finishes.
// The tool-path profile they follow is the path of the tool's reference
// point, running from the start side to the other side.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/math/MathCore.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/GroovingGeometry.h"
#include "platform/base/StringTable.h"

namespace detail_GroovingStrategies {

using namespace grooving_geometry;

// For an arc the answer is the x of the point halfway along the curve, which need not lie midway
// between the x of its ends. A line, or an arc whose mid point cannot be had, gives the mean of
// the two ends.
double MiddleX(const CTavEntity* e)
{
    rxyzcoord_record mid{};
    if (IsArc(e) && e->GetMidPoint(mid))
        return mid.x;
    return (Start(e).x + End(e).x) / 2.0;
}

// Compares addresses only and does not dereference e, so a null pointer or an entity that has left
// the path simply gives false.
bool Holds(const std::vector<CTavEntity*>& m, const CTavEntity* e)
{
    return std::find(m.begin(), m.end(), e) != m.end();
}

// The distance between neighbouring plunges. The width of cut is a share of
// the tool's width: at 0 the sweep would never move on, and above 1 the
// plunges would leave stock standing between them, so either way the tool
// steps by its full width.
double PlungeStep(double toolWidth, double widthOfCut)
{
    // With a 3 mm tool a share of 0.8 gives a step of 2.4; a share of 0 or of 1.2 gives 3.
    const double step = toolWidth * widthOfCut;
    return step > 1e-05 && step <= toolWidth ? step : toolWidth;
}

// The lowest point at which the vertical line through x meets the path,
// NaN when it meets none (the walls, being vertical, are not met).
double PathDepthAt(const std::vector<CTavEntity*>& m, double x)
{
    // NaN marks that nothing has been met yet. The isnan test is needed to take the first hit,
    // because comparing a number with NaN is false.
    double depth = std::numeric_limits<double>::quiet_NaN();
    for (const CTavEntity* e : m)
        for (double y : VerticalHits(e, x))
            if (std::isnan(depth) || y < depth)
                depth = y;
    return depth;
}

}  // namespace detail_GroovingStrategies

// Brings both ends of the profile to the height of the higher one by adding a vertical line at the
// lower end. With the start at y 18 and the end at y 20, a line from (s.x, 20) down to the start
// goes in front, so the direction of the chain is kept. A profile without end points is left as it
// is.
void CMachGroove::LevelProfile(CContour& profile) const
{
    rxyzcoord_record s{}, e{};
    if (profile.GetStartPoint(s) == 0 || profile.GetEndPoint(e) == 0)
        return;
    if (e.y - s.y > 1e-05)
        profile.GetMemberList().Entities().push_front(
            std::make_unique<CTavLine>(rxyzcoord_record{s.x, e.y, 0.0}, s));
    else if (s.y - e.y > 1e-05)
        profile.AppendLineFromPoints(e, {e.x, s.y, 0.0});
    profile.RemoveZeroLengthLines();
}

// Gives the height of a single plunge from the groove record instead of the path. With the top at
// 20, a depth of 5, an allowance of 0.2 and a nose radius of 0.4, a corner of 0.8 gives 15 + 0.4 =
// 15.4, a corner of 0.4 gives 15.2 and a corner of -1 gives 16. It reads contGroove's height as
// canonical y, so it belongs between PrepareStrategy and FinishStrategy.
double CMachGroove::StandardGrooveDepth() const
{
    rxyzcoord_record s{};
    contGroove.GetStartPoint(s);
    const double bottom = s.y - m_groove.depth;
    const double corner = m_groove.baseCorner;
    if (corner < 0.0)
        return bottom + std::max(-corner, dFinishAllowance);
    if (corner - dToolNoseRadius > 1e-05)
        return bottom + std::max(dFinishAllowance, corner - dToolNoseRadius);
    return bottom + dFinishAllowance;
}

// Begins and ends at the approach level, so plunges can follow one another in any order without a
// sideways move inside the groove.
void CMachGroove::SinglePlunge(double x, double depth)
{
    RapidTo(x, dApproachLevel);
    PlungeTo(x, depth);
    AddDwell(dDwellSeconds);
    RapidTo(x, dApproachLevel);
}

// Turns the blank, the groove and the side settings into the canonical frame, builds m_toolPath
// and outputs the approach. A return of 0 can leave the members turned, so the caller has to run
// FinishStrategy after a failure as well as after success.
int CMachGroove::PrepareStrategy()
{
    namespace d = detail_GroovingStrategies;
    // Must come before the turns below, since it turns its own copy of contBlank and expects the
    // drawing frame. It also changes dApproachLevel from a clearance into an absolute level, which
    // the rest of the strategy relies on.
    ComputeStartPosition();
    contBlank.RotateQuarterTurns(1, nGrooveType);
    contGroove.RotateQuarterTurns(1, nGrooveType);
    MirrorSidesForCanonicalFrame(1);

    // The levelling works on a copy, so contGroove keeps the drawn shape for the machined blank.
    CContour profile(contGroove);
    LevelProfile(profile);
    m_toolPath.RemoveAllMembers();
    m_toolPath.Copy(profile);
    if (dFinishAllowance > 1e-09) {
        // The canonical profile runs toward smaller x, so its right side faces up into the open
        // groove and the allowance stays on the part.
        m_toolPath.Offset(dFinishAllowance, CContour::SIDE_RIGHT, 0, 1, 0xFF0000, 0);
        // An offset larger than a small inner radius or step can cross itself; the loops have to
        // go before the path is tested and followed.
        if (m_toolPath.FindSelfIntersections() != 0)
            m_toolPath.RemoveLoops();
        if (SelectPlungeStrategy())
            m_toolPath.TrimOffsetEnds(dFinishAllowance, CContour::TurningCut::Turn);
    }
    if (TestGrooveProfile(m_toolPath) == 0) {
        turning_ops::Report(m_pMessages, platform::LoadString(40788), 0x20000 + 40788);
        return 0;
    }
    if (BuildToolPathProfile(m_toolPath) == 0) {
        turning_ops::Report(m_pMessages, platform::LoadString(40476), 0x20000 + 40476);
        return 0;
    }
    // Both strategies take plunge positions from the bottom entity, so there is nothing to machine
    // without one.
    if (pBottomEntity == nullptr)
        return 0;
    rxyzcoord_record s{};
    profile.GetStartPoint(s);
    // Too deep a groove only gives a message and the generation goes on. A limit of 0 or less
    // switches the check off. The depth is measured from the levelled start, so a groove with
    // uneven shoulders counts from the higher one.
    if (dToolMaxDepth > 0.0 && s.y - d::Start(pBottomEntity).y - dToolMaxDepth > 1e-05)
        turning_ops::Report(m_pMessages, platform::LoadString(40772), 0x20000 + 40772);

    OffsetByNoseRadius(m_toolPath);
    SetNoseCentreOffset();
    m_toolPath.OffsetForMachining(0, dNoseCentreOffsetX, dNoseCentreOffsetY, dToolNoseRadius, -1);
    // Until here the path runs toward smaller x. Reversing it for start location 0 makes it run
    // toward larger x, which matches the dir of 1.0 that the roughing methods use for that
    // setting.
    if (nStartLocation == 0)
        m_toolPath.Reverse();
    // The offsets may have replaced the entities of the path, so the old pointer is kept only if
    // it is still a member.
    if (!d::Holds(d::Members(m_toolPath), pBottomEntity))
        pBottomEntity = FindBottomEntity(m_toolPath);
    ShiftForToolWidth(m_toolPath);
    if (pBottomEntity == nullptr)
        return 0;

    // The heights are needed in the drawing frame, so a copy is turned back while m_toolPath stays
    // canonical.
    CContour drawing(m_toolPath);
    drawing.RotateQuarterTurns(2, nGrooveType);
    double low = 0.0, high = 0.0;
    d::HeightRange(drawing, low, high);
    // The sum of the lowest and highest radius is the diameter at the middle height: 15 and 20
    // give 35, which is twice 17.5.
    dRoughReferenceDiameter = low + high;

    rxyzcoord_record first{}, last{};
    m_toolPath.GetStartPoint(first);
    m_toolPath.GetEndPoint(last);
    // Replaces the position from ComputeStartPosition by the real start of the finished path, at
    // the approach level.
    ptStartPosition = ToDrawing({first.x, dApproachLevel, 0.0});
    ptMachiningStart = ptStartPosition;
    const rxyzcoord_record b1 = ToDrawing(d::Start(pBottomEntity));
    const rxyzcoord_record b2 = ToDrawing(d::End(pBottomEntity));
    // Which end is lower is decided in the canonical frame, because down into the groove is a
    // different drawing direction for each groove type.
    const rxyzcoord_record lower = ToCanonical(b1).y <= ToCanonical(b2).y ? b1 : b2;
    ptGrooveEnd = ToDrawing({last.x, dApproachLevel, 0.0});
    // For radial grooves the depth lies along the drawing's y, for face grooves along x; the other
    // coordinate stays that of the path's last point.
    if (nGrooveType == EXTERNAL || nGrooveType == INTERNAL)
        ptGrooveEnd.y = lower.y;
    else
        ptGrooveEnd.x = lower.x;

    // A finish-only process starts at once with the finishing feed and speed; the other processes
    // start with the roughing values.
    if (nProcess == 1)
        AddPassToolChange(dFinishFeed, dFinishCuttingSpeed, 1);
    else
        AddPassToolChange(dRoughFeed, dRoughCuttingSpeed, 0);
    return ApproachToOperation();
}

// Undoes the three turns of PrepareStrategy and must run exactly once for each call of it, or the
// groove and blank would be left in the wrong frame. m_toolPath is not turned back.
void CMachGroove::FinishStrategy()
{
    contBlank.RotateQuarterTurns(2, nGrooveType);
    contGroove.RotateQuarterTurns(2, nGrooveType);
    MirrorSidesForCanonicalFrame(2);
}

// Makes one plunge, then widens the groove with two more plunges or a run along the path if the
// tool has sideways room, and ends with the finishing pass where one is wanted.
int CMachGroove::GrooveNarrow()
{
    namespace d = detail_GroovingStrategies;
    int result = PrepareStrategy();
    if (result == 0) {
        FinishStrategy();
        return 0;
    }
    // The width left between the walls after the allowance on both sides: a base of 6 with 0.2
    // gives 5.6.
    const double room = m_groove.baseWidth - 2.0 * dFinishAllowance;
    const rxyzcoord_record p1 = ToCanonical(ptFirstPick), p2 = ToCanonical(ptSecondPick);
    const double gap = std::fabs(p1.x - p2.x) - 2.0 * dFinishAllowance;
    const bool sideless = IsEqual(m_groove.sideAngle, 0.0);
    // An exact fit means the tool's own width forms both walls, so no finishing pass follows.
    bool exactFit = nProfileKind == 2 && sideless && bStandardProfile == 1 && IsEqual(gap, dToolWidth);
    if (nProfileKind == 2 && bStandardProfile == 1 && contGroove.GetMemberCount() > 4 && sideless &&
        (m_groove.topCorner != 0.0 || m_groove.baseCorner != 0.0) &&
        std::fabs(room - dToolWidth) < 1e-05) {
        // BuildExactWidthProfile gets a copy, so m_toolPath stays as the plunges below need it.
        CContour allowance(m_toolPath);
        exactFit = BuildExactWidthProfile(allowance) != 0;
    }
    // In a finish-only process such a groove is done by the single plunge alone: this flag both
    // allows that plunge and drops the finishing pass.
    const bool plainExact = nProfileKind == 2 && std::fabs(room - dToolWidth) < 1e-05;

    CTavEntity* bottom = pBottomEntity;
    bool single = false;
    double x = 0.0;
    if (nProfileKind == 2) {
        // With sideways room the first plunge goes to the middle of the bottom; without it there
        // is one possible position and single stops any widening.
        if (dAvailableWidth - dToolWidth >= 1e-05) {
            x = d::MiddleX(bottom);
        } else {
            x = d::Start(bottom).x;
            single = true;
        }
    } else {
        bottom = FindBottomEntity(m_toolPath);
        if (bottom == nullptr) {
            FinishStrategy();
            return 0;
        }
        const rxyzcoord_record s = d::Start(bottom), e = d::End(bottom);
        if (dAvailableWidth - dToolWidth < 1e-05) {
            // On a sloping bottom the single plunge goes to the lower end, on a level one to the
            // start.
            x = std::fabs(s.y - e.y) >= 1e-05 ? (s.y < e.y ? s.x : e.x) : s.x;
            single = true;
        } else {
            x = d::MiddleX(bottom);
        }
    }
    double depth = std::numeric_limits<double>::quiet_NaN();
    // The search stops at the first member met in path order, so the depth is the lowest hit on
    // that member and not on the whole path.
    for (const CTavEntity* e : d::Members(m_toolPath)) {
        const std::vector<double> hits = d::VerticalHits(e, x);
        if (!hits.empty()) {
            depth = *std::min_element(hits.begin(), hits.end());
            break;
        }
    }
    if (std::isnan(depth)) {
        const rxyzcoord_record s = d::Start(bottom), e = d::End(bottom);
        // A miss is acceptable only when the bottom has shrunk to a point, whose height is then
        // the depth. A bottom with some length that is not met fails the operation.
        if (!IsSamePoint(s, e, 1e-05)) {
            FinishStrategy();
            return 0;
        }
        depth = s.y;
    }
    // For a standard profile of exactly the tool's width the depth comes from the groove record
    // and replaces the one read off the path.
    if (bStandardProfile == 1 && std::fabs(room - dToolWidth) < 1e-05) {
        depth = StandardGrooveDepth();
        single = true;
    }
    // Process 0 roughs, 1 finishes and 5 does both.
    const bool roughing = nProcess == 0 || nProcess == 5;
    if (roughing || (nProcess == 1 && plainExact))
        SinglePlunge(x, depth);
    if (!single) {
        if (nProfileKind == 2 && room - dToolWidth > 1e-05 && roughing) {
            rxyzcoord_record start{};
            m_toolPath.GetStartPoint(start);
            // Away from the start side is toward larger x for start location 0. With a base of 5,
            // a tool of 3 and an allowance of 0.1, the far plunge lies 5 - 3 - 0.2 = 1.8 from the
            // start, and the last one at the start itself.
            const double away = nStartLocation == 0 ? 1.0 : -1.0;
            SinglePlunge(start.x + away * (m_groove.baseWidth - dToolWidth - 2.0 * dFinishAllowance),
                         depth);
            SinglePlunge(start.x, depth);
        } else {
            FinishProfile(m_toolPath, 0);
        }
    }
    if (roughing)
        AddEndOfPass();
    if ((nProcess == 1 || nProcess == 5) && !exactFit && !(nProcess == 1 && plainExact))
        FinishPass(roughing);
    FinishStrategy();
    return 1;
}

// Roughs by the chosen cutting method, then finishes. As in GrooveNarrow, each way out passes
// through FinishStrategy.
int CMachGroove::GrooveGeneral()
{
    namespace d = detail_GroovingStrategies;
    if (PrepareStrategy() == 0) {
        FinishStrategy();
        return 0;
    }
    const GrooveRecord& g = m_groove;
    const double room = g.baseWidth - 2.0 * dFinishAllowance;
    const bool roughing = nProcess == 0 || nProcess == 5;
    if (roughing) {
        SetPassKind(0);
        AddFeedRate(dRoughFeed);
        // A value of 0 lets PlungeRoughing plunge along the vertical walls, provided the tool is
        // narrower than the groove and no top corner is in the way.
        if (nProfileKind == 2 && bStandardProfile == 1 && (nCuttingMethod == 0 || nCuttingMethod == 1) &&
            g.sideAngle == 0.0 && g.topCorner == 0.0 && dToolWidth < g.baseWidth)
            bSkipWallPlunges = 0;
        int done = 1;
        // The nose is a full half circle when its radius is half the width, such as 1.5 on a tool
        // of 3. If such a tool also fills the room exactly, one plunge does the roughing.
        const bool fullRadius = std::fabs(dToolNoseRadius - dToolWidth / 2.0) < 1e-05;
        if ((nCuttingMethod == 0 || nCuttingMethod == 1) && nProfileKind == 1 &&
            bStandardProfile == 1 && g.topCorner != 0.0 && g.sideAngle == 0.0 &&
            std::fabs(room - dToolWidth) < 1e-05 && fullRadius) {
            rxyzcoord_record first{};
            m_toolPath.GetStartPoint(first);
            SinglePlunge(first.x, StandardGrooveDepth());
        } else if (nCuttingMethod == 1) {
            done = DeepGrooveRoughing(m_toolPath);
        } else if (nCuttingMethod == 2 || nCuttingMethod == 3) {
            done = LateralRoughing(m_toolPath, nCuttingMethod == 3);
        } else {
            // Method 0 and any value other than 1, 2 and 3 end up here.
            done = PlungeRoughing(m_toolPath);
        }
        if (done == 0) {
            FinishStrategy();
            return 0;
        }
        AddEndOfPass();
    }
    if (nProcess == 1 || nProcess == 5)
        FinishPass(roughing);
    FinishStrategy();
    return 1;
}

// Gathers the plunges at the regular steps, the walls and the ends of the bottom, sorts them in
// sweep direction, fills gaps that are too wide and only then outputs them. A failure while
// gathering therefore adds no motion.
int CMachGroove::PlungeRoughing(CContour& path)
{
    namespace d = detail_GroovingStrategies;
    const std::vector<CTavEntity*> m = d::Members(path);
    if (m.empty())
        return 0;
    if (!d::Holds(m, pBottomEntity))
        pBottomEntity = FindBottomEntity(path);
    const int saved = bSkipWallPlunges;
    int wallSwitch = bSkipWallPlunges;
    // A base corner without a top corner asks for the wall plunges even if the setting would skip
    // them.
    if (nProfileKind == 1 && m_groove.baseCorner != 0.0 && m_groove.topCorner == 0.0)
        wallSwitch = 0;
    const double dir = nStartLocation == 0 ? 1.0 : -1.0;
    const double width = d::PlungeStep(dToolWidth, dWidthOfCut);
    // A step of zero would keep the loop below from ever reaching the end; written this way, the
    // test also stops NaN.
    if (!(width > 1e-05))
        return 0;
    const double step = dir * width;
    const rxyzcoord_record first = d::Start(m.front()), last = d::End(m.back());
    // The plunges are gathered first (x, depth), in sweep order, so that the
    // gaps between them can be checked before anything is output.
    std::vector<std::pair<double, double>> plunges;
    // Drops a position that repeats the previous one. Only the last entry is compared, which is
    // enough while the positions come in sweep order.
    const auto add = [&](double x, double y) {
        if (plunges.empty() || std::fabs(x - plunges.back().first) >= 1e-05)
            plunges.emplace_back(x, y);
    };
    const bool firstVertical = d::IsVerticalLine(m.front());
    if (wallSwitch == 0 && m_groove.topCorner == 0.0 && bStartAfterFirstWidth == 0 && firstVertical) {
        const rxyzcoord_record s = d::Start(m.front()), e = d::End(m.front());
        const rxyzcoord_record lower = s.y <= e.y ? s : e;
        add(lower.x, lower.y);
    }
    // Beside a vertical wall the first position is a full step in, otherwise half a step. With a
    // width of 2.4 and a start at 0 that is 2.4 or 1.2.
    double x = first.x + (firstVertical ? step : step / 2.0);
    // On a path shorter than one step the sweep begins one step before the middle, so that the
    // second position falls on it. For a path from 0 to 2 and a step of 3 the positions are -2,
    // which is skipped, then 1, and 4 ends the loop.
    if (std::fabs(last.x - first.x) < width && pBottomEntity != nullptr)
        x = d::MiddleX(pBottomEntity) - step;
    std::size_t k = 0;
    for (;; x += step) {
        const bool passed = dir > 0.0 ? x >= last.x - 1e-05 : x <= last.x + 1e-05;
        if (passed)
            break;
        // A position short of the profile's start (a sweep that starts one
        // step before the middle of a short bottom) has nothing under it.
        if (dir * (x - first.x) < -1e-05)
            continue;
        bool found = false;
        double y = 0.0;
        // k is not reset between positions: the path and the sweep advance the same way, so the
        // search resumes at the member last met. A path that doubled back in x would break this.
        for (; k < m.size(); ++k) {
            if (d::IsVerticalLine(m[k]))
                continue;
            const std::vector<double> hits = d::VerticalHits(m[k], x);
            if (!hits.empty()) {
                y = *std::min_element(hits.begin(), hits.end());
                found = true;
                break;
            }
        }
        if (!found) {
            char text[512];
            std::snprintf(text, sizeof text, platform::LoadString(40740).c_str(), GetName().c_str(),
                          1006);
            turning_ops::Report(m_pMessages, text, 200621);
            bSkipWallPlunges = saved;
            return 0;
        }
        add(x, y);
    }
    bool farWall = false;
    if ((nProfileKind == 1 || nProfileKind == 2) && m_groove.sideAngle == 0.0 && wallSwitch == 0 &&
        bSkipLastPlunge == 0) {
        // Searching from the back finds the last vertical member. Its lower end is added only if
        // it lies beyond the last plunge, but farWall is set either way and keeps the bottom's far
        // end from being added below.
        for (auto it = m.rbegin(); it != m.rend(); ++it) {
            if (!d::IsVerticalLine(*it))
                continue;
            const rxyzcoord_record s = d::Start(*it), e = d::End(*it);
            const rxyzcoord_record lower = s.y <= e.y ? s : e;
            if (plunges.empty() || dir * (lower.x - plunges.back().first) > 1e-05)
                add(lower.x, lower.y);
            farWall = true;
            break;
        }
    }
    // Roughing leaves only the allowance: whatever the walls, the tool goes
    // down at both ends of the bottom, unless the user chose to begin one
    // step in or to leave a short last plunge out.
    if (pBottomEntity != nullptr) {
        // The entity's own direction may differ from the sweep, so its ends are ordered by dir
        // first.
        rxyzcoord_record nearEnd = d::Start(pBottomEntity), farEnd = d::End(pBottomEntity);
        if (dir * (farEnd.x - nearEnd.x) < 0.0)
            std::swap(nearEnd, farEnd);
        // These bypass add and may repeat or precede earlier plunges; the sort and the distance
        // test below put that right.
        if (bStartAfterFirstWidth == 0)
            plunges.emplace_back(nearEnd.x, nearEnd.y);
        if (bSkipLastPlunge == 0 && !farWall)
            plunges.emplace_back(farEnd.x, farEnd.y);
    }
    // Multiplying by dir sorts downward in x when the sweep runs toward smaller x.
    std::sort(plunges.begin(), plunges.end(),
              [dir](const auto& a, const auto& b) { return dir * a.first < dir * b.first; });
    // No two neighbouring plunges lie further apart than the width of cut:
    // the stock between them would be left standing, for the finishing pass
    // to take at its feed or to rapid through.
    std::vector<std::pair<double, double>> sweep;
    for (const auto& p : plunges) {
        if (!sweep.empty()) {
            const double from = sweep.back().first;
            if (std::fabs(p.first - from) < 1e-05)
                continue;
            // A distance of 5 with a width of 2.4 gives 3 gaps, hence two extra plunges at 1.67
            // and 3.33. The small subtraction keeps an exact multiple such as 4.8 from being
            // rounded up to 3 gaps.
            const int gaps = static_cast<int>(std::ceil(std::fabs(p.first - from) / width - 1e-06));
            for (int i = 1; i < gaps; ++i) {
                const double at = from + (p.first - from) * i / gaps;
                const double y = d::PathDepthAt(m, at);
                if (!std::isnan(y))
                    sweep.emplace_back(at, y);
            }
        }
        sweep.push_back(p);
    }
    for (const auto& p : sweep)
        SinglePlunge(p.first, p.second);
    bSkipWallPlunges = saved;
    return 1;
}

// Lists the cutting heights from the top down, with the bottom as the last entry, so the list is
// never empty. From an approach level of 22, a depth of cut of 3 and a bottom of 15 give 19, 16
// and 15. The tolerance avoids a second cut at practically the bottom's height.
std::vector<double> CMachGroove::RoughingLevels(double bottom) const
{
    std::vector<double> levels;
    // A depth of cut of 0 or less would never reach the bottom: the bottom alone.
    if (dDepthOfCut > 1e-05)
        for (double level = dApproachLevel - dDepthOfCut; level > bottom + 1e-05; level -= dDepthOfCut)
            levels.push_back(level);
    levels.push_back(bottom);
    return levels;
}

// Finds the outermost x values where the level meets the path and returns them in cutting order,
// start side first. Anything of the path standing between them is not seen here.
void CMachGroove::LevelSpan(const CContour& path, double level, double& start, double& end) const
{
    namespace d = detail_GroovingStrategies;
    double low = 1e300, high = -1e300;
    for (const CTavEntity* e : d::Members(path))
        for (double x : d::HorizontalHits(e, level)) {
            low = std::min(low, x);
            high = std::max(high, x);
        }
    if (low > high) {
        // Above the groove the level spans the whole opening.
        rxyzcoord_record s{}, e{};
        path.GetStartPoint(s);
        path.GetEndPoint(e);
        low = std::min(s.x, e.x);
        high = std::max(s.x, e.x);
    }
    start = nStartLocation == 0 ? low : high;
    end = nStartLocation == 0 ? high : low;
}

// Clears the groove level by level, with a row of plunges across each level. Only plunges cut; the
// sideways moves are made above the level being cut.
int CMachGroove::DeepGrooveRoughing(CContour& path)
{
    namespace d = detail_GroovingStrategies;
    double low = 0.0, high = 0.0;
    if (!d::HeightRange(path, low, high))
        return 0;
    const std::vector<double> levels = RoughingLevels(low);
    const double dir = nStartLocation == 0 ? 1.0 : -1.0;
    const double step = d::PlungeStep(dToolWidth, dWidthOfCut);
    double current = 0.0, previous = dApproachLevel;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double level = levels[i];
        const bool last = i + 1 == levels.size();
        double start = 0.0, end = 0.0;
        LevelSpan(path, level, start, end);
        // The first level has uncut stock around it, so the tool crosses at the approach level.
        // Later levels need only the retract distance above the previous level, which is already
        // cleared: 19 and 0.5 give 19.5.
        double top = dApproachLevel;
        if (i == 0) {
            RapidTo(start, dApproachLevel);
        } else {
            top = previous + dRetractDistance;
            RapidTo(current, top);
            // The rapid stops one retract distance inside the start wall and the rest is fed. If
            // the tool is already that close, it only feeds.
            if (std::fabs(start - current) > dRetractDistance)
                RapidTo(start + dir * dRetractDistance, top);
            FeedTo(start, top);
        }
        FeedTo(start, level);
        if (last)
            AddDwell(dDwellSeconds);
        double at = start;
        while (dir * (end - at) > 1e-05) {
            // The last step is cut short to land on the end: from 0 to 5 with a step of 2.4 the
            // plunges go to 2.4, 4.8 and 5. next then holds end itself, so the exact comparison
            // below is reliable.
            const double next = dir * (end - (at + dir * step)) > 1e-05 ? at + dir * step : end;
            // Up out of the cut before moving over the uncut stock.
            RapidTo(at, top);
            if (next == end && std::fabs(end - at) > dRetractDistance) {
                RapidTo(end - dir * dRetractDistance, top);
                FeedTo(end, top);
            } else {
                RapidTo(next, top);
            }
            FeedTo(next, level);
            if (last)
                AddDwell(dDwellSeconds);
            at = next;
        }
        current = at;
        previous = level;
    }
    // Out of the groove before anything else moves the tool sideways.
    RapidTo(current, dApproachLevel);
    return 1;
}

// Feeds down at one side of each level and then cuts sideways to the other. One way returns to the
// same side for the next level; two way cuts back from where it stands.
int CMachGroove::LateralRoughing(CContour& path, bool twoWay)
{
    namespace d = detail_GroovingStrategies;
    double low = 0.0, high = 0.0;
    if (!d::HeightRange(path, low, high))
        return 0;
    const double room = m_groove.baseWidth - 2.0 * dFinishAllowance;
    // For profile kind 1 the bottom comes from the groove data, not from the lowest point of the
    // path.
    if (nProfileKind == 1) {
        rxyzcoord_record s{};
        contGroove.GetStartPoint(s);
        low = bStandardProfile == 1 ? StandardGrooveDepth()
                                    : s.y - m_groove.depth + dFinishAllowance;
    }
    double lift = twoWay ? dLateralRetract : dRetractDistance;
    // The lift may not exceed the sideways play of the tool: a room of 3.2 and a tool of 3 allow
    // at most 0.2, and an exact fit allows none.
    if (twoWay && (nProfileKind == 1 || nProfileKind == 2)) {
        if (std::fabs(room - dToolWidth) < 1e-05)
            lift = 0.0;
        else if (nProfileKind == 1 && m_groove.sideAngle == 0.0)
            lift = std::min(lift, std::fabs(dToolWidth - room));
    }
    const std::vector<double> levels = RoughingLevels(low);
    double current = 0.0, previous = dApproachLevel;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double level = levels[i];
        double start = 0.0, end = 0.0;
        LevelSpan(path, level, start, end);
        // The odd levels run backwards, so a cut begins on the side where the previous one ended.
        if (twoWay && i % 2 == 1)
            std::swap(start, end);
        if (i == 0) {
            RapidTo(start, dApproachLevel);
        } else {
            const double lifted = previous + lift;
            FeedTo(current, lifted);
            if (std::fabs(start - current) > dRetractDistance) {
                // The rapid stops short of the start on the side the tool comes from, and the last
                // retract distance is fed.
                const double toward = current > start ? 1.0 : -1.0;
                RapidTo(start + toward * dRetractDistance, lifted);
            }
            FeedTo(start, lifted);
        }
        FeedTo(start, level);
        FeedTo(end, level);
        current = end;
        previous = level;
    }
    // Out of the groove before anything else moves the tool sideways.
    RapidTo(current, dApproachLevel);
    return 1;
}
