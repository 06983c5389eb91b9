/*
 * Drives the wizard's pages without a window and checks which page follows and what the flow asks
 * of its host. The host writes each request to a log as a short word, and a test takes the log as
 * one string, so the order of requests is checked as well. The host also plays the part of the
 * frame: it answers the flow's questions from fields the test sets and changes some of them when a
 * command arrives. Entering a page can itself cause requests, so tests empty the log before the
 * step they want to examine.
 */
#include "shell/model/WizardFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace detail_WizardFlow_test {

using namespace wizard;

// Records what the pages send: "S<id>" sent, "P<id>" posted, "M<mode>" the
// working mode asked for, and the other requests by name.
class RecordingHost : public WizardHost {
public:
    // Two commands have effects the flow looks at once the call returns. 57600 and 57601 open a
    // part or not, as newPartAccepted says, and 20227 sets the flow's machineChosen. The latter
    // goes through the flow pointer, which must be set by then.
    void SendCommand(int id) override
    {
        log.push_back("S" + std::to_string(id));
        if (id == 57600 || id == 57601)
            partOpen = newPartAccepted;
        if (id == 20227)
            flow->machineChosen = machineAccepted ? 1 : 0;
    }
    void PostCommand(int id) override { log.push_back("P" + std::to_string(id)); }
    bool IsPartOpen() override { return partOpen; }
    void SetWorkingMode(int mode) override { log.push_back("M" + std::to_string(mode)); }
    void CloseMainWindow() override { log.push_back("close"); }
    bool EndJob() override
    {
        log.push_back("end");
        partOpen = false;
        return true;
    }
    void HideModeTabs() override { log.push_back("hidetabs"); }
    // Layer 2 counts the part contours; any other layer answers with the blanks.
    int CountContours(int layer) override { return layer == 2 ? parts : blanks; }
    bool PartHasMember(unsigned type) override { return type == 0x800 && groove; }
    void SetViewInputMode(int mode) override { log.push_back("input" + std::to_string(mode)); }
    void SetContourTarget(int layer) override { log.push_back("target" + std::to_string(layer)); }
    void RunMachinesDialog() override { log.push_back("machines"); }
    void RunInstallPostDialog() override { log.push_back("installpost"); }
    void ShowOperationPage() override { log.push_back("operationpage"); }
    void ShowStepPrompt(bool shown) override { log.push_back(shown ? "prompt" : "noprompt"); }
    int SimulationDisplayMode() override { return displayMode; }
    int SimulationStepMode() override { return stepMode; }

    // Joins the log with single spaces and empties it, so a second call without new requests
    // returns an empty string.
    std::string Take()
    {
        std::string out;
        for (const std::string& s : log)
            out += (out.empty() ? "" : " ") + s;
        log.clear();
        return out;
    }

    WizardFlow* flow = nullptr;
    std::vector<std::string> log;
    bool partOpen = false;
    bool newPartAccepted = true;
    bool machineAccepted = true;
    int parts = 0;
    int blanks = 0;
    bool groove = false;
    int displayMode = 1;
    int stepMode = 3;
};

class WizardFlowTest : public ::testing::Test {
protected:
    // Host and flow refer to each other. The flow gets the host in its constructor, which is why
    // host is declared first; the way back can be set only here.
    void SetUp() override { host.flow = &flow; }
    RecordingHost host;
    WizardFlow flow{host};
};

TEST_F(WizardFlowTest, StartPageNewPartAndCancelledQuestion)
{
    // The refused question leaves no part open, so the flow stays on the start page and asks for
    // no working mode. Once accepted, the command is followed by mode 0 and the main page.
    host.newPartAccepted = false;
    flow.startChoice = 1;
    flow.Next();
    EXPECT_EQ(host.Take(), "S57600");
    EXPECT_EQ(flow.ActiveIndex(), kStart);
    host.newPartAccepted = true;
    flow.startChoice = 0;
    flow.Next();
    EXPECT_EQ(host.Take(), "S57601 M0");
    EXPECT_EQ(flow.ActiveIndex(), kMain);
    EXPECT_TRUE(flow.IsNextShown());
    EXPECT_FALSE(flow.IsBackShown());
    flow.SetActivePage(kStart);
    flow.startChoice = 3;
    flow.Next();
    EXPECT_EQ(host.Take(), "close");
}

