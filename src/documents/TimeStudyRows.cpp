#include "documents/TimeStudyRows.h"

#include <cstdio>
#include <cstdlib>

namespace detail_timestudy_rows {

double SpeedNumber(const std::string& text)
{
    if (text.empty())
        return 0.0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : v;
}

// The feed not set by the motion follows from the one that was, through the
// spindle speed of the line.
void OtherFeedFollows(TimeStudyRecord& row)
{
    if (row.spindleSpeedText.empty())
        return;
    const double speed = SpeedNumber(row.spindleSpeedText);
    if (row.feedMode == 0)
        row.feedPerMinute = speed * row.feedPerRevolution;
    else if (speed != 0.0)
        row.feedPerRevolution = row.feedPerMinute / speed;
}

void SetFeed(TimeStudyRecord& row, double feed)
{
    if (row.feedMode == 0)
        row.feedPerRevolution = feed;
    else
        row.feedPerMinute = feed;
}

void FillMotionCuttingData(TimeStudyRecord& row, const TimeStudyItem& m, const TimeStudyMachine& machine)
{
    switch (m.type) {
    case TimeStudyItem::SpindleSpeed: {
        // Under a constant cutting speed the motion's speed is only its
        // limit: the line shows the cutting speed, and no feed per minute
        // follows from the limit.
        if (m.constantCuttingSpeed == 1) {
            row.spindleSpeedText = "CSS";
            row.cuttingSpeed = m.motionCuttingSpeed;
            OtherFeedFollows(row);
            break;
        }
        const double speed = machine.AdjustSpindleSpeed(m.speed);
        char text[64];
        std::snprintf(text, sizeof text, "%.4f", speed);
        row.spindleSpeedText = text;
        // The cutting speed the tool's diameter gives at that speed; none
        // is known without a diameter.
        row.cuttingSpeed = row.diameter > 0.0 ? 3.141592653 * row.diameter * speed / 1000.0 : 0.0;
        OtherFeedFollows(row);
        break;
    }
    case TimeStudyItem::FeedMode:
        row.feedMode = m.feedMode;
        OtherFeedFollows(row);
        break;
    case TimeStudyItem::FeedRate:
        SetFeed(row, m.feedRate);
        OtherFeedFollows(row);
        break;
    case TimeStudyItem::Linear:
    case TimeStudyItem::Circular:
        // A motion's own feed is set as a feed rate motion's is: the other
        // feed follows, or the line would show the feed per minute of the
        // feed before it beside this one's feed per revolution.
        if (m.ownFeed != TimeStudyItem::kUndefinedFeed) {
            SetFeed(row, m.ownFeed);
            OtherFeedFollows(row);
        }
        break;
    case TimeStudyItem::ToolChange:
        if (m.toolFound) {
            row.toolIdentification = m.changeToolId;
            row.toolNumber = std::to_string(m.changeToolNumber);
        }
        break;
    default: break;
    }
}

void FillCuttingData(TimeStudyRecord& row, const TimeStudyItem& item, const TimeStudyMachine& machine)
{
    if (item.kind == TimeStudyItem::SingleMotion) {
        FillMotionCuttingData(row, item, machine);
        return;
    }
    row.toolNumber = std::to_string(item.toolNumber);
    row.feedPerRevolution = item.feed;
    row.cuttingSpeed = item.cuttingSpeed;
    // Under constant surface speed a tool without a diameter turns at the
    // speed of each diameter it cuts, rough and finish at their own cutting
    // speeds and feeds: the line says so, as a spindle speed motion's does,
    // and shows the feed a minute the cut takes on the whole.
    if (item.constantSurfaceSpeed && !(row.diameter > 0.0 && item.cuttingSpeed > 0.0)) {
        row.spindleSpeedText = "CSS";
        row.feedPerMinute = item.cuttingTime > 0.0 ? item.cuttingLength / item.cuttingTime : 0.0;
        return;
    }
    const double speed = OperationSpindleSpeed(item, row.diameter, machine);
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", speed);
    row.spindleSpeedText = text;
    row.feedPerMinute = speed * item.feed;
}

// 1 when the line is complete.
int FillTimeStudyRecord(TimeStudyRecord& row, const TimeStudyItem& item, bool& grouping,
                        const TimeStudyMachine& machine)
{
    if (item.kind == TimeStudyItem::Operation) {
        row.cuttingTime = item.cuttingTime;
        row.rapidTime = item.rapidTime;
        row.toolChangeTime = item.toolChangeTime;
        row.totalTime = item.cuttingTime + item.rapidTime + item.toolChangeTime;
        row.operationDescription = item.name;
        row.toolIdentification = item.toolIdentification;
        row.cuttingLength = item.cuttingLength;
        return 1;
    }
    if (item.type == TimeStudyItem::StartOfOperation) {
        row.operationDescription = item.name;
        grouping = true;
        return 0;
    }
    if (item.type == TimeStudyItem::EndOfOperation) {
        grouping = false;
        return 1;
    }
    // A subprogram called between operations is a line of its own, named
    // by the subprogram, with the time its calls take.
    if (item.type == TimeStudyItem::SubprogramCall && !grouping) {
        row.cuttingTime = item.cuttingTime;
        row.rapidTime = item.rapidTime;
        row.toolChangeTime = item.toolChangeTime;
        row.totalTime = item.cuttingTime + item.rapidTime + item.toolChangeTime;
        row.operationDescription = item.name;
        row.cuttingLength = item.cuttingLength;
        if (item.hasTool)
            row.toolIdentification = item.toolIdentification;
        return 1;
    }
    if (!grouping) {
        FillCuttingData(row, item, machine);
        return 0;
    }
    row.cuttingTime += item.cuttingTime;
    row.rapidTime += item.rapidTime;
    row.toolChangeTime += item.toolChangeTime;
    row.totalTime += item.cuttingTime + item.rapidTime + item.toolChangeTime;
    row.cuttingLength += item.cuttingLength;
    FillMotionCuttingData(row, item, machine);
    return 0;
}

void SumSequenceTimes(TimeStudyRecord& row, const std::vector<TimeStudyItem>& items, const TimeStudyMachine& machine)
{
    for (const auto& item : items)
        if (item.kind == TimeStudyItem::SingleMotion && item.type == TimeStudyItem::MiscFunction)
            row.totalMiscTime += machine.MiscFunctionTime(item.function);
    bool grouping = false;
    double misc = 0.0;
    for (const auto& item : items) {
        if (item.kind == TimeStudyItem::SingleMotion) {
            if (item.type == TimeStudyItem::StartOfOperation) {
                grouping = true;
                continue;
            }
            if (item.type == TimeStudyItem::EndOfOperation) {
                grouping = false;
                continue;
            }
            if (!grouping && item.type != TimeStudyItem::SubprogramCall) {
                misc += item.cuttingTime + item.rapidTime + item.toolChangeTime;
                continue;
            }
        }
        row.totalCuttingTime += item.cuttingTime;
        row.totalRapidTime += item.rapidTime;
        row.totalATCTime += item.toolChangeTime;
    }
    row.totalMiscTime += misc;
    row.totalCycleTime = row.totalMiscTime + row.totalATCTime + row.totalRapidTime + row.totalCuttingTime;
}

}  // namespace detail_timestudy_rows

