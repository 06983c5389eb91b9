// The parameter dialogs of the modal and text records.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "machining/motions/ui/CFeedModeDlg.h"
#include "machining/motions/ui/CFeedRateDlg.h"
#include "machining/motions/ui/CMiscFunctionDlg.h"
#include "machining/motions/ui/CNCBlockDlg.h"
#include "machining/motions/ui/COperationNameDlg.h"
#include "machining/motions/ui/CSpindleDlg.h"
#include "machining/motions/ui/CTableRotationDlg.h"
#include "machining/motions/ui/CWorkCoordSystemDlg.h"
#include "platform/base/MessageService.h"

namespace detail_ParameterDialogs_test {

// An empty text stands for no message, which lets accepted cases share the comparison with refused
// ones.
std::string LastMessage(platform::ScopedRecordingMessages& messages) {
    return messages->last() != nullptr ? messages->last()->text : std::string();
}

}  // namespace detail_ParameterDialogs_test

using namespace detail_ParameterDialogs_test;

TEST(ParameterDialogs, Spindle) {
    platform::ScopedRecordingMessages messages;
    CSpindleDlg off;
    off.m_nConstantSpeed = 1;
    // With direction 0 the speed field is disabled and shows 0, and OK stores a cutting speed of 0
    // in place of the 150 set here.
    off.m_nDirection = 0;
    off.m_dCuttingSpeed = 150;
    off.m_dSpindleSpeed = 0;  // a speed of 0 is accepted
    off.InitDialog();
    EXPECT_EQ(off.GetDlgItemText(6533), "Limiting spindle speed / Spindle speed");
    EXPECT_EQ(off.GetDlgItemText(6250), "0");
    EXPECT_FALSE(off.IsDlgItemEnabled(6250));
    off.PressButton(platform::IDOK);
    ASSERT_TRUE(off.IsEnded());
    EXPECT_EQ(off.m_dCuttingSpeed, 0.0);

    CSpindleDlg stopped;
    stopped.m_nConstantSpeed = 0;
    stopped.m_nDirection = 2;
    stopped.InitDialog();
    // The direction is changed to 0 while the dialog is being set up, before any button is
    // pressed, and the matching button is checked.
    EXPECT_EQ(stopped.m_nDirection, 0);
    EXPECT_EQ(stopped.IsDlgButtonChecked(5212), platform::BST_CHECKED);
}

TEST(ParameterDialogs, NumbersAndTexts) {
    platform::ScopedRecordingMessages messages;
    CFeedRateDlg feed;
    feed.InitDialog();
    EXPECT_EQ(feed.GetDlgItemText(5642), "mm/min");
    // An untouched feed rate is refused, so there is no silent default.
    feed.PressButton(platform::IDOK);
    EXPECT_EQ(LastMessage(messages), "Enter a valid feedrate");

    struct Case {
        const char *angle, *z, *message;
    } cases[] = {{"0", "5", "Enter angle"},
                 {"", "5", "Table rotation angle not specified"},
                 {"90", "", "Retract Z not specified"},
                 {"360", "5", ""}};
    // A typed 0 and an empty angle are both refused but with different messages, while a full turn
    // of 360 is accepted. The messages are cleared in each pass, so the last case really sees
    // none.
    for (const Case& c : cases) {
        messages->clear();
        CTableRotationDlg table;
        table.InitDialog();
        table.SetDlgItemText(5022, c.angle);
        table.SetDlgItemText(5019, c.z);
        table.PressButton(platform::IDOK);
        EXPECT_EQ(LastMessage(messages), c.message) << c.angle;
    }

    CNCBlockDlg block;
    block.InitDialog();
    block.PressButton(platform::IDOK);
    EXPECT_EQ(LastMessage(messages), "NC block not specified.");
    block.SetDlgItemText(5822, "g01 x5");
    // The text is turned into capitals as soon as it is set, before OK is pressed.
    EXPECT_EQ(block.GetDlgItemText(5822), "G01 X5");
    block.PressButton(platform::IDOK);
    EXPECT_EQ(block.m_strText, "G01 X5");
}

TEST(ParameterDialogs, ChoicesAndLists) {
    platform::ScopedRecordingMessages messages;
    const MiscFunctionChoices functions = {{"Coolant on", 8, 0, ""}, {"Chuck", 68, 1, ""}, {"Tailstock", 70, 1, ""}};
    CMiscFunctionDlg machine(&functions, 20234);
    machine.m_nFunction = 8;  // a standard function: nothing selected
    machine.InitDialog();
    // Two of the three functions are listed, those with 1 as their third value. Number 8 is not
    // among them, so the selection is -1 and not a neighbouring entry.
    EXPECT_EQ(machine.GetCount(5046), 2);
    EXPECT_EQ(machine.GetCurSel(5046), -1);

    CFeedModeDlg mode(&functions);
    mode.InitDialog();
    mode.PressButton(platform::IDOK);
    // OK without a selection closes with -1, so whoever reads the choice has to expect it.
    EXPECT_EQ(mode.m_nChoice, -1);

    const std::vector<int> numbers = {54, 55};
    CWorkCoordSystemDlg work(numbers);
    // The axes start unset, which lets the dialog tell a missing coordinate from a typed 0.
    work.m_dX = work.m_dY = work.m_dZ = kUnsetMotionValue;
    work.InitDialog();
    EXPECT_EQ(work.GetCurSel(5618), 0);
    EXPECT_EQ(work.GetItemText(5618, 1), "55");
    work.SetDlgItemText(5092, "1");
    work.SetDlgItemText(5619, "2");
    work.PressButton(platform::IDOK);
    // X and Y alone are not enough: the message names the coordinate that is missing, and the
    // dialog stays open for it.
    EXPECT_EQ(LastMessage(messages), "Specify Z coordinate");
    work.SetDlgItemText(5620, "3");
    work.PressButton(platform::IDOK);
    ASSERT_TRUE(work.IsEnded());
    // The choice is a position in the list, so 0 means the first number, 54.
    EXPECT_EQ(work.m_nChoice, 0);  // untouched
    EXPECT_EQ(work.m_dZ, 3.0);
}

// 'Operation name' keeps the width of a small dialog: its long note runs
// over lines and is shown whole.
TEST(ParameterDialogs, TheOperationNamesNoteWrapsAndShowsWhole) {
    COperationNameDlg dialog;
    dialog.InitDialog();
    dialog.show();
    // Lets the pending layout and resize events run; the sizes read below are not final before
    // that.
    QApplication::processEvents();
    EXPECT_LT(dialog.width(), 600) << "the note stretches the window";
    QLabel* note = nullptr;
    // The note is found by the start of its text, so a change of its wording has to be followed
    // here.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().startsWith("Note: This will disable"))
            note = label;
    ASSERT_NE(note, nullptr);
    // heightForWidth gives the height the wrapped text needs at the label's present width; a
    // smaller label would hide its last lines.
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "the note is cut";
    // With a font height of 15 the note has to be more than 30 high, which a single line would not
    // reach.
    EXPECT_GT(note->height(), 2 * note->fontMetrics().height()) << "the note is not wrapped";
    dialog.hide();
}
