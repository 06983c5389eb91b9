// The checks of the editor's dialogs, run on fields kept in memory.
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/editor/CombinationToolCheck.h"
#include "tools/editor/CutParaGrid.h"
#include "tools/editor/HolderStyles.h"
#include "tools/editor/ToolClassTable.h"

#include <gtest/gtest.h>

using namespace tooleditor;

namespace detail_EditorChecksTest {

// Writes all five steps on each call. Lists shorter than five are filled up with 0.0, so two
// diameters leave steps 3 to 5 with a zero in each field, which is how an unused step looks to the
// check.
void SetSteps(MemoryFieldSource& f, std::vector<double> dia, std::vector<double> len, std::vector<double> ang,
              double lengthFromHolder)
{
    for (int k = 0; k < 5; ++k) {
        auto at = [&](const std::vector<double>& v) { return k < static_cast<int>(v.size()) ? v[k] : 0.0; };
        f.Set(CombinationFields::Diameter(k), FormatFieldValue(at(dia)));
        f.Set(CombinationFields::Length(k), FormatFieldValue(at(len)));
        f.Set(CombinationFields::Angle(k), FormatFieldValue(at(ang)));
    }
    f.Set(CombinationFields::kLengthFromHolder, FormatFieldValue(lengthFromHolder));
}

// Gives the field number of a grid cell from the column's name prefix and its row. Rows count from
// 1.
int Field(CCutParaTable::Kind kind, const char* prefix, int row) { return GridColumn{prefix, 0, 0}.Field(kind, row); }

}  // namespace detail_EditorChecksTest

TEST(HolderStyles, StandardAndNonStandardChoices)
{
    // The index is not the letter's place in the alphabet: H is 7, counted from 0, but M is 11 and
    // not 12. It also depends on the kind, as 107.5 degrees belongs to index 7 for external
    // holders and to index 3 for bars.
    const HolderStyleChoice m = ChooseHolderStyle(HolderKind::External, 11);
    EXPECT_EQ(m.letter, "M");
    EXPECT_EQ(m.index, 11);
    EXPECT_DOUBLE_EQ(m.approachAngle, 50.0);
    EXPECT_DOUBLE_EQ(ChooseHolderStyle(HolderKind::External, 7).approachAngle, 107.5);
    EXPECT_EQ(ChooseHolderStyle(HolderKind::External, 7).letter, "H");
    EXPECT_DOUBLE_EQ(ChooseHolderStyle(HolderKind::Bar, 3).approachAngle, 107.5);
    EXPECT_DOUBLE_EQ(ChooseHolderStyle(HolderKind::External, 19).approachAngle, 0.0);
    // A letter without an entry of its own and an empty text both fall back to index 19, the
    // choice whose approach angle is 0.
    EXPECT_EQ(HolderStyleIndex(HolderKind::External, "P"), 19);
    EXPECT_EQ(HolderStyleIndex(HolderKind::External, ""), 19);
    EXPECT_EQ(HolderStyleIndex(HolderKind::Bar, "U"), 5);

    // The check changes its argument: an accepted letter comes back in upper case. The same letter
    // can pass for one kind and be refused for the other, as A is here, so the kind must match the
    // holder being edited.
    std::string a = "a";
    EXPECT_EQ(CheckNonStandardStyle(HolderKind::Bar, a), 0u);
    EXPECT_EQ(a, "A");
    a = "a";
    EXPECT_EQ(CheckNonStandardStyle(HolderKind::External, a), 40069u);
    for (HolderKind kind : {HolderKind::External, HolderKind::Bar}) {
        std::string f = "F", empty;
        EXPECT_EQ(CheckNonStandardStyle(kind, f), 40069u);
        EXPECT_EQ(CheckNonStandardStyle(kind, empty), 40068u);
    }
}

TEST(CombinationTool, ThreeStepsPass)
{
    MemoryFieldSource f;
    detail_EditorChecksTest::SetSteps(f, {10, 20, 30}, {5, 10, 10}, {118, 90, 90}, 100);
    CombinationToolValues v;
    ASSERT_TRUE(ValidateCombinationTool(f, v)) << (f.Faults().empty() ? "" : f.Faults()[0].message);
    // The zeros in steps 4 and 5 end the tool, so only the three filled steps are counted.
    EXPECT_EQ(v.steps, 3);
    EXPECT_DOUBLE_EQ(v.diameter[2], 30.0);
    EXPECT_DOUBLE_EQ(v.lengthFromHolder, 100.0);
}

