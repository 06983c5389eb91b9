// The stock the bar holds beyond the outermost roughing pass along the part.
// The passes are offsets of the profile, so the outermost one lies a total
// depth off it wherever the bar stands: along a neck between two collars,
// or over a shaft in a thick bar, it took everything above it at once, 7 to
// 8 mm with a depth of cut of 1. That stock is taken down first in levels
// of the depth of cut, each level running as far as the stock stands above
// the pass: from beside the stock where the tool comes in along the pass's
// start, or off the pass where it comes down through the level's height.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "geometry/drawing/OrientTransforms.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/PlainTurningShared.h"
#include "machining/turning/TurningOperationSupport.h"
#include "platform/base/StringTable.h"

namespace detail_MultipassLevels {

using Pt = rxyzcoord_record;
struct Seg {
    Pt a, b;
};

constexpr double kOn = 1e-4;  // a point this near the pass lies on it
// The tool goes back along a level just cut this far clear of its floor,
// rising from the level's far end: straight back along the floor it rubs
// the face it cut.
constexpr double kLift = 0.01;

// The contour's members as straight pieces in the frame it is drawn in; the
// stock is taken into the frame first (code not 0) and closed.
std::vector<Seg> Pieces(const CContour& contour, int code, bool close)
{
    std::vector<Seg> out;
    for (turning_ops::Chord c : turning_ops::ContourChords(contour, 1e-3)) {
        if (code != 0) {
            OrientPoint(code, 1, c.first);
            OrientPoint(code, 1, c.second);
        }
        out.push_back({c.first, c.second});
    }
    if (close && !out.empty()) {
        const Pt a = out.back().b, b = out.front().a;
        if (std::hypot(a.x - b.x, a.y - b.y) > 1e-9)
            out.push_back({a, b});
    }
    return out;
}

// Where the horizontal line at y meets the pieces (the ends of a piece
// lying on it both).
void CrossingsAt(const std::vector<Seg>& pieces, double y, std::vector<double>& xs)
{
    for (const Seg& s : pieces) {
        const double da = s.a.y - y, db = s.b.y - y;
        if (da * db > 0.0)
            continue;
        if (std::fabs(s.b.y - s.a.y) < 1e-12) {
            xs.push_back(s.a.x);
            xs.push_back(s.b.x);
            continue;
        }
        xs.push_back(s.a.x + (s.b.x - s.a.x) * (y - s.a.y) / (s.b.y - s.a.y));
    }
}

// The heights at which the vertical line at x meets the pieces.
std::vector<double> HeightsAt(const std::vector<Seg>& pieces, double x)
{
    std::vector<double> ys;
    for (const Seg& s : pieces) {
        if ((s.a.x > x) == (s.b.x > x))
            continue;
        ys.push_back(s.a.y + (s.b.y - s.a.y) * (x - s.a.x) / (s.b.x - s.a.x));
    }
    return ys;
}

// Even-odd: the point lies in the region the closed pieces bound.
bool Inside(const std::vector<Seg>& closed, double x, double y)
{
    bool in = false;
    for (const Seg& s : closed)
        if ((s.a.y > y) != (s.b.y > y) && x < s.a.x + (s.b.x - s.a.x) * (y - s.a.y) / (s.b.y - s.a.y))
            in = !in;
    return in;
}

// The point lies beyond the pass (on the stock's side of it): straight
// below it the pass runs an odd number of times.
bool Beyond(const std::vector<Seg>& pass, double x, double y)
{
    int below = 0;
    for (double h : HeightsAt(pass, x))
        if (h < y - 1e-7)
            ++below;
    return below % 2 == 1;
}

// The highest point of the pass straight below (x, y); lowest() when none.
double PassBelow(const std::vector<Seg>& pass, double x, double y)
{
    double best = std::numeric_limits<double>::lowest();
    for (double h : HeightsAt(pass, x))
        if (h < y + 1e-7)
            best = std::max(best, h);
    return best;
}

struct Span {
    double from, to;  // from > to: the tool feeds towards smaller x
};

// The spans of the level (the reference point at y, the nose's lowest point
// at nose) that lie beyond the pass and in the stock.
std::vector<Span> SpansAt(const std::vector<Seg>& pass, const std::vector<Seg>& stock, double y, double nose)
{
    // Beyond the pass's ends nothing lies beyond it, whatever its height.
    std::vector<double> xs;
    for (const Seg& piece : pass) {
        xs.push_back(piece.a.x);
        xs.push_back(piece.b.x);
    }
    CrossingsAt(pass, y, xs);
    CrossingsAt(stock, nose, xs);
    std::sort(xs.begin(), xs.end());
    std::vector<Span> spans;
    bool open = false;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double lo = xs[i], hi = xs[i + 1];
        if (hi - lo <= 1e-6)
            continue;
        const bool take = Beyond(pass, 0.5 * (lo + hi), y) && Inside(stock, 0.5 * (lo + hi), nose);
        if (take && open && std::fabs(spans.back().to - lo) < 1e-6)
            spans.back().to = hi;
        else if (take)
            spans.push_back({lo, hi});
        open = take;
    }
    for (Span& s : spans)
        std::swap(s.from, s.to);
    return spans;
}

