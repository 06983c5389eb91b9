#include "documents/TimeStudyItems.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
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
#include "machining/framework/operations/PassSpindleSpeed.h"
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

constexpr double kUndefinedFeed = -999999.999;
constexpr int kAnyPass = -100;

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

// Every record of the operation's toolpath in the order the program runs
// them, with the points it moves from and to: the records of its secondary
// toolpath where the main one calls it (a step drill's steps).
void WalkToolpath(const CMachiningData& op,
                  const std::function<void(const CCLRecord&, const rxyzcoord_record&, const rxyzcoord_record&)>& take)
{
    rxyzcoord_record at = op.GetStartPosition();
    const auto walk = [&](const CCLRecordList& records, auto& self, int depth) -> void {
        for (const auto& record : records) {
            if (record->GetType() == CL_SECONDARY_TOOLPATH_CALL) {
                if (depth == 0)
                    self(op.GetSecondaryList(), self, 1);
                continue;
            }
            const rxyzcoord_record end = record->ComputeEndPoint(at);
            take(*record, at, end);
            at = end;
        }
    };
    walk(op.GetMainList(), walk, 0);
}

bool IsFed(int type) { return type == CL_LINEAR || type == CL_CIRCULAR; }

// Adds length to the entry of key, a new one when there is none.
void AddLength(std::vector<std::pair<double, double>>& lengths, double key, double length)
{
    auto it = std::find_if(lengths.begin(), lengths.end(), [key](const auto& l) { return l.first == key; });
    if (it == lengths.end())
        lengths.push_back({key, length});
    else
        it->second += length;
}

// Of the feeds an operation's toolpath sets in its passes of one kind (0
// roughing, 1 finishing, as its tool changes mark them; kAnyPass: all of
// them), the one the longest part of their feed motions runs at; `own`
// where no feed runs more of them than it does.
double FeedOfMostOfThePasses(const CMachiningData& op, int passKind, double own)
{
    std::vector<std::pair<double, double>> fed;  // feed, length fed at it
    double feed = own;
    int pass = 0;
    WalkToolpath(op, [&](const CCLRecord& record, const rxyzcoord_record& from, const rxyzcoord_record& to) {
        const int type = record.GetType();
        if (type == CL_FEED_RATE)
            feed = static_cast<const CCLFeedRate&>(record).GetFeed();
        else if (type == CL_TOOL_CHANGE)
            pass = static_cast<const CCLToolChange&>(record).GetPassKind();
        else if (IsFed(type) && (pass == passKind || passKind == kAnyPass))
            AddLength(fed, feed, std::hypot(to.x - from.x, to.y - from.y));
    });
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

// The spindle speed the operation's program runs its feed at: of the speeds
// its passes turn at (a finishing pass at its own), the one that runs the
// longest part of the motions fed at that feed; the first speed where none
// is fed at it.
double SpeedOfTheFeed(const CMachiningData& op, double feed)
{
    PassSpindleSpeed speeds(op);
    std::vector<std::pair<double, double>> fed;  // speed, length fed at it
    double current = kUndefinedFeed;
    WalkToolpath(op, [&](const CCLRecord& record, const rxyzcoord_record& from, const rxyzcoord_record& to) {
        const int type = record.GetType();
        if (type == CL_FEED_RATE) {
            const double f = static_cast<const CCLFeedRate&>(record).GetFeed();
            if (f != kUndefinedFeed)
                current = f;
        } else if (type == CL_TOOL_CHANGE) {
            const auto& change = static_cast<const CCLToolChange&>(record);
            current = change.GetFeed();
            speeds.AtToolChange(change.GetPassKind());
        } else if (IsFed(type) && std::fabs(current - feed) < 1e-9) {
            AddLength(fed, speeds.Current(), std::hypot(to.x - from.x, to.y - from.y));
        }
    });
    double best = PassSpindleSpeed(op).Current(), most = 0.0;
    for (const auto& [speed, length] : fed)
        if (length > most + 1e-9) {
            best = speed;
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
    // An operation that keeps no one feed of its own (a step drill feeds
    // each step as its tool gives it) shows the feed its program runs most
    // of its cut at, not 0 beside the F words of its program.
    if (!(item.feed > 0.0))
        item.feed = FeedOfMostOfThePasses(op, kAnyPass, item.feed);
    item.limitingSpindleSpeed = op.m_dSurfaceSpeed;
    item.speedUnitFactor = op.GetSpeedUnitFactor();
    // The speed the program turns its feed at (the S word of those passes),
    // as the machining times take it: a finishing pass runs at its own.
    const double passes = SpeedOfTheFeed(op, item.feed);
    const std::string speed = stepping::SpindleText(op.m_nConstantSurfaceSpeed, passes, passes, 0, machine);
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
