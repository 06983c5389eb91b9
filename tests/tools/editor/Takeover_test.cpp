// Taking a library over from an old database as the editor runs it.
#include "tools/ToolDbTestFixture.h"
#include "tools/editor/LibraryCopy.h"
#include "tools/editor/OldToolDatabase.h"
#include "tools/editor/Takeover.h"

using namespace tooleditor;

namespace detail_TakeoverTest {

// Answers the takeover's questions from a script: it picks the first old manufacturer offered,
// overwrites the first current library, and declines to give a new name or change a taken one.
class Chooser : public tooldb::OldLibraryChooser {
public:
    bool ChooseOldManufacturer(const std::vector<tooldb::OldManufacturerEntry>& offered, size_t& chosen) override
    {
        offeredCount = offered.size();
        // An empty offer uses up no round, since the test stops before the decrement. With rounds
        // at 1 the first call chooses and leaves 0; the next refuses and leaves -1. The tests
        // therefore set rounds anew before each further call instead of counting on what is left.
        if (offered.empty() || rounds-- <= 0)
            return false;
        chosen = 0;
        return true;
    }
    Target ChooseTarget(const std::string&, const std::vector<tooldb::ToolLibraryEntry>& libraries, int& selected,
                        int& copyMode) override
    {
        selected = 0;  // the first library, overwritten
        copyMode = 0;
        return libraries.empty() ? Target::Cancel : Target::Existing;
    }
    bool AskNewName(std::string&) override { return false; }
    bool ChangeTakenName(const platform::Question&) override { return false; }
    int rounds = 1;
    size_t offeredCount = 0;
};

class TakeoverTest : public tooldbtest::ToolDbTest {
protected:
    // Makes an old file with one manufacturer, number 7, and one tool type tied to it by that
    // number. The extra statements run after the basic ones, so they can add tables or refer to
    // those already made. The list holds bare pointers, which is fine for string literals but not
    // for temporary strings.
    std::string MakeOldFile(const std::vector<const char*>& more = {})
    {
        std::vector<const char*> statements = {"CREATE TABLE ManufacturerTbl (nManufacturerId, b, c, d)",
                                               "CREATE TABLE ToolTypeTbl (a, b, c, d, e, f, nManufacturerId)",
                                               "CREATE TABLE ToolMaterialTbl (a, b, c, nManufacturerId)",
                                               "CREATE TABLE WPMaterialTbl (a, b, c, d, e)",
                                               "INSERT INTO ManufacturerTbl VALUES (7, 'Old maker', 0, 'old')",
                                               "INSERT INTO ToolTypeTbl VALUES (101, 'Drill', 8, 0, 0, 0.2, 7)"};
        statements.insert(statements.end(), more.begin(), more.end());
        return tooleditortest::MakeOldToolDatabase(dir_.path(), statements);
    }
};

}  // namespace detail_TakeoverTest

using detail_TakeoverTest::TakeoverTest;

TEST_F(TakeoverTest, AFailedOverwriteKeepsTheOldLibraryAndTheSessionEndsCleanly)
{
    // The file name is joined with one slash whether or not the folder already ends in one.
    EXPECT_EQ(OldDatabasePath("/a/b/"), "/a/b/Duze.mdb");
    EXPECT_EQ(OldDatabasePath("/a/b"), "/a/b/Duze.mdb");

    const std::string path = MakeOldFile();
    {
        TakeoverSession session(&db_);
        // From a successful Begin until the session ends, it holds the exclusive slot also used by
        // library copies.
        ASSERT_EQ(session.Begin(path), 1);
        EXPECT_TRUE(ExclusiveLibraryWork::IsRunning());
        LibraryCopyJob copy;
        // Refused because the session holds the slot, so the library ids given do not matter here.
        EXPECT_FALSE(copy.Start(Path(), tooldbtest::kPassword, 1, 2, nullptr, nullptr));

        const std::string before = tooldbtest::Dump(db_);
        detail_TakeoverTest::Chooser chooser;
        // Lets one write through and fails the next, so the overwrite breaks off after it has
        // already changed something.
        platform::Database::InjectWriteFault(1);
        EXPECT_EQ(session.TakeOverNext(chooser), -1);
        platform::Database::InjectWriteFault(-1);
        // The library being overwritten must come back complete, not half replaced.
        EXPECT_EQ(tooldbtest::Dump(db_), before);
        // A failed takeover does not end the session, so the user can try again without opening
        // the old file anew.
        EXPECT_TRUE(session.IsActive());

        // The failed attempt used up the chooser's one round.
        chooser.rounds = 1;
        EXPECT_EQ(session.TakeOverNext(chooser), 1);
        EXPECT_EQ(Count("SELECT count(*) FROM ToolManufacturerTbl WHERE strManufacturerName = 'Old maker'"), 1);
        chooser.rounds = 0;
        // Declining to choose gives 0 and ends the session itself, which frees the exclusive slot
        // before the destructor runs.
        EXPECT_EQ(session.TakeOverNext(chooser), 0);
        EXPECT_FALSE(session.IsActive());
        EXPECT_FALSE(ExclusiveLibraryWork::IsRunning());
    }
    {
        // A session dropped midway (the document changed) frees the editor.
        TakeoverSession session(&db_);
        // No TakeOverNext follows, so leaving this scope is what has to release the slot.
        ASSERT_EQ(session.Begin(path), 1);
    }
    EXPECT_FALSE(ExclusiveLibraryWork::IsRunning());

    TakeoverSession missing(&db_);
    // A missing file gives 0 and a message, and the session is not started.
    EXPECT_EQ(missing.Begin(path + ".none"), 0);
    EXPECT_EQ(messages_->last()->text, "File not found at specified location " + path + ".none.");
}

