#pragma once
// The main view: the drawing area in which the part, the blank and the
// toolpaths are shown and in which every interactive command takes its
// points. It adds to the rendering library's view the state of the command
// in progress, the step dispatcher, mouse and keyboard input, the pick box,
// the working mode and the members that the command handlers of the other
// subsystems read and write.
//
// Commands reach the view through OnCommand (the command table) and the
// panes' private messages through OnPaneMessage. The step handlers of the
// interactive commands belong to the subsystems that own the commands: the
// command table names them, and RegisterStepHandler sets one at run time.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include <QPointer>

#include "commands/SnapMarker.h"
#include "opengl/COpenGLView.h"

class CNearestEntitiesDlg;
class CTAVOListPage;
class QMenu;
class CTAVODoc;
class CTavEntity;
class CToolData;  // shellb
class ViewCommandHost;
class ViewCommandContext;
class ViewCommandOverlay;
class GlOverlayDC;
struct CursorShow;
class QFocusEvent;
class QPainter;
struct ToolLayoutSheetState;  // layout
class CViewSheet;
class QPrinter;

namespace platform {
class Archive;
}
namespace simulation {
class SimulationController;
class SimulationViewSink;
}

class CTAVOView : public COpenGLView {
public:
    // A step handler: (view, point, drawing DC, input kind 1 typed / 2 mouse).
    using StepHandler = void (*)(CTAVOView& view, rxyzcoord_record point,
                                 platform::DeviceContext* dc, int kind);
    // A one-shot snap of the popup menu applied to a click: 0 when no snap
    // point was found (the click is then dropped).
    using PendingSnapHook = int (*)(CTAVOView& view, rxyzcoord_record& point);
    // Object snap around the cursor: 1 with the point and its kind when found.
    using SnapSearchHook = int (*)(CTAVOView& view, const rxyzcoord_record& at,
                                   rxyzcoord_record& found, int& kind);

    explicit CTAVOView(QWidget* parent = nullptr);
    ~CTAVOView() override;

    CTAVODoc* GetDocument() const { return m_pDocument; }
    // Attaches the view to its document (the template's work).
    void SetDocument(CTAVODoc* document);

    // ---- framework overrides ---------------------------------------------------
    void OnInitialUpdate() override;
    void OnDraw(platform::DeviceContext* pDC) override;
    void PostRenderScene() override;

    // ---- commands (CommandMap.cpp) ---------------------------------------------------
    // Runs the handler of a command id: 1 when the id is in the table.
    int OnCommand(int commandId);
    // A private message of the panes (WM_USER + n): 1 when answered.
    int OnPaneMessage(int message, int wParam, int lParam);
    // Queues a command for the view (the right-click repeat).
    void PostCommand(int commandId);
    // Starts an interactive command: the convention of every command starter
    // (group 3 Draw, 4 Edit, 0 Machining; prompt a string id, 0 none).
    void StartCommand(int commandId, int inputMode, int group, bool repeatable = true,
                      unsigned prompt = 0);

    // ---- working modes (WorkingModes.cpp) ---------------------------------------------
    // View/Geometry, View/Machining and View/Simulate: 0, 1 and 2.
    void OnViewGeometry();
    void OnViewMachining();
    void OnViewSimulate();
    int GetWorkingMode() const { return m_nWorkingMode; }
    // An NC program opened: the view shows its one display, the toolpath
    // and its simulation, whatever mode a job before it left.
    void ShowNCProgramMode();
    // -1 without a blank contour, 0 without a part contour, 1 with both.
    int CheckPartAndBlank();
    // ---- modes: the simulation mode and the Machining mode's scene ----
    // True while a simulation worker runs.
    bool IsSimulationRunning() const;
    // True while the view's current command is a run the Toolpath mode's
    // display shows: the view's clicks and keys go to the run.
    bool ShowsSimulationRun() const;
    // The Toolpath mode's simulation display (the registry's CToolpathModeDisplay) entered and left.
    void EnterSimulationMode();
    void LeaveSimulationMode();
    // Leaving the Toolpath mode: a run stopped and joined, the simulation
    // mode left, the mode tab `tab` selected, the tools' and the toolpath
    // display lists deleted.
    void LeaveToolpathMode(int tab);
    // Part and blank with their mirror images, the clearance lines and the
    // operation selected in the operation tree.
    void DrawMachiningScene();
    // The printed page's share of the selected operation (Machining mode).
    void PrintShownOperation(platform::DeviceContext& dc);
    // ---- end modes ----

