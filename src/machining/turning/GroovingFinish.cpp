// The grooving finishing pass in the canonical frame: the finishing profile
// with its lead lines, prepared into the path of the tool's reference point,
// and cut in two halves that meet in the middle of the groove bottom, the
// corners of a standard groove at their own feed.
#include <algorithm>
#include <cmath>

#include "geometry/math/MathCore.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/GroovingGeometry.h"

namespace detail_GroovingFinish {

using namespace grooving_geometry;

// The unit direction in which the profile leaves the member at its start
// (backward) or at its end (forward).
rxyzcoord_record Outward(const CTavEntity* e, bool atEnd)
{
    // For an arc this is the tangent at the end point, the radius turned a quarter. With the
    // centre at the origin and counter-clockwise travel, the point (1, 0) gives (0, 1).
    rxyzcoord_record dir{};
    if (IsArc(e)) {
        const rxyzcoord_record c = Centre(e);
        const rxyzcoord_record p = atEnd ? End(e) : Start(e);
        const double sign = Orientation(e) == CTavArc::COUNTER_CLOCKWISE ? 1.0 : -1.0;
        dir = {-(p.y - c.y) * sign, (p.x - c.x) * sign, 0.0};
    } else {
        const rxyzcoord_record s = Start(e), t = End(e);
        dir = {t.x - s.x, t.y - s.y, 0.0};
    }
    // Travel at the start points into the member, so it is turned round to lead away from the
    // profile.
    if (!atEnd)
        dir = {-dir.x, -dir.y, 0.0};
    const double length = std::hypot(dir.x, dir.y);
    // A zero-length member has no direction; straight up leads out of the groove in the canonical
    // frame.
    if (length < 1e-12)
        return {0.0, 1.0, 0.0};
    return {dir.x / length, dir.y / length, 0.0};
}

}  // namespace detail_GroovingFinish

// Position counts from 1 at the end where the half being cut begins, so one rule serves both
// halves. Of 7 members the fourth is the middle one, and position 3 is its neighbour from either
// end.
bool CMachGroove::IsCornerMember(int position, int count, bool firstIsLine) const
{
    if (nProfileKind != 1)
        return false;
    if (position == 1 && m_groove.topCorner != 0.0)
        return true;
    if (m_groove.baseCorner == 0.0)
        return false;
    if (count == 5)
        return position == 2;
    if (count == 7)
        return position == 3;
    if (count == 9 && firstIsLine)
        return position == 2 || position == 4 || position == 7 || position == 8;
    return false;
}

void CMachGroove::FinishPass(bool afterRoughing)
{
    namespace d = detail_GroovingFinish;
    // FinishProfile reads the pass kind to choose the finishing feed, so it is set first.
    SetPassKind(1);
    CContour path(contGroove);
    LevelProfile(path);
    // Called for the pBottomEntity it records, without which BuildToolPathProfile returns at once.
    TestGrooveProfile(path);
    BuildToolPathProfile(path);
    const double r = dToolNoseRadius;
    if (bToolRadiusAtEntryExit == 1 && r > 1e-05 && path.GetMemberCount() > 0) {
        const CTavEntity* first = path.GetFirstMember();
        const CTavEntity* last = path.GetLastMember();
        const rxyzcoord_record s = d::Start(first), e = d::End(last);
        const rxyzcoord_record out1 = d::Outward(first, false), out2 = d::Outward(last, true);
        // The lead lines follow the end tangents for one nose radius. A wall falling from (10, 0)
        // with r = 0.4 gets a line from (10, 0.4) to (10, 0), in chain direction.
        path.GetMemberList().Entities().push_front(std::make_unique<CTavLine>(
            rxyzcoord_record{s.x + r * out1.x, s.y + r * out1.y, 0.0}, s));
        path.AppendLineFromPoints(e, {e.x + r * out2.x, e.y + r * out2.y, 0.0});
    }
    {
        // A copy is turned back to the drawing frame, as the diameter is measured there. Heights
        // of 20 and 30 give 50, twice their mean.
        CContour drawing(path);
        drawing.RotateQuarterTurns(2, nGrooveType);
        double low = 0.0, high = 0.0;
        d::HeightRange(drawing, low, high);
        dFinishReferenceDiameter = low + high;
    }
    OffsetByNoseRadius(path);
    // OffsetForMachining takes the two offsets set here, so this call has to come before it.
    SetNoseCentreOffset();
    path.OffsetForMachining(0, dNoseCentreOffsetX, dNoseCentreOffsetY, r, -1);
    // The reversal comes before ShiftForToolWidth, which picks the wall to move by its place
    // before or after the bottom in the chain.
    if (nStartLocation == 0)
        path.Reverse();
    ShiftForToolWidth(path);
    if (afterRoughing)
        AddPassToolChange(dFinishFeed, dFinishCuttingSpeed, 1);
    AddFeedRate(dFinishFeed);
    FinishProfile(path, 1);
    AddEndOfPass();
}

