// The NC program text pane: change mark, size guard, find, go to line, files.
#include "common/TestSupport.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVONCProgramPage.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTextBlock>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>

namespace detail_panetest {

}  // namespace detail_panetest

// Drives the program text control through its public calls and checks text, selection, highlight,
// change mark and recorded messages after each step. The fixture refills the same four-line
// program and clears the mark, so the character positions in the checks follow from that text.
// Prompts are replaced by callbacks that fill in the answer, which lets find and go to line run
// without a dialog. The last test leaves the fixture aside and reaches the control through the
// docking sheet and its page.
class ShellNCEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.setPlainText("G0 X10\nG1 X20 F100\nG1 X30\nM30\n");
        edit.SetModified(0);
    }
    // Declared before the control, so the recorder is in place before the control is built and
    // outlives it.
    platform::ScopedRecordingMessages messages;
    CNCProgramEditCtrl edit;
};

namespace detail_panetest {

}  // namespace detail_panetest

// Every kind of edit marks the text changed, not only typing, so that the
// save question is never skipped.
TEST_F(ShellNCEditTest, EveryEditSetsTheChangeMark)
{
    // Captureless lambdas convert to plain function pointers, so a row can hold any edit. The
    // replace row changes the text through a cursor and not through OnCommand, so a mark set only
    // in the command handler would fail here.
    struct Edit {
        const char* name;
        void (*apply)(CNCProgramEditCtrl&);
    } edits[] = {
        {"paste", [](CNCProgramEditCtrl& e) {
             QApplication::clipboard()->setText("N10");
             e.OnCommand(CNCProgramEditCtrl::ID_NC_PASTE);
         }},
        {"cut", [](CNCProgramEditCtrl& e) {
             e.selectAll();
             e.OnCommand(CNCProgramEditCtrl::ID_NC_CUT);
         }},
        {"delete", [](CNCProgramEditCtrl& e) {
             e.selectAll();
             e.OnCommand(CNCProgramEditCtrl::ID_NC_DELETE);
         }},
        {"replace", [](CNCProgramEditCtrl& e) {
             QTextCursor c = e.textCursor();
             c.setPosition(0);
             c.setPosition(2, QTextCursor::KeepAnchor);
             c.insertText("G00");
         }},
    };
    for (const Edit& change : edits) {
        // Run again for each row, because the row before has changed the text and set the mark;
        // without it the next row would prove nothing.
        SetUp();
        ASSERT_EQ(edit.IsModified(), 0);
        change.apply(edit);
        EXPECT_EQ(edit.IsModified(), 1) << change.name;
    }
}

TEST_F(ShellNCEditTest, PasteGuardKeepsTheTextBelowTheLimit)
{
    // Qt counts one closing paragraph separator more than the text holds, hence the minus one: 31
    // - 1 = 30 characters here. A paste that brings the total to kTextLimit - 1 passes, one that
    // reaches kTextLimit is refused.
    const long long current = edit.document()->characterCount() - 1;
    EXPECT_TRUE(edit.PasteGuardAllows(CNCProgramEditCtrl::kTextLimit - 1 - current));
    EXPECT_FALSE(edit.PasteGuardAllows(CNCProgramEditCtrl::kTextLimit - current));
}

TEST_F(ShellNCEditTest, FindWalksTheMatchesAndReportsTheEnd)
{
    edit.SetFindPrompt([](std::string& text, int& matchCase, int& wholeWord) {
        text = "g1";
        matchCase = 0;
        wholeWord = 0;
        return true;
    });
    edit.OnFind();
    EXPECT_EQ(edit.textCursor().selectionStart(), 7);
    EXPECT_EQ(edit.FindNext(), 1);
    EXPECT_EQ(edit.textCursor().selectionStart(), 19);
    EXPECT_EQ(edit.HighlightStart(), 19);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(edit.FindNext(), 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, platform::LoadString(40510));
    EXPECT_EQ(edit.m_bEndReached, 1);
}

