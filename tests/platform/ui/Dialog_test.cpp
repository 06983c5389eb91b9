/*
 * Drives the Dialog base class through small dialogs built in code, mostly without a modal loop:
 * InitDialog fills the controls, the test sets them by id, and PressButton acts as the user would.
 * Values travel between controls and members in DoDataExchange, and OnOK decides whether EndDialog
 * is reached, which the tests read back with IsEnded and GetResult. Message boxes go to a
 * ScopedRecordingMessages, which has to exist before a refusal is provoked. Tests of layout,
 * colours and mouse clicks show the window, and the last test runs DoModal with timers that press
 * the buttons.
 */
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FieldEntry.h"
#include "platform/base/MessageService.h"

#include <gtest/gtest.h>

#include <QGroupBox>

#include <QTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <string>
#include <vector>

namespace dialog_test {

using namespace platform;

constexpr int kName = 5715;
constexpr int kLength = 5001;
// The ids of the two radio buttons follow each other, since the group is named by its first and
// last id in CheckRadioButton and GetCheckedRadioButton.
constexpr int kOn = 5716;
constexpr int kOff = 5717;
constexpr int kRecolour = 5663;
constexpr int kKind = 5100;
constexpr int kReset = 5200;
constexpr int kNameLabel = 5665;

// A small input dialog in the program's manner: fields by id, OnOK checks
// every field and stays open on the first fault.
class LengthDialog : public Dialog {
public:
    std::string name = "Part";
    double length = 0.0;
    // The position of the chosen button in its group, not its id: 0 is On and 1 is Off.
    int visibility = 1;
    int recolour = 1;
    int kind = 0;
    int resets = 0;
    int edits = 0;
    // Noted during start-up, because OnInitDialog selects an entry right afterwards and the state
    // can no longer be seen from outside.
    bool noSelectionAfterFill = false;

    // Only creates the controls and ties handlers to them; the entries of the combo box are added
    // in OnInitDialog, each time the dialog starts.
    LengthDialog() : Dialog(nullptr, "Layer settings")
    {
        AddEdit(kName, "Layer name", kNameLabel);
        AddEdit(kLength, "Length");
        BeginGroup(IDC_STATIC, "Visibility");
        AddRadioButton(kOn, "On", true);
        AddRadioButton(kOff, "Off");
        EndGroup();
        AddCheckBox(kRecolour, "  Change the color of existing objects");
        AddComboBox(kKind, "Kind");
        AddButton(kReset, "Reset");
        AddOkCancel();
        // Clearing the field from code also sets off the edit handler below, so one press of Reset
        // raises both counters.
        OnClicked(kReset, [this] { ++resets; SetDlgItemText(kLength, ""); });
        OnEditChange(kLength, [this] { ++edits; });
    }

protected:
    bool OnInitDialog() override
    {
        for (const char* k : {"Line", "Arc", "Point"}) {
            const int index = AddString(kKind, k);
            // The data belongs to the entry and not to its place: Line has 101, Arc 102 and Point
            // 103.
            SetItemData(kKind, index, 101 + index);
        }
        noSelectionAfterFill = GetCurSel(kKind) == LB_ERR;
        SetCurSel(kKind, kind);
        return true;
    }
    // Serves both directions, from members to controls at the start and back on UpdateData(true).
    // The length is not exchanged here: OnOK reads it by itself, with limits and with arithmetic
    // such as 2*3.5.
    void DoDataExchange(DataExchange& dx) override
    {
        dx.Text(kName, name);
        dx.Radio(kOn, visibility);
        dx.Check(kRecolour, recolour);
        dx.CBIndex(kKind, kind);
    }
    // The order matters. UpdateData has to come first, as the name check looks at the member it
    // fills, and the first refusal returns with the dialog still open. Members filled before a
    // refusal keep their new values, even if the user then cancels.
    void OnOK() override
    {
        if (!UpdateData(true))
            return;
        if (!CheckNameNotBlank(*this, kName, name))
            return;
        if (!GetDlgItemDoubleId(*this, kLength, length, 0.0, 100.0, 40318))
            return;
        EndDialog(IDOK);
    }
};

TEST(Dialog, HeadlessOkStaysOpenOnABadFieldThenClosesWhenFixed)
{
    ScopedRecordingMessages messages;
    LengthDialog dlg;
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(kName), "Part") << "members shown at start";
    EXPECT_TRUE(dlg.noSelectionAfterFill) << "a filled drop-down list has no selection yet";
    // The member visibility starts at 1, which is the second button of the group.
    EXPECT_EQ(dlg.GetCheckedRadioButton(kOn, kOff), kOff);

