// The threading operation's data, archive, defaults, spindle speed, power
// and post-processor variables.
#include "machining/turning/CMachThread.h"

#include <algorithm>
#include <cmath>

#include "machining/framework/defaults/CTavZezaThreadingDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/TurningPostAdapter.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/database/MetricThreads.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolThread.h"
#include "tools/model/ToolClasses.h"

// Holds the values of one threading operation and works out those that follow from them.
// InitFromDefaults fills a new operation from the previous one or the defaults, TakeTool reads the
// tool's angle and depth limits, and ProposeThread can add a coarse pitch from the picked line.
// Spindle speed, power, post variables and thread form are all computed from these shared fields,
// which must be set first. The tool pointer, tool class, depth limits and first cut depth are not
// archived here, so a loaded operation needs them set again.
TAVO_IMPLEMENT_SERIAL(CMachThread, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachThread::CMachThread() = default;

CMachThread::~CMachThread()
{
    contThread.RemoveAllMembers();
}

// The order of the calls below is the archive's layout. Each helper both reads and writes, so one
// list serves both directions; moving or inserting a call would shift every later value in files
// already saved.
void CMachThread::Serialize(platform::Archive& ar)
{
    CMachiningData::Serialize(ar);
    // Only x and y are stored; z keeps whatever the record already holds.
    auto point = [&ar](rxyzcoord_record& p) {
        if (ar.IsStoring()) {
            ar.WriteDouble(p.x);
            ar.WriteDouble(p.y);
        } else {
            p.x = ar.ReadDouble();
            p.y = ar.ReadDouble();
        }
    };
    auto value = [&ar](double& v) {
        if (ar.IsStoring())
            ar.WriteDouble(v);
        else
            v = ar.ReadDouble();
    };
    auto word = [&ar](std::int32_t& v) {
        if (ar.IsStoring())
            ar.WriteInt32(v);
        else
            v = ar.ReadInt32();
    };
    word(m_nPickedObjectId);
    point(ptFirstPick);
    point(ptSecondPick);
    value(dSafeApproach);
    value(dThreadPitch);
    value(dThreadDepth);
    word(nNumberOfStarts);
    word(nCuttingPasses);
    word(nIdlePasses);
    value(dFinishAllowance);
    value(dEntryDistance);
    value(dExitDistance);
    value(dCuttingSpeed);
    value(dFeed);
    word(nThreadHand);
    value(dLead);
    word(nRetractPosition);
    word(nApproachMode);
    point(ptCutStart);
    point(ptCutEnd);
    point(ptApproach);
    point(ptRetract);
    word(nInfeedMode);
    value(dThreadAngle);
    // Writing always includes this word, but it is read only from schema 8 on. Reading it from an
    // older archive would consume data that belongs to whatever follows, so -1 stands in.
    if (ar.IsStoring())
        ar.WriteInt32(nThreadTypeId);
    else
        nThreadTypeId = GetLoadedSchema() >= 8 ? ar.ReadInt32() : -1;
}

int CMachThread::IsToolSuitable(const CToolData* tool) const
{
    return CMachiningData::IsToolSuitable(tool);
}

// A refused or null tool leaves every field as it was. The pointer is kept without ownership, so
// the tool must outlive its use here.
int CMachThread::TakeTool(const CToolData* tool)
{
    if (tool == nullptr || IsToolSuitable(tool) == 0)
        return 0;
    const CToolData* base = turning_ops::BaseTool(tool);
    nToolClass = base->GetToolClass();
    pTool = tool;
    if (toolclass::IsThreading(nToolClass)) {
        if (const auto* thread = dynamic_cast<const CToolThread*>(base)) {
            dThreadAngle = thread->dThreadAngle;
            dMaxThreadDepth = thread->dMaxThreadDepth;
            dMinDepthOfCut = thread->dMinDepthOfCut;
        }
    }
    // The tool advances one lead per revolution, so the feed equals the lead: 2 starts of pitch
    // 1.5 give 3.0. Starts and pitch must be set before this runs.
    dLead = nNumberOfStarts * dThreadPitch;
    dFeed = dLead;
    return 1;
}

void CMachThread::InitFromDefaults(const CMachThread* previous,
                                   const CTavZezaThreadingDefaults* defaults,
                                   const CToolData* tool, const CWorkSetUp* workSetUp)
{
    // With the same tool number the previous operation's settings carry over and the defaults are
    // ignored. The picked points and the thread angle are not copied.
    if (previous != nullptr && tool != nullptr &&
        previous->GetToolNumber() == tool->nToolNumber) {
        SetName(previous->GetName());
        dSafeApproach = previous->dSafeApproach;
        dThreadPitch = previous->dThreadPitch;
        dThreadDepth = previous->dThreadDepth;
        nNumberOfStarts = previous->nNumberOfStarts;
        nThreadHand = previous->nThreadHand;
        nCuttingPasses = previous->nCuttingPasses;
        nIdlePasses = previous->nIdlePasses;
        dFinishAllowance = previous->dFinishAllowance;
        dEntryDistance = previous->dEntryDistance;
        dExitDistance = previous->dExitDistance;
        dCuttingSpeed = previous->dCuttingSpeed;
        dLead = previous->dLead;
        SetLimitingSpindleSpeed(previous->GetLimitingSpindleSpeed());
        dFeed = previous->dFeed;
        nRetractPosition = previous->nRetractPosition;
        nApproachMode = previous->nApproachMode;
        SetConstantCuttingSpeed(previous->GetConstantCuttingSpeed());
        nInfeedMode = previous->nInfeedMode;
        SetDoNotOutputAsCycle(previous->GetDoNotOutputAsCycle());
        return;
    }
    const int cls = turning_ops::BaseToolClass(tool);
    if (!toolclass::IsThreading(cls))
        return;
    SetName(platform::LoadString(cls == toolclass::kExternalThread ? 25056 : 25057));
    // Pitch, depth and cutting passes are not taken from the defaults; a pitch still at 0 is what
    // lets ProposeThread choose them.
    if (defaults != nullptr) {
        dSafeApproach = defaults->m_dSafeApproach;
        nIdlePasses = defaults->m_nIdlePasses;
        dEntryDistance = defaults->m_dEntryDistance;
        dExitDistance = defaults->m_dExitDistance;
        nRetractPosition = defaults->m_nPositionAfter;
        nInfeedMode = defaults->m_nDepthMode;
        nApproachMode = defaults->m_nApproach;
        SetDoNotOutputAsCycle(defaults->m_nDoNotOutputAsCycle);
    }
    dCuttingSpeed = tool->dCutSpeed;
    if (workSetUp != nullptr)
        SetLimitingSpindleSpeed(workSetUp->m_dLimitingSpindleSpeed);
    nThreadHand = 1;
    // Stands until a later TakeTool replaces it with the threading tool's own angle.
    dThreadAngle = 60.0;
}

void CMachThread::ProposeThread(const CContour& part, const CToolData& tool, int inch)
{
    if (nNumberOfStarts < 1)
        nNumberOfStarts = 1;
    const bool internal = turning_ops::BaseToolClass(&tool) == toolclass::kInternalThread;
    // The pitch alone decides: when it is unset, depth and passes are replaced along with it. If
    // no coarse size matches the diameter, all three stay as they were.
    if (dThreadPitch <= 0.0 && inch == 0) {
        // The bolt's line is its major diameter, the nut's its bore.
        const double a = std::fabs(ptFirstPick.y), b = std::fabs(ptSecondPick.y);
        // Picks at radii 10 and 9 give diameter 20 for an external thread and 18 for an internal
        // one.
        const double diameter = 2.0 * (internal ? std::min(a, b) : std::max(a, b));
        if (const metricthreads::CoarseSize* size = metricthreads::CoarseSizeFor(diameter, internal)) {
            dThreadPitch = size->pitch;
            dThreadDepth = std::round(metricthreads::Depth(size->pitch, internal) * 10000.0) / 10000.0;
            nCuttingPasses = metricthreads::Passes(size->pitch);
        }
    }
    dLead = nNumberOfStarts * dThreadPitch;
    dFeed = dLead;
    FitRunUpAndRunOut(part, tool);
}

void CMachThread::ComputeSpindleSpeed()
{
    // The larger picked radius gives the lower speed, so the cutting speed is not exceeded along a
    // taper. A radius of 0 or less gives speed 0 instead of a division by zero.
    const double r = std::max(ptFirstPick.y, ptSecondPick.y);
    double n = 0.0;
    if (r > 0.0)
        n = dCuttingSpeed * GetSpeedUnitFactor() / (2.0 * r * turning_ops::kPi);
    // The rounded limit is stored back into the operation, and 0 means no limit. A computed 1592
    // with a limit of 1500 becomes 1500.
    const double limit = turning_ops::RoundWhole(GetLimitingSpindleSpeed());
    SetLimitingSpindleSpeed(limit);
    n = turning_ops::RoundWhole(n);
    if (limit != 0.0 && n > limit)
        n = limit;
    m_dSpindleSpeed1 = n;
    m_dSpindleSpeed2 = n;
}

void CMachThread::GetCuttingData(double* feed, double* speed, int) const
{
    if (feed != nullptr)
        *feed = dFeed;
    if (speed != nullptr)
        *speed = dCuttingSpeed;
}

void CMachThread::ComputeCuttingPower(double kc, double efficiency, int ownData, double ownFeed,
                                      double ownSpeed)
{
    const double a = dThreadAngle;
    const double tol = 1e-05;
    double area = 0.0;
    double s = 1.0;
    // At 0 or 180 degrees the tangent and sine formula breaks down, so the chip counts as a
    // rectangle of first cut depth by pitch.
    if (std::fabs(a) < tol || std::fabs(a - 180.0) < tol) {
        area = dFirstCutDepth * dThreadPitch;
    } else {
        const double rad = a * 3.141592653 / 180.0;
        // For 60 degrees and a first cut of 0.3 this gives 0.5 * 0.577 * 0.09, about 0.026.
        area = 0.5 * std::tan(rad / 2.0) * dFirstCutDepth * dFirstCutDepth;
        s = std::sin(rad);
    }
    const double f = ownData != 0 ? ownFeed : dFeed;
    const double v = ownData != 0 ? ownSpeed : dCuttingSpeed;
    // These values would divide by zero or raise a negative base to a fraction; the graph values
    // then keep their earlier contents.
    if (f <= 0.0 || s <= 0.0 || efficiency <= 0.0)
        return;
    // The power term corrects the cutting force for chip thickness and is 1 where s * f equals
    // 0.4; thinner chips raise it.
    const double power = std::pow(0.4 / (s * f), 0.29) * (v * kc * area / 60000.0) / efficiency;
    // The operation's own data sets both graph values, while a record's feed and speed change only
    // the second.
    if (ownData == 0)
        SetGraphValueA(power);
    SetGraphValueB(power);
}

void CMachThread::WritePostVariables(OperationPostVariables& post) const
{
    TurningPostAdapter sink(post);
    SetPostVariables(sink);
}

// The y values go out as radii, not doubled to diameters.
void CMachThread::SetPostVariables(TurningPostVariables& sink) const
{
    sink.SetSysVarValue(52078, dFirstCutDepth);
    sink.SetSysVarValue(52079, dThreadPitch);
    sink.SetSysVarValue(52224, dThreadAngle);
    sink.SetSysVarValue(52225, dEntryDistance);
    sink.SetSysVarPointer(52226, nCuttingPasses);
    sink.SetSysVarValue(52227, dThreadDepth);
    sink.SetSysVarValue(52228, ptCutEnd.y);
    sink.SetSysVarValue(52229, ptCutEnd.x);
    sink.SetSysVarValue(52230, dExitDistance);
    sink.SetSysVarValue(52231, dFinishAllowance);
    sink.SetSysVarPointer(52232, nIdlePasses);
    sink.SetSysVarValue(52233, dMinDepthOfCut);
    sink.SetSysVarValue(52237, ptCutStart.y);
    sink.SetSysVarValue(52238, ptCutStart.x);
}

bool CMachThread::GetThreadForm(ThreadFormValues& values) const
{
    // Without output in the main list or a pitch there is no form to give, and values stays
    // untouched.
    if (GetMainList().GetCount() == 0 || dThreadPitch <= 0.0)
        return false;
    // The thread line without its run-up and run-out.
    const double k = std::fabs(ptCutStart.x - ptCutEnd.x) > 1e-12
                         ? (ptCutStart.y - ptCutEnd.y) / (ptCutStart.x - ptCutEnd.x)
                         : 0.0;
    // Points from the cut's end back to its start, so the same formulas serve both cutting
    // directions.
    const double dir = ptCutStart.x > ptCutEnd.x ? 1.0 : -1.0;
    // The cut runs along the crest line (the major diameter outside, the
    // bore inside); the form stands on the root line a thread depth into
    // the material, where the last pass leaves it.
    const double towardsRoot = nToolClass == toolclass::kInternalThread ? dThreadDepth : -dThreadDepth;
    // With start x 5, entry distance 5 and dir 1 the thread begins at x 0; on a straight external
    // thread at radius 10 with depth 0.9, y becomes 9.1. The slope term keeps a tapered thread on
    // its line.
    values.start = {ptCutStart.x - dir * dEntryDistance,
                    ptCutStart.y - k * dir * dEntryDistance + towardsRoot, 0.0};
    values.end = {ptCutEnd.x + dir * dExitDistance, ptCutEnd.y + k * dir * dExitDistance + towardsRoot,
                  0.0};
    values.pitch = dThreadPitch;
    values.depth = dThreadDepth;
    return true;
}
