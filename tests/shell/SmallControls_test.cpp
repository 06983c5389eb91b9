// The shell's small controls: the colour combo box's names and order, the
// digit edit's filter, the fixed-font text box and the layer combo box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QAbstractItemView>
#include <QKeyEvent>

#include "shell/CColourComboBox.h"
#include "shell/CDigitEdit.h"
#include "shell/CFixedFontRichEdit.h"
#include "shell/CLayerComboBox.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"

namespace detail_SmallControls_test {

// Key presses go straight to the widget one character at a time, with key code 0, so a filter on
// the receiving side has only the event's text to judge by. The tests build each control on its
// own, feed it through its public methods or through these events, and read the result back from
// the control. None of them needs a frame or an open document.
void Type(QWidget& widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
    }
}

TEST(ColourComboBoxTest, NamesAndOrderOfColours)
{
    // Red is the low byte and blue the high one, so 0x0000FF is pure red and 0xFFFF00 is blue plus
    // green.
    EXPECT_EQ(CColourComboBox::ColourName(0x0000FF), "Red");
    EXPECT_EQ(CColourComboBox::ColourName(0xFFFF00), "Turquiose");
    // A value without a name of its own falls back to "Color".
    EXPECT_EQ(CColourComboBox::ColourName(0x030201), "Color");
    // Equal sums: the blue one first, whichever came first.
    EXPECT_EQ(CColourComboBox::CompareColours(0xFF0000, 0x0000FF), -1);
    EXPECT_EQ(CColourComboBox::CompareColours(0x0000FF, 0xFF0000), 1);
    EXPECT_EQ(CColourComboBox::CompareColours(0x000000, 0x000001), -1);
    EXPECT_EQ(CColourComboBox::CompareColours(0x00FF00, 0x0000FF), -1);  // green before red
    CColourComboBox box;
    // Added out of order on purpose. The byte sums are 765, 255, 0 and 255, so black comes first
    // and white last, and the tie between red and blue goes to blue.
    for (unsigned c : {0xFFFFFFu, 0x0000FFu, 0x000000u, 0xFF0000u})
        box.AddColour(c);
    EXPECT_EQ(box.ColourAt(0), 0x000000u);
    EXPECT_EQ(box.ColourAt(1), 0xFF0000u);
    EXPECT_EQ(box.ColourAt(2), 0x0000FFu);
    EXPECT_EQ(box.ColourAt(3), 0xFFFFFFu);
}

TEST(ColourComboBoxTest, ItemsAreDrawnAsSwatches)
{
    CColourComboBox box;
    box.AddColour(0x0000FF);
    box.resize(200, 24);
    box.showPopup();
    // The popup needs a round of events before it is grabbed.
    QApplication::processEvents();
    QWidget* popup = box.view()->viewport();
    const QImage image = popup->grab().toImage();
    box.hidePopup();
    // The swatch's inside is filled with the item's colour.
    EXPECT_EQ(image.pixelColor(5, 10), QColor(255, 0, 0));
}

TEST(DigitEditTest, WholeNumbersOnlyUnlessExpressionsAreAllowed)
{
    CDigitEdit edit;
    Type(edit, "12.5a-3");
    // Point, letter and minus are dropped one by one, and the digits after them still arrive.
    EXPECT_EQ(edit.text().toStdString(), "1253");
    edit.m_bExpression = 1;
    edit.clear();
    Type(edit, "12.5a-3*x");
    EXPECT_EQ(edit.text().toStdString(), "12.5-3*");
    // Backspace carries the text '\b', which is neither a digit nor an operator. The filter must
    // still let it through to delete the '*'.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar('\b')));
    QApplication::sendEvent(&edit, &back);
    EXPECT_EQ(edit.text().toStdString(), "12.5-3");
}

TEST(FixedFontRichEditTest, DefaultFormatIsCourierTenPointsFixedPitch)
{
    CFixedFontRichEdit edit;
    edit.setPlainText("AB");
    edit.ApplyDefaultFormat();
    EXPECT_EQ(edit.textCursor().position(), 0);
    QTextCursor second(edit.document());
    // At position 1 charFormat() describes the character before the cursor, here the "A".
    second.setPosition(1);
    const QTextCharFormat format = second.charFormat();
    EXPECT_EQ(format.font().family(), "Courier New");
    EXPECT_EQ(format.font().pointSize(), 10);
    EXPECT_TRUE(format.fontFixedPitch());
}

TEST(LayerComboBoxTest, ChoosingALayerMakesItCurrentWithoutAView)
{
    ShellTestFolders folders;
    CLayerComboBox box;
    box.AddLayer("Part", 2);
    box.setCurrentIndex(0);
    box.OnSelChange();  // no active view: nothing happens
    EXPECT_EQ(box.currentData().toInt(), 2);
}

}  // namespace detail_SmallControls_test