    // ---- step dispatcher (StepDispatch.cpp) ------------------------------------------
    int DispatchPickedPoint(rxyzcoord_record point, platform::DeviceContext* pDC, int kind);
    void OnDone();
    int IsCommandActive() const;
    int GetInputMode() const { return m_nInputMode; }
    int SetInputMode(int mode) { return m_nInputMode = mode; }
    // Object and grid snap of a dispatched point (0 when nothing snapped);
    // after a one-shot snap only the line commands take the point once more.
    int SnapPickedPoint(rxyzcoord_record& point);
    // Ortho correction of the second point of the line commands: 1 at that
    // point (moved or not), 0 for any other command or step.
    int ApplyOrtho(rxyzcoord_record& point);
    static void RegisterStepHandler(int commandId, StepHandler handler);
    static StepHandler FindStepHandler(int commandId);
    // True for the 130 command ids the dispatcher serves.
    static bool IsDispatchedCommand(int commandId);
    static void SetPendingSnapHook(PendingSnapHook hook);
    static void SetSnapSearchHook(SnapSearchHook hook);
    // The view as the host of the command layer (with the entry bar's state).
    ViewCommandHost& CommandHost();
    // The view as the context of the commands the subsystems registered.
    ViewCommandContext& Context();
    // True while a step handler runs (a selection is never ended mid-step).
    bool IsInStep() const { return m_bInStep != 0; }

    // ---- mouse and keyboard (ViewInput.cpp) -----------------------------------------------
    void OnMouseMove(unsigned int nFlags, CPoint point) override;
    void OnLButtonDown(unsigned int nFlags, CPoint point) override;
    void OnLButtonUp(unsigned int nFlags, CPoint point) override;
    void OnRButtonUp(unsigned int nFlags, CPoint point) override;
    void OnChar(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags) override;
    void OnKeyDown(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags) override;
    void OnKeyUp(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags) override;
    // The focus arrived from (or went to) the given widget, null for none.
    void OnSetFocus(QWidget* pOldWnd);
    void OnKillFocus(QWidget* pNewWnd);
    // The pick box (the drawing's cursor) taken off the screen, and shown
    // again; DrawPickBox takes off a shown box (1 when there was one).
    void ErasePickBox();
    int DrawPickBox(platform::DeviceContext* pDC);
    int RestorePickBox(platform::DeviceContext* pDC);

    // ---- what the running command shows over the drawing (ViewCommandOverlay.cpp) ----
    // The one picture of the marked points, the command's temporary objects,
    // the object carried at the cursor, the rubber band, the measured
    // distance, the snap marker and the pick box, drawn from the view's
    // state into the layer over the drawing at every paint of that layer.
    void DrawCommandOverlay(platform::DeviceContext& dc);
    // The layer is painted again (a state it draws changed); the scene is not.
    void RefreshCommandOverlay();
    // The layer painted now, and what it drew.
    const GlOverlayDC* CommandOverlayDrawn();
    // A Zoom or Pan window started while another command waits for a pick
    // keeps that command's place (its command, step, rubber band, input and
    // prompt) and gives it back afterwards, so the pick goes on where it was.
    void SuspendCommand();
    void ResumeCommand();
    // The pick box shape at a logical point: the cross and, in the input
    // modes 1 to 3, the aperture square.
    void DrawCrossCursor(platform::DeviceContext* pDC, const CPoint& at);
    void OnZoomAll();

    // ---- accessors ---------------------------------------------------------------------------
    int GetArcResolution() const { return m_nArcResolution; }
    void SetHighlightColor(platform::COLORREF colour) { m_crHighlight = colour; }
    platform::COLORREF GetHighlightColor() const { return m_crHighlight; }
    static void SetSelectedObjectColor(int colour);
    static int GetSelectedObjectColor();
    // The toolpath display dropped (New, Open, NC program, entering the simulation).
    void ClearToolpathDisplay();
    void EndSolidSimulation();

