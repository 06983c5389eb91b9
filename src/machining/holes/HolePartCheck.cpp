#include "machining/holes/HolePartCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourChords.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachHoleMachining.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolRecords.h"
#include "tools/model/rotating/CToolTap.h"

namespace detail_holePartCheck {

using Chord = std::pair<rxyzcoord_record, rxyzcoord_record>;

// Chords stray at most this far from the arcs they stand for.
constexpr double kSagitta = 1e-4;
// Less than this into the part tells nothing: the drawing is typed to a
// thousandth and a drill of the bore's own diameter cuts nothing.
constexpr double kCutTolerance = 5e-4;
// A crossing this near the axis is the axis itself, not a bore.
constexpr double kOnAxis = 1e-6;
// The internal thread's minor diameter below the nominal, per unit of pitch.
constexpr double kThreadMinorPerPitch = 1.082532;

std::vector<Chord> ChordsOf(const CContour& contour) { return ChordsOfContour(contour, kSagitta); }

// The part on the radial line at z: how often the line crosses the
// contour away from the axis, and the lowest crossing. Odd: the part is
// solid on the axis there; even and not 0: the lowest crossing is the bore.
struct Section {
    int crossings = 0;
    double lowest = 0.0;
};

Section SectionAt(const std::vector<Chord>& chords, double z)
{
    Section s;
    s.lowest = std::numeric_limits<double>::max();
    for (const Chord& c : chords) {
        const rxyzcoord_record& a = c.first;
        const rxyzcoord_record& b = c.second;
        if ((a.x > z) == (b.x > z))
            continue;
        const double y = a.y + (z - a.x) * (b.y - a.y) / (b.x - a.x);
        if (y <= kOnAxis)
            continue;
        ++s.crossings;
        s.lowest = std::min(s.lowest, y);
    }
    return s;
}

// The tool's radius at the height above its tip.
double RadiusAt(const HoleToolProfile& profile, double h)
{
    if (profile.empty())
        return 0.0;
    double r = 0.0;
    bool spanned = false;
    const rxyzcoord_record* top = &profile.front();
    for (std::size_t i = 0; i < profile.size(); ++i) {
        if (profile[i].x >= top->x)
            top = &profile[i];
        if (i == 0)
            continue;
        const rxyzcoord_record& p = profile[i - 1];
        const rxyzcoord_record& q = profile[i];
        const double lo = std::min(p.x, q.x), hi = std::max(p.x, q.x);
        if (h < lo || h > hi)
            continue;
        spanned = true;
        r = std::max(r, hi - lo < 1e-12 ? std::max(p.y, q.y) : p.y + (h - p.x) * (q.y - p.y) / (q.x - p.x));
    }
    return spanned ? r : (h > top->x ? top->y : 0.0);
}

}  // namespace detail_holePartCheck

HoleToolProfile FlatHoleToolProfile(double radius)
{
    return {{0.0, 0.0, 0.0}, {0.0, std::max(radius, 0.0), 0.0}};
}

HoleToolProfile HoleToolProfileOf(const CToolData& tool, double length)
{
    CToolProfileList lines;
    HoleToolProfile profile;
    if (tool.BuildCuttingProfile(&lines, length) != 0) {
        for (const auto& line : lines) {
            rxyzcoord_record a{}, b{};
            line->GetStartPoint(a);
            line->GetEndPoint(b);
            if (profile.empty())
                profile.push_back(a);
            profile.push_back(b);
        }
    }
    return profile.size() >= 2 ? profile : FlatHoleToolProfile(tool.GetDiameter() / 2.0);
}

