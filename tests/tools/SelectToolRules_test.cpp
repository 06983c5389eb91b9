/*
 * Checks which tools a command offers for selection, how a tool turns into a row of cells, and
 * when a tool may leave the list. The class rules are probed number by number through
 * SuitableClasses and compared as whole sets. The row tests pass borrowed pointers to local tools
 * into BuildSelectToolRows, while the removal test hands over a vector that owns its tools,
 * because RemoveUnusedTool shrinks it.
 */
#include "tools/model/SelectToolRules.h"

#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolExtGroove.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Probing 0 to 30 goes past both ends of the classes expected below, 1 to 28, so a rule that lets
// a number outside them through shows up as an extra member.
std::set<int> SuitableClasses(int command, int kind = 12)
{
    std::set<int> classes;
    for (int c = 0; c <= 30; ++c)
        if (toolselection::IsToolClassSuitable(command, kind, c))
            classes.insert(c);
    return classes;
}

}  // namespace

TEST(SelectToolRules, SuitableClassesByCommand)
{
    const struct {
        int command;
        std::set<int> classes;
    } cases[] = {
        {20065, {2, 21}}, {20066, {13}}, {20067, {9, 28}}, {20068, {2, 8, 28}}, {20082, {1, 2, 3, 5, 6, 28}},
        {20083, {2, 28}}, {20084, {2, 28}}, {20085, {3, 5, 28}}, {20086, {4, 28}}, {20087, {7, 28}},
        {20092, {17}}, {20093, {13, 14, 15, 28}}, {20094, {11, 13, 28}}, {20095, {11, 13, 14, 15, 18, 19, 28}},
        {20103, {12, 16, 28}}, {20104, {16, 19, 28}}, {20105, {18, 28}}, {20106, {2, 5, 13, 28}},
        {20107, {10, 28}}, {20114, {13, 14, 15, 28}}, {20115, {13}}, {20171, {20, 21, 22, 28}},
        {20172, {20, 21, 22, 28}}, {20173, {20, 21, 22, 28}}, {20174, {20, 21, 22, 28}},
        {20175, {20, 21, 22, 28}}, {20176, {23, 24, 25, 28}}, {20177, {23, 24, 25, 28}}, {20178, {26, 27, 28}},
        {20207, {20, 21, 22, 28}}, {20208, {20, 21, 22, 28}}, {20209, {20, 21, 22, 28}},
        {20233, {23, 24, 25, 28}}, {20329, {11, 13, 14, 15, 18, 19, 28}}, {20436, {1, 2}}, {20437, {11, 13}},
        {20000, {}},
    };
    // Comparing whole sets catches a class too many as well as one missing. Command 20000 expects
    // the empty set, as a command without a tool list.
    for (const auto& c : cases)
        EXPECT_EQ(SuitableClasses(c.command), c.classes) << c.command;

    // For command 20191 the kind decides: 12 gives classes 1 to 6 and 20 to 28, 11 gives 1 to 19,
    // and 13 gives none. Class 28 belongs to the first set only.
    std::set<int> lathe = {1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    EXPECT_EQ(SuitableClasses(20191, 12), lathe);
    std::set<int> mill;
    for (int c = 1; c <= 19; ++c)
        mill.insert(c);
    EXPECT_EQ(SuitableClasses(20191, 11), mill);
    EXPECT_TRUE(SuitableClasses(20191, 13).empty());
    EXPECT_EQ(toolselection::ListFamilyFor(20000), toolselection::ToolListFamily::None);
    EXPECT_EQ(toolselection::ListFamilyFor(20178), toolselection::ToolListFamily::Threading);
}

TEST(SelectToolRules, TurnedExternalToolsAreLeftOutOfContourAndFinishTurn)
{
    platform::ScopedRecordingMessages messages;
    CToolExtZeza upright, turned90, turnedMinus90;
    upright.nToolNumber = 1;
    turned90.nToolNumber = 2;
    turned90.dRotationAngle = 90.0;
    turnedMinus90.nToolNumber = 3;
    turnedMinus90.dRotationAngle = -90.0;
    const std::vector<const CToolData*> tools = {&upright, &turned90, &turnedMinus90};
    // A quarter turn either way drops the tool for these three commands, so of the three only the
    // upright one is left.
    for (int command : {20208, 20207, 20174}) {
        const auto rows = toolselection::BuildSelectToolRows(tools, command, 12, {});
        ASSERT_EQ(rows.size(), 1u) << command;
        EXPECT_EQ(rows[0].toolNumber, 1);
    }
    // Command 20171 accepts the same class but does not look at the rotation, so all three tools
    // stay.
    EXPECT_EQ(toolselection::BuildSelectToolRows(tools, 20171, 12, {}).size(), 3u);
}

TEST(SelectToolRules, RowsNameTheIdsAndShowTheFamilyColumns)
{
    platform::ScopedRecordingMessages messages;
    CToolExtGroove groove;
    groove.nToolNumber = 7;
    groove.strToolId = "G3";
    groove.nManufacturerId = 5;  // no such library: the cell stays empty
    groove.iToolHand = 2;
    CToolDrill drill;
    drill.nToolNumber = 8;
    toolselection::ToolNameLookup names;
    // Only id 1 has a name here. The groove's id 5 gets an empty text, which must give an empty
    // cell and not a missing one, or the later cells would shift.
    names.manufacturer = [](long id) { return id == 1 ? std::string("Lib") : std::string(); };
    names.toolType = [](long) { return std::string("Type"); };
    // The drill comes first in the input but its class is not among those of 20176, so the single
    // row is the groove's.
    const auto rows = toolselection::BuildSelectToolRows({&drill, &groove}, 20176, 12, names);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].toolNumber, 7);
    // Cells belong to columns by position, so a row needs as many cells as its family has columns.
    ASSERT_EQ(rows[0].cells.size(), toolselection::ColumnsFor(toolselection::ToolListFamily::Grooving).size());
    EXPECT_EQ(rows[0].cells[0], "G3");
    EXPECT_EQ(rows[0].cells[1], "");
    EXPECT_EQ(rows[0].cells[2], "Type");
    EXPECT_EQ(rows[0].cells.back(), "Left");  // hand 2 of a grooving tool
}

TEST(SelectToolRules, AToolThatIsUsedIsNotRemoved)
{
    std::vector<std::unique_ptr<CToolData>> tools;
    tools.push_back(std::make_unique<CToolDrill>());
    tools.back()->nToolNumber = 1;
    // A use count above zero is what blocks the removal of tool 1 below.
    tools.back()->IncrementUseCount();
    tools.push_back(std::make_unique<CToolDrill>());
    tools.back()->nToolNumber = 2;
    // The refusal must leave both tools in place. Number 9 matches no tool, and number 2 is
    // unused, so it goes and the vector shrinks to tool 1.
    EXPECT_EQ(toolselection::RemoveUnusedTool(tools, 1), toolselection::RemoveToolResult::InUse);
    EXPECT_EQ(tools.size(), 2u);
    EXPECT_EQ(toolselection::RemoveUnusedTool(tools, 9), toolselection::RemoveToolResult::NotFound);
    EXPECT_EQ(toolselection::RemoveUnusedTool(tools, 2), toolselection::RemoveToolResult::Removed);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0]->nToolNumber, 1);
}
