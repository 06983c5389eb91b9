// The hyperlink label: text and target stand in for each other, fitting to
// the text by alignment, the colours by state, and a failed open reported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/base/MessageService.h"
#include "shell/CLinkLabel.h"

namespace detail_LinkLabel_test {

TEST(LinkLabelTest, TextAndTargetStandInForEachOther)
{
    QWidget parent;
    CLinkLabel withText(&parent);
    withText.setText("https://example.org/a");
    // The label already has its text and no target when this runs, and the call fills the missing
    // half; the second label below goes the other way round.
    withText.PreSubclassWindow();
    EXPECT_EQ(withText.GetTarget(), "https://example.org/a");
    EXPECT_EQ(withText.toolTip().toStdString(), "https://example.org/a");
    EXPECT_TRUE(withText.font().underline());

    CLinkLabel withTarget(&parent);
    withTarget.SetTarget("mailto:someone@example.org");
    withTarget.PreSubclassWindow();
    EXPECT_EQ(withTarget.text().toStdString(), "mailto:someone@example.org");
}

TEST(LinkLabelTest, FittingShrinksToTheTextKeepingTheAlignedEdge)
{
    QWidget parent;
    parent.resize(600, 100);
    CLinkLabel left(&parent), right(&parent);
    // Both labels start from the same box, x 10 and width 400, so that the alignment alone decides
    // which edge stays put.
    for (CLinkLabel* label : {&left, &right}) {
        label->setText("Link");
        label->setGeometry(10, 10, 400, 40);
    }
    // The alignment has to be set before PreSubclassWindow, which does the fitting.
    right.setAlignment(Qt::AlignRight | Qt::AlignTop);
    left.PreSubclassWindow();
    right.PreSubclassWindow();
    const int textWidth = left.fontMetrics().size(Qt::TextSingleLine, "Link").width();
    EXPECT_EQ(left.geometry().left(), 10);
    EXPECT_EQ(left.geometry().width(), textWidth);
    // QRect::right() is left + width - 1, so the box's right edge is 10 + 400 - 1 = 409.
    EXPECT_EQ(right.geometry().right(), 409);
    EXPECT_EQ(right.geometry().width(), textWidth);
    EXPECT_EQ(left.geometry().height(), left.fontMetrics().height());
}

TEST(LinkLabelTest, ColoursFollowTheStateAndAFailedOpenIsReported)
{
    platform::ScopedRecordingMessages messages;
    CLinkLabel label;
    label.setText("target");
    label.PreSubclassWindow();
    EXPECT_EQ(label.CurrentTextColor(), 0xFF0000u);  // blue
    label.SetLinkColors(0x00FF00, 0x123456, -1);
    const QColor h = QApplication::palette().color(QPalette::Highlight);
    // Colours are packed with red in the low byte, then green, then blue; the -1 passed for the
    // hover colour yields the palette's Highlight.
    EXPECT_EQ(label.GetHoverColor(), unsigned(h.red()) | (unsigned(h.green()) << 8) | (unsigned(h.blue()) << 16));

    std::vector<std::string> opened;
    bool succeed = false;
    // The flag is captured by reference, so setting it later changes the outcome without
    // installing another opener.
    label.SetOpener([&](const std::string& target) {
        opened.push_back(target);
        return succeed;
    });
    label.OnClicked();
    EXPECT_FALSE(label.WasVisited());
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_EQ(messages->last()->text,
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
    succeed = true;
    label.resize(100, 20);
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&label, &click);
    EXPECT_TRUE(label.WasVisited());
    EXPECT_EQ(label.CurrentTextColor(), 0x123456u);
    // 0x123456 unpacks from the low byte up: red 0x56, green 0x34, blue 0x12.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x56, 0x34, 0x12));
    // One entry comes from the failed OnClicked, the other from the mouse release.
    EXPECT_EQ(opened, (std::vector<std::string>{"target", "target"}));
    EXPECT_EQ(CLinkLabel::OpenErrorText(99), "Unable to open hyperlink:\n\nUnknown Error (99) occurred.");
}

}  // namespace detail_LinkLabel_test
