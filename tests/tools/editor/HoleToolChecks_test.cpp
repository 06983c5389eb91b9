/*
 * Drives the hole tool checks without a dialog. Each case puts its texts into a MemoryFieldSource
 * by column name, runs ValidateHoleTool and then looks at the returned flag, the value record and
 * the recorded fault. FieldOf turns a column name into the field id the source is keyed by, both
 * for filling in texts and for naming the expected fault. A second test goes the other way and
 * reads the values of a document tool into a record.
 */
#include "platform/base/MessageService.h"
#include "tools/editor/HoleToolChecks.h"
#include "tools/model/rotating/CToolDrill.h"

#include <gtest/gtest.h>

#include <map>

using namespace tooleditor;

namespace detail_HoleToolChecksTest {

// Gives -1 for a column the class does not list, so a misspelt column in a case ends up on field
// -1 instead of stopping the test.
int FieldOf(int toolClass, const std::string& column)
{
    for (const auto& f : HoleToolFields(toolClass))
        if (f.column == column)
            return f.field;
    return -1;
}

}  // namespace detail_HoleToolChecksTest

TEST(HoleToolChecks, FieldsAndRules)
{
    using detail_HoleToolChecksTest::FieldOf;
    platform::ScopedRecordingMessages messages;
    // Several cases sit on a limit. For class 2, a flute length equal to the diameter (10 and 10)
    // passes with a nose angle of 180, while the same lengths fail at 20 degrees, where a 10 wide
    // point would be 5 / tan(10°), about 28.4, long. Class 3 refuses equal flute and holder
    // lengths (20 and 20).
    struct Case {
        int toolClass;
        std::map<std::string, std::string> texts;
        const char* faultColumn;  // null: passes
        std::string message;
    } cases[] = {
        {2, {{"dLengthFromHolderFace", "50"}, {"dDiameter", "10"}, {"dFluteLength", "20"}, {"dNoseAngle", "118"}}, nullptr, ""},
        {2, {{"dLengthFromHolderFace", "50"}, {"dDiameter", "10"}, {"dFluteLength", "10"}, {"dNoseAngle", "180"}}, nullptr, ""},
        {2, {{"dLengthFromHolderFace", "50"}, {"dDiameter", "10"}, {"dFluteLength", "5"}, {"dNoseAngle", "118"}},
         "dFluteLength", "Flute length must be more than diameter and less than length from holder face"},
        {2, {{"dLengthFromHolderFace", "50"}, {"dDiameter", "10"}, {"dFluteLength", "10"}, {"dNoseAngle", "20"}},
         "dFluteLength", "Invalid flute length"},
        {2, {{"dLengthFromHolderFace", ""}, {"dDiameter", "10"}}, "dLengthFromHolderFace", "Invalid length from holder face"},
        {3, {{"dFluteLength", "20"}, {"dLengthFromHolderFace", "20"}, {"dDiameter", "8"}}, "dLengthFromHolderFace",
         "Length from holder face must be more than flute length"},
        {4, {{"dLengthFromHolderFace", "10"}, {"dThreadPitch", "1.5"}, {"dDiameter", "10"}, {"dThreadLength", "20"}},
         "dThreadLength", "Length from the holder face must be more than thread length"},
        {4, {{"dLengthFromHolderFace", "20"}, {"dThreadPitch", "1.5"}, {"dDiameter", "10"}, {"dThreadLength", "20"}},
         nullptr, ""},
        {8, {{"dLength", "5"}, {"dLengthFromHolderFace", "50"}, {"dLargeDiameter", "10"}, {"dSmallDiameter", "12"},
             {"dNoseAngle", "90"}}, "dSmallDiameter", "Small diameter must be less than large diameter"},
        {9, {{"dLength", "5"}, {"dLengthFromHolderFace", "50"}, {"dDiameter", "10"}, {"dShankDiameter", "12"}},
         "dShankDiameter", "Shank diameter must be less than diameter"},
        {7, {{"dLength", "5"}, {"dDiameter", "10"}, {"dLengthFromHolderFace", "5"}}, "dLengthFromHolderFace",
         "Holder length must be more than length"},
    };
    for (const auto& c : cases) {
        MemoryFieldSource f;
        for (const auto& [column, text] : c.texts)
            f.Set(FieldOf(c.toolClass, column), text);
        tooldb::ToolDbRecord values;
        const bool ok = ValidateHoleTool(c.toolClass, f, values);
        if (c.faultColumn == nullptr) {
            EXPECT_TRUE(ok) << c.toolClass << (f.Faults().empty() ? "" : f.Faults()[0].message);
            // Every passing case enters a diameter of 10, so one comparison serves them all.
            EXPECT_DOUBLE_EQ(values.GetDouble("dDiameter"), 10.0);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(values.Has("dDiameter"));  // nothing taken over
        // Asserted before the element is read, because Faults()[0] on an empty list is undefined.
        // Exactly one also means checking stops at the first fault.
        ASSERT_EQ(f.Faults().size(), 1u) << c.message;
        EXPECT_EQ(f.Faults()[0].field, FieldOf(c.toolClass, c.faultColumn)) << c.message;
        EXPECT_EQ(f.Faults()[0].message, c.message);
    }
    // A class without hole tool fields gives an empty list, not an error.
    EXPECT_TRUE(HoleToolFields(13).empty());
}

TEST(HoleToolChecks, ADocumentToolShowsItsValues)
{
    CToolDrill drill;
    drill.dDiameter = 6.5;
    drill.dFluteLength = 40.0;
    drill.dNoseAngle = 130.0;
    drill.dLengthFromHolderFace = 90.0;
    drill.nHand = 1;
    tooldb::ToolDbRecord values;
    ASSERT_TRUE(HoleToolValues(drill, values));
    EXPECT_DOUBLE_EQ(values.GetDouble("dNoseAngle"), 130.0);
    EXPECT_EQ(values.GetLong("nHand"), 1);
    // A bare CToolData is no hole tool, so the call answers false.
    CToolData plain;
    EXPECT_FALSE(HoleToolValues(plain, values));
}
