// Contouring: picked geometry becomes NC text at the editor's caret; the
// drawing and the user's clipboard stay as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "curves/ttftext/CTavTextTTF.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavLine.h"
#include "ncgen/PostFixture.h"
#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/PostProcessor.h"
#include "commands/ui/CNearestEntitiesDlg.h"
#include "ncgen/ui/NCContouringUi.h"
#include "platform/base/MessageService.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ProgramClasses.h"
#include "shell/ShellTestFolders.h"

namespace detail_NCContouring_test {

using namespace ncgen;

// Runs the contouring commands 20356 and 20357 on a document and view without a main frame. A test
// puts geometry into the job's drawing, starts a command, feeds it picks through Click, and reads
// the result back. The generated text reaches the editor through the sink installed in SetUp,
// which also counts its calls, so Lines() tells what was written and pastes in how many pieces.
// m_nStep and m_nCurrentCommand show how far a command has got; here -1 stands for a command that
// has ended.
class ContouringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetDocument(&document);
        document.Job().Drawing().ResetLayers();
        CPostProcessor& pp = document.Job().PostProcessor();
        ncgentest::FillFixture(pp);
        // The formats and templates are set after the fixture has filled the same post-processor,
        // so the blocks the tests expect follow from these settings.
        pp.m_post.SetFormat(gpt::kFmtXAbs, ncgentest::Fmt("X", 2, 1, 4, 3, 0));
        pp.m_post.SetFormat(gpt::kFmtZAbs, ncgentest::Fmt("Z", 2, 1, 4, 3, 0));
        // A lathe job: the drawing's y is X (a diameter), its x Z.
        pp.m_post.SetTemplate(gpt::kTplRapid, "G00 <#X_COORD> <#Z_COORD>");
        // With both templates in place the drawing point (40, 20) is written as "X40 Z40": y 20
        // doubled to the diameter 40, x 40 taken over as Z.
        pp.m_post.SetTemplate(gpt::kTplLinear, "G01 <#X_COORD> <#Z_COORD>");
        pp.ResetOutputState(0, 0, 0);
        // Set after the reset, so that the reset cannot undo it.
        pp.m_state.coordinatesKnown = 1;
        // The clicks below are chosen against this distance: 0.5 beside a line picks it, 5 away
        // from it does not.
        view.m_dPickDistance = 2.0;
        view.m_nWorkingMode = 0;
        edit.setPlainText("O1000\n");
        // The caret goes behind the program number, so "O1000" stays the first line and the
        // inserted text follows it.
        edit.moveCursor(QTextCursor::End);
        nccontouring::SetTextSink([this](const std::string& text) {
            ++pastes;
            edit.InsertTextWithGuard(text);
        });
    }
    void TearDown() override
    {
        // The sink holds this fixture's pointer but is set through a free function, so it has to
        // go before the fixture does.
        nccontouring::SetTextSink(nullptr);
        view.SetDocument(nullptr);
    }
    // A contour through the points, closed back to the first when asked.
    CContour* AddContour(const std::vector<rxyzcoord_record>& points, bool closed)
    {
        auto contour = std::make_unique<CContour>();
        // Writing the bound as i + 1 keeps an empty list from wrapping around. Four points give
        // three lines here, and a fourth when the contour is closed.
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            contour->AppendLineFromPoints(points[i], points[i + 1]);
        // Closing reads back() and front(), so a closed contour needs at least one point.
        if (closed)
            contour->AppendLineFromPoints(points.back(), points.front());
        contour->SetLayerId(document.Job().Drawing().GetCurrentLayerId());
        // The address is taken before the move; from then on the drawing owns the contour and the
        // caller only looks at it.
        CContour* raw = contour.get();
        document.Job().Drawing().AddEntityForCommand(std::move(contour), 20109, 0, 1, 0xFFFFFF, 0);
        return raw;
    }
    void Click(double x, double y) { view.DispatchPickedPoint({x, y, 0.0}, nullptr, 1); }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        // Empty lines are dropped, so the line counts in the tests do not depend on trailing line
        // ends.
        for (const QString& l : edit.toPlainText().split('\n', Qt::SkipEmptyParts))
            lines.push_back(l.toStdString());
        return lines;
    }

    // Declared first, so the folders exist before the document and view are made and outlive them.
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
    CNCProgramEditCtrl edit;
    int pastes = 0;
};