    dlg.SetDlgItemText(kLength, "12a");
    // The result only tells that the button could be pressed; whether OK was accepted is seen from
    // IsEnded.
    ASSERT_TRUE(dlg.PressButton(IDOK));
    EXPECT_FALSE(dlg.IsEnded());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, "Invalid input");
    EXPECT_EQ(dlg.GetFocusedControl(), kLength);
    EXPECT_EQ(dlg.GetHighlightedControl(), kLength);
    EXPECT_EQ(dlg.GetDlgItem(kLength)->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The whole refused text is selected, so the next thing typed replaces it.
    EXPECT_EQ(dlg.Item<QLineEdit>(kLength)->selectedText(), "12a");

    dlg.SetDlgItemText(kLength, "2*3.5");
    dlg.CheckRadioButton(kOn, kOff, kOn);
    dlg.CheckDlgButton(kRecolour, BST_UNCHECKED);
    dlg.SetCurSel(kKind, 2);
    dlg.SetDlgItemText(kName, "Fixture 2");
    ASSERT_TRUE(dlg.PressButton(IDOK));
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetResult(), IDOK);
    // Still the one box from the first attempt: an accepted OK shows none.
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_DOUBLE_EQ(dlg.length, 7.0);
    // The field is rewritten with the result, so 2*3.5 now reads 7.
    EXPECT_EQ(dlg.GetDlgItemText(kLength), "7");
    EXPECT_EQ(dlg.name, "Fixture 2");
    EXPECT_EQ(dlg.visibility, 0);
    EXPECT_EQ(dlg.recolour, 0);
    EXPECT_EQ(dlg.kind, 2);
    // Entry 2 is Point, filled with 101 + 2.
    EXPECT_EQ(dlg.GetItemData(kKind, 2), 103);
}

// The caller's check of what OK is about to accept (an operation's
// toolpath from the values, say): a refusal keeps the dialog open with
// everything as typed and the field it names focused; Cancel still ends it.
TEST(Dialog, TheAcceptCheckKeepsTheDialogOpenWithTheValuesTyped)
{
    ScopedRecordingMessages messages;
    LengthDialog dlg;
    std::vector<double> tried;
    // The check returns the id of the field to blame, or 0 to accept. It reads dlg.length, so it
    // must run after OnOK has taken the values from the controls.
    dlg.SetAcceptCheck([&] {
        tried.push_back(dlg.length);
        return dlg.length > 50.0 ? kLength : 0;
    });
    dlg.InitDialog();
    dlg.SetDlgItemText(kName, "Fixture 3");
    dlg.SetDlgItemText(kLength, "60");
    ASSERT_TRUE(dlg.PressButton(IDOK));
    EXPECT_FALSE(dlg.IsEnded());
    // One call, and it already saw the number converted from the text.
    EXPECT_EQ(tried, std::vector<double>{60.0});
    EXPECT_EQ(dlg.GetFocusedControl(), kLength);
    EXPECT_EQ(dlg.Item<QLineEdit>(kLength)->selectedText(), "60");
    EXPECT_EQ(dlg.GetDlgItemText(kName), "Fixture 3");

    dlg.SetDlgItemText(kLength, "40");
    ASSERT_TRUE(dlg.PressButton(IDOK));
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(tried, (std::vector<double>{60.0, 40.0}));

    LengthDialog cancelled;
    // Any value but 0 refuses, also one that names no field of the dialog.
    cancelled.SetAcceptCheck([] { return -1; });
    cancelled.InitDialog();
    cancelled.SetDlgItemText(kLength, "1");
    ASSERT_TRUE(cancelled.PressButton(IDOK));
    EXPECT_FALSE(cancelled.IsEnded());
    // The check still refuses everything, so ending here shows that Cancel does not depend on it.
    ASSERT_TRUE(cancelled.PressButton(IDCANCEL));
    EXPECT_TRUE(cancelled.IsEnded());
    EXPECT_EQ(cancelled.GetResult(), IDCANCEL);
}

