// The dialogs of the command layer: 'Select object', the snap settings, the
// value input, the limits, the mask settings and the aperture.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "commands/ui/CApertureDlg.h"
#include "commands/ui/CDrawingLimitsDlg.h"
#include "commands/ui/CMaskSettingsDlg.h"
#include "commands/ui/CNearestEntitiesDlg.h"
#include "commands/ui/CSnapSettingsDlg.h"
#include "commands/ui/CValueInputDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"

namespace commanddialogstest {

// Both lines have the same geometry, so the candidates differ only by id, and each check on a or b
// shows which one the dialog really means.
TEST(SelectObjectDialogTest, ListsTheCandidatesSelectsTheLastAndHandsBackTheChoice)
{
    CEntityList drawing;
    drawing.ResetLayers();
    CTavEntity* a = drawing.AddLineOnLayer({0, 0, 0}, {1, 0, 0}, 20041, 0, 0);
    CTavEntity* b = drawing.AddLineOnLayer({0, 0, 0}, {1, 0, 0}, 20041, 0, 0);
    CNearestEntitiesDlg dialog;
    CTavEntity* listed = nullptr;
    CTavEntity* chosen = nullptr;
    int cancelled = 0;
    // The first action receives the candidate now highlighted, or null once the dialog is
    // cancelled; the second receives the accepted one; the third only counts cancels.
    dialog.SetActions({[&](CTavEntity* e) { listed = e; }, [&](CTavEntity* e) { chosen = e; },
                       [&] { ++cancelled; }});
    dialog.SetEntities({a, b});
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialog.GetCount(CNearestEntitiesDlg::kList), 2);
    EXPECT_EQ(dialog.GetItemText(CNearestEntitiesDlg::kList, 0), "Line (" + std::to_string(a->GetId()) + ")");
    // Filling the list selects the last row without a click, and that selection is already
    // reported through the first action.
    EXPECT_EQ(dialog.GetSelectedNumber(), b->GetId());
    EXPECT_EQ(listed, b);
    // Moving to row 0 before Done makes the result differ from the preselected row, so a Done that
    // returned the initial choice would fail here.
    dialog.SetCurSel(CNearestEntitiesDlg::kList, 0);
    ASSERT_TRUE(dialog.PressButton(CNearestEntitiesDlg::kDone));
    EXPECT_EQ(chosen, a);
    EXPECT_FALSE(dialog.isVisible());
    // The same dialog object is filled again after it closed. Button 2 cancels, which also reports
    // null as the listed entity and empties the list, so no pointer to a candidate stays behind.
    dialog.SetEntities({a, b});
    ASSERT_TRUE(dialog.PressButton(2));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(listed, nullptr);
    EXPECT_EQ(dialog.GetCount(CNearestEntitiesDlg::kList), 0);
}