rxyzcoord_record StartOf(CContour& c)
{
    rxyzcoord_record s{};
    c.GetMemberList().Entities().front()->GetStartPoint(s);
    return s;
}

TEST_F(ContouringTest, AWholeClosedContourIsInsertedAndTheDrawingAndClipboardStay)
{
    // A known text on the clipboard would show whether the insertion had gone through copy and
    // paste.
    QApplication::clipboard()->setText("the user's text");
    CContour* rectangle = AddContour({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}}, true);
    const std::size_t entities = document.Job().Drawing().Entities().size();
    view.OnCommand(20356);
    Click(10.0, 0.5);  // the contour
    EXPECT_EQ(view.m_nStep, 1);
    // The answer is queued before the click because the question comes up while the start point is
    // handled. Yes takes the whole contour, so no end point is asked for.
    messages->QueueAnswer(platform::IDYES);
    Click(40.0, 7.0);  // start at the right edge's nearer end (40, 0)
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    const std::vector<std::string> lines = Lines();
    // Six lines: the program number, one rapid move to the start and one linear move for each of
    // the four edges, the last of them back at (40, 0).
    ASSERT_EQ(lines.size(), 6u) << edit.toPlainText().toStdString();
    EXPECT_EQ(lines[0], "O1000");
    EXPECT_EQ(lines[1], "G00 X0 Z40");
    EXPECT_EQ(lines[2], "G01 X40 Z40");
    EXPECT_EQ(lines[5], "G01 X0 Z40");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "the user's text");
    EXPECT_EQ(document.Job().Drawing().Entities().size(), entities);
    // Machining began at (40, 0), yet the drawn rectangle still starts at (0, 0): the command must
    // not reorder the user's contour.
    const rxyzcoord_record s = StartOf(*rectangle);
    EXPECT_DOUBLE_EQ(s.x, 0.0);
    EXPECT_DOUBLE_EQ(s.y, 0.0);
}

TEST_F(ContouringTest, AnOpenContourRunsFromTheStartPointToTheEndPoint)
{
    AddContour({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}}, false);
    view.OnCommand(20356);
    Click(5.0, 0.5);
    // Start and end are picked against the drawn direction, so the three lines have to be written
    // in reverse. (20, 10) becomes X20 Z20, and the last block ends at X0 Z0.
    Click(19.0, 10.5);  // start near (20, 10)
    Click(1.0, 0.5);    // end near (0, 0)
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u) << edit.toPlainText().toStdString();
    EXPECT_EQ(lines[1], "G00 X20 Z20");
    EXPECT_EQ(lines[4], "G01 X0 Z0");
}

TEST_F(ContouringTest, NoAtTheQuestionMachinesTheClickedSideFromStartToEnd)
{
    AddContour({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}}, true);
    view.OnCommand(20356);
    Click(10.0, 0.5);
    messages->QueueAnswer(platform::IDNO);
    Click(39.0, 0.5);   // start (40, 0)
    Click(1.0, 19.5);   // end (0, 20)
    EXPECT_EQ(view.m_nStep, 3);
    // Both ways from (40, 0) to (0, 20) have two edges, so the number of blocks cannot tell them
    // apart. The way over (40, 20) gives X40 Z40 first; the other would begin with X0 Z0.
    Click(39.5, 10.0);  // the side over (40, 20)
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u) << edit.toPlainText().toStdString();
    EXPECT_EQ(lines[1], "G00 X0 Z40");
    EXPECT_EQ(lines[2], "G01 X40 Z40");
    EXPECT_EQ(lines[3], "G01 X40 Z0");
}

