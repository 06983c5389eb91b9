// The table accessors: tools, libraries, tool types and materials through
// their round trips, name checks, lists and the deletions with their rows.
#include "ToolDbTestFixture.h"

#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/CutParaTable.h"
#include "tools/database/DefaultToolTable.h"
#include "tools/database/ToolDbList.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/database/ToolTables.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/database/WpMaterialTable.h"

#include <algorithm>
#include <cmath>
#include <map>

using platform::DbValue;
using tooldb::ToolDbRecord;
using tooldbtest::ToolDbTest;

namespace detail_tooldbtables_test {

// Records what an accessor puts into a list, in the order of the calls, so that tests can compare
// content and sorting. A top-level item has the parent -1; a child keeps its parent but has no
// second text.
struct FakeList : tooldb::ToolDbList {
    struct Item {
        std::string text;
        long item;
        std::string second;
        long parent;
    };
    // The counter lets a test tell a list that was filled again from one that was left as it
    // stood.
    void Clear() override { items.clear(); ++clears; }
    void AddItem(const std::string& text, long item, const std::string& second) override
    {
        items.push_back({text, item, second, -1});
    }
    void AddChild(long parent, const std::string& text, long item, int) override
    {
        items.push_back({text, item, "", parent});
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& i : items)
            out.push_back(i.text);
        return out;
    }
    std::vector<Item> items;
    int clears = 0;
};

// Knows the single list 5013. Asking for another id gives null, which is how the tests play a
// dialog without the wanted list.
struct FakeHost : tooldb::ToolDbListHost {
    tooldb::ToolDbList* FindList(int id) override
    {
        // Looks up with find, because the index operator would create an empty list for an unknown
        // id and the null case could not occur.
        auto it = lists.find(id);
        return it == lists.end() ? nullptr : &it->second;
    }
    std::map<int, FakeList> lists{{5013, FakeList()}};
    FakeList& list() { return lists[5013]; }
};

// A tool type of library 1 by its tool class (the default database numbers
// them 1 to 28 in library 1 and 29 to 56 in library 2).
long TypeOf(int toolClass, long library = 1)
{
    // Tool class 20 is type 20 in library 1 and type 48 in library 2. A library other than 1 is
    // taken for the second one, so this does not fit libraries added by a test.
    return library == 1 ? toolClass : 28 + toolClass;
}

ToolDbRecord Tool(const std::string& name, long library, long type)
{
    // Sets only what identifies a tool and its units, with library 2 as the inch library. Measures
    // and factors stay out unless a test adds them, which lets a test see what AddTool supplies
    // itself.
    ToolDbRecord r;
    r.Set("strToolId", name);
    r.Set("nManufacturerId", library);
    r.Set("nToolTypeId", type);
    r.Set("bIsUnitsInInch", library == 2);
    return r;
}

// Columns particular to one tool class and the values that must come back equal after a write and
// a read.
struct RoundTripCase {
    int toolClass;
    std::vector<std::pair<const char*, DbValue>> values;
};

