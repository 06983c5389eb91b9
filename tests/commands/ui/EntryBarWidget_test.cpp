// The entry bar widget: the prompt, the field and the mode buttons follow
// the bar's state; keys typed into the field go through the entry filter;
// Enter, Done, Cancel and End selection reach the view's actions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "commands/CCoordinateEdit.h"
#include "commands/CEntryBar.h"
#include "commands/ui/CEntryBarWidget.h"
#include "platform/base/MessageService.h"

namespace entrybarwidgettest {

class EntryBarWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CEntryBarWidget::Actions actions;
        actions.target = [this] {
            CCoordinateEdit::Target t;
            t.dispatch = [this](const rxyzcoord_record& p) { points.push_back(p); };
            t.command = 20041;
            t.step = 0;
            t.endSelection = [this] { return waiting ? (++ends, 1) : 0; };
            t.done = [this] { ++dones; };
            return t;
        };
        actions.cancel = [this] { ++cancels; };
        actions.selectionWaiting = [this] { return waiting; };
        actions.viewKey = [this](unsigned key) { viewKeys.push_back(static_cast<char>(key)); };
        widget.SetActions(actions);
        widget.show();
    }
    void Type(const char* text) { QTest::keyClicks(widget.Field(), text); }
    void Enter() { QTest::keyClick(widget.Field(), Qt::Key_Return); }

    platform::ScopedRecordingMessages messages;
    CEntryBar bar;
    CCoordinateEdit edit{bar};
    CEntryBarWidget widget{bar, edit};
    std::vector<rxyzcoord_record> points;
    bool waiting = false;
    int ends = 0, dones = 0, cancels = 0;
    std::string viewKeys;
};

TEST_F(EntryBarWidgetTest, TypedPairsAreFilteredEvaluatedAndDispatched)
{
    bar.SetPromptText("Specify the start point");
    EXPECT_EQ(widget.Prompt()->text(), "Specify the start point");
    Type("1W0,2c0");
    EXPECT_EQ(widget.Field()->text(), "10,20");  // letters never reach the field:
    EXPECT_EQ(viewKeys, "Wc");                   // they are the view's
    Enter();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points[0].x, 20);
    EXPECT_DOUBLE_EQ(points[0].y, 10);
    EXPECT_TRUE(widget.Field()->text().isEmpty());
    Type(",5");
    Enter();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, "Coordinates not entered");
    EXPECT_EQ(widget.Field()->text(), ",5");  // kept for correction
}

TEST_F(EntryBarWidgetTest, ModeButtonsFollowTheReferencePointAndValueModeHidesThem)
{
    EXPECT_FALSE(widget.Button(CEntryBar::kRelative)->isEnabled());
    EXPECT_EQ(widget.FieldLabel()->text(), " X , Z");
    bar.SetReferencePoint(5, 5, 0);
    ASSERT_TRUE(widget.Button(CEntryBar::kPolar)->isEnabled());
    QTest::mouseClick(widget.Button(CEntryBar::kPolar), Qt::LeftButton);
    EXPECT_EQ(bar.Mode(), CEntryBar::kPolar);
    EXPECT_EQ(widget.FieldLabel()->text(), "Distance, angle");
    Type("5,361");
    Enter();
    EXPECT_EQ(messages->last()->text, "Angle must be between 0.0 and 360.0 degrees.");
    bar.ShowValueEntry();
    EXPECT_EQ(bar.Mode(), CEntryBar::kAbsolute);  // a value is never polar
    widget.Field()->clear();
    edit.SetText("");
    Type("7,");  // a single value has no comma: the view's
    EXPECT_EQ(viewKeys, ",");
    Enter();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points.back().x, 7);
    EXPECT_FALSE(widget.Button(CEntryBar::kAbsolute)->isVisible());
    EXPECT_FALSE(widget.FieldLabel()->isVisible());
    bar.ResetEntryBar();
    EXPECT_TRUE(widget.Button(CEntryBar::kAbsolute)->isVisible());
    EXPECT_TRUE(widget.Button(CEntryBar::kAbsolute)->isChecked());
}