TEST(SettingsDialogsTest, EachRefusesWhatItMustAndKeepsTheRest)
{
    platform::ScopedRecordingMessages messages;
    CSnapSettingsDlg snap;
    snap.InitDialog();
    // With these boxes cleared no snap is left on, which is the one state OK refuses.
    for (int id : {6648, 6649, 6650, 6651, 6647})
        snap.CheckDlgButton(id, 0);
    snap.PressButton(1);
    EXPECT_FALSE(snap.IsEnded());
    EXPECT_EQ(messages->last()->text, "At least one snap must be enabled.");
    // The refused OK left the dialog open, so Default can switch the snaps on again. Only the grid
    // is then cleared, which is why the end snap is expected to be 1.
    snap.PressButton(CSnapSettingsDlg::kDefault);
    snap.CheckDlgButton(CSnapSettingsDlg::kGrid, 0);
    snap.PressButton(1);
    EXPECT_TRUE(snap.IsEnded());
    EXPECT_EQ(snap.m_bSnapGrid, 0);
    EXPECT_EQ(snap.m_bSnapEnd, 1);

    CValueInputDlg value;
    value.m_dValue = 10;
    value.InitDialog();
    // Zero is a well-formed number and is still refused, with the same message as unreadable
    // input.
    value.SetDlgItemText(CValueInputDlg::kValue, "0");
    value.PressButton(1);
    EXPECT_FALSE(value.IsEnded());
    EXPECT_EQ(messages->last()->text, "Invalid keyboard input");
    // The field is evaluated as an expression: 2*2.5 gives 5, which replaces the initial 10.
    value.SetDlgItemText(CValueInputDlg::kValue, "2*2.5");
    value.PressButton(1);
    EXPECT_DOUBLE_EQ(value.m_dValue, 5);

    CDrawingLimitsDlg limits;
    limits.InitDialog();
    EXPECT_FALSE(limits.IsDlgItemVisible(CDrawingLimitsDlg::kUnusedMin));
    // Equal bounds count as an empty range: 7 to 7 is refused, while 7 to 90 is accepted below.
    limits.SetDlgItemText(CDrawingLimitsDlg::kXMin, "7");
    limits.SetDlgItemText(CDrawingLimitsDlg::kXMax, "7");
    limits.PressButton(1);
    EXPECT_FALSE(limits.IsEnded());
    EXPECT_EQ(messages->last()->text, "Specified limits are not valid.");
    limits.SetDlgItemText(CDrawingLimitsDlg::kXMax, "90");
    limits.PressButton(1);
    EXPECT_DOUBLE_EQ(limits.m_dXMax, 90);

    CMaskSettingsDlg mask;
    mask.m_nMask = 0xFFFF;
    mask.InitDialog();
    // The box stands for bit 0 of the mask, so clearing it turns 0xFFFF into 0xFFFE and leaves the
    // other bits alone.
    mask.CheckDlgButton(5484, 0);  // lines off
    mask.PressButton(1);
    EXPECT_EQ(mask.m_nMask, 0xFFFEu);

    CApertureDlg aperture;
    // The size is clamped while the dialog initialises and written back at once: 80 becomes 50
    // before any button is pressed.
    aperture.m_nSize = 80;
    aperture.InitDialog();
    EXPECT_EQ(aperture.m_nSize, 50);  // the bar keeps 5 to 50
    aperture.SetPos(CApertureDlg::kScroll, 12);
    aperture.PressButton(1);
    EXPECT_EQ(aperture.m_nSize, 12);
}

// The limits stand as a table: an axis a row, the minima under "Minimum" and
// the maxima under "Maximum"; the drawing's unused Y row is not shown.
TEST(SettingsDialogsTest, LimitsStandInRowsUnderTheirColumnHeadings)
{
    CDrawingLimitsDlg limits;
    limits.InitDialog();
    // The dialog must be shown first, because isVisible is false for every child of a hidden
    // window and the label lookup would then find nothing.
    limits.show();
    // A hidden label counts as absent, so a null result covers both a missing and a concealed
    // heading.
    auto label = [&limits](const QString& text) -> QWidget* {
        for (QLabel* l : limits.findChildren<QLabel*>())
            if (l->text() == text && l->isVisible())
                return l;
        return nullptr;
    };
    // Positions are mapped into the dialog's coordinates, since widgets with different parents
    // could not be compared otherwise.
    auto centre = [&limits](QWidget* w) { return w->mapTo(&limits, w->rect().center()); };
    QWidget* minimum = label("Minimum");
    QWidget* maximum = label("Maximum");
    QWidget* x = label("X");
    QWidget* z = label("Z");
    ASSERT_TRUE(minimum && maximum && x && z);
    EXPECT_EQ(label("Y"), nullptr);
    // The control names do not match the captions: the kY fields stand in the row labelled X and
    // the kX fields in the row labelled Z.
    const struct {
        int edit;
        QWidget* heading;
        QWidget* row;
    } cells[] = {{CDrawingLimitsDlg::kYMin, minimum, x},
                 {CDrawingLimitsDlg::kYMax, maximum, x},
                 {CDrawingLimitsDlg::kXMin, minimum, z},
                 {CDrawingLimitsDlg::kXMax, maximum, z}};
    for (const auto& cell : cells) {
        QWidget* edit = limits.GetDlgItem(cell.edit);
        ASSERT_NE(edit, nullptr);
        const QRect box(edit->mapTo(&limits, QPoint(0, 0)), edit->size());
        // A column matches when the heading's centre falls within the field's width, and a row
        // when its label's centre falls within the field's height, so small differences in
        // alignment are tolerated.
        EXPECT_TRUE(box.left() <= centre(cell.heading).x() && centre(cell.heading).x() <= box.right()) << cell.edit;
        EXPECT_GT(box.top(), centre(cell.heading).y()) << cell.edit;
        EXPECT_TRUE(box.top() <= centre(cell.row).y() && centre(cell.row).y() <= box.bottom()) << cell.edit;
        EXPECT_LT(centre(cell.row).x(), box.left()) << cell.edit;
    }
}

}  // namespace commanddialogstest
