#pragma once
// The simulation stepping of a job: the walk over the operation list with
// its tool changes, colours, state updates and step-mode waits, and the
// simulation step of every CL record. It runs on the simulation worker. It
// computes and never draws: every motion goes to the host as a value, and
// the host (the simulation controller) lets the user-interface thread draw
// it, cuts the solid stock and does the waiting.
#include <memory>
#include <optional>
#include <string>

#include "machining/framework/cl/CSimulationServices.h"
#include "machining/framework/operations/PassSpindleSpeed.h"
#include "machining/framework/operations/SimulationInfo.h"
#include "machining/framework/operations/SimulationStepping.h"
#include "opengl/GlRecords.h"

class CCLRecord;
class CMachiningBase;
class CMachiningData;
class CMachineTimeData;
class COperationList;
class CSubProgCall;
class CToolData;
class CWorkSetUp;

// What the stepping needs of the controller that runs it. Called on the
// worker thread.
class SimulationHost {
public:
    virtual ~SimulationHost() = default;

    // 0 motion, 1 tool, 2 operation, 3 end, 4 motion and NC block.
    virtual int GetStepMode() const = 0;
    // Nonzero after Next tool or Next operation: no wait after each motion.
    virtual int SkipMotionWaits() const = 0;
    virtual bool IsStopRequested() const = 0;
    // A stop of the single-step modes: shows 50177, waits for the next step
    // command, clears the prompt. False when the run was stopped.
    virtual bool WaitForStep(const char* eventName) = 0;

    virtual int IsSolidMode() const = 0;
    virtual int GetLineDelay() const = 0;
    virtual int GetSolidDelay() const = 0;
    // Sleeps a delay of the current mode, in milliseconds.
    virtual void Pause(int milliseconds) = 0;
    // The pause that ends every motion.
    virtual void PauseAfterMotion() = 0;
    virtual int GetArcResolution() const { return 36; }

    // Line mode: the motion joins the view's list; the host returns once the
    // view has painted it (or the run is stopped).
    virtual void DrawingHandshake(const SimulatedMotion* motions, int count) = 0;
    // A coordinate-system record joins the view's list without a wait.
    virtual void AppendRecord(const CCLRecord& record) { (void)record; }
    // Solid mode: a straight segment (kind 13 feed, 14 rapid) cuts the stock.
    virtual void SolidSegment(const SimulatedMotion& motion) = 0;
    // Solid mode, milling: a helical motion for the solid-cutting library.
    virtual void SolidHelical(const rxyzcoord_record& centre, const rxyzcoord_record& axis,
                              const rxyzcoord_record& start, const rxyzcoord_record& end)
    {
        (void)centre;
        (void)axis;
        (void)start;
        (void)end;
    }
    // Rapid collision tests against the blank and the clamps: the message id
    // (50219 blank, 50256 clamp) or 0.
    virtual int TestRapidCollision(const rxyzcoord_record& from, const rxyzcoord_record& to)
    {
        (void)from;
        (void)to;
        return 0;
    }
    // A message box that does not keep the worker waiting.
    virtual void ShowMessage(int stringId, long motionIndex) = 0;
    // A field of the simulation page.
    virtual void SendInfo(const SimulationInfo& info) = 0;
    // Parameter display of the simulation page: the motion information.
    virtual int IsInfoDisplayOn() const { return 1; }

    // Colour index 1 .. 10 of the tool and toolpath drawing.
    virtual void SetToolColourIndex(int index) = 0;
    // A new tool: rebuild its outline (and, in solid mode, the tool that cuts).
    virtual void ToolChanged(CToolData* tool, int colourIndex) = 0;
    virtual void DrawToolAt(const rxyzcoord_record& position) = 0;
    virtual void EraseToolAt(const rxyzcoord_record& position) = 0;
    virtual void SetCurrentOperation(int itemId) { (void)itemId; }
    virtual void SetProgress(int position, int count) { (void)position; (void)count; }
    virtual void HighlightNCLine(int line) { (void)line; }
    // The thread form of a threading operation: its teeth as lines (with
    // their mirror images), shown while its thread motions run; in solid
    // mode, after the operation, the teeth are filled.
    virtual void ShowThreadForm(const std::vector<stepping::Segment>& teeth) { (void)teeth; }
    virtual void FillThreadForm(const std::vector<stepping::Segment>& teeth) { (void)teeth; }
};

class SimulationEngine : public CSimulationServices {
public:
    SimulationEngine(COperationList& list, const CWorkSetUp* setUp,
                     const CMachineTimeData* machine, SimulationHost& host);
    ~SimulationEngine() override;

    void SetNCProgramMode(int mode) { m_ncProgramMode = mode; }
    // The colour index the walk starts from (the settings' toolpath colour).
    void SetColourIndex(int index) { m_colourIndex = index; }
    int GetColourIndex() const { return m_colourIndex; }
    // Motions stepped so far.
    long MotionCount() const { return m_motionIndex; }
    // The job's total time so far (minutes).
    double TotalTime() const { return m_totalTime; }

