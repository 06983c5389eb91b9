#pragma once
// The simulation commands of the main view and the run of the job on the
// simulation worker. The controller keeps the simulation state of the view
// (mode, plane, step mode, delays, extents), starts the worker, steers it
// through one step gate for the step commands and one for the view's
// paints, and holds what the worker computed for the user-interface thread
// to draw: the simulated motions, the tool and the cut stock. It never draws
// and never touches a widget; the view supplies a SimulationViewSink.
//
// Threads: every member is called on the user-interface thread, except
// where a comment says "any thread". The worker reads the job and rebuilds
// the outlines of its tools; the view keeps the job unchanged and draws no
// tool of it while Running() (the update rules grey the commands that would
// change it), and closing the view, New, Open and exit call StopAndJoin
// before the job goes.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "machining/framework/operations/SimulationInfo.h"
#include "opengl/GlRecords.h"
#include "simulation/control/SimulationViewSink.h"
#include "simulation/settings/SimulationSettings.h"
#include "simulation/solid/SolidCutter.h"

class CEntityList;
class CMachineTimeData;
class COperationList;
class CToolData;
class CWorkSetUp;

namespace simulation {

class RvtLibrary;

// Command ids of the simulation.
enum SimulationCommandId : int {
    kCmdEnterSimulation = 20283,
    kCmdLeaveSimulation = 20242,
    kCmdViewFront = 20179,  // planes 0 .. 5 are 20179 .. 20184
    kCmdViewIsometric = 20184,
    kCmdLineMode = 20215,
    kCmdSolidMode = 20217,
    kCmdFullComponent = 20271,
    kCmdStartSimulation = 20243,
    kCmdStopSimulation = 20219,
    kCmdNextTool = 20241,
    kCmdNextOperation = 20358,
    kCmdNextMotion = 20240,
    kCmdSimulationEnd = 20310,
    kCmdViewGeometry = 20279,
    kCmdViewMachining = 20280,
};

// Step modes.
enum SimulationStepMode : int {
    kStepMotion = 0,
    kStepTool = 1,
    kStepOperation = 2,
    kStepEnd = 3,
    kStepMotionAndBlock = 4,
};

// An object that rapid motions are tested against: its outline in the
// drawing plane (closed; arcs as chords) and its height range.
struct CollisionOutline {
    std::vector<rxyzcoord_record> outline;
    double bottom = 0.0;
    double top = 0.0;
};

// The rapid-motion test of one object: a motion from `from` to `to` meets
// it when it crosses the top plane inside or on the outline, when it ends
// inside or on the outline at a height within the range, or when it passes
// the outline at a height within the range.
bool RapidMeetsObject(const rxyzcoord_record& from, const rxyzcoord_record& to,
                      const CollisionOutline& object, double tolerance);

// The job the controller simulates; the document owns all of it but the
// machine data.
struct SimulationJob {
    COperationList* operations = nullptr;
    CWorkSetUp* workSetUp = nullptr;
    CEntityList* drawing = nullptr;         // blank (layer 1) and clamps (layer 4)
    const CMachineTimeData* machine = nullptr;  // rapid rates; none: zeros
    // Keeps `machine` alive while the controller holds the job: the worker
    // reads it for the whole run, long after the command that set it.
    std::shared_ptr<const CMachineTimeData> machineOwner;
    int machineKind = 12;                   // 11 milling, 12 turning, 13 turn-mill
    int ncProgramMode = 0;                  // the job came from an NC program
    // The blank (the first live entity of layer 1, from the document's blank
    // base height up by its thickness) and the clamps of layer 4, for the
    // collision checks of the settings; empty when there are none.
    std::vector<CollisionOutline> blank;
    std::vector<CollisionOutline> clamps;
};

// One line of the tool outline, relative to the tool's control point.
struct ToolOutlineSegment {
    rxyzcoord_record a{0.0, 0.0, 0.0};
    rxyzcoord_record b{0.0, 0.0, 0.0};
};

// The tool as the view draws it: a copy of the current tool's outline (arcs
// as chords) at its position, and in solid mode its mirror image about the
// axis at the mirror point (x, -y) of that position, unless the tool class
// is 1 to 6. The worker rebuilds both at every change of tool.
struct SimulatedTool {
    int toolNumber = 0;
    int toolClass = 0;
    std::vector<ToolOutlineSegment> outline;
    // The outline with y negated, relative to the mirror point.
    std::vector<ToolOutlineSegment> mirror;
    rxyzcoord_record position{0.0, 0.0, 0.0};
    int colourIndex = 1;
    bool shown = false;
    // It moves on, or rests at the end of, a rapid motion: solid mode then
    // shows it in red.
    bool rapid = false;
};

// The outline of a tool of the run, from the motion (as counted by
// SimulationController::CopyMotions) where that tool took over.
// Where the view puts a world point (z 0) in its window, as UCtoLP rounds
// it: window x = ax x + bx y + cx, window y = ay x + by y + cy; the window
// is width by height pixels. Set by the view each time it draws.
struct WindowMapping {
    double ax = 0.0, bx = 0.0, cx = 0.0;
    double ay = 0.0, by = 0.0, cy = 0.0;
    int width = 0, height = 0;
    bool valid = false;
};

// The window points a rapid shows the tool at in solid mode, with the share
// of the motion each lies at: of the points a line-stepping routine visits
// from `from` towards `to` (the end itself excluded), those inside the
// window whose x + y is a multiple of 5.
std::vector<double> RapidToolSteps(const WindowMapping& map, const rxyzcoord_record& from,
                                   const rxyzcoord_record& to);

struct RunToolOutline {
    std::size_t firstMotion = 0;
    std::vector<ToolOutlineSegment> outline;
};

// The cutting shape of a tool in solid mode, relative to its control point:
// the insert cuts, the holder only collides. The tool's outline holds the
// insert as a closed chain first and the holder's lines after it; the insert
// is the shortest leading run of the outline's lines (arcs as chords of
// `arcResolution` per circle) that closes, the holder what follows, closed
// by a line from its last point to its first. An outline whose lines never
// close is all insert, with no holder.
struct ToolCuttingShape {
    SectionPolygon insert;
    SectionPolygon holder;
};
ToolCuttingShape CuttingShapeOfTool(const CToolData& tool, int arcResolution);

// A thread form as the view draws it: the flanks of its teeth as lines
// (mirror images included) in yellow, where the stock stood before the
// thread's first pass; and the teeth themselves there (bases on the root
// line, crests towards the crest line), which the solid stock takes back
// once the operation is over (`filled`).
struct ThreadFormDisplay {
    std::vector<ToolOutlineSegment> lines;
    std::vector<SectionPolygon> teeth;
    bool filled = false;
};

// The tool colour table: index 1 .. 10 as COLORREF (low byte red); any other
// index gives 0xFFFF00.
unsigned GetToolColour(int index);

class SimulationController {
public:
    SimulationController(SimulationViewSink& sink, bool editionFlag);
    // Stops the run and joins the worker.
    ~SimulationController();
    SimulationController(const SimulationController&) = delete;
    SimulationController& operator=(const SimulationController&) = delete;

