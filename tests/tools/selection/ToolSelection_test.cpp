// The tool selection's rules and the sheet's data: numbers, the OK checks,
// the hand rules, the pictures' fits, defaults and the hand-out of the tool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/MessageService.h"
#include "platform/services/Recordset.h"
#include "tools/ToolDbTestFixture.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "tools/selection/CToolSheetData.h"
#include "tools/selection/ToolSheetMakers.h"
#include "tools/selection/ToolSheetRules.h"

namespace ts = toolselection;

namespace detail_toolSelectionTest {

// Each row reads index, tool number, length offset, diameter offset. The second row holds the
// largest value in every column (7, 5, 9), and the tests count on that: a new sheet starts at 8, 6
// and 10, and 7 and 5 serve as the numbers already taken.
std::vector<ts::DocumentTool> Tools()
{
    return {{1, 3, 3, 3}, {2, 7, 5, 9}};
}

// The rear and front change points differ in both X and Z, so a sheet that took the wrong turret's
// pair would show it. Turret position 1 goes with the rear pair, 100 and 350.
ts::SheetSetUp RearSetUp()
{
    ts::SheetSetUp setUp;
    setUp.turretPosition = 1;
    setUp.rearToolChangeX = 100.0;
    setUp.rearToolChangeZ = 350.0;
    setUp.frontToolChangeX = -100.0;
    setUp.frontToolChangeZ = 300.0;
    return setUp;
}

// A sheet with a working external turning tool, ready for OK.
std::unique_ptr<ts::CToolSheetData> ReadySheet()
{
    // The sheet starts with the free numbers 8 and 6 on the rear turret at X 100. A test can then
    // break one rule at a time and know which check answered.
    auto data = std::make_unique<ts::CToolSheetData>(20171, 12, RearSetUp(), Tools());
    data->m_nToolClass = 20;
    data->CreateWorkingTool();
    data->block.hand = 0;
    return data;
}

// The makers look cutting data up: a fresh database of the test's own.
class ToolMakerTest : public tooldbtest::ToolDbTest {};

}  // namespace detail_toolSelectionTest

using ToolMakerTest = detail_toolSelectionTest::ToolMakerTest;

TEST(ToolSelectionRules, ClassesDefaultsAndImagesByOperationKind)
{
    // The vectors are compared element by element, so the order of the classes counts as well as
    // their set. The list for 20082 is deliberately not ascending: 5 comes before 3.
    EXPECT_EQ(ts::AllowedToolClasses(20171), (std::vector<int>{20, 21, 22, 28}));
    EXPECT_EQ(ts::AllowedToolClasses(20082), (std::vector<int>{1, 2, 5, 3, 6}));
    EXPECT_EQ(ts::AllowedToolClasses(20191).size(), 15u);
    // A kind the rules do not know gives an empty list, not an error.
    EXPECT_TRUE(ts::AllowedToolClasses(12345).empty());
    EXPECT_EQ(ts::FormBaseClasses(20178), (std::vector<unsigned>{26, 27}));
    EXPECT_EQ(ts::DefaultsKindOf(20171), 80);
    EXPECT_EQ(ts::DefaultsKindOf(20191), 52);
    EXPECT_EQ(ts::DefaultsKindOf(20436), 96);
    // -1 means that the class has no picture. For the two classes below, the image is the class
    // plus 56: 20 gives 76 and 28 gives 84.
    EXPECT_EQ(ts::GetToolClassImage(9), -1);
    EXPECT_EQ(ts::GetToolClassImage(20), 76);
    EXPECT_EQ(ts::GetToolClassImage(28), 84);
    EXPECT_EQ(ts::SheetHelpContext(20208), 134181u);
    EXPECT_EQ(ts::SheetHelpContext(20177), 134329u);
}