    // The whole job from `position`; returns 1.
    int SimulateOperations(rxyzcoord_record& position, MotionState& state);
    // Only the items before the first active one, stepped as if they were
    // active (without the last return to the tool change position): what
    // they leave of the stock is where a selection that starts later
    // begins. Returns 1.
    int SimulateLeadingInactive(rxyzcoord_record& position, MotionState& state);
    // The move to the tool change position: the first one, or the previous
    // tool's tool-change motions (before a next tool, a rapid to the tool
    // change position for a tool that has none).
    void SimulateToolChange(rxyzcoord_record& position, int first, int previousToolNumber,
                            MotionState& state,
                            bool nextToolFollows = false);
    // An operation's records are read from here on: its feed and its first
    // spindle speed are in force before its first tool change record.
    void BeginOperation(const CMachiningData& operation, MotionState& state);
    // The state update from a record of an operation (or of a single motion
    // when `operation` is none); `display` sends the changed fields.
    void UpdateStateFromRecord(const CMachiningData* operation, const CCLRecord& record,
                               MotionState& state, bool display);
    // The tool change position of a turret (1 rear, else front): Z as x and
    // half of X as y.
    rxyzcoord_record ToolChangePosition(int turret, double z) const;

    // ---- CSimulationServices ---------------------------------------------------
    void UpdateState(const CCLRecord& record, MotionState& state) override;
    int StepRecord(CCLRecord& record, COpenGL* gl, int word, rxyzcoord_record& position,
                   int wait, MotionState& state) override;
    bool IsStopRequested() const override;
    void HighlightNCLine(int line) override;
    void ShowLocalOffset(const CCLRecord& record, MotionState& state) override;
    void DrawThreadForm(CMachiningData& operation) override;
    // The teeth of an operation's thread form (none for an operation without
    // one, or a pitch that is not positive); the depth turns inward for an
    // internal threading tool.
    std::vector<stepping::Segment> ThreadFormOf(const CMachiningData& operation) const;

private:
    struct Motion;
    struct WalkState;
    int Walk(rxyzcoord_record& position, MotionState& state, bool leading);
    // One item of the walk; false ends the walk.
    bool StepItem(CMachiningBase& item, rxyzcoord_record& position, MotionState& state, WalkState& walk);
    // The item's stored times (the time study's), and their addition to
    // the total shown.
    static double StoredTime(const CMachiningBase& item);
    void AddStoredTime(const CMachiningBase& item);
    void Send(int code, const std::string& text = std::string(),
              const rxyzcoord_record& point = rxyzcoord_record{0.0, 0.0, 0.0},
              double value1 = 0.0, double value2 = 0.0, int number = 0);
    bool MotionWaits() const;
    void WaitForNextMotion(const CCLRecord& record, const rxyzcoord_record& position, int wait,
                           const std::string& text);
    void SimulateSingleMotion(CMachiningBase& item, rxyzcoord_record& position,
                              MotionState& state);
    int StepStraight(CCLRecord& record, rxyzcoord_record& position, int wait,
                     MotionState& state);
    int StepCircular(CCLRecord& record, rxyzcoord_record& position, int wait,
                     MotionState& state);
    int StepHelical(CCLRecord& record, rxyzcoord_record& position, int wait,
                    MotionState& state);
    // Every item of the called subprogram steps itself, once per repetition.
    void StepSubprogramCall(const CSubProgCall& call, rxyzcoord_record& position, int wait,
                            MotionState& state);
    void Handshake(const CCLRecord& record, const rxyzcoord_record& from,
                   const rxyzcoord_record& to, int kind);
    void Segment(const CCLRecord* record, const rxyzcoord_record& from,
                 const rxyzcoord_record& to, int kind);
    // The spindle speed the page shows: under a constant cutting speed the
    // speed the tool's diameter gives (capped at the limiting speed), else
    // the programmed one.
    double ShownSpindleSpeed(const MotionState& state) const;
    void SendSpindle(const MotionState& state);
    // Under a constant cutting speed the page follows the tool's diameter.
    void SendSpindleAt(const rxyzcoord_record& position, const MotionState& state);

    COperationList& m_list;
    const CWorkSetUp* m_setUp;
    const CMachineTimeData* m_machine;
    std::unique_ptr<CMachineTimeData> m_noMachine;
    SimulationHost& m_host;
    const CMachiningData* m_operation = nullptr;  // the operation being stepped
    CToolData* m_tool = nullptr;
    int m_turret = 1;
    int m_ncProgramMode = 0;
    int m_colourIndex = 1;
    long m_motionIndex = 0;
    double m_totalTime = 0.0;
    bool m_insideOperation = false;
    int m_subprogramDepth = 0;
    const CMachiningData* m_threadFormShown = nullptr;
    // The constant cutting speed in force (0: a spindle speed is), and the
    // radius of the tool's last position.
    int m_nConstantCuttingSpeed = 0;
    double m_dShownRadius = 0.0;
    // The speeds of the passes of the operation whose records are read.
    std::optional<PassSpindleSpeed> m_passSpeed;
    const CMachiningData* m_passSpeedOf = nullptr;
};
