// A new tool database: its tables, default rows, password; creating and
// opening it, and what a failed creation leaves.
#include "ToolDbTestFixture.h"

#include "common/ScriptedDecisions.h"
#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/ToolDbCreators.h"
#include "tools/database/ToolDbSchema.h"

#include <clocale>
#include <cstring>
#include <utility>

using tooldbtest::ToolDbTest;

namespace detail_tooldbcreate_test {

TEST_F(ToolDbTest, FreshDatabaseHasTheFortyOneTablesInOrderWithTheirColumns)
{
    // Each entry is a table name with its number of columns. The position in the list counts too,
    // because the tables are compared in the order TableNames gives them.
    const std::vector<std::pair<std::string, int>> expected = {
        {"ToolManufacturerTbl", 4}, {"ToolTypeTbl", 7}, {"ToolMaterialTbl", 4}, {"WorkPieceTbl", 7},
        {"MachineTbl", 4}, {"CentreDrillTbl", 15}, {"DrillTbl", 11}, {"ReamerTbl", 10}, {"TapTbl", 11},
        {"HoleMillTbl", 10}, {"TrepanningCutterTbl", 11}, {"MillBoreTbl", 10}, {"CounterSinkTbl", 12},
        {"CounterBoreTbl", 11}, {"CombinationToolTbl", 24}, {"FaceMillTbl", 15}, {"SideAndFaceMillTbl", 13},
        {"EndMillTbl", 11}, {"BallEndTbl", 11}, {"RoundedEndMillTbl", 12}, {"TSlotTbl", 12},
        {"ThreadMillTbl", 14}, {"ChamferMillTbl", 13}, {"DoveTailCutterTbl", 12}, {"ExtZezaTbl", 20},
        {"IntZezaTbl", 21}, {"BackBoringTbl", 22}, {"FaceGrooveTbl", 19}, {"ExtGrooveTbl", 16},
        {"IntGrooveTbl", 17}, {"ExtThreadTbl", 11}, {"IntThreadTbl", 12}, {"FormToolTbl", 18},
        {"DrillCutParaTbl", 45}, {"SlotSideDoveCutParaTbl", 65}, {"EndFaceCutParaTbl", 85},
        {"TapThreadCutParaTbl", 25}, {"ZezaCutParamTbl", 7}, {"DefaultTools", 4}, {"SurfaceFinishMMTbl", 2},
        {"SurfaceFinishINCHTbl", 2}};
    const auto names = db_.TableNames();
    // The sizes must agree before the loop starts, as it uses the same index for both lists.
    ASSERT_EQ(expected.size(), names.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, names[i]);
        EXPECT_EQ(expected[i].second, static_cast<int>(db_.ColumnNames(names[i]).size())) << names[i];
    }
    EXPECT_EQ("nMachineId", db_.ColumnNames("MachineTbl").back());
    // Positions count from 0, so this is the 22nd of 45 columns and dCuttingSpeed10 the 43rd. A
    // column added or moved before them would shift both.
    EXPECT_EQ("dDiaRangeFeed10", db_.ColumnNames("DrillCutParaTbl")[21]);
    EXPECT_EQ("dCuttingSpeed10", db_.ColumnNames("DrillCutParaTbl")[42]);
    // These tables are made without default rows; the lists of tools, types and materials are
    // tested separately below.
    for (const char* empty : {"MachineTbl", "DefaultTools", "SurfaceFinishMMTbl", "SurfaceFinishINCHTbl",
                              "FormToolTbl", "DrillCutParaTbl", "SlotSideDoveCutParaTbl", "EndFaceCutParaTbl",
                              "TapThreadCutParaTbl", "ZezaCutParamTbl"})
        EXPECT_EQ(0, Count(std::string("SELECT count(*) FROM ") + empty)) << empty;
    // Every text column of 60 refuses 61 characters.
    EXPECT_EQ(platform::DB_CONSTRAINT, db_.Execute("INSERT INTO ToolTypeTbl (strToolType) VALUES (?)",
                                                   {platform::DbValue(std::string(61, 'x'))}));
    // A tool id has a tighter limit than the texts of 60: 33 characters are already refused.
    EXPECT_EQ(platform::DB_CONSTRAINT, db_.Execute("INSERT INTO CentreDrillTbl (strToolId) VALUES (?)",
                                                   {platform::DbValue(std::string(33, 'x'))}));
}