    // ---- members used across the program ----------------------------------------------------------
    double m_dUnitFactor = 1.0;
    int m_bPrinting = 0;
    int m_bSingleMotionEdit = 0;
    int m_bEntryCommandFlag = 0;
    int m_bContourOption1 = 1;
    int m_bContourOption2 = 1;
    int m_nInsertPosition = 9999;
    int m_nSingleMotionMode = 0;
    int m_nPaneOperation = 0;
    int m_bViewChanged = 0;
    int m_nContourTarget = 3;
    int m_nMarkCount = 0;
    int m_nMarkShape = 0;
    rxyzcoord_record m_ptMark[4]{};
    int m_nModifyType = 0;
    int m_bGLReleased = 0;
    CTavEntity* m_pTempEntity = nullptr;  // owned
    CTavEntity* m_pSelectedEntity = nullptr;
    CTavEntity* m_pHighlightEntity = nullptr;
    double m_dArcValue = 0.0;
    double m_dGridSize = 10.0;
    int m_nArcResolution = 100;
    int m_bSnapToGrid = 1;
    int m_bSnapToEnd = 1;
    int m_bSnapToMid = 1;
    int m_bSnapToCenter = 1;
    int m_bSnapToIntersection = 1;
    double m_dAperture = 5.0;
    double m_dPickDistance = 25.0;
    int m_bPickBoxHidden = 1;
    int m_nFocusState = 3;
    int m_nCurrentCommand = -1;
    struct SuspendedCommand {
        bool held = false;
        int command = -1, lastCommand = -1, step = 0, rubberBand = -1, inputMode = -1, commandGroup = -1;
        int pointCount = 0;
        rxyzcoord_record anchor{}, firstPoint{};
        bool pointEntry = true, sideEntry = false;
        unsigned promptId = 0;
        std::string promptText;
    };
    SuspendedCommand m_suspendedCommand;
    // A middle-button pan over a command: the command it interrupted, taken
    // back on the release, and the interruption by a window command (Zoom,
    // Pan) that was held when it started, held again afterwards.
    struct MiddlePan {
        bool resumes = false;
        SuspendedCommand command;
        SuspendedCommand outer;
        int outerSuspended = 0;
    };
    MiddlePan m_middlePan;
    int m_nLastCommand = -1;
    int m_nRubberBand = -1;
    int m_nStep = 0;
    int m_nPointCount = 0;
    int m_nInputMode = -1;
    int m_bPointSnapped = 0;
    CTavLine m_TempLine;
    CTavArc m_TempArc;
    CTavLine m_TempLine2;
    int m_bCommandSuspended = 0;
    platform::COLORREF m_crHighlight = 0xFF0000;
    int m_nArcInput = -1;
    int m_nShaftSide = 0;
    int m_bEditingOperation = 0;
    int m_nEditedOperationId = 0;
    int m_nEditKind = 0;
    int m_nEditedToolNumber = 0;
    int m_nStatusOperationId = -1;
    // What the view shows of the operation tree's selected item in
    // Machining mode (kept apart so the header stays light).
    std::shared_ptr<struct OperationContextState> m_operationContext;
    int m_bPropagateTool = 0;
    int m_nEditContourId = 0;
    int m_nFitSourceKey = 0;
    int m_bModeSwitchPending = 0;
    int m_bInsertInMotionBlock = 0;
    int m_bOperationPreview = 0;
    int m_bGrid = 0;
    int m_bOrtho = 0;
    int m_bSnap = 1;
    int m_bAxis = 1;
    std::vector<unsigned> m_PickedIds;
    int m_nCommandGroup = -1;
    int m_bToolTipActive = 0;
    int m_nWorkingMode = 2;
    int m_nSimulationMode = 0;  // 0 line, 1 solid
    CPoint m_ptSimClick[2]{};
    int m_hSolidView = 0;
    std::string m_strBlankStlFile;
    std::string m_strBlankDefFile;
    // Deletes the two files of a solid-model blank, when their paths are set
    // (nothing of this edition sets them).
    void DeleteBlankFiles();
    // An object that OnDone deletes (a command's temporary object).
    std::unique_ptr<platform::Object> m_pDoneObject;

    // The arguments of the pane message being handled (for its handler).
    int m_nPaneWParam = 0;
    int m_nPaneLParam = 0;

    // Positions of the mouse-move filter (last message seen, last processed).
    CPoint m_ptMoveSeen{-999, -999};
    CPoint m_ptMoveDone{-999, -999};
    // Where the snap marker stands (x -999 when nowhere).
    rxyzcoord_record m_ptSnapMarker{-999.0, -999.0, 0.0};

