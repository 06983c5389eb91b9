/*
 * Drives the shape dialogs through their controls, without a user, and checks what they accept,
 * refuse and store. A test sets any starting members, calls InitDialog, types text into fields and
 * presses OK; a refused press leaves the dialog open, so the same object is corrected and pressed
 * again until it ends. Messages go to a recorder scoped to the test, and PressOk turns each press
 * into one string to compare. Since one message is seen per press, the sequence of presses also
 * pins down the order in which fields are checked.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "commands/shapes/ui/CCircularRingDlg.h"
#include "commands/shapes/ui/CClampDlg.h"
#include "commands/shapes/ui/CGrooveDlg.h"
#include "commands/shapes/ui/CPolygonDlg.h"
#include "commands/shapes/ui/CRectRingDlg.h"
#include "commands/shapes/ui/CRectangleDlg.h"
#include "commands/shapes/ui/CSlotDlg.h"
#include "commands/shapes/ui/CTrackDlg.h"
#include "platform/base/MessageService.h"

namespace detail_shapeDialogsTest {

// The dialog's answer to OK: ended, or the message shown.
template <class Dialog>
std::string PressOk(Dialog& dialog, platform::RecordingMessageService& messages)
{
    // Without this, a press that shows nothing would report the message left by the previous
    // press.
    messages.clear();
    dialog.PressButton(platform::IDOK);
    // Ending is tested first, so a message shown by a press that also ends the dialog would not be
    // reported.
    if (dialog.IsEnded())
        return "ended";
    return messages.last() ? messages.last()->text : "open, no message";
}

// Stands in for the colour picker: every choice is confirmed at once with the colour in next, so
// the button's handling of the chosen colour can be tested without a picker window.
class BlackChoosingRectangleDlg : public CRectangleDlg {
protected:
    bool ChooseColor(platform::COLORREF& color) override
    {
        color = next;
        return true;
    }

public:
    platform::COLORREF next = 0;
};

}  // namespace detail_shapeDialogsTest

// The radius limit includes its end value: with sides 100 and 40 it is 40 / 2 = 20, so 20.5 is
// refused and 20 passes. A refusal also moves the focus to the field at fault.
TEST(ShapeDialogTest, RectangleRefusesEachFieldAndARadiusAboveHalfTheSmallerSide)
{
    using detail_shapeDialogsTest::PressOk;
    platform::ScopedRecordingMessages messages;
    CRectangleDlg dlg;
    dlg.InitDialog();
    dlg.SetDlgItemText(CRectangleDlg::IDC_LENGTH, "0");
    EXPECT_EQ(PressOk(dlg, *messages), "Improper length. Must be more than 0");
    EXPECT_EQ(dlg.GetFocusedControl(), CRectangleDlg::IDC_LENGTH);
    dlg.SetDlgItemText(CRectangleDlg::IDC_LENGTH, "100");
    dlg.SetDlgItemText(CRectangleDlg::IDC_BREADTH, "40");
    dlg.SetDlgItemText(CRectangleDlg::IDC_RADIUS, "20.5");
    EXPECT_EQ(PressOk(dlg, *messages),
              "Radius must be equal to or less than half the length of smaller side  (20.000).");
    EXPECT_EQ(dlg.GetFocusedControl(), CRectangleDlg::IDC_RADIUS);
    // The bad angle goes in together with the corrected radius, so the angle is the one field left
    // to refuse.
    dlg.SetDlgItemText(CRectangleDlg::IDC_ANGLE, "361");
    dlg.SetDlgItemText(CRectangleDlg::IDC_RADIUS, "20");
    EXPECT_EQ(PressOk(dlg, *messages),
              "Angle must be equal to or more than 0 and equal to or less than 360.");
    // Fields take arithmetic, not just plain numbers: 15*2 is stored as 30.
    dlg.SetDlgItemText(CRectangleDlg::IDC_ANGLE, "15*2");
    EXPECT_EQ(PressOk(dlg, *messages), "ended");
    EXPECT_DOUBLE_EQ(dlg.m_dRadius, 20.0);
    EXPECT_DOUBLE_EQ(dlg.m_dAngle, 30.0);
}

TEST(ShapeDialogTest, ColorButtonRefusesBlackAndKeepsTheColour)
{
    platform::ScopedRecordingMessages messages;
    detail_shapeDialogsTest::BlackChoosingRectangleDlg dlg;
    dlg.m_color = 0x123456;
    dlg.InitDialog();
    dlg.next = 0;
    dlg.PressButton(CShapeDlgBase::IDC_COLOR);
    EXPECT_EQ(messages->last()->text, "Select a color other than black");
    // The refused choice must not reach the member, which still holds the colour set before
    // InitDialog.
    EXPECT_EQ(dlg.m_color, 0x123456u);
    dlg.next = 0x00FF00;
    dlg.PressButton(CShapeDlgBase::IDC_COLOR);
    EXPECT_EQ(dlg.m_color, 0x00FF00u);
}

TEST(ShapeDialogTest, ClampShowsItsOrientationAndChecksItsFields)
{
    using detail_shapeDialogsTest::PressOk;
    platform::ScopedRecordingMessages messages;
    CClampDlg dlg;
    // Set before InitDialog, which turns the stored angle into the checked orientation button.
    dlg.m_dAngle = 90.0;
    dlg.InitDialog();
    EXPECT_EQ(dlg.IsDlgButtonChecked(CClampDlg::IDC_ANGLE_90), 1);
    EXPECT_EQ(PressOk(dlg, *messages), "Invalid clamp length");
    dlg.SetDlgItemText(CClampDlg::IDC_LENGTH, "50");
    dlg.SetDlgItemText(CClampDlg::IDC_WIDTH, "0");
    EXPECT_EQ(PressOk(dlg, *messages), "Invalid clamp width");
    dlg.SetDlgItemText(CClampDlg::IDC_WIDTH, "20");
    EXPECT_EQ(PressOk(dlg, *messages), "Invalid clamp height");
    dlg.SetDlgItemText(CClampDlg::IDC_HEIGHT, "10");
    // Unlike the three sizes, the bottom Z may be negative.
    dlg.SetDlgItemText(CClampDlg::IDC_BOTTOM_Z, "-5");
    // Choosing the other orientation must replace the 90 the dialog started with, as m_dAngle
    // shows after OK.
    dlg.PressButton(CClampDlg::IDC_ANGLE_0);
    EXPECT_EQ(PressOk(dlg, *messages), "ended");
    EXPECT_DOUBLE_EQ(dlg.m_dBottomZ, -5.0);
    EXPECT_DOUBLE_EQ(dlg.m_dAngle, 0.0);
}

TEST(ShapeDialogTest, SlotAndTrackTakeTheirValues)
{
    using detail_shapeDialogsTest::PressOk;
    platform::ScopedRecordingMessages messages;
    CSlotDlg slot;
    slot.InitDialog();
    slot.SetDlgItemText(CSlotDlg::IDC_LENGTH, "40");
    EXPECT_EQ(PressOk(slot, *messages), "Improper breadth. Must be more than 0");
    slot.SetDlgItemText(CSlotDlg::IDC_BREADTH, "10");
    EXPECT_EQ(PressOk(slot, *messages), "ended");
    EXPECT_DOUBLE_EQ(slot.m_dBreadth, 10.0);

    CTrackDlg track;
    track.InitDialog();
    track.SetDlgItemText(CTrackDlg::IDC_LENGTH, "40");
    EXPECT_EQ(PressOk(track, *messages), "Improper radius. Radius must be more than zero");
    track.SetDlgItemText(CTrackDlg::IDC_RADIUS, "10");
    EXPECT_EQ(PressOk(track, *messages), "ended");
}

// Typing in one size field disables the other and sets m_nMode at once, before OK: 1 for the
// diameter, 0 for the side. Emptying the field frees both again.
TEST(ShapeDialogTest, PolygonSizeFieldsExcludeEachOtherAndTooRoundCornersAreRefused)
{
    using detail_shapeDialogsTest::PressOk;
    platform::ScopedRecordingMessages messages;
    CPolygonDlg dlg;
    dlg.InitDialog();
    EXPECT_TRUE(dlg.IsDlgItemEnabled(CPolygonDlg::IDC_SIDE));
    EXPECT_TRUE(dlg.IsDlgItemEnabled(CPolygonDlg::IDC_DIAMETER));
    dlg.SetDlgItemText(CPolygonDlg::IDC_DIAMETER, "20");
    EXPECT_FALSE(dlg.IsDlgItemEnabled(CPolygonDlg::IDC_SIDE));
    EXPECT_EQ(dlg.m_nMode, 1);
    dlg.SetDlgItemText(CPolygonDlg::IDC_DIAMETER, "");
    EXPECT_TRUE(dlg.IsDlgItemEnabled(CPolygonDlg::IDC_SIDE));
    dlg.SetDlgItemText(CPolygonDlg::IDC_SIDE, "10");
    EXPECT_FALSE(dlg.IsDlgItemEnabled(CPolygonDlg::IDC_DIAMETER));
    EXPECT_EQ(dlg.m_nMode, 0);
    dlg.SetDlgItemText(CPolygonDlg::IDC_SIDES, "2");
    EXPECT_EQ(PressOk(dlg, *messages), "Number of sides must be more than 2 and less than 9999.");
    // Four sides of 10 make a square whose inscribed circle has radius 10 / (2 * tan 45°) = 5. A
    // corner radius of 6 is therefore refused, while exactly 5 is accepted.
    dlg.SetDlgItemText(CPolygonDlg::IDC_SIDES, "4");
    dlg.SetDlgItemText(CPolygonDlg::IDC_RADIUS, "6");
    EXPECT_EQ(PressOk(dlg, *messages),
              "Corner radius must be equal to or less than 5.000 for these sides.");
    EXPECT_EQ(dlg.GetFocusedControl(), CPolygonDlg::IDC_RADIUS);
    dlg.SetDlgItemText(CPolygonDlg::IDC_RADIUS, "5");
    EXPECT_EQ(PressOk(dlg, *messages), "ended");
    EXPECT_DOUBLE_EQ(dlg.m_dSide, 10.0);
    // The emptied diameter field is stored as this value, not as 0 or as a diameter worked out
    // from the side.
    EXPECT_DOUBLE_EQ(dlg.m_dDiameter, -999999.999);
}

// With both sizes already filled in, m_nMode decides which field stays enabled. Loading the
// diameter's text during InitDialog must not switch the mode to 1, as typing it would.
TEST(ShapeDialogTest, ModifiedPolygonKeepsTheOtherSizeFieldDisabled)
{
    CPolygonDlg dlg;
    dlg.m_nModify = 1;
    dlg.m_nMode = 0;
    dlg.m_dSide = 10.0;
    dlg.m_dDiameter = 20.0;
    dlg.m_nSides = 6;
    dlg.InitDialog();
    EXPECT_TRUE(dlg.IsDlgItemEnabled(CPolygonDlg::IDC_SIDE));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(CPolygonDlg::IDC_DIAMETER));
    EXPECT_EQ(dlg.m_nMode, 0);
}

TEST(ShapeDialogTest, RingsRefuseWidthsTheirSizeCannotHold)
{
    using detail_shapeDialogsTest::PressOk;
    platform::ScopedRecordingMessages messages;
    CCircularRingDlg circ;
    circ.InitDialog();
    // Positive, yet still refused: the check has a small tolerance above zero.
    circ.SetDlgItemText(CCircularRingDlg::IDC_DIAMETER, "0.0002");
    EXPECT_EQ(PressOk(circ, *messages), "Improper outer diameter. Must be  more than 0");
    circ.SetDlgItemText(CCircularRingDlg::IDC_DIAMETER, "10");
    // Half of 10 is 5, and the limit is strict, so a width equal to it is refused; such a ring
    // would have no hole.
    circ.SetDlgItemText(CCircularRingDlg::IDC_WIDTH, "5");
    EXPECT_EQ(PressOk(circ, *messages), "Improper width. Must be less than half the diameter");
    EXPECT_EQ(circ.GetFocusedControl(), CCircularRingDlg::IDC_WIDTH);
    circ.SetDlgItemText(CCircularRingDlg::IDC_WIDTH, "2");
    EXPECT_EQ(PressOk(circ, *messages), "ended");

    CRectRingDlg rect;
    rect.InitDialog();
    rect.SetDlgItemText(CRectRingDlg::IDC_LENGTH, "20");
    rect.SetDlgItemText(CRectRingDlg::IDC_BREADTH, "10");
    // The smaller side counts: 10 / 2 = 5 is refused here too, although half the length would be
    // 10.
    rect.SetDlgItemText(CRectRingDlg::IDC_WIDTH, "5");
    EXPECT_EQ(PressOk(rect, *messages),
              "Improper width. Ring width must be less than half the length of the smaller side");
    rect.SetDlgItemText(CRectRingDlg::IDC_WIDTH, "2");
    EXPECT_EQ(PressOk(rect, *messages), "ended");
}

TEST(ShapeDialogTest, GrooveChecksItsFieldsThenTheCornersAgainstTheGroove)
{
    using detail_shapeDialogsTest::PressOk;
    platform::ScopedRecordingMessages messages;
    CGrooveDlg dlg;
    dlg.InitDialog();
    EXPECT_EQ(dlg.m_nType, 0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CGrooveDlg::IDC_EXTERNAL), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CGrooveDlg::IDC_TOP_RADIUS), 1);
    dlg.SetDlgItemText(CGrooveDlg::IDC_SIDE_ANGLE, "90");
    EXPECT_EQ(PressOk(dlg, *messages),
              "Angle of sides must be equal to or more than 0 and less than 90");
    dlg.SetDlgItemText(CGrooveDlg::IDC_SIDE_ANGLE, "0");
    dlg.SetDlgItemText(CGrooveDlg::IDC_WIDTH, "3");
    EXPECT_EQ(PressOk(dlg, *messages), "Depth must be more than 0.0");
    dlg.SetDlgItemText(CGrooveDlg::IDC_DEPTH, "2");
    dlg.SetDlgItemText(CGrooveDlg::IDC_TOP, "-1");
    EXPECT_EQ(PressOk(dlg, *messages), "Improper radius. Radius must be more than zero");
    // The text stays -1 while the corner kind changes, so the same value now gets the chamfer's
    // message instead of the radius one.
    dlg.PressButton(CGrooveDlg::IDC_TOP_CHAMFER);
    EXPECT_EQ(dlg.m_nTopKind, 1);
    EXPECT_EQ(PressOk(dlg, *messages), "Invalid chamfer at top.\nMust be equal to or more than 0.0.");
    dlg.PressButton(CGrooveDlg::IDC_TOP_RADIUS);
    // Positive, so it passes the field's own check and is refused only by the later comparison
    // with the groove's size.
    dlg.SetDlgItemText(CGrooveDlg::IDC_TOP, "5");
    const std::string refused = PressOk(dlg, *messages);
    // Only the start of the message is compared, because the limit that follows is calculated;
    // rfind with position 0 matches nowhere but at the beginning.
    EXPECT_EQ(refused.rfind("Radius at top must be less than ", 0), 0u) << refused;
    EXPECT_EQ(dlg.GetFocusedControl(), CGrooveDlg::IDC_TOP);
    dlg.SetDlgItemText(CGrooveDlg::IDC_TOP, "0.5");
    // Just under the excluded limit of 90, so it must pass.
    dlg.SetDlgItemText(CGrooveDlg::IDC_SIDE_ANGLE, "89.99");
    // Selects the type within the radio group directly instead of pressing its button; m_nType
    // must still be 1 once OK has ended the dialog.
    dlg.CheckRadioButton(CGrooveDlg::IDC_EXTERNAL, CGrooveDlg::IDC_LEFT_FACE,
                         CGrooveDlg::IDC_INTERNAL);
    EXPECT_EQ(PressOk(dlg, *messages), "ended");
    EXPECT_EQ(dlg.m_nType, 1);
    EXPECT_DOUBLE_EQ(dlg.m_dTop, 0.5);
}