// Where the pass first comes down through the level at y, going back from
// `at` towards larger x; 1e300 when it never does.
double PassBehind(const std::vector<Seg>& pass, double y, double at)
{
    std::vector<double> xs;
    CrossingsAt(pass, y, xs);
    double behind = 1e300;
    for (double x : xs)
        if (x > at)
            behind = std::min(behind, x);
    return behind;
}

// Where the level at y, fed on from `at`, first meets the pass or the end of
// the pass's span (at itself when it lies there); lowest() when it meets
// neither.
double PassAhead(const std::vector<Seg>& pass, double y, double at)
{
    std::vector<double> xs;
    for (const Seg& piece : pass) {
        xs.push_back(piece.a.x);
        xs.push_back(piece.b.x);
    }
    CrossingsAt(pass, y, xs);
    double ahead = std::numeric_limits<double>::lowest();
    for (double x : xs)
        if (x < at + 1e-6)
            ahead = std::max(ahead, x);
    return ahead;
}

// The most stock standing over the pass below the span, measured from the
// nose's lowest point on the pass.
double ThickestOver(const std::vector<Seg>& pass, const std::vector<Seg>& stock, const Span& span, double y,
                    double lift, Pt& where)
{
    double thickest = 0.0;
    const int n = std::clamp(static_cast<int>((span.from - span.to) / 0.1), 2, 2000);
    for (int i = 0; i <= n; ++i) {
        const double x = span.to + (span.from - span.to) * i / n;
        const double floor = PassBelow(pass, x, y);
        if (floor == std::numeric_limits<double>::lowest())
            continue;
        double top = std::numeric_limits<double>::lowest();
        for (double h : HeightsAt(stock, x))
            top = std::max(top, h);
        if (top - (floor - lift) > thickest) {
            thickest = top - (floor - lift);
            where = {x, floor - lift, 0.0};
        }
    }
    return thickest;
}

}  // namespace detail_MultipassLevels

using namespace plainturning;