TEST(ToolSelectionRules, HandsSpindleAndMounting)
{
    // Effective hand: external turning by the parity of hand, mounting, turret.
    EXPECT_EQ(ts::ComputeEffectiveHand(0, 0, 0, 20), 1);
    // For class 20 an even sum of hand, mounting and turret gives 1 and an odd sum gives 0. Here 0
    // + 1 + 0 is odd, so the result is 0; the call above sums to 0 and gives 1.
    EXPECT_EQ(ts::ComputeEffectiveHand(0, 1, 0, 20), 0);
    // With class 21 the mounting does not change the result: this call and the next differ only
    // there, and both give 0.
    EXPECT_EQ(ts::ComputeEffectiveHand(1, 0, 1, 21), 0);
    EXPECT_EQ(ts::ComputeEffectiveHand(1, 1, 1, 21), 0);
    EXPECT_EQ(ts::ComputeEffectiveHand(1, 0, 1, 2), 1);
    EXPECT_EQ(ts::ComputeEffectiveHand(1, 0, 0, 13), 1);
    // Turret value 2 stands outside the parity rule and comes back as the result itself. The
    // mounting check below also lets it through, although 0 + 0 + 2 is even.
    EXPECT_EQ(ts::ComputeEffectiveHand(0, 0, 2, 20), 2);
    // Internal tools: hand + mounting + turret must be odd.
    EXPECT_EQ(ts::IsValidHandMounting(0, 0, 0, 21), 0);
    EXPECT_EQ(ts::IsValidHandMounting(0, 1, 0, 21), 1);
    EXPECT_EQ(ts::IsValidHandMounting(0, 0, 0, 20), 1);
    EXPECT_EQ(ts::IsValidHandMounting(0, 0, 2, 22), 1);
    // The spindle question: hole tools may go on, milling tools may be set right.
    EXPECT_EQ(ts::CheckSpindleForHand(2, 1, 1), 0);
    // The three results steer ValidateSelection: 1 asks nothing, 0 asks whether to go on with the
    // direction as it is, and -1 offers to change the direction to the one SpindleDirectionForHand
    // gives.
    EXPECT_EQ(ts::CheckSpindleForHand(13, 1, 1), -1);
    EXPECT_EQ(ts::CheckSpindleForHand(20, 1, 1), 1);
    EXPECT_EQ(ts::CheckSpindleForHand(2, 2, 1), 1);
    EXPECT_EQ(ts::SpindleDirectionForHand(1), 0);
    // Derived spindle: turning tools by mounting and turret, hole tools by hand.
    EXPECT_EQ(ts::DeriveSpindleDirection(20, 0, 0, 1, 0), 1);
    EXPECT_EQ(ts::DeriveSpindleDirection(20, 0, 0, 0, 1), 0);
    EXPECT_EQ(ts::DeriveSpindleDirection(2, 0, 0, 0, 0), 1);
    EXPECT_EQ(ts::DeriveSpindleDirection(2, 2, 0, 0, 0), 0);
    // With -1 in the third place no direction is worked out and the last argument, 2, comes back.
    // In the two class 20 calls above the last argument is not returned: 0 gives 1, and 1 gives 0.
    EXPECT_EQ(ts::DeriveSpindleDirection(20, 0, -1, 0, 2), 2);
    EXPECT_EQ(ts::SpindleClipStringId(0), 25526u);
    EXPECT_EQ(ts::SpindleClipStringId(1), 25535u);
    EXPECT_EQ(ts::SpindleClipStringId(2), 25527u);
}

TEST(ToolSelectionRules, HolderStyleIndex)
{
    EXPECT_EQ(ts::HolderStyleIndex(20, "P"), 19);
    // The whole holder code may be passed, not just one letter. The C inside MCLNL does not decide
    // the index, since C alone gives 2 and this gives 11.
    EXPECT_EQ(ts::HolderStyleIndex(20, "MCLNL"), 11);
    EXPECT_EQ(ts::HolderStyleIndex(20, ""), 19);
    EXPECT_EQ(ts::HolderStyleIndex(20, "C"), 2);
    // The index belongs to the class's own list, so a position found for class 20 must not be
    // reused for 21 or 22.
    EXPECT_EQ(ts::HolderStyleIndex(21, "S"), 6);
    EXPECT_EQ(ts::HolderStyleIndex(21, "F"), 0);
    EXPECT_EQ(ts::HolderStyleIndex(22, "U"), 5);
}

