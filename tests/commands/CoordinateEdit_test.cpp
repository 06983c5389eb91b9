/*
 * Types text into a CCoordinateEdit one character at a time and checks what Enter makes of it: a
 * point handed to the target's dispatch callback, or a message with the text left in the field.
 * The edit takes its mode, reference point and diameter factor from the CEntryBar it is built on,
 * so a test sets up the bar and then types. Typed builds the target and collects the dispatched
 * points, while a recording message service catches what would be shown. One test works on the
 * entry bar alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CCoordinateEdit.h"
#include "commands/CEntryBar.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace {

// Collects the points an edit dispatches. The callback in a target holds this object's address, so
// the object must outlive its targets and stay where it is while one is in use.
struct Typed {
    std::vector<rxyzcoord_record> points;
    CCoordinateEdit::Target Target(int command = 20041, int step = 0)
    {
        CCoordinateEdit::Target t;
        t.dispatch = [this](const rxyzcoord_record& p) { points.push_back(p); };
        t.command = command;
        t.step = step;
        // The typed pair carries no z, so this value has to come through unchanged in the point.
        t.z = 3.0;
        return t;
    }
};

// Returns the answer to Enter (13) alone; what the single characters gave is dropped. The cast
// keeps a char above 127 from arriving as a negative code.
int TypeText(CCoordinateEdit& edit, const std::string& text, const CCoordinateEdit::Target& t)
{
    for (char c : text)
        edit.OnChar(static_cast<unsigned char>(c), t);
    return edit.OnChar(13, t);
}

}  // namespace

// The first number goes to y and the second to x: "2*(3+1),5-1" gives y 8 and x 4. "10-2-3" has to
// be read from the left as 5, not as 10-(2-3) = 11. An accepted entry also empties the field.
TEST(CoordinateEdit, PairsInAbsoluteModeGiveZThenX)
{
    platform::ScopedRecordingMessages messages;
    struct Case {
        const char* text;
        double x, y;
    } cases[] = {{"10,20", 20, 10}, {"2*(3+1),5-1", 4, 8}, {"10-2-3,0", 0, 5}, {"-1.5,(2)", 2, -1.5}};
    for (const Case& c : cases) {
        CEntryBar bar;
        CCoordinateEdit edit(bar);
        Typed typed;
        EXPECT_EQ(TypeText(edit, c.text, typed.Target()), 1) << c.text;
        ASSERT_EQ(typed.points.size(), 1u) << c.text;
        EXPECT_DOUBLE_EQ(typed.points[0].x, c.x) << c.text;
        EXPECT_DOUBLE_EQ(typed.points[0].y, c.y) << c.text;
        EXPECT_DOUBLE_EQ(typed.points[0].z, 3.0);
        EXPECT_TRUE(edit.GetText().empty());
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST(CoordinateEdit, RefusedPairsShowTheirMessageAndKeepTheText)
{
    struct Case {
        const char* text;
        int mode;
        unsigned message;
    } cases[] = {
        {",5", CEntryBar::kAbsolute, 40836},   {"5", CEntryBar::kAbsolute, 40836},
        {"", CEntryBar::kAbsolute, 40836},     {"5,3+*2", CEntryBar::kAbsolute, 40001},
        {"5,4/0", CEntryBar::kAbsolute, 40001}, {"-1,30", CEntryBar::kPolar, 40887},
        {"5,361", CEntryBar::kPolar, 40888},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        CEntryBar bar;
        // Polar mode needs this first: a fresh bar answers PressMode(kPolar) with 0.
        bar.SetReferencePoint(0, 0, 0);
        ASSERT_EQ(bar.PressMode(c.mode), 1);
        CCoordinateEdit edit(bar);
        Typed typed;
        EXPECT_EQ(TypeText(edit, c.text, typed.Target()), 0) << c.text;
        EXPECT_TRUE(typed.points.empty()) << c.text;
        ASSERT_EQ(messages->shown().size(), 1u) << c.text;
        EXPECT_EQ(messages->shown()[0].text, platform::LoadString(c.message)) << c.text;
        // Without this check an id with no string behind it could match an equally empty message
        // and pass.
        EXPECT_FALSE(messages->shown()[0].text.empty()) << c.message;
        EXPECT_EQ(edit.GetText(), c.text);
    }
}

// From (1, 2), "10,20" lands on x 1+20 and y 2+10. The next entry, "5,360", gives (6, 2), so a
// dispatched point does not become the new reference point by itself. An angle of 360 is still
// accepted, while 361 is refused in the test above.
TEST(CoordinateEdit, RelativeAndPolarStartFromTheReferencePoint)
{
    platform::ScopedRecordingMessages messages;
    CEntryBar bar;
    bar.SetReferencePoint(1, 2, 0);
    CCoordinateEdit edit(bar);
    Typed typed;
    ASSERT_EQ(bar.PressMode(CEntryBar::kRelative), 1);
    TypeText(edit, "10,20", typed.Target());
    ASSERT_EQ(bar.PressMode(CEntryBar::kPolar), 1);
    TypeText(edit, "5,360", typed.Target());
    TypeText(edit, "5,90", typed.Target());
    ASSERT_EQ(typed.points.size(), 3u);
    EXPECT_DOUBLE_EQ(typed.points[0].x, 21);
    EXPECT_DOUBLE_EQ(typed.points[0].y, 12);
    EXPECT_NEAR(typed.points[1].x, 6, 1e-6);
    EXPECT_NEAR(typed.points[1].y, 2, 1e-6);
    EXPECT_NEAR(typed.points[2].x, 1, 1e-6);
    EXPECT_NEAR(typed.points[2].y, 7, 1e-6);
    EXPECT_TRUE(messages->shown().empty());
}

TEST(CoordinateEdit, FilterSwallowsLettersAndValueModeChecksTheRange)
{
    platform::ScopedRecordingMessages messages;
    CEntryBar bar;
    CCoordinateEdit edit(bar);
    Typed typed;
    EXPECT_EQ(edit.OnChar('a', typed.Target()), 0);
    EXPECT_EQ(edit.OnChar(' ', typed.Target()), 0);
    EXPECT_TRUE(edit.GetText().empty());

    bar.ShowValueEntry();
    EXPECT_EQ(edit.OnChar(',', typed.Target()), 0);
    EXPECT_EQ(TypeText(edit, "0", typed.Target(20041)), 0);  // a length of 0
    // The refused "0" is still in the field and would run into the next text. After an accepted
    // entry no clearing is needed.
    edit.SetText("");
    EXPECT_EQ(TypeText(edit, "0", typed.Target(20158)), 1);  // an angle of 0
    EXPECT_EQ(TypeText(edit, ".", typed.Target(20158)), 0);
    edit.SetText("");
    EXPECT_EQ(TypeText(edit, "2*2.5", typed.Target(20041)), 1);
    ASSERT_EQ(typed.points.size(), 2u);
    // A single value arrives in both x and y. Index 0 holds the angle of 0 accepted earlier.
    EXPECT_DOUBLE_EQ(typed.points[1].x, 5.0);
    EXPECT_DOUBLE_EQ(typed.points[1].y, 5.0);
    // Two texts for the whole test, one for each refused Enter, so the filtered characters pass
    // without a message.
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{platform::LoadString(40001), platform::LoadString(40837)}));
}

TEST(CoordinateEdit, ACoordinateAskedForTakesAnySignAPlainValueOfTheSameCommandDoesNot)
{
    platform::ScopedRecordingMessages messages;
    CEntryBar bar;
    CCoordinateEdit edit(bar);
    Typed typed;
    for (int command : {20041, 20233, 20267, 20990}) {
        SCOPED_TRACE(command);
        // AskCoordinate and ShowValueEntry both take one number, but only the first lets it be
        // negative. The command stays the same within a pass, so the sign rule has to come from
        // the bar and not from the command id.
        bar.AskCoordinate('Z');
        EXPECT_EQ(TypeText(edit, "-45", typed.Target(command)), 1);
        bar.ShowValueEntry();
        EXPECT_EQ(TypeText(edit, "-45", typed.Target(command)), 0);
        edit.SetText("");
    }
    EXPECT_EQ(typed.points.size(), 4u);
    EXPECT_EQ(messages->texts().size(), 4u);
}

TEST(EntryBar, ModesFollowTheSwitchesAndResetToAbsolutePoints)
{
    CEntryBar bar;
    // The refused press must leave the mode alone, which the unchanged label shows.
    EXPECT_EQ(bar.PressMode(CEntryBar::kPolar), 0);
    EXPECT_EQ(bar.FieldLabelId(), 50138u);
    bar.SetPointEntryState(1, 1, 0, 50000, 4, 5, 0);
    EXPECT_EQ(bar.PromptId(), 50000u);
    EXPECT_EQ(bar.PromptText(), "Specify the end point");
    EXPECT_EQ(bar.PressMode(CEntryBar::kRelative), 1);
    EXPECT_EQ(bar.FieldLabelId(), 50137u);
    EXPECT_EQ(bar.PressMode(CEntryBar::kPolar), 1);
    EXPECT_EQ(bar.FieldLabelId(), 50076u);
    bar.ShowValueEntry();
    EXPECT_TRUE(bar.ValueMode());
    bar.ResetEntryBar();
    EXPECT_FALSE(bar.ValueMode());
    EXPECT_TRUE(bar.PointEntry());
    EXPECT_EQ(bar.Mode(), CEntryBar::kAbsolute);
}

TEST(CoordinateEdit, EnterInAnEmptyFieldEndsTheSelectionOrIsDone)
{
    platform::ScopedRecordingMessages messages;
    CEntryBar bar;
    CCoordinateEdit edit(bar);
    Typed typed;
    int ended = 0, done = 0, hasCompletion = 1;
    CCoordinateEdit::Target target = typed.Target();
    // Both callbacks capture the locals by reference, so changing hasCompletion later changes the
    // answer of the same target. A 1 means the selection had something to complete and done is not
    // called; a 0 lets Enter go on to done.
    target.endSelection = [&]() {
        ended += hasCompletion;
        return hasCompletion;
    };
    target.done = [&]() { ++done; };

    EXPECT_EQ(edit.OnEnterKey(target), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(done, 0);
    hasCompletion = 0;
    EXPECT_EQ(edit.OnEnterKey(target), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(edit.OnDoneButton(target), 1);
    EXPECT_EQ(done, 2);

    // With text in the field, Enter enters the point and leaves both callbacks' counts alone.
    edit.SetText("1,2");
    EXPECT_EQ(edit.OnEnterKey(target), 1);
    EXPECT_EQ(typed.points.size(), 1u);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(messages->shown().empty());
}

// In diameter mode a typed X is a diameter (Ø20 is y 10), also relative and
// asked alone; a polar distance is a length and stays as typed. The label
// says which reading applies.
TEST(CoordinateEdit, TypedXFollowsTheDocumentsDiameterMode)
{
    // With factor 2 and reference point (1, 5), the relative "4,-2" gives y 5 + 4/2 = 7 and x 1 -
    // 2 = -1, while the polar "10,90" keeps its full length and gives y 15. Factors 0 and 1 both
    // take the number as typed and differ only in the label.
    platform::ScopedRecordingMessages messages;
    struct Case {
        int factor;
        int mode;
        const char* text;
        double x, y;
        const char* label;
    } cases[] = {
        {2, CEntryBar::kAbsolute, "20,-22", -22, 10, " X (dia) , Z"},
        {1, CEntryBar::kAbsolute, "20,-22", -22, 20, " X (rad) , Z"},
        {0, CEntryBar::kAbsolute, "20,-22", -22, 20, " X , Z"},
        {2, CEntryBar::kRelative, "4,-2", 1 - 2, 5 + 2, "Rel  X (dia) , Rel  Z"},
        {2, CEntryBar::kPolar, "10,90", 1, 15, "Distance, angle"},
    };
    for (const Case& c : cases) {
        CEntryBar bar;
        bar.SetDiameterFactor(c.factor);
        bar.SetReferencePoint(1, 5, 0);
        ASSERT_EQ(bar.PressMode(c.mode), 1);
        EXPECT_EQ(bar.FieldLabelText(), c.label);
        CCoordinateEdit edit(bar);
        Typed typed;
        EXPECT_EQ(TypeText(edit, c.text, typed.Target()), 1) << c.text;
        ASSERT_EQ(typed.points.size(), 1u) << c.text;
        EXPECT_NEAR(typed.points[0].x, c.x, 1e-9) << c.factor << " " << c.text;
        EXPECT_NEAR(typed.points[0].y, c.y, 1e-9) << c.factor << " " << c.text;
    }
    // One X asked alone, as the quick shaft asks it.
    CEntryBar bar;
    bar.SetDiameterFactor(2);
    bar.AskCoordinate('X');
    EXPECT_EQ(bar.FieldLabelText(), "X (dia)");
    CCoordinateEdit edit(bar);
    Typed typed;
    EXPECT_EQ(TypeText(edit, "30", typed.Target(20267)), 1);
    ASSERT_EQ(typed.points.size(), 1u);
    EXPECT_DOUBLE_EQ(typed.points[0].y, 15.0);
    bar.AskCoordinate('Z');
    EXPECT_EQ(bar.FieldLabelText(), "Z");
    EXPECT_TRUE(messages->shown().empty());
}