// A number exchanged with an edit: locale-free, finite, refused otherwise.
class NumberDialog : public Dialog {
public:
    double value = 2.5;
    NumberDialog()
    {
        AddEdit(kLength, "Length");
        AddOkCancel();
    }

protected:
    void DoDataExchange(DataExchange& dx) override { dx.Text(kLength, value); }
};

// Unlike LengthDialog, this one exchanges its number through DataExchange, which takes plain
// numbers with a point as the decimal sign.
TEST(Dialog, ExchangedNumbersMustBeFinite)
{
    ScopedRecordingMessages messages;
    NumberDialog dlg;
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(kLength), "2.5");
    // Each text fails in its own way: words for values that are not finite, a number too large for
    // a double, nothing at all, and a decimal comma.
    for (const char* bad : {"nan", "inf", "-INF", "1e999", "", "2,5"}) {
        dlg.SetDlgItemText(kLength, bad);
        EXPECT_FALSE(dlg.UpdateData(true)) << bad;
        // A refused text leaves the member alone, so the value from the start must survive all six
        // attempts.
        EXPECT_EQ(dlg.value, 2.5) << bad;
    }
    EXPECT_EQ(messages->shown().size(), 6u);
    // Blanks around the number and a leading plus sign are accepted.
    dlg.SetDlgItemText(kLength, " +12.75 ");
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.value, 12.75);
}