    // ---- the simulation run: its controller and the sink that shows it ----
    // The view owns both; the run is stopped and its worker joined before
    // the view, the document's job (New, Open) or the program (exit) goes.
    void SetSimulation(std::unique_ptr<simulation::SimulationViewSink> sink,
                       std::unique_ptr<simulation::SimulationController> controller);
    simulation::SimulationController* GetSimulationController() const
    {
        return m_pSimulation.get();
    }
    simulation::SimulationViewSink* GetSimulationSink() const { return m_pSimulationSink.get(); }
    // Stops a run and waits up to `timeout` for its worker; true when no
    // worker is left (the caller may then change or free the job).
    bool StopSimulationWorker(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // ---- selection, one-shot snaps, view commands and settings (ViewDrawingTools.cpp) ----
    // Runs the context menu (tests answer it): the chosen command id, 0 none.
    using MenuRunner = int (*)(QMenu& menu, const QPoint& globalPos);
    static void SetMenuRunner(MenuRunner runner);
    // The context menu of a running command at a window point.
    void OnContextMenu(const CPoint& point);
    // The 'Select object' dialog with the candidates of a pick.
    void ShowSelectObject(const std::vector<CTavEntity*>& candidates);
    CNearestEntitiesDlg* GetSelectObjectDlg();
    // The List page of the docked sheet (Distance, List).
    CTAVOListPage* GetListPage();
    // The pick distance in world units: four times the aperture in pixels.
    void RecomputePickDistance();
    // Where the snap marker stands for the cursor: a pending one-shot snap,
    // else the automatic snap.
    void TrackSnapMarker();
    // Dynamic zoom and pan: the drag from the press point to the mouse point.
    void DragView(const CPoint& point);
    CPoint m_ptDragFrom{-999, -999};
    CSnapMarker m_SnapMarker;
    int m_nSnapMarkerKind = 0;
    unsigned m_nGridList = 0;
    int m_bDistanceShown = 0;
    rxyzcoord_record m_ptDistance[2]{};
    CNearestEntitiesDlg* m_pSelectObjectDlg = nullptr;
    QPointer<CTAVOListPage> m_pListPage;

    // ---- shell2: view settings in the profile, printing, operation tree hooks ----
    // The display, snap and print settings: read from the profile once per
    // run by the program's view, written when that view goes.
    void LoadViewSettings();
    void SaveViewSettings();
    // The view block of a version 7.1 document: 1 read and applied, 0 not.
    int ReadOldViewBlock(platform::Archive& ar);
    // Set by LoadViewSettings: this view writes the settings when it goes.
    int m_bViewSettingsLoaded = 0;
    // The wheel zooms in 2 % steps about the centre; the middle button pans.
    bool OnMouseWheel(unsigned int nFlags, short zDelta, CPoint point) override;
    void OnMButtonDown(unsigned int nFlags, CPoint point) override;
    void OnMButtonUp(unsigned int nFlags, CPoint point) override;
    // Printing: one page of the drawing into a painter on a device whose
    // page is pageWidthMm by pageHeightMm of paper.
    void PrintDrawing(QPainter& painter, double pageWidthMm, double pageHeightMm);
    // Prints into a PDF file (the print commands use a printer instead).
    bool PrintToPdf(const std::string& path);
    void OnFilePrint();
    void OnPrintPreview();
    void OnPrintSetup();
    int m_nPrintFrame = 2;
    std::string m_strPrintScale;
    int m_nPrintArea = 0;        // 0 Display, 1 Limits, 2 Extents
    int m_nPrintScale = 53038;   // string id of the scale; 53038 "Scale to fit"
    double m_dPlotUnits = 1.0;
    double m_dDrawingUnits = 1.0;
    // The program's printer as Page setup chose it: its name (empty: the
    // default printer), page orientation (1 portrait, 2 landscape), paper
    // (millimetres, portrait; 0: the printer's own) and smallest margins
    // (thousandths of an inch: left, top, right, bottom).
    std::string m_strPrinterName;
    int m_nPageOrientation = 2;
    double m_dPaperWidthMm = 0.0;
    double m_dPaperHeightMm = 0.0;
    int m_nMinimumMargins[4] = {0, 0, 0, 0};
    // Gives a printer of the print commands that choice.
    void ApplyPageSetup(QPrinter& printer) const;
    // ---- end shell2 ----

    // ---- shellb: drawing helpers, object tool tips, pick filter ----
    // A window's rubber box: dotted when dragged to the left (end x not right
    // of the start x), solid otherwise and always for a command whose view
    // rules ask for a solid box.
    void DrawRubberBox(platform::DeviceContext* pDC);
    // An arrowhead at the tip pointing away from the other point; turn 1
    // turns it 90 degrees clockwise, 2 counter-clockwise.
    void DrawDirectionArrow(platform::DeviceContext* pDC, const rxyzcoord_record& tip,
                            const rxyzcoord_record& other, int turn);
    // 1 when the vector (length, length) spans at least a pixel each way.
    int IsLengthVisible(platform::DeviceContext* pDC, double length);
    // Removes from the picked entities those the current command cannot use
    // (and, with a mask not 0, those of other types); the list keeps its order.
    void FilterPickedEntities(int* mask, std::vector<CTavEntity*>& picked);
    // The object tip at a point of the client area: false when no tip is to
    // be asked for (m_strTipText then stays); true with the text, possibly empty.
    bool OnToolTipNeedText(const CPoint& client);
    std::string m_strTipText;
    int GetStep() const { return m_nStep; }
    int IsToolChangeNeeded(int toolNumber, int insertPosition);
    void SetSimulationTool(CToolData* tool) { m_pSimulationTool = tool; }
    CToolData* m_pSimulationTool = nullptr;
    // ---- end shellb ----

    // ---- layout: a sheet shown in place of the drawing (the registry's CViewSheet) ----
    // The tool layout sheet and its stepping state, made with the view and gone with it.
    ToolLayoutSheetState& LayoutSheet();
    // The sheet the view shows now, null while it shows the drawing.
    CViewSheet* ShownSheet();
    // ---- end layout ----
    // ---- tree: a new or opened document ----
    // The view as after construction as far as commands, picks, the
    // operation editing state and the insertion point go; the display
    // settings stay. The document calls it once its contents changed.
    void ResetForNewDocument();
    // The view around the new contents: the whole drawing, or the drawing
    // limits when it is empty.
    void ShowNewContents();
    // Ends the definition of a single-motion subprogram: its window closes
    // and the input ends.
    void CloseSubprogramWindow();
    // ---- end tree ----
    // ---- shellmisc: printing on a given printer ----
    // Prints the drawing on a printer set up by the caller.
    void PrintOnPrinter(QPrinter& printer);
    // ---- end shellmisc ----

    // True while the mouse is over the drawing.
    bool IsCursorInView() const { return m_bCursorInView; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_bCursorInView = false;
    int SnapsAtStep(int commandId, int step) const;
    // Horizontal or vertical from the anchor by the nearer axis; a point
    // exactly on a diagonal does not move.
    static void OrthoAlign(const rxyzcoord_record& anchor, rxyzcoord_record& point);
    int SnapPointAt(const rxyzcoord_record& at, rxyzcoord_record& found, int& kind);
    int ApplyPendingSnap(rxyzcoord_record& point);
    bool CursorShownByCommand(CursorShow& show);
    bool ShowsPickBox();
    bool MoveDrawsPickBox();
    // Whether the overlay draws the pick box: the cursor over the drawing
    // and the box not taken off (or the command's scene showing it).
    bool PickBoxShown();
    void DrawRubberBandAt(platform::DeviceContext* pDC, const rxyzcoord_record& to);
    void DrawMarkedPoints(platform::DeviceContext& dc);
    void DrawTemporaryObjects(platform::DeviceContext& dc);
    void DrawCarriedObject(platform::DeviceContext& dc);
    void DrawDistanceLine(platform::DeviceContext& dc);
    void DrawSnapMarker(platform::DeviceContext& dc);
    void HideSystemCursor();
    void ApplyMoveConstraints();
    void MoveTextWithCursor();
    void RunSnapMarker(bool pickBoxDrawn);
    void MouseMoveFeedback();
    int HandleSimulationChar(unsigned int nChar);
    int HandleCommandChar(unsigned int nChar);
    platform::DeviceContext* DrawingDC() const;
    // The view's paint while a sheet is shown: an empty frame, the sheet over it.
    void DrawSheet(CViewSheet& sheet);

    CTAVODoc* m_pDocument = nullptr;
    std::unique_ptr<ViewCommandHost> m_pCommandHost;
    std::unique_ptr<ViewCommandContext> m_pCommandContext;
    // Declared in this order so that the controller (and its worker) goes
    // before the sink it reports to.
    std::unique_ptr<simulation::SimulationViewSink> m_pSimulationSink;
    std::unique_ptr<simulation::SimulationController> m_pSimulation;
    int m_bInStep = 0;
    std::unique_ptr<ToolLayoutSheetState> m_pLayoutSheet;  // layout
    // The layer of DrawCommandOverlay, a child of the view.
    ViewCommandOverlay* m_pCommandOverlay = nullptr;
};

// The main view of the active document, or null (before the main frame
// exists, after it is gone, or without a document or view).
CTAVOView* GetActiveTAVOView();

// The simulation worker of the active view stopped and joined (New, Open,
// closing the document, exit); true when none is left.
bool StopActiveSimulationWorker();

// Program-wide simulation signals shared with the simulation. The worker
// thread reads and writes them while the view does: atomic.
extern std::atomic<int> g_bSimulationRunning;
extern std::atomic<int> g_nSimulationPosition;
namespace platform {
class AutoResetEvent;
}
platform::AutoResetEvent& GetMotionDrawnEvent();
// The step event of the running single-step simulation (null when none).
extern std::atomic<platform::AutoResetEvent*> g_hStepEvent;
