// Draw > Custom objects is in the menu only while a custom object is
// installed in the program folder, and installing asks again after a file
// that is no custom object; the NC program command offers the document's
// name with the machine's extension; the NC program command and a script's
// generations write the job's program.
#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QThread>

#include <chrono>

#include "common/GoldenTrace.h"
#include "common/ReferenceJobs.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "ncgen/customobjects/CustomObjects.h"
#include "ncgen/engine/NCGenerationDecisions.h"
#include "ncgen/engine/PostData.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/machines/CMachinesDatabase.h"
#include "ncgen/ui/CGenerateNCDlg.h"
#include "ncgen/ui/CMachineDialogs.h"
#include "ncgen/ui/CProgramNumberDlg.h"
#include "ncgen/ui/CScriptDlg.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVONCProgramPage.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVOWizardPage.h"
#include "ncgen/ui/NCGenerationCommandIds.h"
#include "ncgen/ui/NCGenerationUi.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewDrawingTools.h"
#include "tools/database/ToolDbLocation.h"

namespace detail_NCGenerationInFrame_test {

// Runs NC generation as the user meets it, through commands sent to a view, a main frame and the
// answers given to dialogs. JobInFrame builds a complete job with the shipped post and answers the
// dialogs through one runner, logging each; ScriptsInFrame adds what the Script command needs.
// Generation goes on while the event loop is pumped, so the runner waits for its end before it
// closes a dialog. The tests then compare the dialog log, the messages, the written files and the
// editor's text. Process-wide overrides are taken back at the end, as later tests share them.
void ShowCustomObjectsItemOf(CMainFrame& frame)
{
    ncgenui::ShowCustomObjectsItem([&frame](int id, bool visible) {
        frame.ActionFor(static_cast<unsigned>(id))->setVisible(visible);
    });
}

}  // namespace detail_NCGenerationInFrame_test

using detail_NCGenerationInFrame_test::ShowCustomObjectsItemOf;

TEST(NCGenerationInFrame, CustomObjectsItemFollowsTheInstalledObjects)
{
    namespace fs = std::filesystem;
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CSplashWnd::EnableSplashScreen(false);
    std::string programFolder;
    ASSERT_TRUE(platform::GetAppDirectory(programFolder));
    const fs::path objects = ncgen::CustomObjectFolder(programFolder);
    std::error_code ec;
    // Cleaning up removes the whole object folder, which would destroy objects that were there
    // before the test.
    if (fs::exists(objects, ec))
        GTEST_SKIP() << "the program folder holds custom objects already";
    CMainFrame frame;
    ASSERT_EQ(frame.OnCreate(), 0);
    EXPECT_FALSE(frame.ActionFor(cmd::kCustomObjects)->isVisible());
    // Answers the file questions in turn; an empty answer is Cancel.
    std::vector<std::string> answers;
    std::vector<std::string> titles;
    // An answer is used up only when it names a file. An empty one stays at the front, so every
    // later question is cancelled as well and an install loop is sure to end.
    drawtools::SetFileAsker([&](const drawtools::FileRequest& request, std::string& path) {
        titles.push_back(request.title);
        if (answers.empty() || answers.front().empty())
            return false;
        path = answers.front();
        answers.erase(answers.begin());
        return true;
    });
    CTAVOView view;
    // The refused file leads to a second question, which is cancelled: two titles in all, and the
    // refused library must not have been copied to the object folder.
    answers = {TAVO_TEST_UNMARKED_OBJECT, ""};
    view.OnCommand(cmd::kInstallCustomObjects);
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_FALSE(fs::exists(objects / fs::path(TAVO_TEST_UNMARKED_OBJECT).filename()));

    titles.clear();
    messages->clear();
    const fs::path junk = folders.dir / "junk.so";
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the install reads it.
    std::ofstream(junk) << "not a library";
    // Two refusals for different reasons, then a good object. The fourth answer would be used only
    // if the command asked again after succeeding; three titles prove that it does not.
    answers = {junk.string(), TAVO_TEST_UNMARKED_OBJECT, TAVO_TEST_CUSTOM_OBJECT, "unasked"};
    view.OnCommand(cmd::kInstallCustomObjects);
    // The asker works on local lists of this test, so it is taken out as soon as the last question
    // is over.
    drawtools::SetFileAsker(nullptr);
    EXPECT_EQ(titles, std::vector<std::string>(3, "Select the custom object to install"));
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{"Selected file is not an OCX custom control or the file is corrupted.",
                                        "Selected custom object cannot be used with this application.",
                                        "Custom object has been installed."}));
    ShowCustomObjectsItemOf(frame);
    EXPECT_TRUE(frame.ActionFor(cmd::kCustomObjects)->isVisible());
    // Removing the folder serves as clean-up and as the second half of the check: the item has to
    // disappear again once no object is left.
    fs::remove_all(objects, ec);
    ShowCustomObjectsItemOf(frame);
    EXPECT_FALSE(frame.ActionFor(cmd::kCustomObjects)->isVisible());
}