// A tool's picture has a margin on every side (a tenth of the larger size),
// so no edge of the window cuts the outline.
TEST(ToolSelectionRules, PictureFits)
{
    struct Case {
        double maxX, maxY, minX, minY;
        double expectMinX, expectMinY, expectMaxX, expectMaxY;
    };
    // Row one is 40 by 40, so the margin is 4. Row two is 40 by 10 and still gets 4 on its short
    // side. Row three is 10 by 50, margin 5: X runs from -15 - 5 = -20 to -5 + 5 = 0. Row four is
    // a single point with no size to take a tenth of, and gets a margin of 1, so the window never
    // shrinks to nothing.
    for (const Case& c : {Case{40.0, 30.0, 0.0, -10.0, -4.0, -14.0, 44.0, 34.0},
                          Case{40.0, 10.0, 0.0, 0.0, -4.0, -4.0, 44.0, 14.0},
                          Case{-5.0, 60.0, -15.0, 10.0, -20.0, 5.0, 0.0, 65.0},
                          Case{3.0, 3.0, 3.0, 3.0, 2.0, 2.0, 4.0, 4.0}}) {
        // The maxima go in before the minima, while the expected values list the minima first;
        // swapping them would turn the window inside out.
        const auto l = ts::FitToolPicture(c.maxX, c.maxY, c.minX, c.minY);
        EXPECT_DOUBLE_EQ(l.minX, c.expectMinX);
        EXPECT_DOUBLE_EQ(l.minY, c.expectMinY);
        EXPECT_DOUBLE_EQ(l.maxX, c.expectMaxX);
        EXPECT_DOUBLE_EQ(l.maxY, c.expectMaxY);
        // The depth is the same for every row, whatever the outline's size.
        EXPECT_DOUBLE_EQ(l.minZ, -100.0);
        EXPECT_DOUBLE_EQ(l.maxZ, 100.0);
    }
}

TEST(ToolSheetData, NumbersFollowTheDocumentsTools)
{
    // With no tools in the document all three numbers start at 1.
    ts::CToolSheetData none(20171, 12, detail_toolSelectionTest::RearSetUp(), {});
    EXPECT_EQ(none.toolNumber, 1);
    EXPECT_EQ(none.lengthOffset, 1);
    EXPECT_EQ(none.diameterOffset, 1);
    ts::CToolSheetData data(20171, 12, detail_toolSelectionTest::RearSetUp(),
                            detail_toolSelectionTest::Tools());
    // Each number is one above the largest in its own column: 7 + 1, 5 + 1 and 9 + 1. The three
    // series run separately and need not agree.
    EXPECT_EQ(data.toolNumber, 8);
    EXPECT_EQ(data.lengthOffset, 6);
    EXPECT_EQ(data.diameterOffset, 10);
    EXPECT_DOUBLE_EQ(data.toolChangeX, 100.0);
    EXPECT_DOUBLE_EQ(data.toolChangeZ, 350.0);
}

TEST(ToolSheetData, OkChecksInTheirOrder)
{
    const auto tools = detail_toolSelectionTest::Tools();
    struct Case {
        int toolNumber, lengthOffset, turret;
        double toolChangeX;
        unsigned message;
    };
    // Each refused row breaks a single rule and leaves the other values acceptable, so the message
    // points to one check. The last row expects 0, which means passed: X exactly 0 is still
    // allowed at the front turret.
    const Case cases[] = {
        {8, 5, 1, 100.0, 40689},   // a length offset another tool has
        {7, 6, 1, 100.0, 40691},   // a tool number another tool has
        {8, 6, 0, 0.001, 40894},   // front turret beyond X 0
        {8, 6, 1, -0.001, 40156},  // rear turret below X 0
        {8, 6, 0, 0.0, 0},
    };
    for (const Case& c : cases) {
        // Every row gets a fresh sheet, because ValidateSelection is not read-only: it can change
        // the spindle direction and let go of the tool copy.
        auto data = detail_toolSelectionTest::ReadySheet();
        data->toolNumber = c.toolNumber;
        data->lengthOffset = c.lengthOffset;
        data->turretPosition = c.turret;
        data->toolChangeX = c.toolChangeX;
        EXPECT_EQ(data->ValidateSelection(tools).messageId, c.message) << c.toolNumber;
    }
    // Centre drilling with a point angle of 180 is refused.
    ts::CToolSheetData centre(20436, 12, detail_toolSelectionTest::RearSetUp(), {});
    centre.m_nToolClass = 2;
    centre.CreateWorkingTool();
    centre.block.noseAngle = 180.0;
    EXPECT_EQ(centre.ValidateSelection({}).messageId, 40875u);
    // The limit itself is refused and anything just under it is accepted, hence 180.0 above and
    // 179.9 here.
    centre.block.noseAngle = 179.9;
    centre.block.hand = 2;
    EXPECT_TRUE(centre.ValidateSelection({}).Passed());
}

