// Start-up of the application object: the tool database check with its
// backup offer, the session lines, the window title and the menu of each
// kind of document.
#include "common/TestSupport.h"
#include "opengl/GlHelpers.h"
#include "geometry/contour/CTavSpline.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Folders.h"
#include "platform/base/Help.h"
#include "platform/ui/HelpWindow.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/base/StringTable.h"
#include "shell/CCustomFileDialog.h"
#include "shell/CLinkLabel.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVToolBar.h"
#include "shell/CommandMap.h"
#include "shell/MenuTables.h"
#include "shell/ViewDrawingTools.h"
#include "tools/database/ToolDbLocation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace detail_apptest {

// A key pressed in the widget.
void PressKey(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Counts the key presses that reach the object it watches.
class KeyCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++count;
        return false;
    }
    int count = 0;
};

}  // namespace detail_apptest

class ShellAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(program);
        platform::SetProfileFileForTesting((dir / "profile.ini").string());
        platform::SetTempDirectory(work.string());
        // The document takes the working folder from the profile.
        platform::WriteProfileString("Config", "Temp directory", work.string());
        tooldb::ToolDbLocation::SetFolderForTesting(program.string());
    }
    void TearDown() override
    {
        tooldb::ToolDbLocation::SetFolderForTesting("");
        platform::SetTempDirectory("");
        platform::SetProfileFileForTesting("");
    }

    bool Shown(unsigned id)
    {
        const auto texts = messages->texts();
        return std::find(texts.begin(), texts.end(), platform::LoadString(id)) != texts.end();
    }

    tavotest::TempDir dir;
    std::filesystem::path work = dir / "work";
    std::filesystem::path program = dir / "program";
    platform::ScopedRecordingMessages messages;
};