TEST_F(ToolDbTest, FreshDatabaseHasTheDefaultLibrariesToolTypesAndMaterials)
{
    std::vector<std::vector<platform::DbValue>> rows;
    ASSERT_EQ(platform::DB_OK, db_.Query("SELECT * FROM ToolManufacturerTbl ORDER BY rowid", {}, rows));
    ASSERT_EQ(2u, rows.size());
    // The third column is the unit of the library, 0 for metric and 1 for inch. The ids 1 and 2
    // are the library numbers that the tool types and tools refer to.
    EXPECT_EQ((std::vector<platform::DbValue>{1LL, "General (mm)", 0LL, "Default tool manufacturer"}), rows[0]);
    EXPECT_EQ((std::vector<platform::DbValue>{2LL, "General (Inch)", 1LL, "Default tool manufacturer"}), rows[1]);

    ASSERT_EQ(platform::DB_OK, db_.Query("SELECT strToolType, lToolClass, dMMSafeHeight, dFeedRatio, nManufacturerId, "
                                         "dInchSafeHeight, nToolTypeId FROM ToolTypeTbl ORDER BY rowid",
                                         {}, rows));
    // Two libraries with 28 tool classes each make 56 tool types, the metric library's first.
    ASSERT_EQ(56u, rows.size());
    for (size_t i = 0; i < 56; ++i) {
        const long library = i < 28 ? 1 : 2;
        // The class starts again at 1 for the second library: i = 27 is class 28 of library 1, and
        // i = 28 is class 1 of library 2.
        const long cls = static_cast<long>(i % 28) + 1;
        // The names come from consecutive strings, 25031 for class 1 up to 25058 for class 28.
        EXPECT_EQ(platform::LoadString(25030 + static_cast<unsigned>(cls)), rows[i][0].AsText());
        EXPECT_EQ(cls, rows[i][1].AsInt());
        // Each type fills only the safe height of its own library's unit, 3.0 in the metric column
        // or 0.1 in the inch column, and the other stays 0.
        EXPECT_EQ(library == 1 ? 3.0 : 0.0, rows[i][2].AsDouble());
        EXPECT_EQ(1.0, rows[i][3].AsDouble());
        EXPECT_EQ(library, rows[i][4].AsInt());
        EXPECT_EQ(library == 1 ? 0.0 : 0.1, rows[i][5].AsDouble());
        // The type ids run on through both libraries, 1 to 56, so class 1 of the inch library has
        // id 29 and not 1.
        EXPECT_EQ(static_cast<long long>(i + 1), rows[i][6].AsInt());
        // Each tool type holds "HSS", then "Carbide".
        std::vector<std::vector<platform::DbValue>> mats;
        db_.Query("SELECT strToolMaterial FROM ToolMaterialTbl WHERE nToolTypeId = ? AND nManufacturerId = ? "
                  "ORDER BY rowid",
                  {rows[i][6], platform::DbValue(library)}, mats);
        // Both entries are read by index next, so the size has to be certain first.
        ASSERT_EQ(2u, mats.size());
        EXPECT_EQ("HSS", mats[0][0].AsText());
        EXPECT_EQ("Carbide", mats[1][0].AsText());
    }
    EXPECT_EQ("Center drill", rows[0][0].AsText());
    EXPECT_EQ("Form tool", rows[55][0].AsText());
    // 56 tool types with two materials each give 112 rows. A material tied to no type would pass
    // the loop above but raise this total.
    EXPECT_EQ(112, Count("SELECT count(*) FROM ToolMaterialTbl"));
}

TEST_F(ToolDbTest, FreshDatabaseHasTheNineteenWorkMaterials)
{
    std::vector<std::vector<platform::DbValue>> rows;
    ASSERT_EQ(platform::DB_OK, db_.Query("SELECT nWPMaterialId, strWorkPiece, dZezaSpCutForce, dGrooveSpCutForce, "
                                         "dDrillSpCutForce, dMillSpCutForce, dMillSpCutFactor FROM WorkPieceTbl "
                                         "ORDER BY rowid",
                                         {}, rows));
    // The ids follow the order of the rows, so material n stands at rows[n - 1]: id 5 at index 4,
    // id 17 at index 16.
    ASSERT_EQ(19u, rows.size());
    // The values follow the SELECT: id, name, the cutting forces for turning, grooving, drilling
    // and milling, then the milling factor.
    EXPECT_EQ((std::vector<platform::DbValue>{1LL, "Cast iron, alloy, medium hardness", 1100.0, 1100.0, 1300.0, 900.0,
                                              0.28}),
              rows[0]);
    EXPECT_EQ((std::vector<platform::DbValue>{5LL, "Non-Fe matls, Al >16% Si, Aluminium bronze, cupro-nickel", 950.0,
                                              950.0, 800.0, 700.0, 0.25}),
              rows[4]);
    EXPECT_EQ((std::vector<platform::DbValue>{17LL, "Titanium based alloys, Ti-6Al-4V", 1675.0, 1675.0, 2600.0,
                                              1400.0, 0.23}),
              rows[16]);
    EXPECT_EQ((std::vector<platform::DbValue>{19LL, "Tool steels, normal, TS 700-900 N/mm2", 3500.0, 3500.0, 2000.0,
                                              2300.0, 0.25}),
              rows[18]);
    // The comparison is exact, so only rows that stored the very value 0.28 are counted.
    EXPECT_EQ(4, Count("SELECT count(*) FROM WorkPieceTbl WHERE dMillSpCutFactor = 0.28"));
}