TEST_F(ContouringTest, RefusedInputsAskAgainAndLinesAreChained)
{
    document.Job().Drawing().AddLineOnLayer({0, 0, 0}, {10, 0, 0}, 0, 0, 0);
    document.Job().Drawing().AddLineOnLayer({10, 0, 0}, {10, 10, 0}, 0, 0, 0);
    AddContour({{50, 0, 0}, {60, 0, 0}, {60, 10, 0}}, false);
    view.OnCommand(20356);
    Click(100.0, 100.0);
    EXPECT_EQ(messages->last()->text, "No object found");
    EXPECT_EQ(view.m_nStep, 0);
    Click(55.0, 0.5);
    // The point is 5 away from both lines of this contour, beyond the pick distance of 2, so the
    // step stays at 1 and the start point is asked again.
    Click(55.0, 5.0);  // off the contour
    EXPECT_EQ(messages->last()->text, "Select a point on the contour");
    EXPECT_EQ(view.m_nStep, 1);
    EXPECT_EQ(pastes, 0);

    // Starting the command again drops the contour picked above, which was still waiting for its
    // start point.
    view.OnCommand(20356);
    // One click is enough here, with no start point asked. The four lines are the program number,
    // the rapid move and one linear move per chained line.
    Click(5.0, 0.5);  // a line: the chain of both lines
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(Lines().size(), 4u) << edit.toPlainText().toStdString();
}

TEST_F(ContouringTest, ATrueTypeTextGivesOneBlockPerLetterAndNothingForSpaces)
{
    auto text = std::make_unique<CTavTextTTF>();
    // Each glyph is a closed triangle, 4 wide and 6 high, beginning at x0. A space is a glyph too,
    // but hidden, and must give no output.
    auto letter = [](double x0, bool space) {
        auto glyph = std::make_unique<CContour>();
        glyph->AppendLineFromPoints({x0, 0, 0}, {x0 + 4, 0, 0});
        glyph->AppendLineFromPoints({x0 + 4, 0, 0}, {x0 + 4, 6, 0});
        glyph->AppendLineFromPoints({x0 + 4, 6, 0}, {x0, 0, 0});
        glyph->SetHidden(space ? 1 : 0);
        return glyph;
    };
    text->m_glyphs.push_back(letter(0.0, false));
    text->m_glyphs.push_back(letter(5.0, true));
    text->m_glyphs.push_back(letter(10.0, false));
    text->SetLayerId(document.Job().Drawing().GetCurrentLayerId());
    document.Job().Drawing().AddEntityForCommand(std::move(text), 20054, 0, 1, 0xFFFFFF, 0);
    view.OnCommand(20356);
    Click(2.0, 0.2);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    EXPECT_EQ(pastes, 2);
    const std::vector<std::string> lines = Lines();
    // Each visible letter takes four lines, one rapid and three linear. With the program number
    // and the Z reminder between the letters that makes ten; the second letter starts at its own
    // x, 10, hence Z10.
    ASSERT_EQ(lines.size(), 10u) << edit.toPlainText().toStdString();
    EXPECT_EQ(lines[1], "G00 X0 Z0");
    EXPECT_EQ(lines[5], "(**INSERT Z HERE)");
    EXPECT_EQ(lines[6], "G00 X0 Z10");
}

TEST_F(ContouringTest, HolePositionsCollectEachPatternOnce)
{
    RegisterProgramClasses();
    CTavEntity* pattern = document.Job().Drawing().AddPointPattern({30, 30, 0}, 1.0, 0);
    ASSERT_NE(pattern, nullptr);
    view.OnCommand(20357);
    Click(0.0, 0.0);
    EXPECT_EQ(messages->last()->text, "Selected object is not a point pattern");
    Click(30.0, 30.0);
    // The second click hits the same pattern a little off its centre; its id must be in the list
    // only once. The command stays active at step 0, ready for further patterns.
    Click(30.2, 30.0);
    EXPECT_EQ(view.m_nCurrentCommand, 20357);
    EXPECT_EQ(view.m_nStep, 0);
    EXPECT_EQ(view.m_PickedIds, std::vector<unsigned>{static_cast<unsigned>(pattern->GetId())});
    EXPECT_EQ(pattern->IsSelected(), 1);
    EXPECT_EQ(pastes, 0);
}

