/*
 * Drives the generation, program number, machine and post installation dialogs without a user:
 * fields are filled by control number, buttons pressed in code, and the outcome read from the
 * dialog's members, the recorded messages and the files in a temporary folder. Message service and
 * tool database folder are global settings, so a test that replaces them sets them before its
 * dialogs and resets them at its end. The generation dialog starts its run in InitDialog and works
 * beside the event loop, so those tests attach the job first and then pump events until the run is
 * over.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QThread>
#include <chrono>
#include <fstream>

#include "common/WidgetPlaces.h"
#include "ncgen/GeneratorFixture.h"
#include "ncgen/machines/CMachinesDatabase.h"
#include "ncgen/ui/CGenerateNCDlg.h"
#include "ncgen/ui/CMachineDialogs.h"
#include "ncgen/ui/CProgramNumberDlg.h"
#include "platform/base/MessageService.h"
#include "tools/database/ToolDbLocation.h"

namespace ncgentest {

namespace detail_NCGenerationDialogs_test {

// Runs the event loop until done() or a few seconds have passed.
template <class F>
bool PumpUntil(F done) {
    // The limit turns a condition that never comes true into a failed assertion instead of a
    // hanging test. A steady clock keeps changes of the system time out of it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    // Asked once more, so a condition that came true during the last pass still counts when the
    // time is up.
    return done();
}

}  // namespace detail_NCGenerationDialogs_test

using namespace detail_NCGenerationDialogs_test;

TEST(ProgramNumberDialog, ChecksItsFieldsAndAppendsTheExtension) {
    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
    platform::SetMessageService(&messages);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a dialog looks for it.
    std::ofstream(dir.path() / "old.NC") << "kept";
    // The extension is added only where the name has none: shaft becomes shaft.NC, while shaft.X
    // stays as typed. An empty program number, one of blanks only, an empty file name and a folder
    // that does not exist each keep the dialog open.
    struct Case {
        const char* number;
        const char* file;
        std::string folder;
        int answer;  // to the overwrite question
        bool ends;
        unsigned message;
        const char* fileAfter;
    } cases[] = {
        {"1234", "shaft", dir.path().string(), 0, true, 0, "shaft.NC"},
        {"1234", "shaft.X", dir.path().string(), 0, true, 0, "shaft.X"},
        {"", "shaft", dir.path().string(), 0, false, 40714, ""},
        {"   ", "shaft", dir.path().string(), 0, false, 40715, ""},
        {"1", "", dir.path().string(), 0, false, 40716, ""},
        {"1", "a.NC", (dir.path() / "none").string(), 0, false, 40430, ""},
        {"1", "old.NC", dir.path().string(), platform::IDNO, false, 50288, ""},
        {"1", "old.NC", dir.path().string(), platform::IDYES, true, 50288, "old.NC"},
    };
    for (const Case& c : cases) {
        messages.clear();
        // Answer 0 stands for a row in which no overwrite question is expected, so nothing is
        // queued.
        if (c.answer != 0) messages.QueueAnswer(c.answer);
        CProgramNumberDlg dialog;
        dialog.InitDialog();
        dialog.SetDlgItemText(5091, c.number);
        dialog.SetDlgItemText(5610, c.file);
        dialog.SetDlgItemText(5611, c.folder);
        // 40000 lies within the allowed 1 to 99999 but above 32767, so it would not survive being
        // kept in a signed 16-bit number.
        dialog.SetDlgItemText(5604, "40000");
        dialog.PressButton(platform::IDOK);
        EXPECT_EQ(dialog.IsEnded(), c.ends) << c.file;
        if (c.message != 0) {
            ASSERT_NE(messages.last(), nullptr) << c.file;
        }
        if (c.ends) {
            EXPECT_EQ(dialog.m_strFileName, c.fileAfter);
            EXPECT_EQ(dialog.m_nFirstSubprogram, 40000);
        }
    }
    // The Yes row accepted the name old.NC, yet the text must still be there: the dialog only
    // settles the name and leaves the file alone.
    std::ifstream in(dir.path() / "old.NC");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "kept");
    // The recorder is a local object, so the global service must let go of it before the test
    // returns.
    platform::SetMessageService(nullptr);
}

// A post-processor without subprogram numbering holds 0 for both values:
// the dialog proposes numbers it accepts, an extension-less machine gets a
// bare file name, and a refused number names its field and range.
TEST(ProgramNumberDialog, AcceptsItsOwnDefaultsAndNamesTheFieldInError) {
    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
    platform::SetMessageService(&messages);
    CProgramNumberDlg dialog;
    // The members are set before InitDialog because it fills the controls from them. The block
    // values of 10 are valid as they are; the two subprogram values of 0 lie below the smallest
    // number accepted and must come up as 1.
    dialog.m_nFirstBlock = 10;
    dialog.m_nBlockIncrement = 10;
    dialog.m_nFirstSubprogram = 0;
    dialog.m_nSubprogramIncrement = 0;
    dialog.m_strExtension = "";
    dialog.m_strFileName = "shaft";
    dialog.m_strOutputFolder = dir.path().string();
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetDlgItemText(5604), "1");
    EXPECT_EQ(dialog.GetDlgItemText(5605), "1");
    dialog.PressButton(platform::IDOK);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_TRUE(messages.shown().empty());
    // OK carries the proposed values back into the members, so the caller gets 1 where it had
    // passed 0.
    EXPECT_EQ(dialog.m_nFirstSubprogram, 1);
    EXPECT_EQ(dialog.m_nSubprogramIncrement, 1);
    EXPECT_EQ(dialog.m_strFileName, "shaft") << "no trailing point without an extension";

    // The rows try a value just below the range, one just above it (2001 against 2000) and a text
    // that is no number.
    struct Case {
        int id;
        const char* text;
        const char* named;
    } cases[] = {{5602, "0", "First block number must be a whole number from 1 to 2000."},
                 {5605, "2001", "Incremental subprogram number must be a whole number from 1 to 2000."},
                 {5604, "x", "First subprogram number must be a whole number from 1 to 99999."}};
    for (const Case& c : cases) {
        messages.clear();
        CProgramNumberDlg again;
        // The numbers a row does not touch keep the dialog's defaults, which must pass the checks,
        // or the message would name another field than the one changed.
        again.m_strFileName = "shaft.NC";
        again.m_strOutputFolder = dir.path().string();
        again.InitDialog();
        again.SetDlgItemText(c.id, c.text);
        again.PressButton(platform::IDOK);
        EXPECT_FALSE(again.IsEnded()) << c.id;
        ASSERT_NE(messages.last(), nullptr) << c.id;
        EXPECT_EQ(messages.last()->text, "Invalid input\n" + std::string(c.named));
    }
    platform::SetMessageService(nullptr);
}

// An output folder a few folders deep shows whole in its field, not cut
// to its tail: in 'Program Number' and in the machine dialog.
TEST(ProgramNumberDialog, TheOutputFolderShowsWhole) {
    // The folder need not exist, since OK is not pressed on either dialog and only the display is
    // measured.
    const std::string folder = "/home/turner/jobs/2026/customer-parts/shafts";
    CProgramNumberDlg number;
    number.m_strFileName = "shaft.NC";
    number.m_strOutputFolder = folder;
    number.InitDialog();
    CMachineEditDlg machine("Modify a machine", 1);
    machine.InitDialog();
    // This dialog gets the folder through its control after InitDialog, whereas the first took it
    // from its member before.
    machine.SetDlgItemText(5727, folder);
    const std::pair<platform::Dialog*, int> fields[] = {{&number, 5611}, {&machine, 5727}};
    for (const auto& [dialog, id] : fields) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        // The field gets its final width only when the dialog is shown and its pending layout
        // events have been handled.
        dialog->show();
        QApplication::processEvents();
        auto* field = dialog->Item<QLineEdit>(id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text().toStdString(), folder);
        const int textWidth = field->fontMetrics().horizontalAdvance(field->text());
        // The 8 pixels are an allowance inside the field: a text 300 pixels wide needs a contents
        // width of at least 309.
        EXPECT_GT(field->contentsRect().width() - 8, textWidth) << "the folder is cut in its field";
        dialog->hide();
    }
}

TEST(GenerateNCDialog, ShowsTheRunAndEnablesEditAfterSuccess) {
    GeneratorJob job;
    // The first argument runs 1, 2, 1 and the second coordinate 20, 21, 22, so the operations
    // differ from their neighbours.
    for (int i = 0; i < 3; ++i) job.AddOperation(1 + i % 2, "Op").Rapid(2.0, 20.0 + i);
    // The generator must have its post, operation list and set-up before InitDialog, which starts
    // the run without any button being pressed.
    job.generator.Attach(&job.post, &job.list, &job.setUp, nullptr);
    CGenerateNCDlg dialog(job.generator);
    dialog.m_numbering = job.numbering;
    dialog.m_strFileName = "shaft.NC";
    dialog.m_strOutputFolder = job.dir.path().string();
    dialog.m_strWorkingFolder = job.dir.path().string();
    dialog.m_strMachineName = "Lathe";
    dialog.InitDialog();
    // The result, the buttons and the line count are final only after the run, so a run that does
    // not end stops the test here.
    ASSERT_TRUE(PumpUntil([&] { return !dialog.IsGenerating(); }));
    EXPECT_EQ(dialog.GetGenerationResult(), 1);
    EXPECT_TRUE(dialog.IsDlgItemEnabled(platform::IDOK));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CGenerateNCDlg::EDIT_RESULT));
    // With the run over there is nothing left to cancel; OK and the edit button take its place.
    EXPECT_FALSE(dialog.IsDlgItemEnabled(platform::IDCANCEL));
    EXPECT_EQ(dialog.GetDlgItemText(5002), "Lathe");
    // The expected count comes from the generator itself, so the check holds when the post writes
    // more or fewer blocks.
    EXPECT_EQ(dialog.GetDlgItemText(5733), std::to_string(job.generator.GetLineCount()));
    // M30 ends an NC program, so finding it shows that the file was written through to its closing
    // block.
    EXPECT_NE(job.Read("shaft.NC").find("M30"), std::string::npos);
}

// Every value the window shows stands right after its caption, so the user
// can tell the machine from the folder and the tool from the operation.
TEST(GenerateNCDialog, EachValueStandsAfterItsCaption) {
    GeneratorJob job;
    job.AddOperation(1, "Op").Rapid(2.0, 20.0);
    job.generator.Attach(&job.post, &job.list, &job.setUp, nullptr);
    CGenerateNCDlg dialog(job.generator);
    dialog.m_numbering = job.numbering;
    dialog.m_strFileName = "shaft.NC";
    dialog.m_strOutputFolder = job.dir.path().string();
    dialog.m_strWorkingFolder = job.dir.path().string();
    dialog.m_strMachineName = "Lathe";
    dialog.InitDialog();
    ASSERT_TRUE(PumpUntil([&] { return !dialog.IsGenerating(); }));
    // Positions can be compared only after the dialog has been laid out; before that the widgets
    // have no final places.
    tavotest::ShowLaidOut(dialog);
    const struct {
        int id;
        const char* caption;
    } rows[] = {{5002, "Machine name"},     {5728, "TAV file name"},  {5732, "Output directory"},
                {5731, "Main program file name"}, {5730, "Sub program file names"}, {5723, "Tool ID"},
                {5721, "Operation name"},   {5733, "Blocks generated"}};
    for (const auto& row : rows) {
        // The caption is looked up by its visible text, so a caption that is missing, hidden or
        // reworded fails here by name.
        QLabel* caption = tavotest::VisibleLabel(dialog, row.caption);
        ASSERT_NE(caption, nullptr) << row.caption;
        EXPECT_TRUE(tavotest::StandsRightOf(*dialog.GetDlgItem(row.id), *caption, dialog)) << row.caption;
    }
    EXPECT_EQ(dialog.GetDlgItemText(5002), "Lathe");
    EXPECT_EQ(dialog.GetDlgItemText(5733), std::to_string(job.generator.GetLineCount()));
}

TEST(GenerateNCDialog, CancelClosesOnlyAfterTheWorkerEnded) {
    GeneratorJob job;
    // 400 operations of 20 feeds make 8000 motions, enough work for the cancel below to arrive
    // while the worker is still running.
    for (int i = 0; i < 400; ++i) {
        JobOperation& op = job.AddOperation(1 + i % 3, "Op");
        for (int k = 0; k < 20; ++k) op.Feed(-k, 20.0 + (k % 2));
    }
    job.generator.Attach(&job.post, &job.list, &job.setUp, nullptr);
    CGenerateNCDlg dialog(job.generator);
    dialog.m_numbering = job.numbering;
    dialog.m_strFileName = "shaft.NC";
    dialog.m_strOutputFolder = job.dir.path().string();
    dialog.m_strWorkingFolder = job.dir.path().string();
    dialog.InitDialog();
    // Pressed straight after InitDialog. The dialog may not end at once, because the worker still
    // uses the job and the output file; it ends later, while events are pumped.
    dialog.PressButton(platform::IDCANCEL);
    ASSERT_TRUE(PumpUntil([&] { return dialog.IsEnded(); }));
    EXPECT_FALSE(dialog.IsGenerating());
    EXPECT_EQ(dialog.GetResult(), platform::IDCANCEL);
    // A cancelled run must also have closed its main file, or the file would stay open behind the
    // closed dialog.
    EXPECT_FALSE(job.generator.MainFile().IsOpen());
}

// The interpreter's machine data are offered beside the post-processors; a
// machine given them is asked about before it is kept, since it can write no
// NC program.
TEST(MachineDialog, MachineDataInPlaceOfAPostAreAskedAbout) {
    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
    platform::SetMessageService(&messages);
    tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
    // Both files hold a single letter, so the dialog has only their names to tell a post from
    // machine data.
    for (const char* name : {"FanucLathe.tfg", "FanucLathe.gpt"}) std::ofstream(dir.path() / name) << "x";
    struct Row {
        const char* pick;
        int answer;
        bool asked, kept;
    } rows[] = {{"FanucLathe.gpt", 0, false, true},
                {"FanucLathe.tfg", platform::IDNO, true, false},
                {"FanucLathe.tfg", platform::IDYES, true, true}};
    for (const Row& row : rows) {
        messages.clear();
        // The post-processor row queues no answer, since choosing it must not raise a question.
        if (row.answer != 0) messages.QueueAnswer(row.answer);
        CMachineEditDlg dialog("Add a machine", 0);
        dialog.m_strProgramFolder = dir.path().string();
        dialog.InitDialog();
        dialog.SetDlgItemText(5002, "Lathe");
        // The entry is found by its text, so the test does not depend on the order of the list.
        for (int i = 0; i < dialog.GetCount(5729); ++i)
            if (dialog.GetItemText(5729, i) == row.pick)
                dialog.SetCurSel(5729, i);
        dialog.PressButton(platform::IDOK);
        EXPECT_EQ(messages.texts().size(), row.asked ? 1u : 0u) << row.pick;
        if (row.asked && !messages.texts().empty()) {
            // rfind with position 0 matches only at the start of the text, which leaves the rest
            // of the question free to change.
            EXPECT_EQ(messages.texts()[0].rfind("FanucLathe.tfg is a machine data file of the NC interpreter", 0), 0u)
                << messages.texts()[0];
        }
        // No leaves the dialog open for another choice; Yes keeps the machine data all the same.
        EXPECT_EQ(dialog.IsEnded(), row.kept) << row.pick;
        if (row.kept) {
            EXPECT_EQ(dialog.m_strFileName, row.pick);
        }
    }
    tooldb::ToolDbLocation::SetFolderForTesting("");
    platform::SetMessageService(nullptr);
}

// The interpreter's machine data and the post-processor of one dialect share
// their name: the list must let the user tell them apart, a new machine starts
// on the post-processor, and a machine being modified shows its own file.
TEST(MachineDialog, DataFileAndPostOfOneNameAreToldApart) {
    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
    platform::SetMessageService(&messages);
    tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
    for (const char* name : {"FanucLathe.tfg", "FanucLathe.gpt"}) std::ofstream(dir.path() / name) << "x";
    // The last two rows differ only in the extension of the stored file. A dialog that matched on
    // FanucLathe alone would select the same entry for both, and one of them would fail.
    struct Row {
        int mode;
        const char* stored;
        const char* shown;
    } rows[] = {{0, "", "FanucLathe.gpt"}, {1, "FanucLathe.tfg", "FanucLathe.tfg"}, {1, "FanucLathe.gpt", "FanucLathe.gpt"}};
    for (const Row& row : rows) {
        CMachineEditDlg dialog(row.mode == 0 ? "Add a machine" : "Modify a machine", row.mode);
        dialog.m_strProgramFolder = dir.path().string();
        dialog.m_strFileName = row.stored;
        dialog.InitDialog();
        // Both entries must be there before indices 0 and 1 are read.
        ASSERT_EQ(dialog.GetCount(5729), 2);
        EXPECT_NE(dialog.GetItemText(5729, 0), dialog.GetItemText(5729, 1));
        EXPECT_EQ(dialog.GetItemText(5729, dialog.GetCurSel(5729)), row.shown) << row.stored;
    }
    tooldb::ToolDbLocation::SetFolderForTesting("");
    platform::SetMessageService(nullptr);
}

TEST(InstallPostDialog, TwoRemovesRemoveTheChosenEntries) {
    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
    platform::SetMessageService(&messages);
    tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
    {
        // The inner block ends the table that fills the database before the dialog opens and reads
        // it.
        ncgen::CSelectedMachineTable table([](const std::string&) { return true; });
        long long id = 0;
        for (const char* name : {"A", "B", "C", "D"}) table.AddMachine(name, "a.gpt", "", id);
    }
    CInstallPostDlg dialog(dir.path().string());
    dialog.InitDialog();
    dialog.SetCurSel(6563, 1);  // B
    // OnRemove is called directly and not through a click, so the test sets this index itself,
    // along with the list's selection.
    dialog.m_nInstalledIndex = 1;
    dialog.OnRemove();
    dialog.SetCurSel(6563, 2);  // D, now at index 2
    // The first remove leaves A, C, D, so index 2 means D. Had the dialog kept its old entries,
    // the same index would have removed C.
    dialog.m_nInstalledIndex = 2;
    dialog.OnRemove();
    // A stale index removes nothing more.
    dialog.OnRemove();
    // A newly built table shows what is really stored, not just what the dialog lists. The third
    // call came with index 2 and only two entries left, so A and C must both survive.
    ncgen::CSelectedMachineTable table;
    std::vector<std::string> names;
    for (const auto& row : table.GetMachines()) names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(dialog.GetCount(6563), 2);
    tooldb::ToolDbLocation::SetFolderForTesting("");
    platform::SetMessageService(nullptr);
}

// The description is read, never typed: the dialog opens with the focus in
// the list of available posts, and the description is never painted in the
// colour of a field being typed into, even when clicked.
TEST(InstallPostDialog, TheDescriptionNeitherTakesTheFocusNorTurnsYellow) {
    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
    platform::SetMessageService(&messages);
    tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
    CInstallPostDlg dialog(dir.path().string());
    dialog.InitDialog();
    dialog.show();
    // A widget gets the keyboard focus only in an active window.
    dialog.activateWindow();
    QWidget* available = dialog.GetDlgItem(6559);
    QWidget* description = dialog.GetDlgItem(6560);
    ASSERT_NE(available, nullptr);
    ASSERT_NE(description, nullptr);
    const QColor yellow(255, 255, 0);
    const QColor base = description->palette().color(QPalette::Active, QPalette::Base);
    // Guards the comparison at the end: if the resting colour were already yellow, an unchanged
    // colour would prove nothing.
    EXPECT_NE(base, yellow);
    // Activation arrives through the event loop, so the focus has to be waited for.
    ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() != nullptr; }));
    // A list control may pass the focus to a widget inside it, so a descendant counts as well.
    EXPECT_TRUE(QApplication::focusWidget() == available || available->isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->metaObject()->className();
    // Sets the focus with the reason a mouse click gives. The description may take it then, but
    // its colour must stay the one read at the start.
    description->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(PumpUntil([&] { return description->hasFocus(); }));
    EXPECT_EQ(description->palette().color(QPalette::Active, QPalette::Base), base);
    dialog.hide();
    tooldb::ToolDbLocation::SetFolderForTesting("");
    platform::SetMessageService(nullptr);
}

}  // namespace ncgentest