TEST(NCGenerationInFrame, TheProgramNumberDialogIsOfferedTheJobsNameInItsFolder)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    CTAVOView view;
    view.SetDocument(&doc);
    // The contours below are put on fixed layers, so the layers are set up first when the drawing
    // has no current one.
    if (doc.Job().Drawing().GetCurrentLayer() == nullptr)
        doc.Job().Drawing().ResetLayers();
    for (int layer : {CEntityList::LAYER_PART, CEntityList::LAYER_BLANK}) {
        auto contour = std::make_unique<CContour>();
        contour->AddLine(CLineRecord{{0, 10, 0}, {-20, 10, 0}}, 0, 1, 0);
        contour->SetLayerId(layer);
        doc.Job().Drawing().Append(std::move(contour));
    }
    doc.Job().SetMachineSelected(1);
    doc.Job().PostProcessor().m_post.SetText(ncgen::gpt::kExtension, 5, "NC");
    std::string name, folder;
    // Only the offered values matter here. Cancel ends the command at its first dialog, before
    // anything is written.
    drawtools::SetDialogRunner([&](QWidget& dialog) {
        if (auto* numbers = dynamic_cast<CProgramNumberDlg*>(&dialog)) {
            name = numbers->m_strFileName;
            folder = numbers->m_strOutputFolder;
        }
        return static_cast<int>(platform::IDCANCEL);
    });
    struct Case {
        // "/jobs/shaft.tav" is offered as "shaft.NC" in "/jobs": the extension comes from the
        // post's text set above, not from the document's path.
        std::string path, folder, name;
    } cases[] = {{"/jobs/shaft.tav", "/jobs", "shaft.NC"},
                 {"", std::filesystem::current_path().string(), "Untitled.NC"}};
    for (const Case& c : cases) {
        doc.SetPathName(c.path);
        // Emptied before each command, so the check fails if the dialog does not open for this
        // case.
        name.clear();
        view.OnCommand(cmd::kNCProgram);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
    drawtools::SetDialogRunner(nullptr);
    view.SetDocument(nullptr);
}

namespace detail_NCGenerationInFrame_test {

namespace fs = std::filesystem;

// Runs the event loop until done() or some seconds have passed.
template <class F>
bool PumpUntil(F done)
{
    // The steady clock keeps a change of the system time from shortening or stretching the limit
    // of 60 seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        // The short sleep leaves the processor to the work being waited for instead of spinning on
        // the event loop.
        QThread::msleep(1);
    }
    // Asked once more after the loop, so work that finishes just at the limit still counts. False
    // means that the time ran out.
    return done();
}

// A job document in a main frame: the reference job of the external shaft,
// its machine the shipped post-processor (or what a case puts there). The
// dialogs of the NC program command are answered: 'Program Number' with a
// program in the folder "out", 'Generating NC program' by waiting for its end;
// 'Select script' with "test.js", the script's window by waiting for the
// script's end.
struct JobInFrame {
    // The order of the members matters: the folders come first because the others, and the path
    // "out", are made after them, and they are removed last.
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CMainFrame frame;
    CTAVODoc doc;
    CTAVOView view;
    std::vector<std::string> dialogs;
    fs::path out = folders.dir / "out";

