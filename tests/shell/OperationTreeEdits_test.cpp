// The operation tree's requests as they change the job: a turning operation
// redefined through its own command, the blank each request shows, the
// description of the shown operation, and New and Open with windows of the
// old job still open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "shell/FrameWithView.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "machining/motions/ui/CSingleMotionCommands.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/ui/CPartingDlg.h"
#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOOperationPage.h"
#include "shell/CTAVOView.h"
#include "ncgen/ui/NCGenerationCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "shell/ViewDrawingTools.h"
#include "tools/database/ToolDbLocation.h"
#include "shell/OperationRequests.h"
#include "shell/ShellTestFolders.h"
#include "shell/SimulationHosting.h"
#include "machining/motions/ui/SingleMotionCommandsUi.h"
#include "shell/ViewCommandContext.h"
#include "simulation/ui/CTAVOSimulationPage.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtGroove.h"

namespace detail_OperationTreeEdits_test {

// An operation whose stock after it is a rectangle up to the given radius.
class StockOperation : public CMachiningData {
public:
    StockOperation(int tool, const char* name, double radius)
    {
        AssignToolNumber(tool);
        SetName(name);
        GetContour().AppendLineFromPoints({0, radius, 0}, {-100, radius, 0});
        GetContour().AppendLineFromPoints({-100, radius, 0}, {-100, 0, 0});
    }
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return 20082; }
};

class NoDialogs : public operationrequests::RequestDialogs {
public:
    std::unique_ptr<CToolData> ChooseTool(CTAVOView&, int) override
    {
        if (newToolDiameter <= 0.0)
            return nullptr;
        auto tool = std::make_unique<CToolDrill>();
        tool->dDiameter = newToolDiameter;
        return tool;
    }
    double newToolDiameter = 0.0;
    void ShowTool(CTAVOView&, CToolData&) override {}
    int EditWorkSetUp(CTAVOView&) override { return 1; }
    int EditMachiningLocations(CTAVOView&) override { return 0; }
};

// Acts on the modal dialog of the given class once it is up.
template <class Dialog>
QTimer* OnModal(std::function<void(Dialog&)> act, int* seen)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        ++*seen;
        act(*dialog);
    });
    timer->start();
    return timer;
}

std::unique_ptr<CContour> Rectangle(double radius, int layer, int id)
{
    auto contour = std::make_unique<CContour>();
    contour->AppendLineFromPoints({0, radius, 0}, {-100, radius, 0});
    contour->AppendLineFromPoints({-100, radius, 0}, {-100, 0, 0});
    contour->SetLayerId(layer);
    if (id != 0)
        contour->SetId(id);
    return contour;
}

// The largest radius of the drawing's blank.
double BlankRadius(CEntityList& drawing)
{
    auto* blank = dynamic_cast<CContour*>(drawing.GetBlankContour());
    if (blank == nullptr || blank->GetMemberCount() == 0)
        return -1.0;
    rxyzcoord_record start{};
    blank->GetStartPoint(start);
    return start.y;
}

