// A job in the main frame: File/New through the wizard, the operation page
// with its requests to the view, the mode tabs and the wizard page.
#include "shell/FrameWithView.h"
#include "machining/framework/operations/CMachiningData.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVODockPane.h"
#include "shell/CTAVOOperationPage.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVOWizardPage.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/ui/TreeImages.h"
#include "machining/holes/OperationContextDisplay.h"
#include "shell/MenuTables.h"
#include "shell/OperationRequests.h"
#include "shell/SimulationHosting.h"
#include "simulation/control/SimulationController.h"
#include "simulation/ui/CTAVOSimulationPage.h"
#include "simulation/settings/SimulationSettings.h"
#include "shell/ShellTestFolders.h"
#include "tools/model/rotating/CToolDrill.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QRadioButton>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

namespace detail_JobFrame_test {

class JobTestOperation : public CMachiningData {
public:
    JobTestOperation(int type, int tool, const char* name) : m_type(type)
    {
        AssignToolNumber(tool);
        SetName(name);
    }
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return m_type; }
    int m_type;
};

// Answers the tool requests without windows.
class TestDialogs : public operationrequests::RequestDialogs {
public:
    std::unique_ptr<CToolData> ChooseTool(CTAVOView&, int) override
    {
        ++chosen;
        if (!give)
            return nullptr;
        auto tool = std::make_unique<CToolDrill>();
        tool->strToolId = "NEW DRILL";
        return tool;
    }
    void ShowTool(CTAVOView&, CToolData& tool) override { shown = tool.GetToolId(); }
    int ChooseExistingTool(CTAVOView&, int, int& number) override
    {
        if (existingAnswers.empty())
            return -1;
        const int answer = existingAnswers.front();
        existingAnswers.pop_front();
        number = existingNumber;
        return answer;
    }
    std::deque<int> existingAnswers;
    int existingNumber = -1;
    int EditWorkSetUp(CTAVOView&) override { return 1; }
    int EditMachiningLocations(CTAVOView&) override { return 0; }
    bool give = true;
    int chosen = 0;
    std::string shown;
};

class JobFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenFrameWithView(doc, frame, view));
        operationrequests::SetRequestDialogs(&dialogs);
    }
    void TearDown() override
    {
        operationrequests::SetRequestDialogs(nullptr);
        frame.reset();
    }
    void Flush()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // A new job with operations 1 and 2 on tool 1 and operation 3 on tool 2.
    void NewJobWithOperations()
    {
        ASSERT_EQ(1, doc.NewJob());
        doc.Job().Operations().SetNextToolNumber(1);
        auto* a = new CToolDrill;
        a->strToolId = "DRILL A";
        doc.Job().Operations().AddTool(a);
        auto* b = new CToolDrill;
        b->strToolId = "DRILL B";
        doc.Job().Operations().AddTool(b);
        doc.Job().Operations().InsertOperation(std::make_unique<JobTestOperation>(20082, 1, "Drilling"), 9999);
        doc.Job().Operations().InsertOperation(std::make_unique<JobTestOperation>(20083, 1, "Peck drilling"), 9999);
        doc.Job().Operations().InsertOperation(std::make_unique<JobTestOperation>(20086, 2, "Tapping"), 9999);
        frame->SyncMenuWithDocument();
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    TestDialogs dialogs;
    CTAVODoc doc;
    CTAVOView* view = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(JobFrameTest, FileNewThroughTheWizardMakesAJobWithItsPanes)
{
    frame->SyncMenuWithDocument();
    EXPECT_EQ(frame->GetMenuResource(), shellmenus::kMenuNCProgram);
    EXPECT_EQ(frame->GetOperationPage(), nullptr);

    frame->RouteCommand(20311);  // Show wizard
    CTAVOWizardPage* wizard = frame->GetWizardPage();
    ASSERT_NE(wizard, nullptr);
    EXPECT_GE(frame->GetDockBarSheet()->GetPageIndex(wizard), 0);
    EXPECT_EQ(wizard->Flow().ActiveIndex(), wizard::kStart);

    // "Create a new part", Next: File/New makes a job, the main page follows.
    wizard->Flow().startChoice = 1;
    wizard->NextButton()->click();
    EXPECT_EQ(doc.GetDocumentKind(), CTAVODoc::KIND_JOB);
    EXPECT_EQ(wizard->Flow().ActiveIndex(), wizard::kMain);
    frame->SyncMenuWithDocument();
    EXPECT_EQ(frame->GetMenuResource(), shellmenus::kMenuJob);
    ASSERT_NE(frame->GetOperationPage(), nullptr);
    EXPECT_GE(frame->GetDockBarSheet()->GetPageIndex(frame->GetOperationPage()), 0);
    EXPECT_EQ(frame->GetOperationPage()->Tree().Trace(), "Worksetup [87] 0:0\n***End of Program [88] 9999:0\n");
    ASSERT_NE(frame->GetModeTabs(), nullptr);
    EXPECT_EQ(frame->GetModeTabs()->count(), 3);

    // The Toolpath tab without a machine: 50287 and back to the mode's tab.
    view->OnViewGeometry();
    frame->OnModeTab(2);
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_EQ(messages->last()->text, "First select a machine from the menu option \"Machine\".");
    EXPECT_EQ(frame->GetModeTabs()->currentIndex(), 0);
    EXPECT_EQ(view->GetWorkingMode(), 0);
    frame->OnModeTab(1);
    EXPECT_EQ(view->GetWorkingMode(), 1);
    EXPECT_EQ(wizard->Flow().ActiveIndex(), wizard::kOperations);
    EXPECT_TRUE(frame->GetOperationPage()->TreeControl()->isEnabled());

    // Switching the wizard off takes its page away.
    frame->RouteCommand(20311);
    EXPECT_LT(frame->GetDockBarSheet()->GetPageIndex(wizard), 0);
}

// The wizard lives in the bottom pane without taking the window: its main
// page's ten choices scroll inside the pane, and the drawing keeps the half
// of the window it had before the wizard was shown.
TEST_F(JobFrameTest, TheWizardScrollsInsideThePaneAndLeavesTheDrawingItsRoom)
{
    ASSERT_EQ(1, doc.NewJob());
    frame->SyncMenuWithDocument();
    frame->resize(1280, 900);
    frame->show();
    Flush();
    const int before = frame->GetBottomPane()->height();
    frame->RouteCommand(20311);  // Show wizard
    CTAVOWizardPage* wizard = frame->GetWizardPage();
    ASSERT_NE(wizard, nullptr);
    wizard->Flow().SetActivePage(wizard::kMain);
    wizard->Refresh();
    frame->GetDockBarSheet()->setCurrentWidget(wizard);
    Flush();
    EXPECT_LE(frame->GetBottomPane()->height(), std::max(before, frame->height() / 2))
        << "the wizard's page pushed the pane up to " << frame->GetBottomPane()->height();
    EXPECT_GE(view->height(), frame->height() / 3);
    auto* body = wizard->findChild<QScrollArea*>(QStringLiteral("wizardBody"));
    ASSERT_NE(body, nullptr);
    const auto choices = body->widget()->findChildren<QRadioButton*>();
    EXPECT_EQ(choices.size(), 10) << "the main page offers its ten options";
    frame->RouteCommand(20311);
    Flush();
    EXPECT_LE(frame->GetBottomPane()->height(), std::max(before, frame->height() / 2));
}

// The wizard's simulation page shows the view's simulation settings: the
// button of the display mode and the one of the step mode are down, drawn
// sunken; a press of another mode moves the down state to it.
TEST_F(JobFrameTest, TheSimulationPageShowsTheViewsModeAndStep)
{
    ASSERT_EQ(1, doc.NewJob());
    frame->SyncMenuWithDocument();
    frame->RouteCommand(20311);  // Show wizard
    CTAVOWizardPage* wizard = frame->GetWizardPage();
    ASSERT_NE(wizard, nullptr);
    wizard->resize(900, 500);
    wizard->show();
    simulation::SimulationController* controller = simulationhost::EnsureSimulation(*view);
    ASSERT_NE(controller, nullptr);
    const int buttons[] = {20215, 20217, 20240, 20241, 20358, 20310};
    const auto enter = [&](int solid, int step) {
        simulation::SimulationSettings settings = controller->GetSettings();
        settings.solidMode = solid;
        settings.stepMode = step;
        controller->ApplySettings(settings);
        wizard->Flow().SetActivePage(wizard::kMain);
        wizard->Flow().SetActivePage(wizard::kSimulation);
        wizard->Refresh();
        Flush();
        std::string down;
        for (int b : buttons) {
            QPushButton* button = wizard->Button(b);
            EXPECT_TRUE(button && button->isCheckable()) << b;
            if (button && button->isChecked())
                down += (down.empty() ? "" : " ") + std::to_string(b);
        }
        return down;
    };
    EXPECT_EQ(enter(0, 1), "20215 20241");
    const QImage lineDown = wizard->Button(20215)->grab().toImage();
    EXPECT_EQ(enter(1, 3), "20217 20310");
    const QImage lineUp = wizard->Button(20215)->grab().toImage();
    EXPECT_NE(lineDown, lineUp) << "a button that is down looks so";
    EXPECT_EQ(enter(0, 2), "20215 20358");

    // Next tool pressed on the page: its command sets the view's step mode,
    // and the page shows it down.
    wizard->Button(20241)->click();
    Flush();
    EXPECT_EQ(controller->GetStepMode(), 1);
    EXPECT_TRUE(wizard->Button(20241)->isChecked());
    EXPECT_FALSE(wizard->Button(20358)->isChecked());
}

// The error pane's sheet carries the Simulation page beside "Syntax
// status", in a job as in the NC program mode: the continue prompt shows in
// it, an activation brings it to the front and the fields of the run fill
// its rows.
TEST_F(JobFrameTest, TheErrorSheetHasItsSimulationPage)
{
    for (bool job : {false, true}) {
        SCOPED_TRACE(job ? "job" : "NC program");
        if (job) {
            ASSERT_EQ(1, doc.NewJob());
        }
        frame->SyncMenuWithDocument();
        QTabWidget* sheet = frame->GetErrorSheet();
        ASSERT_NE(sheet, nullptr);
        simulation::CTAVOSimulationPage* page = frame->GetErrorSimulationPage();
        ASSERT_NE(page, nullptr);
        const int index = sheet->indexOf(page);
        ASSERT_GE(index, 0);
        EXPECT_EQ(sheet->tabText(index), QStringLiteral("Simulation"));
        EXPECT_EQ(page->LabelText(simulation::CTAVOSimulationPage::kRowMotion), "Motion");

        frame->SetContinuePrompt(1);
        EXPECT_EQ(page->Prompt()->text().toStdString(),
                  "Press spacebar or click left mouse button to continue simulation.");
        frame->SetContinuePrompt(0);
        EXPECT_TRUE(page->Prompt()->text().isEmpty());

        sheet->setCurrentIndex(index == 0 ? 1 % sheet->count() : 0);
        SimulationInfo activate;
        activate.code = SIM_INFO_ACTIVATE;
        frame->RelaySimulationInfo(activate);
        EXPECT_EQ(sheet->currentWidget(), page);
        SimulationInfo position;
        position.code = SIM_INFO_POSITION;
        position.text = job ? "Feed" : "Rapid";
        position.point = {12.5, 10.0, 0.0};
        frame->RelaySimulationInfo(position);
        EXPECT_EQ(page->ValueText(simulation::CTAVOSimulationPage::kRowMotion), position.text);
        EXPECT_EQ(page->ValueText(simulation::CTAVOSimulationPage::kRowZ), "12.5000");
    }
}

// The operation tree shows each item's image; the mode tabs their pictures
// and blue names.
TEST_F(JobFrameTest, TheOperationTreeAndTheModeTabsShowTheirImages)
{
    NewJobWithOperations();
    CTAVOOperationPage* page = frame->GetOperationPage();
    ASSERT_NE(page, nullptr);
    const auto image = [](const QIcon& icon) { return icon.pixmap(17, 16).toImage(); };
    std::set<int> shown;
    for (QTreeWidgetItemIterator it(page->TreeControl()); *it; ++it) {
        const int node = (*it)->data(0, Qt::UserRole + 1).toInt();
        const int expected = page->Tree().Node(node).image;
        SCOPED_TRACE((*it)->text(0).toStdString());
        if (expected < 0) {
            EXPECT_TRUE((*it)->icon(0).isNull());
            continue;
        }
        ASSERT_FALSE((*it)->icon(0).isNull()) << "image " << expected;
        EXPECT_EQ(image((*it)->icon(0)), image(platform::TreeImageIcon(expected)));
        shown.insert(expected);
    }
    for (int fixed : {85, 86, 87, 88}) EXPECT_TRUE(shown.count(fixed)) << fixed;
    EXPECT_GT(shown.size(), 5u) << "operations and tools have their own images";

    QTabBar* tabs = frame->GetModeTabs();
    ASSERT_NE(tabs, nullptr);
    std::set<QByteArray> pictures;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        ASSERT_FALSE(tabs->tabIcon(tab).isNull()) << tab;
        const QImage picture = tabs->tabIcon(tab).pixmap(16, 16).toImage();
        pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
        EXPECT_EQ(tabs->tabTextColor(tab), QColor(0, 0, 255)) << tab;
    }
    EXPECT_EQ(pictures.size(), 3u);
}

