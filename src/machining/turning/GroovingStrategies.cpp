// The grooving roughing methods in the canonical frame: plunges across the
// groove, Deep groove (plunges level by level) and the lateral methods (One
// way and Two way cuts along each level). Every position keeps the insert
// above the profile offset by the allowance (ToolDepthAt), so no method
// cuts into the part; levels below the bottom are raised to it.
#include <algorithm>
#include <cmath>

#include "geometry/entities/CTavEntity.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/TurningOperationSupport.h"

namespace detail_GroovingStrategies {

constexpr double kTol = 1e-05;
// Samples across the groove when a level's ends are searched.
constexpr int kSpanSamples = 400;

}  // namespace detail_GroovingStrategies

void CMachGroove::PlungeRoughing(const Sweep& s, bool exactFit)
{
    namespace d = detail_GroovingStrategies;
    std::vector<double> positions;
    if (exactFit) {
        positions.push_back(s.uMin);
    } else if (s.startSide == 0) {
        for (double u = s.uMin; u < s.uMax - d::kTol; u += s.step)
            positions.push_back(u);
        positions.push_back(s.uMax);
    } else {
        for (double u = s.uMax; u > s.uMin + d::kTol; u -= s.step)
            positions.push_back(u);
        positions.push_back(s.uMin);
    }
    // A standard groove may leave its walls to the finishing pass: the plunge
    // at the start wall, and the last one when it is shorter than a step.
    const bool standard = nProfileKind == 1 || nProfileKind == 2;
    if (standard && !exactFit && bSkipLastPlunge == 1 && positions.size() > 2 &&
        std::fabs(positions.back() - positions[positions.size() - 2]) < s.step - d::kTol)
        positions.pop_back();
    if (standard && !exactFit && bStartAfterFirstWidth == 1 && positions.size() > 1)
        positions.erase(positions.begin());
    for (double u : positions) {
        const double depth = ToolDepthAt(u, s.allowance);
        if (depth >= dApproachLevel - d::kTol)
            continue;
        const double x = RefX(s, u);
        RapidTo(x, dApproachLevel);
        PlungeTo(x, depth, true);
        AddDwell(dDwellSeconds);
        RapidTo(x, dApproachLevel);
    }
}

std::vector<double> CMachGroove::RoughingLevels(const Sweep& s) const
{
    namespace d = detail_GroovingStrategies;
    double bottom = 1e300;
    for (int i = 0; i <= d::kSpanSamples; ++i)
        bottom = std::min(bottom, ToolDepthAt(s.uMin + (s.uMax - s.uMin) * i / d::kSpanSamples,
                                              s.allowance));
    std::vector<double> levels;
    // A depth of cut of 0 would never reach the bottom: the bottom alone.
    if (dDepthOfCut > d::kTol)
        for (double level = dApproachLevel - dDepthOfCut; level > bottom + d::kTol;
             level -= dDepthOfCut)
            levels.push_back(level);
    if (bottom < dApproachLevel - d::kTol)
        levels.push_back(bottom);
    return levels;
}