void CMachMultipass::PlanLevelsBeyond(const CContour& passIn)
{
    namespace d = detail_MultipassLevels;
    m_WayInLevels.clear();
    m_LevelsOffThePass.clear();
    m_dLeftBeyond = 0.0;
    const double depth = m_dDepthOfCut;
    rxyzcoord_record s;
    if (!(depth > 0.0) || m_nAreaShape == 1 || passIn.GetStartPoint(s) == 0)
        return;
    // The way in runs level with the pass's start from beside the stock.
    // Where the pass turns back over itself (a join along the axis at its
    // end, taken back over the area), what it runs along from there lies
    // over its own cut, not between it and the bar.
    CContour upToTheTurn(passIn);
    auto& members = upToTheTurn.GetMemberList().Entities();
    members.erase(std::find_if(members.begin(), members.end(),
                               [](const auto& member) { return EndOf(*member).x > StartOf(*member).x + 1e-6; }),
                  members.end());
    std::vector<d::Seg> pass = d::Pieces(upToTheTurn, 0, false);
    if (pass.empty())
        return;
    const std::vector<d::Seg> drawn = pass;
    pass.insert(pass.begin(), d::Seg{{s.x + 1e6, s.y, 0.0}, s});
    const std::vector<d::Seg> stock = d::Pieces(m_BlankSection, m_nOrientationCode, true);
    const double lift = ReferencePointAboveTheNose();
    double low = std::numeric_limits<double>::max(), left = std::numeric_limits<double>::max();
    for (const d::Seg& piece : pass) {
        low = std::min({low, piece.a.y, piece.b.y});
        left = std::min({left, piece.a.x, piece.b.x});
    }
    double top = std::numeric_limits<double>::lowest();
    for (const d::Seg& piece : stock)
        for (const d::Pt& p : {piece.a, piece.b})
            if (p.x >= left)
                top = std::max(top, p.y);
    // No stock stands beside the pass (the bar ends before the pass's far
    // end): there is nothing for a level to take, and no top to count the
    // levels from.
    if (!(top > std::numeric_limits<double>::lowest()))
        return;
    // Levels one depth of cut apart, level with the pass's start as the
    // levels on the way in are: the highest takes no more than a depth of
    // cut off the stock, the pass itself the last. Counted in doubles: only
    // a count a plan can hold becomes an int.
    const double highestLevel = std::ceil((top + lift - s.y) / depth - 1e-05) - 1.0;
    const double lowestLevel = std::floor((low - s.y) / depth + 1e-09) + 1.0;
    if (!(highestLevel >= lowestLevel) || highestLevel - lowestLevel > 1000.0 || std::fabs(highestLevel) > 1e6 ||
        std::fabs(lowestLevel) > 1e6)
        return;
    const int highest = static_cast<int>(highestLevel);
    const int lowest = static_cast<int>(lowestLevel);
    for (int k = highest; k >= lowest; --k) {
        const double y = s.y + k * depth;
        for (const d::Span& span : d::SpansAt(pass, stock, y, y - lift)) {
            d::Pt where{};
            const double thickest = d::ThickestOver(pass, stock, span, y, lift, where);
            // Where the pass takes no more than a depth of cut, it takes
            // it by itself.
            if (thickest <= depth + 5e-04)
                continue;
            // A level that ends where the stock ends runs on until the
            // nose is clear of it, short of the pass: stopped at the
            // stock's edge, the nose left a fillet of it for the next cut.
            const double to = std::max(span.to - m_dNoseRadius - d::kLift, d::PassAhead(pass, y, span.to));
            LevelBeyond level{y, span.from, std::min(span.to, to), thickest, where};
            // From the span on, the level runs beyond the pass (through the
            // air where the stock stands lower) until the pass comes down
            // through it: the tool leaves the pass there. Where it never
            // does, the level runs out beside the stock, the tool's way in.
            const double entry = d::PassBehind(drawn, y, span.from - d::kOn);
            std::vector<LevelBeyond>& into = entry < 1e300 ? m_LevelsOffThePass : m_WayInLevels;
            level.from = entry < 1e300 ? entry : s.x;
            // One feed takes every span it runs through.
            if (!into.empty() && std::fabs(into.back().y - y) < 1e-9 &&
                std::fabs(into.back().from - level.from) < d::kOn) {
                into.back().to = std::min(into.back().to, level.to);
                if (level.thickest > into.back().thickest) {
                    into.back().thickest = level.thickest;
                    into.back().at = level.at;
                }
                continue;
            }
            into.push_back(level);
        }
    }
}