// One shipped tool to look up: its table, its library (1 metric, 2 inch), its name as stored in
// strToolId, and the columns to compare. Columns not listed are not checked.
struct DefaultToolCase {
    const char* table;
    long library;
    const char* name;
    std::vector<std::pair<const char*, platform::DbValue>> values;
};

// What a shop takes the shipped tools for: drills and taps are right-hand
// (the spindle turns forward for them), a tap's pitch is one of its
// diameter's, a countersink chamfers the library's largest drilled hole
// (Ø25) at 45°, and every bar's cutting corner stands outside its bar, the
// boring bar's small enough to enter a Ø20 bore. (SQL: the table, the
// library's tools the rule holds for, all of them.)
TEST_F(ToolDbTest, ShippedToolsDoWhatAShopTakesThemFor)
{
    // The text in holds goes straight behind WHERE, so it has to be a complete SQL condition on
    // columns of that table. Where a rule concerns one unit only, as with the pitches, the other
    // unit is let through by an OR.
    const struct {
        const char* rule;
        const char* table;
        const char* holds;
    } rules[] = {
        {"right-hand drills", "DrillTbl", "nHand = 1"},
        {"right-hand taps", "TapTbl", "nHand = 1"},
        {"metric pitches", "TapTbl", "bIsUnitsInInch OR (dThreadPitch >= 1 AND dThreadPitch <= 3)"},
        {"90° countersinks", "CounterSinkTbl", "dNoseAngle = 90"},
        {"corner outside the boring bar", "IntZezaTbl", "dTipOffset > dBarDiameter / 2"},
        {"corner outside the grooving bar", "IntGrooveTbl",
         "dTipOffset > dBarDiameter / 2 AND dMaxCutDepth <= dTipOffset - dBarDiameter / 2"},
        {"corner outside the threading bar", "IntThreadTbl", "dTipOffset > dBarDiameter / 2"},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.rule);
        const std::string table = r.table;
        const long all = Count("SELECT count(*) FROM " + table);
        // On an empty table both counts would be 0 and the rule would seem to hold, so there must
        // be at least one tool.
        ASSERT_GT(all, 0);
        // WHERE drops a row whose condition comes out false or NULL, so a tool with an empty
        // column breaks the rule as well.
        EXPECT_EQ(all, Count("SELECT count(*) FROM " + table + " WHERE " + r.holds));
    }
    // A large diameter above 27 leaves more than (27 - 25) / 2 = 1 mm of chamfer on each side of a
    // Ø25 hole, and a small diameter below 25 lets the tip enter it.
    EXPECT_GE(Count("SELECT count(*) FROM CounterSinkTbl WHERE NOT bIsUnitsInInch AND dLargeDiameter > 25 + 2 AND "
                    "dSmallDiameter < 25"),
              1);
    // The metric boring bar enters a Ø20 bore: with its corner on the wall
    // the bar's far side stays inside the bore.
    EXPECT_EQ(1, Count("SELECT count(*) FROM IntZezaTbl WHERE NOT bIsUnitsInInch AND "
                       "dTipOffset + dBarDiameter / 2 <= 20 AND dTipOffset <= 10"));
}

