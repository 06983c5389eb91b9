#include "documents/TimeStudyItems.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/kinds/OperationKind.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationStepping.h"
#include "machining/framework/operations/SimulationTimes.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSMFeedMode.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMStartOfOperation.h"
#include "machining/motions/CSMiscFunction.h"
#include "machining/motions/CSingleMotion.h"
#include "machining/motions/CSubProgram.h"
#include "machining/motions/CSubprogramCall.h"
#include "tools/model/CToolData.h"

namespace detail_timestudyitems {

void FillMotion(TimeStudyItem& item, const CSingleMotion& m, const COperationList& list)
{
    item.kind = TimeStudyItem::SingleMotion;
    item.type = m.GetMotionType();
    switch (item.type) {
    case TimeStudyItem::SpindleSpeed: {
        const auto& s = static_cast<const CSMSpindleSpeed&>(m);
        item.speed = s.GetSpeed();
        item.constantCuttingSpeed = s.GetConstantCuttingSpeed();
        item.motionCuttingSpeed = s.GetCuttingSpeed();
        break;
    }
    case TimeStudyItem::SubprogramCall: {
        const auto* call = dynamic_cast<const CSubprogramCall*>(&m);
        const CSubProgram* called = call != nullptr ? call->FindSubProgram() : nullptr;
        item.name = called != nullptr ? called->GetName() : m.GetName();
        break;
    }
    case TimeStudyItem::FeedRate: item.feedRate = static_cast<const CSMFeedRate&>(m).GetFeedRate(); break;
    case TimeStudyItem::FeedMode: item.feedMode = static_cast<const CSMFeedMode&>(m).GetFeedMode(); break;
    case TimeStudyItem::MiscFunction: item.function = static_cast<const CSMiscFunction&>(m).GetFunction(); break;
    case TimeStudyItem::StartOfOperation:
        item.name = static_cast<const CSMStartOfOperation&>(m).GetOperationName();
        break;
    case TimeStudyItem::Linear:
    case TimeStudyItem::Circular: item.ownFeed = m.GetMotionFeedRate(); break;
    case TimeStudyItem::ToolChange:
        // The tool motion names its tool by its item number.
        if (const CToolData* tool = list.FindTool(m.GetItemNumber())) {
            item.toolFound = true;
            item.changeToolId = tool->GetToolId();
            item.changeToolNumber = m.GetItemNumber();
        }
        break;
    default: break;
    }
}

// Of the feeds an operation's toolpath sets in its passes of one kind (0
// roughing, 1 finishing, as its tool changes mark them), the one the
// longest part of their feed motions runs at; `own` where no feed runs
// more of them than it does.
double FeedOfMostOfThePasses(const CMachiningData& op, int passKind, double own)
{
    std::vector<std::pair<double, double>> fed;  // feed, length fed at it
    double feed = own;
    int pass = 0;
    rxyzcoord_record at = op.GetStartPosition();
    for (const auto& record : op.GetMainList()) {
        const rxyzcoord_record end = record->ComputeEndPoint(at);
        const int type = record->GetType();
        if (type == CL_FEED_RATE) {
            feed = static_cast<const CCLFeedRate&>(*record).GetFeed();
        } else if (type == CL_TOOL_CHANGE) {
            pass = static_cast<const CCLToolChange&>(*record).GetPassKind();
        } else if ((type == CL_LINEAR || type == CL_CIRCULAR) && pass == passKind) {
            const double length = std::hypot(end.x - at.x, end.y - at.y);
            auto it = std::find_if(fed.begin(), fed.end(), [feed](const auto& f) { return f.first == feed; });
            if (it == fed.end())
                fed.push_back({feed, length});
            else
                it->second += length;
        }
        at = end;
    }
    double best = own, most = 0.0;
    for (const auto& [f, length] : fed)
        if (f == own)
            most = length;
    for (const auto& [f, length] : fed)
        if (length > most + 1e-9) {
            best = f;
            most = length;
        }
    return best;
}

// The operation's own cutting values for the process it runs.
void FillOperation(TimeStudyItem& item, const CMachiningData& op, const CMachineTimeData& machine)
{
    item.kind = TimeStudyItem::Operation;
    item.type = op.GetOperationType();
    item.name = op.GetName();
    item.toolNumber = op.GetToolNumber();
    op.GetCuttingData(&item.feed, &item.cuttingSpeed, -1);
    // A groove plunges its first plunge at a feed of its own: a groove
    // cut in one plunge runs nothing at the roughing feed, and its line
    // showed F0.08 where the program plunges at F0.04. The line shows the
    // feed the program runs most of the process's plunging at.
    if (item.type == opkind::kGrooveRadial || item.type == opkind::kGrooveFace)
        item.feed = FeedOfMostOfThePasses(op, op.GetProcess() == 1 ? 1 : 0, item.feed);
    item.limitingSpindleSpeed = op.m_dSurfaceSpeed;
    item.speedUnitFactor = op.GetSpeedUnitFactor();
    // The speed the program turns it at (its S word), as the machining
    // times take it.
    const std::string speed = stepping::SpindleText(op.m_nConstantSurfaceSpeed, op.m_dSpindleSpeed1,
                                                    op.m_dSpindleSpeed2, op.GetSpeedSelector(), machine);
    if (speed != "CSS")
        item.programmedSpindleSpeed = std::atof(speed.c_str());
    else
        item.constantSurfaceSpeed = true;
}

}  // namespace detail_timestudyitems

std::vector<TimeStudyItem> CollectTimeStudyItems(COperationList& list, const CWorkSetUp& setUp,
                                                 const CMachineTimeData& machine)
{
    const CWorkSetUp& s = setUp;
    rxyzcoord_record start = s.m_nDefaultTurret == 0
                                 ? rxyzcoord_record{s.m_dFrontToolChangeZ, s.m_dFrontToolChangeX / 2, 0}
                                 : rxyzcoord_record{s.m_dRearToolChangeZ, s.m_dRearToolChangeX / 2, 0};
    MotionState state;
    state.inch = s.m_nUnits;
    double distance = 0.0;
    // One row per item as the walk times it: the motions of a run kept in
    // the record file are rows of their own, as when read one by one.
    std::vector<TimeStudyItem> items;
    ComputeJobMachiningTime(list, start, distance, machine, state, [&](CMachiningBase& base) {
        TimeStudyItem item;
        item.cuttingLength = base.GetFeedLength();
        item.cuttingTime = base.GetFeedTime();
        item.rapidTime = base.GetNonCuttingTime();
        item.toolChangeTime = base.GetToolChangeTime();
        if (const CToolData* tool = list.GetToolOfOperation(base.GetId(), &base)) {
            item.hasTool = true;
            item.toolDiameter = tool->GetDiameter();
            item.toolWidth = tool->GetTipWidth();
            item.toolIdentification = tool->GetToolId();
        }
        if (base.GetKind() == CMachiningBase::KIND_SINGLE_MOTION) {
            detail_timestudyitems::FillMotion(item, static_cast<const CSingleMotion&>(base), list);
        } else if (const auto* op = dynamic_cast<const CMachiningData*>(&base)) {
            detail_timestudyitems::FillOperation(item, *op, machine);
        } else {
            item.kind = TimeStudyItem::Operation;
            item.name = base.GetName();
            item.toolNumber = base.GetToolNumber();
        }
        items.push_back(std::move(item));
    });
    return items;
}