void CMachMultipass::CutWayInLevels(const rxyzcoord_record& start, double x0, double from)
{
    TurningWork& work = Work();
    // The rapids run down the clear column at x0 and back along the level
    // just cut, where the insert has been.
    work.Rapid(x0, std::max(from, m_WayInLevels.front().y));
    for (const LevelBeyond& level : m_WayInLevels) {
        RapidInFrame(x0, level.y);
        work.Feed(level.to, level.y);
        RapidInFrame(x0, level.y + detail_MultipassLevels::kLift);
    }
    RapidInFrame(x0, start.y);
    // The passes after this one cut the way in no deeper than this pass.
    m_bApproachCut = true;
    m_dApproachCut = start.y - ReferencePointAboveTheNose();
    m_WayInLevels.clear();
}

void CMachMultipass::OutputPassWithLevels(const CContour& passIn)
{
    namespace d = detail_MultipassLevels;
    TurningWork& work = Work();
    CContour pass(passIn);
    std::vector<LevelBeyond> levels;
    for (LevelBeyond level : m_LevelsOffThePass) {
        // The pass is cut where it comes down through the level: the
        // level's start was found on its chords.
        const rxyzcoord_record want{level.from, level.y, 0.0};
        rxyzcoord_record at{};
        CTavEntity* on = nullptr;
        double nearest = 0.05;
        bool found = false;
        for (const auto& member : pass.GetMemberList().Entities()) {
            for (const rxyzcoord_record& end : {StartOf(*member), EndOf(*member)})
                if (std::hypot(end.x - want.x, end.y - want.y) < nearest) {
                    nearest = std::hypot(end.x - want.x, end.y - want.y);
                    at = end;
                    on = nullptr;
                    found = true;
                }
            rxyzcoord_record hits[2];
            const int n = LineMeetsMember(*member, want, 1.0, 0.0, hits);
            for (int i = 0; i < n && i < 2; ++i)
                if (std::hypot(hits[i].x - want.x, hits[i].y - want.y) < nearest) {
                    nearest = std::hypot(hits[i].x - want.x, hits[i].y - want.y);
                    at = hits[i];
                    on = member.get();
                    found = true;
                }
        }
        // A level whose start the trimmed pass no longer reaches stays.
        if (!found) {
            LeaveLevel(level);
            continue;
        }
        at.z = 0.0;
        if (on != nullptr)
            pass.SplitMemberAt(on, at);
        level.from = at.x;
        level.y = at.y;
        levels.push_back(level);
    }
    m_LevelsOffThePass.clear();
    auto off = [&](const rxyzcoord_record& at) {
        for (const LevelBeyond& level : levels) {
            if (!SameXY(at, {level.from, level.y, 0.0}))
                continue;
            work.Feed(level.to, level.y);
            rxyzcoord_record p{level.from, level.y + d::kLift, 0.0};
            OrientPoint(m_nOrientationCode, 2, p);
            CMachiningData::AddRapidXZ(p.x, p.y);
            work.Feed(level.from, level.y);
        }
    };
    const auto& members = pass.GetMemberList().Entities();
    if (members.empty())
        return;
    const rxyzcoord_record first = StartOf(*members.front());
    work.Feed(first.x, first.y);
    off(first);
    for (const auto& member : members) {
        if (member->GetType() != ENTITY_LINE && member->GetType() != ENTITY_ARC)
            continue;
        const rxyzcoord_record end = EndOf(*member);
        work.OutputMember(*member, end, pass.GetOrientationCode());
        off(end);
    }
}

void CMachMultipass::LeaveLevel(const LevelBeyond& level)
{
    if (level.thickest <= m_dLeftBeyond)
        return;
    m_dLeftBeyond = level.thickest;
    m_LeftBeyondAt = level.at;
}

std::string CMachMultipass::LeftBeyondText() const
{
    if (m_dLeftBeyond <= 0.0)
        return "";
    rxyzcoord_record at = m_LeftBeyondAt;
    OrientPoint(m_nOrientationCode, 2, at);
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45997).c_str(), GetName().c_str(), m_dLeftBeyond, at.x,
                  2.0 * std::fabs(at.y));
    return text;
}
