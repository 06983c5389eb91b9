#include "machining/turning/TurningOperationSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourChords.h"
#include "geometry/entities/CTavArc.h"
#include "machining/framework/operations/CMachiningBase.h"
#include "machining/turning/CMachContourZeza.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace turning_ops {

void Report(GenerationMessages* messages, const std::string& text, int helpContext)
{
    if (messages != nullptr)
        messages->Report(text, 0x4000, helpContext);
    else
        platform::ShowMessageIdAlt(text, 0x4000, helpContext, 0);
}

std::string FormatWithName(unsigned stringId, const std::string& name)
{
    const std::string format = platform::LoadString(stringId);
    const std::size_t at = format.find("%s");
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + name + format.substr(at + 2);
}

const CToolData* BaseTool(const CToolData* tool)
{
    return EffectiveTool(tool);
}

int BaseToolClass(const CToolData* tool)
{
    const CToolData* base = BaseTool(tool);
    return base != nullptr ? base->GetToolClass() : -1;
}

double RoundWhole(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.lf", value);
    return static_cast<double>(std::atoi(text));
}

}  // namespace turning_ops

namespace detail_TurningOperationSupport {

bool AngleInSpan(double angle, double start, double end)
{
    auto norm = [](double a) {
        a = std::fmod(a, 360.0);
        return a < 0.0 ? a + 360.0 : a;
    };
    const double span = norm(end - start);
    const double at = norm(angle - start);
    if (span < 1e-9)
        return true;  // a full circle
    return at <= span + 1e-7 || at >= 360.0 - 1e-7;
}

// Crossings of the axis-parallel line (vertical: x = c, else y = c) with
// the members; out receives the other coordinate.
void Crossings(const CContour& contour, double c, bool vertical, std::vector<double>& out)
{
    const double tol = 1e-9;
    for (const auto& member : contour.GetMemberList().Entities()) {
        if (member->IsDeleted())
            continue;
        if (member->GetType() == ENTITY_LINE) {
            rxyzcoord_record a{}, b{};
            member->GetStartPoint(a);
            member->GetEndPoint(b);
            const double a1 = vertical ? a.x : a.y;
            const double b1 = vertical ? b.x : b.y;
            const double a2 = vertical ? a.y : a.x;
            const double b2 = vertical ? b.y : b.x;
            if (std::fabs(b1 - a1) < tol)
                continue;  // parallel to the search line
            const double t = (c - a1) / (b1 - a1);
            if (t < -1e-9 || t > 1.0 + 1e-9)
                continue;
            out.push_back(a2 + t * (b2 - a2));
        } else if (member->GetType() == ENTITY_ARC) {
            const arctype_record& arc = static_cast<const CTavArc&>(*member).GetArcData();
            const double centre1 = vertical ? arc.cx : arc.cy;
            const double centre2 = vertical ? arc.cy : arc.cx;
            const double d = c - centre1;
            if (std::fabs(d) > arc.radius + tol)
                continue;
            const double h = std::sqrt(std::max(0.0, arc.radius * arc.radius - d * d));
            for (double sign : {1.0, -1.0}) {
                const double other = centre2 + sign * h;
                const double px = vertical ? c : other;
                const double py = vertical ? other : c;
                const double angle =
                    std::atan2(py - arc.cy, px - arc.cx) * 180.0 / 3.14159265358979323846;
                if (AngleInSpan(angle, arc.start_angle, arc.end_angle))
                    out.push_back(other);
                if (h < tol)
                    break;
            }
        }
    }
}

}  // namespace detail_TurningOperationSupport

namespace turning_ops {

std::vector<double> VerticalCrossings(const CContour& contour, double z)
{
    std::vector<double> out;
    detail_TurningOperationSupport::Crossings(contour, z, true, out);
    return out;
}

std::vector<double> HorizontalCrossings(const CContour& contour, double y)
{
    std::vector<double> out;
    detail_TurningOperationSupport::Crossings(contour, y, false, out);
    return out;
}

bool MemberExtents(const CContour& contour, double& minZ, double& maxZ, double& minY,
                   double& maxY)
{
    bool any = false;
    for (const auto& member : contour.GetMemberList().Entities()) {
        rxyzcoord_record lo{}, hi{};
        if (member->IsDeleted() || member->GetMinCorner(lo) == 0 || member->GetMaxCorner(hi) == 0)
            continue;
        if (!any) {
            minZ = lo.x;
            maxZ = hi.x;
            minY = lo.y;
            maxY = hi.y;
            any = true;
            continue;
        }
        minZ = std::min(minZ, lo.x);
        maxZ = std::max(maxZ, hi.x);
        minY = std::min(minY, lo.y);
        maxY = std::max(maxY, hi.y);
    }
    return any;
}

}  // namespace turning_ops

