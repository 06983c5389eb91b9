#include "machining/turning/TurningOperationSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geometry/contour/Contour.h"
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
    std::vector<Chord> out;
    for (const auto& member : contour.GetMemberList().Entities()) {
        if (member->GetType() == ENTITY_ARC) {
            const arctype_record& arc = static_cast<const CTavArc&>(*member).GetArcData();
            const double unit = arc.unit == GL_ARC_UNIT_DEGREES ? kDegreesToRadians : 1.0;
            const double a0 = arc.start_angle * unit;
            double a1 = arc.end_angle * unit;
            while (a1 < a0)
                a1 += 2.0 * kPi;
            const double step = arc.radius > sagitta ? 2.0 * std::acos(1.0 - sagitta / arc.radius) : 1.0;
            const int n = std::clamp(static_cast<int>(std::ceil((a1 - a0) / step)), 1, 4096);
            rxyzcoord_record prev{arc.cx + arc.radius * std::cos(a0), arc.cy + arc.radius * std::sin(a0), 0.0};
            for (int i = 1; i <= n; ++i) {
                const double a = a0 + (a1 - a0) * i / n;
                const rxyzcoord_record next{arc.cx + arc.radius * std::cos(a),
                                            arc.cy + arc.radius * std::sin(a), 0.0};
                out.emplace_back(prev, next);
                prev = next;
            }
        } else if (member->GetType() == ENTITY_LINE) {
            rxyzcoord_record a{}, b{};
            member->GetStartPoint(a);
            member->GetEndPoint(b);
            out.emplace_back(a, b);
        }
    }
    return out;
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

LeftMaterial MaterialLeftBy(const CContour& drawn, const CContour& followed, const CContour& stock)
{
    LeftMaterial left;
    const std::vector<Chord> path = ContourChords(followed);
    if (path.empty())
        return left;
    const std::vector<Chord> surface = ContourChords(stock);
    for (const auto& [a, b] : ContourChords(drawn))
        for (const rxyzcoord_record& p : {a, b}) {
            double d = DistanceToChords(p, path);
            if (!surface.empty())
                d = std::min(d, DistanceToChords(p, surface));
            if (d > left.depth)
                left = {d, p};
        }
    return left;
}


}  // namespace turning_ops