bool CMachGroove::LevelSpan(const Sweep& s, double level, double& from, double& to) const
{
    namespace d = detail_GroovingStrategies;
    const auto reaches = [&](double u) { return ToolDepthAt(u, s.allowance) <= level + d::kTol; };
    const auto at = [&](int i) { return s.uMin + (s.uMax - s.uMin) * i / d::kSpanSamples; };
    int first = -1, last = -1;
    for (int i = 0; i <= d::kSpanSamples; ++i)
        if (reaches(at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return false;
    // The ends between the samples, by halving toward the profile's wall.
    const auto refine = [&](double inside, double outside) {
        for (int k = 0; k < 40; ++k) {
            const double mid = (inside + outside) / 2.0;
            (reaches(mid) ? inside : outside) = mid;
        }
        return inside;
    };
    double low = at(first), high = at(last);
    if (first > 0)
        low = refine(low, at(first - 1));
    if (last < d::kSpanSamples)
        high = refine(high, at(last + 1));
    from = s.startSide == 0 ? low : high;
    to = s.startSide == 0 ? high : low;
    return true;
}

void CMachGroove::DeepGrooveRoughing(const Sweep& s)
{
    namespace d = detail_GroovingStrategies;
    const std::vector<double> levels = RoughingLevels(s);
    const double dir = s.startSide == 0 ? 1.0 : -1.0;
    double prevLevel = dApproachLevel, curU = 0.0, prevFrom = 0.0, prevTo = 0.0;
    bool first = true;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double level = levels[i];
        const bool last = i + 1 == levels.size();
        double from = 0.0, to = 0.0;
        if (!LevelSpan(s, level, from, to))
            continue;
        const double top = first ? dApproachLevel : prevLevel + dRetractDistance;
        if (first) {
            RapidTo(RefX(s, from), dApproachLevel);
        } else {
            RapidTo(RefX(s, curU), top);
            if (std::fabs(from - curU) > dRetractDistance) {
                // Back toward the start side, kept within the cleared level.
                const double back = std::clamp(from - dir * dRetractDistance,
                                               std::min(prevFrom, prevTo), std::max(prevFrom, prevTo));
                RapidTo(RefX(s, back), top);
            }
            FeedTo(RefX(s, from), top);
        }
        FeedTo(RefX(s, from), level);
        if (last)
            AddDwell(dDwellSeconds);
        // The plunges of the level: rapid above, feed down, rapid back up.
        double u = from;
        while (dir * (to - u) > d::kTol) {
            u = dir * (to - (u + dir * s.step)) > d::kTol ? u + dir * s.step : to;
            RapidTo(ToCanonical(GetCurrentPosition()).x, top);
            RapidTo(RefX(s, u), top);
            FeedTo(RefX(s, u), level);
            if (last)
                AddDwell(dDwellSeconds);
        }
        prevLevel = level;
        prevFrom = from;
        prevTo = to;
        curU = to;
        first = false;
    }
    if (!first)
        RapidTo(RefX(s, curU), dApproachLevel);
}

double CMachGroove::LateralLift(bool twoWay) const
{
    if (!twoWay)
        return dRetractDistance;
    double lift = dLateralRetract;
    if (nProfileKind == 1 || nProfileKind == 2) {
        const double room = m_groove.baseWidth - 2.0 * dFinishAllowance;
        if (std::fabs(room - dToolWidth) < detail_GroovingStrategies::kTol)
            return 0.0;
        if (nProfileKind == 1 && m_groove.sideAngle == 0.0)
            lift = std::min(lift, std::fabs(dToolWidth - room));
    }
    return lift;
}

void CMachGroove::LateralRoughing(const Sweep& s, bool twoWay)
{
    const std::vector<double> levels = RoughingLevels(s);
    const double lift = LateralLift(twoWay);
    double prevLevel = dApproachLevel, curU = 0.0;
    bool first = true;
    int cut = 0;
    for (double level : levels) {
        double from = 0.0, to = 0.0;
        if (!LevelSpan(s, level, from, to))
            continue;
        if (twoWay && cut % 2 == 1)
            std::swap(from, to);
        if (first) {
            RapidTo(RefX(s, from), dApproachLevel);
        } else {
            const double lifted = prevLevel + lift;
            FeedTo(RefX(s, curU), lifted);
            if (std::fabs(from - curU) > lift && lift > 0.0) {
                // Rapid back over the cleared level, the last bit at feed.
                const double toward = from < curU ? 1.0 : -1.0;
                RapidTo(RefX(s, from + toward * lift), lifted);
            }
            FeedTo(RefX(s, from), lifted);
        }
        FeedTo(RefX(s, from), level);
        FeedTo(RefX(s, to), level);
        prevLevel = level;
        curU = to;
        first = false;
        ++cut;
    }
    if (!first)
        RapidTo(RefX(s, curU), dApproachLevel);
}

std::vector<std::pair<double, double>> CMachGroove::CornerRanges() const
{
    std::vector<std::pair<double, double>> ranges;
    if (nProfileKind != 1)
        return ranges;
    std::vector<const CTavEntity*> members;
    for (const auto& member : contGroove.GetMemberList().Entities())
        if (!member->IsDeleted())
            members.push_back(member.get());
    const int n = static_cast<int>(members.size());
    std::vector<int> positions;  // 1-based, counted from either end
    if (m_groove.topCorner != 0.0)
        positions.push_back(1);
    if (m_groove.baseCorner != 0.0) {
        if (n == 5)
            positions.push_back(2);
        else if (n == 7)
            positions.push_back(3);
        else if (n == 9 && members[0]->GetType() == ENTITY_LINE)
            positions.insert(positions.end(), {2, 4, 7, 8});
    }
    for (int p : positions) {
        for (int index : {p - 1, n - p}) {
            if (index < 0 || index >= n)
                continue;
            rxyzcoord_record a{}, b{};
            members[static_cast<std::size_t>(index)]->GetStartPoint(a);
            members[static_cast<std::size_t>(index)]->GetEndPoint(b);
            ranges.emplace_back(std::min(a.x, b.x), std::max(a.x, b.x));
        }
    }
    return ranges;
}

int CMachGroove::CheckRawMaterial(double allowance, const CContour& profile,
                                  const CContour& blank) const
{
    namespace d = detail_GroovingStrategies;
    CContour groove(profile), stock(blank);
    if (groove.GetMemberCount() == 0)
        return 0;
    groove.RotateQuarterTurns(1, nGrooveType);
    stock.RotateQuarterTurns(1, nGrooveType);
    rxyzcoord_record s{}, e{};
    groove.GetStartPoint(s);
    groove.GetEndPoint(e);
    const double inward = s.x < e.x ? 1.0 : -1.0;
    const std::pair<rxyzcoord_record, double> ends[] = {{s, inward}, {e, -inward}};
    for (const auto& [p, toward] : ends) {
        const double x = p.x + toward * allowance;
        bool found = false;
        for (double y : turning_ops::VerticalCrossings(stock, x))
            if (y >= p.y - d::kTol)
                found = true;
        if (!found)
            return 0;
    }
    return 1;
}
