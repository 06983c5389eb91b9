#pragma once
// What the simulation controller asks of the view, the main frame and their
// panes. The user interface implements it. Calls marked "worker" come from
// the simulation worker thread: the implementation hands them to the
// user-interface thread (queued signals) and returns at once; it never waits
// for the user-interface thread, which may itself be waiting for the worker.
// Every other call comes from the user-interface thread, inside a command of
// the controller. Every member has an empty default so that a view can
// implement only what it shows.
#include <string>

#include "machining/framework/operations/SimulationInfo.h"
#include "opengl/GlRecords.h"

namespace simulation {

using ::SimulatedMotion;
using ::SimulationInfo;

// The box the OpenGL view zooms to for a view plane (feature 402): for the
// top plane the lower y is minus the largest y.
struct ViewPlaneBox {
    rxyzcoord_record min{0.0, 0.0, 0.0};
    rxyzcoord_record max{0.0, 0.0, 0.0};
};

class SimulationViewSink {
public:
    virtual ~SimulationViewSink() = default;

    // ---- worker ------------------------------------------------------------------
    // Message 50177 shown in (on) or cleared from the simulation page's prompt.
    virtual void ShowContinuePrompt(bool on) { (void)on; }
    // WM_USER+117 to the simulation page: one field code and its values.
    virtual void PageMessage(const SimulationInfo& info) { (void)info; }
    // Greys (0) or enables (1) the main menus; with the edition flag clear the
    // menus stay as they are and the menu bar is only redrawn.
    virtual void EnableMainMenus(int flag) { (void)flag; }
    // The run has ended: the view's current command is -1 again. `command`
    // is the working-mode command the view then runs (20279 Geometry, 20280
    // Machining) or 0 for none.
    virtual void RunEnded(int command) { (void)command; }
    // The motions, the tool or the stock changed: repaint when convenient.
    // In line mode with a pause or while stepping the worker waits until the
    // view has painted and called SimulationController::Painted.
    virtual void RequestRepaint() {}
    // A message with a string id that does not keep the worker waiting
    // (collisions 50219 and 50256 with the motion's number, and the 1-based
    // line of the NC program's block when the motion has one, else 0).
    // During a run the messages are listed together when it ends.
    virtual void ShowMessage(int stringId, long motionIndex, int ncLine = 0)
    {
        (void)stringId;
        (void)motionIndex;
        (void)ncLine;
    }
    // The frame's progress bar: position of count items; count 0 hides it.
    virtual void SetProgress(int position, int count) { (void)position; (void)count; }
    // An operation after skipped items became the view's current operation.
    virtual void SetCurrentOperation(int itemId) { (void)itemId; }
    // NC-program mode: the 0-based NC line of the operation being simulated.
    virtual void HighlightNCLine(int line) { (void)line; }

    // ---- user-interface thread ---------------------------------------------------
    // A run starts: its messages wait for its end.
    virtual void RunStarting() {}
    // A message box (50221 "View plane not selected. Select one.").
    virtual void ShowMessageBox(int stringId) { (void)stringId; }
    // The view's Done: ends the interactive command in progress.
    virtual void EndCurrentInput() {}
    // Makes the plane the OpenGL view's current view and zooms to the box.
    virtual void ApplyViewPlane(int plane, const ViewPlaneBox& box) { (void)plane; (void)box; }
    // The speed slider: range 0 to 1000 and the position.
    virtual void SetSliderPosition(int position) { (void)position; }
    // Clears the view's toolpath display (its display list) and repaints.
    virtual void ClearToolpathDisplay() {}
    // Repaints the view at once.
    virtual void RepaintNow() {}
    // Entering: the simulation page joins the docked sheet and is activated
    // with its prompt cleared, or the wizard is shown when the frame's
    // setting "Show wizard" asks for it.
    virtual void ShowSimulationPage() {}
    // Leaving: back to the first page, the operation page's "Toolpath
    // preview" enabled, the simulation page removed, the prompt cleared and
    // the coordinate entry bar hidden.
    virtual void HideSimulationPage() {}
    // Start with the edition flag set: the simulation page is activated, its
    // prompt cleared, and "View simulation" (source "Sim") goes to the log.
    virtual void AnnounceRun() {}
    // Milling kind: the solid-cutting library and its camera.
    virtual void StartSolidLibrary() {}
    virtual void TerminateSolidLibrary() {}
    virtual void ApplySolidViewPlane(int plane) { (void)plane; }
};

}  // namespace simulation