TEST_F(ToolDbTest, FreshDatabaseHasTheDefaultToolsOfEveryTable)
{
    using V = platform::DbValue;
    // The list samples the tools and does not hold them all; the counts after the loop cover the
    // rest. Numbers are in the unit of the tool's library.
    const std::vector<DefaultToolCase> cases = {
        {"CentreDrillTbl", 1, "Center drill B M",
         {{"dTipDiameter", V(5.0)}, {"dTipLength", V(15.0)}, {"dTipAngle", V(25.0)}, {"dShankDiameter", V(30.0)},
          {"dPriChamferAngle", V(90.0)}, {"dSecChamferAngle", V(120.0)}, {"dLengthFromHolderFace", V(100.0)},
          {"nHand", V(1LL)}, {"nDrillType", V(1LL)}}},
        {"CentreDrillTbl", 2, "Center drill A I", {{"dTipDiameter", V(1.0)}, {"nDrillType", V(0LL)}}},
        {"DrillTbl", 1, "Drill 25 dia M", {{"dDiameter", V(25.0)}, {"dFluteLength", V(55.0)}, {"dNoseAngle", V(118.0)}}},
        // Its hand is followed by a blank.
        {"ReamerTbl", 2, "Reamer 2 dia I", {{"dDiameter", V(2.0)}, {"nHand", V(1LL)}}},
        {"TapTbl", 2, "Tap 2 dia I", {{"dThreadPitch", V(0.2222)}, {"dThreadLength", V(7.0)}}},
        {"HoleMillTbl", 1, "Holemill 25 dia M", {{"dFluteLength", V(45.0)}}},
        {"TrepanningCutterTbl", 1, "Trepan 25 dia M",
         {{"dOuterDiameter", V(30.0)}, {"dInnerDiameter", V(15.0)}, {"dLength", V(60.0)}}},
        {"MillBoreTbl", 2, "Bore 3 dia I", {{"dLength", V(8.0)}}},
        {"CounterSinkTbl", 1, "Countersink 25 dia M", {{"dSmallDiameter", V(6.0)}, {"dNoseAngle", V(90.0)}}},
        {"CounterBoreTbl", 1, "Counterbore 25 dia M", {{"nHand", V(1LL)}, {"dShankDiameter", V(15.0)}}},
        {"CombinationToolTbl", 1, "Combination tool 5 steps M", {{"nNumOfSteps", V(5LL)}, {"dStep5Angle", V(140.0)}}},
        {"CombinationToolTbl", 1, "Combination tool 3 steps M",
         {{"nNumOfSteps", V(3LL)}, {"dStep3Diameter", V(90.0)}, {"dStep3Length", V(50.0)},
          {"dLengthFromHolderFace", V(200.0)}, {"nHand", V(1LL)}}},
        {"CombinationToolTbl", 2, "Combination tool 3 steps", {{"nNumOfSteps", V(3LL)}}},
        {"FaceMillTbl", 1, "Face mill 25 dia M", {{"dOutsideDiameter", V(40.0)}, {"nNumTeeth", V(3.0)}}},
        {"SideAndFaceMillTbl", 2, "Side and face mill 3 dia I", {{"dWidth", V(1.8)}, {"nNumTeeth", V(5LL)}}},
        {"EndMillTbl", 2, "End mill dia 1.5 I", {{"dDiameter", V(1.5)}, {"nNumTeeth", V(5LL)}, {"nHand", V(1LL)}}},
        {"BallEndTbl", 1, "Ball nose mill 25 dia M", {{"dFluteLength", V(45.0)}}},
        {"RoundedEndMillTbl", 2, "Round mill 4 dia I", {{"dCornerRadius", V(0.5)}, {"nNumTeeth", V(4LL)}}},
        {"TSlotTbl", 1, "Tslot mill 25 dia M", {{"dWidth", V(8.0)}, {"nNumTeeth", V(4LL)}}},
        {"ThreadMillTbl", 1, "Thread mill multiple M",
         {{"dDiameter", V(30.0)}, {"dThreadLength", V(25.0)}, {"dThreadPitch", V(2.0)},
          {"dLengthFromHolderFace", V(100.0)}, {"dThreadAngle", V(60.0)}, {"nSingleOrMultiple", V(1LL)},
          {"nNumberOfTeeth", V(5LL)}, {"nHand", V(0LL)}}},
        {"ThreadMillTbl", 2, "Thread mill multiple I", {{"dThreadPitch", V(0.01)}}},
        {"ChamferMillTbl", 2, "Chamfer mill 3 dia I", {{"dChamferAngle", V(45.0)}, {"nNumOfTeeth", V(6LL)}}},
        {"DoveTailCutterTbl", 1, "Dove tail 25 dia M", {{"dAngle", V(45.0)}, {"dHeight", V(15.0)}}},
        {"ExtZezaTbl", 1, "Ext turn tool M",
         {{"strISOHolderStyle", V("A")}, {"nInsertShape", V(0LL)}, {"dHolderWidth", V(20.0)},
          {"dHolderLength", V(80.0)}, {"dCuttingAngle", V(91.0)}, {"dToolNoseRadius", V(0.8)},
          {"dToolNoseAngle", V(80.0)}, {"dCuttingLength", V(16.0)}, {"dInscribedCircleDiameter", V(0.0)},
          {"iToolHand", V(0LL)}}},
        {"IntZezaTbl", 2, "Int turn tool I", {{"dTipOffset", V(0.312)}, {"dCutEdgeLength", V(0.2539)}}},
        {"BackBoringTbl", 2, "Back bore tool I",
         {{"strISOBarStyle", V("C")}, {"nInsertShape", V(0LL)}, {"dTipDistanceFromEnd", V(2.0)},
          {"dInscribedCircleDiameter", V(3.0)}}},
        {"FaceGrooveTbl", 2, "Face groove tool I", {{"dMaxGrooveDiaRange", V(20.0)}, {"dMinGrooveDiaRange", V(0.0)}}},
        {"ExtGrooveTbl", 1, "External groove tool M", {{"dToolTipWidth", V(3.1)}}},
        // A parting blade that reaches the axis of a Ø40 bar.
        {"ExtGrooveTbl", 1, "Parting tool 3 M",
         {{"dShankWidth", V(20.0)}, {"dShankLength", V(100.0)}, {"dToolTipWidth", V(3.0)},
          {"dEffectiveCutLength", V(26.0)}, {"dToolNoseRadius", V(0.2)}, {"iToolHand", V(0LL)}}},
        {"DrillTbl", 1, "Drill 8 dia M",
         {{"dDiameter", V(8.0)}, {"dLengthFromHolderFace", V(115.0)}, {"dFluteLength", V(75.0)},
          {"dNoseAngle", V(118.0)}, {"nHand", V(1LL)}}},
        {"DrillTbl", 1, "Drill 10.2 dia M", {{"dDiameter", V(10.2)}}},
        {"TapTbl", 1, "Tap M10 M",
         {{"dDiameter", V(10.0)}, {"dLengthFromHolderFace", V(100.0)}, {"dThreadLength", V(20.0)},
          {"dThreadPitch", V(1.5)}, {"nHand", V(1LL)}}},
        {"IntGrooveTbl", 2, "Internal groove tool I", {{"dTipOffset", V(4.5)}}},
        {"ExtThreadTbl", 1, "External thread tool M", {{"dEffectiveCutDepth", V(3.0)}}},
        {"IntThreadTbl", 1, "Internal thread tool M", {{"dMaxCutDepth", V(3.0)}, {"dTipOffset", V(12.0)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Recordset rs(db_);
        // The filter is the name alone, without the library, so a name has to be unique in its
        // table across both libraries for the count of 1 to hold.
        ASSERT_EQ(platform::DB_OK, rs.Open(c.table, "", {{"strToolId", platform::DbValue(c.name)}}));
        ASSERT_EQ(1, rs.RecordCount());
        EXPECT_EQ(c.library, rs.GetLong("nManufacturerId"));
        // Library 2 and the inch flag have to go together, or an inch tool's numbers would be read
        // as millimetres.
        EXPECT_EQ(c.library == 2, rs.GetBool("bIsUnitsInInch"));
        EXPECT_EQ(0, rs.GetLong("nCoolantType"));
        // The tool type made for this table's class in the same library.
        EXPECT_EQ(1, Count("SELECT count(*) FROM ToolTypeTbl WHERE nToolTypeId = ? AND nManufacturerId = ?",
                           {rs.GetField("nToolTypeId"), platform::DbValue(c.library)}));
        // Only the listed columns are compared, and the trace names the tool while this message
        // names the column.
        for (const auto& [column, value] : c.values)
            EXPECT_EQ(value, rs.GetField(column)) << column;
        // FieldIndex is negative for a column the table does not have. Tables without the cutting
        // factors are passed over here, and no missing field is read.
        if (rs.FieldIndex("dCutSpeedFactorRough") >= 0) {
            EXPECT_EQ(1.0, rs.GetDouble("dFeedRateFactorFinish"));  // factors left unset are 1.0
        }
    }
    // One tool per table and library, two centre drills and thread mills per
    // library, two metric combination tools; no form tools.
    EXPECT_EQ(4, Count("SELECT count(*) FROM CentreDrillTbl"));
    // Two metric combination tools, of 3 and 5 steps, and one inch tool make 3.
    EXPECT_EQ(3, Count("SELECT count(*) FROM CombinationToolTbl"));
    EXPECT_EQ(4, Count("SELECT count(*) FROM ThreadMillTbl"));
    EXPECT_EQ(2, Count("SELECT count(*) FROM ExtZezaTbl"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM FormToolTbl"));
    // The metric library: the usual drill and tap sizes besides the one of
    // each string table block.
    EXPECT_EQ(13, Count("SELECT count(*) FROM DrillTbl WHERE nManufacturerId = 1"));
    EXPECT_EQ(7, Count("SELECT count(*) FROM TapTbl WHERE nManufacturerId = 1"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM DrillTbl WHERE nManufacturerId = 2"));
}

TEST_F(ToolDbTest, TheDatabaseOpensOnlyWithItsPassword)
{
    // The fixture's own connection is closed first, so that the file is opened afresh and the
    // password is what decides.
    db_.Close();
    platform::Database db;
    EXPECT_EQ(platform::DB_WRONG_PASSWORD, db.Open(Path(), ""));
    EXPECT_EQ(platform::DB_WRONG_PASSWORD, db.Open(Path(), "qobtx"));
    EXPECT_EQ(platform::DB_OK, db.Open(Path(), tooldbtest::kPassword));
    db.Close();
    // The password must not stand in the file as readable text. find returns npos when it does not
    // occur.
    EXPECT_EQ(std::string::npos, tavotest::ReadText(Path()).find(tooldbtest::kPassword));

    // OpenToolDatabase takes its password from this source, so a different answer makes it fail on
    // the same file. It returns null and shows message 40750.
    tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return std::string("other"); });
    CToolDatabase connection;
    EXPECT_EQ(nullptr, connection.OpenToolDatabase());
    ASSERT_NE(nullptr, messages_->last());
    EXPECT_EQ(platform::LoadString(40750), messages_->last()->text);
}

TEST(ToolDbOpen, MissingDatabaseIsCreatedOnlyWhenTheCallerSaysYes)
{
    tavotest::TempDir dir;
    tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
    tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return tooldbtest::kPassword; });
    platform::ScopedRecordingMessages messages;
    const std::string path = (dir.path() / "TAVO.mdb").string();
    // The answers are used up in order: No for the first question, Yes for the second.
    tavotest::ScriptedDecisions user{false, true};
    {
        // Nobody to ask, or No: nothing is made.
        CToolDatabase connection;
        // Without a decision callback the missing file is refused and no question is asked. That
        // is why only one question has been recorded after both calls.
        EXPECT_EQ(nullptr, connection.OpenToolDatabase());
        EXPECT_EQ(nullptr, connection.OpenToolDatabase(user.Decision()));
        ASSERT_EQ(1u, user.Asked().size());
        EXPECT_EQ(40104u, user.Asked()[0].stringId);
        // The question has to name the full path, so that the user sees where the file would be
        // made.
        EXPECT_NE(std::string::npos, user.Asked()[0].text.find("in the path " + path + "."));
        EXPECT_EQ(platform::MB_YESNO | platform::MB_ICONQUESTION, user.Asked()[0].type);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    {
        CToolDatabase connection;
        platform::Database* db = connection.OpenToolDatabase(user.Decision());
        ASSERT_NE(nullptr, db);
        // After Yes the same call creates the database and returns it open, with its tables in
        // place.
        EXPECT_EQ(41u, db->TableNames().size());
        EXPECT_EQ(2u, user.Asked().size());
        EXPECT_TRUE(messages->shown().empty());
    }
    // Something that is not a database is left alone.
    std::filesystem::remove(path);
    // The file exists but is no database. The question is only for a missing file, so the count of
    // questions stays at 2 and message 40750 is shown as for a wrong password.
    tavotest::WriteText(path, "no database here");
    CToolDatabase connection;
    EXPECT_EQ(nullptr, connection.OpenToolDatabase(user.Decision()));
    EXPECT_EQ(2u, user.Asked().size());
    ASSERT_NE(nullptr, messages->last());
    EXPECT_EQ(platform::LoadString(40750), messages->last()->text);
    EXPECT_EQ("no database here", tavotest::ReadText(path));
    // The folder and the password source are shared by the whole program, so they are put back for
    // the tests that follow.
    tooldb::ToolDbLocation::SetFolderForTesting(std::string());
    tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
}

// A directory iterator promises no order, so the result can be compared directly only where at
// most one entry is expected, as below.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

TEST(ToolDbCreation, AFaultAnywhereLeavesNoFileAndAnExistingFileIsNotTouched)
{
    tavotest::TempDir dir;
    tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return tooldbtest::kPassword; });
    platform::ScopedRecordingMessages messages;
    const std::string path = (dir.path() / "TAVO.mdb").string();
    // Table definitions, libraries, tool types with their materials and
    // tools, work materials, the password, the commit.
    int failed = 0;
    // Each number places the fault at a different depth of the creation, and the close steps near
    // 290 and above aim at the last phases. A number beyond the last write lets the creation
    // succeed.
    for (int writes : {0, 1, 40, 41, 42, 43, 100, 200, 250, 290, 293, 295, 297, 299}) {
        SCOPED_TRACE(writes);
        platform::Database::InjectWriteFault(writes);
        CDatabaseCreator creator;
        const int created = creator.CreateToolDatabase(path);
        // The fault is switched off before anything is checked, as it would otherwise reach into
        // later writes.
        platform::Database::InjectWriteFault(-1);
        // A creation that got through has to leave just its own file. That file is removed again,
        // because the next round would be refused over an existing one.
        if (created == 1) {
            EXPECT_EQ(std::vector<std::string>{"TAVO.mdb"}, FolderEntries(dir.path()));
            std::filesystem::remove(path);
            continue;
        }
        ++failed;
        // The folder must be entirely empty, which covers a half-made database as well as any
        // temporary file beside it.
        EXPECT_TRUE(FolderEntries(dir.path()).empty());
        messages->clear();
    }
    // At least 10 of the 14 rounds must really have failed. If the fault stopped taking effect,
    // the loop would pass without testing anything.
    EXPECT_GE(failed, 10);
    CDatabaseCreator creator;
    ASSERT_EQ(1, creator.CreateToolDatabase(path));
    EXPECT_EQ(std::vector<std::string>{"TAVO.mdb"}, FolderEntries(dir.path()));
    // The bytes are kept from before the second attempt, so that any change to the existing file
    // shows, even one that leaves it readable.
    const auto before = tavotest::ReadBytes(path);
    EXPECT_EQ(0, creator.CreateToolDatabase(path));
    EXPECT_EQ(before, tavotest::ReadBytes(path));
    tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
}

TEST(ToolDbCreation, EachTableCreatorMakesItsTableAndReportsARefusal)
{
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    platform::Database db;
    ASSERT_EQ(platform::DB_OK, db.Create((dir.path() / "tables.mdb").string()));
    using Creator = int (*)(platform::Database&);
    // The included list is expanded with the macro, so that DrillTbl becomes the pair of the text
    // "DrillTbl" and the address of CreateDrillTbl. A creator added to that list is tested here
    // without further work, provided the schema knows a table of the same name.
    const std::pair<const char*, Creator> creators[] = {
#define TAVO_TOOLDB_CREATOR(Table) {#Table, &Create##Table},
#include "tools/database/ToolDbCreatorList.h"
#undef TAVO_TOOLDB_CREATOR
    };
    for (const auto& [table, create] : creators) {
        SCOPED_TRACE(table);
        ASSERT_EQ(1, create(db));
        // The expected columns come from the schema itself, so this compares the created table
        // with its definition, names and order alike.
        std::vector<std::string> expected;
        for (const auto& column : tooldb::ToolDbSchema::FindToolDbTable(table)->columns)
            expected.push_back(column.name);
        EXPECT_EQ(expected, db.ColumnNames(table));
    }
    // This has to come before the refused creation below, which adds the one message counted
    // there.
    EXPECT_TRUE(messages->shown().empty());
    // A second creation of the same table is refused, reported and answered 0.
    EXPECT_EQ(0, CreateDrillTbl(db));
    EXPECT_EQ(1u, messages->shown().size());
}

TEST(ToolDbCreation, OtherDatabasesGetTheirTablesAndPasswords)
{
    tavotest::TempDir dir;
    tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return tooldbtest::kPassword; });
    platform::ScopedRecordingMessages messages;
    CDatabaseCreator creator;
    const std::string machines = (dir / "MACHINES.mdb").string();
    const std::string study = (dir / "TIMESTUDY.mdb").string();
    const std::string standards = (dir / "MACHSTD.mdb").string();
    // These three creators each make a file of their own in the same folder, and the checks below
    // open them one after the other through a single Database object.
    ASSERT_EQ(1, creator.CreateMachinesDatabase(machines));
    ASSERT_EQ(1, creator.CreateTimeStudyDatabase(study));
    ASSERT_EQ(1, creator.CreateMachineStandardsDatabase(standards));

    platform::Database db;
    EXPECT_EQ(platform::DB_WRONG_PASSWORD, db.Open(machines, "x"));
    ASSERT_EQ(platform::DB_OK, db.Open(machines, tooldbtest::kPassword));
    EXPECT_EQ((std::vector<std::string>{"Selected Machines", "Configured machines"}), db.TableNames());
    // The machine id is the last column in one table and the first in the other, so code that goes
    // by position cannot treat the two alike.
    EXPECT_EQ("nMachineId", db.ColumnNames("Selected Machines").back());
    EXPECT_EQ("nMachineId", db.ColumnNames("Configured machines").front());
    // Only the output folder may hold empty text.
    EXPECT_EQ(platform::DB_OK, db.Execute("INSERT INTO \"Selected Machines\" (strMachineName, strOutputFolder) "
                                          "VALUES (?, ?)",
                                          {platform::DbValue("M1"), platform::DbValue("")}));
    // The machine name refuses the empty text that the output folder has just accepted.
    EXPECT_EQ(platform::DB_CONSTRAINT,
              db.Execute("INSERT INTO \"Selected Machines\" (strMachineName) VALUES (?)", {platform::DbValue("")}));

    // An arbitrary text opens the time study database, while the other two answer
    // DB_WRONG_PASSWORD to a wrong one.
    ASSERT_EQ(platform::DB_OK, db.Open(study, "any password at all"));
    EXPECT_EQ(std::vector<std::string>{"Operation"}, db.TableNames());
    EXPECT_EQ(28u, db.ColumnNames("Operation").size());

    EXPECT_EQ(platform::DB_WRONG_PASSWORD, db.Open(standards, ""));
    ASSERT_EQ(platform::DB_OK, db.Open(standards, tooldbtest::kPassword));
    EXPECT_EQ((std::vector<std::string>{"StdMachTbl", "ThreadTbl"}), db.TableNames());
    EXPECT_EQ(6u, db.ColumnNames("ThreadTbl").size());
    // The ISO metric coarse and fine threads are shipped, for bolts and nuts:
    // four types, a row per pitch of each series (22 coarse, 12 fine).
    for (const auto& [table, count] : {std::pair<const char*, std::size_t>{"StdMachTbl", 4},
                                       std::pair<const char*, std::size_t>{"ThreadTbl", 68}}) {
        // Both series come once for bolts and once for nuts, which gives 2 * 2 = 4 types and 2 *
        // (22 + 12) = 68 rows.
        std::vector<std::vector<platform::DbValue>> rows;
        ASSERT_EQ(platform::DB_OK, db.Query(std::string("SELECT * FROM ") + table, {}, rows));
        EXPECT_EQ(rows.size(), count) << table;
    }
    EXPECT_TRUE(messages->shown().empty());
    tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
}

