/*
 * Drives the pattern dialogs without a user: each test calls InitDialog, writes the fields as
 * text, presses buttons and then looks at the stored values, the enabled fields and the recorded
 * messages. A dialog that refuses its input stays open, so a test can correct a field and press OK
 * again on the same object. Questions are answered from a queue that has to be filled before the
 * button is pressed. Accepted input ends up in m_values, where inputMode tells which pair of
 * fields was given.
 */
#include <gtest/gtest.h>

#include <deque>

#include "commands/patterns/ui/CPPArcEqualDlg.h"
#include "commands/patterns/ui/CPPArcUnEqualDlg.h"
#include "commands/patterns/ui/CPPCircleDlg.h"
#include "commands/patterns/ui/CPPLineEqualDlg.h"
#include "commands/patterns/ui/CPPLineUnEqualDlg.h"
#include "commands/patterns/ui/CPPSidesDlg.h"
#include "platform/base/MessageService.h"

namespace detail_patternDialogsTest {

// Replaces the two prompts of the unequal arc dialog, for a pitch and for a colour, with queues.
// With no pitch left EditPitch answers 0 and leaves its argument alone. ChooseColor has no such
// case, so a colour must be queued for each press of the colour button.
class ScriptedArcUnEqualDlg : public CPPArcUnEqualDlg {
public:
    std::deque<double> pitches;
    std::deque<platform::COLORREF> colours;

protected:
    int EditPitch(double& pitch) override
    {
        if (pitches.empty())
            return 0;
        pitch = pitches.front();
        pitches.pop_front();
        return 1;
    }
    bool ChooseColor(platform::COLORREF& colour) override
    {
        colour = colours.front();
        colours.pop_front();
        return true;
    }
};

}  // namespace detail_patternDialogsTest

using namespace detail_patternDialogsTest;

TEST(PatternDialogs, CirclePitchThatLeavesAGapIsReplacedByTheProposal)
{
    platform::ScopedRecordingMessages messages;
    CPPCircleDlg dialog;
    dialog.InitDialog();
    dialog.SetDlgItemText(CPPCircleDlg::IDC_DIAMETER, "50");
    dialog.SetDlgItemText(CPPCircleDlg::IDC_PITCH, "27.69");
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CPPCircleDlg::IDC_NUMBER));
    // The Yes has to be queued before OK is pressed, because the question is asked and answered
    // inside PressButton.
    messages->QueueAnswer(platform::IDYES);
    dialog.PressButton(platform::IDOK);
    // Accepting the proposal only writes 30 into the pitch field and keeps the dialog open. The
    // second OK checks the new pitch and ends it. The equal line dialog below ends on the first OK
    // instead.
    EXPECT_FALSE(dialog.IsEnded());
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_NE(messages->last()->text.find("pitch = 27.690"), std::string::npos);
    EXPECT_NE(messages->last()->text.find("recalculated to 30.000"), std::string::npos);
    EXPECT_EQ(dialog.GetDlgItemText(CPPCircleDlg::IDC_PITCH), "30.000000");
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded());
    // Mode 2 is entry by pitch, and the pitch then sits in angle2. Entry by number of holes gives
    // mode 1, as the next test shows.
    EXPECT_EQ(dialog.m_values.inputMode, 2);
    EXPECT_DOUBLE_EQ(dialog.m_values.angle2, 30.0);

    // A pitch of 0 is refused with the range message.
    CPPCircleDlg zero;
    zero.InitDialog();
    zero.SetDlgItemText(CPPCircleDlg::IDC_DIAMETER, "50");
    zero.SetDlgItemText(CPPCircleDlg::IDC_PITCH, "0");
    zero.PressButton(platform::IDOK);
    EXPECT_FALSE(zero.IsEnded());
    EXPECT_EQ(messages->last()->text, "Improper angular pitch. Must be more than 0 and less than 360");
}

TEST(PatternDialogs, CircleNumberAndPitchExcludeEachOtherAlsoWhenWrittenByCode)
{
    CPPCircleDlg dialog;
    dialog.InitDialog();
    // Writing the field from code must trigger the same locking as typing. Filling the number
    // disables the pitch, and clearing it opens the pitch again.
    dialog.SetDlgItemText(CPPCircleDlg::IDC_NUMBER, "6");
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CPPCircleDlg::IDC_PITCH));
    dialog.SetDlgItemText(CPPCircleDlg::IDC_NUMBER, "");
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CPPCircleDlg::IDC_PITCH));
    dialog.SetDlgItemText(CPPCircleDlg::IDC_NUMBER, "6");
    dialog.SetDlgItemText(CPPCircleDlg::IDC_DIAMETER, "40");
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.m_values.inputMode, 1);
    EXPECT_EQ(dialog.m_values.count, 6);
}

