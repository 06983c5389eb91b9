/*
 * Drives the wizard as a state machine over its pages: active_ names the page, and the static
 * tables give its heading, buttons and choices. Next, Back and Press choose the following page and
 * hand commands to host_, while SetActivePage runs Activate to set up the page's navigation and
 * disabled buttons. Choices and return pages live in members that must be set before the step that
 * reads them. FollowWorkingMode is the opposite path, where the frame has switched and the wizard
 * only catches up.
 */
#include "shell/model/WizardFlow.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace wizard {

const int kMachineCommand = 20227;

namespace detail_WizardFlow {

// The control 6695, not the page of the same name; hence the qualified Page::kDisplay where the
// page is meant.
constexpr int kDisplay = 6695;
constexpr int kSave = 6696;

// Buttons that only send their command.
const std::map<int, std::map<int, int>>& CommandButtons()
{
    // Keyed by page, then control, since a control such as 6712 appears on more than one page.
    // Press sends the command and returns, so a button that needs anything further, like 6794 with
    // its refresh, must stay out of this table and be handled in the switch there.
    static const std::map<int, std::map<int, int>> table = {
        {kConfig, {{6692, 20015}, {7115, 20016}}},
        {kDefinePart, {{6795, 20266}, {6796, 20265}}},
        {kDefineBlank, {{6799, 20353}}},
        {kDeletePart, {{7114, 20339}, {7112, 20340}}},
        {kEditLinesArcs,
         {{6711, 20081}, {6710, 20102}, {6712, 20071}, {6713, 20072}, {6714, 20073}, {6715, 20074},
          {6733, 20075}, {6717, 20076}, {6718, 20125}, {6730, 20077}, {5051, 20124}}},
        {kEditObjects,
         {{6712, 20071}, {6733, 20075}, {6717, 20076}, {6718, 20125}, {6730, 20077}, {6739, 20078}, {5051, 20124}}},
        {Page::kDisplay, {{6789, 20004}, {6893, 20275}, {6742, 20005}, {6744, 59410}}},
        {kImport, {{6752, 20252}, {6753, 20253}, {6447, 20277}}},
        {kSimulation, {{6756, 20243}, {6757, 20219}, {7105, 20239}, {20215, 20215}, {20217, 20217}}},
    };
    return table;
}

// The simulation page's check groups, by the view's setting.
constexpr int kDisplayButtons[] = {20215, 20217};          // line, solid
// The view's step setting is the index, so the order matters: setting 2 stands for 20358.
constexpr int kStepButtons[] = {20240, 20241, 20358, 20310};  // motion, tool, operation, end

bool InGroup(const int* begin, const int* end, int control) { return std::find(begin, end, control) != end; }

}  // namespace detail_WizardFlow

std::string WizardFlow::Heading(int page)
{
    switch (page) {
    case kMain: return "5 steps to NC program";
    case kConfig: return "Configure the software to suit your manufacturing processes and machines.";
    case kDrawing:
        return "Draw the lines, arcs and circles that form the shape and then click on Next to build a machinable shape.";
    case kEditLinesArcs:
    case kEditObjects: return "Edit options";
    case kDisplay: return "Display options";
    case kImport: return "Import the drawing,  then click on Next.";
    case kOperations:
        return "Perform a machining operation with the selected tool. To edit a tool, operation or work setup click on Edit job";
    case kSimulation: return "Tool path simulation";
    case kDefinePart: return "Thread the lines and arcs that you have drawn into a single part shape.";
    case kDefineBlank: return "Define blank shape";
    case kDeletePart: return "Delete part shape";
    default: return std::string();
    }
}