    // ---- the job -----------------------------------------------------------------
    // A new job (after New or Open). Stops and joins a run first.
    void SetJob(const SimulationJob& job);
    const SimulationJob& Job() const { return m_job; }
    // The half-section of the blank the stock starts from at each Start.
    void SetStockSection(const SectionPolygon& section);
    const SectionPolygon& StockSection() const { return m_stockSection; }
    // The stock a run starts from: the blank less what the items before the
    // first active one cut (they are stepped without a display, waits or
    // messages). Not while running. Start and the solid mode call it; the
    // view calls it after the selection of operations changed.
    void PrepareStartStock();
    // True when items before the first active one cut the start stock.
    bool HasLeadingStock() const { return m_leadingStock; }
    // The solid-cutting library of the milling kind (helical motions); none
    // by default.
    void SetSolidLibrary(RvtLibrary* library) { m_solidLibrary = library; }

    // ---- state (the view's simulation state) --------------------------------------
    // The settings (section "Sim") with the current step mode and delays;
    // ApplySettings takes a changed copy (the settings dialog, the profile).
    SimulationSettings GetSettings() const;
    void ApplySettings(const SimulationSettings& settings);
    bool EditionFlag() const { return m_editionFlag; }
    int IsSimulationMode() const { return m_bSimulationMode; }
    int IsSolidMode() const { return m_settings.solidMode; }
    int GetViewPlane() const { return m_settings.viewPlane; }
    // Any thread.
    int GetStepMode() const { return m_stepMode.load(std::memory_order_acquire); }
    int GetCurrentCommand() const { return m_currentCommand.load(std::memory_order_acquire); }
    bool Running() const;
    int GetReturnMode() const { return m_returnMode.load(std::memory_order_acquire); }
    int IsFullComponent() const { return m_bFullComponent; }
    const rxyzcoord_record& ExtentMin() const { return m_ptExtentMin; }
    const rxyzcoord_record& ExtentMax() const { return m_ptExtentMax; }
    // Line and solid delay of the current mode; the slider shows 1000 minus it.
    int CurrentDelay() const;
    // The speed slider moved (0 .. 1000): the delay of the current mode.
    void SetSliderPosition(int position);
    // The view's arc resolution: chords of a full circle.
    void SetArcResolution(int chords) { m_arcResolution = chords > 0 ? chords : 1; }
    int GetArcResolution() const { return m_arcResolution; }
    // Planes the view-plane commands may choose: all for milling, only the
    // top plane for the turning kinds.
    bool IsViewPlaneAvailable(int plane) const;