TEST(PatternDialogs, EqualLineTwoOfThreeAndTheProposal)
{
    platform::ScopedRecordingMessages messages;
    CPPLineEqualDlg dialog;
    dialog.InitDialog();
    // Pitch and length are the two given fields, so the number of holes is locked. Three pitches
    // of 30 leave 10 over, and the dialog offers 100 / 3.
    dialog.SetDlgItemText(CPPLineEqualDlg::IDC_PITCH, "30");
    dialog.SetDlgItemText(CPPLineEqualDlg::IDC_LENGTH, "100");
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CPPLineEqualDlg::IDC_NUMBER));
    messages->QueueAnswer(platform::IDYES);
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_NE(messages->last()->text.find("33.333"), std::string::npos);
    // The stored pitch is the proposal rounded to six decimals. The exact 100 / 3 differs from it
    // by about 3.3e-7 and would fail the tolerance of 1e-9.
    EXPECT_NEAR(dialog.m_values.pitch, 33.333333, 1e-9);
    EXPECT_EQ(dialog.m_values.inputMode, 1);

    CPPLineEqualDlg tooLong;
    tooLong.InitDialog();
    tooLong.SetDlgItemText(CPPLineEqualDlg::IDC_LENGTH, "10");
    // A pitch of 20 does not fit once into a length of 10. The dialog stays open and puts the
    // focus on the pitch field.
    tooLong.SetDlgItemText(CPPLineEqualDlg::IDC_PITCH, "20");
    tooLong.PressButton(platform::IDOK);
    EXPECT_FALSE(tooLong.IsEnded());
    EXPECT_EQ(messages->last()->text, "Pitch must be more than 0 and less than or equal to length.");
    EXPECT_EQ(tooLong.GetFocusedControl(), CPPLineEqualDlg::IDC_PITCH);

    // Modify: the fields of the pattern's input mode, the third disabled.
    CPPLineEqualDlg modify;
    // The values must be in place before InitDialog, which copies them into the fields. Mode 3 is
    // number and pitch, so these two are shown and the length is locked.
    modify.m_values.modify = 1;
    modify.m_values.inputMode = 3;
    modify.m_values.count = 4;
    modify.m_values.pitch = 2.5;
    modify.InitDialog();
    EXPECT_EQ(modify.GetDlgItemText(CPPLineEqualDlg::IDC_NUMBER), "4");
    EXPECT_EQ(modify.GetDlgItemText(CPPLineEqualDlg::IDC_PITCH), "2.5");
    EXPECT_FALSE(modify.IsDlgItemEnabled(CPPLineEqualDlg::IDC_LENGTH));
}

TEST(PatternDialogs, EqualArcRefusals)
{
    platform::ScopedRecordingMessages messages;
    struct Row {
        const char *first, *last, *pitch, *number;
        std::string message;
    };
    // In the first row the last angle lies below the first. In the second, 5 x 90 = 450 exceeds a
    // full turn. Each row fills the pitch and either the last angle or the number, since two of
    // the three decide the third.
    const Row rows[] = {
        {"30", "20", "10", "", "Iimproper angular pitch."},
        {"0", "", "90", "5", "(Number of holes x angular pitch) must be less than or equal to 360 degrees."},
    };
    for (const Row& r : rows) {
        // A new dialog for each row, so that the fields and locks of one case do not reach the
        // next.
        CPPArcEqualDlg dialog;
        dialog.InitDialog();
        dialog.SetDlgItemText(CPPArcEqualDlg::IDC_RADIUS, "10");
        dialog.SetDlgItemText(CPPArcEqualDlg::IDC_FIRST_ANGLE, r.first);
        dialog.SetDlgItemText(CPPArcEqualDlg::IDC_PITCH, r.pitch);
        if (*r.last)
            dialog.SetDlgItemText(CPPArcEqualDlg::IDC_LAST_ANGLE, r.last);
        if (*r.number)
            dialog.SetDlgItemText(CPPArcEqualDlg::IDC_NUMBER, r.number);
        dialog.PressButton(platform::IDOK);
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_EQ(messages->last()->text, r.message);
    }
    // 4 x 90 is exactly 360 and is still accepted. The first angle is not written here and keeps
    // what InitDialog gave it.
    CPPArcEqualDlg ok;
    ok.InitDialog();
    ok.SetDlgItemText(CPPArcEqualDlg::IDC_RADIUS, "10");
    ok.SetDlgItemText(CPPArcEqualDlg::IDC_PITCH, "90");
    ok.SetDlgItemText(CPPArcEqualDlg::IDC_NUMBER, "4");
    EXPECT_FALSE(ok.IsDlgItemEnabled(CPPArcEqualDlg::IDC_LAST_ANGLE));
    ok.PressButton(platform::IDOK);
    ASSERT_TRUE(ok.IsEnded());
    EXPECT_EQ(ok.m_values.inputMode, 1);
}

