// The Radius and Chamfer parameter grid with its editors writing the
// owner's fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "commands/ui/CMethodListCtrl.h"

namespace detail_MethodListCtrl_test {

// The key code is 0, so the character travels only in the event's text, and an editor that looked
// at key codes alone would ignore it. sendEvent delivers before it returns, which lets the event
// live on the stack.
void Type(QWidget& widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
    }
}

void Backspace(QWidget& widget)
{
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar('\b')));
    QApplication::sendEvent(&widget, &back);
}

TEST(MethodListCtrlTest, RadiusRowsAndTheirEditorsWriteTheOwnersFields)
{
    CMethodOwnerFields owner;
    std::string title;
    CMethodListCtrl grid(owner);
    grid.setOwnerTitle = [&](const std::string& t) { title = t; };
    grid.resize(300, 200);
    grid.show();
    // Setup reports the title through the callback and fills the rows from the owner's fields,
    // numbers with five decimals.
    ASSERT_TRUE(grid.Setup(CMethodListCtrl::kRadius));
    EXPECT_EQ(title, "Radius");
    ASSERT_EQ(grid.topLevelItemCount(), 3);
    EXPECT_EQ(grid.CellText(0, 1), "30.00000");
    EXPECT_EQ(grid.CellText(1, 0), "Angle");
    EXPECT_EQ(grid.CellText(2, 1), "No");

    // A click on the name edits the value; one point per opening.
    grid.ClickCell(0, 0);
    ASSERT_TRUE(grid.m_bEditing);
    EXPECT_EQ(grid.m_nCurColumn, 1);
    grid.Editor()->clear();
    // Two backspaces cut "12.5" to "12". The next point is refused although the first was deleted,
    // 7 is accepted, and the minus and x are dropped, leaving "127".
    Type(*grid.Editor(), "12.5");
    Backspace(*grid.Editor());
    Backspace(*grid.Editor());
    Type(*grid.Editor(), ".7-x");
    EXPECT_EQ(grid.Editor()->text().toStdString(), "127");
    // 'q' closes the editor and stores nothing.
    Type(*grid.Editor(), "q");
    EXPECT_FALSE(grid.m_bEditing);
    EXPECT_DOUBLE_EQ(owner.radius, 30.0);
    EXPECT_EQ(grid.CellText(0, 1), "30.00000");

    grid.ClickCell(0, 1);
    grid.Editor()->setText("4.25");
    grid.ClickCell(2, 1);  // the click stores the number and opens the choice
    EXPECT_DOUBLE_EQ(owner.radius, 4.25);
    ASSERT_TRUE(grid.m_bChoiceOpen);
    // The choice is stored as its index, so 1 is written to the owner and shown as "Yes".
    grid.TakeChoice(1);
    EXPECT_EQ(owner.trim, 1);
    EXPECT_EQ(grid.CellText(2, 1), "Yes");
}

TEST(MethodListCtrlTest, PickingAChamferMethodRebuildsTheRows)
{
    CMethodOwnerFields owner;
    // The angle is set before Setup but has no row until a method that uses it is chosen.
    owner.angle = 30.0;
    CMethodListCtrl grid(owner);
    grid.Setup(CMethodListCtrl::kChamfer);
    EXPECT_EQ(grid.topLevelItemCount(), 2);
    grid.ClickCell(5, 1);  // below the rows: nothing opens
    EXPECT_FALSE(grid.m_bEditing || grid.m_bChoiceOpen);
    grid.ClickCell(0, 1);
    ASSERT_TRUE(grid.m_bChoiceOpen);
    // Choice 2 rebuilds the grid from two rows to three, so row 2 exists only from here on and
    // shows the angle kept in the owner.
    grid.TakeChoice(2);
    EXPECT_EQ(owner.chamferMethod, 2);
    ASSERT_EQ(grid.topLevelItemCount(), 3);
    EXPECT_EQ(grid.CellText(0, 1), "Dist - Angle");
    EXPECT_EQ(grid.CellText(2, 0), "Angle wrt 1st object");
    EXPECT_EQ(grid.CellText(2, 1), "30.00000");
    grid.ClickCell(2, 1);
    // An empty editor is committed as 0 and does not keep the old 30.
    grid.Editor()->setText("");
    grid.CommitEdit();
    EXPECT_DOUBLE_EQ(owner.angle, 0.0);
    // The whole text is compared without regard to case, so "DIST - dist" matches entry 1 and not
    // the shorter entry 0. Text that matches nothing also gives 0, the same code as the first
    // entry.
    EXPECT_EQ(CMethodListCtrl::CodeOf({"Dist", "Dist - Dist"}, "DIST - dist"), 1);
    EXPECT_EQ(CMethodListCtrl::CodeOf({"Dist"}, "other"), 0);
}

}  // namespace detail_MethodListCtrl_test