TEST(ToolSheetData, SpindleQuestionsAndInternalMounting)
{
    ts::CToolSheetData drill(20082, 12, detail_toolSelectionTest::RearSetUp(), {});
    drill.m_nToolClass = 2;
    drill.CreateWorkingTool();
    // Hand 1 calls for spindle direction 0, so direction 1 on the next line is the mismatch that
    // raises the question.
    drill.block.hand = 1;
    drill.spindleDirection = 1;
    std::vector<unsigned> asked;
    // The callback stands in for the message box: it notes the id it was asked and gives a fixed
    // answer. Both callbacks write to the same list, so the order of the questions can be checked
    // at the end.
    auto no = [&](unsigned id) { asked.push_back(id); return platform::IDNO; };
    // Answering No stops the OK without a further message, so the result is kSilentStop and not a
    // message number.
    EXPECT_EQ(drill.ValidateSelection({}, no).messageId, ts::SheetCheck::kSilentStop);
    auto yes = [&](unsigned id) { asked.push_back(id); return platform::IDYES; };
    EXPECT_TRUE(drill.ValidateSelection({}, yes).Passed());
    // For a drill, Yes means going on with the mismatch; the direction stays at 1.
    EXPECT_EQ(drill.spindleDirection, 1);
    ts::CToolSheetData mill(20106, 12, detail_toolSelectionTest::RearSetUp(), {});
    mill.m_nToolClass = 13;
    mill.CreateWorkingTool();
    mill.block.hand = 1;
    mill.spindleDirection = 1;
    EXPECT_TRUE(mill.ValidateSelection({}, yes).Passed());
    // For a milling tool, Yes means correcting it: hand 1 turns the direction from 1 to 0.
    EXPECT_EQ(mill.spindleDirection, 0);
    // The drill's question appears twice, once for No and once for Yes, followed by the milling
    // tool's own question.
    EXPECT_EQ(asked, (std::vector<unsigned>{50226, 50226, 40854}));
    ts::CToolSheetData bar(20171, 12, detail_toolSelectionTest::RearSetUp(), {});
    bar.m_nToolClass = 21;
    bar.CreateWorkingTool();
    bar.block.hand = 0;
    bar.toolMounting = 0;
    bar.turretPosition = 0;
    // The set-up's X of 100 would lie beyond X 0 for the front turret and could be refused for
    // that reason. Zero is valid for both turrets, so only the mounting rule is left to answer.
    bar.toolChangeX = 0.0;
    EXPECT_EQ(bar.ValidateSelection({}).messageId, 40745u);
    // Hand 0, mounting 0 and turret 0 add up to an even 0 and are refused; turret 1 makes the sum
    // odd and the same bar passes.
    bar.turretPosition = 1;
    EXPECT_TRUE(bar.ValidateSelection({}).Passed());
}

TEST_F(ToolMakerTest, ModifyKeepsItsOwnNumbersAndTheCopyUntilOkPasses)
{
    auto tool = std::make_unique<CToolExtZeza>();
    // Index, number and length offset match the second row of Tools(). The sheet must leave out
    // the row with its own index, or an unchanged tool would clash with itself.
    tool->nToolIndex = 2;
    tool->nToolNumber = 7;
    tool->nLengthOffset = 5;
    tool->nTurretPosition = 1;
    tool->dToolChangeX = 100.0;
    tool->strToolId = "Finisher";
    tool->nUseCount = 3;
    // The sheet takes ownership of the tool, so the local pointer is empty from here on.
    ts::CToolSheetData data(std::move(tool), 20171);
    ASSERT_NE(data.GetToolCopy(), nullptr);
    EXPECT_EQ(data.toolNumber, 7);
    // A refused OK keeps the copy; a second OK still finds it.
    std::vector<ts::DocumentTool> tools = detail_toolSelectionTest::Tools();
    // A different tool, index 4, now uses length offset 5 too, which is a real clash. Its number 8
    // does not collide with 7, so only the offset is refused.
    tools.push_back({4, 8, 5, 1});
    EXPECT_EQ(data.ValidateSelection(tools).messageId, 40689u);
    ASSERT_NE(data.GetToolCopy(), nullptr);
    EXPECT_EQ(data.ValidateSelection(tools).messageId, 40689u);
    tools.pop_back();
    EXPECT_TRUE(data.ValidateSelection(tools).Passed());
    // Only a passed check lets the copy go. The use count has to be on the working tool by then,
    // as the next line checks.
    EXPECT_EQ(data.GetToolCopy(), nullptr);
    EXPECT_EQ(data.GetWorkingTool()->GetUseCount(), 3);
    auto made = data.CreateSelectedTool(1, &db_);
    ASSERT_NE(made, nullptr);
    // The finished tool keeps the index of the one being modified, so it can take the same place
    // in the document.
    EXPECT_EQ(made->nToolIndex, 2);
    EXPECT_EQ(made->strToolId, "Finisher");
    data.Cancel();
    EXPECT_EQ(data.GetWorkingTool(), nullptr);
}

