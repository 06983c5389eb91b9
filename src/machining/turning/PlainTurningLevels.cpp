// The roughing by levels of a step area: horizontal levels one depth of cut
// apart from the top of the area down to the profile, each cut from the
// blank side to the profile, with the profile followed at the level ends.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/PlainTurningShared.h"
#include "platform/base/MessageService.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_PlainTurningLevels {

using namespace plainturning;


// One place where a level line meets a contour. RoughStepArea tags profile crossings with owner 1
// and blank crossings with owner 2, so that it can tell them apart after sorting.
struct Crossing {
    rxyzcoord_record point;
    int owner = 0;
};


void Collect(const CContour& contour, int owner, double level, double lowX, double highX,
             std::vector<Crossing>& out)
{
    // LineMeetsMember treats the level as an endless line, so the choice of highX as origin has no
    // effect on which hits come back. The limits are applied to each hit below.
    const rxyzcoord_record origin{highX, level, 0.0};
    for (const auto& member : contour.GetMemberList().Entities()) {
        rxyzcoord_record hits[2];
        const int n = LineMeetsMember(*member, origin, 1.0, 0.0, hits);
        for (int i = 0; i < n; ++i) {
            const rxyzcoord_record& q = hits[i];
            if (!IsLessOrEqual(q.x, highX) || !IsGreaterOrEqual(q.x, lowX))
                continue;
            // A hit on a member's end is dropped, so a level through a corner counts for neither
            // neighbour. The count then comes out odd or zero, or loses a pair, and RoughStepArea
            // retries slightly lower in the first two cases.
            if (member->IsEndPoint(q, kTol))
                continue;
            out.push_back({q, owner});
        }
    }
}

// The first member of the contour holding the point, or the end of the list.
CEntityList::EntityContainer::const_iterator FindHolder(const CContour& contour,
                                                        const rxyzcoord_record& p)
{
    const auto& list = contour.GetMemberList().Entities();
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->IsPointOn(p))
            return it;
    return list.end();
}


}  // namespace detail_PlainTurningLevels

using namespace plainturning;


int TurningWork::RoughStepArea(CContour& profile, CContour& blank, int& flag)
{
    // OutputLevelPass and OutputProfileSection read the profile through this pointer, so the
    // caller's contour has to outlive them.
    levelProfile = &profile;
    double highX = boxMaxX, lowX = boxMinX;
    exitPoint = {kUnset, kUnset, kUnset};
    firstPass = 1;
    const double depth = op_.m_dDepthOfCut;
    // The first cut lies one depth below the top. With a top of 50, a bottom of 43 and a depth of
    // 2 the levels are 48, 46 and 44; 42 ends the loop.
    double level = boxMaxY - depth;
    const double lowest = boxMinY;
    rxyzcoord_record ps, pe, bs, be;
    if (!profile.GetStartPoint(ps) || !profile.GetEndPoint(pe) || !blank.GetStartPoint(bs) ||
        !blank.GetEndPoint(be))
        return 0;
    // Profile and blank must share both ends, in either direction. Together they then close a
    // loop, which a level crosses an even number of times; the parity test below rests on that.
    const bool shared = (SameXY(ps, bs) && SameXY(pe, be)) || (SameXY(ps, be) && SameXY(pe, bs));
    if (!shared) {
        op_.ReportMessage(FormatRawMaterialMessage(40748, 0), platform::MB_OK, 0);
        return 0;
    }
    // Without a positive depth the level would never descend. No pass is output, yet the result is
    // still 1.
    if (!(depth > 0.0))
        return 1;
    bool retrying = false;
    double saved = level;
    while (IsGreaterOrEqual(level - lowest, 0.0)) {
        std::vector<detail_PlainTurningLevels::Crossing> crossings;
        detail_PlainTurningLevels::Collect(profile, 1, level, lowX, highX, crossings);
        detail_PlainTurningLevels::Collect(blank, 2, level, lowX, highX, crossings);
        std::size_t n = crossings.size();
        // The crossings of the lowered level are used, but the pass is cut at the level first
        // asked for. If 46 hits a corner and 45.999 gives two crossings, the pass runs at 46 and
        // the next level is 44.
        if (retrying && n % 2 == 0 && n != 0) {
            level = saved;
            retrying = false;
        }
        if (n % 2 == 1 || n == 0) {
            // Stored on the first failed try only, so repeated lowering by 0.001 doesn't lose the
            // intended level.
            if (!retrying)
                saved = level;
            retrying = true;
            level -= 0.001;
            continue;
        }
        // Largest x comes first, so the front is where the pass enters and the back is where it
        // ends.
        std::stable_sort(crossings.begin(), crossings.end(), [](const detail_PlainTurningLevels::Crossing& a, const detail_PlainTurningLevels::Crossing& b) {
            return a.point.x - b.point.x > kTol;
        });
        // With more than two crossings the blank's are discarded and the profile must supply
        // exactly two. Anything else ends the area with a message, leaving earlier passes in
        // place.
        if (n > 2) {
            crossings.erase(std::remove_if(crossings.begin(), crossings.end(),
                                           [](const detail_PlainTurningLevels::Crossing& c) { return c.owner != 1; }),
                            crossings.end());
            n = crossings.size();
            if (n != 2) {
                ShowRawMaterialMessage(40741, 1010, 200618);
                return 0;
            }
        }
        rxyzcoord_record a = crossings.front().point, b = crossings.back().point;
        a.y = b.y = level;
        OutputLevelPass(a, b);
        level -= depth;
    }
    if (IsGreater(level, lowest))
        flag = 1;
    return 1;
}

