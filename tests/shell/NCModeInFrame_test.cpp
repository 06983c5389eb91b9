// The NC program mode in the main window: Syntax runs the plug-in beside
// the program on the NC text, the status page lists the result, the reader
// fills the document; Tools runs the Configure sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

#include "common/TestSupport.h"
#include "ncmode/CSyntaxStatus.h"
#include "ncmode/NCCycleOperations.h"
#include "ncmode/ui/CCompileStatusPage.h"
#include "ncmode/ui/CNCConfigureSheet.h"
#include "ncmode/ui/CNCFindDlg.h"
#include "ncmode/ui/NCModeCommandsUi.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVONCProgramPage.h"
#include "shell/CTAVOView.h"
#include "shell/MainFrameNCMode.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandContext.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_NCModeInFrame_test {

namespace fs = std::filesystem;

// The plug-in and the Fanuc lathe data beside the test program.
bool PlugInBesideTheProgram()
{
    std::string folder;
    if (!platform::GetAppDirectory(folder))
        return false;
    std::error_code ec;
    for (const char* name : {"libTAVOFanuc.so", "FanucLathe.tfg"}) {
        const fs::path target = fs::path(folder) / name;
        if (!fs::exists(target, ec))
            fs::create_symlink(tavotest::BinDir() / name, target, ec);
        if (!fs::exists(target, ec))
            return false;
    }
    return true;
}

// The frame's syntax status page, made on first use.
CCompileStatusPage* StatusPageOf(CMainFrame& frame)
{
    MainFrameNCMode ncmode(frame);
    return ncmodeui::StatusPage(ncmode);
}

class NCModeInFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSplashWnd::EnableSplashScreen(false);
        savedRunner = ncmodeui::RunConfigure();
        frame = std::make_unique<CMainFrame>();
        ASSERT_EQ(frame->OnCreate(), 0);
        view = new CTAVOView;  // the frame takes it as its child
        view->SetDocument(&document);
        frame->SetDocument(&document);
        frame->SetView(view);
    }
    void TearDown() override
    {
        ncmodeui::RunConfigure() = savedRunner;
        view->SetDocument(nullptr);
        frame.reset();
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView* view = nullptr;
    std::unique_ptr<CMainFrame> frame;
    ncmodeui::ConfigureRunner savedRunner;
};

TEST_F(NCModeInFrameTest, TheSyntaxStatusPageIsTheErrorPanesFirstPageOnceTheFrameIsMade)
{
    QTabWidget* sheet = frame->GetErrorSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_GE(sheet->count(), 1);
    EXPECT_NE(dynamic_cast<CCompileStatusPage*>(sheet->widget(0)), nullptr);
    EXPECT_EQ(sheet->tabText(0).toStdString(), "Syntax status");
    EXPECT_EQ(StatusPageOf(*frame), sheet->widget(0));
}

