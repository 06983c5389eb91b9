// File/New, Open, Save and Save As NCprogram on the NC program text of the
// main frame, the toolbar buttons passed on to the main window and their
// state rules while a simulation steps.
#include "shell/FrameWithView.h"
#include "platform/base/AtomicFile.h"
#include "ncmode/ui/NCProgramFileCommands.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"
#include "shell/UpdateUI.h"

#include <QTextCursor>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace detail_NCProgramFiles_test {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class NCProgramFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenFrameWithView(doc, frame, view));
        text = frame->GetNCProgramEdit();
        ASSERT_NE(text, nullptr);
        ncprogramfiles::SetFileChooser([this](const ncprogramfiles::FileRequest& r) {
            requests.push_back(r);
            return answer;
        });
    }
    void TearDown() override
    {
        ncprogramfiles::SetFileChooser(nullptr);
        frame.reset();
    }
    void Write(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    CTAVOView* view = nullptr;
    CNCProgramEditCtrl* text = nullptr;
    std::unique_ptr<CMainFrame> frame;
    std::vector<ncprogramfiles::FileRequest> requests;
    std::string answer;
};

TEST_F(NCProgramFilesTest, OpenThenSaveWritesBackToTheOpenedFileWithoutAsking)
{
    const auto path = folders.dir / "part.prg";
    Write(path, "O0001\r\nG00 X10\r\n");
    answer = path.string();
    ASSERT_TRUE(frame->OnCommand(20407));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].open);
    EXPECT_EQ(requests[0].flags, 0x1004u);
    EXPECT_EQ(requests[0].filter, "NCprogram files (*.prg) |*.prg|All files (*.*) |*.*||");
    EXPECT_EQ(requests[0].defaultExtension, "prg");
    EXPECT_EQ(text->m_strFileName, path.string());
    EXPECT_EQ(text->toPlainText().toStdString(), "O0001\nG00 X10\n");

    text->moveCursor(QTextCursor::End);
    text->insertPlainText("M30");
    requests.clear();
    answer.clear();  // a dialog would cancel
    ASSERT_TRUE(frame->OnCommand(20408));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(ReadFile(path), "O0001\r\nG00 X10\r\nM30");
    // The document's own path is not touched by these commands.
    EXPECT_TRUE(doc.Job().NCProgramPath().empty());
}

TEST_F(NCProgramFilesTest, SaveWithoutANameAsksAndCancelWritesNothing)
{
    text->setPlainText("G01 Z5");
    answer.clear();
    ASSERT_TRUE(frame->OnCommand(20408));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].open);
    EXPECT_EQ(requests[0].filter, "NCprogram files (*.prg) |*.prg||");
    EXPECT_TRUE(text->m_strFileName.empty());

    // Save As always asks, with the overwrite prompt, and keeps the name.
    const auto path = folders.dir / "other.prg";
    answer = path.string();
    ASSERT_TRUE(frame->OnCommand(20409));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].flags, 0x1006u);
    EXPECT_EQ(ReadFile(path), "G01 Z5");
    EXPECT_EQ(text->m_strFileName, path.string());
    ASSERT_TRUE(frame->OnCommand(20409));
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(NCProgramFilesTest, NewEmptiesTheTextOnlyAndAFailedOpenKeepsTheName)
{
    doc.Job().SetNCProgramPath("/jobs/shaft.NC");
    doc.SetModifiedFlag(1);
    text->setPlainText("G00 X1");
    text->m_strFileName = "/jobs/old.prg";
    ASSERT_TRUE(frame->OnCommand(20406));
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_TRUE(text->m_strFileName.empty());
    EXPECT_EQ(doc.Job().NCProgramPath(), "/jobs/shaft.NC");
    EXPECT_EQ(doc.IsModified(), 1);
    EXPECT_TRUE(requests.empty());

    // The load reports its own failure; the name still names the file.
    answer = (folders.dir / "missing.prg").string();
    ASSERT_TRUE(frame->OnCommand(20407));
    EXPECT_EQ(text->m_strFileName, answer);
    EXPECT_NE(messages->last(), nullptr);
}

