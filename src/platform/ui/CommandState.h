#pragma once
// The state a command's update-UI rule reads, and the command-state object
// it writes. The shell gathers the state from its view, document and frame;
// the rules themselves belong to whoever registers the command.
#include <string>

// What the rules consult, gathered from the view, the document and the
// frame by whoever asks.
struct UpdateUIContext {
    int currentCommand = -1;   // command in progress in the main view, -1 none
    int step = 0;              // its step counter
    int workingMode = 2;       // 0 Geometry, 1 Machining, 2 Toolpath
    bool solidMode = false;    // the toolpath is simulated in solid mode
    bool simulationRunning = false;
    bool motionOperationOpen = false;
    bool subprogramOpen = false;
    bool picking = false;      // the editing commands' group (4) is current
    bool selectionWaiting = false;  // the command gathers a selection and waits for its end
    bool viewChanged = false;  // first drag of a transparent zoom or pan done
    bool previousViewPresent = false;

    int shownOperation = -1;   // operation shown in the pane or the tool layout sheet
    bool operationListEmpty = true;
    int lastOperationNumber = -1;

    bool jobLoaded = false;
    bool severalParts = false;
    int partContours = 0;      // live contours on layer 2
    // Contours, part and blank: a live Part contour holds an undercut member.
    bool partHasUndercut = false;
    bool partHasGroove = false;
    int blankContours = 0;     // live contours on layer 1
    int clampCount = 0;        // live fixture clamps
    // The drawing holds a live entity other than a shape that is no clamp.
    bool editableEntities = false;
    int pickCount = 0;
    int tempCount = 0;
    int undoCount = 0;
    int redoCount = 0;

    bool axis = false, grid = false, ortho = false, snap = false;
    bool basicObjectsHidden = false;  // the drawing shows its contours only
    bool contourOption1 = false;

    double cursorX = 0.0;      // user coordinates of the cursor
    double cursorY = 0.0;
    double xScale = 1.0;       // 1.0 radius values, 2.0 diameter values
    bool cursorInView = true;  // the panes show the cursor only over the drawing

    // Frame state.
    bool showStartupDialog = true;
    bool leftPaneVisible = false;  // never created here
    bool errorPaneVisible = false;
    bool ncPaneVisible = false;
    bool enquireCld = false;
    // The NC program's tool numbers (filled by the syntax check) are empty.
    bool programToolsEmpty = true;
};

// The command-state object of one command: the last call counts.
class CmdUI {
public:
    explicit CmdUI(unsigned id = 0) : id_(id) {}
    unsigned id() const { return id_; }
    void Enable(bool on = true) { enable_ = on ? 1 : 0; }
    void SetCheck(int state = 1) { check_ = state; }
    void SetRadio(bool on = true) { check_ = on ? 1 : 0; }
    void SetText(const std::string& text) { text_ = text; hasText_ = true; }

    // -1 when no handler decided.
    int enableState() const { return enable_; }
    int checkState() const { return check_; }
    bool hasText() const { return hasText_; }
    const std::string& text() const { return text_; }
    // The effective state: an item whose handler did not disable it is enabled.
    bool IsEnabled() const { return enable_ != 0; }

private:
    unsigned id_;
    int enable_ = -1;
    int check_ = -1;
    bool hasText_ = false;
    std::string text_;
};

// The rules that many subsystems' commands share: by working mode.
namespace commandrules {

constexpr int kModeGeometry = 0;
constexpr int kModeMachining = 1;
constexpr int kModeToolpath = 2;

void DrawingCommand(const UpdateUIContext& c, CmdUI& ui);      // Geometry mode only
void GeometryModeOnly(const UpdateUIContext& c, CmdUI& ui);    // the same, for job geometry
void MachiningOperation(const UpdateUIContext& c, CmdUI& ui);  // Machining mode, nothing open
void SingleMotion(const UpdateUIContext& c, CmdUI& ui);        // Machining mode
void LeaveAlone(const UpdateUIContext& c, CmdUI& ui);

}  // namespace commandrules