TEST_F(EntryBarWidgetTest, EmptyEnterEndsAWaitingSelectionOtherwiseDone)
{
    Enter();
    EXPECT_EQ(dones, 1);
    waiting = true;
    widget.Refresh();
    EXPECT_TRUE(widget.Button(CEntryBarWidget::kEndSelection)->isEnabled());
    Enter();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(dones, 1);
    QTest::mouseClick(widget.Button(CEntryBarWidget::kEndSelection), Qt::LeftButton);
    EXPECT_EQ(ends, 2);
    // Done ends a waiting selection as Enter does (the picks are carried
    // out, not dropped); without one it is Done. Cancel goes to the view.
    QTest::mouseClick(widget.Button(CEntryBarWidget::kDone), Qt::LeftButton);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(dones, 1);
    waiting = false;
    QTest::mouseClick(widget.Button(CEntryBarWidget::kDone), Qt::LeftButton);
    EXPECT_EQ(dones, 2);
    EXPECT_EQ(ends, 3);
    Type("3");
    QTest::mouseClick(widget.Button(CEntryBarWidget::kCancel), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(widget.Field()->text().isEmpty());
}

// Whether the image holds a pixel of the colour.
bool Shows(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The bar's colours: the prompt in blue, the field on yellow, and the
// current entry mode's button lettered in dark blue while the others keep
// the window's button text.
TEST_F(EntryBarWidgetTest, PromptIsBlueFieldYellowAndTheCurrentModeDarkBlue)
{
    const QColor blue(0, 0, 255), yellow(255, 255, 0), darkBlue(0, 0, 175);
    bar.SetPromptText("Specify the start point");
    bar.SetReferencePoint(5, 5, 0);
    widget.resize(900, widget.sizeHint().height());
    EXPECT_TRUE(Shows(widget.Prompt()->grab().toImage(), blue)) << "the prompt's letters are blue";
    const QImage field = widget.Field()->grab().toImage();
    EXPECT_EQ(field.pixelColor(field.width() - 6, field.height() / 2), yellow);
    auto text = [this](int id) { return widget.Button(id)->palette().color(QPalette::Active, QPalette::ButtonText); };
    EXPECT_EQ(text(CEntryBar::kAbsolute), darkBlue);
    EXPECT_NE(text(CEntryBar::kRelative), darkBlue);
    QTest::mouseClick(widget.Button(CEntryBar::kRelative), Qt::LeftButton);
    EXPECT_EQ(text(CEntryBar::kRelative), darkBlue);
    EXPECT_NE(text(CEntryBar::kAbsolute), darkBlue);
    EXPECT_TRUE(Shows(widget.Button(CEntryBar::kRelative)->grab().toImage(), darkBlue));
    EXPECT_NE(text(CEntryBarWidget::kDone), darkBlue);
}

// Every button of the bar is at least as wide as its caption: End selection
// was fitted to an empty caption and showed only "selec".
TEST_F(EntryBarWidgetTest, EveryButtonIsWideEnoughForItsCaption)
{
    widget.resize(1024, widget.sizeHint().height());
    QApplication::processEvents();
    for (int id : {int(CEntryBar::kAbsolute), int(CEntryBar::kRelative), int(CEntryBar::kPolar),
                   int(CEntryBarWidget::kDone), int(CEntryBarWidget::kCancel), int(CEntryBarWidget::kHelp),
                   int(CEntryBarWidget::kEndSelection)}) {
        QPushButton* button = widget.Button(id);
        ASSERT_NE(button, nullptr) << id;
        const QString caption = button->text().remove(QLatin1Char('&'));
        EXPECT_FALSE(caption.isEmpty()) << id;
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(caption) + 8)
            << caption.toStdString() << " is cut";
    }
    EXPECT_EQ(widget.Button(CEntryBarWidget::kEndSelection)->text(), QStringLiteral("End selection"));
}

}  // namespace entrybarwidgettest