    JobInFrame()
    {
        CSplashWnd::EnableSplashScreen(false);
        EXPECT_EQ(frame.OnCreate(), 0);
        view.SetDocument(&doc);
        if (doc.Job().Drawing().GetCurrentLayer() == nullptr)
            doc.Job().Drawing().ResetLayers();
        // The job's three parts are filled in place in the document, so the view's commands later
        // work on the same drawing, set-up and operations.
        referencejobs::BuildReferenceJobInto(
            referencejobs::ReferenceJobTable().front(),
            {doc.Job().Drawing(), doc.Job().WorkSetUp(), doc.Job().Operations()});
        EXPECT_EQ(referencejobs::PrepareForNCOutput(
                      {doc.Job().Drawing(), doc.Job().WorkSetUp(), doc.Job().Operations()}),
                  1);
        doc.Job().SetMachineSelected(1);
        doc.Job().SetMachineName("Fanuc lathe");
        doc.Job().SetMachineFile("FanucLathe.gpt");
        // The machine's name and file set above are only entries in the job; the post itself is
        // loaded here and has to be read successfully.
        EXPECT_EQ(doc.Job().PostProcessor().ReadPostFile((tavotest::BinDir() / "gpost" / "FanucLathe.gpt").string()),
                  1);
        fs::create_directories(out);
        // The runner keeps a pointer to this object, so a JobInFrame must stay where it was built
        // and not be copied or moved.
        drawtools::SetDialogRunner([this](QWidget& dialog) {
            if (auto* numbers = dynamic_cast<CProgramNumberDlg*>(&dialog)) {
                dialogs.push_back("Program Number");
                numbers->m_strFileName = "shaft.NC";
                numbers->m_strOutputFolder = out.string();
                return static_cast<int>(platform::IDOK);
            }
            if (auto* generation = dynamic_cast<CGenerateNCDlg*>(&dialog)) {
                dialogs.push_back("Generating NC program");
                // The dialog is never shown in a loop of its own, so its initialisation is called
                // by hand and the events are pumped until the generation has stopped. Returning
                // earlier would let the command go on with an unfinished program.
                generation->InitDialog();
                EXPECT_TRUE(PumpUntil([generation] { return !generation->IsGenerating(); }));
                return static_cast<int>(platform::IDOK);
            }
            if (auto* choose = dynamic_cast<CScriptDlg*>(&dialog)) {
                dialogs.push_back("Select script");
                choose->m_strFileName = "test.js";
                return static_cast<int>(platform::IDOK);
            }
            if (auto* run = dynamic_cast<CScriptRunDlg*>(&dialog)) {
                dialogs.push_back("Script");
                run->InitDialog();
                EXPECT_TRUE(PumpUntil([run] { return !run->IsRunning(); }));
                return static_cast<int>(platform::IDOK);
            }
            // An unexpected dialog is logged and cancelled, so it shows up as a difference in the
            // expected list and does not block the test.
            dialogs.push_back("other");
            return static_cast<int>(platform::IDCANCEL);
        });
    }
    ~JobInFrame()
    {
        // Taken out first, while the object the runner points to is still whole; the view then
        // lets go of the document before the members are destroyed.
        drawtools::SetDialogRunner(nullptr);
        view.SetDocument(nullptr);
    }
};

}  // namespace detail_NCGenerationInFrame_test

TEST(ClosedLoopCommand, TheShippedPostWritesTheProgramWithoutAQuestionAndThePaneShowsIt)
{
    using namespace detail_NCGenerationInFrame_test;
    JobInFrame job;
    job.view.OnCommand(cmd::kNCProgram);
    // The exact list also proves that no other dialog came between the two or after them.
    EXPECT_EQ(job.dialogs, (std::vector<std::string>{"Program Number", "Generating NC program"}));
    EXPECT_TRUE(job.messages->texts().empty()) << job.messages->texts().front();
    const fs::path program = job.out / "shaft.NC";
    ASSERT_TRUE(fs::exists(program));
    const std::string text = tavotest::ReadText(program);
    // The job's pipeline writes it: the reference job's golden program.
    const std::string name = referencejobs::ReferenceJobTable().front().name;
    // Comparing with the golden file ties the command to the output expected of this reference
    // job, not merely to the presence of some file.
    EXPECT_TRUE(tavotest::MatchesGoldenFile(text, fs::path("ncgen/closedloop") / (name + ".NC")));
    // The program opens in the NC program page, unchanged and unmarked.
    CNCProgramEditCtrl* edit = job.frame.GetNCProgramEdit();
    ASSERT_NE(edit, nullptr);
    // The editor must hold the file's exact text and count as unmodified; otherwise merely opening
    // the program would look like an edit by the user.
    EXPECT_EQ(edit->GetFileText(), text);
    EXPECT_EQ(edit->IsModified(), 0);
    CTAVODockBarSheet* sheet = job.frame.GetDockBarSheet();
    EXPECT_EQ(sheet->GetActivePage(), static_cast<QWidget*>(sheet->GetNCProgramPage()));
    // The generation's working files are gone from the working folder.
    for (const char* name : {"temp.txt", "multiLoc.txt", "tempCycle.txt"}) {
        // Both folders are searched, since a working file could be left in the current one as well
        // as beside the program.
        EXPECT_FALSE(fs::exists(job.folders.work / name)) << name;
        EXPECT_FALSE(fs::exists(job.out / name)) << name;
    }
}