namespace detail_apptest {

bool Contains(const std::vector<unsigned>& ids, unsigned id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace detail_apptest

TEST(AppCommandLine, SplashSwitchAndFileName)
{
    const CTAVOApp::CommandLine plain = CTAVOApp::ParseCommandLine({});
    EXPECT_TRUE(plain.showSplash);
    EXPECT_TRUE(plain.fileName.empty());
    const CTAVOApp::CommandLine named = CTAVOApp::ParseCommandLine({"--no-splash", "part 1.txt"});
    EXPECT_FALSE(named.showSplash);
    EXPECT_EQ(named.fileName, "part 1.txt");
    EXPECT_EQ(CTAVOApp::MapHelpTopic(20106), 20106u);
    // The commands with a help topic of their own (command, topic), as
    // their subsystems registered it.
    const unsigned ownTopics[][2] = {{20436, 20063}, {20082, 20063}, {20083, 20064}, {20086, 20112},
                                     {20085, 20113}, {20065, 20096}, {20116, 20062}};
    for (const auto& [command, topic] : ownTopics)
        EXPECT_EQ(CTAVOApp::MapHelpTopic(command), topic) << command;
}

TEST_F(ShellAppTest, MissingDatabaseDeclinedEndsWithItsMessage)
{
    messages->QueueAnswer(platform::IDNO);  // do not create a new database
    CTAVOApp app;
    EXPECT_FALSE(app.InitInstance({"--no-splash"}));
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(Shown(50107));
}

TEST_F(ShellAppTest, BackupIsNeverCopiedOverAFileThatIsThere)
{
    const auto backup = dir / "backup";
    std::filesystem::create_directories(backup);
    tavotest::WriteText(backup / "TAVO.mdb", "copy from the backup");
    tavotest::WriteText(program / "TAVO.mdb", "damaged");
    platform::WriteProfileString("Restore settings", "Destination folder", backup.string());
    messages->QueueAnswer(platform::IDOK);   // the open failure
    messages->QueueAnswer(platform::IDYES);  // copy from the backup
    CTAVOApp app;
    // The file is there: it is opened, and its password checked, once the
    // window is on the screen.
    ASSERT_TRUE(app.InitInstance({"--no-splash"}));
    EXPECT_FALSE(Shown(40750));
    EXPECT_FALSE(app.FinishStartup());
    EXPECT_TRUE(Shown(40750));
    EXPECT_TRUE(Shown(50291));
    EXPECT_TRUE(Shown(40437));
    EXPECT_EQ(tavotest::ReadText(program / "TAVO.mdb"), "damaged");
}

// The tool database's check (its password's hash is slow on purpose) runs
// once the window has been painted, and nothing the user does reaches the
// window before it has passed: a key that comes first runs it, and goes no
// further when it fails.
TEST_F(ShellAppTest, DatabaseCheckFollowsTheFirstPaintAndPrecedesAnyInput)
{
    detail_apptest::KeyCounter keys;
    {
        messages->QueueAnswer(platform::IDYES);  // create the missing database
        CTAVOApp app;
        ASSERT_TRUE(app.InitInstance({"--no-splash"}));
        EXPECT_EQ(app.GetStartupState(), StartupGate::State::Waiting);
        QElapsedTimer waited;
        waited.start();
        while (app.GetStartupState() == StartupGate::State::Waiting && waited.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(app.GetStartupState(), StartupGate::State::Passed);
        app.GetMainFrame()->installEventFilter(&keys);
        detail_apptest::PressKey(app.GetMainFrame());
        EXPECT_EQ(keys.count, 1);
    }

    tavotest::WriteText(program / "TAVO.mdb", "damaged");
    messages->clear();
    CTAVOApp app;
    ASSERT_TRUE(app.InitInstance({"--no-splash"}));
    EXPECT_FALSE(Shown(40750));
    keys.count = 0;
    app.GetMainFrame()->installEventFilter(&keys);
    for (int i = 0; i < 2; ++i) {
        detail_apptest::PressKey(app.GetMainFrame());
        EXPECT_EQ(app.GetStartupState(), StartupGate::State::Failed);
        EXPECT_EQ(keys.count, 0);
    }
    EXPECT_TRUE(Shown(40750));
    EXPECT_TRUE(Shown(50107));  // no backup folder: the program ends
}

TEST_F(ShellAppTest, StartsWithTitleMenuSessionLinesAndSwitchesMenuByKind)
{
    messages->QueueAnswer(platform::IDYES);  // create the missing database
    {
        CTAVOApp app;
        ASSERT_TRUE(app.InitInstance({"--no-splash"}));
        CMainFrame* frame = app.GetMainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled - Lorvo Duze");
        EXPECT_FALSE(frame->windowIcon().isNull());
        // Documents can hold every archived class, TrueType text and fitted
        // splines included.
        for (const char* name : {"CTavTextTTF", "CTavSpline", "CContour", "CWorkSetUp", "CConfigureTool"})
            EXPECT_NE(platform::ClassRegistry::Global().Find(name), nullptr) << name;
        EXPECT_NE(GetSplineFitting(), nullptr);
        // Code outside the view reaches it through the frame's document.
        EXPECT_EQ(GetActiveTAVOView(), app.GetView());
        ASSERT_NE(app.GetView(), nullptr);

        EXPECT_EQ(frame->GetMenuResource(), shellmenus::kMenuNCProgram);
        const std::vector<unsigned> ids = frame->MenuCommandIds();
        EXPECT_TRUE(detail_apptest::Contains(ids, 32793));
        // A command without a handler says so instead of doing nothing
        // (a row of the test's own, as every command of the table is answered).
        CommandMap::Register(20361, &CommandMap::NotAvailable);
        messages->clear();
        EXPECT_TRUE(frame->OnCommand(20361));
        CommandMap::Register(20361, nullptr);
        ASSERT_NE(messages->last(), nullptr);
        EXPECT_EQ(messages->last()->text, "This command is not available yet.");
        EXPECT_FALSE(detail_apptest::Contains(ids, 20416));
        for (unsigned id : shellmenus::TailoredButtons(shellmenus::kToolbarMain))
            EXPECT_EQ(frame->GetToolBar(shellmenus::kToolbarMain)->CommandToIndex(id), -1) << id;
        for (unsigned id : shellmenus::TailoredButtons(shellmenus::kToolbarSimulation))
            EXPECT_EQ(frame->GetToolBar(shellmenus::kToolbarSimulation)->CommandToIndex(id), -1) << id;

        ASSERT_EQ(std::filesystem::path(platform::GetErrorLogPath()).parent_path(), work);
        const std::string log = tavotest::ReadText(platform::GetErrorLogPath());
        std::size_t at = 0;
        for (const char* line : {"SESSION START", "Date (dd/mm/yy)", "Time (hr/min/sec)", " logged in",
                                 "Lorvo-Duze 8.1", ">> TAVODoc * 267 * Creating a new file <<"}) {
            at = log.find(line, at);
            ASSERT_NE(at, std::string::npos) << line;
        }

        // The view starts in the Toolpath mode: a drawing command does not run.
        const std::size_t before = messages->shown().size();
        EXPECT_FALSE(frame->QueryCommandUI(20041).IsEnabled());
        EXPECT_FALSE(frame->OnCommand(20041));
        EXPECT_EQ(messages->shown().size(), before);

        // The rendering library's messages go through the program's message service.
        GlShowMessage("Error", platform::MB_OK);
        ASSERT_NE(messages->last(), nullptr);
        EXPECT_EQ(messages->last()->text, "Error");

        ASSERT_TRUE(app.GetDocument()->NewJob());
        frame->SyncMenuWithDocument();
        EXPECT_EQ(frame->GetMenuResource(), shellmenus::kMenuJob);
        EXPECT_TRUE(detail_apptest::Contains(frame->MenuCommandIds(), 20280));
        // The job's working modes: Geometry enables the drawing commands;
        // Machining reports the missing blank and switches all the same.
        CTAVOView* view = app.GetView();
        EXPECT_TRUE(frame->OnCommand(20279));
        EXPECT_EQ(view->GetWorkingMode(), 0);
        EXPECT_TRUE(frame->QueryCommandUI(20041).IsEnabled());
        messages->clear();
        EXPECT_TRUE(frame->OnCommand(20280));
        EXPECT_EQ(view->GetWorkingMode(), 1);
        EXPECT_FALSE(frame->QueryCommandUI(20041).IsEnabled());
        EXPECT_TRUE(Shown(40523));
        EXPECT_TRUE(frame->OnCommand(20281));
        EXPECT_EQ(view->GetWorkingMode(), 2);
        EXPECT_EQ(app.GetFrameHelpContext(), 0x10000u + 20281u);
        app.GetDocument()->OnNewDocument();
        EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled  - Lorvo Duze");
    }
    const std::string log = tavotest::ReadText(platform::GetErrorLogPath());
    EXPECT_NE(log.find(" logging out"), std::string::npos);
    EXPECT_NE(log.find("SESSION END"), std::string::npos);
    EXPECT_LT(log.find("SESSION START"), log.find("SESSION END"));
}

TEST(AppHelp, CommandVariantsShareTheTopicOfTheirFamily)
{
    const std::pair<unsigned, unsigned> cases[] = {
        {20082, 20063}, {20436, 20063}, {20083, 20064}, {20086, 20112}, {20085, 20113},
        {20065, 20096}, {20116, 20062}, {20106, 20106}, {20279, 20279}, {57667, 57667},
    };
    for (const auto& [command, topic] : cases)
        EXPECT_EQ(CTAVOApp::MapHelpTopic(command), topic) << command;
}

// F1 opens the topic of the mode, or of the command in progress; Help
// Topics the contents. The program installs its help window for them.
TEST_F(ShellAppTest, F1AndHelpTopicsAskForTheModesTheCommandsAndTheContentsTopics)
{
    messages->QueueAnswer(platform::IDYES);  // create the missing database
    CTAVOApp app;
    ASSERT_TRUE(app.InitInstance({"--no-splash"}));
    EXPECT_NE(platform::GetHelpService(), nullptr);
    EXPECT_EQ(platform::GetHelpService(), static_cast<platform::HelpService*>(app.GetHelpService()));
    CMainFrame* frame = app.GetMainFrame();
    {
        platform::ScopedRecordingHelp help;
        EXPECT_TRUE(frame->OnCommand(57670));
        EXPECT_TRUE(frame->OnCommand(57667));
        app.GetView()->m_nCurrentCommand = 20082;
        EXPECT_TRUE(frame->OnCommand(57670));
        app.GetView()->m_nCurrentCommand = -1;
        EXPECT_EQ(help->contexts(), (std::vector<unsigned>{0x10000u + 20279u, 0u, 0x10000u + 20063u}));
    }
    app.ExitInstance();
    EXPECT_EQ(platform::GetHelpService(), nullptr);
}

TEST_F(ShellAppTest, FileNamedOnTheCommandLineIsOpenedAndNamesTheWindow)
{
    messages->QueueAnswer(platform::IDYES);  // create the missing database
    const std::string program = (work / "part.txt").string();
    tavotest::WriteText(program, "O0001\nG0 X10\nM30\n");
    CTAVOApp app;
    ASSERT_TRUE(app.InitInstance({"--no-splash", program}));
    EXPECT_EQ(app.GetMainFrame()->windowTitle().toStdString(), program + " - Lorvo Duze");
    EXPECT_EQ(app.GetMainFrame()->GetNCProgramText(), "O0001\nG0 X10\nM30\n");
    EXPECT_EQ(app.GetMainFrame()->GetMenuResource(), shellmenus::kMenuNCProgram);
}

// Open, edit and save through the window: the text keeps the bytes it was
// read with (a comment in Latin-1, CR LF line ends), and the tool list file
// made empty beside it at the opening is filled by the save.
TEST_F(ShellAppTest, ProgramEditedInTheWindowIsSavedWithItsOwnBytes)
{
    messages->QueueAnswer(platform::IDYES);  // create the missing database
    const std::filesystem::path program = work / "shaft.nc";
    tavotest::WriteText(program, "O0001\r\n(\xD8 20)\r\nM30\r\n");
    CTAVOApp app;
    ASSERT_TRUE(app.InitInstance({"--no-splash", program.string()}));
    CNCProgramEditCtrl* text = app.GetMainFrame()->GetNCProgramEdit();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(std::filesystem::exists(work / "shaft.ttl"));
    EXPECT_EQ(std::filesystem::file_size(work / "shaft.ttl"), 0u);
    EXPECT_TRUE(text->toPlainText().contains(QChar(0xD8)));
    QTextCursor cursor = text->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("G0 X0\n");
    EXPECT_EQ(text->IsModified(), 1);
    app.GetDocument()->OnFileSave();
    EXPECT_EQ(tavotest::ReadText(program), "O0001\r\n(\xD8 20)\r\nM30\r\nG0 X0\r\n");
    EXPECT_GT(std::filesystem::file_size(work / "shaft.ttl"), 0u);
    EXPECT_EQ(text->IsModified(), 0);
}

// The File menu lists the recent files, newest first; choosing one opens it.
TEST_F(ShellAppTest, RecentFilesStandInTheFileMenuAndOpen)
{
    messages->QueueAnswer(platform::IDYES);  // create the missing database
    const std::filesystem::path first = work / "first.nc";
    const std::filesystem::path second = work / "second.nc";
    tavotest::WriteText(first, "O0001\nM30\n");
    tavotest::WriteText(second, "O0002\nM30\n");
    CTAVOApp app;
    ASSERT_TRUE(app.InitInstance({"--no-splash"}));
    CMainFrame* frame = app.GetMainFrame();
    ASSERT_TRUE(app.GetDocument()->OpenDocumentFile(first.string()));
    ASSERT_TRUE(app.GetDocument()->OpenDocumentFile(second.string()));
    EXPECT_EQ(frame->GetRecentFiles(), (std::vector<std::string>{second.string(), first.string()}));
    frame->RefreshRecentFileItems();
    const std::vector<unsigned> ids = frame->MenuCommandIds();
    EXPECT_TRUE(detail_apptest::Contains(ids, 57616));
    EXPECT_TRUE(detail_apptest::Contains(ids, 57617));
    EXPECT_FALSE(detail_apptest::Contains(ids, 57618));
    EXPECT_TRUE(frame->OnCommand(57617));
    EXPECT_EQ(app.GetDocument()->GetPathName(), first.string());
    EXPECT_EQ(frame->GetNCProgramText(), "O0001\nM30\n");
    EXPECT_EQ(frame->GetRecentFiles().front(), first.string());
}

// File/Open of a job chooses among job files with the preview dialog; an NC
// program keeps the plain open dialog. The about box's links name their places.
TEST_F(ShellAppTest, JobsOpenThroughThePreviewDialogAndTheAboutBoxLinks)
{
    messages->QueueAnswer(platform::IDYES);  // create the missing database
    CTAVOApp app;
    ASSERT_TRUE(app.InitInstance({"--no-splash"}));
    CMainFrame* frame = app.GetMainFrame();
    CTAVODoc* doc = app.GetDocument();
    const std::string job = (work / "shaft.tav").string();
    ASSERT_TRUE(doc->NewJob());
    ASSERT_EQ(doc->OnSaveDocument(job), 1);
    ASSERT_TRUE(doc->NewJob());
    doc->SetModifiedFlag(0);

    bool preview = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CCustomFileDialog*>(QApplication::activeModalWidget());
        preview = dialog != nullptr;
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(job));
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_TRUE(frame->OnCommand(57601));
    EXPECT_TRUE(preview);
    EXPECT_EQ(doc->GetPathName(), job);
    EXPECT_EQ(doc->GetDocumentKind(), CTAVODoc::KIND_JOB);
    EXPECT_EQ(platform::GetProfileInt("Defaults", "InitialDir", 0), 1);

    const std::filesystem::path program = work / "part.txt";
    tavotest::WriteText(program, "O0001\nM30\n");
    doc->SetModifiedFlag(0);
    ASSERT_TRUE(doc->OpenDocumentFile(program.string()));
    ASSERT_EQ(doc->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
    preview = true;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        preview = dynamic_cast<CCustomFileDialog*>(dialog) != nullptr;
        dynamic_cast<QDialog&>(*dialog).reject();
    });
    EXPECT_TRUE(frame->OnCommand(57601));
    EXPECT_FALSE(preview);
    EXPECT_EQ(doc->GetPathName(), program.string());

    // The NC program mode's Open offers the job files too, and a job opens from it.
    std::string offered;
    drawtools::SetFileAsker([&](const drawtools::FileRequest& request, std::string& path) {
        offered = request.filter;
        path = job;
        return true;
    });
    EXPECT_TRUE(frame->OnCommand(57601));
    drawtools::SetFileAsker(nullptr);
    EXPECT_NE(offered.find("(*.tav)"), std::string::npos) << offered;
    EXPECT_NE(offered.find("(*.txt)"), std::string::npos) << offered;
    EXPECT_EQ(doc->GetDocumentKind(), CTAVODoc::KIND_JOB);
    EXPECT_EQ(doc->GetPathName(), job);

    platform::Dialog about;
    CTAVOApp::FillAboutBox(about);
    std::string programFolder;
    platform::GetAppDirectory(programFolder);
    const std::pair<int, std::string> links[] = {
        {7177, programFolder}, {7201, platform::GetTempDirectory()}, {7202, platform::GetErrorLogPath()}};
    for (const auto& [id, target] : links) {
        auto* link = dynamic_cast<CLinkLabel*>(about.GetDlgItem(id));
        ASSERT_NE(link, nullptr) << id;
        EXPECT_EQ(link->GetTarget(), target) << id;
        EXPECT_TRUE(link->font().underline()) << id;
    }
    // The program's picture on its button, beside the name.
    auto* picture = qobject_cast<QPushButton*>(about.GetDlgItem(CTAVOApp::kAboutPicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->icon().pixmap(picture->iconSize()).toImage(),
              CTAVOApp::ProgramPicture(CTAVOApp::kAboutPictureSize).toImage());
    // OK is the one button with a caption, and a click anywhere else closes
    // the box as it does.
    std::vector<std::string> captions;
    for (const QPushButton* button : about.findChildren<QPushButton*>())
        if (!button->text().isEmpty())
            captions.push_back(button->text().toStdString());
    EXPECT_EQ(captions, std::vector<std::string>{"OK"});
    ASSERT_NE(about.GetDlgItem(CTAVOApp::kAboutOk), nullptr);
    EXPECT_TRUE(about.PressButton(CTAVOApp::kAboutOk));
    EXPECT_TRUE(about.IsEnded());
    EXPECT_EQ(about.GetResult(), platform::IDOK);
    platform::Dialog clicked;
    CTAVOApp::FillAboutBox(clicked);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&clicked, &release);
    EXPECT_TRUE(clicked.IsEnded());
    EXPECT_EQ(clicked.GetResult(), platform::IDOK);
}

// Every dialog and message box shows the program's background colour from
// the start-up on, and the colours before come back when the program ends.
TEST_F(ShellAppTest, DialogsAndMessageBoxesShowTheProgramsBackground)
{
    const auto background = [](QWidget& window) {
        window.ensurePolished();
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(1, 1);
    };
    messages->QueueAnswer(platform::IDYES);  // create the missing database
    QRgb before = 0;
    {
        platform::Dialog plain;
        before = background(plain);
    }
    ASSERT_NE(before, qRgb(236, 233, 216));
    {
        CTAVOApp app;
        ASSERT_TRUE(app.InitInstance({"--no-splash"}));
        platform::Dialog dialog;
        dialog.AddStatic(platform::IDC_STATIC, "Text");
        dialog.AddOkCancel();
        QMessageBox box(QMessageBox::Information, "Lorvo Duze", "Text");
        EXPECT_EQ(background(dialog), qRgb(236, 233, 216));
        EXPECT_EQ(background(box), qRgb(236, 233, 216));
        EXPECT_EQ(dialog.palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    platform::Dialog after;
    EXPECT_EQ(background(after), before);
}