// The list is fixed for each page. Whether a button can be used at the moment is kept apart, in
// disabled_.
std::vector<PageButton> WizardFlow::Buttons(int page)
{
    switch (page) {
    case kConfig:
        return {{6692, "Create a new postprocessor or edit existing one.", 281},
                {5726, "Edit the names of machines in the machines list or specifiy their postprocessors.", 282},
                {7113, "Install a new postprocessor.", 283},
                {7115, "Customise the tools and cutting parameters database to your requirements.", 284}};
    case kDrawing: return {{6694, "Edit"}, {6695, "Display"}, {6696, "Save"}};
    case kEditLinesArcs:
        return {{6711, "Undo", 288},   {6710, "Redo", 289},   {6712, "Erase", 290},  {6713, "Break", 291},
                {6714, "Trim", 292},   {6715, "Extend", 293}, {6733, "Move", 294},   {6717, "Rotate", 295},
                {6718, "Copy", 296},   {6730, "Mirror", 297}, {5051, "Modify object", 298}, {6695, "Display"}};
    case kEditObjects:
        return {{6712, "Erase", 290}, {6733, "Move", 294},   {6717, "Rotate", 295}, {6718, "Copy", 296},
                {6730, "Mirror", 297}, {6739, "Scale", 312}, {5051, "Modify object", 298}, {6695, "Display"}};
    case kDisplay:
        return {{6740, "Redraw", 305},       {6741, "Zoom", 306}, {6789, "Zoom all", 307}, {6893, "Zoom limits", 308},
                {6742, "Previous view", 310}, {6743, "Pan", 309}, {6744, "List objects", 311}};
    case kImport:
        return {{6752, "Import DXF file"}, {6753, "Import IGES file"}, {6703, "Edit"}, {6447, "Layer"}};
    case kOperations: return {{6703, "Edit job"}, {6695, "Display"}, {6696, "Save"}};
    case kSimulation:
        // The mode and step buttons show the images of the simulation's
        // toolbar strip (146), here numbered 14600 + the image.
        return {{6756, "Start", 313},         {6757, "Stop", 314},          {7105, "Select operation", 327},
                {20215, "Line mode", 14600},  {20217, "Solid mode", 14601}, {20240, "Next motion", 14606},
                {20241, "Next tool", 14607},  {20358, "Next operation", 14608}, {20310, "End", 14609},
                {6695, "Display"}};
    case kDefinePart:
        return {{6794, "Define the Part shape"}, {6795, "Define an Undercut"}, {6796, "Define a Groove"},
                {7097, "Delete part"}, {6695, "Display"}, {6696, "Save"}};
    case kDefineBlank: return {{6797, "Define blank"}, {6799, "Delete blank"}, {6695, "Display"}, {6696, "Save"}};
    case kDeletePart:
        // Its Save does nothing at all, as on the pages where the main frame
        // answers the save request with nothing.
        return {{6800, "Delete part shape"}, {7114, "Delete groove"}, {7112, "Delete undercut"}, {6695, "Display"},
                {6696, "Save"}};
    default: return {};
    }
}

// The position in the list is the value Next acts on: "Show toolpath" is entry 3 and is handled as
// mainOption 3. Reordering the texts means reordering the cases there.
std::vector<std::string> WizardFlow::Choices(int page)
{
    switch (page) {
    case kStart: return {"Open a existing part", "Create a new part", "Configure", "Exit TAVOturn"};
    case kMain:
        return {"Draw part", "Draw blank", "Machine part", "Show toolpath", "Generate NC program", "View cycle time",
                "View tool list", "DNC to machine", "Configure", "End this part"};
    case kBlankChoice: return {"I have a bar stock.", "I will  construct a blank."};
    default: return {};
    }
}

// Only disabled controls are listed, so a control unknown to the page counts as enabled.
bool WizardFlow::IsEnabled(int control) const
{
    return std::find(disabled_.begin(), disabled_.end(), control) == disabled_.end();
}

// One button of each group can be down at a time; 0 is not a control and never counts as checked.
bool WizardFlow::IsChecked(int control) const
{
    return control != 0 && (control == displayButton_ || control == stepButton_);
}

bool WizardFlow::IsSettingButton(int control)
{
    using namespace detail_WizardFlow;
    for (const int id : kDisplayButtons)
        if (id == control)
            return true;
    for (const int id : kStepButtons)
        if (id == control)
            return true;
    return false;
}