// For each class a tool is added, read through a second accessor, looked for under wrong keys and
// then renamed. The classes are chosen from different groups of tools, since their tables have
// different columns.
TEST_F(ToolDbTest, EveryTableFamilyKeepsWhatWasWrittenAndModifyRewritesOnlyItsRow)
{
    const std::vector<RoundTripCase> cases = {
        {10, {{"dStep1Diameter", DbValue(20.0)}, {"dStep3Diameter", DbValue(30.0)}, {"nNumOfSteps", DbValue(2LL)},
              {"nHand", DbValue(1LL)}, {"nCoolantType", DbValue(3LL)}}},
        {11, {{"dOutsideDiameter", DbValue(63.0)}, {"nNumTeeth", DbValue(7.0)}, {"dApproachAngle", DbValue(45.0)}}},
        {17, {{"nNumberOfTeeth", DbValue(4LL)}, {"nSingleOrMultiple", DbValue(1LL)}, {"dThreadAngle", DbValue(55.0)}}},
        {20, {{"iToolHand", DbValue(2LL)}, {"nInsertShape", DbValue(2LL)}, {"strISOHolderStyle", DbValue("Q")},
              {"dCutSpeedFactorRough", DbValue(0.8)}, {"nCoolantType", DbValue(3LL)}}},
        {23, {{"iToolDirection", DbValue(1LL)}, {"iToolHand", DbValue(1LL)}, {"dMaxGrooveDiaRange", DbValue(80.0)}}},
        {26, {{"dEffectiveCutDepth", DbValue(1.5)}, {"dThreadAngle", DbValue(60.0)}}},
        {28, {{"lFormToolClass", DbValue(24LL)}, {"strShapeFileName", DbValue("profile.ft")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toolClass);
        const long type = TypeOf(c.toolClass);
        // Taken before the tool is added. One add and one modify must end at this count plus one,
        // which shows that the modify neither inserted nor removed a row.
        const long before = Count("SELECT count(*) FROM " + CToolTable(c.toolClass).Info().table);
        ToolDbRecord tool = Tool("RT tool", 1, type);
        for (const auto& [column, value] : c.values)
            tool.Set(column, value);
        long id = 0;
        CToolTable table(c.toolClass);
        ASSERT_EQ(1, table.AddTool(tool, id));
        EXPECT_GT(id, 0);

        // A separate accessor makes sure the values come from the database and not from state left
        // in the one that wrote them.
        CToolTable reader(c.toolClass);
        ToolDbRecord read;
        ASSERT_EQ(1, reader.ReadTool(1, type, id, read));
        EXPECT_EQ(id, read.GetLong("nToolId"));
        EXPECT_EQ("RT tool", read.GetText("strToolId"));
        for (const auto& [column, value] : c.values)
            EXPECT_EQ(value, read.Get(column)) << column;
        // Another library or tool type does not find it.
        ToolDbRecord untouched;
        // The record is new and stays without fields, so a miss does not fill it even in part.
        EXPECT_EQ(0, reader.ReadTool(2, type, id, untouched));
        EXPECT_EQ(0, reader.ReadTool(1, type + 1, id, untouched));
        EXPECT_TRUE(untouched.fields().empty());

        // Read again on purpose: ModifyTool rewrites the row found by the accessor's preceding
        // read, and the last two reads found none.
        ASSERT_EQ(1, reader.ReadTool(1, type, id, read));
        read.Set("strToolId", std::string("RT renamed"));
        long modified = 0;
        ASSERT_EQ(1, reader.ModifyTool(read, modified));
        EXPECT_EQ(id, modified);
        EXPECT_EQ(1, Count("SELECT count(*) FROM " + table.Info().table + " WHERE strToolId = 'RT renamed'"));
        EXPECT_EQ(before + 1, Count("SELECT count(*) FROM " + table.Info().table));
    }
    // Without a preceding read there is nothing to rewrite.
    CToolTable fresh(2);
    long id = 0;
    EXPECT_EQ(0, fresh.ModifyTool(Tool("x", 1, 2), id));
}

TEST_F(ToolDbTest, NewToolsWithoutFactorsGetOneAndThreadingToolsHaveNone)
{
    long id = 0;
    CExtZezaTable table;
    ASSERT_EQ(1, table.AddTool(Tool("New ext", 1, TypeOf(20)), id));
    // Starts at -1 so that the 1.0 checked below can only have been written by the call.
    double factors[4] = {-1, -1, -1, -1};
    EXPECT_EQ(1, table.GetCuttingFactors(id, factors[0], factors[1], factors[2], factors[3]));
    for (double f : factors)
        EXPECT_EQ(1.0, f);
    // An id without a row is a failure with a message here, not a silent fallback to 1.0.
    EXPECT_EQ(0, table.GetCuttingFactors(99999, factors[0], factors[1], factors[2], factors[3]));
    EXPECT_EQ(platform::LoadString(50191), messages_->last()->text);

    ToolDbRecord thread = Tool("New thread", 1, TypeOf(26));
    // The extra value must not make the insert fail. It is left out, as the missing field after
    // the read shows.
    thread.Set("dCutSpeedFactorRough", 5.0);  // the table has no such column
    CExtThdTable threads;
    ASSERT_EQ(1, threads.AddTool(thread, id));
    ToolDbRecord read;
    ASSERT_EQ(1, threads.ReadTool(1, TypeOf(26), id, read));
    EXPECT_FALSE(read.Has("dCutSpeedFactorRough"));
}

TEST_F(ToolDbTest, FailedWritesOfToolsAreReportedAsFailures)
{
    long id = 0;
    ASSERT_EQ(1, CDrillTable().AddTool(Tool("Doomed", 1, TypeOf(2)), id));
    // With 0 the very next write fails. The fault applies to the accessor's own database access
    // too, because it is not tied to one Database object.
    platform::Database::InjectWriteFault(0);
    EXPECT_EQ(0, CDrillTable().DeleteTool(1, TypeOf(2), id));
    // Has to be off before the later writes, or they would fail for this reason and not for the
    // length of the name.
    platform::Database::InjectWriteFault(-1);
    EXPECT_EQ(1, Count("SELECT count(*) FROM DrillTbl WHERE nToolId = ?", {DbValue(id)}));
    EXPECT_FALSE(messages_->shown().empty());  // the store's fault was shown

    CDrillTable table;
    ToolDbRecord read;
    // A successful read comes first, so that the modify below fails because of the 61 characters
    // and not for want of a row to rewrite.
    ASSERT_EQ(1, table.ReadTool(1, TypeOf(2), id, read));
    read.Set("strToolId", std::string(61, 'x'));  // longer than the column
    // The id arguments are written on success only, so -1 must still stand after the failed modify
    // and the failed add.
    long modified = -1;
    EXPECT_EQ(0, table.ModifyTool(read, modified));
    EXPECT_EQ(-1, modified);
    long added = -1;
    EXPECT_EQ(0, CDrillTable().AddTool(Tool(std::string(61, 'y'), 1, TypeOf(2)), added));
    EXPECT_EQ(-1, added);
    EXPECT_EQ(1, CDrillTable().DeleteTool(1, TypeOf(2), 424242));  // nothing to delete is no failure
}

TEST_F(ToolDbTest, ToolNamesAreUniqueWithoutRegardToCaseWithinLibraryAndToolType)
{
    long id = 0;
    CExtZezaTable(nullptr).AddTool(Tool("T1", 1, TypeOf(20)), id);
    // An empty old name stands for a new tool. Otherwise it is the name of the tool being edited,
    // which does not count as a clash with itself. The last field is the expected answer, 1 for a
    // free name.
    struct Case {
        const char* newName;
        const char* oldName;
        long type;
        long library;
        int unique;
    };
    const Case cases[] = {
        {"t1", "", TypeOf(20), 1, 0},         // differs only in case: taken
        {"T1", "", TypeOf(20), 1, 0},
        {"t1", "T1", TypeOf(20), 1, 1},       // the tool keeps its own name
        {"T1", "other", TypeOf(20), 1, 0},
        {"T1", "", TypeOf(20, 2), 2, 1},      // another library
        {"T1", "", TypeOf(21), 1, 1},         // another tool type
        {"T2", "", TypeOf(20), 1, 1},
    };
    for (const auto& c : cases) {
        // A new accessor for each case keeps one lookup from influencing the next.
        CExtZezaTable table;
        EXPECT_EQ(c.unique, table.IsToolIdUnique(c.newName, c.oldName, c.type, c.library))
            << c.newName << " / " << c.oldName;
    }
    // The same rule for the names of the frame tables.
    CToolMfrTable libraries;
    long libraryId = 0;
    // The stored name is "General (mm)", so the lookup by name ignores case as well.
    EXPECT_EQ(1, libraries.FindLibraryIdByName("general (MM)", libraryId));
    EXPECT_EQ(1, libraryId);
    CWpMaterialTable materials;
    // With an empty old name, the stored material in capitals counts as taken and a message is
    // shown. The next call passes the stored name as the old one, so changing only its case is
    // allowed.
    EXPECT_EQ(0, materials.IsWorkPieceNameUnique("TITANIUM BASED ALLOYS, TI-6AL-4V", ""));
    EXPECT_EQ(platform::LoadString(40061), messages_->last()->text);
    EXPECT_EQ(1, materials.IsWorkPieceNameUnique("titanium based alloys, ti-6al-4v",
                                                  "Titanium based alloys, Ti-6Al-4V"));
    CToolTypeTable drills(2, 1);
    tooldb::ToolTypeFields type;
    type.name = "DRILL";
    // Going from "Drill" to "DRILL" is the type renaming itself. With "Drill 2" as the old name,
    // the same new name clashes with the existing "Drill".
    type.oldName = "Drill";
    EXPECT_EQ(1, drills.IsToolTypeNameUnique(type));
    type.oldName = "Drill 2";
    EXPECT_EQ(0, drills.IsToolTypeNameUnique(type));
}

TEST_F(ToolDbTest, ToolListsComeSortedAndLeaveOtherLibrariesOut)
{
    long id = 0;
    // By name the order would be D10, D3, D40, by diameter it is D3, D10, D40. The names are
    // picked so that the two sortings cannot be confused.
    for (const auto& [name, dia] : std::vector<std::pair<std::string, double>>{{"D10", 10.0}, {"D3", 3.0}, {"D40", 40.0}}) {
        ToolDbRecord t = Tool(name, 1, TypeOf(2));
        t.Set("dDiameter", dia);
        // At 180 degrees these drills are flat, which matters for the pointed drill check at the
        // end of the test.
        t.Set("dNoseAngle", 180.0);
        CDrillTable().AddTool(t, id);
    }
    FakeHost host;
    CDrillTable drills;
    ASSERT_EQ(1, drills.FillToolList(1, TypeOf(2), &host, 5013, 3));
    // The shipped drills stand among them by diameter.
    const std::vector<std::string> texts = host.list().Texts();
    // The list also holds other shipped drills, so only four known names are compared: diameters
    // 3, 10, 25 and 40 in that order.
    std::vector<std::string> ours;
    for (const std::string& text : texts)
        if (text == "D3" || text == "D10" || text == "D40" || text == "Drill 25 dia M")
            ours.push_back(text);
    EXPECT_EQ((std::vector<std::string>{"D3", "D10", "Drill 25 dia M", "D40"}), ours);
    ASSERT_EQ(texts.back(), "D40");
    // The loop above reused id for each drill, so it now holds that of D40, the last one added.
    EXPECT_EQ(id, host.list().items.back().item);
    // The walk left the recordset at its end: a second fill changes nothing.
    EXPECT_EQ(1, drills.FillToolList(1, TypeOf(2), &host, 5013, 2));
    // One clear in total means the second call did not even empty the list, although it returned
    // 1. A new fill needs a new accessor or a new read position.
    EXPECT_EQ(1, host.list().clears);
    // A list id the host does not know and a missing host both return 0.
    EXPECT_EQ(0, CDrillTable().FillToolList(1, TypeOf(2), &host, 4711, 2));
    EXPECT_EQ(0, CDrillTable().FillToolList(1, TypeOf(2), nullptr, 5013, 2));

    FakeHost turning;
    CExtZezaTable(nullptr).AddTool(Tool("b tool", 1, TypeOf(20)), id);
    CExtZezaTable(nullptr).AddTool(Tool("A tool", 1, TypeOf(20)), id);
    ASSERT_EQ(1, CExtZezaTable().FillToolList(1, TypeOf(20), &turning, 5013, 2));
    // Sorting ignores case: by character codes "b tool" would come last, after "Ext turn tool M",
    // because capitals precede small letters.
    EXPECT_EQ((std::vector<std::string>{"A tool", "b tool", "Ext turn tool M"}), turning.list().Texts());

    // Only the shipped drills (118 degrees, the metric library's first
    // thirteen rows) are pointed; the flat ones are not.
    EXPECT_EQ(1, CDrillTable().HasPointedDrill(1, TypeOf(2)));
    // Removes the pointed drills only. D3, D10 and D40 remain, so the answer 0 below comes from
    // their angle and not from an empty table.
    for (long shipped = 1; shipped <= 13; ++shipped)
        CDrillTable().DeleteTool(1, TypeOf(2), shipped);
    EXPECT_EQ(0, CDrillTable().HasPointedDrill(1, TypeOf(2)));
}

TEST_F(ToolDbTest, FrameTablesRoundTrip)
{
    CToolMfrTable libraries;
    tooldb::ManufacturerFields lib;
    lib.name = "Inch shop";
    // Units 0 mean inch, as GetUnitsInInch confirms below.
    lib.units = 0;
    lib.remarks = "";
    long libraryId = 0;
    ASSERT_EQ(1, libraries.AddManufacturer(libraryId, lib));
    // The default database has two libraries, so the first one added gets id 3.
    EXPECT_EQ(3, libraryId);
    tooldb::ManufacturerFields read;
    libraries.ReadManufacturer(libraryId, read);
    EXPECT_EQ(0, read.units);
    EXPECT_EQ("Inch shop", read.oldName);
    EXPECT_EQ("Tool manufacturer - Edit", read.caption);
    bool inch = false;
    libraries.GetUnitsInInch(libraryId, inch);
    EXPECT_TRUE(inch);
    FakeHost host;
    ASSERT_EQ(1, CToolMfrTable().FillManufacturerList(5013, 3, &host, 2));
    // The last argument selects by units: 2 lists the metric library, 3 the two inch ones. The
    // second fill replaces the first, since exactly two names are expected afterwards.
    ASSERT_EQ(1u, host.list().items.size());
    EXPECT_EQ("General (mm)", host.list().items[0].text);
    ASSERT_EQ(1, CToolMfrTable().FillManufacturerList(5013, 3, &host, 3));
    EXPECT_EQ((std::vector<std::string>{"General (Inch)", "Inch shop"}), host.list().Texts());
    EXPECT_EQ("1", host.list().items[1].second);

    CToolTypeTable types;
    tooldb::ToolTypeFields type;
    type.name = "Long drills";
    type.toolClass = 2;
    type.safeHeight = 0.2;
    type.feedRatio = 0.5;
    type.libraryIsInch = 1;
    long typeId = 0;
    ASSERT_EQ(1, types.AddToolType(libraryId, typeId, type));
    // Starting at -1 shows that 0.0 is really written. With false the call still returns 1 but
    // gives 0.0, and the stored 0.2 comes back only with true.
    double height = -1;
    EXPECT_EQ(1, CToolTypeTable().GetSafeHeight(typeId, false, height));
    EXPECT_EQ(0.0, height);
    EXPECT_EQ(1, CToolTypeTable().GetSafeHeight(typeId, true, height));
    EXPECT_EQ(0.2, height);
    double ratio = 0;
    EXPECT_EQ(1, CToolTypeTable().GetFeedRatio(libraryId, typeId, ratio));
    EXPECT_EQ(0.5, ratio);
    // The type belongs to the new library. Asked for under library 1 it is not an error: the call
    // returns 1 and the ratio falls back to 1.0.
    EXPECT_EQ(1, CToolTypeTable().GetFeedRatio(1, typeId, ratio));
    EXPECT_EQ(1.0, ratio);
    long found = 0;
    EXPECT_EQ(1, CToolTypeTable().FindToolTypeByName("long DRILLS", libraryId, 2, found));
    EXPECT_EQ(typeId, found);
    EXPECT_EQ(0, CToolTypeTable().FindToolTypeByName("long DRILLS", libraryId, 13, found));  // another class
    // A miss overwrites the id with -1, unlike a failed AddTool, which leaves the caller's value
    // alone.
    EXPECT_EQ(-1, found);

    tooldb::WorkPieceRecord wp;
    CWpMaterialTable().GetWorkPiece(17, wp);
    EXPECT_EQ("Titanium based alloys, Ti-6Al-4V", wp.name);
    EXPECT_EQ(2600.0, wp.drillForce);
    std::string name = "unchanged";
    EXPECT_EQ(0, CWpMaterialTable().GetWorkPieceName(-1, name));
    EXPECT_EQ("unchanged", name);
    // Distinct start values show what the call writes. It returns 1 here and still leaves the
    // library at 7, so the return value alone does not tell that a default tool was read.
    long defaultLibrary = 7;
    long defaultType = 8;
    long defaultClass = 9;
    EXPECT_EQ(1, CDefaultToolTable().GetDefaultTool(20082, defaultLibrary, defaultType, defaultClass));
    EXPECT_EQ(7, defaultLibrary);

    // A tool type id beyond the integers (or not a number) in a damaged
    // database names no tool type.
    for (double stored : {1e30, -1e300, std::nan("")}) {
        SCOPED_TRACE(stored);
        // Emptied first, so that the damaged row is the only one the lookup can find.
        ASSERT_EQ(platform::DB_OK, db_.Execute("DELETE FROM DefaultTools"));
        ASSERT_EQ(platform::DB_OK, db_.Execute("INSERT INTO DefaultTools VALUES (?, ?, ?, ?)",
                                               {DbValue(20082), DbValue(2L), DbValue(1L), DbValue(stored)}));
        defaultType = 8;
        EXPECT_EQ(1, CDefaultToolTable().GetDefaultTool(20082, defaultLibrary, defaultType, defaultClass));
        // The type goes from 8 to 0 while the library is still taken from the same row, so one bad
        // column does not discard the rest.
        EXPECT_EQ(0, defaultType);
        EXPECT_EQ(1, defaultLibrary);
    }
}

// Rows of a library that any table still holds.
long RowsOfLibrary(platform::Database& db, long library)
{
    long rows = 0;
    // Goes through the tables that exist rather than a fixed list, so a new table with a library
    // column is counted without a change here. The row of the library itself counts too.
    for (const auto& table : db.TableNames()) {
        const auto columns = db.ColumnNames(table);
        if (std::find(columns.begin(), columns.end(), "nManufacturerId") == columns.end())
            continue;
        rows += tooldbtest::Count(db, "SELECT count(*) FROM \"" + table + "\" WHERE nManufacturerId = ?", {DbValue(library)});
    }
    return rows;
}

// Rows of any table that refer to a library, tool type, tool material or
// work material that is gone.
long OrphanRows(platform::Database& db)
{
    // Each reference column has the same name in the parent table, which lets one string serve on
    // both sides of the query below.
    const std::pair<const char*, const char*> parents[] = {{"nManufacturerId", "ToolManufacturerTbl"},
                                                           {"nToolTypeId", "ToolTypeTbl"},
                                                           {"nToolMaterialId", "ToolMaterialTbl"},
                                                           {"nWPMaterialId", "WorkPieceTbl"}};
    long rows = 0;
    for (const auto& table : db.TableNames()) {
        const auto columns = db.ColumnNames(table);
        for (const auto& [column, parent] : parents) {
            // A parent is skipped only for its own key. ToolTypeTbl, for instance, is still
            // checked for libraries that are gone.
            if (table == parent || std::find(columns.begin(), columns.end(), column) == columns.end())
                continue;
            // A row with two broken references counts twice. One whose reference is NULL is not
            // counted while the parent table has rows, because NOT IN then yields no true result.
            rows += tooldbtest::Count(db, "SELECT count(*) FROM \"" + table + "\" WHERE " + column + " NOT IN (SELECT " +
                                              column + " FROM " + parent + ")");
        }
    }
    return rows;
}

// Saves one set of cutting parameters in each kind of table. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void AddParameters(long library, long type, long material, long workMaterial)
{
    ToolDbRecord values;
    values.Set("dCutSpeed", 100.0);
    // Relies on the kinds being consecutive numbers with Drill first and Zeza last.
    for (int kind = CCutParaTable::Drill; kind <= CCutParaTable::Zeza; ++kind) {
        CCutParaTable table(static_cast<CCutParaTable::Kind>(kind));
        // The work material goes before the tool material here, the reverse of this helper's own
        // parameters. Both are plain ids, so the compiler would not notice a swap.
        ASSERT_EQ(1, table.SaveParameters(library, type, workMaterial, material, false, values));
    }
}

TEST_F(ToolDbTest, DeletingALibraryRemovesEveryRowOfItAndNothingElse)
{
    AddParameters(1, TypeOf(2), 3, 3);  // the drill type's "HSS" in each library
    AddParameters(2, TypeOf(2, 2), 59, 3);
    // Counted after the parameters were added, so those of library 2 must survive the deletion as
    // well.
    const long otherBefore = RowsOfLibrary(db_, 2);
    // Guards the check for 0 below, which would mean little if the library had hardly any rows to
    // begin with.
    ASSERT_GT(RowsOfLibrary(db_, 1), 60);
    EXPECT_EQ(1, CToolMfrTable().DeleteManufacturer(1));
    EXPECT_EQ(0, RowsOfLibrary(db_, 1));
    EXPECT_EQ(0, OrphanRows(db_));
    EXPECT_EQ(otherBefore, RowsOfLibrary(db_, 2));
    // Work materials belong to no library, so all 19 stay.
    EXPECT_EQ(19, Count("SELECT count(*) FROM WorkPieceTbl"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM ToolManufacturerTbl"));
    // Deleting a library that is gone fails with a message, whereas DeleteTool counts a missing
    // tool as success.
    EXPECT_EQ(0, CToolMfrTable().DeleteManufacturer(1));
    EXPECT_EQ(platform::LoadString(40048), messages_->last()->text);
}

TEST_F(ToolDbTest, DeletingAToolTypeOrWorkMaterialTakesItsRowsAlong)
{
    // Type 20 is the one to be deleted. Type 21 gets parameters for two work materials, so later
    // steps can remove one and find the other.
    AddParameters(1, TypeOf(20), 39, 3);
    AddParameters(1, TypeOf(21), 41, 3);
    AddParameters(1, TypeOf(21), 41, 4);
    EXPECT_EQ(1, CToolTypeTable().DeleteToolType(1, TypeOf(20)));
    EXPECT_EQ(0, OrphanRows(db_));
    for (const char* table : {"ToolTypeTbl", "ToolMaterialTbl", "ExtZezaTbl", "ZezaCutParamTbl", "DrillCutParaTbl"})
        EXPECT_EQ(0, Count(std::string("SELECT count(*) FROM ") + table + " WHERE nToolTypeId = ?",
                           {DbValue(TypeOf(20))}))
            << table;
    EXPECT_EQ(1, Count("SELECT count(*) FROM IntZezaTbl WHERE nToolTypeId = ?", {DbValue(TypeOf(21))}));
    // What is left are the two rows of type 21, one each for work materials 3 and 4.
    EXPECT_EQ(2, Count("SELECT count(*) FROM ZezaCutParamTbl"));

    EXPECT_EQ(1, CWpMaterialTable().DeleteWorkPiece(3));
    EXPECT_EQ(0, Count("SELECT count(*) FROM ZezaCutParamTbl WHERE nWPMaterialId = 3"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM ZezaCutParamTbl WHERE nWPMaterialId = 4"));
    EXPECT_EQ(18, Count("SELECT count(*) FROM WorkPieceTbl"));
    EXPECT_EQ(0, OrphanRows(db_));

    EXPECT_EQ(1, CToolMaterialTable().DeleteToolMaterial(1, TypeOf(21), 41));
    // The last drill parameters belonged to tool material 41, so deleting that material empties
    // the table.
    EXPECT_EQ(0, Count("SELECT count(*) FROM DrillCutParaTbl"));
    EXPECT_EQ(0, OrphanRows(db_));
}

TEST_F(ToolDbTest, AFaultInTheMiddleOfADeletionLeavesTheDatabaseAsItWas)
{
    AddParameters(1, TypeOf(2), 1, 3);
    // The whole content as text, so a change in any table the dump covers shows up, not only in
    // those a deletion is known to touch.
    const std::string before = tooldbtest::Dump(db_);
    // The library row, its tool types, materials, tools, parameters.
    for (int writes : {0, 1, 20, 56, 100, 150, 170, 176, 178, 180}) {
        SCOPED_TRACE(writes);
        // The number is how many writes go through before the fault, so the steps strike at the
        // start, in the middle and near the end of the deletion.
        platform::Database::InjectWriteFault(writes);
        const int deleted = CToolMfrTable().DeleteManufacturer(1);
        platform::Database::InjectWriteFault(-1);
        if (deleted == 1)
            break;
        EXPECT_EQ(before, tooldbtest::Dump(db_));
    }
    // Taken anew, because the loop above may have ended with library 1 really deleted.
    const std::string beforeType = tooldbtest::Dump(db_);
    for (int writes : {0, 2, 5, 20}) {
        platform::Database::InjectWriteFault(writes);
        // Type 41, class 13 of library 2, which the deletion of library 1 does not touch.
        const int deleted = CToolTypeTable().DeleteToolType(2, TypeOf(13, 2));
        platform::Database::InjectWriteFault(-1);
        if (deleted == 1)
            break;
        EXPECT_EQ(beforeType, tooldbtest::Dump(db_));
    }
    // A faulted pass leaves the rows in place, so this also expects that one of the passes went
    // through.
    EXPECT_EQ(0, Count("SELECT count(*) FROM EndMillTbl WHERE nToolTypeId = ?", {DbValue(TypeOf(13, 2))}));
}

}  // namespace detail_tooldbtables_test
