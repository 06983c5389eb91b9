#include "documents/ui/CEditCuttingParametersDlg.h"
#include "documents/ui/CPowerGraphDlg.h"
#include "platform/base/MessageService.h"
#include "platform/ui/QPainterDeviceContext.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include <gtest/gtest.h>

namespace detail_powergraph_test {

// The source offers one bar with id 7 and writes down what is applied. Its fixed power of 4.0 does
// not follow from PowerAt, which would give 20 for a feed of 0.2, so a test can tell a recomputed
// power from the original.
class Source : public PowerGraphSource {
public:
    std::vector<Bar> Bars() override
    {
        Bar a;
        a.id = 7;
        a.name = "Rough";
        a.power = 4.0;
        a.modifiedPower = 4.0;
        a.values = {0.2, 180, 2, 0.5, true, false};
        return {a};
    }
    double ContinuousRating() const override { return 0.0; }
    double HalfHourRating() const override { return 0.0; }
    int Units() const override { return 0; }
    double PowerAt(int, const powerchart::CuttingParameters& v) override { return v.feed * 100; }
    void Apply(int id, const powerchart::CuttingParameters& v) override { applied.emplace_back(id, v.feed); }
    std::vector<std::pair<int, double>> applied;
};

}  // namespace detail_powergraph_test

using namespace detail_powergraph_test;

TEST(EditCuttingParameters, ChecksTheCurrentValuesInOrder)
{
    platform::ScopedRecordingMessages messages;
    struct Case { const char* speed; const char* shift; const char* message; };
    // The last case holds the values that must still pass: a speed of 99999.999 and a shift of
    // exactly 1, the upper end of its range.
    for (const Case& c : {Case{"0", "0.5", "Cutting speed must be more than 0.0"},
                          Case{"180", "1.5", "Improper cutter shift. Must be between 0 and 1.0"},
                          Case{"99999.999", "1", nullptr}}) {
        messages->clear();
        CEditCuttingParametersDlg dlg;
        // InitDialog carries m_current into the controls, so the values are set before it and the
        // texts typed after it.
        dlg.m_current = {0.2, 180, 2, 0.5};
        dlg.InitDialog();
        dlg.SetDlgItemText(7143, c.speed);
        dlg.SetDlgItemText(7145, c.shift);
        dlg.PressButton(platform::IDOK);
        if (c.message) {
            EXPECT_FALSE(dlg.IsEnded());
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->texts()[0], c.message);
        } else {
            EXPECT_TRUE(dlg.IsEnded());
            // Pressing OK writes the control texts back into m_current: the shift was 0.5 before
            // and is now 1.0.
            EXPECT_DOUBLE_EQ(dlg.m_current.cutterShift, 1.0);
        }
    }
    // With the feed per revolution a cutter shift has no meaning, so its field shows NA and is
    // disabled, and the feed unit changes with it.
    CEditCuttingParametersDlg turning;
    turning.m_current = {0.2, 180, 2, 0.5, true, false};
    turning.m_bFeedPerTooth = 0;
    turning.InitDialog();
    EXPECT_EQ(turning.GetDlgItemText(7145), "NA");
    EXPECT_FALSE(turning.IsDlgItemEnabled(7145));
    EXPECT_EQ(turning.GetDlgItemText(6919), "mm/rev");
}