HolePartCut FindHolePartCut(const CContour& part, const HoleToolProfile& tool, double workFaceZ, double tipZ)
{
    namespace d = detail_holePartCheck;
    if (!(workFaceZ - tipZ > CMachHoleMachining::kTolerance) || tool.empty())
        return {};
    const std::vector<d::Chord> chords = d::ChordsOf(part);
    // Between two of these levels both the bore and the tool change
    // linearly, and the crossings stay the same.
    std::vector<double> levels{workFaceZ, tipZ};
    auto within = [&](double z) { return z > tipZ && z < workFaceZ; };
    for (const d::Chord& c : chords)
        for (double z : {c.first.x, c.second.x})
            if (within(z))
                levels.push_back(z);
    for (const rxyzcoord_record& p : tool)
        if (within(tipZ + p.x))
            levels.push_back(tipZ + p.x);
    std::sort(levels.begin(), levels.end(), std::greater<double>());
    levels.erase(std::unique(levels.begin(), levels.end(), [](double a, double b) { return a - b < 1e-9; }),
                 levels.end());

    bool bore = false;
    for (std::size_t i = 0; i + 1 < levels.size() && !bore; ++i) {
        const d::Section s = d::SectionAt(chords, 0.5 * (levels[i] + levels[i + 1]));
        bore = s.crossings > 0 && s.crossings % 2 == 0;
    }
    if (!bore)
        return {};

    // How far the tool reaches beyond the part's bore at z; the part's bore
    // (0 solid) into boreRadius. False where the part has no material.
    auto excess = [&](double z, double& value, double& boreRadius) {
        const d::Section s = d::SectionAt(chords, z);
        if (s.crossings == 0)
            return false;
        boreRadius = s.crossings % 2 == 1 ? 0.0 : s.lowest;
        value = d::RadiusAt(tool, z - tipZ) - boreRadius;
        return true;
    };
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const double hi = levels[i], lo = levels[i + 1];
        const double inset = std::min(1e-6, (hi - lo) / 4.0);
        const double zTop = hi - inset, zBottom = lo + inset;
        double top = 0.0, bottom = 0.0, boreTop = 0.0, boreBottom = 0.0;
        if (!excess(zTop, top, boreTop) || !excess(zBottom, bottom, boreBottom))
            continue;
        if (!(std::max(top, bottom) > d::kCutTolerance))
            continue;
        // The tool enters the part where its reach beyond the bore passes 0.
        const double t = top > 0.0 ? 0.0 : std::clamp(-top / (bottom - top), 0.0, 1.0);
        HolePartCut cut;
        cut.cuts = true;
        cut.z = t == 0.0 ? hi : zTop + (zBottom - zTop) * t;
        const double at = t == 0.0 ? zTop : cut.z;
        double reach = 0.0, boreRadius = 0.0;
        excess(at, reach, boreRadius);
        cut.toolDiameter = 2.0 * d::RadiusAt(tool, at - tipZ);
        cut.boreDiameter = 2.0 * boreRadius;
        return cut;
    }
    return {};
}

HolePartCut FindHolePartCut(const CContour& part, const CMachHoleMachining& operation, const CToolData& tool,
                            bool diameterMode)
{
    namespace d = detail_holePartCheck;
    const bool finishBore = operation.GetOperationType() == opkind::kFinishBore;
    const double axisRadius = diameterMode ? operation.m_dToolAxisX * 0.5 : operation.m_dToolAxisX;
    if (!finishBore && std::fabs(axisRadius) > CMachHoleMachining::kTolerance)
        return {};
    const ConstHoleOwnFields own = operation.OwnValues();
    double depth = own.toolTipDepth != nullptr ? *own.toolTipDepth : operation.m_dHoleDepth;
    if (const auto* sink = dynamic_cast<const CMachCounterSink*>(&operation))
        depth = sink->CycleTipDepth(&tool);
    if (!(depth > CMachHoleMachining::kTolerance))
        return {};
    HoleToolProfile profile;
    if (finishBore && own.boreDiameter != nullptr)
        profile = FlatHoleToolProfile(*own.boreDiameter / 2.0);
    else if (const auto* tap = dynamic_cast<const CToolTap*>(&tool))
        profile = FlatHoleToolProfile((tap->dDiameter - d::kThreadMinorPerPitch * tap->dThreadPitch) / 2.0);
    else
        profile = HoleToolProfileOf(tool, depth);
    const double workFaceZ = operation.m_dWorkSurfaceZ;
    return FindHolePartCut(part, profile, workFaceZ, workFaceZ - depth);
}

std::string FormatHolePartCut(const std::string& operationName, const HolePartCut& cut)
{
    if (!cut.cuts)
        return {};
    const bool solid = !(cut.boreDiameter > 0.0);
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(solid ? 46101 : 46100).c_str(), operationName.c_str(),
                  cut.z, cut.toolDiameter, cut.boreDiameter);
    return text;
}
