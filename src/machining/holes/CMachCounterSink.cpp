#include "machining/holes/CMachCounterSink.h"

#include <cmath>
#include <string>

#include "geometry/entities/CTavLine.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolRecords.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_CMachCounterSink {

// The axial distance from the tool's point at which its cutting profile
// first reaches the radius; 0 when it never does.
double ProfileDepthAtRadius(const CToolData& tool, double radius)
{
    CToolProfileList profile;
    if (tool.BuildCuttingProfile(&profile, 0.0) == 0)
        return 0.0;
    for (const auto& member : profile) {
        const auto* line = dynamic_cast<const CTavLine*>(member.get());
        if (line == nullptr)
            continue;
        const rxyzcoord_record& a = line->StartPoint();
        const rxyzcoord_record& b = line->EndPoint();
        if (b.y - a.y < 1e-9 || radius < a.y || radius > b.y)
            continue;
        return a.x + (radius - a.y) * (b.x - a.x) / (b.y - a.y);
    }
    return 0.0;
}

// The depth at which the tool cuts the chamfer diameter, as the page takes
// it for a countersink and a drill; any other tool (a centre drill) by the
// profile it cuts.
double DepthAtChamferDiameter(const CToolData& tool, double diameter)
{
    if (const auto* sink = dynamic_cast<const CToolCountersink*>(&tool))
        return sink->GetDepthAtDiameter(diameter);
    if (const auto* drill = dynamic_cast<const CToolDrill*>(&tool))
        return drill->GetTipLengthAtDiameter(diameter);
    return ProfileDepthAtRadius(tool, diameter / 2.0);
}

std::string FormatNoDepth(const std::string& name)
{
    return "The operation " + name +
           " has no tool tip depth, and its tool reaches no chamfer diameter to take one from: give the tool tip "
           "depth.";
}

}  // namespace detail_CMachCounterSink

TAVO_IMPLEMENT_SERIAL(CMachCounterSink, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachCounterSink::CMachCounterSink() = default;

CMachCounterSink::~CMachCounterSink() = default;

void CMachCounterSink::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    SerializeTipAndDwell(ar, m_dToolTipDepth, m_dDwellAtBottom, m_nDwellUnit, 2);
}

HoleOwnFields CMachCounterSink::OwnFields()
{
    HoleOwnFields f;
    f.toolTipDepth = &m_dToolTipDepth;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.dwellUnit = &m_nDwellUnit;
    f.dwellSeconds = &m_dDwellSeconds;
    return f;
}

void CMachCounterSink::SetDefaults(const CMachHoleMachining* previous,
                                   const CTavDefaults* defaults, const CToolData* tool,
                                   const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    TakeSinkValues(previous, defaults);
    SetName(platform::LoadString(25184));
}

void CMachCounterSink::TakeSinkValues(const CMachHoleMachining* previous,
                                      const CTavDefaults* defaults)
{
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        const ConstHoleOwnFields last = same->OwnValues();
        m_dDwellAtBottom = *last.dwellAtBottom;
        m_dToolTipDepth = *last.toolTipDepth;
        m_nDwellUnit = *last.dwellUnit;
        SetNoCycle(same->GetNoCycle());
    } else if (const auto* d = dynamic_cast<const CTavSinkFieldsDefaults*>(defaults)) {
        m_dDwellAtBottom = d->m_dDwell;
        m_nDwellUnit = d->m_nDwellMode;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
        m_dToolTipDepth = 0.0;
        // Stored by the countersink page's Save as default; without them the
        // tool would come at rapid onto the work face.
        m_dSafeApproach = d->m_dSafeApproach;
        m_nApproachMode = d->m_nApproach;
    }
}

void CMachCounterSink::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    SetDepthAndDwellVariables(post, m_dToolTipDepth > kTolerance ? m_dToolTipDepth : m_dCycleTipDepth,
                              m_dDwellSeconds);
}

double CMachCounterSink::CycleTipDepth(const CToolData* tool) const
{
    if (m_dToolTipDepth > kTolerance)
        return m_dToolTipDepth;
    if (tool == nullptr || !(m_dHoleDepth > kTolerance))
        return 0.0;
    const double depth = detail_CMachCounterSink::DepthAtChamferDiameter(*tool, m_dHoleDepth);
    return std::isfinite(depth) && depth > kTolerance ? depth : 0.0;
}

int CMachCounterSink::WriteCycle(CToolpathContext& context)
{
    double speed = 0.0;
    if (m_nDwellUnit == 1 && m_dDwellAtBottom != 0.0 && context.tool != nullptr &&
        context.tool->GetDiameter() > 0.0) {
        const bool inch = context.workSetUp != nullptr && context.workSetUp->m_nUnits != 0;
        speed = m_dCuttingSpeed * (inch ? 12.0 : 1000.0) / (context.tool->GetDiameter() * 3.14159);
    }
    // A cycle to the work face drills nothing: without a tool tip depth the
    // depth is where the tool cuts the chamfer diameter, else there is none.
    m_dCycleTipDepth = CycleTipDepth(context.tool);
    if (m_dCycleTipDepth <= 0.0) {
        Report(detail_CMachCounterSink::FormatNoDepth(GetName()), platform::MB_OK, 0);
        return 0;
    }
    m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, m_nDwellUnit, speed);
    m_currentPosition.z = kUnset;
    WriteFeedDwellRetract(m_dCycleTipDepth, m_dDwellSeconds);
    return 1;
}