TEST(ClosedLoopCommand, APostThatCannotServeIsNamedOnceAndNothingIsWritten)
{
    using namespace detail_NCGenerationInFrame_test;
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> dialogs;
        const char* named;
    };
    const Case cases[] = {
        // A machine data file: said at once, no dialog.
        {"machine data", "FanucLathe.tfg", {}, "FanucLathe.tfg is a machine data file"},
        // A post without arcs: said after the toolpaths for NC output are made.
        {"no arcs", "FanucLathe.gpt", {"Program Number"}, "circular motion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JobInFrame job;
        // Only the file name in the job changes; the post loaded by JobInFrame stays in memory.
        // The first case is therefore refused for its name alone.
        job.doc.Job().SetMachineFile(c.file);
        // An empty circular template makes a post that cannot write arcs, while everything else in
        // it still works.
        if (std::string(c.what) == "no arcs")
            job.doc.Job().PostProcessor().m_post.SetTemplate(ncgen::gpt::kTplCircular, "");
        job.view.OnCommand(cmd::kNCProgram);
        EXPECT_EQ(job.dialogs, c.dialogs);
        // Exactly one message: the user is told the reason once, without a second, more general
        // failure behind it.
        ASSERT_EQ(job.messages->shown().size(), 1u);
        EXPECT_NE(job.messages->texts().front().find(c.named), std::string::npos) << job.messages->texts().front();
        // The folder was created empty for this job, so even a partly written program would be
        // noticed.
        EXPECT_TRUE(fs::is_empty(job.out));
        EXPECT_TRUE(job.frame.GetNCProgramEdit()->GetFileText().empty());
    }
}

// A question of the generation is the user's: Yes writes the program on, No
// stops it and nothing is shown.
TEST(ClosedLoopCommand, TheGenerationsQuestionsAreAskedAndTheAnswerHolds)
{
    using namespace detail_NCGenerationInFrame_test;
    for (const int answer : {platform::IDYES, platform::IDNO}) {
        SCOPED_TRACE(answer);
        JobInFrame job;
        // With a limit of 8 characters ordinary blocks are too long, which brings up the question
        // about long lines. A block such as "G00 X100. Z5." has 13.
        job.doc.Job().PostProcessor().m_post.SetI16(ncgen::gpt::kMaxLineChars, 8);
        job.messages->QueueAnswer(answer);
        job.view.OnCommand(cmd::kNCProgram);
        EXPECT_EQ(job.dialogs, (std::vector<std::string>{"Program Number", "Generating NC program"}));
        ASSERT_FALSE(job.messages->shown().empty());
        const std::string asked = platform::LoadString(ncgen::kQuestionLongLine);
        // The resource text has a "%s" that is filled in when the question is shown, so only the
        // part before it can be compared.
        EXPECT_EQ(job.messages->shown().front().text.substr(0, asked.find("%s")), asked.substr(0, asked.find("%s")));
        EXPECT_EQ(job.messages->shown().front().type, platform::MB_YESNO | platform::MB_ICONQUESTION);
        const std::string shown = job.frame.GetNCProgramEdit()->GetFileText();
        // After Yes the editor shows just what was written to the file. After No it stays empty;
        // the file itself is not looked at.
        if (answer == platform::IDYES)
            EXPECT_EQ(shown, tavotest::ReadText(job.out / "shaft.NC"));
        else
            EXPECT_TRUE(shown.empty());
    }
}

namespace detail_NCGenerationInFrame_test {

// The job saved as "shaft.tav", its machine's output folder "scripted", the
// scripts in a program folder of their own.
struct ScriptsInFrame : JobInFrame {
    // Initialised after the base class, so the folder it is built on already exists.
    fs::path scripted = folders.dir / "scripted";