// Blocks inserted into a job's NC program text (single motions, contouring)
// are offered for saving before another file is opened into the pane: Cancel
// keeps them and opens nothing, No lets them go, Yes writes them to the
// text's own file first.
TEST_F(NCProgramFilesTest, InsertedBlocksAreOfferedForSavingBeforeAnotherFileIsOpened)
{
    ASSERT_EQ(doc.NewJob(), 1);
    const auto part = folders.dir / "part.prg";
    const auto other = folders.dir / "other.prg";
    Write(other, "O0002\r\n");
    for (const int reply : {platform::IDCANCEL, platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(reply);
        Write(part, "O0001\r\n");
        answer = part.string();
        ASSERT_TRUE(frame->OnCommand(20407));
        text->moveCursor(QTextCursor::End);
        ASSERT_TRUE(text->InsertTextWithGuard("N20 G00 X81. Z7.\n"));
        messages->clear();
        messages->QueueAnswer(reply);
        answer = other.string();
        ASSERT_TRUE(frame->OnCommand(20407));
        ASSERT_EQ(messages->texts(), std::vector<std::string>{"Save changes to part.prg?"});
        EXPECT_EQ(messages->shown().front().type, platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION);
        if (reply == platform::IDCANCEL) {
            EXPECT_EQ(text->toPlainText().toStdString(), "O0001\nN20 G00 X81. Z7.\n");
            EXPECT_EQ(text->m_strFileName, part.string());
        } else {
            EXPECT_EQ(text->toPlainText().toStdString(), "O0002\n");
            EXPECT_EQ(text->IsModified(), 0);
        }
        EXPECT_EQ(ReadFile(part), reply == platform::IDYES ? "O0001\r\nN20 G00 X81. Z7.\r\n" : "O0001\r\n");
        text->SetModified(0);
    }

    // A text of no file, and a job file opened: Yes asks for a new name.
    ncprogramfiles::SetFileChooser(nullptr);
    text->moveCursor(QTextCursor::End);
    ASSERT_TRUE(frame->OnCommand(20406));
    ASSERT_TRUE(text->InsertTextWithGuard("N30 G01 Z-20.\n"));
    const auto named = folders.dir / "inserted.prg";
    ncprogramfiles::SetFileChooser([&](const ncprogramfiles::FileRequest& r) {
        requests.push_back(r);
        return named.string();
    });
    requests.clear();
    messages->clear();
    doc.OpenDocumentFile(other.string());
    ASSERT_FALSE(messages->texts().empty());
    EXPECT_EQ(messages->texts().front(), "Save changes to the NC program?");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].open);
    EXPECT_EQ(requests[0].flags & 0x1000u, 0u) << "a new name is taken";
    EXPECT_EQ(ReadFile(named), "N30 G01 Z-20.\r\n");  // the line ends of the text before
}

// Records the commands sent to the main window; the disabled ones' items
// are grey.
class RecordingFrame : public CTAVOFrameServices {
public:
    void SendCommand(int id) override { sent.push_back(id); }
    bool IsCommandEnabled(int id) override { return disabled.count(id) == 0; }
    std::vector<int> sent;
    std::set<int> disabled;
};

TEST(NCProgramToolbarTest, BlankAndToolsButtonsArePassedOnAsDefineBlankAndTools)
{
    ShellTestFolders folders;
    RecordingFrame frame;
    SetFrameServices(&frame);
    {
        CTAVODoc doc;
        CTAVOView view;
        view.SetDocument(&doc);
        for (int id : {20062, 20424, 20425, 20426})
            EXPECT_EQ(view.OnCommand(id), 1) << id;
    }
    SetFrameServices(nullptr);
    EXPECT_EQ(frame.sent, (std::vector<int>{20116, 20116, 20413, 20413}));
}

// A button passes its command on as the menu item would give it: not while
// that item is grey (Tools before the program's tools are listed).
TEST(NCProgramToolbarTest, AButtonPassesNothingOnWhileTheCommandsItemIsGrey)
{
    ShellTestFolders folders;
    RecordingFrame frame;
    frame.disabled = {20413};
    SetFrameServices(&frame);
    {
        CTAVODoc doc;
        CTAVOView view;
        view.SetDocument(&doc);
        for (int id : {20425, 20426, 20062})
            EXPECT_EQ(view.OnCommand(id), 1) << id;
    }
    SetFrameServices(nullptr);
    EXPECT_EQ(frame.sent, (std::vector<int>{20116}));
}

TEST(NCProgramToolbarTest, ButtonStatesFollowTheModeTheSimulationAndTheProgramTools)
{
    struct Case {
        int mode, command;
        bool toolsEmpty;
        bool blank, tools;
    };
    const Case cases[] = {
        {2, 20243, false, false, false},  // stepping: all disabled
        {2, -1, true, true, false},        // no interpreted tools
        {2, -1, false, true, true},
        {0, -1, true, true, true},         // the program's tools count only in the Toolpath mode
        {0, -1, false, true, true},
        {1, 20243, true, true, true},
        {1, 20243, false, true, true},
    };
    for (const Case& k : cases) {
        UpdateUIContext c;
        c.workingMode = k.mode;
        c.currentCommand = k.command;
        c.programToolsEmpty = k.toolsEmpty;
        for (unsigned id : {20062u, 20424u, 32793u}) {
            CmdUI ui(id);
            ASSERT_TRUE(UpdateUI::Update(c, ui));
            EXPECT_EQ(ui.IsEnabled(), k.blank) << id << " mode " << k.mode;
        }
        for (unsigned id : {20425u, 20426u}) {
            CmdUI ui(id);
            ASSERT_TRUE(UpdateUI::Update(c, ui));
            EXPECT_EQ(ui.IsEnabled(), k.tools) << id << " mode " << k.mode;
        }
    }
}

}  // namespace detail_NCProgramFiles_test
