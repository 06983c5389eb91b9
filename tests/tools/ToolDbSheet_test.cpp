// Reading a tool into the tool selection's sheet: every column reaches the
// field of its tool parameter, and the default tools read as their entries say.
#include "ToolDbTestFixture.h"

#include "platform/base/StringTable.h"
#include "tools/database/ToolSheetFields.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTableInfo.h"

#include <functional>

using platform::DbValue;
using tooldbtest::ToolDbTest;

namespace detail_tooldbsheet_test {

// Goes by the columns the database really has, so a column added to a tool table without a sheet
// field fails here. ColumnToSheet returns 1 when it placed the value and 0 when the column has no
// field.
TEST_F(ToolDbTest, EveryToolColumnHasASheetFieldButNamesIdsUnitsAndFactors)
{
    for (const auto& info : tooldb::ToolTableInfo::All()) {
        for (const auto& column : db_.ColumnNames(info.table)) {
            tooldb::ToolSheetFields sheet;
            // Five columns are excluded by their exact names, the factors by a substring:
            // dCutSpeedFactorRough, for example, is caught by "Factor".
            const bool excluded = column == "nToolId" || column == "nToolTypeId" || column == "strToolId" ||
                                  column == "nManufacturerId" || column == "bIsUnitsInInch" ||
                                  column.find("Factor") != std::string::npos;
            EXPECT_EQ(excluded ? 0 : 1, CToolTable::ColumnToSheet(info.toolClass, column, DbValue(1.0), sheet))
                << info.table << "." << column;
        }
    }
}

// The tool class serves twice: it picks the table and is passed as the tool type id, which works
// because the two numbers agree in library 1.
struct SheetCase {
    int toolClass;
    const char* tool;  // a default tool of library 1
    std::function<void(const tooldb::ToolSheetFields&)> check;
};

TEST_F(ToolDbTest, DefaultToolsReadIntoTheSheetFieldsOfTheirParameters)
{
    // The checks capture this string by reference, so it has to live until the loop over the cases
    // is done.
    const std::string modify = platform::LoadString(25077);
    const SheetCase cases[] = {
        {1, "Center drill B M",
         [&](const tooldb::ToolSheetFields& s) {
             EXPECT_EQ(5.0, s.diameter);  // the tip diameter
             EXPECT_EQ(25.0, s.noseAngle);  // the tip angle
             EXPECT_EQ(15.0, s.tipLength);
             EXPECT_EQ(120.0, s.secondaryChamferAngle);
             EXPECT_EQ(1, s.centreDrillForm);
             // The value -7 is preset in the loop below, so finding it again proves that the read
             // left the field alone. The tap in the next case overwrites it with 1.
             EXPECT_EQ(-7, s.toolHand);  // only a tap sets the built tool's hand
             EXPECT_EQ("unchanged", s.caption);
         }},
        {4, "Tap 25 dia M",
         [&](const tooldb::ToolSheetFields& s) {
             EXPECT_EQ(1.5, s.threadPitch);
             EXPECT_EQ(45.0, s.threadLength);
             EXPECT_EQ(1, s.hand);
             EXPECT_EQ(1, s.toolHand);
         }},
        {10, "Combination tool 3 steps M",
         [&](const tooldb::ToolSheetFields& s) {
             // The step arrays count from 0, so index 2 is the third and last step of this tool.
             EXPECT_EQ(90.0, s.stepDiameter[2]);
             EXPECT_EQ(50.0, s.stepLength[2]);
             EXPECT_EQ(60.0, s.stepAngle[2]);
             EXPECT_EQ(3, s.numberOfSteps);
             EXPECT_EQ(1, s.hand);
         }},
        {11, "Face mill 25 dia M",
         [&](const tooldb::ToolSheetFields& s) {
             EXPECT_EQ(40.0, s.outsideDiameter);
             EXPECT_EQ(3, s.numberOfTeeth);  // kept in a Double column
             EXPECT_EQ(-1.0, s.diameter);    // a face mill has none
         }},
        {17, "Thread mill multiple M",
         [&](const tooldb::ToolSheetFields& s) {
             EXPECT_EQ(5, s.numberOfTeeth);
             EXPECT_EQ(1, s.singleOrMultiple);
             EXPECT_EQ(60.0, s.threadAngle);
         }},
        {20, "Ext turn tool M",
         [&](const tooldb::ToolSheetFields& s) {
             EXPECT_EQ("A", s.holderStyle);
             EXPECT_EQ(20.0, s.holderWidth);
             EXPECT_EQ(80.0, s.holderLength);
             EXPECT_EQ(91.0, s.approachAngle);
             EXPECT_EQ(0.8, s.noseRadius);
             EXPECT_EQ(16.0, s.cuttingEdgeLength);
             // Reading a turning tool replaces the caption, whereas the center drill above keeps
             // the preset "unchanged".
             EXPECT_EQ(modify, s.caption);
         }},
        {23, "Face groove tool M",
         [&](const tooldb::ToolSheetFields& s) {
             EXPECT_EQ(20.0, s.holderWidth);
             EXPECT_EQ(5.0, s.toolTipWidth);
             EXPECT_EQ(12.0, s.maxCuttingDepth);
             EXPECT_EQ(0.4, s.cornerRadius);
             EXPECT_EQ(1000.0, s.maxGrooveDiameter);
         }},
        {27, "Internal thread tool M",
         [&](const tooldb::ToolSheetFields& s) {
             EXPECT_EQ(16.0, s.holderWidth);  // the bar's diameter
             EXPECT_EQ(100.0, s.holderLength);
             EXPECT_EQ(3.0, s.maxThreadDepth);
             EXPECT_EQ(12.0, s.tipOffset);
             // The loop presets 3, so this 0 must have come from the tool's row.
             EXPECT_EQ(0, s.coolant);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        CToolTable table(c.toolClass);
        const std::string sql = "SELECT nToolId FROM " + table.Info().table + " WHERE strToolId = ?";
        // Count returns the number a query yields, which here is the tool's id and not a number of
        // rows.
        const long id = Count(sql, {DbValue(std::string(c.tool))});
        // Stops here if the default tool is not found by name, before its id is used for a read.
        ASSERT_GT(id, 0);
        tooldb::ToolSheetFields sheet;
        // These presets let the checks tell a field that was read from one that was not touched.
        sheet.toolHand = -7;
        sheet.diameter = -1.0;
        sheet.coolant = 3;
        sheet.caption = "unchanged";
        ASSERT_EQ(1, table.ReadToolToSheet(sheet, 1, c.toolClass, id));
        c.check(sheet);
    }
}

TEST_F(ToolDbTest, ASheetReadOfAnotherLibraryOrToolTypeChangesNothing)
{
    CToolTable drills(2);
    const long id = Count("SELECT nToolId FROM DrillTbl WHERE strToolId = 'Drill 25 dia M'");
    tooldb::ToolSheetFields sheet;
    sheet.diameter = -1.0;
    // The id is right in both failing calls. First the library is wrong (2 for 1), then the tool
    // type (3 for 2), so the id alone does not select a tool.
    EXPECT_EQ(0, drills.ReadToolToSheet(sheet, 2, 2, id));
    EXPECT_EQ(0, drills.ReadToolToSheet(sheet, 1, 3, id));
    EXPECT_EQ(-1.0, sheet.diameter);
    // The same accessor still reads the row after two misses, so a failed read does not spoil it
    // for the next one.
    EXPECT_EQ(1, drills.ReadToolToSheet(sheet, 1, 2, id));
    EXPECT_EQ(25.0, sheet.diameter);
    EXPECT_EQ(118.0, sheet.noseAngle);
}

}  // namespace detail_tooldbsheet_test
