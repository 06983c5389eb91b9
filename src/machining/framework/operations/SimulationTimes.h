#pragma once
// The machining time of one operation and of the whole job, for the time
// study: feed, rapid, tool-change, spindle and coolant times in minutes.
#include <functional>

#include "opengl/GlRecords.h"

class CMachiningBase;
class CMachineTimeData;
class CMachiningData;
class COperationList;
struct MotionState;

// The feed length and time, the non-cutting time and the rapid length of
// the operation from its toolpath (its tool change time stays); the state
// follows the records. Returns 0.0, as the operation's time slot does.
double ComputeOperationMachiningTime(CMachiningData& operation, rxyzcoord_record& position,
                                     const CMachineTimeData& machine, MotionState& state);

// The job from `position`: the times of every item and the transitions
// between tools go to the state's total time, the lengths to `distance`.
// A feed, rapid or circular single motion without a tool shows 40760, marks
// the state's time invalid and ends the walk: 0; otherwise 1.
int ComputeJobMachiningTime(COperationList& list, rxyzcoord_record& position, double& distance,
                            const CMachineTimeData& machine, MotionState& state);
// As above; `each` is given every item of the sequence, its times set,
// while the item exists (a run of motions kept in the record file makes its
// items for the walk only). After 40760 the items that follow are handed on
// untimed.
int ComputeJobMachiningTime(COperationList& list, rxyzcoord_record& position, double& distance,
                            const CMachineTimeData& machine, MotionState& state,
                            const std::function<void(CMachiningBase&)>& each);