TEST(PowerGraph, EditedValuesGoIntoTheOperationsOnlyWhenTheUserSaysYes)
{
    platform::ScopedRecordingMessages messages;
    // Cancel keeps the window open and applies nothing, No closes it and applies nothing, Yes
    // closes it and applies the one edited bar.
    for (int answer : {platform::IDCANCEL, platform::IDNO, platform::IDYES}) {
        Source source;
        CPowerGraphDlg dlg(source);
        dlg.InitDialog();
        // This stands in for running the edit dialog: it changes the feed and answers OK, so
        // nothing waits for a user.
        dlg.runEditDialog = [](CEditCuttingParametersDlg& edit) {
            edit.m_current.feed = 0.3;
            return static_cast<int>(platform::IDOK);
        };
        dlg.EditBar(7);
        // The edited feed of 0.3 gives 0.3 * 100 = 30, while the original power stays at 4.0 for
        // comparison.
        EXPECT_DOUBLE_EQ(dlg.Bars()[0].modifiedPower, 30.0);
        EXPECT_DOUBLE_EQ(dlg.Bars()[0].power, 4.0);
        // The question is asked while OK is being handled, so the answer must be queued before the
        // press.
        messages->QueueAnswer(answer);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(dlg.IsEnded(), answer != platform::IDCANCEL);
        EXPECT_EQ(source.applied.size(), answer == platform::IDYES ? 1u : 0u);
    }
}

namespace detail_powergraph_test {

// Pixels drawn in black or nearly so.
int Dark(const QImage& image, const QRect& area)
{
    // QRect::bottom() and right() are the last row and column inside the area, hence the <= here.
    // The clamping keeps an area that reaches past the image from asking for pixels outside it.
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel must be below 110, so neither the grey outline of 150 nor the red
            // hatching counts as dark.
            n += c.red() < 110 && c.green() < 110 && c.blue() < 110;
        }
    return n;
}

int Count(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

}  // namespace detail_powergraph_test

// The chart's colours: the power in solid light blue bars outlined grey,
// the power at edited values hatched in red over them (the blue showing
// between the hatch lines), and the arrows beside the axis titles.
TEST(PowerGraph, BarsAreLightBlueWithRedHatchingAndTheAxesHaveArrows)
{
    platform::ScopedRecordingMessages messages;
    CBarChart chart;
    chart.continuousRating = 10.0;
    chart.halfHourRating = 12.0;
    // The two points cover both cases: in the first the edited power, 2, is below the original 4,
    // in the second 6 is above 3.
    chart.SetPoints({{1, 4.0, 2.0, 7}, {2, 3.0, 6.0, 8}});
    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painting before the pixels are read, as the painter is
        // destroyed at its end.
        QPainter painter(&image);
        platform::QPainterDeviceContext dc(painter);
        chart.Draw(dc, image.width(), image.height());
    }
    const QColor lightBlue(135, 197, 255), red(255, 0, 0), outline(150, 150, 150);
    // The bars stand on the x axis (200 of 1200 units up) at x = 200 + n * 1000
    // of 2200 units, 28 wide.
    const auto bar = [](int n) {
        // For n = 1 the centre is 1200 * 800 / 2200 = 436 and the axis lies at 500 - 83 = 417. For
        // n = 2 the centre is 800, the image's right edge, so just the left half of that area is
        // counted.
        const int centre = (200 + n * 1000) * 800 / 2200, axis = 500 - 200 * 500 / 1200;
        // The area is narrower than the bar, about 10 pixels, and ends above the axis line, which
        // keeps the outline at the sides and the axis out of it.
        return QRect(centre - 4, 0, 8, axis - 1);
    };
    const QRect first = bar(1), second = bar(2);
    EXPECT_GT(Count(image, first, lightBlue), 100);
    EXPECT_GT(Count(image, first, red), 20) << "the hatched lower part";
    EXPECT_GT(Count(image, second, lightBlue), 50) << "the blue shows between the hatch lines";
    EXPECT_GT(Count(image, second, red), 50);
    EXPECT_GT(Count(image, QRect(0, 0, 800, 500), outline), 50);
    // The arrow right of the x title, its tip at (0.75 W, 0.078 H) from the
    // bottom, and the one up beside the y title.
    const int yArrow = 500 - static_cast<int>(0.078 * 500);
    // The strip is about 96 pixels long and three high, so a shaft one row off the computed place
    // still counts.
    EXPECT_GT(Dark(image, QRect(static_cast<int>(0.63 * 800), yArrow - 1, static_cast<int>(0.12 * 800), 3)), 60);
    EXPECT_GT(Dark(image, QRect(static_cast<int>(0.73 * 800) - 1, yArrow - 10, 20, 20)), 20);
    EXPECT_GT(Dark(image, QRect(static_cast<int>(0.27 * 200 * 800 / 2200) - 1, 500 - static_cast<int>(0.65 * 500), 3,
                                static_cast<int>(0.15 * 500))), 50);
}

