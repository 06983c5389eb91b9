// A new user's first part: 'Start up' "Create a new part." with the wizard
// off (the default) and on, then two lines drawn by the entry bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "commands/ui/CEntryBarWidget.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/objects/shapes/Polygon.h"
#include "job/CJob.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVOWizardPage.h"
#include "scenario/ui/ScenarioSteps.h"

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
    for (const auto& entity : app.Doc()->Job().Drawing().Entities()) {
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
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > empty + 30; }))
        << "the lines do not show in the view: " << app.DrawnPixels() << " drawn pixels, " << empty << " before";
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
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    EXPECT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
    EXPECT_FALSE(detail_scenarionewpart::Has(app.MenuBarTexts(), "Draw"));
    app.Menu("File/New");
    detail_scenarionewpart::ExpectANewPartToDrawIn(app);
}

TEST(ScenarioNewPart, StartUpCreatesAPartToDrawInWithTheWizard)
{
    ScenarioApp app;
    // The wizard switched on in an earlier session stays on.
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    app.Menu("Simulate/Configure/Show wizard");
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

// File/New over a drawn part asks once; No lets the part go and a new one starts.
TEST(ScenarioNewPart, FileNewOverADrawnPartAsksOnce)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    detail_scenarionewpart::DrawLine(app, "20,0", "20,-40");
    ASSERT_EQ(detail_scenarionewpart::Lines(app).size(), 1u);
    app.ClearMessages();
    app.AnswerMessage("Save changes", QMessageBox::No);
    app.Menu("File/New");
    ASSERT_TRUE(app.WaitAnswered());
    // A second question would be a modal window nobody expected.
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return detail_scenarionewpart::Lines(app).empty(); }));
    EXPECT_EQ(app.Messages().size(), 1u);
    EXPECT_EQ(app.Doc()->IsModified(), 0);
}

namespace detail_scenarionewpart {

std::size_t Polygons(ScenarioApp& app)
{
    std::size_t count = 0;
    for (const auto& entity : app.Doc()->Job().Drawing().Entities())
        count += dynamic_cast<CTavPolygon*>(entity.get()) != nullptr && !entity->IsDeleted() ? 1 : 0;
    return count;
}

}  // namespace detail_scenarionewpart

// A polygon drawn, undone and redone: the screen, the menus and the saved
// file agree with the drawing at each step.
TEST(ScenarioNewPart, UndoAndRedoOfADrawnPolygonAgreeWithTheScreenAndTheFile)
{
    using detail_scenarionewpart::Polygons;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; }));
    const int empty = app.DrawnPixels();
    // A hexagon of side 20 (or across a circle of 40, as the dialog asks).
    app.OnNextModal("the dialog 'Polygon'", [](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        scenario::TypeInto(window, 5882, "6");
        if (dialog->IsDlgItemEnabled(5878))
            scenario::TypeInto(window, 5878, "20");
        if (dialog->IsDlgItemEnabled(5873))
            scenario::TypeInto(window, 5873, "40");
        scenario::TypeInto(window, 5888, "0");
        scenario::Press(window, "OK");
    });
    app.Menu("Draw/Shapes/Polygon");
    ASSERT_TRUE(app.WaitAnswered());
    app.TypeEntry("0,0");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return Polygons(app) == 1; })) << "no polygon";
    app.KeyOverView(Qt::Key_Escape);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > empty + 20; })) << "the polygon is not drawn";
    const int drawn = app.DrawnPixels();

    app.Menu("Edit/Undo");
    EXPECT_EQ(Polygons(app), 0u);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() == empty; })) << "the undone polygon stays on screen";
    EXPECT_TRUE(app.MenuItemEnabled("Edit/Redo"));
    const std::filesystem::path saved = app.UserFolder() / "undone.tav";
    app.AnswerFileDialog(saved);
    app.Menu("File/Save");
    ASSERT_TRUE(app.WaitAnswered());
    CJob reread;
    ASSERT_EQ(reread.ReadJobFile(saved.string()).status, JobFileResult::OK);
    std::size_t inFile = 0;
    for (const auto& entity : reread.Drawing().Entities())
        inFile += dynamic_cast<CTavPolygon*>(entity.get()) != nullptr && !entity->IsDeleted() ? 1 : 0;
    EXPECT_EQ(inFile, 0u) << "the saved job holds the undone polygon";

    app.Menu("Edit/Redo");
    EXPECT_EQ(Polygons(app), 1u);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() == drawn; })) << "the redone polygon is not drawn";
    EXPECT_TRUE(app.MenuItemEnabled("Edit/Undo"));
}