TEST_F(WizardFlowTest, MainPageOptionsSendTheirCommands)
{
    // Each row gives the option, whether the machine question is accepted, the expected log and
    // the page reached. Options 3 and 6 appear twice: when refused, the log ends after 20227 and
    // the main page stays.
    struct Case {
        int option;
        bool machine;
        const char* sent;
        int page;
    } cases[] = {
        {0, true, "", kDrawing},
        {1, true, "S20279", kBlankChoice},
        {2, true, "S20280 M1", kOperations},
        {3, true, "S20227 S20281 noprompt M2", kSimulation},
        {3, false, "S20227", kMain},
        {4, true, "S20227 P20202", kMain},
        {5, true, "S20227 P20138", kMain},
        {6, true, "S20227 P20200", kMain},
        {6, false, "S20227", kMain},
        {7, true, "P20140", kMain},
        {8, true, "", kConfig},
        {9, true, "end hidetabs", kStart},
    };
    for (const Case& c : cases) {
        flow.SetActivePage(kMain);
        // Drops whatever entering the page logged, so that the string below holds the requests of
        // Next alone.
        host.Take();
        host.machineAccepted = c.machine;
        flow.mainOption = c.option;
        flow.Next();
        const std::string sent = host.Take();
        EXPECT_EQ(sent, c.sent) << "option " << c.option;
        EXPECT_EQ(flow.ActiveIndex(), c.page) << "option " << c.option;
    }
    flow.SetActivePage(kMain);
    flow.mainOption = 1;
    flow.Next();
    // Option 1 leads to drawing a blank, and the flow keeps this for the pages that follow.
    EXPECT_EQ(flow.drawingBlank, 1);
}

TEST_F(WizardFlowTest, PageButtonsSendTheMenuCommands)
{
    // An empty string means that the press asks nothing of the host. For 6797 the order matters
    // too: input mode, command, then contour target.
    struct Case {
        int page;
        int control;
        const char* sent;
    } cases[] = {
        {kConfig, 6692, "S20015"},      {kConfig, 7115, "S20016"},      {kConfig, 5726, "machines"},
        {kConfig, 7113, "installpost"}, {kEditLinesArcs, 6711, "S20081"}, {kEditLinesArcs, 5051, "S20124"},
        {kEditObjects, 6739, "S20078"}, {kImport, 6752, "S20252"},      {kImport, 6753, "S20253"},
        {kImport, 6447, "S20277"},      {kDefineBlank, 6797, "input2 S20109 target1"},
        {kSimulation, 6756, "S20243"},  {kSimulation, 7105, "S20239"},  {kSimulation, 20240, "S20240 prompt"},
        {kSimulation, 20310, "S20310 noprompt"}, {kSimulation, 20217, "S20217"},
        {kOperations, 6703, "operationpage"}, {kDrawing, 6696, ""}, {kDeletePart, 6696, ""},
    };
    for (const Case& c : cases) {
        flow.SetActivePage(c.page);
        host.Take();
        flow.Press(c.control);
        EXPECT_EQ(host.Take(), c.sent) << c.page << "/" << c.control;
    }
    flow.SetActivePage(kSimulation);
    EXPECT_FALSE(flow.IsEnabled(6757));  // Stop stays disabled on entry
}

// The simulation page's mode and step groups show the view's settings each
// time the page is entered; a press moves the group's down button; a
// setting out of range leaves its group as it was.
TEST_F(WizardFlowTest, SimulationPageButtonsShowTheViewsSettings)
{
    // The first two buttons form the display group for settings 0 and 1, the other four the step
    // group for 0 to 3. Display 1 with step 3 therefore reads "20217 20310".
    const int buttons[] = {20215, 20217, 20240, 20241, 20358, 20310};
    const auto down = [&] {
        std::string out;
        for (int b : buttons)
            if (flow.IsChecked(b))
                out += (out.empty() ? "" : " ") + std::to_string(b);
        return out;
    };
    // The rows depend on their order. The last two are out of range and expect the buttons of the
    // row before them, 20215 and 20358, to be still down.
    struct Case {
        int display, step;
        const char* down;
    } cases[] = {{1, 3, "20217 20310"}, {0, 0, "20215 20240"}, {1, 1, "20217 20241"}, {0, 2, "20215 20358"},
                 {7, 4, "20215 20358"}, {-1, -1, "20215 20358"}};
    for (const Case& c : cases) {
        host.displayMode = c.display;
        host.stepMode = c.step;
        flow.SetActivePage(kSimulation);
        EXPECT_EQ(down(), c.down) << c.display << "/" << c.step;
        // Leaves the page so that the next row enters it anew, which is when the settings are
        // read.
        flow.SetActivePage(kMain);
    }
    host.displayMode = 0;
    host.stepMode = 0;
    flow.SetActivePage(kSimulation);
    // The host's settings stay at 0 here, so the new down buttons come from the presses and not
    // from reading the view again.
    flow.Press(20217);
    flow.Press(20310);
    EXPECT_EQ(down(), "20217 20310");
    flow.Press(6756);  // Start is no member of either group
    EXPECT_EQ(down(), "20217 20310");
    // The frame's mode switch selects the page: it shows the settings too.
    flow.SetActivePage(kMain);
    host.displayMode = 1;
    host.stepMode = 1;
    flow.FollowWorkingMode(2);
    EXPECT_EQ(down(), "20217 20241");
}