TEST(Dialog, BlankNameIsRefusedBeforeTheNumbers)
{
    ScopedRecordingMessages messages;
    LengthDialog dlg;
    dlg.InitDialog();
    dlg.SetDlgItemText(kName, "   ");
    // The length is valid, so the box that appears can only come from the name.
    dlg.SetDlgItemText(kLength, "5");
    dlg.PressButton(IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_EQ(messages->last()->text, "A name cannot consist of just spaces.");
    EXPECT_EQ(dlg.GetFocusedControl(), kName);
    dlg.PressButton(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetResult(), IDCANCEL);
}

TEST(Dialog, ControlsByIdHandlersAndVisibility)
{
    LengthDialog dlg;
    dlg.InitDialog();
    dlg.SetDlgItemText(kLength, "9");
    // Setting the text above may already have counted, so the test compares with the count just
    // before the press.
    const int editsBefore = dlg.edits;
    EXPECT_TRUE(dlg.PressButton(kReset));
    EXPECT_EQ(dlg.resets, 1);
    EXPECT_EQ(dlg.GetDlgItemText(kLength), "");
    EXPECT_EQ(dlg.edits, editsBefore + 1);

    dlg.EnableDlgItem(kReset, false);
    EXPECT_FALSE(dlg.PressButton(kReset)) << "a disabled button cannot be pressed";
    EXPECT_FALSE(dlg.IsDlgItemEnabled(kReset));

    dlg.ShowDlgItem(kName, false);
    EXPECT_FALSE(dlg.IsDlgItemVisible(kName));
    EXPECT_TRUE(dlg.GetDlgItem(kNameLabel)->isHidden()) << "the row label goes with its field";
    dlg.SetDlgItemText(kNameLabel, "Groove");
    EXPECT_EQ(dlg.GetDlgItemText(kNameLabel), "Groove");

    dlg.SetDlgItemInt(kLength, -42);
    bool ok = false;
    EXPECT_EQ(dlg.GetDlgItemInt(kLength, &ok), -42);
    EXPECT_TRUE(ok);
    // The flag alone tells that the text is no whole number; the value returned is not looked at.
    dlg.SetDlgItemText(kLength, "4x");
    dlg.GetDlgItemInt(kLength, &ok);
    EXPECT_FALSE(ok);

    // Exact means the whole text, not its case: "arc" finds "Arc".
    EXPECT_EQ(dlg.FindStringExact(kKind, "arc"), 1);
    // Returns the number of entries left, here 2 of the 3.
    EXPECT_EQ(dlg.DeleteString(kKind, 0), 2);
    EXPECT_EQ(dlg.GetItemText(kKind, 0), "Arc");
    // Line was chosen and is gone; Arc has moved from place 1 to place 0 and is now the selection.
    EXPECT_EQ(dlg.GetCurSel(kKind), 0) << "the combo kept a selection";
    // The yellow mark follows the focus and gives back the control's own colours.
    dlg.SetControlTextColor(kLength, RGB(0, 0, 255));
    // The colour was set before the mark, so the checks below can tell that taking the mark away
    // restores blue text and not just the defaults.
    dlg.GotoDlgCtrl(kLength);
    EXPECT_EQ(dlg.GetDlgItem(kLength)->palette().color(QPalette::Base), QColor(255, 255, 0));
    dlg.GotoDlgCtrl(kName);
    EXPECT_EQ(dlg.GetHighlightedControl(), kName);
    EXPECT_NE(dlg.GetDlgItem(kLength)->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(dlg.GetDlgItem(kLength)->palette().color(QPalette::Text), QColor(0, 0, 255));
    // A field that only shows a value is never marked: the user cannot type there.
    dlg.SetReadOnly(kName);
    EXPECT_EQ(dlg.GetHighlightedControl(), -1) << "made read-only while marked";
    EXPECT_NE(dlg.GetDlgItem(kName)->palette().color(QPalette::Base), QColor(255, 255, 0));
    dlg.GotoDlgCtrl(kName);
    EXPECT_EQ(dlg.GetHighlightedControl(), -1);
    EXPECT_NE(dlg.GetDlgItem(kName)->palette().color(QPalette::Base), QColor(255, 255, 0));

    // An unknown id is no error: the control is null and its text empty.
    EXPECT_EQ(dlg.GetDlgItem(12345), nullptr);
    EXPECT_EQ(dlg.GetDlgItemText(12345), "");
}

// A group's caption in colour leaves the controls inside in their own
// colours, those added later too, and a disabled control inside looks
// disabled, not coloured.
TEST(Dialog, AColouredGroupColoursOnlyItsCaption)
{
    Dialog dlg;
    QGroupBox* group = dlg.BeginGroup(900, "Rotation angle");
    dlg.AddRadioButton(901, "0", true);
    dlg.AddRadioButton(902, "+90");
    dlg.AddEdit(903, "Angle");
    dlg.SetControlTextColor(900, RGB(0, 0, 255));
    // Added after the caption was coloured, to catch a colour that is handed down to controls
    // created later.
    dlg.AddCheckBox(904, "Added later");
    dlg.EndGroup();
    dlg.EnableDlgItem(902, false);
    dlg.show();
    const QColor blue(0, 0, 255);
    EXPECT_EQ(group->palette().color(QPalette::Active, QPalette::WindowText), blue);
    for (int id : {901, 902, 903, 904}) {
        QWidget* control = dlg.GetDlgItem(id);
        // Different kinds of control draw their text with different palette roles, so all three
        // are checked, in the colour group that the control has now.
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            EXPECT_NE(control->palette().color(control->palette().currentColorGroup(), role), blue) << id;
    }
    EXPECT_NE(dlg.GetDlgItem(902)->palette().color(QPalette::Disabled, QPalette::ButtonText), blue);
    // A control given a colour of its own keeps it.
    dlg.SetControlTextColor(901, RGB(255, 0, 0));
    EXPECT_EQ(dlg.GetDlgItem(901)->palette().color(QPalette::Active, QPalette::ButtonText), QColor(255, 0, 0));
}

TEST(Dialog, ListBoxSortsAndListViewKeepsRows)
{
    Dialog dlg;
    // With true the list sorts its entries: b.js is added first and still ends up below a.js.
    dlg.AddListBox(10, "Scripts", true);
    dlg.AddListView(11, {"Layer name", "Visibility", "Color"});
    dlg.InitDialog();
    int selections = 0;
    dlg.OnSelChange(10, [&] { ++selections; });
    dlg.AddString(10, "b.js");
    dlg.AddString(10, "a.js");
    EXPECT_EQ(dlg.GetItemText(10, 0), "a.js");
    EXPECT_EQ(dlg.GetCurSel(10), LB_ERR);
    dlg.SetCurSel(10, 1);
    EXPECT_EQ(dlg.GetCurSel(10), 1);
    EXPECT_EQ(dlg.GetDlgItemText(10), "b.js");
    EXPECT_EQ(selections, 0) << "a selection made by code notifies no one";
    // Goes straight to the Qt widget, past the dialog's own SetCurSel, and therefore notifies as a
    // user's choice does.
    dlg.Item<QListWidget>(10)->setCurrentRow(0);  // as a click would
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(dlg.GetCurSel(10), 0);

    // A drop-down list given its text by code selects the entry quietly too.
    dlg.AddComboBox(12, "Kind");
    for (const char* kind : {"Line", "Arc"})
        dlg.AddString(12, kind);
    int comboSelections = 0;
    dlg.OnSelChange(12, [&] { ++comboSelections; });
    dlg.SetDlgItemText(12, "Arc");
    EXPECT_EQ(dlg.GetCurSel(12), 1);
    // A text that matches no entry clears the selection instead of keeping the old one.
    dlg.SetDlgItemText(12, "none such");
    EXPECT_EQ(dlg.GetCurSel(12), LB_ERR);
    EXPECT_EQ(comboSelections, 0);

    // A mouse click: the notice comes once the clicked row is the selection.
    dlg.show();
    auto* list = dlg.Item<QListWidget>(10);
    std::vector<int> seen;
    // Reads the selection at the moment of the notice, which a look after the click could not
    // show.
    dlg.OnSelChange(10, [&] { seen.push_back(dlg.GetCurSel(10)); });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    ASSERT_FALSE(seen.empty());
    // More than one notice for a click is allowed, but the last must see the row clicked.
    EXPECT_EQ(seen.back(), 1);
    for (int row : seen)
        EXPECT_NE(row, LB_ERR) << "a notice before the selection followed the click";

    // A place beyond the end appends, and the call returns the row actually used: 0 in the empty
    // list, then 1.
    EXPECT_EQ(dlg.InsertItem(11, 99, "Blank"), 0);
    EXPECT_EQ(dlg.InsertItem(11, 1, "Part"), 1);
    // The numbers after the id are the row and the column, so this fills the Visibility cell of
    // Part.
    dlg.SetItemText(11, 1, 1, "ON");
    dlg.SetItemData(11, 1, 2);
    EXPECT_EQ(dlg.GetItemText(11, 1, 1), "ON");
    EXPECT_EQ(dlg.GetItemData(11, 1), 2);
    EXPECT_EQ(dlg.GetCurSel(11), LB_ERR);
    dlg.SetCurSel(11, 1);
    EXPECT_EQ(dlg.GetCurSel(11), 1);
}

// A list's chosen row deleted leaves no row chosen on the screen either; a
// row deleted above the chosen one keeps the same row chosen.
TEST(Dialog, DeletingTheChosenRowOfAListLeavesNoRowChosen)
{
    Dialog dlg;
    dlg.AddListBox(10, "Scripts");
    dlg.AddListView(11, {"Layer name", "Visibility"});
    dlg.InitDialog();
    // The same steps run on the list box and on the list view, which must behave alike.
    for (int id : {10, 11}) {
        for (const char* name : {"a", "b", "c", "d"})
            dlg.InsertString(id, 99, name);
        dlg.SetCurSel(id, 2);
        // The chosen "c" moves from row 2 to row 1, and the selection has to move with it.
        dlg.DeleteString(id, 0);
        EXPECT_EQ(dlg.GetCurSel(id), 1) << id;
        EXPECT_EQ(dlg.GetItemText(id, 1), "c") << id;
        dlg.DeleteString(id, 1);
        EXPECT_EQ(dlg.GetCurSel(id), LB_ERR) << id;
        QAbstractItemView* view = dlg.Item<QAbstractItemView>(id);
        ASSERT_NE(view, nullptr);
        // Asks the Qt view itself, since a view may move its own selection to a neighbour when a
        // row goes, while GetCurSel already reports none.
        EXPECT_FALSE(view->selectionModel()->hasSelection()) << id << ": a row is shown chosen";
    }
}

TEST(Dialog, AGridLinesUpItsHeadingsWithTheFieldsUnderThem)
{
    // A heading row over two rows of a label and three fields, then OK.
    Dialog dlg(nullptr, "Steps");
    // Cells fill row by row, four to a row. The empty text takes the corner above the step names;
    // without it each heading would stand one column too far left.
    dlg.BeginGrid(4);
    dlg.AddStatic(IDC_STATIC, "");
    QLabel* headings[3] = {dlg.AddStatic(IDC_STATIC, "Diameter"), dlg.AddStatic(IDC_STATIC, "Length"),
                           dlg.AddStatic(IDC_STATIC, "Angle")};
    for (int row = 0; row < 2; ++row) {
        dlg.AddStatic(IDC_STATIC, "Step " + std::to_string(row + 1));
        // The id holds the place in the grid: row 1, column 2 is 6012, the last field.
        for (int c = 0; c < 3; ++c) dlg.AddEdit(6000 + row * 10 + c);
    }
    dlg.EndGrid();
    dlg.AddOkCancel();
    dlg.show();
    // The layout sets the final positions when the window is shown, so geometry read earlier would
    // mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const QRect heading = headings[c]->geometry();
        for (int row = 0; row < 2; ++row) {
            const QRect field = dlg.GetDlgItem(6000 + row * 10 + c)->geometry();
            EXPECT_EQ(heading.left(), field.left()) << "the heading stands over its column";
            EXPECT_LT(heading.bottom(), field.top());
        }
        if (c > 0) EXPECT_GT(heading.left(), headings[c - 1]->geometry().right());
    }
    EXPECT_GT(dlg.GetDlgItem(IDOK)->geometry().top(), dlg.GetDlgItem(6012)->geometry().bottom());
}

class ClosingDialog : public Dialog {
protected:
    bool OnInitDialog() override
    {
        EndDialog(IDCANCEL);  // e.g. nothing to choose from
        return true;
    }
};

TEST(Dialog, DoModalRunsUntilAButtonEndsIt)
{
    LengthDialog dlg;
    // DoModal blocks until the dialog ends, so the input is queued beforehand and runs once the
    // modal loop handles events.
    QTimer::singleShot(0, &dlg, [&] {
        dlg.SetDlgItemText(kLength, "50");
        dlg.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dlg.length, 50.0);

    // Shown again, it starts as a new window: the combo is filled once, not twice.
    QTimer::singleShot(0, &dlg, [&] { dlg.PressButton(IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // OnInitDialog adds its three entries at every start; had the old ones stayed, there would be
    // six.
    EXPECT_EQ(dlg.GetCount(kKind), 3);

    ClosingDialog closing;
    // No timer is set here, so a DoModal that entered its loop in spite of EndDialog would hang
    // the test.
    EXPECT_EQ(closing.DoModal(), IDCANCEL) << "ended during start-up: no modal loop";
}

}  // namespace dialog_test