TEST(CombinationTool, FaultsNameTheirStep)
{
    platform::ScopedRecordingMessages messages;
    // Each row breaks one rule. Equal diameters (10, 10) are refused, so they must strictly
    // increase. A gap at step 2 is reported there and does not end the tool early. A fourth step
    // with only an angle counts as begun and lacks its diameter. In the last row the lengths add
    // up to 25 + 25 = 50, and a length from the holder face of exactly 50 is not enough.
    struct Case {
        std::vector<double> dia, len, ang;
        double lfh;
        int field;
        std::string message;
    } cases[] = {
        {{10, 10, 30}, {5, 10, 10}, {118, 90, 90}, 100, CombinationFields::Diameter(1),
         "Diameter must be continuously increasing. Step 2  diameter is less than  step  1 diameter."},
        {{10, 20, 30}, {2, 10, 10}, {118, 90, 90}, 100, CombinationFields::Length(0), "Improper length for step 1"},
        {{10, 0, 30}, {5, 0, 10}, {118, 0, 90}, 100, CombinationFields::Diameter(1), "Improper diameter for step 2"},
        {{10, 20, 30, 0}, {5, 10, 10, 0}, {118, 90, 90, 90}, 100, CombinationFields::Diameter(3),
         "Improper diameter for step 4"},
        {{}, {}, {}, 0, CombinationFields::Diameter(0), "Improper diameter for step 1"},
        {{10, 20}, {25, 25}, {0, 0}, 50, CombinationFields::kLengthFromHolder,
         "Length from holder face must be more than the sum of lengths of steps.(>50.000000)"},
    };
    for (const auto& c : cases) {
        MemoryFieldSource f;
        detail_EditorChecksTest::SetSteps(f, c.dia, c.len, c.ang, c.lfh);
        CombinationToolValues v;
        // None of the cases uses 7.0, so a diameter written before the check failed would show.
        v.diameter[0] = 7.0;
        EXPECT_FALSE(ValidateCombinationTool(f, v));
        ASSERT_EQ(f.Faults().size(), 1u);
        EXPECT_EQ(f.Faults()[0].field, c.field);
        EXPECT_EQ(f.Faults()[0].message, c.message);
        EXPECT_DOUBLE_EQ(v.diameter[0], 7.0);  // a failed check keeps the old steps
    }
}