TEST_F(ToolMakerTest, MakerPutsTheBlockIntoTheTool)
{
    auto data = detail_toolSelectionTest::ReadySheet();
    data->selectedToolName = "PCLNL 2020";
    data->block.noseRadius = 0.8;
    data->block.noseAngle = 80.0;
    data->block.approachAngle = 95.0;
    data->block.holderStyle = "P";
    data->orientation = 2;
    data->toolMounting = 0;
    data->turretPosition = 1;
    // This call brings effectiveHand up to date with the block, mounting and turret set above.
    // Hand 0 + mounting 0 + turret 1 is odd, so class 20 gets 0.
    data->UpdateToolPicture();
    EXPECT_EQ(data->effectiveHand, 0);
    ASSERT_TRUE(data->ValidateSelection({}).Passed());
    auto tool = data->CreateSelectedTool(1, &db_);
    ASSERT_NE(tool, nullptr);
    // The cast is unchecked and relies on class 20 being made as a CToolExtZeza; another class in
    // ReadySheet would need another type here.
    auto& ext = static_cast<CToolExtZeza&>(*tool);
    EXPECT_DOUBLE_EQ(ext.dToolNoseRadius, 0.8);
    // Orientation 2 reaches the tool as an angle of -90 degrees, not as the index.
    EXPECT_DOUBLE_EQ(ext.dRotationAngle, -90.0);
    EXPECT_EQ(ext.strISOHolderStyle, "P");
    EXPECT_EQ(ext.strToolId, "PCLNL 2020");
    EXPECT_EQ(ext.nToolNumber, 8);
}

TEST(ToolSheetData, DefaultsAreAppliedOnlyWhenComplete)
{
    ts::CToolSheetData data(20176, 12, detail_toolSelectionTest::RearSetUp(), {});
    ts::ToolDefaultsChoice partial;
    partial.library = 1;
    partial.toolMaterial = 2;
    EXPECT_FALSE(data.ApplyDocumentDefaults(&partial));
    // A refused choice leaves the sheet untouched: the material 2 that was given has not been
    // copied.
    EXPECT_EQ(data.m_nToolMaterialId, 0);
    // The values are filled in by position, so a new or moved field in ToolDefaultsChoice shifts
    // them. The fourth, 24, is the class, the eighth, 5, the tool id and the ninth, 2, the
    // coolant.
    ts::ToolDefaultsChoice full{1, 0, 1, 24, 1, 3, 4, 5, 2, 1};
    EXPECT_TRUE(data.ApplyDocumentDefaults(&full));
    EXPECT_EQ(data.m_nToolClass, 24);
    EXPECT_EQ(data.referenceEdge, 1);
    EXPECT_EQ(data.coolant, 2);
    ts::ToolDefaultsChoice saved;
    // Saving writes the sheet's values back into a choice, so what was applied must come out
    // again.
    data.SaveAsDefault(saved);
    EXPECT_EQ(saved.toolId, 5);
    EXPECT_EQ(saved.referenceEdge, 1);
}