// The outline of a shaft (Ø40 from Z0 to Z-50, Ø60 on to Z-80) through the
// shipped post: X as a diameter and Z, each word where it changes, the
// motion codes said, whatever the post wrote before.
TEST_F(ContouringTest, AShaftsOutlineWritesDiametersAndZThroughTheShippedPost)
{
    CPostProcessor& pp = document.Job().PostProcessor();
    ncgen::SetFanucLathePost(pp);
    pp.ResetOutputState(0, 0, 0);
    // The post is made to believe that G01 was the last motion written. If it left out a repeated
    // code on that ground, the first linear block would lack its G01.
    pp.m_state.lastMotionCode = "G01";
    ASSERT_EQ(document.Job().WorkSetUp().m_nProgramMode, 1);
    AddContour({{0, 0, 0}, {0, 20, 0}, {-50, 20, 0}, {-50, 30, 0}, {-80, 30, 0}}, false);
    view.OnCommand(20356);
    Click(-25.0, 20.5);
    Click(0.5, 1.0);     // start at Z0 on the axis
    Click(-79.0, 30.5);  // end at Z-80
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    std::vector<std::string> blocks;
    // Only numbered blocks are kept, without their number: "N10 Z-50." becomes "Z-50.". The
    // program number and other lines fall out.
    for (const std::string& line : Lines())
        if (line.rfind("N", 0) == 0)
            blocks.push_back(line.substr(line.find(' ') + 1));
    // Going up to (0, 20) changes only the diameter, so the block has X40. alone; going on to
    // (-50, 20) changes only Z. Each later corner gives one word in the same way.
    EXPECT_EQ(blocks, (std::vector<std::string>{"G00 X0. Z0.", "G99 G01 X40.", "Z-50.", "X60.", "Z-80."}))
        << edit.toPlainText().toStdString();
}

// Two contours under the click: 'Select object' lists them, and Done goes
// on with the one chosen (its start point asked next), the list gone.
TEST_F(ContouringTest, DoneInSelectObjectGoesOnWithTheChosenContour)
{
    AddContour({{0, 0, 0}, {40, 0, 0}}, false);
    CContour* across = AddContour({{20, -10, 0}, {20, 10, 0}}, false);
    view.OnCommand(20356);
    // The click is 0.3 from either line, so distance cannot decide and the list has to open.
    Click(20.3, 0.3);  // as near to one as to the other
    CNearestEntitiesDlg* list = view.GetSelectObjectDlg();
    ASSERT_FALSE(list->isHidden());
    ASSERT_EQ(list->GetCount(CNearestEntitiesDlg::kList), 2);
    const int row = list->GetCount(CNearestEntitiesDlg::kList) - 1;
    // The id is read from the row itself, so the test does not depend on the order in which the
    // two contours are listed.
    const auto chosen = static_cast<unsigned>(list->GetItemData(CNearestEntitiesDlg::kList, row));
    list->PressButton(CNearestEntitiesDlg::kDone);
    EXPECT_TRUE(list->isHidden()) << "the list opened again";
    EXPECT_EQ(view.m_nCurrentCommand, 20356);
    // Step 1 shows that the choice was taken as the picked contour and the command moved on,
    // instead of searching the same spot once more.
    EXPECT_EQ(view.m_nStep, 1);
    EXPECT_EQ(view.m_PickedIds, std::vector<unsigned>{chosen});
    EXPECT_EQ(pastes, 0);
    (void)across;
}

}  // namespace detail_NCContouring_test