// Takes the pressed buttons from the view's settings, so that the page shows the state the view is
// really in. Display setting 1, for example, puts 20217 down.
void WizardFlow::MirrorSimulationSettings()
{
    using namespace detail_WizardFlow;
    // A setting outside its range leaves its group as it was.
    const int display = host_.SimulationDisplayMode();
    if (display >= 0 && display < 2)
        displayButton_ = kDisplayButtons[display];
    const int step = host_.SimulationStepMode();
    if (step >= 0 && step < 4)
        stepButton_ = kStepButtons[step];
}

// Zero hides a button, a positive value shows it and a negative one leaves it as it was.
void WizardFlow::Show(int next, int back)
{
    if (next >= 0)
        nextShown_ = next != 0;
    if (back >= 0)
        backShown_ = back != 0;
}

// An index out of range is ignored. active_ is set first because Activate works on it, and
// choosing the page already active sets it up afresh.
void WizardFlow::SetActivePage(int index)
{
    if (index < 0 || index >= kPageCount)
        return;
    active_ = index;
    Activate();
}

// Builds the page's state from nothing, so it can be called again to refresh a page after a
// command has changed the job. A page without a case here, such as kConfig, keeps the Next and
// Back of the page before it.
void WizardFlow::Activate()
{
    disabled_.clear();
    switch (active_) {
    case kStart: Show(1, 0); break;
    case kMain:
        Show(1, 0);
        // active_ already names this page, so a FollowWorkingMode call for the same mode finds
        // nothing to do. The same holds for the modes 1 and 2 below.
        host_.SetWorkingMode(0);
        break;
    case kDrawing:
    case kImport: Show(1, 1); break;
    case kEditLinesArcs:
    case kEditObjects: Show(0, 1); break;
    case kDisplay:
        Show(0, 1);
        // The button 6744 works only when the display page was opened from one of these two pages.
        // displayReturn must therefore be set before the page is activated, as Press does.
        if (displayReturn != kDrawing && displayReturn != kEditObjects)
            disabled_.push_back(6744);
        break;
    case kOperations:
        Show(0, 1);
        host_.SetWorkingMode(1);
        break;
    case kSimulation:
        Show(1, 0);
        disabled_.push_back(6757);
        host_.ShowStepPrompt(false);
        host_.SetWorkingMode(2);
        MirrorSimulationSettings();
        break;
    case kDefinePart: {
        Show(1, 1);
        // A part can be defined only while there is none; the undercut, the groove and the
        // deletion need one. So either 6794 is disabled or the other three are.
        const bool part = host_.CountContours(2) > 0;
        for (int c : part ? std::vector<int>{6794} : std::vector<int>{6795, 6796, 7097})
            disabled_.push_back(c);
        break;
    }
    case kDefineBlank: {
        Show(1, 1);
        const bool blank = host_.CountContours(1) > 0;
        // Exactly one of the two is disabled: defining while a blank exists, deleting while none
        // does.
        disabled_.push_back(blank ? 6797 : 6799);
        break;
    }
    case kDeletePart: {
        Show(0, 1);
        const bool part = host_.CountContours(2) > 0;
        // The members are asked for only when there is a part; without one both buttons are
        // disabled.
        if (!part || !host_.PartHasMember(0x800))
            disabled_.push_back(7114);
        if (!part || !host_.PartHasMember(0x20))
            disabled_.push_back(7112);
        break;
    }
    default: break;
    }
}