void CMachGroove::FinishProfile(CContour& path, int mode)
{
    namespace d = detail_GroovingFinish;
    const std::vector<CTavEntity*> m = d::Members(path);
    if (m.empty())
        return;
    const int n = static_cast<int>(m.size());
    const CTavEntity* bottom = FindBottomEntity(path);
    rxyzcoord_record mid{};
    if (bottom == nullptr) {
        // Without a bottom member the halves part midway between the two path ends.
        mid = {(d::Start(m.front()).x + d::End(m.back()).x) / 2.0, 0.0, 0.0};
    } else if (!d::IsArc(bottom) || bottom->GetMidPoint(mid) == 0) {
        mid = {(d::Start(bottom).x + d::End(bottom).x) / 2.0, 0.0, 0.0};
    }
    // The vertical line through the middle of the bottom reaches over the
    // whole profile, wherever the groove lies.
    int meet = -1;
    rxyzcoord_record meeting{};
    for (int i = 0; i < n && meet < 0; ++i) {
        // Vertical walls give no hits, so a wall that stands at the middle x is not taken for the
        // meeting member.
        const std::vector<double> hits = d::VerticalHits(m[static_cast<std::size_t>(i)], mid.x);
        if (!hits.empty()) {
            meet = i;
            meeting = {mid.x, hits.front(), 0.0};
        }
    }
    double low = 0.0, high = 0.0;
    d::HeightRange(path, low, high);
    dWorkDepthOfCut = std::fabs(dApproachLevel - (bottom != nullptr ? d::Start(bottom).y : low)) + 20.0;
    const double normal = GetPassKind() == 1 ? dFinishFeed : dRoughFeed;
    const bool firstIsLine = d::IsLine(m.front());
    // A corner changes the feed just for its own move and then puts the normal feed back, so the
    // next member does not inherit it.
    const auto cut = [&](const CTavEntity* e, const rxyzcoord_record& target, bool forward,
                         int position) {
        const bool corner = IsCornerMember(position, n, firstIsLine);
        if (corner)
            AddFeedRate(dCornerFeedFactor * normal);
        if (d::IsArc(e)) {
            const int orientation = d::Orientation(e);
            // A backward half runs the arc the other way round; 3 - orientation exchanges the
            // values 1 and 2.
            ArcTo(target, d::Centre(e), forward ? orientation : 3 - orientation);
        } else {
            FeedTo(target.x, target.y);
        }
        if (corner)
            AddFeedRate(normal);
    };
    const auto half = [&](bool forward) {
        const rxyzcoord_record from = forward ? d::Start(m.front()) : d::End(m.back());
        // In mode 1 a path end above the approach level raises the rapid height, so the tool does
        // not arrive below that end.
        double height = dApproachLevel;
        if (mode == 1 && from.y > height)
            height = from.y;
        RapidTo(from.x, height);
        FeedTo(from.x, from.y);
        // With no meeting point the forward half runs through the whole path, and the backward
        // half is left out below.
        const int stop = meet >= 0 ? meet : (forward ? n - 1 : 0);
        if (forward) {
            for (int i = 0; i <= stop; ++i) {
                const CTavEntity* e = m[static_cast<std::size_t>(i)];
                cut(e, i == meet ? meeting : d::End(e), true, i + 1);
            }
        } else {
            for (int i = n - 1; i >= stop; --i) {
                const CTavEntity* e = m[static_cast<std::size_t>(i)];
                // Of 7 members, index 6 has position 1 here. The meeting member is cut only as far
                // as the point where the first half stopped.
                cut(e, i == meet ? meeting : d::Start(e), false, n - i);
            }
        }
        const rxyzcoord_record at = ToCanonical(GetCurrentPosition());
        RapidTo(at.x, height);
    };
    half(true);
    if (meet >= 0)
        half(false);
}