namespace turning_ops {

std::vector<Chord> ContourChords(const CContour& contour, double sagitta)
{
    return ChordsOfContour(contour, sagitta);
}

double DepthInside(const std::vector<Chord>& chords, const rxyzcoord_record& p)
{
    if (chords.empty())
        return 0.0;
    bool inside = false;
    double nearest = 1e300;
    auto visit = [&](const rxyzcoord_record& a, const rxyzcoord_record& b) {
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x > p.x)
                inside = !inside;
        }
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    };
    for (const Chord& c : chords)
        visit(c.first, c.second);
    // The chain is closed from its end back to its start.
    visit(chords.back().second, chords.front().first);
    return inside ? nearest : 0.0;
}

}  // namespace turning_ops


namespace turning_ops {

double DistanceToChords(const rxyzcoord_record& p, const std::vector<Chord>& chords)
{
    double best = 1e300;
    for (const auto& [a, b] : chords) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

namespace {

// The distance from a point to each chord, in the chords' order.
void DistancesToEach(const rxyzcoord_record& p, const std::vector<Chord>& chords, std::vector<double>& out)
{
    out.resize(chords.size());
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const auto& [a, b] = chords[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        out[i] = std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
    }
}

}  // namespace

namespace detail_TurningOperationSupport {

// The recesses of a drawn profile along the frame's x (the stock above):
// the stretches where the profile stands higher on both sides, as water
// would stand in them, each between its two rims. Only those as a groove,
// a relief or an undercut is made (no wider at the rim than four times
// their depth) are the grooving's: a neck behind a collar is turned.
class Recesses {
public:
    explicit Recesses(const std::vector<Chord>& chords)
    {
        // The profile's columns: its distinct x, each with its highest
        // point (a wall stands at one x from its foot to its top).
        std::vector<double> xs;
        for (const auto& [a, b] : chords) {
            xs.push_back(a.x);
            xs.push_back(b.x);
        }
        std::sort(xs.begin(), xs.end());
        std::vector<double> columns;
        for (double x : xs)
            if (columns.empty() || x - columns.back() > kBelow)
                columns.push_back(x);
        const std::size_t n = columns.size();
        if (n < 3)
            return;
        auto column = [&](double x) {
            return static_cast<std::size_t>(std::lower_bound(columns.begin(), columns.end(), x - kBelow) -
                                            columns.begin());
        };
        std::vector<double> top(n, -1e300);
        // Between column k and k + 1: the highest and lowest the profile
        // runs there (at the gap's ends).
        std::vector<double> gapTop(n - 1, -1e300), gapBottom(n - 1, 1e300);
        for (const auto& [a, b] : chords) {
            const std::size_t ia = column(a.x), ib = column(b.x);
            top[ia] = std::max(top[ia], a.y);
            top[ib] = std::max(top[ib], b.y);
            if (ia == ib)
                continue;
            const rxyzcoord_record& lo = ia < ib ? a : b;
            const rxyzcoord_record& hi = ia < ib ? b : a;
            for (std::size_t k = std::min(ia, ib); k < std::max(ia, ib); ++k)
                for (double x : {columns[k], columns[k + 1]}) {
                    const double y = lo.y + (hi.y - lo.y) * (x - lo.x) / (hi.x - lo.x);
                    gapTop[k] = std::max(gapTop[k], y);
                    gapBottom[k] = std::min(gapBottom[k], y);
                }
        }
        std::vector<double> before(n), after(n);
        double high = -1e300;
        for (std::size_t k = 0; k < n; ++k)
            before[k] = high = std::max(high, top[k]);
        high = -1e300;
        for (std::size_t k = n; k-- > 0;)
            after[k] = high = std::max(high, top[k]);
        // A gap lies under water when the profile across it stays below
        // the lower of the highest points on its two sides; neighbouring
        // gaps under the same level make one recess between two rims.
        for (std::size_t k = 0; k + 1 < n;) {
            const double level = std::min(before[k], after[k + 1]);
            if (!(gapTop[k] < level - kBelow)) {
                ++k;
                continue;
            }
            double bottom = gapBottom[k];
            std::size_t j = k + 1;
            while (j + 1 < n && gapTop[j] < level - kBelow &&
                   std::fabs(std::min(before[j], after[j + 1]) - level) <= kBelow) {
                bottom = std::min(bottom, gapBottom[j]);
                ++j;
            }
            // Its walls run on from the gaps under water up to the rims,
            // the first columns either way that reach the level.
            std::size_t left = k, right = j;
            while (left > 0 && top[left] < level - kBelow)
                --left;
            while (right + 1 < n && top[right] < level - kBelow)
                ++right;
            const Recess r{columns[left], columns[right], level};
            if (r.right - r.left <= 4.0 * (level - bottom))
                recesses_.push_back(r);
            k = j;
        }
    }

    // True when the point lies below the rims of a recess, between them.
    bool Holds(const rxyzcoord_record& p) const { return Find(p) != nullptr; }

    // True when a straight piece lies in one recess all along.
    bool Covers(const rxyzcoord_record& a, const rxyzcoord_record& b) const
    {
        const Recess* r = Find(a);
        return r != nullptr && r == Find(b);
    }

private:
    static constexpr double kBelow = 1e-6;
    struct Recess {
        double left, right, level;
    };

    // The profile's points come through the frame's transforms: a rim's
    // foot may lie a micrometre beside it.
    const Recess* Find(const rxyzcoord_record& p) const
    {
        constexpr double kBeside = 1e-4;
        for (const Recess& r : recesses_)
            if (p.x >= r.left - kBeside && p.x <= r.right + kBeside && p.y < r.level - kBeside)
                return &r;
        return nullptr;
    }

    std::vector<Recess> recesses_;
};

}  // namespace detail_TurningOperationSupport

LeftMaterial MaterialLeftBy(const CContour& drawn, const CContour& followed, const CContour& stock,
                            bool leaveRecesses)
{
    LeftMaterial left;
    std::vector<Chord> targets = ContourChords(followed);
    if (targets.empty())
        return left;
    // The material reaches to the path or to the stock, whichever is nearer:
    // both are chords a point of the drawn profile is measured against.
    const std::vector<Chord> surface = ContourChords(stock);
    targets.insert(targets.end(), surface.begin(), surface.end());

    // Between its ends a drawn chord can lie much farther from the path than
    // at either: a chamfer the insert squares off is left thickest halfway.
    // The distance to one chord is convex along a line, so over a piece of
    // the drawn chord it is at most the larger of its values at the piece's
    // ends; the least of those bounds the nearest distance. A piece whose
    // bound cannot beat the deepest point found by more than the tolerance
    // is done, so a chord the path follows costs its two ends and no more.
    constexpr double kTolerance = 1e-6;
    constexpr int kMaxHalvings = 48;
    struct Piece {
        rxyzcoord_record a, b;
        std::vector<double> da, db;
        int halvings;
    };
    auto nearest = [](const std::vector<double>& d) { return *std::min_element(d.begin(), d.end()); };
    auto bound = [](const Piece& piece) {
        double b = 1e300;
        for (std::size_t i = 0; i < piece.da.size(); ++i)
            b = std::min(b, std::max(piece.da[i], piece.db[i]));
        return b;
    };
    const std::vector<Chord> drawnChords = ContourChords(drawn);
    std::unique_ptr<detail_TurningOperationSupport::Recesses> recesses;
    if (leaveRecesses)
        recesses = std::make_unique<detail_TurningOperationSupport::Recesses>(drawnChords);
    auto consider = [&](const rxyzcoord_record& p, const std::vector<double>& d) {
        if (recesses != nullptr && recesses->Holds(p))
            return;
        const double depth = nearest(d);
        if (depth > left.depth)
            left = {depth, p};
    };

    std::vector<double> atEnd;
    bool haveEnd = false;
    rxyzcoord_record lastEnd{0.0, 0.0, 0.0};
    std::vector<Piece> open;
    for (const auto& [a, b] : drawnChords) {
        Piece whole{a, b, {}, {}, 0};
        // The chain's chords meet end to start: one chord's end is measured once.
        if (haveEnd && a.x == lastEnd.x && a.y == lastEnd.y)
            whole.da = atEnd;
        else
            DistancesToEach(a, targets, whole.da);
        DistancesToEach(b, targets, whole.db);
        consider(a, whole.da);
        consider(b, whole.db);
        atEnd = whole.db;
        lastEnd = b;
        haveEnd = true;
        open.push_back(std::move(whole));
        while (!open.empty()) {
            Piece piece = std::move(open.back());
            open.pop_back();
            if (piece.halvings >= kMaxHalvings || bound(piece) <= left.depth + kTolerance)
                continue;
            if (recesses != nullptr && recesses->Covers(piece.a, piece.b))
                continue;
            const rxyzcoord_record mid{0.5 * (piece.a.x + piece.b.x), 0.5 * (piece.a.y + piece.b.y), 0.0};
            std::vector<double> dm;
            DistancesToEach(mid, targets, dm);
            consider(mid, dm);
            open.push_back({mid, piece.b, dm, std::move(piece.db), piece.halvings + 1});
            open.push_back({piece.a, mid, std::move(piece.da), std::move(dm), piece.halvings + 1});
        }
    }
    return left;
}


}  // namespace turning_ops