TEST_F(JobFrameTest, OperationPageRequestsReachTheView)
{
    NewJobWithOperations();
    CTAVOOperationPage* page = frame->GetOperationPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Tree().Records().size(), 5u);
    view->OnViewMachining();
    messages->clear();

    // Insert on operation 2 moves the mark; the same again changes nothing.
    ASSERT_TRUE(page->SelectNumber(2));
    page->OnMenuCommand(optree::kCmdInsert);
    Flush();
    EXPECT_EQ(view->m_nInsertPosition, 2);
    EXPECT_NE(page->Tree().Trace().find("***Peck drilling"), std::string::npos);
    EXPECT_EQ(-1, operationrequests::OnPaneSetInsertPosition(*view, 2, 0));

    // Deleting the item at the insertion point is refused.
    page->OnMenuCommand(optree::kCmdDelete);
    Flush();
    EXPECT_EQ(messages->last()->text, "Selected operation cannot be deleted.");
    EXPECT_NE(doc.Job().Operations().FindOperation(2), nullptr);

    // Delete of operation 1, answered No then Yes.
    ASSERT_TRUE(page->SelectNumber(1));
    messages->QueueAnswer(platform::IDNO);
    page->OnMenuCommand(optree::kCmdDelete);
    Flush();
    EXPECT_NE(doc.Job().Operations().FindOperation(1), nullptr);
    messages->QueueAnswer(platform::IDYES);
    ASSERT_TRUE(page->SelectNumber(1));
    page->OnMenuCommand(optree::kCmdDelete);
    Flush();
    EXPECT_EQ(doc.Job().Operations().FindOperation(1), nullptr);
    EXPECT_EQ(page->Tree().FindByNumber(1), -1);

    // Show tool of operation 3; of a missing item a message and nothing shown.
    EXPECT_EQ(-1, operationrequests::OnPaneShowTool(*view, 3));
    EXPECT_EQ(dialogs.shown, "DRILL B");
    dialogs.shown.clear();
    messages->clear();
    EXPECT_EQ(-1, operationrequests::OnPaneShowTool(*view, 77));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(messages->shown().size(), 1u);

    // Change tool of operation 3: cancelled, then a new tool.
    dialogs.give = false;
    operationrequests::OnPaneChangeTool(*view, 3);
    EXPECT_EQ(doc.Job().Operations().FindOperation(3)->GetToolNumber(), 2);
    dialogs.give = true;
    operationrequests::OnPaneChangeTool(*view, 3);
    const int newTool = doc.Job().Operations().FindOperation(3)->GetToolNumber();
    EXPECT_NE(newTool, 2);
    EXPECT_EQ(doc.Job().Operations().FindTool(newTool)->GetToolId(), "NEW DRILL");
    // A tool of the job chosen; then New tool with the sheet cancelled goes
    // back to the job's tools, where Cancel changes nothing.
    dialogs.existingAnswers = {platform::IDOK};
    dialogs.existingNumber = 2;
    operationrequests::OnPaneChangeTool(*view, 3);
    EXPECT_EQ(doc.Job().Operations().FindOperation(3)->GetToolNumber(), 2);
    dialogs.give = false;
    dialogs.existingAnswers = {5011, platform::IDCANCEL};
    const int sheetsBefore = dialogs.chosen;
    operationrequests::OnPaneChangeTool(*view, 3);
    EXPECT_EQ(dialogs.chosen, sheetsBefore + 1);
    EXPECT_TRUE(dialogs.existingAnswers.empty());
    EXPECT_EQ(doc.Job().Operations().FindOperation(3)->GetToolNumber(), 2);
    dialogs.give = true;

    // While a simulation steps the sequence, Delete and Change tool refuse.
    g_bSimulationRunning = 1;
    messages->clear();
    const int chosenBefore = dialogs.chosen;
    operationrequests::OnPaneChangeTool(*view, 3);
    EXPECT_EQ(-1, operationrequests::OnPaneDeleteOperation(*view, 3, 0));
    g_bSimulationRunning = 0;
    EXPECT_EQ(dialogs.chosen, chosenBefore);
    EXPECT_EQ(messages->shown().size(), 2u);
    EXPECT_NE(doc.Job().Operations().FindOperation(3), nullptr);

    // Tool order groups by tool.
    page->OnOrderToolWise(true);
    EXPECT_EQ(view->m_bPropagateTool, 1);
    EXPECT_NE(page->Tree().Trace().find("DRILL A [58] 2:3\n  ***Peck drilling"), std::string::npos);
}