void WizardFlow::Next()
{
    switch (active_) {
    case kStart:
        if (startChoice == 0 || startChoice == 1) {
            // The page changes only if a part is open once the command has returned, so the wizard
            // stays on the start page when the opening came to nothing.
            host_.SendCommand(startChoice == 0 ? 57601 : 57600);
            if (host_.IsPartOpen())
                SetActivePage(kMain);
        } else if (startChoice == 2) {
            SetActivePage(kConfig);
        } else if (startChoice == 3) {
            host_.CloseMainWindow();
        }
        break;
    case kMain:
        switch (mainOption) {
        case 0:
            // Decides where Next leads from the drawing page: 0 to the part definition, 1 to the
            // blank definition.
            drawingBlank = 0;
            SetActivePage(kDrawing);
            break;
        case 1:
            host_.SendCommand(20279);
            SetActivePage(kBlankChoice);
            drawingBlank = 1;
            break;
        case 2:
            // The commands 20279, 20280 and 20281 are those ChooseModeTab gives for the tabs 0, 1
            // and 2.
            host_.SendCommand(20280);
            SetActivePage(kOperations);
            break;
        case 3:
            // machineChosen is read only after this command has returned. Unless it is 1 by then,
            // the main page stays and nothing more is sent.
            host_.SendCommand(kMachineCommand);
            if (machineChosen == 1) {
                host_.SendCommand(20281);
                SetActivePage(kSimulation);
            }
            break;
        case 4:
        case 5:
        case 6: {
            // Indexed by mainOption - 4: option 5 posts 20138.
            static const int posted[] = {20202, 20138, 20200};
            host_.SendCommand(kMachineCommand);
            if (machineChosen == 1)
                host_.PostCommand(posted[mainOption - 4]);
            break;
        }
        case 7: host_.PostCommand(20140); break;
        case 8: SetActivePage(kConfig); break;
        case 9:
            // A job the user keeps (Cancel of the save question) stays open.
            if (!host_.EndJob())
                break;
            host_.HideModeTabs();
            SetActivePage(kStart);
            break;
        default: break;
        }
        break;
    // The configuration can be reached from the start page or the main page, so an open part
    // decides where to go on.
    case kConfig: SetActivePage(host_.IsPartOpen() ? kMain : kStart); break;
    case kDrawing: SetActivePage(drawingBlank == 1 ? kDefineBlank : kDefinePart); break;
    case kImport:
    case kDefinePart:
    case kDefineBlank: SetActivePage(kMain); break;
    case kSimulation:
        host_.SendCommand(20279);
        SetActivePage(kMain);
        break;
    case kBlankChoice:
        // A bar stock only sends its command and the page stays; a constructed blank goes on to
        // the drawing page.
        if (blankChoice == 0) {
            host_.SendCommand(20116);
        } else if (blankChoice == 1) {
            drawingBlank = 1;
            SetActivePage(kDrawing);
        }
        break;
    default: break;
    }
}

// Editing and display pages go back to the page they were opened from, the others to a fixed one.
// The two return pages are kept apart so that they can nest: from drawing to editing to display,
// Back leads to editing and then to drawing.
void WizardFlow::Back()
{
    switch (active_) {
    case kMain: SetActivePage(kStart); break;
    case kConfig:
    case kDrawing:
    case kOperations:
    case kBlankChoice: SetActivePage(kMain); break;
    case kEditLinesArcs:
    case kEditObjects: SetActivePage(editReturn); break;
    case kDisplay:
        SetActivePage(displayReturn);
        break;
    case kImport:
    case kDefinePart:
    case kDefineBlank: SetActivePage(kDrawing); break;
    case kDeletePart: SetActivePage(kDefinePart); break;
    default: break;
    }
}

