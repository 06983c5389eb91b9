// Taking a library over from an old-layout database: new library, append,
// overwrite, and a failure halfway.
#include "ToolDbTestFixture.h"

#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/OldLibraryChooser.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/database/WpMaterialTable.h"

#include <deque>
#include <tuple>

using platform::DbValue;
using tooldbtest::ToolDbTest;

namespace detail_tooldboldcopy_test {

// The tests build a small old-layout database file, reopen it read-only and let CToolMfrTable copy
// its one manufacturer into the fixture's database. An OldDbCopyContext ties one update together:
// it refers to the old database, the progress sink and the maps from old ids to new ones. Work
// materials are copied first, through the helper below, and CopyOldLibrary then brings over types,
// tools and parameters. Its mode argument selects overwriting (0), appending (1) or a new library
// (2). The later tests script the user's dialog answers and break the old file on purpose.
int CopyWorkMaterials(tooldb::OldDbCopyContext& context)
{
    // Fills context.workMaterials, which the parameter rows need afterwards: old work material 302
    // becomes 20 there. The rows written here stay even if a later library copy fails.
    return CWpMaterialTable().CopyFromOldDatabase(context);
}

// Stands in for the progress display. It keeps just the finished rows, so a test can ask how many
// records of a table were added.
struct Progress : tooldb::ToolDbProgress {
    void SetCopyProgressTable(const std::string&) override {}
    void SetCopyProgressCount(long) override {}
    void AddCopyProgressRow(const std::string& caption, long read, long added) override
    {
        rows.emplace_back(caption, read, added);
    }
    long Added(const std::string& caption) const
    {
        // The first row with the caption wins, so a second copy through the same object would
        // still give the first copy's count.
        for (const auto& [c, r, a] : rows)
            if (c == caption)
                return a;
        // -1 separates a table that was never reported from one reported with nothing added, which
        // gives 0.
        return -1;
    }
    std::vector<std::tuple<std::string, long, long>> rows;
};

// An old "Duze.mdb" with one manufacturer (id 7), its tool types, materials,
// a drill, an external turning tool, two form tools and parameters.
class OldCopyTest : public ToolDbTest {
protected:
    void SetUp() override
    {
        ToolDbTest::SetUp();
        const std::string path = (dir_ / "Duze.mdb").string();
        ASSERT_EQ(platform::DB_OK, old_.Create(path));
        // 0 is SQLite's default application id, so the file looks like one on which no id was ever
        // set.
        Exec("PRAGMA application_id = 0");
        // Apart from nManufacturerId most columns have meaningless names, because the copy takes
        // old values by position. The order of the columns and of the inserted values is therefore
        // what is being tested; moving one changes the result.
        Exec("CREATE TABLE ManufacturerTbl (nManufacturerId, b, c, d)");
        Exec("CREATE TABLE ToolTypeTbl (a, b, c, d, e, f, nManufacturerId)");
        Exec("CREATE TABLE ToolMaterialTbl (a, b, c, nManufacturerId)");
        Exec("CREATE TABLE WPMaterialTbl (a, b, c, d, e)");
        Exec("CREATE TABLE DrillTbl (c0, c1, c2, c3, c4, c5, c6, c7, nManufacturerId, c9, c10)");
        std::string ext = "CREATE TABLE ExtZezaTbl (";
        // Builds 19 columns, c0 to c18, with the one at index 17 named nManufacturerId. In the row
        // inserted below, index 8 is 'D', index 12 is 0.8, index 16 is 9.5 and index 17 is library
        // 7.
        for (int i = 0; i < 19; ++i)
            ext += (i ? ", " : "") + (i == 17 ? std::string("nManufacturerId") : "c" + std::to_string(i));
        Exec(ext + ")");
        Exec("CREATE TABLE FormToolTbl (c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, nManufacturerId, c12)");
        Exec("CREATE TABLE ZezaCutParamTbl (t, m, w, s, f, nManufacturerId, inch)");
        Exec("INSERT INTO ManufacturerTbl VALUES (7, 'Old maker', -1, 'from the old days')");
        // id, name, old number, mm safe height, -, inch safe height
        Exec("INSERT INTO ToolTypeTbl VALUES (101, 'Drill', 8, 0, 0, 0.2, 7)");
        Exec("INSERT INTO ToolTypeTbl VALUES (102, 'Turning', 1, 0, 0, 0.1, 7)");
        // Old number 99 has no tool class, so this type is not copied. Tool material 203, drill 2
        // and the parameter row with material 203 all hang on it, directly or through the
        // material, and must drop out with it.
        Exec("INSERT INTO ToolTypeTbl VALUES (103, 'Odd', 99, 0, 0, 0.1, 7)");
        Exec("INSERT INTO ToolTypeTbl VALUES (104, 'Forms', 14, 0, 0, 0.1, 7)");
        Exec("INSERT INTO ToolMaterialTbl VALUES (201, 'HSS', 101, 7)");
        Exec("INSERT INTO ToolMaterialTbl VALUES (202, 'Cermet', 102, 7)");
        Exec("INSERT INTO ToolMaterialTbl VALUES (203, 'Lost', 103, 7)");
        Exec("INSERT INTO WPMaterialTbl VALUES (301, 'STEELS, FREE-CUTTING, TS 400-700 N/MM2', 0, 0, 0)");
        Exec("INSERT INTO WPMaterialTbl VALUES (302, 'Bronze', 0, 0, 0)");
        // id, type, name, dia, nose angle, flute, holder face, hand, -, -, inch
        Exec("INSERT INTO DrillTbl VALUES (1, 101, 'Old Drill', 6.5, 130, 40, 90, 1, 7, 0, -1)");
        Exec("INSERT INTO DrillTbl VALUES (2, 103, 'Orphan', 1, 118, 1, 1, 0, 7, 0, -1)");
        Exec("INSERT INTO ExtZezaTbl VALUES (1, 102, 'Old turn', 0.4, 55, 11, 93, 25, 'D', 2, 0.9, 1.1, 0.8, 1.2, "
             "120, 1, 9.5, 7, -1)");
        Exec("INSERT INTO FormToolTbl VALUES (1, 104, 'Form A', 1, 'a.ft', 1, 2, 3, 4, 1, 5, 7, -1)");
        // The fourth value is the old form tool class. 16 has no counterpart, so this row is
        // dropped although its tool type 104 is copied.
        Exec("INSERT INTO FormToolTbl VALUES (2, 104, 'Form B', 16, 'b.ft', 1, 2, 3, 4, 1, 5, 7, -1)");
        Exec("INSERT INTO ZezaCutParamTbl VALUES (102, 202, 302, 210, 0.3, 7, -1)");
        Exec("INSERT INTO ZezaCutParamTbl VALUES (102, 203, 302, 99, 0.9, 7, -1)");
        old_.Close();
        // The writing connection has to be closed first; from here on old_ is read-only, and a
        // test that needs more rows must go through AddToOldFile.
        ASSERT_EQ(1, tooldb::OldDbCopyContext::OpenOldDatabase(path, old_));
    }
    // ASSERT_EQ leaves only this helper, not its caller, so the statements after a failed one
    // still run. The failure is fatal all the same, and one during SetUp keeps the test body from
    // running.
    void Exec(const std::string& sql) { ASSERT_EQ(platform::DB_OK, old_.Execute(sql)) << sql; }
    std::string OldPath() const { return (dir_ / "Duze.mdb").string(); }
    // Adds rows to the old file, then opens it again as an update does.
    void AddToOldFile(const std::vector<std::string>& statements)
    {
        // old_ is read-only at this point, so it is closed and opened for writing, then closed and
        // reopened the way an update opens it. Call this before building the context that is to
        // read the new rows.
        old_.Close();
        ASSERT_EQ(platform::DB_OK, old_.Open(OldPath(), "", platform::Database::Foreign));
        for (const auto& sql : statements)
            Exec(sql);
        old_.Close();
        ASSERT_EQ(1, tooldb::OldDbCopyContext::OpenOldDatabase(OldPath(), old_));
    }