TEST_F(WizardFlowTest, DefinitionPagesFollowTheDrawing)
{
    flow.SetActivePage(kDefinePart);
    EXPECT_TRUE(flow.IsEnabled(6794));
    EXPECT_FALSE(flow.IsEnabled(6795));
    host.Take();
    flow.Press(6795);  // disabled: nothing
    EXPECT_EQ(host.Take(), "");
    // The host does not act on 20337, so the contour is put in place before the press. The flow
    // then counts again and swaps the buttons: 6794 goes off, 7097 comes on.
    host.parts = 1;
    flow.Press(6794);
    EXPECT_EQ(host.Take(), "S20337");
    EXPECT_FALSE(flow.IsEnabled(6794));
    EXPECT_TRUE(flow.IsEnabled(7097));
    flow.Press(7097);
    EXPECT_EQ(flow.ActiveIndex(), kDeletePart);
    EXPECT_FALSE(flow.IsEnabled(7114));
    flow.Back();
    EXPECT_EQ(flow.ActiveIndex(), kDefinePart);

    // Display from the deletion page: Redraw goes back, Zoom does nothing.
    flow.SetActivePage(kDeletePart);
    // The display page remembers where it was opened from, and 6740 uses that to return to the
    // deletion page.
    flow.Press(6695);
    EXPECT_EQ(flow.ActiveIndex(), kDisplay);
    EXPECT_FALSE(flow.IsEnabled(6744));
    host.Take();
    flow.Press(6741);
    EXPECT_EQ(host.Take(), "");
    flow.Press(6740);
    EXPECT_EQ(flow.ActiveIndex(), kDeletePart);
}

TEST_F(WizardFlowTest, NavigationAndTreeNodes)
{
    // Next on the configuration page depends on the part: without one it leads to the start page,
    // with one to the main page.
    host.partOpen = false;
    flow.SetActivePage(kConfig);
    flow.Next();
    EXPECT_EQ(flow.ActiveIndex(), kStart);
    host.partOpen = true;
    flow.SetActivePage(kConfig);
    flow.Next();
    EXPECT_EQ(flow.ActiveIndex(), kMain);

    flow.SetActivePage(kDrawing);
    host.Take();
    // A positive node is a command and is sent as it is. Of the negative ones, -1 does nothing and
    // -3 opens the import page.
    flow.ChooseTreeNode(20047);
    EXPECT_EQ(host.Take(), "S20047");
    flow.ChooseTreeNode(-1);
    EXPECT_EQ(flow.ActiveIndex(), kDrawing);
    flow.ChooseTreeNode(-3);
    EXPECT_EQ(flow.ActiveIndex(), kImport);
    flow.Next();
    EXPECT_EQ(flow.ActiveIndex(), kMain);
    flow.SetActivePage(kImport);
    flow.Back();
    EXPECT_EQ(flow.ActiveIndex(), kDrawing);

    flow.SetActivePage(kSimulation);
    host.Take();
    // Leaving the simulation also puts the frame back, with command 20279 and mode 0, before the
    // main page appears.
    flow.Next();
    EXPECT_EQ(host.Take(), "S20279 M0");
    EXPECT_EQ(flow.ActiveIndex(), kMain);

    // Choice 0 sends a command and stays on the page. Choice 1 goes to the drawing page, whose
    // Next then leads to defining the blank.
    flow.blankChoice = 0;
    flow.SetActivePage(kBlankChoice);
    host.Take();
    flow.Next();
    EXPECT_EQ(host.Take(), "S20116");
    EXPECT_EQ(flow.ActiveIndex(), kBlankChoice);
    flow.blankChoice = 1;
    flow.Next();
    EXPECT_EQ(flow.ActiveIndex(), kDrawing);
    flow.Next();
    EXPECT_EQ(flow.ActiveIndex(), kDefineBlank);

    // A mode switch made in the frame selects the page directly, whatever page was active.
    flow.FollowWorkingMode(1);
    EXPECT_EQ(flow.ActiveIndex(), kOperations);
}

}  // namespace detail_WizardFlow_test