TEST(ToolDbCreation, ACommaDecimalLocaleDoesNotChangeTheStoredNumbers)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // setlocale returns a pointer to storage that its next call may overwrite, so the name is
    // copied before the locale changes.
    const std::string saved = previous ? previous : "C";
    // Systems spell the locale name differently, so both forms are tried. A failed setlocale
    // changes nothing, so the skip has no locale to put back.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    tavotest::TempDir dir;
    tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return tooldbtest::kPassword; });
    platform::ScopedRecordingMessages messages;
    CDatabaseCreator creator;
    const std::string path = (dir / "TAVO.mdb").string();
    // Only the creation runs with the decimal comma. Under it, C functions such as printf write
    // 0.312 as 0,312 and strtod stops at the point, which would alter the numbers on their way
    // into the tables.
    const int created = creator.CreateToolDatabase(path);
    // The locale goes back before the ASSERT, which would leave the test at once on a failure and
    // pass the comma on to later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(1, created);
    platform::Database db;
    ASSERT_EQ(platform::DB_OK, db.Open(path, tooldbtest::kPassword));
    // The values are compared exactly, so a number cut at the decimal point, such as 0 for 0.312,
    // would not be found. The three queries take fractions from tools and from work materials.
    EXPECT_EQ(1, tooldbtest::Count(db, "SELECT count(*) FROM IntZezaTbl WHERE dTipOffset = 0.312 AND "
                                       "dCutEdgeLength = 0.2539"));
    EXPECT_EQ(1, tooldbtest::Count(db, "SELECT count(*) FROM TapTbl WHERE dThreadPitch = 0.2222"));
    EXPECT_EQ(1, tooldbtest::Count(db, "SELECT count(*) FROM WorkPieceTbl WHERE dMillSpCutFactor = 0.23"));
    tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
}

}  // namespace detail_tooldbcreate_test