double OperationSpindleSpeed(const TimeStudyItem& operation, double diameter,
                             const TimeStudyMachine& machine)
{
    constexpr double kPi = 3.141592653;
    double speed = 0.0;
    if (diameter > 0.0 && operation.cuttingSpeed > 0.0)
        speed = operation.speedUnitFactor * operation.cuttingSpeed / (kPi * diameter);
    // A speed taken from the cut would count a dwell, a slower feed near the
    // axis or a finishing feed as slower turning: a groove with a dwell at
    // its bottom showed 1218 a minute where the program runs 1625, and a
    // contour under constant surface speed 638, which no diameter it cut
    // gives.
    else if (operation.programmedSpindleSpeed > 0.0)
        speed = operation.programmedSpindleSpeed;
    // Neither: the speed its cut was timed at.
    else if (!operation.constantSurfaceSpeed && operation.cuttingTime > 0.0 && operation.feed > 0.0)
        speed = operation.cuttingLength / (operation.cuttingTime * operation.feed);
    if (operation.limitingSpindleSpeed > 0.0 && speed > operation.limitingSpindleSpeed)
        speed = operation.limitingSpindleSpeed;
    return speed > 0.0 ? machine.AdjustSpindleSpeed(speed) : 0.0;
}

std::vector<TimeStudyRecord> BuildTimeStudyRows(const TimeStudyHeader& header, const std::vector<TimeStudyItem>& items,
                                                const TimeStudyMachine& machine)
{
    using namespace detail_timestudy_rows;
    TimeStudyRecord row;
    row.machineName = header.machineName;
    row.partNumber = header.partNumber;
    row.partName = header.partName;
    row.workPieceMaterial = header.workPieceMaterial;
    row.fixtureName = header.fixtureName;
    row.programmer = header.programmer;
    row.setUpNumber = header.setUpNumber;
    row.date = header.date;
    row.totalMiscTime = header.loadUnloadSeconds / 60.0 + header.switchingMinutes;
    SumSequenceTimes(row, items, machine);

    std::vector<TimeStudyRecord> rows;
    bool grouping = false;
    long counter = 1;
    for (const auto& item : items) {
        if (item.hasTool) {
            row.diameter = item.toolDiameter;
            row.toolDiameter = item.toolDiameter;
            row.toolWidth = item.toolWidth;
        }
        if (FillTimeStudyRecord(row, item, grouping, machine) != 1)
            continue;
        FillCuttingData(row, item, machine);
        row.serialNo = counter++;
        rows.push_back(row);
        row.cuttingLength = row.cuttingTime = row.rapidTime = row.toolChangeTime = row.totalTime = 0.0;
    }
    if (rows.empty()) {
        row.serialNo = 1;
        rows.push_back(row);
    }
    return rows;
}
