#pragma once
// The wizard's pages, their order, the navigation between them and the
// commands their buttons send to the main window. The pages do no work of
// their own: every action is a command id sent (or posted) to the main
// window through the host, exactly as the menus send it.
#include <string>
#include <vector>

namespace wizard {

enum Page : int {
    kStart = 0, kMain = 1, kConfig = 2, kDrawing = 3, kEditLinesArcs = 4, kEditObjects = 5, kDisplay = 6,
    kImport = 7, kOperations = 8, kSimulation = 9, kDefinePart = 10, kDefineBlank = 11, kDeletePart = 12,
    kBlankChoice = 13, kPageCount = 14,
};

// The Machine command, which answers whether the user chose a machine. Its
// number belongs to the machining side and stands only in the flow's source.
extern const int kMachineCommand;

// What the pages need of the main window and the document.
class WizardHost {
public:
    virtual ~WizardHost() = default;
    virtual void SendCommand(int id) = 0;
    virtual void PostCommand(int id) = 0;
    // The document's part-open flag (a job is loaded).
    virtual bool IsPartOpen() = 0;
    // The working mode switch of the main frame, asked by the wizard.
    virtual void SetWorkingMode(int mode) = 0;
    virtual void CloseMainWindow() = 0;
    // Ends the job (asks to save it); false when the user kept it.
    virtual bool EndJob() = 0;
    virtual void HideModeTabs() = 0;
    // Live contours on layer 1 (blank) or 2 (part).
    virtual int CountContours(int layer) = 0;
    // Members of the first part contour: grooves (0x800) and undercuts (0x20).
    virtual bool PartHasMember(unsigned type) = 0;
    virtual void SetViewInputMode(int mode) = 0;
    virtual void SetContourTarget(int layer) = 0;
    virtual void RunMachinesDialog() = 0;
    virtual void RunInstallPostDialog() = 0;
    // "Edit job": the pane's operation page.
    virtual void ShowOperationPage() = 0;
    // The simulation page's prompt 6758.
    virtual void ShowStepPrompt(bool shown) = 0;
    // The active view's simulation settings: display mode (0 line, 1 solid)
    // and step mode (0 next motion, 1 next tool, 2 next operation, 3 end).
    virtual int SimulationDisplayMode() = 0;
    virtual int SimulationStepMode() = 0;
};

struct PageButton {
    int control;
    const char* text;
    int bitmap = 0;  // the picture on the button, 0 none
};

class WizardFlow {
public:
    explicit WizardFlow(WizardHost& host) : host_(host) {}

    int ActiveIndex() const { return active_; }
    bool IsNextShown() const { return nextShown_; }
    bool IsBackShown() const { return backShown_; }
    // Whether a control of the active page is enabled (the definition pages
    // follow the drawing).
    bool IsEnabled(int control) const;
    // Whether a button of the simulation page's mode or step group is down:
    // entering the page shows the view's settings, a press moves the group's
    // down state to the button pressed.
    bool IsChecked(int control) const;
    // Whether a control is one of the simulation page's mode or step buttons.
    static bool IsSettingButton(int control);

    // Selects a page and runs its activation.
    void SetActivePage(int index);
    void Next();
    void Back();
    // A button of the active page.
    void Press(int control);
    // A node of a command tree (drawing or operations page): positive data
    // is a command, -3 the import page.
    void ChooseTreeNode(int data);
    // The main frame selects the wizard page of a working mode (not asked by
    // the wizard itself): 1, 8 or 9.
    void FollowWorkingMode(int mode);

    // Radio choices of the start, main and blank choice pages.
    int startChoice = 1;
    int mainOption = 0;
    int blankChoice = 0;
    // Set by the document's Machine command while the wizard is shown.
    int machineChosen = 0;
    int drawingBlank = 0;
    int displayReturn = 0;
    int editReturn = 0;

    static std::string Heading(int page);
    static std::vector<PageButton> Buttons(int page);
    static std::vector<std::string> Choices(int page);

private:
    void Show(int next, int back);
    void Activate();
    // The mode and step groups follow the view's simulation settings.
    void MirrorSimulationSettings();
    WizardHost& host_;
    int active_ = kStart;
    bool nextShown_ = true;
    bool backShown_ = false;
    std::vector<int> disabled_;
    int displayButton_ = 0;  // the mode button down, 0 none
    int stepButton_ = 0;     // the step button down, 0 none
};

}  // namespace wizard