TEST_F(ToolMakerTest, DrillMakerTakesItsValuesAndTheEffectiveHand)
{
    ts::CToolSheetData data(20082, 12, detail_toolSelectionTest::RearSetUp(), {});
    data.m_nToolClass = 2;
    data.CreateWorkingTool();
    data.block.hand = 1;
    data.block.diameter = 8.5;
    data.block.fluteLength = 60.0;
    data.block.noseAngle = 118.0;
    data.block.lengthFromHolderFace = 90.0;
    // Direction 0 fits hand 1, so no spindle question comes up and the check below can run without
    // a callback.
    data.spindleDirection = 0;
    // Mounting 1 on turret 1 with hand 1 gives the odd sum 3, which would make the effective hand
    // of a class 20 tool 0. The drill must still end up with 1.
    data.toolMounting = 1;
    data.UpdateToolPicture();
    ASSERT_TRUE(data.ValidateSelection({}).Passed());
    auto tool = data.CreateSelectedTool(1, &db_);
    ASSERT_NE(tool, nullptr);
    const auto& drill = static_cast<const CToolDrill&>(*tool);
    EXPECT_DOUBLE_EQ(drill.dDiameter, 8.5);
    EXPECT_DOUBLE_EQ(drill.dFluteLength, 60.0);
    EXPECT_DOUBLE_EQ(drill.dNoseAngle, 118.0);
    EXPECT_DOUBLE_EQ(drill.dLengthFromHolderFace, 90.0);
    // Classes 1 to 8 keep the hand as their effective hand.
    EXPECT_EQ(drill.nHand, 1);
    EXPECT_EQ(ts::CuttingDataRule(2), 'C');
    EXPECT_EQ(ts::CuttingDataRule(13), 'A');
    EXPECT_EQ(ts::CuttingDataRule(26), '-');
}

// Every lathe tool of the shipped libraries, picked as the sheet picks it,
// on either turret with either tool mounting: the tools on the axis (centre
// drills, drills, reamers, taps, hole mills, trepanning cutters, bores,
// countersinks, counterbores, step tools) are right-hand, as a shop's are,
// and all turn clockwise, one direction for a job's drills, taps and
// countersinks alike; the turning, grooving and threading tools turn
// clockwise face up at the front and face down at the rear, counter-
// clockwise otherwise, as the insert's face meets the work.
TEST_F(ToolMakerTest, EveryShippedLatheToolTurnsAsItsHandAndMountingNeed)
{
    struct Mounting {
        int toolMounting;
        int turretPosition;
        int turning;  // the turning tools' direction
    };
    // All four pairs of mounting and turret are covered. The turning direction is 0 when the two
    // are equal and 1 when they differ.
    const Mounting mountings[] = {{0, 0, 0}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    int tools = 0;
    for (int toolClass = 1; toolClass <= 27; ++toolClass) {
        const bool axial = toolClass <= 10;
        // Classes 11 to 19 are left out, since they are neither tools on the axis nor turning
        // tools.
        if (!axial && toolClass < 20)
            continue;
        const tooldb::ToolTableInfo* info = tooldb::ToolTableInfo::ForClass(toolClass);
        ASSERT_NE(info, nullptr);
        platform::Recordset rows(db_);
        ASSERT_EQ(platform::DB_OK, rows.Open(info->table, ""));
        for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
            const std::string name = rows.GetText("strToolId");
            // The trace names the table and the tool, so a failure deep in the loops can be tied
            // to its row.
            SCOPED_TRACE(info->table + " " + name);
            ++tools;
            for (const Mounting& m : mountings) {
                ts::SheetSetUp setUp = detail_toolSelectionTest::RearSetUp();
                setUp.toolMounting = m.toolMounting;
                setUp.turretPosition = m.turretPosition;
                ts::CToolSheetData data(axial ? 20082 : 20171, 12, setUp, {});
                data.m_nToolClass = toolClass;
                data.m_nManufacturerId = rows.GetLong("nManufacturerId");
                data.m_nToolTypeId = rows.GetLong("nToolTypeId");
                data.m_nToolId = rows.GetLong("nToolId");
                // No real direction is -1, so the value checked below must have been set by
                // CopyToolFromDatabase. A start value of 0 would let a copy that sets nothing
                // pass.
                data.spindleDirection = -1;
                ASSERT_EQ(data.CopyToolFromDatabase(&db_), 1);
                SCOPED_TRACE("mounting " + std::to_string(m.toolMounting) + ", turret " +
                             std::to_string(m.turretPosition));
                if (axial)
                    EXPECT_EQ(data.block.hand, 1) << "not right-hand";
                EXPECT_EQ(data.spindleDirection, axial ? 0 : m.turning);
            }
        }
    }
    // Empty tables would run through the loops without a single check. The count is of rows, not
    // of mountings, and needs at least 41.
    EXPECT_GT(tools, 40);
}