    // ---- commands ----------------------------------------------------------------
    void EnterSimulation();                 // 20283
    void LeaveSimulation();                 // 20242
    void ChooseViewPlane(int plane);        // 20179 .. 20184: planes 0 .. 5
    // Applies the stored plane; 50221 (shown) when it is not 0 .. 5, else 0.
    int ApplyViewPlane();
    void LineMode();                        // 20215
    void SolidMode();                       // 20217
    void FullComponent();                   // 20271
    // 20243: false (and no worker) when the sequence is empty or a run is
    // still going.
    bool Start();
    void NextMotion();                      // 20240
    void NextTool();                        // 20241
    void NextOperation();                   // 20358
    void End();                             // 20310
    // A left click released in the view or the space bar during a run.
    void Continue();
    void Stop();                            // 20219
    void Escape();                          // Esc during a run
    // Another working-mode tab clicked during a run: 0 Geometry, 1 Machining.
    void WorkingModeTabClicked(int mode);
    // The view has painted (its paint handler, line mode).
    void Painted();
    // Closing the view, New, Open, exit: stops the run and waits up to
    // `timeout` for the worker. True when no worker is left.
    bool StopAndJoin(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

    // ---- extents -------------------------------------------------------------------
    void ComputeToolpathExtents();
    // The extents, with the world window's corners (z 0) where nothing was
    // added, then the stored plane applied.
    void PrepareSimulationView(const rxyzcoord_record& worldMin, const rxyzcoord_record& worldMax);
    // The zoom box of a plane from the extents.
    ViewPlaneBox BoxOfPlane(int plane) const;

    // ---- what the view draws (any thread) -------------------------------------------
    // Appends the motions simulated since `first` to `out`; returns the count
    // of all motions so far (the next `first`). They carry no record: its
    // toolpath may be gone once the worker has stepped past it.
    std::size_t CopyMotions(std::size_t first, std::vector<SimulatedMotion>& out) const;
    SimulatedTool Tool() const;
    // The outlines of the run's tools, each from the first motion it made,
    // in the order they took over (the motions before the first belong to
    // none).
    std::vector<RunToolOutline> RunToolOutlines() const;
    // The thread forms shown in the current run.
    std::vector<ThreadFormDisplay> ThreadForms() const;
    // The view tells where its pixels are each time it draws (any thread).
    void SetWindowMapping(const WindowMapping& map) const;
    // The stock of solid mode (its Snapshot is locked).
    const SolidCutter& Stock() const { return *m_stock; }
    // The collisions reported in the last run (motion numbers).
    std::vector<SolidCollision> Collisions() const;

private:
    class Host;
    friend class Host;

    void SetStepModeAndRelease(int mode, int skipMotionWaits);
    // Appends to the motions drawn; the caller holds the drawing lock.
    void Keep(const SimulatedMotion& motion);
    void RequestStop();
    void RunWorker();

    SimulationViewSink& m_sink;
    const bool m_editionFlag;
    SimulationJob m_job;
    SimulationSettings m_settings;
    int m_bSimulationMode = 0;
    int m_bFullComponent = 0;
    rxyzcoord_record m_ptExtentMin{99999.999, 99999.999, 99999.999};
    rxyzcoord_record m_ptExtentMax{-99999.999, -99999.999, -99999.999};
    SectionPolygon m_stockSection;
    bool m_leadingStock = false;
    int m_arcResolution = 100;
    RvtLibrary* m_solidLibrary = nullptr;

    // Shared with the worker.
    std::atomic<int> m_stepMode{kStepEnd};
    std::atomic<int> m_currentCommand{-1};
    std::atomic<int> m_returnMode{-1};
    std::atomic<int> m_lineDelay{0};
    std::atomic<int> m_solidDelay{0};
    std::atomic<int> m_skipMotionWaits{0};
    std::atomic<int> m_runSolid{0};
    // What Start hands to the worker; nothing changes it while a run goes.
    struct RunInput {
        SimulationSettings settings;
        rxyzcoord_record start{0.0, 0.0, 0.0};
        int arcResolution = 100;
    };
    RunInput m_run;
    mutable std::mutex m_drawMutex;  // the motions and the tool
    std::vector<SimulatedMotion> m_motions;
    SimulatedTool m_tool;
    std::vector<RunToolOutline> m_runTools;
    std::vector<ThreadFormDisplay> m_threadForms;
    mutable WindowMapping m_window;  // under m_drawMutex
    std::unique_ptr<SolidCutter> m_stock;

    struct Worker;
    std::unique_ptr<Worker> m_worker;
    // The 1-based NC program line of the item being simulated (0 while none
    // has one): the messages of the run name it. Worker thread only.
    int m_ncLine = 0;
};

}  // namespace simulation
