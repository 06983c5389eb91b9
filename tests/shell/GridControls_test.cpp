// The grids of the drawing dialogs: the Radius and Chamfer parameter grid
// with its editors writing the owner's fields, and the layer table's
// current cell, shortened texts and swatches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>

#include "shell/CInPlaceListCtrl.h"
#include "shell/CMethodListCtrl.h"

namespace detail_GridControls_test {

// Drives the two grid widgets from code, with no real mouse or keyboard. Key presses go as events
// straight to the grid's editor, while clicks, choices and commits are direct calls on the grid.
// In the parameter grid a value passes from the cell's editor or choice into the owner's fields,
// and the tests read both the field and the cell text afterwards. The layer list is checked
// through its current row, column and item data, and through the pixels it paints.
void Type(QWidget& widget, const QString& text)
{
    for (const QChar c : text) {
        // The key code is 0, so the editor can only judge the character by the event's text.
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
    // Declared before the grid, which writes into it, so that it is destroyed after the grid.
    CMethodOwnerFields owner;
    std::string title;
    CMethodListCtrl grid(owner);
    // Set before Setup, since the title is expected as soon as Setup returns.
    grid.setOwnerTitle = [&](const std::string& t) { title = t; };
    grid.resize(300, 200);
    grid.show();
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
    Type(*grid.Editor(), "12.5");
    // The two backspaces take "12.5" back to "12". Of ".7-x" only the 7 is then accepted: the
    // point stays refused although the first one was deleted, which gives "127".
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
    // setText bypasses the key handling, so this tests only the storing of the text.
    grid.Editor()->setText("4.25");
    grid.ClickCell(2, 1);  // the click stores the number and opens the choice
    EXPECT_DOUBLE_EQ(owner.radius, 4.25);
    ASSERT_TRUE(grid.m_bChoiceOpen);
    grid.TakeChoice(1);
    EXPECT_EQ(owner.trim, 1);
    EXPECT_EQ(grid.CellText(2, 1), "Yes");
}

TEST(MethodListCtrlTest, PickingAChamferMethodRebuildsTheRows)
{
    CMethodOwnerFields owner;
    // Set before the rows are built; the value shows up only once a method with an angle row is
    // picked.
    owner.angle = 30.0;
    CMethodListCtrl grid(owner);
    grid.Setup(CMethodListCtrl::kChamfer);
    EXPECT_EQ(grid.topLevelItemCount(), 2);
    grid.ClickCell(5, 1);  // below the rows: nothing opens
    EXPECT_FALSE(grid.m_bEditing || grid.m_bChoiceOpen);
    grid.ClickCell(0, 1);
    ASSERT_TRUE(grid.m_bChoiceOpen);
    // Choice 2 stores code 2 and adds the angle row, so the row count goes from 2 to 3.
    grid.TakeChoice(2);
    EXPECT_EQ(owner.chamferMethod, 2);
    ASSERT_EQ(grid.topLevelItemCount(), 3);
    EXPECT_EQ(grid.CellText(0, 1), "Dist - Angle");
    EXPECT_EQ(grid.CellText(2, 0), "Angle wrt 1st object");
    EXPECT_EQ(grid.CellText(2, 1), "30.00000");
    grid.ClickCell(2, 1);
    // An empty editor is stored as 0, replacing the 30 degrees.
    grid.Editor()->setText("");
    grid.CommitEdit();
    EXPECT_DOUBLE_EQ(owner.angle, 0.0);
    EXPECT_EQ(CMethodListCtrl::CodeOf({"Dist", "Dist - Dist"}, "DIST - dist"), 1);
    // An unknown text gives 0, the same code as the first entry, so callers cannot tell the two
    // apart.
    EXPECT_EQ(CMethodListCtrl::CodeOf({"Dist"}, "other"), 0);
}

TEST(InPlaceListCtrlTest, ShortTextsCurrentColumnAndSelection)
{
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(CInPlaceListCtrl::MakeShortString(metrics, "Part", 200, 12), "Part");
    const std::string cut = CInPlaceListCtrl::MakeShortString(metrics, "A very long layer name", 60, 12);
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // The bound lets the shortened text plus its margin of 12 exceed the 60 pixels, but by less
    // than the width of the dots.
    EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(cut)) + 12, 60 + metrics.horizontalAdvance("..."));
    // Even when the width is smaller than the margin, the first letter is kept.
    EXPECT_EQ(CInPlaceListCtrl::MakeShortString(metrics, "Wide", 1, 12), "W...");

    CInPlaceListCtrl list;
    list.setColumnCount(3);
    list.setHeaderLabels({"Layer name", "Visibility", "Color"});
    // With no rows the arrows move only the current column, within bounds.
    EXPECT_TRUE(list.OnArrowKey(Qt::Key_Left));
    EXPECT_EQ(list.m_nCurColumn, 0);
    list.OnArrowKey(Qt::Key_Right);
    list.OnArrowKey(Qt::Key_Right);
    list.OnArrowKey(Qt::Key_Right);
    EXPECT_EQ(list.m_nCurColumn, 2);
    EXPECT_FALSE(list.OnArrowKey(Qt::Key_Up));

    for (int i = 0; i < 2; ++i) {
        auto* row = new QTreeWidgetItem(&list, {QString("L%1").arg(i), "Yes", ""});
        row->setData(0, CInPlaceListCtrl::kItemDataRole, 40 + i);
    }
    list.setCurrentItem(list.topLevelItem(1));
    EXPECT_EQ(list.m_nCurRow, 1);
    EXPECT_EQ(list.m_dwCurItemData, 41u);
    // Row -1 clears the current row but leaves the last item data, 41, in place.
    list.OnItemChanged(-1);
    EXPECT_EQ(list.m_nCurRow, -1);
    EXPECT_EQ(list.m_dwCurItemData, 41u);
    EXPECT_EQ(list.ColumnToPosition(2), 2);
    EXPECT_EQ(list.ColumnToPosition(7), -1);
}

TEST(InPlaceListCtrlTest, TheColourColumnShowsTheRowsSwatch)
{
    CInPlaceListCtrl list;
    list.setColumnCount(3);
    list.resize(400, 120);
    new QTreeWidgetItem(&list, {"Part", "Yes", "text"});
    new QTreeWidgetItem(&list, {"Blank", "Yes", "text"});
    // Colours hold red in the low byte. Row 1 has no entry, so it must not be painted red.
    list.m_rowColours = {0x0000FF};  // red for row 0 only
    list.show();
    // Lets the pending show and layout events run before the viewport is grabbed.
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    const QRect first = list.visualRect(list.model()->index(0, 2));
    const QRect second = list.visualRect(list.model()->index(1, 2));
    EXPECT_EQ(image.pixelColor(first.center()), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(second.center()), QColor(255, 0, 0));
}

}  // namespace detail_GridControls_test