// Selecting an item of the operation tree in Machining mode shows its
// context: the whole job, or the operation with the blank before it.
TEST_F(JobFrameTest, PreviewOfATreeItemShowsItsContextInMachiningMode)
{
    NewJobWithOperations();
    // A Part inside a Blank: without both the view shows no context.
    for (int layer : {CEntityList::LAYER_BLANK, CEntityList::LAYER_PART}) {
        const double r = layer == CEntityList::LAYER_BLANK ? 20.0 : 15.0;
        auto contour = std::make_unique<CContour>();
        contour->AppendLineFromPoints({0, 0, 0}, {0, r, 0});
        contour->AppendLineFromPoints({0, r, 0}, {-50, r, 0});
        contour->AppendLineFromPoints({-50, r, 0}, {-50, 0, 0});
        contour->SetLayerId(layer);
        contour->SetId(layer == CEntityList::LAYER_BLANK ? 1 : 2);
        doc.Job().Drawing().Append(std::move(contour));
    }
    view->OnViewGeometry();
    EXPECT_EQ(0, operationrequests::OnPanePreview(*view, 0, 0));
    EXPECT_EQ(view->m_operationContext, nullptr);  // Geometry mode shows nothing
    frame->OnModeTab(1);
    ASSERT_EQ(view->GetWorkingMode(), 1);
    EXPECT_EQ(0, operationrequests::OnPanePreview(*view, 0, 0));
    ASSERT_NE(view->m_operationContext, nullptr);
    EXPECT_EQ(view->m_operationContext->shownItem, 0);
    COperationList& operations = doc.Job().Operations();
    const int second = operations.GetNextOperation(operations.GetFirstOperation())->GetId();
    operationrequests::OnPanePreview(*view, second, 0);
    EXPECT_EQ(view->m_operationContext->shownItem, second);
    EXPECT_EQ(view->m_operationContext->shownKind, 2);
}

}  // namespace detail_JobFrame_test
