#pragma once
// A tool's move to its tool change position as cutter-location records.
//
// The tool model builds its tool change motions as plain motion records
// against the two clearances of the work set-up; it sits below the
// machining framework and knows neither the CL records nor the work set-up.
// These functions give a tool those clearances and turn its motions into
// the framework's records: a rapid (type 14), a tool change motion
// (type 29) or a miscellaneous function (type 10).
#include <memory>

#include "tools/model/ToolRecords.h"

class CCLRecord;
class CCLRecordList;
class CToolData;
class CWorkSetUp;

// The clearance Z and the outer clearance diameter of the work set-up.
ToolChangeClearances GetToolChangeClearances(const CWorkSetUp& setUp);

// The CL record of one motion of a tool change; nullptr for a motion of
// another type.
std::unique_ptr<CCLRecord> MakeToolChangeRecord(const CToolMotionRecord& motion);

// Appends the CL records of the motions to records, in order. Returns the
// number of records appended.
int AppendToolChangeRecords(const CToolMotionList& motions, CCLRecordList& records);

// Lets the tool build its tool change motions against the work set-up from
// the current position (x the current Z, y the current X as a radius) and
// puts them into records as CL records, replacing what records held.
// Returns the tool's result; when it is 0 (the tool does not go to its tool
// change position) records is left as it was, as the tool's own list is.
int BuildToolChangeRecords(CToolData& tool, const CWorkSetUp& setUp, double x, double y,
                           double z, CCLRecordList& records);