TEST(PatternDialogs, GridTakesItsValuesAndRefusesAFlatAngle)
{
    platform::ScopedRecordingMessages messages;
    CPPGridDlg dialog;
    dialog.InitDialog();
    const auto& ids = CPPGridDlg::kIds;
    EXPECT_EQ(dialog.GetDlgItemText(ids.includedAngle), "90");
    dialog.SetDlgItemText(ids.length, "20");
    dialog.SetDlgItemText(ids.breadth, "10");
    dialog.SetDlgItemText(ids.alongLength, "3");
    dialog.SetDlgItemText(ids.alongBreadth, "2");
    // At 180 degrees the breadth would run along the same straight line as the length, so the rows
    // could not form a grid. The limit itself is excluded, while 179.999 passes below.
    dialog.SetDlgItemText(ids.includedAngle, "180");
    dialog.PressButton(platform::IDOK);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(messages->last()->text, "Included angle must be more than 0 and less than 180.");
    dialog.SetDlgItemText(ids.includedAngle, "179.999");
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded());
    // count is the number along the length and count2 the number along the breadth.
    EXPECT_EQ(dialog.m_values.count, 3);
    EXPECT_EQ(dialog.m_values.count2, 2);
    EXPECT_DOUBLE_EQ(dialog.m_values.breadth, 10.0);
}

// The edges of two checks: four holes at a pitch just above 90 degrees still
// fit the circle within the tolerance, and a grid may space its holes down
// to exactly a ten-thousandth (the length divided by the number of holes).
TEST(PatternDialogs, EdgesOfTheArcSumAndTheGridSpacing)
{
    platform::ScopedRecordingMessages messages;
    struct ArcRow {
        const char* pitch;
        bool accepted;
    };
    // 4 x 90.000002 = 360.000008 is let through, 4 x 90.00001 = 360.00004 is not. The refused row
    // comes last, so its message is the one checked after the loop.
    for (const ArcRow& r : {ArcRow{"90.000002", true}, ArcRow{"90.00001", false}}) {
        SCOPED_TRACE(r.pitch);
        CPPArcEqualDlg dialog;
        dialog.InitDialog();
        dialog.SetDlgItemText(CPPArcEqualDlg::IDC_RADIUS, "10");
        dialog.SetDlgItemText(CPPArcEqualDlg::IDC_PITCH, r.pitch);
        dialog.SetDlgItemText(CPPArcEqualDlg::IDC_NUMBER, "4");
        dialog.PressButton(platform::IDOK);
        EXPECT_EQ(dialog.IsEnded(), r.accepted);
    }
    EXPECT_EQ(messages->last()->text,
              "(Number of holes x angular pitch) must be less than or equal to 360 degrees.");

    struct GridRow {
        const char* holes;
        bool accepted;
    };
    // 0.0004 / 4 is exactly the smallest spacing allowed, and 0.0004 / 5 = 0.00008 is below it.
    // The check divides by the number of holes, whereas the generated grid divides by the gaps,
    // one fewer.
    for (const GridRow& r : {GridRow{"4", true}, GridRow{"5", false}}) {
        SCOPED_TRACE(r.holes);
        // Clearing the record ensures that the message read below belongs to this row.
        messages->clear();
        CPPGridDlg dialog;
        dialog.InitDialog();
        const auto& ids = CPPGridDlg::kIds;
        dialog.SetDlgItemText(ids.length, "0.0004");
        dialog.SetDlgItemText(ids.breadth, "10");
        dialog.SetDlgItemText(ids.alongLength, r.holes);
        dialog.SetDlgItemText(ids.alongBreadth, "2");
        dialog.PressButton(platform::IDOK);
        EXPECT_EQ(dialog.IsEnded(), r.accepted);
        if (!r.accepted) {
            ASSERT_NE(messages->last(), nullptr);
            EXPECT_EQ(messages->last()->text,
                      "Calculated pitch is too small. Either increase the breadth or reduce the number of holes");
            EXPECT_EQ(dialog.GetFocusedControl(), ids.alongLength);
        }
    }
}