TEST_F(ShellNCEditTest, GoToLineRefusesTheLineCountAndMouseMoveClearsTheMark)
{
    EXPECT_EQ(edit.m_nGoToLine, 13);
    int asked = 0;
    edit.SetLinePrompt([&asked](int& line) {
        asked = line;
        line = 2;
        return true;
    });
    edit.OnGoToLine();
    EXPECT_EQ(asked, 13);
    EXPECT_EQ(edit.HighlightStart(), 7);
    EXPECT_EQ(edit.HighlightEnd(), 19);

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &move);
    EXPECT_EQ(edit.HighlightStart(), -1);

    // The closing line break opens an empty fifth block, so blockCount is 5 for four written
    // lines. Entering 5 is refused with the same text that ends a search.
    const int lines = edit.document()->blockCount();
    edit.SetLinePrompt([lines](int& line) {
        line = lines;
        return true;
    });
    edit.OnGoToLine();
    EXPECT_EQ(messages->last()->text, platform::LoadString(40510));
    EXPECT_EQ(edit.HighlightStart(), -1);
}

TEST_F(ShellNCEditTest, FilesRoundTripAndTheSizeLimitHolds)
{
    tavotest::TempDir dir;
    const auto program = dir / "prog.txt";
    tavotest::WriteText(program, "O0001\r\nG0 X1\r\nM30\r\n");
    ASSERT_EQ(edit.StreamFile(program.string(), 1), 1);
    EXPECT_EQ(edit.toPlainText().toStdString(), "O0001\nG0 X1\nM30\n");
    EXPECT_EQ(edit.IsModified(), 0) << "loading leaves the mark to the document";
    const auto copy = dir / "copy.txt";
    ASSERT_EQ(edit.StreamFile(copy.string(), 0), 1);
    EXPECT_EQ(tavotest::ReadText(copy), "O0001\r\nG0 X1\r\nM30\r\n");

    const auto large = dir / "large.txt";
    {
        // Binary mode keeps each line break one byte, so every round adds exactly 64 bytes and the
        // last write fills up to kTextLimit. The inner block closes the stream, so the whole file
        // is on disk before it is loaded.
        std::ofstream out(large, std::ios::binary);
        const std::string line(63, 'X');
        long long written = 0;
        while (written + 64 <= CNCProgramEditCtrl::kTextLimit) {
            out << line << '\n';
            written += 64;
        }
        out << std::string(static_cast<std::size_t>(CNCProgramEditCtrl::kTextLimit - written), 'Y');
    }
    EXPECT_EQ(edit.StreamFile(large.string(), 1), 0);
    EXPECT_EQ(messages->last()->text, "The NC program file should not be greater than 16 MB");
    EXPECT_EQ(edit.toPlainText().toStdString(), "O0001\nG0 X1\nM30\n") << "nothing changes";
    // One byte less is enough for the load to succeed, so the limit itself is the first size
    // refused.
    std::filesystem::resize_file(large, CNCProgramEditCtrl::kTextLimit - 1);
    messages->clear();
    EXPECT_EQ(edit.StreamFile(large.string(), 1), 1);
    EXPECT_TRUE(messages->shown().empty());
}

TEST(PaneSheet, StartsWithTheNCProgramPageAndIgnoresForeignPages)
{
    CTAVODockBarSheet sheet("");
    ASSERT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetNCProgramPage());
    QWidget stranger;
    EXPECT_FALSE(sheet.SetActivePage(&stranger));
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetNCProgramPage());

    auto* simulation = new QWidget;
    sheet.AddPage(simulation, "Simulation");
    EXPECT_TRUE(sheet.SetActivePage(simulation));
    // The page has to leave the sheet before it is deleted, or the sheet would be left with a page
    // that no longer exists.
    sheet.RemovePage(simulation);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    delete simulation;  // the page stays its owner's

    CNCProgramEditCtrl* edit = sheet.GetNCProgramPage()->GetEditCtrl();
    edit->setPlainText("ABC");
    edit->SetModified(0);
    // Delete works on the selection, so select all has to come first.
    sheet.GetNCProgramPage()->OnEditRequest(CTAVONCProgramPage::EDIT_SELECT_ALL);
    sheet.GetNCProgramPage()->OnEditRequest(CTAVONCProgramPage::EDIT_DELETE);
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    EXPECT_EQ(edit->IsModified(), 1);
    EXPECT_EQ(sheet.GetNCProgramPage()->OnEditRequest(11), 0);
}
