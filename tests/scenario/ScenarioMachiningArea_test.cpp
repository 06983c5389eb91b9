// The machining area of a contour turn as a new user finds it: Advanced >>
// of the Contour turn dialog, the 'Machining area' tab, the preview of the
// picked piece, the bar and the two joining lines, and its zoom button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QTabBar>
#include <QTest>

#include <string>

#include "machining/turning/ui/CAdvPropertyPage3.h"
#include "machining/turning/ui/COperationPreviewWnd.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "common/PixelCounts.h"

using scenario::Press;
using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariomachiningarea {

using tavotest::CountLike;

// Clicks the tab with the text (without '&') as the mouse does.
bool ClickTab(QWidget* window, const QString& text)
{
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).remove('&') == text) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return true;
            }
    return false;
}

// The start line is drawn red (COLORREF 0x0A0AFF), the end line cyan
// (0xFFFF00); both show over the whole bar and, zoomed in, over the piece.
TEST(ScenarioMachiningArea, ThePreviewShowsTheJoiningLinesAndZoomsToThePiece)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    scenario::DrawPolyline(app, {"0,0", "20,0", "20,-25", "30,-35", "30,-60", "0,-60"});
    app.KeyOverView(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(scenario::DefinePartOnBar(app, -45.0, 15.0, "66", "34", "2"));
    app.Menu("View/Zoom all");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());

    scenario::ChooseTool(app, "External turn");
    app.Menu("Machining/Turning/Contour turn");
    ASSERT_TRUE(app.WaitAnswered());
    QImage whole;
    QImage zoomed;
    std::string zoomText;
    bool pageShown = false;
    app.OnNextModal("the dialog 'Contour turn'", [&](QWidget* window) {
        app.OnNextModal("'Advanced settings'", [&](QWidget* advanced) {
            EXPECT_EQ(advanced->windowTitle().toStdString(), "Advanced settings");
            ASSERT_TRUE(ClickTab(advanced, "Machining area"));
            CAdvPropertyPage3* page = nullptr;
            for (QWidget* child : advanced->findChildren<QWidget*>())
                if (auto* found = dynamic_cast<CAdvPropertyPage3*>(child))
                    page = found;
            ASSERT_NE(page, nullptr);
            pageShown = ScenarioApp::WaitFor([page] {
                return page->isVisible() && page->GetPreviewWindow() != nullptr &&
                       page->GetPreviewWindow()->isVisible();
            });
            ASSERT_TRUE(pageShown);
            whole = page->GetPreviewWindow()->grabFramebuffer();
            Press(advanced, "Zoom in");
            if (QAbstractButton* zoom = scenario::ButtonNamed(advanced, "Zoom out"))
                zoomText = zoom->text().toStdString();
            zoomed = page->GetPreviewWindow()->grabFramebuffer();
            Press(advanced, "Cancel");
        });
        Press(window, "Advanced >>");
        Press(window, "Cancel");
    });
    app.ClickAt(-1.0, 10.0);
    app.ClickAt(-59.0, 15.0);
    ASSERT_TRUE(app.WaitAnswered());

    ASSERT_TRUE(pageShown);
    EXPECT_EQ(zoomText, "&Zoom out");
    for (const QImage* image : {&whole, &zoomed}) {
        ASSERT_FALSE(image->isNull());
        EXPECT_GT(CountLike(*image, true, false, false), 0) << "no start line";
        EXPECT_GT(CountLike(*image, false, true, true), 0) << "no end line";
    }
    EXPECT_NE(whole, zoomed) << "zooming in changed nothing";
}

}  // namespace detail_scenariomachiningarea