TEST(PatternDialogs, UnequalArcPitchListAndColour)
{
    platform::ScopedRecordingMessages messages;
    ScriptedArcUnEqualDlg dialog;
    dialog.InitDialog();
    dialog.SetDlgItemText(CPPArcUnEqualDlg::IDC_RADIUS, "10");
    dialog.PressButton(platform::IDOK);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(messages->last()->text, "Pitch of holes not specified");

    // The first four pitches fill the full 360 degrees, so the fifth, 0.1, is refused and the list
    // stays at four. The 10 remains queued for the insertion further down.
    dialog.pitches = {90, 90, 90, 90, 0.1, 10};
    for (int i = 0; i < 5; ++i)
        dialog.PressButton(CPPListPitchDlg::IDC_ADD_PITCH);
    EXPECT_EQ(dialog.m_values.pitches.size(), 4u);
    EXPECT_EQ(messages->last()->text,
              "Improper pitch. Sum of pitches must be less than or equal to 360 degrees.");
    EXPECT_EQ(dialog.GetCount(CPPListPitchDlg::IDC_PITCH_LIST), 4);
    // Rows are indexed from 0 but labelled from 1, so row 3 reads P4.
    EXPECT_EQ(dialog.GetItemText(CPPListPitchDlg::IDC_PITCH_LIST, 3, 0), "P4");

    dialog.PressButton(CPPListPitchDlg::IDC_DELETE_PITCH);
    EXPECT_EQ(messages->last()->text, "Select pitch to delete");
    // The selection is set both in the list control and in m_nSelected, the member the dialog's
    // insertion also depends on below.
    dialog.SetCurSel(CPPListPitchDlg::IDC_PITCH_LIST, 0);
    dialog.m_nSelected = 0;
    dialog.PressButton(CPPListPitchDlg::IDC_DELETE_PITCH);
    // Three pitches of 90 remain, 270 degrees in all, which leaves room for the queued 10.
    EXPECT_EQ(dialog.m_values.pitches.size(), 3u);
    // With the first of several rows selected a new pitch goes to the top.
    dialog.m_nSelected = 0;
    dialog.PressButton(CPPListPitchDlg::IDC_ADD_PITCH);
    EXPECT_EQ(dialog.m_values.pitches.front(), 10.0);

    dialog.m_values.colour = 0x123456;
    // The first press brings black, which is refused with a message and leaves the earlier colour
    // in place. The second brings green, which is stored.
    dialog.colours = {0, 0x00FF00};
    dialog.PressButton(CPatternDlgBase::IDC_COLOR);
    EXPECT_EQ(messages->last()->text, "Select a color other than black");
    EXPECT_EQ(dialog.m_values.colour, 0x123456u);
    dialog.PressButton(CPatternDlgBase::IDC_COLOR);
    EXPECT_EQ(dialog.m_values.colour, 0x00FF00u);

    // Nothing from the refusals above sticks: with 280 degrees of pitches and the radius entered
    // at the start, OK now ends the dialog.
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_DOUBLE_EQ(dialog.m_values.radius, 10.0);
}

TEST(PatternDialogs, EveryColourButtonCarriesItsAccessKey)
{
    CPPLineEqualDlg lineEqual;
    CPPLineUnEqualDlg lineUnEqual;
    CPPParallelogramDlg parallelogram;
    CPPGridDlg grid;
    CPPCircleDlg circle;
    CPPArcEqualDlg arcEqual;
    CPPArcUnEqualDlg arcUnEqual;
    // All seven dialogs are reached through their common base, which owns the id of the colour
    // button. The ampersand in the caption marks the C as the access key, and the window title in
    // the failure text tells which dialog lacks it.
    for (CPatternDlgBase* dialog : std::initializer_list<CPatternDlgBase*>{
             &lineEqual, &lineUnEqual, &parallelogram, &grid, &circle, &arcEqual, &arcUnEqual}) {
        dialog->InitDialog();
        EXPECT_EQ(dialog->GetDlgItemText(CPatternDlgBase::IDC_COLOR), "&Color") << dialog->windowTitle().toStdString();
    }
}