void TurningWork::IntoMaterial(double x, double y)
{
    if (op_.m_nPlungeMotion == 1)
        Feed(x, y);
    else
        Rapid(x, y);
}

void TurningWork::OutputLevelPass(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    const rxyzcoord_record cur = CurIn(levelProfile->GetOrientationCode());
    const int code = op_.m_nOrientationCode;
    const double cx = frameClearanceX, sz = op_.m_dSafeApproachZ;
    // This first pass goes to the level's radius before moving along x; the other passes move
    // along x first and then plunge through IntoMaterial.
    if (firstPass != 0 && op_.m_nOperationType == opkind::kContourTurn && op_.m_nToolSide == 2) {
        Rapid(cur.x, a.y);
        Rapid(code == 104 ? a.x + sz : a.x + cx, a.y);
    } else {
        const double x = code == 104 && firstPass == 0 ? a.x + sz : a.x + cx;
        Rapid(x, cur.y);
        IntoMaterial(x, a.y);
    }
    op_.AddFeedRate(op_.m_dRoughFeedRate);
    Feed(b.x, b.y);
    // The rapid retract leaves along the retract vector: at 45 degrees a
    // facing insert whose leading edge leans back further (a trailing edge
    // angle over 45 degrees) runs that edge into the stock it leaves on the
    // axis.
    if (op_.m_nEndOfCutMotion == 1) {
        Rapid(b.x + retractX, b.y + retractY);
    } else if (firstPass != 0) {
        rxyzcoord_record e;
        levelProfile->GetEndPoint(e);
        // OutputProfileSection starts from entryPoint when fromEntry is set, so b is lent to it
        // for the call.
        const rxyzcoord_record savedEntry = entryPoint;
        entryPoint = b;
        OutputProfileSection(e, 1);
        entryPoint = savedEntry;
        Feed(e.x, e.y);
    } else {
        // exitPoint still holds the end of the previous pass here, so the tool follows the profile
        // from b back to it. Updating exitPoint earlier would leave nothing to follow.
        OutputProfileSection(b, 0);
    }
    entryPoint = a;
    firstPass = 0;
    exitPoint = b;
}

int TurningWork::OutputProfileSection(const rxyzcoord_record& p, int fromEntry)
{
    if (levelProfile == nullptr)
        return 0;
    const CContour& profile = *levelProfile;
    const rxyzcoord_record s = fromEntry != 0 ? entryPoint : p;
    const rxyzcoord_record t = fromEntry != 0 ? p : exitPoint;
    if (IsUnsetPoint(s) || IsUnsetPoint(t))
        return 0;
    const auto& list = profile.GetMemberList().Entities();
    // A point on a corner shared by two members is assigned to the earlier one in the list.
    auto sm = detail_PlainTurningLevels::FindHolder(profile, s), tm = detail_PlainTurningLevels::FindHolder(profile, t);
    if (sm == list.end() || tm == list.end())
        return 0;
    const int contourCode = profile.GetOrientationCode();
    if (fromEntry != 0) {
        const rxyzcoord_record cur = CurIn(contourCode);
        Rapid(entryPoint.x, cur.y);
        Feed(entryPoint.x, entryPoint.y);
    }
    if (sm == tm) {
        OutputMember(**sm, t, op_.m_nOrientationCode);
        return 1;
    }
    for (auto it = sm; it != tm; ++it) {
        // The end of the list is reached when the target's member lies before the start's. The
        // first pass accepts that and stops; later passes report it.
        if (it == list.end()) {
            if (firstPass == 0) {
                ShowRawMaterialMessage(40740, 1010, 200621);
                return 0;
            }
            break;
        }
        OutputMember(**it, EndOf(**it), contourCode);
    }
    // The target's own member is not output in this case; OutputLevelPass feeds to the profile end
    // itself.
    if (fromEntry != 0)
        return 1;
    OutputMember(**tm, exitPoint, op_.m_nOrientationCode);
    return 1;
}