namespace detail_scenarionewpart {

// The pixels of the view on the screen (the drawing with what is drawn over
// it) in another colour than its corner.
int PixelsOnScreen(ScenarioApp& app)
{
    QApplication::processEvents();
    QWidget* view = app.View();
    const QImage shot = view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = shot.pixel(1, 1);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) != background ? 1 : 0;
    return count;
}

}  // namespace detail_scenarionewpart

// Quick shaft shows its four direction arrows while it asks for the
// direction; they are no part of the drawing: the job saved at that moment
// holds nothing, and Esc takes them off the screen.
TEST(ScenarioNewPart, QuickShaftArrowsShowWhileTheDirectionIsAskedAndAreNeverSaved)
{
    using detail_scenarionewpart::PixelsOnScreen;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; }));
    app.Menu("View/Zoom all");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return PixelsOnScreen(app) > 0; }));
    const int empty = PixelsOnScreen(app);
    CEntityList& drawing = app.Doc()->Job().Drawing();
    const unsigned nextId = drawing.GetNextId();

    app.Menu("Draw/Quick shaft");
    app.TypeEntry("0,0");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return PixelsOnScreen(app) > empty + 50; })) << "no arrows";
    EXPECT_EQ(drawing.GetCount(), 0);
    EXPECT_EQ(drawing.GetNextId(), nextId);

    const std::filesystem::path saved = app.UserFolder() / "arrows.tav";
    app.AnswerFileDialog(saved);
    app.Menu("File/Save");
    ASSERT_TRUE(app.WaitAnswered());
    CJob reread;
    ASSERT_EQ(reread.ReadJobFile(saved.string()).status, JobFileResult::OK);
    EXPECT_EQ(reread.Drawing().GetCount(), 0) << "the saved job holds the arrows";
    EXPECT_EQ(reread.Drawing().GetNextId(), nextId);

    app.KeyOverView(Qt::Key_Escape);
    EXPECT_EQ(app.View()->m_nCurrentCommand, -1);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return PixelsOnScreen(app) <= empty + 50; }))
        << "the arrows stay on screen";
    EXPECT_EQ(drawing.GetCount(), 0);
    EXPECT_EQ(drawing.GetUndoCount(), 0);
}

// The last part's work set-up (jaw position, clearances, material, its bar)
// does not follow File/New into the next job; what the machine is (units,
// program mode, turret) stays, and the shop's saved set-up defaults (the
// jaws' size) come in.
TEST(ScenarioNewPart, ANewJobStartsWithoutTheLastPartsSetUp)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    CWorkSetUp& last = app.Doc()->Job().WorkSetUp();
    const CWorkSetUp fresh;
    last.m_dJawPosition = -79.0;
    last.m_dClearanceOd = 56.0;
    last.m_dClearanceZ = 12.0;
    last.m_nMaterialId = 4;
    last.m_strMaterial = "Brass";
    last.m_dBlankDiameter = 46.0;
    last.m_dBlankLength = 100.0;
    last.m_nStandardBlankState = 0;
    last.m_dJawLength = 30.0;
    last.m_nDefaultTurret = 0;
    app.Doc()->SetModifiedFlag(0);
    app.Menu("File/New");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->Job().WorkSetUp().m_dJawPosition != -79.0; }));
    const CWorkSetUp& next = app.Doc()->Job().WorkSetUp();
    EXPECT_DOUBLE_EQ(next.m_dJawPosition, fresh.m_dJawPosition);
    EXPECT_DOUBLE_EQ(next.m_dClearanceOd, fresh.m_dClearanceOd);
    EXPECT_DOUBLE_EQ(next.m_dClearanceZ, fresh.m_dClearanceZ);
    EXPECT_EQ(next.m_nMaterialId, fresh.m_nMaterialId);
    EXPECT_EQ(next.m_strMaterial, fresh.m_strMaterial);
    EXPECT_DOUBLE_EQ(next.m_dBlankDiameter, 0.0);
    EXPECT_DOUBLE_EQ(next.m_dBlankLength, 0.0);
    EXPECT_EQ(next.m_nStandardBlankState, fresh.m_nStandardBlankState);
    // The jaws' size is the shop's saved default, the turret the machine's.
    EXPECT_DOUBLE_EQ(next.m_dJawLength, app.Doc()->Job().Defaults().GetWorkSetUpDefaults()->m_dJawLength);
    EXPECT_EQ(next.m_nDefaultTurret, 0);
}