class OperationTreeEditsTest : public ::testing::Test {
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
    // Stock of radius 30 (drawn 25), part of radius 10; operation 1 leaves
    // 20 and operation 2 leaves 15; operation 3 parts off with a grooving tool.
    void NewJobWithStock()
    {
        ASSERT_EQ(1, doc.NewJob());
        CEntityList& drawing = doc.Job().Drawing();
        drawing.Append(Rectangle(25, CEntityList::LAYER_BLANK, 0));
        drawing.Append(Rectangle(30, CEntityList::LAYER_BLANK, CEntityList::RESERVED_BLANK_ID));
        drawing.Append(Rectangle(10, CEntityList::LAYER_PART, 0));
        COperationList& list = doc.Job().Operations();
        list.SetNextToolNumber(1);
        list.AddTool(new CToolDrill);
        auto* grooving = new CToolExtGroove;
        grooving->dToolTipWidth = 3.0;
        grooving->nReferenceCorner = 1;
        list.AddTool(grooving);
        list.InsertOperation(std::make_unique<StockOperation>(1, "Rough", 20), 9999);
        list.InsertOperation(std::make_unique<StockOperation>(1, "Finish", 15), 9999);
        auto parting = std::make_unique<CMachParting>();
        parting->AssignToolNumber(2);
        parting->SetName("Parting");
        parting->ptPartingPoint = {-50, 25, 0};
        list.InsertOperation(std::move(parting), 9999);
        frame->SyncMenuWithDocument();
        view->OnViewMachining();
    }
    CMachParting* Parting() { return dynamic_cast<CMachParting*>(doc.Job().Operations().FindOperation(3)); }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    NoDialogs dialogs;
    CTAVODoc doc;
    CTAVOView* view = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(OperationTreeEditsTest, EditOfATurningOperationRunsItsCommandOnTheStockBeforeIt)
{
    NewJobWithStock();
    ASSERT_NE(Parting(), nullptr);

    // Machining parameters: the parting dialog on the operation, shown on
    // the stock operation 2 left; Cancel keeps the operation and ends.
    int seen = 0;
    OnModal<CPartingDlg>([](CPartingDlg& dialog) { dialog.PressButton(platform::IDCANCEL); }, &seen);
    EXPECT_EQ(0, operationrequests::OnPaneEditOperation(*view, 3, 2));
    EXPECT_EQ(seen, 1);
    EXPECT_DOUBLE_EQ(BlankRadius(doc.Job().Drawing()), 15.0);
    EXPECT_EQ(view->m_nCurrentCommand, -1);
    EXPECT_EQ(view->m_bEditingOperation, 0);
    EXPECT_DOUBLE_EQ(Parting()->ptPartingPoint.x, -50.0);

    // Geometry: the command asks for the parting Z again; the new Z is
    // taken without the dialog, in place.
    EXPECT_EQ(0, operationrequests::OnPaneEditOperation(*view, 3, 1));
    EXPECT_EQ(view->m_nCurrentCommand, CMachParting::PARTING);
    EXPECT_EQ(view->m_nEditedOperationId, 3);
    view->DispatchPickedPoint({-40, 10, 0}, nullptr, 1);
    EXPECT_EQ(seen, 1);
    EXPECT_DOUBLE_EQ(Parting()->ptPartingPoint.x, -40.0);
    EXPECT_EQ(doc.Job().Operations().GetSequence().size(), 3u);
    EXPECT_EQ(view->m_nCurrentCommand, -1);
    EXPECT_TRUE(messages->shown().empty()) << messages->last()->text;

    // The geometry of a drilling is not redefined from the tree.
    EXPECT_EQ(-1, operationrequests::OnPaneEditOperation(*view, 1, 1));
}

TEST_F(OperationTreeEditsTest, RequestsShowTheStockAtTheirItem)
{
    NewJobWithStock();
    CEntityList& drawing = doc.Job().Drawing();

    // Insert before operation 2: the stock operation 1 leaves; before
    // operation 1 and on the work set-up: the stock as drawn.
    EXPECT_EQ(0, operationrequests::OnPaneSetInsertPosition(*view, 2, 0));
    EXPECT_DOUBLE_EQ(BlankRadius(drawing), 20.0);
    EXPECT_EQ(0, operationrequests::OnPaneSetInsertPosition(*view, 1, 0));
    EXPECT_DOUBLE_EQ(BlankRadius(drawing), 30.0);
    EXPECT_EQ(0, operationrequests::OnPaneSetInsertPosition(*view, 9999, 0));
    EXPECT_DOUBLE_EQ(BlankRadius(drawing), 30.0);
    EXPECT_EQ(0, operationrequests::OnPaneSetInsertPosition(*view, 3, 0));
    EXPECT_DOUBLE_EQ(BlankRadius(drawing), 15.0);
    EXPECT_EQ(0, operationrequests::OnPaneSetInsertPosition(*view, 9999, 0));

    doc.Job().Operations().SetModified(0);
    EXPECT_EQ(0, operationrequests::OnPaneEditWorkSetUp(*view));
    EXPECT_DOUBLE_EQ(BlankRadius(drawing), 30.0);
    EXPECT_EQ(doc.Job().Operations().IsModified(), 1);

    // Change tool completes operation 2 with the new tool: its toolpath
    // again, and the stock after it.
    dialogs.newToolDiameter = 7.0;
    EXPECT_EQ(0, operationrequests::OnPaneChangeTool(*view, 2));
    OperationInfo info;
    dynamic_cast<CMachiningData*>(doc.Job().Operations().FindOperation(2))->GetOperationInfo(info);
    EXPECT_DOUBLE_EQ(info.toolDiameter, 7.0);
    EXPECT_DOUBLE_EQ(BlankRadius(drawing), 15.0);
    EXPECT_EQ(view->m_nEditKind, 105);
    EXPECT_EQ(view->m_nCurrentCommand, -1);

    // Deleting operation 2 leaves the stock of operation 1 for what follows.
    messages->QueueAnswer(platform::IDYES);
    EXPECT_EQ(0, operationrequests::OnPaneDeleteOperation(*view, 2, 0));
    EXPECT_EQ(doc.Job().Operations().FindOperation(2), nullptr);
    EXPECT_DOUBLE_EQ(BlankRadius(drawing), 20.0);
}

// The same new tool given to two operations from the tree is one tool in
// the turret, as when two operations choose it as they are made.
TEST_F(OperationTreeEditsTest, OneToolChosenTwiceFromTheTreeIsOneTool)
{
    NewJobWithStock();
    COperationList& list = doc.Job().Operations();
    const std::size_t before = list.GetTools().size();
    dialogs.newToolDiameter = 7.0;
    EXPECT_EQ(0, operationrequests::OnPaneChangeTool(*view, 2));
    EXPECT_EQ(0, operationrequests::OnPaneChangeTool(*view, 1));
    EXPECT_EQ(list.GetTools().size(), before + 1);
    EXPECT_EQ(list.FindOperation(1)->GetToolNumber(), list.FindOperation(2)->GetToolNumber());
}

TEST_F(OperationTreeEditsTest, TheShownOperationsDescriptionReachesTheFrame)
{
    NewJobWithStock();
    ASSERT_EQ(frame->GetShownOperationInfo(), nullptr);
    // No operation shown: nothing.
    view->m_nStatusOperationId = 0;
    EXPECT_EQ(1, view->OnPaneMessage(cmd::kPaneStatusTexts, 0, 0));
    EXPECT_EQ(frame->GetShownOperationInfo(), nullptr);

    // The simulation page's rows laid out: the view reports operation 2.
    view->m_nStatusOperationId = 2;
    simulationhost::EnsureSimulation(*view);
    simulation::CTAVOSimulationPage* page = simulationhost::SimulationPage(*view);
    ASSERT_NE(page, nullptr);
    page->InitList("Lathe", 0, 2.0);
    ASSERT_NE(frame->GetShownOperationInfo(), nullptr);
    EXPECT_EQ(frame->GetShownOperationInfo()->name, "Finish");

    // In the Toolpath mode the view keeps quiet.
    view->m_nStatusOperationId = 1;
    view->m_nWorkingMode = cmd::kModeToolpath;
    EXPECT_EQ(1, view->OnPaneMessage(cmd::kPaneStatusTexts, 0, 0));
    EXPECT_EQ(frame->GetShownOperationInfo()->name, "Finish");
}

TEST_F(OperationTreeEditsTest, NewWithTheSubprogramWindowOpenClosesItAndResetsTheView)
{
    NewJobWithStock();
    doc.Job().WorkSetUp().m_nUnits = 1;
    int seen = 0;
    OnModal<platform::Dialog>(
        [](platform::Dialog& dialog) {
            dialog.SetDlgItemText(6002, "Groove");
            dialog.PressButton(platform::IDOK);
        },
        &seen);
    view->OnCommand(20196);  // Subprogram / Define
    ASSERT_EQ(seen, 1);
    CSingleMotionCommands& commands = motionui::CommandsOf(view->Context())->Commands();
    ASSERT_NE(commands.MotionListDialog(), nullptr);
    view->m_nInsertPosition = 2;
    view->m_nStatusOperationId = 3;
    view->m_bEditingOperation = 1;
    ASSERT_NE(frame->GetOperationPage(), nullptr);
    frame->GetOperationPage()->OnOrderToolWise(true);
    ASSERT_EQ(view->m_bPropagateTool, 1);

    doc.SetModifiedFlag(0);
    doc.Job().Drawing().SetModified(0);
    doc.Job().Operations().SetModified(0);
    ASSERT_EQ(1, doc.NewJob());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(commands.MotionListDialog(), nullptr);
    EXPECT_EQ(commands.m_nInsertionTarget, 0);
    EXPECT_EQ(view->m_bSingleMotionEdit, 0);
    EXPECT_EQ(view->m_nInsertPosition, 9999);
    EXPECT_EQ(view->m_nStatusOperationId, -1);
    EXPECT_EQ(view->m_bEditingOperation, 0);
    EXPECT_EQ(view->m_bPropagateTool, 0);
    EXPECT_EQ(view->m_nCurrentCommand, -1);
    EXPECT_DOUBLE_EQ(view->m_dUnitFactor, 25.0);
    EXPECT_NEAR(view->GetOpenGL()->GetPointSize(), 5.0 / 25.4, 1e-12);
}

// The machining location sheet waits for Pick coordinate; a New before the
// points are taken drops it rather than running it on the new job.
TEST_F(OperationTreeEditsTest, NewDropsTheLocationSheetThatWaitsForPickedPoints)
{
    NewJobWithStock();
    operationrequests::SetRequestDialogs(nullptr);
    int seen = 0;
    OnModal<CMachLocationSheet>([](CMachLocationSheet& sheet) { sheet.m_onPickCoordinate(); }, &seen);
    EXPECT_EQ(-1, operationrequests::OnPaneEditMachiningLocations(*view));
    ASSERT_EQ(seen, 1);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(view->m_nCurrentCommand, 20229);

    int reopened = 0;
    QPointer<QTimer> watcher = OnModal<CMachLocationSheet>(
        [](CMachLocationSheet& sheet) { sheet.reject(); }, &reopened);
    doc.SetModifiedFlag(0);
    doc.Job().Drawing().SetModified(0);
    doc.Job().Operations().SetModified(0);
    ASSERT_EQ(1, doc.NewJob());
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    delete watcher.data();
    EXPECT_EQ(reopened, 0);
    EXPECT_EQ(view->m_nCurrentCommand, -1);
}

TEST_F(OperationTreeEditsTest, OpeningAnotherJobOfTheSameSizeShowsItsTree)
{
    ASSERT_EQ(1, doc.NewJob());
    const std::string paths[] = {(folders.dir / "a.tav").string(), (folders.dir / "b.tav").string()};
    const char* const names[] = {"Part off A", "Part off B"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(1, doc.NewJob());
        auto parting = std::make_unique<CMachParting>();
        parting->SetName(names[i]);
        doc.Job().Operations().InsertOperation(std::move(parting), 9999);
        ASSERT_EQ(1, doc.OnSaveDocument(paths[i]));
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(1, doc.OpenDocumentFile(paths[i]));
        frame->SyncMenuWithDocument();
        CTAVOOperationPage* page = frame->GetOperationPage();
        ASSERT_NE(page, nullptr);
        const std::string trace = page->Tree().Trace();
        EXPECT_NE(trace.find(names[i]), std::string::npos) << trace;
        EXPECT_EQ(trace.find(names[1 - i]), std::string::npos) << trace;
    }
}

TEST_F(OperationTreeEditsTest, NCProgramNamesTheMissingShapeAndMachineMarksTheJob)
{
    ASSERT_EQ(1, doc.NewJob());
    doc.Job().SetMachineSelected(1);
    view->OnCommand(cmd::kNCProgram);
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_EQ(messages->last()->text, "Blank shape has not been defined");
    doc.Job().Drawing().Append(Rectangle(25, CEntityList::LAYER_BLANK, 0));
    view->OnCommand(cmd::kNCProgram);
    EXPECT_EQ(messages->last()->text, "Part shape has not been defined");

    // OK in the machine list: the job is to be computed, reported and
    // refreshed again.
    tooldb::ToolDbLocation::SetFolderForTesting(folders.work.string());
    drawtools::SetDialogRunner([](QWidget&) { return int(platform::IDOK); });
    messages->QueueAnswer(platform::IDYES);
    doc.Job().Operations().SetRecomputeFlag(0);
    doc.Job().Operations().SetReportFlag(0);
    doc.Job().Operations().SetRefreshFlag(0);
    view->OnCommand(cmd::kMachine);
    drawtools::SetDialogRunner(nullptr);
    tooldb::ToolDbLocation::SetFolderForTesting(std::string());
    EXPECT_EQ(doc.Job().Operations().GetRecomputeFlag(), 1);
    EXPECT_EQ(doc.Job().Operations().GetReportFlag(), 1);
    EXPECT_EQ(doc.Job().Operations().GetRefreshFlag(), 1);
}

}  // namespace detail_OperationTreeEdits_test