TEST_F(TakeoverTest, SurfaceFinishTablesAreTakenOverWhole)
{
    const std::string path =
        MakeOldFile({"CREATE TABLE SurfaceFinishMM (nId, Rmax, Ra)", "INSERT INTO SurfaceFinishMM VALUES (1, 4, 0.8)",
                     "INSERT INTO SurfaceFinishMM VALUES (2, 12.5, 3.2)"});
    const long inchRows = Count("SELECT count(*) FROM SurfaceFinishINCHTbl");
    TakeoverSession session(&db_);
    // The surface finish tables are taken over by Begin itself; no manufacturer has to be chosen
    // first.
    ASSERT_EQ(session.Begin(path), 1);
    // Exactly two rows means the old file's rows replace the metric table's contents and are not
    // added to them.
    EXPECT_EQ(Count("SELECT count(*) FROM SurfaceFinishMMTbl"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM SurfaceFinishMMTbl WHERE Ra = 3.2 AND Rmax = 12.5"), 1);
    // The old file has no inch table: reported, and the current rows stay.
    EXPECT_EQ(messages_->last()->text, "Failed to update surface finish inch table");
    EXPECT_EQ(Count("SELECT count(*) FROM SurfaceFinishINCHTbl"), inchRows);
}

namespace detail_TakeoverTest {

// The order of what a progress window is told, as one line per event.
class ProgressLog : public tooldb::ToolDbProgress {
public:
    void SetCopyProgressTable(const std::string&) override { tables = true; }
    void SetCopyProgressCount(long) override {}
    void AddCopyProgressRow(const std::string&, long, long) override
    {
        // Folds a run of row reports into one event, so the expected order does not depend on how
        // many rows a copy reports.
        if (events.empty() || events.back() != "row")
            events.push_back("row");
    }
    std::vector<std::string> events;
    bool tables = false;
};

}  // namespace detail_TakeoverTest

TEST_F(TakeoverTest, EachCopyIsAnnouncedBeforeItsProgressAndClosedAfterIt)
{
    const std::string path = MakeOldFile();
    detail_TakeoverTest::ProgressLog log;
    TakeoverSession session(&db_, &log);
    ASSERT_EQ(session.Begin(path), 1);
    // Drops whatever Begin reported, leaving the events of the takeovers below.
    log.events.clear();
    std::string target;
    session.onCopyStart = [&](const std::string& from, const std::string& to, int mode) {
        target = to;
        log.events.push_back("start " + from + " " + std::to_string(mode));
    };
    // Called for a failed copy as well, so a progress window opened by onCopyStart gets closed
    // either way.
    session.onCopyEnd = [&](bool copied) { log.events.push_back(copied ? "kept" : "failed"); };

    detail_TakeoverTest::Chooser chooser;
    platform::Database::InjectWriteFault(1);
    EXPECT_EQ(session.TakeOverNext(chooser), -1);
    platform::Database::InjectWriteFault(-1);
    ASSERT_FALSE(log.events.empty());
    // The trailing 0 is the copy mode the chooser answered. Here the ends of the list alone are
    // checked, because the fault may come before or after a row is reported.
    EXPECT_EQ(log.events.front(), "start Old maker 0");
    EXPECT_EQ(log.events.back(), "failed");

    log.events.clear();
    chooser.rounds = 1;
    ASSERT_EQ(session.TakeOverNext(chooser), 1);
    // With the fault switched off the whole sequence is fixed: one start, one folded run of rows,
    // one end.
    EXPECT_EQ(log.events, (std::vector<std::string>{"start Old maker 0", "row", "kept"}));
    EXPECT_TRUE(log.tables);
    EXPECT_FALSE(target.empty());
    EXPECT_NE(target, "Old maker");  // the library overwritten, by its name before the copy
}