TEST(CutParaGrid, RangesMustGrowAndRowsBeFilled)
{
    using detail_EditorChecksTest::Field;
    const auto kind = CCutParaTable::Drill;
    const auto grid = GridsOf(kind)[0];  // feed: range, feed
    // Each of the first eight rows holds a single fault, and faultRow counts from 1. Ranges must
    // strictly grow, so 20 after 20 fails in row 3. A feed in row 4 without a range makes that row
    // incomplete. The limits are tried from both sides: 0 and 100000 are refused, 0.00001 and
    // 99999.999 pass.
    struct Case {
        std::vector<std::string> ranges, feeds;
        const char* faultColumn;
        int faultRow;
        std::string message;
    } cases[] = {
        {{"10", "20", "20"}, {"1", "1", "1"}, "dDiaRangeFeed", 3, "Improper diameter range  in row 3"},
        {{"10", "", "30"}, {"1", "1", "1"}, "dDiaRangeFeed", 2, "Improper diameter range  in row 2"},
        {{"10", "20", "30"}, {"1", "1", "1", "1"}, "dDiaRangeFeed", 4, "Improper diameter range"},
        {{"10", "20", "30"}, {"1", "1", ""}, "dCuttingFeed", 3, "Feed rate must be more than 0.0"},
        {{""}, {"1"}, "dDiaRangeFeed", 1, "Improper diameter range"},
        {{"100000"}, {"1"}, "dDiaRangeFeed", 1, "Improper diameter range"},
        {{"10", "0"}, {"1", "1"}, "dDiaRangeFeed", 2, "Improper diameter range"},
        {{"10", "20"}, {"1", "x"}, "dCuttingFeed", 2, "Invalid input"},
        {{"0.00001", "99999.999"}, {"1", "2*5"}, nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        MemoryFieldSource f;
        // The lists count from 0 and the grid rows from 1. Rows that are not set here stay empty,
        // which marks the end of the grid.
        for (size_t r = 0; r < c.ranges.size(); ++r)
            f.Set(Field(kind, "dDiaRangeFeed", static_cast<int>(r) + 1), c.ranges[r]);
        for (size_t r = 0; r < c.feeds.size(); ++r)
            f.Set(Field(kind, "dCuttingFeed", static_cast<int>(r) + 1), c.feeds[r]);
        const int ok = CheckGrid(f, kind, grid);
        // No fault column marks the row that must pass. Its feed "2*5" also shows that an
        // expression is worked out and the result, 10, written back into the field.
        if (c.faultColumn == nullptr) {
            EXPECT_EQ(ok, 1);
            EXPECT_EQ(f.Text(Field(kind, "dCuttingFeed", 2)), "10");
            continue;
        }
        EXPECT_EQ(ok, 0) << c.message;
        ASSERT_EQ(f.Faults().size(), 1u) << c.message;
        EXPECT_EQ(f.Faults()[0].field, Field(kind, c.faultColumn, c.faultRow)) << c.message;
        EXPECT_EQ(f.Faults()[0].message, c.message);
    }
}

TEST(CutParaGrid, ThreeColumnGridsNameTheEmptyValue)
{
    using detail_EditorChecksTest::Field;
    const auto kind = CCutParaTable::EndFace;
    MemoryFieldSource f;
    // Everything is valid except the roughing speed in row 2. The feed columns are complete, so
    // the check has to get past them and find the fault in the speed columns.
    for (int r = 1; r <= 3; ++r) {
        f.Set(Field(kind, "dDiaRangeFeed", r), std::to_string(r * 10));
        f.Set(Field(kind, "dRoughCuttingFeed", r), "1");
        f.Set(Field(kind, "dFinishCuttingFeed", r), "1");
        f.Set(Field(kind, "dDiaRangeSpeed", r), std::to_string(r * 10));
        f.Set(Field(kind, "dRoughCuttingSpeed", r), r == 2 ? "" : "1");
        f.Set(Field(kind, "dFinishCuttingSpeed", r), "1");
    }
    EXPECT_EQ(CheckGrids(f, kind), 0);
    ASSERT_EQ(f.Faults().size(), 1u);
    EXPECT_EQ(f.Faults()[0].field, Field(kind, "dRoughCuttingSpeed", 2));
    EXPECT_EQ(f.Faults()[0].message, "Cutting speed must be more than 0.0");
}

TEST(ToolClassTable, TreeOrderAndNewToolTypes)
{
    // The order is not numeric: 28 is followed by 13 and then 8. A change to the table must keep
    // this sequence, not just the set of classes.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 24, 25, 26, 27, 28, 13, 8};
    EXPECT_EQ(TreeClassOrder(), expected);
    // Every class from 1 to 28 must have an entry, in the tree or not, because the result is used
    // without a null test. The count of 17 matches the length of the list above.
    int inTree = 0;
    for (int c = 1; c <= 28; ++c)
        inTree += FindToolClass(c)->inTree ? 1 : 0;
    EXPECT_EQ(inTree, 17);
    EXPECT_EQ(FindToolClass(13)->toolTypeCode, 7);
    EXPECT_EQ(FindToolClass(26)->compact, 1);
    // A number that is no class gives a null pointer, not a default entry.
    EXPECT_EQ(FindToolClass(0), nullptr);
    EXPECT_DOUBLE_EQ(NewToolTypeDefaults(true).safeHeight, 0.1);
    EXPECT_DOUBLE_EQ(NewToolTypeDefaults(false).safeHeight, 3.0);
    EXPECT_DOUBLE_EQ(NewToolTypeDefaults(false).feedRatio, 1.0);
}