    // Contexts work on this object itself and not on a copy: SelectOldManufacturer closes it
    // through the context. It must outlive every context built on it.
    platform::Database old_;
    Progress progress_;
};

// Follows each kind of id through the copy. Old type 101 has old number 8 and becomes class 2,
// number 1 becomes 20 and number 14 becomes 28; rows whose parent has no new id are left out
// without a message.
TEST_F(OldCopyTest, ANewLibraryGetsTheOldRowsWithTheirIdsTranslated)
{
    tooldb::OldDbCopyContext context(old_, &progress_);
    ASSERT_EQ(1, CopyWorkMaterials(context));
    long target = -1;
    ASSERT_EQ(1, CToolMfrTable().CopyOldLibrary(context, 2, 7, target, "Taken over"))
        << (messages_->last() ? messages_->last()->text : std::string());
    // Leaving rows behind must be silent, so any message shown counts as a failure, and its text
    // goes into the test output.
    for (const auto& m : messages_->shown())
        ADD_FAILURE() << m.text;
    EXPECT_EQ(3, target);

    std::vector<std::vector<DbValue>> rows;
    db_.Query("SELECT strManufacturerName, bIsUnitsInInch, strRemarks FROM ToolManufacturerTbl WHERE "
              "nManufacturerId = 3",
              {}, rows);
    ASSERT_EQ(1u, rows.size());
    // The old file stores true as -1; the new column holds 1.
    EXPECT_EQ((std::vector<DbValue>{"Taken over", 1LL, "from the old days"}), rows[0]);
    // Tool types: 'Odd' has no tool class and is left behind.
    db_.Query("SELECT strToolType, lToolClass, dInchSafeHeight, dFeedRatio FROM ToolTypeTbl WHERE "
              "nManufacturerId = 3 ORDER BY rowid",
              {}, rows);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ((std::vector<DbValue>{"Drill", 2LL, 0.2, 1.0}), rows[0]);
    EXPECT_EQ((std::vector<DbValue>{"Turning", 20LL, 0.1, 1.0}), rows[1]);
    EXPECT_EQ(28, rows[2][1].AsInt());
    // Materials 201 and 202 come over. 203 belongs to type 103, which has no new id.
    EXPECT_EQ(2, Count("SELECT count(*) FROM ToolMaterialTbl WHERE nManufacturerId = 3"));

    // The drill's old positions land in their columns; the orphan is left behind.
    platform::Recordset drill(db_);
    ASSERT_EQ(platform::DB_OK, drill.Open("DrillTbl", "", {{"nManufacturerId", DbValue(3)}}));
    ASSERT_EQ(1, drill.RecordCount());
    EXPECT_EQ("Old Drill", drill.GetText("strToolId"));
    EXPECT_EQ(6.5, drill.GetDouble("dDiameter"));
    EXPECT_EQ(130.0, drill.GetDouble("dNoseAngle"));
    EXPECT_EQ(40.0, drill.GetDouble("dFluteLength"));
    EXPECT_EQ(90.0, drill.GetDouble("dLengthFromHolderFace"));
    EXPECT_TRUE(drill.GetBool("bIsUnitsInInch"));
    // The old layout has no coolant: flood, not a column without value.
    EXPECT_EQ(DbValue(0LL), drill.GetField("nCoolantType"));

    platform::Recordset turn(db_);
    ASSERT_EQ(platform::DB_OK, turn.Open("ExtZezaTbl", "", {{"nManufacturerId", DbValue(3)}}));
    ASSERT_EQ(1, turn.RecordCount());
    EXPECT_EQ("D", turn.GetText("strISOHolderStyle"));
    EXPECT_EQ(0.8, turn.GetDouble("dFeedRateFactorRough"));
    EXPECT_EQ(9.5, turn.GetDouble("dInscribedCircleDiameter"));

    // Form tools: old class 1 is an external turn; 16 has no class.
    platform::Recordset form(db_);
    ASSERT_EQ(platform::DB_OK, form.Open("FormToolTbl"));
    ASSERT_EQ(1, form.RecordCount());
    EXPECT_EQ(20, form.GetLong("lFormToolClass"));
    EXPECT_EQ(1.0, form.GetDouble("dCutSpeedFactorRough"));

    // Parameters: the row under the tool material of 'Odd' is left behind.
    db_.Query("SELECT nWPMaterialId, nToolMaterialId, dCutSpeed, bIsUnitsInInch FROM ZezaCutParamTbl", {}, rows);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(20, rows[0][0].AsInt());  // 'Bronze', new
    EXPECT_EQ(210.0, rows[0][2].AsDouble());
    EXPECT_EQ(1, rows[0][3].AsInt());
    // Work materials: an existing name is mapped, a new one gets 1.0.
    EXPECT_EQ(20, Count("SELECT count(*) FROM WorkPieceTbl"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM WorkPieceTbl WHERE strWorkPiece = 'Bronze' AND dZezaSpCutForce = 1"));
    EXPECT_EQ(11, context.workMaterials.Map(301));

    EXPECT_EQ(3, progress_.Added("Tool type"));
    EXPECT_EQ(1, progress_.Added("Drill"));
    // The old file has no table for center drills at all. That is reported as 0 added and does not
    // fail the copy, unlike a table that exists but cannot be read.
    EXPECT_EQ(0, progress_.Added("Center drill"));
    EXPECT_EQ(1, progress_.Added("Duze cutting parameters"));
}

// Seeds library 2 with a type that must not match and a tool that must, then appends. Old 'Forms'
// is class 28, so the seeded 'Forms' of class 13 is no match and a second type is added.
TEST_F(OldCopyTest, AppendingMatchesToolTypesByNameAndClassAndSkipsKnownTools)
{
    tooldb::OldDbCopyContext context(old_, &progress_);
    ASSERT_EQ(1, CopyWorkMaterials(context));
    // Library 2 has "Drill" (class 2): the old 'Drill' maps to it. It has no
    // tool type "Turning", and a same-named type of another class would not count.
    tooldb::ToolTypeFields other;
    other.name = "Forms";
    other.toolClass = 13;
    long otherId = 0;
    ASSERT_EQ(1, CToolTypeTable().AddToolType(2, otherId, other));
    tooldb::ToolDbRecord known;
    // Differs from 'Old Drill' only in capitals and sits under type 30, to which old type 101
    // maps, so the copy has to recognise it as the same tool.
    known.Set("strToolId", std::string("OLD DRILL"));
    known.Set("nToolTypeId", 30L);
    known.Set("nManufacturerId", 2L);
    long id = 0;
    ASSERT_EQ(1, CToolTable(2).AddTool(known, id));

    long target = 2;
    ASSERT_EQ(1, CToolMfrTable().CopyOldLibrary(context, 1, 7, target, ""));
    EXPECT_EQ(2, target);
    EXPECT_EQ(30, context.toolTypes.Map(101));
    EXPECT_EQ(1, Count("SELECT count(*) FROM ToolTypeTbl WHERE nManufacturerId = 2 AND strToolType = 'Forms' AND "
                       "lToolClass = 28"));
    // LIKE ignores ASCII case in SQLite, so a wrongly added 'Old Drill' would be counted beside
    // 'OLD DRILL' and give 2.
    EXPECT_EQ(1, Count("SELECT count(*) FROM DrillTbl WHERE nManufacturerId = 2 AND strToolId LIKE 'old drill'"));
    // An append with an empty name leaves the library's own name alone. If the row were gone, at()
    // would throw and the test would fail instead of reading past the end.
    EXPECT_EQ("General (Inch)", [&] {
        std::vector<std::vector<DbValue>> rows;
        db_.Query("SELECT strManufacturerName FROM ToolManufacturerTbl WHERE nManufacturerId = 2", {}, rows);
        return rows.at(0).at(0).AsText();
    }());
    EXPECT_EQ(0, progress_.Added("Drill"));
}

TEST_F(OldCopyTest, OverwritingIsAllOrNothing)
{
    tooldb::OldDbCopyContext context(old_, &progress_);
    ASSERT_EQ(1, CopyWorkMaterials(context));
    // Taken after the work materials are copied, since those rows are not undone with the library
    // and would otherwise show up as a difference.
    const std::string before = tooldbtest::Dump(db_);
    long target = 1;
    bool copied = false;
    // Lets the write fault strike later and later, from the first write on, until a copy gets
    // through before reaching it. The same context serves all attempts, so a failed one must not
    // leave id mappings behind that spoil the next.
    for (int writes : {0, 5, 40, 80, 118, 125, 130}) {
        SCOPED_TRACE(writes);
        platform::Database::InjectWriteFault(writes);
        copied = CToolMfrTable().CopyOldLibrary(context, 0, 7, target, "") == 1;
        // The fault setting is static and shared by all databases, so it is switched off before
        // the dump, before leaving the loop and before any later test runs.
        platform::Database::InjectWriteFault(-1);
        if (copied)
            break;
        EXPECT_EQ(1, target);
        EXPECT_EQ(before, tooldbtest::Dump(db_));
    }
    if (!copied) {
        // If even the largest count was too small for a whole copy, one run without a fault
        // completes it, so the checks below do not depend on the exact number of writes.
        ASSERT_EQ(1, CToolMfrTable().CopyOldLibrary(context, 0, 7, target, ""));
    }
    // The library keeps its id, takes the old name, units and remarks, and
    // holds only what came from the old file.
    EXPECT_EQ(1, target);
    std::vector<std::vector<DbValue>> rows;
    db_.Query("SELECT nManufacturerId, strManufacturerName, bIsUnitsInInch, strRemarks FROM ToolManufacturerTbl "
              "ORDER BY nManufacturerId",
              {}, rows);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ((std::vector<DbValue>{1LL, "Old maker", 1LL, "from the old days"}), rows[0]);
    EXPECT_EQ(3, Count("SELECT count(*) FROM ToolTypeTbl WHERE nManufacturerId = 1"));
    // The old file has no end mills, so any left here would be from the library's former content.
    EXPECT_EQ(0, Count("SELECT count(*) FROM EndMillTbl WHERE nManufacturerId = 1"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM DrillTbl WHERE nManufacturerId = 1"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM ToolTypeTbl WHERE nManufacturerId NOT IN "
                       "(SELECT nManufacturerId FROM ToolManufacturerTbl)"));
}

// A row the store refuses costs only itself, and CopyOldLibrary still returns 1, whereas a write
// fault undoes the whole library. Of four old drills the orphan and the one with the 61-character
// name are lost, which leaves two.
TEST_F(OldCopyTest, ABadRowIsReportedAndPassedOverAndTheRowsAfterItStillComeOver)
{
    AddToOldFile({"INSERT INTO DrillTbl VALUES (3, 101, '" + std::string(61, 'x') + "', 8, 118, 30, 60, 0, 7, 0, -1)",
                  "INSERT INTO DrillTbl VALUES (4, 101, 'Later Drill', 9, 118, 30, 60, 0, 7, 0, -1)",
                  "INSERT INTO ToolTypeTbl VALUES (105, 'Trepans', 11, 0, 0, 0.1, 7)",
                  "CREATE TABLE TrepanTbl (c0, c1, c2, c3, c4, c5, c6, nManufacturerId, c8)",
                  "INSERT INTO TrepanTbl VALUES (1, 105, 'Old trepan', 30, 60, 0, 100, 7, -1)"});
    tooldb::OldDbCopyContext context(old_, &progress_);
    ASSERT_EQ(1, CopyWorkMaterials(context));
    long target = -1;
    ASSERT_EQ(1, CToolMfrTable().CopyOldLibrary(context, 2, 7, target, "Taken over"));
    EXPECT_EQ(1u, messages_->shown().size());  // the store's refusal of the long name

    std::vector<std::vector<DbValue>> rows;
    db_.Query("SELECT strToolId FROM DrillTbl WHERE nManufacturerId = ? ORDER BY rowid", {DbValue(target)}, rows);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("Old Drill", rows[0][0].AsText());
    EXPECT_EQ("Later Drill", rows[1][0].AsText());
    EXPECT_EQ(2, progress_.Added("Drill"));
    EXPECT_EQ(1, progress_.Added("Duze cutting parameters"));  // the tables after it are copied too

    // The old trepanning cutters have no inner diameter and no coolant.
    db_.Query("SELECT dOuterDiameter, dInnerDiameter, dLength, nCoolantType FROM TrepanningCutterTbl WHERE "
              "nManufacturerId = ?",
              {DbValue(target)}, rows);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ((std::vector<DbValue>{30.0, 0.0, 60.0, 0LL}), rows[0]);
}

TEST_F(OldCopyTest, TheOldFileIsOpenedReadOnlyAndComesOutUnchanged)
{
    const auto before = tavotest::ReadBytes(OldPath());
    EXPECT_TRUE(old_.IsReadOnly());
    EXPECT_NE(platform::DB_OK, old_.Execute("DELETE FROM DrillTbl"));
    tooldb::OldDbCopyContext context(old_, &progress_);
    ASSERT_EQ(1, CopyWorkMaterials(context));
    long target = 2;
    ASSERT_EQ(1, CToolMfrTable().CopyOldLibrary(context, 0, 7, target, ""));
    // Closed before the second read, so that anything written on closing would show up in the
    // comparison.
    old_.Close();
    EXPECT_EQ(before, tavotest::ReadBytes(OldPath()));
}

// Answers the update's dialogs from a script.
struct ScriptedChooser : tooldb::OldLibraryChooser {
    // One showing of the target dialog: the button pressed, the index of the selected library (-1
    // for none) and the mode. The index is a list position, not an id; index 1 is library 2.
    struct TargetStep {
        Target answer;
        int selected;
        int mode;
    };
    bool ChooseOldManufacturer(const std::vector<tooldb::OldManufacturerEntry>& offered, size_t& chosen) override
    {
        offeredCounts.push_back(offered.size());
        chosen = 0;
        // Takes the first manufacturer offered. An empty list answers false, which is how the test
        // plays a user who is done.
        return !offered.empty();
    }
    Target ChooseTarget(const std::string& oldName, const std::vector<tooldb::ToolLibraryEntry>& libraries,
                        int& selected, int& mode) override
    {
        shownName = oldName;
        libraryCount = libraries.size();
        // front() on an empty deque is undefined, so a script needs one step for each time the
        // dialog is shown, including repeats after a "No".
        const TargetStep step = targets.front();
        targets.pop_front();
        selected = step.selected;
        mode = step.mode;
        return step.answer;
    }
    bool AskNewName(std::string& name) override
    {
        // name comes in as the proposal and goes out as the answer, so the proposal is recorded
        // before it is overwritten. With no names left the answer is Cancel.
        asked.push_back(name);
        if (names.empty())
            return false;
        name = names.front();
        names.pop_front();
        return true;
    }
    bool ChangeTakenName(const platform::Question& question) override
    {
        questions.push_back(question);
        // An empty script means "No", which sends the caller back to the target dialog and so uses
        // up another step of targets.
        const bool yes = !renames.empty() && renames.front();
        if (!renames.empty())
            renames.pop_front();
        return yes;
    }
    std::deque<bool> renames;
    std::vector<platform::Question> questions;
    std::vector<size_t> offeredCounts;
    std::deque<TargetStep> targets;
    std::deque<std::string> names;
    std::vector<std::string> asked;
    std::string shownName;
    size_t libraryCount = 0;
};

TEST_F(OldCopyTest, ChoosingTheOldManufacturerAndItsTargetLibrary)
{
    using Target = tooldb::OldLibraryChooser::Target;
    tooldb::OldDbCopyContext context(old_, &progress_);
    ASSERT_EQ(1, CopyWorkMaterials(context));
    ScriptedChooser chooser;
    std::string oldName;
    long oldId = 0;
    ASSERT_EQ(1, CToolMfrTable().SelectOldManufacturer(context, chooser, oldName, oldId));
    EXPECT_EQ("Old maker", oldName);
    EXPECT_EQ(7, oldId);

    // An existing library, appended to.
    chooser.targets = {{Target::Existing, 1, 1}};
    std::string targetName;
    long targetId = 0;
    int mode = -1;
    ASSERT_EQ(1, CToolMfrTable().SelectTargetLibrary(oldName, chooser, targetName, targetId, mode));
    EXPECT_EQ(2u, chooser.libraryCount);
    EXPECT_EQ("General (Inch)", targetName);
    EXPECT_EQ(2, targetId);
    EXPECT_EQ(1, mode);

    // A new library whose name a library has in other capitals: "No" keeps
    // the target dialog open, "Yes" asks for another name.
    chooser.targets = {{Target::NewLibrary, -1, 0}, {Target::NewLibrary, 0, 0}};
    chooser.names = {"Fresh"};
    chooser.renames = {false, true};
    // The first step meets the taken name and "No" brings the dialog back. The second meets it
    // again, "Yes" leads to AskNewName, and "Fresh" is free. That uses two target steps, two
    // questions and one name.
    ASSERT_EQ(1, CToolMfrTable().SelectTargetLibrary("GENERAL (mm)", chooser, targetName, targetId, mode));
    EXPECT_EQ("Fresh", targetName);
    // For a new library the id merely follows the selection: index 0 gives 1 here, and no
    // selection gives -1 below. The mode comes back as 2 whatever the dialog set, so callers must
    // go by the mode and not the id.
    EXPECT_EQ(1, targetId);
    EXPECT_EQ(2, mode);
    EXPECT_EQ(std::vector<std::string>{"GENERAL (mm)"}, chooser.asked);
    ASSERT_EQ(2u, chooser.questions.size());
    EXPECT_EQ("A tool manufacturer already exists with this name.\nDo you want to change the manufacturer name ?",
              chooser.questions[0].text);
    EXPECT_EQ(platform::MB_YESNO, chooser.questions[0].type);
    EXPECT_TRUE(messages_->shown().empty());
    // A free name is taken as it is; Cancel chooses nothing.
    chooser.targets = {{Target::NewLibrary, -1, 0}};
    ASSERT_EQ(1, CToolMfrTable().SelectTargetLibrary(oldName, chooser, targetName, targetId, mode));
    EXPECT_EQ("Old maker", targetName);
    EXPECT_EQ(-1, targetId);
    chooser.targets = {{Target::Cancel, -1, 0}};
    EXPECT_EQ(0, CToolMfrTable().SelectTargetLibrary(oldName, chooser, targetName, targetId, mode));

    // A copied manufacturer is no longer offered; when the user is done the
    // update's lists go and the old file is closed.
    long target = -1;
    ASSERT_EQ(1, CToolMfrTable().CopyOldLibrary(context, 2, 7, target, "Old maker"));
    // The chooser is still asked, with an empty list, and its false ends the update. The context
    // is spent after this call, because its maps are emptied and its database is closed.
    EXPECT_EQ(0, CToolMfrTable().SelectOldManufacturer(context, chooser, oldName, oldId));
    EXPECT_EQ((std::vector<size_t>{1, 0}), chooser.offeredCounts);
    EXPECT_FALSE(old_.IsOpen());
    EXPECT_EQ(0u, context.workMaterials.Size());
    EXPECT_TRUE(context.oldManufacturers.empty());
}

}  // namespace detail_tooldboldcopy_test

namespace detail_tooldboldcopy_test {

// A tool table of the old file that cannot be read is reported with the
// database's reason, the table and the group of tools it belongs to, and
// nothing of the library stays.
TEST_F(OldCopyTest, AnUnreadableToolTableNamesItsGroupOfTools)
{
    struct Case {
        const char* table;
        // In the order shown, from the inside out: the database's reason, then the table, then the
        // group of tools.
        std::vector<std::string> messages;
    };
    // The drilling tools are copied before the turning tools: the broken
    // turning table first, so the second case meets the drill table first.
    const Case cases[] = {
        {"ExtZezaTbl",
         {"no such column: nManufacturerId", "Failed to update external turn table",
          "Failed to update one of turn tools"}},
        {"DrillTbl",
         {"no such column: nManufacturerId", "Failed to update drill table", "Failed to update one of drill tools"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The new table has the single column c0, so selecting by nManufacturerId fails. The
        // damage stays in the file: in the second case both tables are broken, yet only the drill
        // messages are expected, because the copy stops at the first unreadable table.
        AddToOldFile({std::string("DROP TABLE ") + c.table, std::string("CREATE TABLE ") + c.table + " (c0)"});
        tooldb::OldDbCopyContext context(old_, &progress_);
        const std::string before = tooldbtest::Dump(db_);
        // Without this the second case would also see the first case's three messages, and the
        // exact comparison would fail.
        messages_->clear();
        long target = -1;
        EXPECT_EQ(0, CToolMfrTable().CopyOldLibrary(context, 2, 7, target, "Taken over"));
        EXPECT_EQ(messages_->texts(), c.messages);
        // The library and its tool types are stored before the tools, so an equal dump shows that
        // these earlier writes were undone too.
        EXPECT_EQ(before, tooldbtest::Dump(db_));
    }
}

}  // namespace detail_tooldboldcopy_test