// The window's texts in blue, and the bar's tip blue on white; the edit
// dialog's two captions and its operation in blue.
TEST(PowerGraph, TextsAndTheTipAreBlue)
{
    platform::ScopedRecordingMessages messages;
    const QColor blue(0, 0, 255);
    // The tip palette is global to the application, so it is saved before the window can change
    // it.
    const QPalette before = QToolTip::palette();
    Source source;
    CPowerGraphDlg dlg(source);
    dlg.InitDialog();
    dlg.show();
    for (int id : {5688, 6709})
        EXPECT_EQ(dlg.GetDlgItem(id)->palette().color(QPalette::Active, QPalette::WindowText), blue) << id;
    QWidget* chartWidget = dlg.GetDlgItem(5686);
    ASSERT_NE(chartWidget, nullptr);
    chartWidget->grab();  // draws the chart, and with it where its bars lie
    QPoint onBar(-1, -1);
    // The bar is searched for by its id on a coarse grid, since its place depends on the size of
    // the widget. A negative x means not found yet and also ends both loops.
    for (int x = 0; x < chartWidget->width() && onBar.x() < 0; x += 2)
        for (int y = 0; y < chartWidget->height() && onBar.x() < 0; y += 4)
            if (dlg.Chart().HitTest(x, y) == 7)
                onBar = QPoint(x, y);
    ASSERT_GE(onBar.x(), 0);
    // The event is sent directly to the widget, so the test does not depend on where the real
    // pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(onBar), QPointF(chartWidget->mapToGlobal(onBar)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chartWidget, &move);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), blue);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 255));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_NE(QToolTip::text().toStdString().find("Rough = 4.000"), std::string::npos);
    // The tips are the whole program's: once the bar's hides, the others
    // have their own colours again.
    dlg.hide();
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), before.color(QPalette::ToolTipText));
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), before.color(QPalette::ToolTipBase));

    CEditCuttingParametersDlg edit;
    edit.m_strOperation = "Rough = 4.000 Kw";
    edit.InitDialog();
    for (int id : {6494, 6906, 6911})
        EXPECT_EQ(edit.GetDlgItem(id)->palette().color(QPalette::Active, QPalette::WindowText), blue) << id;
}

// A turning operation's bar opens its cutting parameters with the feed per
// revolution; a bar whose feed is per tooth keeps the template's unit.
TEST(PowerGraph, TheEditDialogShowsTheFeedUnitOfTheOperation)
{
    for (bool perTooth : {false, true}) {
        SCOPED_TRACE(perTooth ? "per tooth" : "per revolution");
        // The bar is the base class's except for the feed flag, so a difference in the units can
        // come from nothing else.
        class Turning : public Source {
        public:
            explicit Turning(bool perTooth) : perTooth_(perTooth) {}
            std::vector<Bar> Bars() override
            {
                std::vector<Bar> bars = Source::Bars();
                bars[0].values.feedPerTooth = perTooth_;
                return bars;
            }

        private:
            bool perTooth_;
        } source(perTooth);
        CPowerGraphDlg dlg(source);
        dlg.InitDialog();
        std::string units;
        // The units are read inside the callback, while the edit dialog exists. The callback
        // replaces the normal run, so it must call InitDialog itself to have the controls filled.
        dlg.runEditDialog = [&units](CEditCuttingParametersDlg& edit) {
            edit.InitDialog();
            units = edit.GetDlgItemText(6918) + " " + edit.GetDlgItemText(6919);
            return static_cast<int>(platform::IDCANCEL);
        };
        dlg.EditBar(7);
        EXPECT_EQ(units, perTooth ? "mm/tooth mm/tooth" : "mm/rev mm/rev");
    }
}
