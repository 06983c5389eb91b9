#pragma once
// What the replay of a toolpath needs of the simulation stepping: the state
// update that shows each record's values, the record's own simulation step,
// the stop request and the displays around some records. The simulation
// engine implements it; the operation base only drives the walk.
#include "opengl/GlRecords.h"

class CCLRecord;
class CMachiningData;
class COpenGL;
struct MotionState;

class CSimulationServices {
public:
    virtual ~CSimulationServices() = default;

    // Updates the state from the record and shows the changed values; may
    // clear state.drawFlag for records that are not drawn.
    virtual void UpdateState(const CCLRecord& record, MotionState& state) = 0;
    // The record's own simulation step.
    virtual int StepRecord(CCLRecord& record, COpenGL* gl, int word, rxyzcoord_record& position,
                           int wait, MotionState& state) = 0;
    // True once the user asked the simulation to stop.
    virtual bool IsStopRequested() const = 0;
    // NC-program mode: highlights the 1-based NC line of an operation.
    virtual void HighlightNCLine(int line) { (void)line; }
    // A local coordinate record: its origin became the state's local offset.
    virtual void ShowLocalOffset(const CCLRecord& record, MotionState& state)
    {
        (void)record;
        (void)state;
    }
    // Draws the thread form of a threading operation around a thread motion.
    virtual void DrawThreadForm(CMachiningData& operation) { (void)operation; }
};

// Sums the machining time of a subprogram of the document (a subprogram call
// record asks it once per repetition).
class CSubprogramTimeSource {
public:
    virtual ~CSubprogramTimeSource() = default;
    virtual double ComputeSubprogramTime(int subprogramId, rxyzcoord_record& position,
                                         double& distance, const class CMachineTimeData& machine,
                                         MotionState& state) = 0;
};