TEST_F(NCModeInFrameTest, SyntaxListsTheCheckAndReadsTheProgram)
{
    if (!PlugInBesideTheProgram())
        GTEST_SKIP() << "no interpreter plug-in in this build";
    document.Job().SetMachineFile(std::string());  // the shipped Fanuc lathe data stands in
    frame->SetNCProgramText(tavotest::ReadText(tavotest::DataDir() / "interpreter" / "lathe_turn_g90.nc"));
    int sheets = 0;
    ncmodeui::RunConfigure() = [&](CommandContext&) {
        ++sheets;
        CTAVODoc& doc = document;
        auto* tool = new CToolExtZeza();
        doc.Job().ToolAssignments().FindByKey(1)->m_nAssignedTool = doc.Job().Operations().AddTool(tool);
        return true;
    };
    frame->RouteCommand(32793);
    EXPECT_EQ(1, sheets);
    CCompileStatusPage* page = StatusPageOf(*frame);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(0, frame->GetErrorSheet()->indexOf(page));
    EXPECT_EQ("0 error(s) , 0 warning(s)", page->Summary()->text().toStdString());
    int passes = 0;
    for (const auto& item : document.Job().Operations().GetSequence())
        passes += dynamic_cast<const CNCMachSinglePass*>(item.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(5, passes);
    EXPECT_TRUE(fs::exists(folders.work / "NCFile.sim"));
}

// Opening a program checks it at once only while "After opening file" is on.
TEST_F(NCModeInFrameTest, OpeningAProgramChecksItByTheAfterOpeningSetting)
{
    if (!PlugInBesideTheProgram())
        GTEST_SKIP() << "no interpreter plug-in in this build";
    document.Job().SetMachineFile(std::string());  // the shipped Fanuc lathe data stands in
    const fs::path program = folders.work / "turn.nc";
    fs::copy_file(tavotest::DataDir() / "interpreter" / "lathe_turn_g90.nc", program);
    for (const int afterOpening : {0, 1}) {
        SCOPED_TRACE(afterOpening);
        frame->m_bAfterOpeningFile = afterOpening;
        int sheets = 0;
        ncmodeui::RunConfigure() = [&](CommandContext&) {
            ++sheets;
            return false;
        };
        document.SetModifiedFlag(0);
        ASSERT_EQ(1, document.OpenDocumentFile(program.string()));
        EXPECT_EQ(afterOpening, sheets);
        EXPECT_EQ(afterOpening == 1, fs::exists(folders.work / "NCFile.sim"));
        fs::remove(folders.work / "NCFile.sim");
    }
}

// The docked status pane is never so narrow that "Error description" is cut.
TEST_F(NCModeInFrameTest, TheSyntaxStatusPaneIsWideEnoughForItsColumns)
{
    frame->resize(900, 700);
    frame->show();
    CCompileStatusPage* page = StatusPageOf(*frame);
    ASSERT_NE(page, nullptr);
    frame->GetErrorSheet()->setCurrentWidget(page);
    auto* list = page->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    const QFontMetrics metrics(list->header()->font());
    const int needed = list->header()->sectionSize(0) + metrics.horizontalAdvance(QStringLiteral("Error description"));
    QElapsedTimer timer;
    timer.start();
    while (!(list->isVisible() && list->viewport()->width() >= needed) && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(list->isVisible());
    EXPECT_GE(list->viewport()->width(), needed);
}

// The Configure sheet names a tool's type as the tool library does, with
// a grooving tool's reference edge after it.
TEST_F(NCModeInFrameTest, TheConfigureSheetShowsTheLibrarysToolTypeNames)
{
    tooldb::ToolDbLocation::SetFolderForTesting(folders.work.string());
    ASSERT_EQ(CDatabaseCreator().CreateToolDatabase(tooldb::ToolDbLocation::DatabasePath("TAVO.mdb")), 1);
    std::string typeName;
    ASSERT_EQ(CToolTypeTable().GetToolTypeName(1, typeName), 1);
    ASSERT_FALSE(typeName.empty());
    document.Job().ResetAssignments();
    auto* tool = new CToolExtGroove();
    tool->nToolTypeId = 1;
    tool->nReferenceCorner = 1;
    tool->strToolId = "GROOVE 3";
    document.Job().ToolAssignments().FindByKey(2)->m_nAssignedTool = document.Job().Operations().AddTool(tool);
    document.Job().ProgramToolNumbers() = {2};
    std::string shown;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* sheet = dynamic_cast<CNCConfigureSheet*>(QApplication::activeModalWidget());
        if (sheet == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        shown = sheet->m_toolPage.GetItemText(CNCConfigureTools::IDC_TOOL_LIST, 0, 1);
        sheet->PressButton(platform::IDCANCEL);
    });
    timer->start();
    ncmodeui::RunConfigure()(view->Context());
    tooldb::ToolDbLocation::SetFolderForTesting("");
    EXPECT_EQ(shown, typeName + "(Right)");
}

TEST_F(NCModeInFrameTest, AMachineWithAPostProcessorIsCheckedWithTheMachineDataOfItsDialect)
{
    if (!PlugInBesideTheProgram())
        GTEST_SKIP() << "no interpreter plug-in in this build";
    // The interpreter reads no post-processor: the shipped post's machine
    // is checked against FanucLathe.tfg. (A program without turning cycles:
    // a cycle asks for the tools assigned to the program, which this one
    // has none of.)
    document.Job().SetMachineFile("FanucLathe.gpt");
    frame->SetNCProgramText(tavotest::ReadText(tavotest::DataDir() / "ncgen" / "closedloop" / "recess.NC"));
    ncmodeui::RunConfigure() = [](CommandContext&) { return true; };
    frame->RouteCommand(32793);
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    CCompileStatusPage* page = StatusPageOf(*frame);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("0 error(s) , 0 warning(s)", page->Summary()->text().toStdString());
}

TEST_F(NCModeInFrameTest, ToolsWithoutAPathMarksTheDocumentAndChecksNothing)
{
    frame->m_bAfterSelectingTools = 1;
    int sheets = 0;
    ncmodeui::RunConfigure() = [&](CommandContext&) {
        ++sheets;
        return true;
    };
    document.SetModifiedFlag(0);
    frame->RouteCommand(20413);
    EXPECT_EQ(1, sheets);
    EXPECT_EQ(1, document.IsModified());
    EXPECT_FALSE(fs::exists(folders.work / "NCFile.sim"));
}

// The window starts without the Find/Replace dialog; the editor's Find and
// replace makes it when first asked for and shows the same one after.
TEST_F(NCModeInFrameTest, FindAndReplaceMakesItsDialogOnFirstUse)
{
    StatusPageOf(*frame);
    EXPECT_TRUE(frame->findChildren<CNCFindReplaceDlg*>().isEmpty());
    CNCProgramEditCtrl* edit = frame->GetDockBarSheet()->GetNCProgramPage()->GetEditCtrl();
    ASSERT_TRUE(edit->OnCommand(CNCProgramEditCtrl::ID_NC_FIND_REPLACE));
    const QList<CNCFindReplaceDlg*> made = frame->findChildren<CNCFindReplaceDlg*>();
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.front()->isVisible());
    made.front()->hide();
    ASSERT_TRUE(edit->OnCommand(CNCProgramEditCtrl::ID_NC_FIND_REPLACE));
    EXPECT_EQ(frame->findChildren<CNCFindReplaceDlg*>(), made);
    EXPECT_TRUE(made.front()->isVisible());
}

}  // namespace detail_NCModeInFrame_test