// A line half drawn, a Zoom window picked from the View menu, then the
// line's second point: the line is drawn, from the first point, as if the
// zoom had not come between.
TEST(ScenarioNewPart, AZoomWindowBetweenTwoPicksLeavesTheCommandRunning)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Menu("Draw/Line/Point - point");
    app.TypeEntry("20,0");
    app.Menu("View/Zoom");
    app.ClickAt(-60.0, -10.0);
    app.ClickAt(10.0, 40.0);
    app.TypeEntry("20,-40");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return detail_scenarionewpart::Lines(app).size() == 1u; }))
        << "the zoom ended the line command";
    const CTavLine& line = *detail_scenarionewpart::Lines(app).front();
    EXPECT_NEAR(line.StartPoint().x, 0.0, 1e-9);
    EXPECT_NEAR(line.EndPoint().x, -40.0, 1e-9);
}

namespace detail_scenarionewpart {

// The wizard's main page ("5 steps to NC program") with one of its options
// chosen, as a user clicks it.
void ChooseWizardOption(CTAVOWizardPage& wizard, const QString& option)
{
    QRadioButton* button = nullptr;
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        for (QRadioButton* candidate : wizard.findChildren<QRadioButton*>())
            if (candidate->isVisible() && candidate->text() == option)
                button = candidate;
        return button != nullptr;
    })) << "the wizard offers no " << option.toStdString();
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        if (!button->isChecked())
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        return button->isChecked();
    }));
}

}  // namespace detail_scenarionewpart

// The wizard's "Show toolpath" asks for the machine: Cancel in the list
// goes no further (the job's machine chosen before is no answer). "End
// this part" ends the job and hides the mode tabs.
TEST(ScenarioNewPart, TheWizardGoesOnOnlyAfterAMachineIsChosenAndEndsThePart)
{
    using detail_scenarionewpart::ChooseWizardOption;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    ASSERT_TRUE(app.Doc()->Job().MachineSelected());
    app.Menu("View/Show wizard");
    CTAVOWizardPage* wizard = app.Frame()->GetWizardPage();
    ASSERT_NE(wizard, nullptr);
    wizard->Flow().SetActivePage(wizard::kMain);
    wizard->Refresh();

    ChooseWizardOption(*wizard, QStringLiteral("Show toolpath"));
    app.OnNextModal("'Machines list'", [](QWidget* window) { scenario::Press(window, "Cancel"); });
    scenario::Press(wizard, "Next >");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(wizard->Flow().ActiveIndex(), wizard::kMain);
    EXPECT_NE(app.View()->GetWorkingMode(), 2) << "the simulation started after Cancel";

    ChooseWizardOption(*wizard, QStringLiteral("End this part"));
    app.AllowMessage("Save changes", QMessageBox::No);
    scenario::Press(wizard, "Next >");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return wizard->Flow().ActiveIndex() == wizard::kStart; }));
    QTabBar* tabs = app.Frame()->GetModeTabs();
    ASSERT_NE(tabs, nullptr);
    app.MenuItemEnabled("File/New");  // the frame's idle update
    EXPECT_FALSE(tabs->isVisible()) << "the mode tabs stay after the part ended";
}
