/*
 * Runs the point pattern commands without a user interface and checks what they leave in the
 * drawing. A scripted host supplies the dialog answers: a command is started, its dialog yields
 * values and a preview, and a dispatched click places the pattern. Modifying works in steps, where
 * the answer to a question decides whether the old point is kept or a further click is awaited.
 * The last tests read points files, from a stream or from a path, and check which points stay,
 * which line is blamed and what is reported. Undo is tried throughout, since each placement has to
 * be a single step.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <sstream>
#include <string>
#include "common/TestSupport.h"

#include "commands/FakeHost.h"
#include "commands/ObjectModifiers.h"
#include "geometry/objects/patterns/PPCircle.h"
#include "geometry/objects/patterns/PPGrid.h"
#include "geometry/objects/patterns/PPLineEq.h"
#include "geometry/objects/patterns/PPLineUnEq.h"
#include "geometry/objects/patterns/PPRandom.h"
#include "commands/patterns/PatternCommands.h"
#include "geometry/objects/patterns/RegisterPatterns.h"
#include "geometry/entities/CTavPoint.h"

namespace detail_patternCommandsTest {

// A host whose dialogs answer from scripts.
class PatternHost : public FakeHost, public CPatternDialogs {
public:
    // Plays the dialog. The values it was opened with are recorded before anything is changed, so
    // a test can check them even when the dialog is cancelled. An empty script counts as a cancel,
    // so a command that asks more often than expected ends instead of hanging.
    int EditPattern(int kind, CPatternValues& values) override
    {
        shownKinds.push_back(kind);
        shownValues.push_back(values);
        if (dialogAnswers.empty())
            return 0;
        auto answer = dialogAnswers.front();
        // A scripted cancel is used up as well, so the next dialog gets the next answer.
        dialogAnswers.pop_front();
        if (!answer.first)
            return 0;
        // The scripts do not choose a colour, so the one the command passed in is put back after
        // the values have been overwritten.
        const platform::COLORREF colour = values.colour;
        values = answer.second;
        values.colour = colour;
        return 1;
    }
    int AskYesNoCancel(unsigned id) override
    {
        // The identifiers are kept so that a test can tell which question was put; the same answer
        // is given until the test changes it.
        asked.push_back(id);
        return questionAnswer;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // Takes ownership, and a new preview destroys the one before it. The parameter hides the
    // member of the same name, hence the explicit this.
    void ShowPreview(std::unique_ptr<CPointPattern> preview) override { this->preview = std::move(preview); }
    int ChoosePointsFile(std::string&) override { return 0; }

    // The flag tells whether the dialog was confirmed; when it is false, the values beside it are
    // ignored.
    std::deque<std::pair<bool, CPatternValues>> dialogAnswers;
    std::vector<int> shownKinds;
    std::vector<CPatternValues> shownValues;
    std::vector<unsigned> asked;
    std::vector<std::string> messages;
    int questionAnswer = ANSWER_NO;
    std::unique_ptr<CPointPattern> preview;
};

// Skips deleted entities, because undo and modify leave them in the drawing with a flag. The
// pointers belong to the drawing and are valid as long as it keeps the entities, in the drawing's
// order.
std::vector<CPointPattern*> LivePatterns(CEntityList& drawing)
{
    std::vector<CPointPattern*> out;
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted())
            if (auto* p = dynamic_cast<CPointPattern*>(e.get()))
                out.push_back(p);
    return out;
}

rxyzcoord_record PointOf(const CTavEntity& member)
{
    // The cast is to a reference, so a member that is not a point throws and fails the test rather
    // than being read as one.
    return dynamic_cast<const CTavPoint&>(member).GetPoint();
}

// A right-angled grid of 3 by 2, that is 6 points. With two rows the breadth of 10 is a single
// step.
CPatternValues GridValues()
{
    CPatternValues v;
    v.angle = 0.0;
    v.angle2 = 90.0;
    v.length = 20.0;
    v.breadth = 10.0;
    v.count = 3;
    v.count2 = 2;
    return v;
}

}  // namespace detail_patternCommandsTest

using namespace detail_patternCommandsTest;

TEST(PointPatternCommands, GridIsPlacedAtTheClickAndOneUndoTakesItAway)
{
    PatternHost host;
    // The answer has to be queued before the command starts, because the dialog opens during the
    // start and not at the click.
    host.dialogAnswers.push_back({true, GridValues()});
    host.Start(patterncommands::CMD_GRID, &patterncommands::DialogPatternStep);
    ASSERT_EQ(patterncommands::StartDialogPattern(host, patterncommands::CMD_GRID), 1);
    ASSERT_NE(host.preview, nullptr);
    EXPECT_EQ(host.preview->GetMemberList().GetCount(), 6);
    // The click sets the start point, so the last member lies at y 5 + 10 = 15.
    host.Dispatch(rxyzcoord_record{5, 5, 0}, 0);
    EXPECT_EQ(host.command, -1);
    auto live = LivePatterns(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->GetPatternKind(), 4);
    EXPECT_DOUBLE_EQ(PointOf(*live[0]->GetMemberList().Entities().back()).y, 15.0);
    // One undo must remove the pattern with all six points.
    host.drawing.Undo(nullptr);
    EXPECT_TRUE(LivePatterns(host.drawing).empty());
}

TEST(PointPatternCommands, CancelledDialogEndsTheCommand)
{
    PatternHost host;
    host.dialogAnswers.push_back({false, {}});
    host.Start(patterncommands::CMD_CIRCLE, &patterncommands::DialogPatternStep);
    EXPECT_EQ(patterncommands::StartDialogPattern(host, patterncommands::CMD_CIRCLE), 0);
    // The command has to report its end exactly once on a cancel, without waiting for a click.
    EXPECT_EQ(host.doneCount, 1);
    EXPECT_TRUE(LivePatterns(host.drawing).empty());
}

TEST(PointPatternCommands, RandomPointsAreOneUndoStepEach)
{
    PatternHost host;
    host.Start(patterncommands::CMD_RANDOM, &patterncommands::RandomStep);
    // The command stays active after a click, so the second point needs no new start. The z of 5
    // is dropped.
    host.Dispatch(rxyzcoord_record{1, 2, 5}, 0);
    host.Dispatch(rxyzcoord_record{3, 4, 0}, 0);
    auto live = LivePatterns(host.drawing);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]->GetKeyPoint().z, 0.0);
    // Takes back the later click only, as the points were recorded separately.
    host.drawing.Undo(nullptr);
    EXPECT_EQ(LivePatterns(host.drawing).size(), 1u);
}

TEST(PointPatternCommands, ModifyWithNoRebuildsAtTheOldPointAndUndoRestores)
{
    // FindModifier looks up the function for an entity, so the pattern modifiers have to be
    // registered before it is used.
    RegisterPatternModifiers();
    PatternHost host;
    CPatternValues line;
    line.inputMode = 3;
    line.count = 3;
    line.pitch = 10.0;
    host.dialogAnswers.push_back({true, line});
    host.Start(patterncommands::CMD_LINE_EQUAL, &patterncommands::DialogPatternStep);
    patterncommands::StartDialogPattern(host, patterncommands::CMD_LINE_EQUAL);
    host.Dispatch(rxyzcoord_record{7, 1, 0}, 0);
    // This pointer is still used after the modification. That works because the replaced pattern
    // is flagged as deleted and stays in the drawing.
    CPointPattern* old = LivePatterns(host.drawing).at(0);

    modifyobject::Modifier modifier = modifyobject::FindModifier(old);
    ASSERT_NE(modifier, nullptr);
    CPatternValues changed = line;
    changed.count = 5;
    host.dialogAnswers.push_back({true, changed});
    host.questionAnswer = CPatternDialogs::ANSWER_NO;
    host.command = patterncommands::CMD_MODIFY;
    // Enters the modify command by hand at the step that opens the dialog. The point passed below
    // is the origin, which the answer "no" must leave unused.
    host.step = 1;
    modifier(host, old, rxyzcoord_record{}, nullptr, 0);
    // The dialog opened with the pattern's values and its input mode.
    EXPECT_EQ(host.shownValues.back().count, 3);
    EXPECT_EQ(host.shownValues.back().inputMode, 3);
    EXPECT_EQ(host.shownValues.back().modify, 1);
    EXPECT_EQ(host.asked.back(), 50087u);
    auto live = LivePatterns(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    // The pattern is not edited in place: a new object takes over and the old one is hidden, which
    // is what lets undo bring it back.
    ASSERT_NE(live[0], old);
    auto* modified = dynamic_cast<CPointPatternLineEqual*>(live[0]);
    EXPECT_EQ(modified->GetCount(), 5);
    EXPECT_EQ(modified->GetMemberList().GetCount(), 5);
    // The first click was at x 7, and the rebuilt pattern starts there again.
    EXPECT_DOUBLE_EQ(modified->GetKeyPoint().x, 7.0);
    host.drawing.Undo(nullptr);
    live = LivePatterns(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    // Undo has to revive the very same object, not a copy, so other references to it stay valid.
    EXPECT_EQ(live[0], old);
}

TEST(PointPatternCommands, ModifyWithYesTakesTheNextPointAndCancelChangesNothing)
{
    PatternHost host;
    auto circle = std::make_unique<CPointPatternCircle>();
    circle->SetByNumberOfHoles(0.0, 4, 20.0, rxyzcoord_record{});
    circle->SetInputMode(1);
    circle->GeneratePoints(0, 0xFF);
    host.drawing.AddEntityOnCurrentLayer(std::move(circle), 20033, 0xFF, 1, 0);
    CPointPattern* old = LivePatterns(host.drawing).at(0);

    CPatternValues pitch;
    // The circle was made by the number of holes, in mode 1; the answer switches it to mode 2,
    // where the angle between holes is given. The change of mode shows later that the new values
    // were used.
    pitch.inputMode = 2;
    pitch.angle2 = 90.0;
    pitch.diameter = 20.0;
    host.dialogAnswers.push_back({true, pitch});
    host.questionAnswer = CPatternDialogs::ANSWER_YES;
    host.command = patterncommands::CMD_MODIFY;
    host.step = 1;
    // With "yes" this step shows the preview and leaves the drawing alone, so the old pattern must
    // still be the live one.
    patterncommands::ModifyPattern(host, old, rxyzcoord_record{}, nullptr, 0);
    EXPECT_EQ(host.asked.back(), 50089u);
    EXPECT_NE(host.preview, nullptr);
    EXPECT_EQ(LivePatterns(host.drawing).size(), 1u);
    // The second step takes no dialog answer, since none is left in the script. The values entered
    // in the first step have to be carried over to it, and the click becomes the new start point.
    host.step = 2;
    patterncommands::ModifyPattern(host, old, rxyzcoord_record{50, 60, 0}, nullptr, 0);
    auto live = LivePatterns(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    auto* moved = dynamic_cast<CPointPatternCircle*>(live[0]);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetInputMode(), 2);
    EXPECT_DOUBLE_EQ(moved->GetKeyPoint().x, 50.0);

    host.dialogAnswers.push_back({true, pitch});
    host.questionAnswer = CPatternDialogs::ANSWER_CANCEL;
    host.step = 1;
    patterncommands::ModifyPattern(host, moved, rxyzcoord_record{}, nullptr, 0);
    // Cancelling the question drops the confirmed dialog values too, and the same object stays
    // live.
    EXPECT_EQ(LivePatterns(host.drawing).at(0), moved);

    auto random = std::make_unique<CPointPatternRandom>(rxyzcoord_record{1, 1, 0});
    // The plain pointer is taken before the ownership moves to the drawing.
    CPointPatternRandom* r = random.get();
    host.drawing.AddEntityOnCurrentLayer(std::move(random), 20028, 0xFF, 1, 0);
    host.step = 1;
    patterncommands::ModifyPattern(host, r, rxyzcoord_record{}, nullptr, 0);
    EXPECT_EQ(host.messages.back(), "Cannot modify a random point. You can move or delete it");
}

TEST(PointPatternCommands, UnequalPatternModifiedTwiceHasTheLastPitches)
{
    PatternHost host;
    std::vector<double> first{1.0, 2.0};
    auto line = std::make_unique<CPointPatternLineUnEqual>();
    line->SetParameters(first, 0.0, rxyzcoord_record{}, 0);
    host.drawing.AddEntityOnCurrentLayer(std::move(line), 20030, 0xFF, 1, 0);
    for (double p : {5.0, 7.0}) {
        CPatternValues v;
        v.pitches = {p};
        host.dialogAnswers.push_back({true, v});
        host.step = 1;
        host.command = patterncommands::CMD_MODIFY;
        // The live pattern is fetched anew in each round, because the modification replaces the
        // object. The host's default answer is "no", so each round is complete after this one
        // call.
        patterncommands::ModifyPattern(host, LivePatterns(host.drawing).at(0), {}, nullptr, 0);
    }
    auto* last = dynamic_cast<CPointPatternLineUnEqual*>(LivePatterns(host.drawing).at(0));
    // The list is replaced and not extended: first 1 and 2, then 5, and at last 7 alone.
    EXPECT_EQ(last->GetPitchList(), std::vector<double>{7.0});
}

TEST(PointPatternPointsFile, LinesBecomeRandomPointsUnderOneUndo)
{
    CEntityList drawing;
    drawing.ResetLayers();
    // Covers the accepted forms: CR LF and LF line ends, a space or a tab between numbers, an
    // exponent, where -4e1 is -40, and a sign that begins the next number, so "1.5-2 7" gives 1.5
    // and -2 while the 7 is ignored.
    std::istringstream file("10 20\r\n30.5\t-4e1\n1.5-2 7\n");
    int bad = -1;
    EXPECT_EQ(patterncommands::ReadPointsFile(drawing, file, bad), 1);
    auto live = LivePatterns(drawing);
    ASSERT_EQ(live.size(), 3u);
    const double expected[][2] = {{10, 20}, {30.5, -40}, {1.5, -2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(live[i]->GetPatternKind(), 8);
        EXPECT_DOUBLE_EQ(live[i]->GetKeyPoint().x, expected[i][0]);
        EXPECT_DOUBLE_EQ(live[i]->GetKeyPoint().y, expected[i][1]);
        EXPECT_EQ(live[i]->GetKeyPoint().z, 0.0);
        EXPECT_EQ(live[i]->GetColor(), 0x00FFFFu);
    }
    // One undo takes away all points of the reading, unlike points that were clicked one by one.
    drawing.Undo(nullptr);
    EXPECT_TRUE(LivePatterns(drawing).empty());
}

TEST(PointPatternPointsFile, UnusableLinesStopTheReadingWithTheirPlace)
{
    // The line numbers start at 1, and 0 means that no line is to blame. The last field counts the
    // points that stay: those before the bad line are kept, while a usable line after it is not
    // read. A blank line is refused even at the end, but an empty stream succeeds with no points.
    struct Row {
        const char* text;
        int result;
        int badLine;
        std::size_t points;
    };
    const Row rows[] = {
        {"1 2\n3,4\n5 6\n", 0, 2, 1},
        {"1 2\n\n5 6\n", 0, 2, 1},
        {"1 2\n3 4\n\n", 0, 3, 2},
        {"", 1, 0, 0},
        {"7\n", 0, 1, 0},
        {"x 1\n", 0, 1, 0},
        {"1 nan\n", 0, 1, 0},
    };
    for (const Row& r : rows) {
        CEntityList drawing;
        drawing.ResetLayers();
        std::istringstream file(r.text);
        // Starts at a value no row expects, so the reader has to set it in the successful case
        // too.
        int bad = -1;
        EXPECT_EQ(patterncommands::ReadPointsFile(drawing, file, bad), r.result) << r.text;
        EXPECT_EQ(bad, r.badLine) << r.text;
        EXPECT_EQ(LivePatterns(drawing).size(), r.points) << r.text;
    }
}

// A drawing without a current layer refuses the point; the reader must not
// touch the pattern the drawing has destroyed (it once did, in the undo record).
TEST(PointPatternPointsFile, ADrawingWithoutALayerTakesNoPoint)
{
    // No layer reset here, so there is no current layer for the points.
    CEntityList drawing;
    std::istringstream file("1 2\n3 4\n");
    int bad = -1;
    EXPECT_EQ(patterncommands::ReadPointsFile(drawing, file, bad), 0);
    // The reading fails, but the text of the line is in order, so no line number is given.
    EXPECT_EQ(bad, 0);
    EXPECT_TRUE(LivePatterns(drawing).empty());
}

// An empty file, a folder and a failing read each say what they are and
// place nothing; a line of a gigabyte without a line end is refused at
// line 1 from its first bytes, without being read on.
TEST(PointPatternPointsFile, EmptyFilesFoldersAndReadErrorsAreReported)
{
    tavotest::TempDir dir;
    tavotest::WriteText(dir / "empty.dat", "");
    std::filesystem::create_directory(dir / "folder.dat");
    tavotest::WriteText(dir / "zeros.dat", "");
    // Growing the file fills it with zero bytes, so it holds 2147483648 bytes and not one line
    // end. The suffix is needed because 2 shifted by 30 does not fit a 32-bit int.
    std::filesystem::resize_file(dir / "zeros.dat", 2ull << 30);
    const std::string empty = (dir / "empty.dat").string();
    const std::string folder = (dir / "folder.dat").string();
    const std::string zeros = (dir / "zeros.dat").string();
    // Each path leads to a different message. On Linux /proc/self/mem can be opened, but reading
    // it from address 0 fails, which gives a read error after a successful open.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {empty, "The file " + empty + " is empty."},
        {folder, "Unable to open file." + folder + ".\n" + folder + " is a folder, not a file."},
        {"/proc/self/mem", "Unable to open file./proc/self/mem.\nThere was a hardware error."},
        {zeros, "The points are not in the required format.\nCorrect the format and repeat the operation\n\n" +
                    zeros + ": 1"},
    };
    for (const auto& c : cases) {
        PatternHost host;
        // An empty file is refused here with a message, although the stream reader accepts empty
        // input with a result of 1.
        EXPECT_EQ(patterncommands::ReadPointsFileAt(host, c.path), 0) << c.path;
        ASSERT_EQ(host.messages.size(), 1u) << c.path;
        EXPECT_EQ(host.messages[0], c.message);
        EXPECT_TRUE(LivePatterns(host.drawing).empty()) << c.path;
    }
    // The gigabyte line is refused with 64 MB to spare: it is never held.
    EXPECT_EQ(tavotest::RunWithMemoryLimit(64u << 20,
                                           [&zeros] {
                                               PatternHost host;
                                               return patterncommands::ReadPointsFileAt(host, zeros) == 0 &&
                                                              host.messages.size() == 1
                                                          ? 0
                                                          : 1;
                                           }),
              0);
}

TEST(PointPatternPointsFile, MissingFileAndCommaLineAreReported)
{
    PatternHost host;
    EXPECT_EQ(patterncommands::ReadPointsFileAt(host, "/nonexistent/points.dat"), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("/nonexistent/points.dat"), std::string::npos);

    const std::string path = ::testing::TempDir() + "points_comma.dat";
    {
        // Binary mode keeps the line ends as written, and the file is closed before the reading so
        // that its content is on disk.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("1 2\n3,4\n", f);
        std::fclose(f);
    }
    EXPECT_EQ(patterncommands::ReadPointsFileAt(host, path), 0);
    // The same host serves both readings, so the message about the missing file is still the first
    // of the two.
    ASSERT_EQ(host.messages.size(), 2u);
    // A search from the end limited to position 0 matches at the start of the text only, so this
    // checks how the message begins.
    EXPECT_EQ(host.messages[1].rfind("The points are not in the required format.\nCorrect the format "
                                     "and repeat the operation", 0), 0u);
    EXPECT_NE(host.messages[1].find(": 2"), std::string::npos);
    // The point of the first line stays in the drawing although the second line stopped the
    // reading.
    EXPECT_EQ(LivePatterns(host.drawing).size(), 1u);
}