    ScriptsInFrame()
    {
        // Redirected only after JobInFrame is complete. RunScript writes "test.js" into this same
        // folder, where the Script command is to find it.
        platform::SetAppDirectoryForTesting(folders.dir.path().string());
        ncgen::ScriptRunner::SetHostProgramForTesting(TAVO_SCRIPT_HOST);
        fs::create_directories(scripted);
        // No dialog gives a script its file name, so the program's name comes from this path:
        // "shaft.tav" leads to "shaft.NC" in the output folder set below.
        doc.SetPathName((folders.dir / "shaft.tav").string());
        doc.Job().SetOutputDirectory(scripted.string());
    }
    // Runs before the destructor of JobInFrame, so the program folder is set back while the
    // temporary folder still exists.
    ~ScriptsInFrame()
    {
        platform::SetAppDirectoryForTesting(std::string());
        ncgen::ScriptRunner::SetHostProgramForTesting(std::string());
    }

    // The Script command runs the text as "test.js".
    void RunScript(const std::string& text)
    {
        // The stream is a temporary and closes here, so the script is fully written when the
        // command runs it.
        std::ofstream(folders.dir / "test.js") << text;
        view.OnCommand(cmd::kScript);
    }
    // Counts the runner's log, one entry for each generation dialog, so steps can be counted
    // without looking into the generation.
    long Generations() const { return std::count(dialogs.begin(), dialogs.end(), "Generating NC program"); }
};

}  // namespace detail_NCGenerationInFrame_test

// A script's whole generation and its generation by operation (one dialog a
// call: the program's start, each item, the program's end text) write the
// program the command writes, in the machine's output folder under the
// job's name. A generation by operation the script leaves unfinished does
// not take the NC program command's generation over.
TEST(ClosedLoopCommand, AScriptsGenerationsWriteTheJobsProgram)
{
    using namespace detail_NCGenerationInFrame_test;
    const fs::path golden =
        fs::path("ncgen/closedloop") / (std::string(referencejobs::ReferenceJobTable().front().name) + ".NC");
    // Setting ProgramGenerationByOperation already starts the work: false generates the whole
    // program, true makes the first step. The loop goes on until the property turns false by
    // itself, and its limit of 100 calls keeps a generation that never finishes from hanging the
    // test.
    struct Case {
        const char* what;
        const char* script;
        bool stepped;
    } cases[] = {
        {"whole", "PostProceesObject.ProgramGenerationByOperation = false;\n", false},
        {"by operation",
         "var p = PostProceesObject;\np.ProgramGenerationByOperation = true;\n"
         "for (var calls = 0; p.ProgramGenerationByOperation && calls < 100; ++calls) p.GenerateNCprogram();\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptsInFrame job;
        const long items = static_cast<long>(job.doc.Job().Operations().GetSequence().size());
        job.RunScript(c.script);
        EXPECT_TRUE(job.messages->texts().empty()) << job.messages->texts().front();
        // By operation there is one dialog for the start, one for each item and one for the end
        // text. Five items would give seven: one from setting the property and six from the calls.
        EXPECT_EQ(job.Generations(), c.stepped ? items + 2 : 1);
        ASSERT_TRUE(fs::exists(job.scripted / "shaft.NC"));
        EXPECT_TRUE(tavotest::MatchesGoldenFile(tavotest::ReadText(job.scripted / "shaft.NC"), golden));
    }

    // Setting the property and one call make two steps, so this generation is left in the middle
    // on purpose.
    ScriptsInFrame job;
    job.RunScript("var p = PostProceesObject;\np.ProgramGenerationByOperation = true;\np.GenerateNCprogram();\n");
    EXPECT_EQ(job.Generations(), 2);
    // Cleared so that the list checked below holds only the dialogs of the NC program command.
    job.dialogs.clear();
    job.view.OnCommand(cmd::kNCProgram);
    EXPECT_EQ(job.dialogs, (std::vector<std::string>{"Program Number", "Generating NC program"}));
    EXPECT_TRUE(job.messages->texts().empty()) << job.messages->texts().front();
    // The command writes to the folder chosen in its dialog, "out", and not to the script's
    // folder. The golden text shows that it began from the start and did not carry on from the
    // script's second step.
    ASSERT_TRUE(fs::exists(job.out / "shaft.NC"));
    EXPECT_TRUE(tavotest::MatchesGoldenFile(tavotest::ReadText(job.out / "shaft.NC"), golden));
}

// A script names no file: the program it would write over is offered as the
// 'Program Number' dialog offers it. No leaves the file as it was, and a
// generation by operation ends before its first step; Yes writes it.
TEST(ClosedLoopCommand, AScriptAsksBeforeItWritesOverAProgram)
{
    using namespace detail_NCGenerationInFrame_test;
    // The same two ways of generating as above, since both have to ask before the file is touched.
    const char* const scripts[] = {
        "PostProceesObject.ProgramGenerationByOperation = false;\n",
        "var p = PostProceesObject;\np.ProgramGenerationByOperation = true;\n"
        "for (var calls = 0; p.ProgramGenerationByOperation && calls < 100; ++calls) p.GenerateNCprogram();\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        for (const int answer : {platform::IDNO, platform::IDYES}) {
            ScriptsInFrame job;
            const fs::path program = job.scripted / "shaft.NC";
            // The existing program has to be there before the script runs, as it is what brings up
            // the question. Its text is told apart from the generated one by its number, O1
            // against O1234.
            std::ofstream(program) << "O1 (the shop's own)\n";
            job.messages->QueueAnswer(answer);
            job.RunScript(script);
            // One question for the whole run: the generation by operation must not ask again at
            // each of its steps.
            ASSERT_EQ(job.messages->shown().size(), 1u);
            EXPECT_EQ(job.messages->texts().front(), platform::LoadString(50288));
            EXPECT_EQ(job.messages->shown().front().type, platform::MB_YESNO | platform::MB_ICONQUESTION);
            if (answer == platform::IDNO) {
                // Zero holds for the stepped script too, although setting its property would
                // otherwise make the first step at once.
                EXPECT_EQ(job.Generations(), 0);
                EXPECT_EQ(tavotest::ReadText(program), "O1 (the shop's own)\n");
            } else {
                // The two scripts open different numbers of dialogs, so only a lower bound fits
                // both.
                EXPECT_GE(job.Generations(), 1);
                EXPECT_NE(tavotest::ReadText(program).find("O1234"), std::string::npos);
            }
        }
    }
}