// The order of the tests counts: disabled controls first, then Display and Save, which act alike
// on the pages that have them, then the check groups, the command table and last the page's own
// buttons.
void WizardFlow::Press(int control)
{
    using namespace detail_WizardFlow;
    if (!IsEnabled(control))
        return;
    // The display page itself is left out; otherwise it would become its own return page and Back
    // could not leave it.
    if (control == detail_WizardFlow::kDisplay && active_ != Page::kDisplay) {
        displayReturn = active_;
        SetActivePage(Page::kDisplay);
        return;
    }
    if (control == kSave)
        return;  // the main frame's answer to the save request is nothing
    // Has to come before the table lookup, because 20215 and 20217 are also in the table and
    // return from there.
    if (active_ == kSimulation) {
        // The mode and step buttons are check groups: the one pressed goes down.
        if (InGroup(std::begin(kDisplayButtons), std::end(kDisplayButtons), control))
            displayButton_ = control;
        else if (InGroup(std::begin(kStepButtons), std::end(kStepButtons), control))
            stepButton_ = control;
    }
    const auto page = CommandButtons().find(active_);
    if (page != CommandButtons().end()) {
        const auto button = page->second.find(control);
        if (button != page->second.end()) {
            host_.SendCommand(button->second);
            return;
        }
    }
    switch (active_) {
    case kConfig:
        if (control == 5726)
            host_.RunMachinesDialog();
        else if (control == 7113)
            host_.RunInstallPostDialog();
        break;
    case kDrawing:
    case kImport:
        if (control == 6694 || control == 6703) {
            // Noted before the page changes, since Back needs the page the editing started from.
            editReturn = active_;
            SetActivePage(kEditLinesArcs);
        }
        break;
    case kDefinePart:
        if (control == 6794) {
            host_.SendCommand(20337);
            // The command may have created the part, so the contours are counted again and the
            // disabled buttons follow.
            Activate();
        } else if (control == 7097) {
            editReturn = active_;
            SetActivePage(kDeletePart);
        }
        break;
    case kDefineBlank:
        if (control == 6797) {
            host_.SetViewInputMode(2);
            host_.SendCommand(20109);
            host_.SetContourTarget(1);
        }
        break;
    case kDeletePart:
        if (control == 6800) {
            host_.SendCommand(20338);
            // Activating the page counts the contours again, so 6794 becomes available once the
            // part is gone.
            SetActivePage(kDefinePart);
        }
        break;
    case Page::kDisplay:
        if (control == 6740) {
            // When the display page was opened from kDeletePart, Redraw only goes back there, and
            // Zoom and Pan do nothing.
            if (displayReturn == kDeletePart)
                Back();
            else
                host_.SendCommand(20002);
        } else if ((control == 6741 || control == 6743) && displayReturn != kDeletePart) {
            host_.SendCommand(control == 6741 ? 20003 : 20017);
        }
        break;
    case kOperations:
        if (control == 6703)
            host_.ShowOperationPage();
        break;
    case kSimulation:
        // The control numbers of the step buttons are also their commands. A step shows the prompt
        // and End takes it away.
        if (control == 20240 || control == 20241 || control == 20358) {
            host_.SendCommand(control);
            host_.ShowStepPrompt(true);
        } else if (control == 20310) {
            host_.SendCommand(20310);
            host_.ShowStepPrompt(false);
        }
        break;
    default: break;
    }
}

// A positive value is itself the command to send. -3 opens the import page, but only from the
// drawing page; other values do nothing.
void WizardFlow::ChooseTreeNode(int data)
{
    if (data > 0)
        host_.SendCommand(data);
    else if (data == -3 && active_ == kDrawing)
        SetActivePage(kImport);
}

// Called when the working mode was changed outside the wizard. It sets active_ directly instead of
// using SetActivePage, because Activate would ask the host to set the mode again. A mode outside 0
// to 2, or one whose page is already active, changes nothing.
void WizardFlow::FollowWorkingMode(int mode)
{
    static const int pages[] = {kMain, kOperations, kSimulation};
    if (mode >= 0 && mode <= 2 && active_ != pages[mode]) {
        active_ = pages[mode];
        // The frame switched already: only the page's own state is set.
        switch (active_) {
        case kMain: Show(1, 0); break;
        case kOperations: Show(0, 1); break;
        default:
            Show(1, 0);
            // Replaces the whole list, so buttons disabled on the page before do not carry over.
            disabled_.assign(1, 6757);
            host_.ShowStepPrompt(false);
            MirrorSimulationSettings();
            break;
        }
    }
}

}  // namespace wizard
