// A new user's first part: 'Start up' "Create a new part." with the wizard
// off (the default) and on, then two lines drawn by the entry bar.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>

#include <algorithm>

#include "commands/ui/CEntryBarWidget.h"
#include "geometry/entities/CTavLine.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVOWizardPage.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarionewpart {

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<CTavLine*> Lines(ScenarioApp& app)
{
    std::vector<CTavLine*> lines;
    for (const auto& entity : app.Doc()->Job().m_EntityList.Entities()) {
        if (auto* line = dynamic_cast<CTavLine*>(entity.get()))
            lines.push_back(line);
    }
    return lines;
}

// Draw/Line/Point - point with both points typed into the entry bar.
void DrawLine(ScenarioApp& app, const std::string& from, const std::string& to)
{
    const std::size_t before = Lines(app).size();
    app.Menu("Draw/Line/Point - point");
    app.TypeEntry(from);
    app.TypeEntry(to);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return Lines(app).size() == before + 1; }))
        << "no line from " << from << " to " << to;
}

// A new part is a job in the Geometry mode with the job's menus, and the
// Draw items work: two lines typed in show in the drawing.
void ExpectANewPartToDrawIn(ScenarioApp& app)
{
    EXPECT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    const std::vector<std::string> menus = app.MenuBarTexts();
    EXPECT_TRUE(Has(menus, "Draw"));
    EXPECT_TRUE(Has(menus, "Machining"));
    EXPECT_EQ(app.View()->GetWorkingMode(), 0);
    ASSERT_NE(app.Frame()->GetModeTabs(), nullptr);
    EXPECT_EQ(app.Frame()->GetModeTabs()->currentIndex(), 0);
    EXPECT_TRUE(app.MenuItemEnabled("Draw/Line/Point - point"));

    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; }));
    const int empty = app.DrawnPixels();
    // A shoulder: X is typed first, Z second. A new part is in diameter
    // mode, as the status bar shows X: Ø40 is the radius 20, and the entry
    // bar says so.
    app.Menu("Draw/Line/Point - point");
    ASSERT_NE(app.Frame()->GetEntryBar(), nullptr);
    EXPECT_EQ(app.Frame()->GetEntryBar()->FieldLabel()->text().toStdString(), " X (dia) , Z");
    app.KeyOverView(Qt::Key_Escape);
    DrawLine(app, "40,0", "40,-40");
    DrawLine(app, "40,-40", "60,-40");
    const std::vector<CTavLine*> lines = Lines(app);
    ASSERT_EQ(lines.size(), 2u);
    rxyzcoord_record start{}, end{};
    lines.back()->GetStartPoint(start);
    lines.back()->GetEndPoint(end);
    EXPECT_NEAR(start.x, -40.0, 1e-9);
    EXPECT_NEAR(start.y, 20.0, 1e-9);
    EXPECT_NEAR(end.y, 30.0, 1e-9);
    app.Menu("View/Zoom all");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > empty + 50; }))
        << "the lines do not show in the view";
}

}  // namespace detail_scenarionewpart

TEST(ScenarioNewPart, StartUpCreatesAPartToDrawInWithoutTheWizard)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    EXPECT_EQ(app.Frame()->m_bShowWizard, 0);
    detail_scenarionewpart::ExpectANewPartToDrawIn(app);
}

TEST(ScenarioNewPart, FileNewOfTheNCProgramMenuCreatesAPart)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kCancel));
    EXPECT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
    EXPECT_FALSE(detail_scenarionewpart::Has(app.MenuBarTexts(), "Draw"));
    app.Menu("File/New");
    detail_scenarionewpart::ExpectANewPartToDrawIn(app);
}

TEST(ScenarioNewPart, StartUpCreatesAPartToDrawInWithTheWizard)
{
    ScenarioApp app;
    // The wizard switched on in an earlier session stays on.
    ASSERT_TRUE(app.Start(Startup::kCancel));
    app.Menu("Configure/Show wizard");
    app.Menu("File/Exit");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    app.Quit();

    ASSERT_TRUE(app.Start(Startup::kNewPart));
    EXPECT_EQ(app.Frame()->m_bShowWizard, 1);
    CTAVOWizardPage* wizard = app.Frame()->GetWizardPage();
    ASSERT_NE(wizard, nullptr);
    EXPECT_GE(app.Frame()->GetDockBarSheet()->GetPageIndex(wizard), 0);
    detail_scenarionewpart::ExpectANewPartToDrawIn(app);
}