TEST(ClosedLoopCommand, TheWizardsConfigurationButtonsOpenMachinesAndTheInstallation)
{
    using namespace detail_NCGenerationInFrame_test;
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    // The database location and password source are replaced before the frame is made, so the test
    // works with a database in its own folder and leaves an installed one alone.
    tooldb::ToolDbLocation::SetFolderForTesting((folders.dir / "db").string());
    tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return std::string("secret"); });
    CSplashWnd::EnableSplashScreen(false);
    CMainFrame frame;
    ASSERT_EQ(frame.OnCreate(), 0);
    // The wizard page is brought up by its command before it is fetched and used.
    frame.RouteCommand(20311);  // Show wizard
    CTAVOWizardPage* wizard = frame.GetWizardPage();
    ASSERT_NE(wizard, nullptr);
    std::vector<std::string> opened;
    std::vector<std::string> catalogue;
    std::string source;
    drawtools::SetDialogRunner([&](QWidget& dialog) {
        if (dynamic_cast<CMachinesDlg*>(&dialog) != nullptr) {
            opened.push_back("Machines");
        } else if (auto* install = dynamic_cast<CInstallPostDlg*>(&dialog)) {
            opened.push_back("Install postprocessors");
            // The dialog is not really shown, so it is initialised by hand before its list and
            // source field are read.
            install->InitDialog();
            for (int i = 0; i < install->GetCount(6559); ++i)
                catalogue.push_back(install->GetItemText(6559, i));
            source = install->GetDlgItemText(6562);
        } else {
            opened.push_back("other");
        }
        // Each dialog is cancelled, so the test sees what the buttons open and offer without
        // installing a post or changing a machine.
        return static_cast<int>(platform::IDCANCEL);
    });
    // A fresh machine: the machines database is made on the user's word.
    messages->QueueAnswer(platform::IDYES);
    // The configuration page is made active before its buttons are pressed. Button 7113 opens the
    // installation and 5726 the machines, which fixes the order expected in the list.
    wizard->Flow().SetActivePage(wizard::kConfig);
    wizard->Flow().Press(7113);
    wizard->Flow().Press(5726);
    // The runner writes to local variables here, so it is removed before the checks and before
    // they go out of scope.
    drawtools::SetDialogRunner(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"Install postprocessors", "Machines"}));
    EXPECT_EQ(catalogue, (std::vector<std::string>{"Fanuc lathe (G code system A)"}));
    // Only the last part of the path is compared, since the folder in front of it depends on where
    // the program was built.
    EXPECT_EQ(fs::path(source).filename(), "gpost");
    // Both overrides outlast this test if they are left, so they are set back for the tests that
    // follow.
    tooldb::ToolDbLocation::SetFolderForTesting("");
    tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
}
