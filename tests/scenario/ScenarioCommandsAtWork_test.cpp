// Commands a user reaches through the menus and that must do their work:
// a spline whose control point is moved shows and picks as moved, an
// undercut's List page walks its members, an undercut with fillets on the
// part's corner cuts the part, the text of Draw/Text follows the cursor,
// lands where clicked and saves its defaults, a thread's limiting spindle
// speed is set in its advanced settings and its power bar feeds per
// revolution, a contour being chained shows its chain and choices at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/ui/CNearestEntitiesDlg.h"
#include "commands/ui/CSplinePointDlg.h"
#include "commands/ui/CTAVOListPage.h"
#include "commands/undercuts/ui/UndercutDimensionPicture.h"
#include "curves/ui/CTextTTFDlg.h"
#include "documents/ui/CPowerGraphDlg.h"
#include "geometry/contour/CTavSpline.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavText.h"
#include "job/CJob.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachThread.h"
#include "opengl/COpenGL.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

using scenario::Press;
using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariocommandsatwork {

int LiveCount(ScenarioApp& app, int type)
{
    int n = 0;
    for (const auto& e : app.Doc()->Job().Drawing().Entities())
        n += !e->IsDeleted() && e->GetType() == type ? 1 : 0;
    return n;
}

CTavEntity* LiveOfType(ScenarioApp& app, int type)
{
    for (const auto& e : app.Doc()->Job().Drawing().Entities())
        if (!e->IsDeleted() && e->GetType() == type)
            return e.get();
    return nullptr;
}

CTavSpline* LiveSpline(ScenarioApp& app)
{
    for (const auto& e : app.Doc()->Job().Drawing().Entities())
        if (auto* s = dynamic_cast<CTavSpline*>(e.get()); s != nullptr && !s->IsDeleted())
            return s;
    return nullptr;
}

// The view's pixel of the world point (Z along the axis, X the radius).
QPoint PixelOf(ScenarioApp& app, double z, double x)
{
    CPoint device{};
    app.View()->GetOpenGL()->UCtoLP(rxyzcoord_record{z, x, 0.0}, &device);
    return {device.x, device.y};
}

// Pixels other than the background within a few pixels of the point.
int DrawnNear(const QImage& image, QPoint at, int reach = 3)
{
    const QRgb background = image.pixel(1, 1);
    int n = 0;
    for (int y = at.y() - reach; y <= at.y() + reach; ++y)
        for (int x = at.x() - reach; x <= at.x() + reach; ++x)
            if (image.rect().contains(x, y) && image.pixel(x, y) != background)
                ++n;
    return n;
}

// The line from one point to the other typed in the entry bar ("X,Z", X
// the diameter in a new job).
void DrawLine(ScenarioApp& app, const std::string& from, const std::string& to)
{
    const int before = app.Doc()->Job().Drawing().GetCount();
    app.Menu("Draw/Line/Point - point");
    app.TypeEntry(from);
    app.TypeEntry(to);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->Job().Drawing().GetCount() > before; }))
        << "no line from " << from << " to " << to;
    app.KeyOverView(Qt::Key_Escape);
}

// A shaft Ø40 to Z-40, Ø60 on to Z-80, made the part by a click on its Ø40.
void DrawShoulderedPart(ScenarioApp& app)
{
    DrawLine(app, "0,0", "40,0");
    DrawLine(app, "40,0", "40,-40");
    DrawLine(app, "40,-40", "60,-40");
    DrawLine(app, "60,-40", "60,-80");
    DrawLine(app, "60,-80", "0,-80");
    app.Menu("View/Zoom all");
    app.Menu("Draw/Define part");
    app.AnswerMessage("Create part shape ?", QMessageBox::Yes);
    app.ClickAt(-20.0, 20.0);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] { return app.Doc()->Job().Drawing().CountContours(CEntityList::LAYER_PART) == 1; }));
}

// Draw/Undercut, type S1 on the shoulder at Z-40: a relief 3 long and 0.5
// deep with the fillets given, its flank at 45 degrees. The dialog's
// picture names R1 at the face and R2 at the flank's foot, as the relief is
// made.
void DrawS1Undercut(ScenarioApp& app, const char* r1, const char* r2)
{
    app.OnNextModal("'Undercuts'", [](QWidget* window) { Press(window, "OK"); });
    app.Menu("Draw/Undercut");
    ASSERT_TRUE(app.WaitAnswered());
    app.OnNextModal("'Undercut - type S1'", [r1, r2](QWidget* window) {
        EXPECT_NE(window->windowTitle().toStdString().find("S1"), std::string::npos);
        auto* picture = window->findChild<CUndercutParameterPicture*>();
        ASSERT_NE(picture, nullptr);
        // The sketch: 2 the flank, 3 and 5 its arcs, 6 the face.
        const std::vector<UndercutPictureElement> sketch = UndercutTypeSketch(picture->GetTypeIndex());
        for (const UndercutDimensionMark& mark : UndercutTypeDimensions(picture->GetTypeIndex()))
            if (mark.kind == UndercutDimensionMark::Radius) {
                const UndercutPictureElement& arc = sketch.at(static_cast<std::size_t>(mark.a) - 1);
                const double toFace = std::fabs(arc.arc.cx - sketch.at(5).start.x);
                const double toFlank = std::fabs(arc.arc.cx - sketch.at(1).end.x);
                EXPECT_EQ(mark.label == "R1", toFace < toFlank) << mark.label << " is drawn at the wrong fillet";
            }
        for (const auto& [id, value] : {std::pair<int, const char*>{6492, "45"}, {6495, "0.5"}, {6498, "39"},
                                        {6484, "3"}, {6486, r1}, {6489, r2}})
            scenario::TypeInto(window, id, value);
        Press(window, "Ok");
    });
    app.ClickAt(-39.8, 20.2);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return LiveCount(app, ENTITY_UNDERCUT) == 1; })) << "no undercut";
}

}  // namespace detail_scenariocommandsatwork

namespace scw = detail_scenariocommandsatwork;

// An S1 undercut with fillets drawn on the part's corner: the part takes it
// as the drawing shows it (no sharp corner left in the part), and Define
// undercut finds it on the part.
TEST(ScenarioCommandsAtWork, AnUndercutWithFilletsOnThePartsCornerCutsThePart)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scw::DrawShoulderedPart(app));
    ASSERT_NO_FATAL_FAILURE(scw::DrawS1Undercut(app, "0.2", "0.3"));

    CContour* part = GetPartContour(app.Doc()->Job().Drawing(), 0);
    ASSERT_NE(part, nullptr);
    int inPart = 0;
    for (const auto& member : part->GetMemberList().Entities())
        inPart += !member->IsDeleted() && member->GetType() == ENTITY_UNDERCUT ? 1 : 0;
    EXPECT_EQ(inPart, 1) << "the part keeps its sharp corner";
    app.ClearMessages();
    app.AnswerMessage("Undercut has already been defined", QMessageBox::Ok);
    app.Menu("Draw/Define undercut");
    app.ClickAt(-38.5, 19.5);
    ASSERT_TRUE(app.WaitAnswered()) << ::testing::PrintToString(app.Messages());
    EXPECT_FALSE(app.MessageShown("not on the part")) << ::testing::PrintToString(app.Messages());
}

// View/List on an undercut's bottom: Next shows the member after it and
// Prev the one before, each in the second list; at the last member Next is
// off.
TEST(ScenarioCommandsAtWork, AnUndercutsListPageWalksItsMembers)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scw::DrawShoulderedPart(app));
    ASSERT_NO_FATAL_FAILURE(scw::DrawS1Undercut(app, "0", "0"));

    app.Menu("View/List");
    app.ClickAt(-38.5, 19.5);
    // The part holds the undercut too: the undercut is chosen from the list
    // of the objects under the cursor.
    CNearestEntitiesDlg* choice = app.View()->GetSelectObjectDlg();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return choice->isVisible(); })) << "no list of the objects there";
    auto* rows = choice->Item<QTreeWidget>(CNearestEntitiesDlg::kList);
    ASSERT_NE(rows, nullptr);
    QTreeWidgetItem* undercutRow = nullptr;
    for (std::size_t i = 0; i < choice->Candidates().size(); ++i)
        if (choice->Candidates()[i]->GetType() == ENTITY_UNDERCUT)
            undercutRow = rows->topLevelItem(static_cast<int>(i));
    ASSERT_NE(undercutRow, nullptr) << "the undercut is not offered";
    scenario::ClickItem(rows, undercutRow);
    Press(choice, "Done");
    CTAVOListPage* page = app.View()->GetListPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return page->isVisible() && page->CurrentMember() != nullptr; }))
        << "the undercut is not listed with its member";
    EXPECT_EQ(page->CellText(CListPageInterface::IDC_LIST_FIRST, 1, 1), "S1");
    auto* next = page->findChild<QWidget*>("5498");
    auto* prev = page->findChild<QWidget*>("5499");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(prev, nullptr);
    // The bottom: the connector on the face before it, the flank after it.
    ASSERT_TRUE(next->isEnabled());
    ASSERT_TRUE(prev->isEnabled());
    const auto second = [page] {
        std::string rows;
        for (int i = 0; i < page->RowCount(CListPageInterface::IDC_LIST_SECOND); ++i)
            rows += page->CellText(CListPageInterface::IDC_LIST_SECOND, i, 1) + ";";
        return rows;
    };
    const std::string bottom = second();
    const CTavEntity* shown = page->CurrentMember();
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_NE(page->CurrentMember(), shown) << "Next did nothing";
    EXPECT_NE(second(), bottom);
    EXPECT_FALSE(next->isEnabled()) << "the flank is the last member";
    QTest::mouseClick(prev, Qt::LeftButton);
    QTest::mouseClick(prev, Qt::LeftButton);
    EXPECT_NE(second(), bottom) << "Prev did nothing";
    EXPECT_FALSE(prev->isEnabled()) << "the connector is the first member";
    app.KeyOverView(Qt::Key_Escape);
}

// View/List on a line, then another job opened: the page no longer shows
// the line of the job that went, and the next object listed fills it anew.
TEST(ScenarioCommandsAtWork, TheListPageForgetsTheObjectsOfAJobThatWasClosed)
{
    ScenarioApp app;
    const std::filesystem::path other = app.CopyFixture("machining/shopjobs/tube.tav");
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    scw::DrawLine(app, "0,0", "40,-60");
    app.Menu("View/Zoom all");
    app.Menu("View/List");
    app.ClickAt(-30.0, 10.0);
    CTAVOListPage* page = app.View()->GetListPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return page->RowCount(CListPageInterface::IDC_LIST_FIRST) > 0; }))
        << "the line is not listed; messages " << ::testing::PrintToString(app.Messages());
    ASSERT_NE(page->m_pListedObject, nullptr);
    app.KeyOverView(Qt::Key_Escape);

    app.AnswerFileDialog(other);
    app.AnswerMessage("Save changes", QMessageBox::No);
    app.SetModalFallback([](QWidget* window) {
        // What the opened job reports of itself is not what this test is about.
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->button(QMessageBox::Ok))
            box->button(QMessageBox::Ok)->click();
        else {
            ADD_FAILURE() << "unexpected window " << window->windowTitle().toStdString();
            window->close();
        }
    });
    app.Menu("File/Open...");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->GetPathName() == other.string(); }))
        << "the other job is not open";
    app.SetModalFallback({});
    EXPECT_EQ(page->RowCount(CListPageInterface::IDC_LIST_FIRST), 0);
    EXPECT_EQ(page->RowCount(CListPageInterface::IDC_LIST_SECOND), 0);
    EXPECT_EQ(page->m_pListedObject, nullptr);
    EXPECT_EQ(page->CurrentMember(), nullptr);
}

// A spline drawn with Curves NURBS Fit through three typed points; Modify
// object relocates its middle control point: the view shows the curve
// through the new place (not where it was), and the moved curve is picked
// there by the next Modify object.
TEST(ScenarioCommandsAtWork, AMovedSplinePointShowsAndPicksTheNewCurve)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Menu("Draw/Curves NURBS Fit");
    for (const char* point : {"0,0", "20,-20", "0,-40"})
        app.TypeEntry(point);
    app.KeyOverView(Qt::Key_Return);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return scw::LiveSpline(app) != nullptr; }))
        << "no spline; messages " << ::testing::PrintToString(app.Messages());
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("View/Zoom all");

    // The popup's item clicked as the user clicks it.
    const auto choose = [&app](int item) {
        app.OnNextModal("the spline popup", [&app, item](QWidget* window) {
            auto* dialog = dynamic_cast<platform::Dialog*>(window);
            ASSERT_NE(dialog, nullptr);
            QWidget* label = dialog->GetDlgItem(item);
            ASSERT_NE(label, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            // Against the right edge of the program's screen, its top at half the screen's height.
            const QRect screen = app.Frame()->screen()->geometry();
            EXPECT_EQ(window->frameGeometry().topLeft(),
                      QPoint(screen.x() + screen.width() - window->width() - 10, screen.y() + screen.height() / 2));
            // The item is hot (shown inverted) under the mouse before the click.
            const QPoint at = label->rect().center();
            auto* popup = dynamic_cast<CSplinePointDlg*>(window);
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(ScenarioApp::WaitFor([&] {
                QTest::mouseMove(label, at);
                return popup->m_nHotItem == CSplinePointDlg::CodeOfItem(item);
            }));
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, at);
        });
    };
    const QImage before = app.GrabView();
    const QPoint oldTop = scw::PixelOf(app, -20.0, 10.0);
    ASSERT_GT(scw::DrawnNear(before, oldTop), 0) << "the spline is not shown through its middle point";
    choose(7193);  // Relocate a control point
    app.Menu("Edit/Modify object");
    app.ClickAt(-20.0, 10.0);
    ASSERT_TRUE(app.WaitAnswered());
    app.ClickAt(-20.0, 10.0);  // the control point
    choose(7195);              // Done, after the move
    app.ClickAt(-20.0, 4.0);   // its new place
    ASSERT_TRUE(app.WaitAnswered());
    CTavSpline* spline = scw::LiveSpline(app);
    ASSERT_NE(spline, nullptr);
    ASSERT_EQ(spline->GetFitPoints().size(), 3u);
    EXPECT_NEAR(spline->GetFitPoints()[1]->m_firstPoint.y, 4.0, 0.5);

    app.Menu("View/Redraw");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        const QImage after = app.GrabView();
        return scw::DrawnNear(after, scw::PixelOf(app, -20.0, 4.0)) > 0 &&
               scw::DrawnNear(after, oldTop) == 0;
    })) << "the view still shows the curve before the move";

    app.ClearMessages();
    choose(7194);  // Cancel
    app.Menu("Edit/Modify object");
    app.ClickAt(-20.0, 4.0);
    ASSERT_TRUE(app.WaitAnswered()) << ::testing::PrintToString(app.Messages());
    EXPECT_FALSE(app.MessageShown("No object found")) << ::testing::PrintToString(app.Messages());
}

// Draw/Text: "Save as defaults" asks to confirm the rows and the next text
// starts from them; the text then follows the cursor and lands where the
// mouse clicks.
TEST(ScenarioCommandsAtWork, DrawTextSavesItsDefaultsFollowsTheCursorAndLandsWhereClicked)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    scw::DrawLine(app, "0,0", "40,-60");
    app.Menu("View/Zoom all");
    const CTAVGeometryDefaults& defaults = app.Doc()->Job().GeometryDefaults();

    bool confirmed = false;
    app.OnNextModal("the dialog 'Text'", [&app, &confirmed](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        scenario::TypeInto(window, CTextTTFDlg::IDC_TEXT, "AB");
        // A font whose file the system has (the test display has no Arial).
        auto* fonts = dialog->Item<QComboBox>(CTextTTFDlg::IDC_FONTS);
        ASSERT_NE(fonts, nullptr);
        const int dejaVu = fonts->findText("DejaVu Sans");
        ASSERT_GE(dejaVu, 0);
        fonts->setCurrentIndex(dejaVu);
        scenario::TypeInto(window, CTextTTFDlg::IDC_HEIGHT, "7");
        app.OnNextModal("'Save as default'", [&confirmed](QWidget* confirm) {
            EXPECT_EQ(confirm->windowTitle().toStdString(), "Save as default");
            auto* rows = dynamic_cast<platform::Dialog*>(confirm);
            ASSERT_NE(rows, nullptr);
            std::vector<std::string> listed;
            for (int i = 0; i < rows->GetCount(6300); ++i)
                listed.push_back(rows->GetItemText(6300, i) + "=" + rows->GetItemText(6300, i, 1));
            EXPECT_NE(std::find(listed.begin(), listed.end(), "Height=7"), listed.end())
                << ::testing::PrintToString(listed);
            confirmed = true;
            Press(confirm, "Save");
        });
        Press(window, "Save as defaults");
        Press(window, "OK");
    });
    app.Menu("Draw/Text");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(confirmed) << "Save as defaults did nothing";
    EXPECT_NEAR(defaults.m_dValue4, 7.0, 1e-9) << "the height is not the default";
    EXPECT_EQ(defaults.m_strFontName, "DejaVu Sans");

    const QPoint to = scw::PixelOf(app, -30.0, 10.0);
    // The text follows the cursor: after the moves it stands at the cursor.
    for (int i = 3; i >= 0; --i)
        ScenarioApp::MoveOver(app.View(), (to + QPoint(i * 7, i * 5)) / app.View()->devicePixelRatioF());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        const CTavEntity* carried = app.View()->m_pTempEntity;
        rxyzcoord_record at{};
        return carried != nullptr && carried->GetStartPoint(at) && std::fabs(at.x + 30.0) < 1.0 &&
               std::fabs(at.y - 10.0) < 1.0;
    })) << "the text does not follow the cursor";
    app.ClickAt(-30.0, 10.0);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return scw::LiveCount(app, ENTITY_TEXT) == 1; })) << "no text placed";
    rxyzcoord_record at{};
    scw::LiveOfType(app, ENTITY_TEXT)->GetStartPoint(at);
    EXPECT_NEAR(at.x, -30.0, 1.0);
    EXPECT_NEAR(at.y, 10.0, 1.0);

    // The next text starts from the saved height.
    app.OnNextModal("the dialog 'Text' again", [](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetDlgItemText(CTextTTFDlg::IDC_HEIGHT), "7.000");
        auto* fonts = dialog->Item<QComboBox>(CTextTTFDlg::IDC_FONTS);
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(fonts->currentText().toStdString(), "DejaVu Sans");
        Press(window, "Cancel");
    });
    app.Menu("Draw/Text");
    ASSERT_TRUE(app.WaitAnswered());
}

// A thread on a shaft: Advanced >> of the Threading dialog lets the
// limiting spindle speed be typed, and the thread keeps it. With the
// machine chosen, the power graph's bar of the thread opens its cutting
// parameters with the feed per revolution, as a turning operation feeds.
TEST(ScenarioCommandsAtWork, AThreadsLimitingSpeedIsSetAndItsPowerBarFeedsPerRevolution)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    scenario::DrawPolyline(app, {"0,0", "18,0", "20,-1", "20,-22", "17,-22", "17,-25", "30,-25", "30,-60", "0,-60"});
    app.KeyOverView(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(scenario::DefinePartOnBar(app, -45.0, 15.0, "66", "34", "2"));
    app.Menu("View/Zoom all");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());

    scenario::ChooseTool(app, "External thread");
    app.Menu("Machining/Turning/Thread");
    ASSERT_TRUE(app.WaitAnswered());
    bool editable = false;
    app.OnNextModal("the dialog 'Threading'", [&app, &editable](QWidget* window) {
        app.OnNextModal("'Advanced settings'", [&editable](QWidget* advanced) {
            auto* dialog = dynamic_cast<platform::Dialog*>(advanced);
            ASSERT_NE(dialog, nullptr);
            editable = dialog->IsDlgItemEnabled(6112);
            if (editable)
                scenario::TypeInto(advanced, 6112, "1800");
            Press(advanced, "OK");
        });
        Press(window, "Advanced >>");
        Press(window, "OK");
    });
    app.ClickAt(-12.0, 10.0);
    ASSERT_TRUE(app.WaitAnswered()) << ::testing::PrintToString(app.Messages());
    EXPECT_TRUE(editable) << "the limiting spindle speed cannot be typed";
    CMachThread* thread = nullptr;
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        for (const auto& item : app.Doc()->Job().Operations().GetSequence())
            if (auto* t = dynamic_cast<CMachThread*>(item.get()))
                thread = t;
        return thread != nullptr;
    })) << "no thread";
    EXPECT_DOUBLE_EQ(thread->GetLimitingSpindleSpeed(), 1800.0);

    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    std::string feedUnits;
    app.OnNextModal("the power graph", [&app, &feedUnits](QWidget* window) {
        auto* dialog = dynamic_cast<CPowerGraphDlg*>(window);
        ASSERT_NE(dialog, nullptr);
        QWidget* chart = dialog->GetDlgItem(5686);
        ASSERT_NE(chart, nullptr);
        ASSERT_FALSE(dialog->Bars().empty());
        // The thread's bar, found where the chart draws it once it has its
        // size (a loaded machine lays the dialog out later).
        QPoint bar(-1, -1);
        ASSERT_TRUE(ScenarioApp::WaitFor([&] {
            for (int y = chart->height() - 1; y > 0 && bar.x() < 0; y -= 2)
                for (int x = 0; x < chart->width() && bar.x() < 0; x += 2)
                    if (dialog->Chart().HitTest(x, y) == dialog->Bars().front().id)
                        bar = QPoint(x, y);
            return bar.x() >= 0;
        })) << "no bar in the chart";
        app.OnNextModal("'Edit parameters for operation'", [&feedUnits](QWidget* edit) {
            auto* fields = dynamic_cast<platform::Dialog*>(edit);
            ASSERT_NE(fields, nullptr);
            feedUnits = fields->GetDlgItemText(6918) + " " + fields->GetDlgItemText(6919);
            Press(edit, "Cancel");
        });
        QTest::mouseDClick(chart, Qt::LeftButton, Qt::NoModifier, bar);
        Press(window, "Close");
    });
    app.Menu("NCprogram/Documents/Power");
    ASSERT_TRUE(app.WaitAnswered()) << ::testing::PrintToString(app.Messages());
    EXPECT_EQ(feedUnits, "mm/rev mm/rev");
}


// Plain face with its two points typed on the keyboard ("X,Z", X the
// diameter) as the prompt asks: after the tool sheet the keys reach the
// entry bar, and the operation is made as with the same points clicked.
TEST(ScenarioCommandsAtWork, PlainFaceTakesItsPointsFromTheKeyboard)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    scenario::DrawPolyline(app, {"0,0", "30,0", "30,-60", "0,-60"});
    app.KeyOverView(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(scenario::DefinePartOnBar(app, -30.0, 15.0, "66", "34", "2"));
    app.Menu("View/Zoom all");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());

    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    scenario::ChooseTool(app, "External turn");
    app.Menu("Machining/Turning/Plain face");
    ASSERT_TRUE(app.WaitAnswered());
    app.OnNextModal("the dialog 'Plain face'", [](QWidget* window) { Press(window, "OK"); });
    // The keys go where the keyboard is: the main window, once the closed
    // sheet has handed it back (a loaded machine takes its time).
    ASSERT_TRUE(ScenarioApp::WaitFor([&app] {
        QWidget* keys = QApplication::focusWidget();
        return keys != nullptr && keys->isVisible() && keys->window() == app.Frame();
    }, 5000)) << "after the tool sheet the main window does not have the keyboard";
    for (const char* point : {"34,2", "0,0"}) {
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        QTest::keyClicks(keys, point);
        QTest::keyClick(keys, Qt::Key_Return);
    }
    ASSERT_TRUE(app.WaitAnswered()) << ::testing::PrintToString(app.Messages());
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->Job().Operations().GetSequence().size() == 1; }))
        << "no plain face; messages " << ::testing::PrintToString(app.Messages());
}

namespace detail_scenariocommandsatwork {

// Pixels of exactly the colour in the view as the screen shows it: the
// frame with what is drawn over it.
int PixelsOf(ScenarioApp& app, QRgb colour)
{
    const QImage image = app.View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu) ? 1 : 0;
    return n;
}

const QRgb kChainBlue = qRgb(0, 0, 255);
const QRgb kCandidateRed = qRgb(255, 0, 0);
const QRgb kArrowGreen = qRgb(0, 255, 0);

// A line along Ø20 from Z0 to Z-40 that forks there: up to Ø40 and on
// along Ø20 to Z-60.
void DrawFork(ScenarioApp& app)
{
    DrawLine(app, "20,0", "20,-40");
    DrawLine(app, "20,-40", "40,-40");
    DrawLine(app, "20,-40", "20,-60");
    app.Menu("View/Zoom all");
}

}  // namespace detail_scenariocommandsatwork

// The first pick of Interactive contour shows the chain in blue and the
// pieces offered next in red with their green arrowheads, without a redraw.
TEST(ScenarioCommandsAtWork, TheFirstPickOfInteractiveContourShowsTheChainAndTheChoices)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scw::DrawFork(app));
    const int blue = scw::PixelsOf(app, scw::kChainBlue);
    const int red = scw::PixelsOf(app, scw::kCandidateRed);
    const int green = scw::PixelsOf(app, scw::kArrowGreen);
    app.Menu("Draw/Define contour/Interactive contour");
    app.ClickAt(-20.0, 10.0);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] {
        return scw::PixelsOf(app, scw::kChainBlue) > blue && scw::PixelsOf(app, scw::kCandidateRed) > red &&
               scw::PixelsOf(app, scw::kArrowGreen) > green;
    })) << "the chain, the pieces offered or their arrows are not shown";
    app.KeyOverView(Qt::Key_Escape);
}

// Auto contour shows the walked chain in blue while it asks whether to keep it.
TEST(ScenarioCommandsAtWork, AutoContourShowsTheWalkedChainWhileItAsks)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scw::DrawFork(app));
    const int blue = scw::PixelsOf(app, scw::kChainBlue);
    bool shown = false;
    app.OnNextModal("the question whether to keep the chain", [&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->text().toStdString().find("Do you want to save it as a contour?"), std::string::npos);
        shown = ScenarioApp::WaitFor([&] { return scw::PixelsOf(app, scw::kChainBlue) > blue; });
        Press(window, "No");
    });
    app.Menu("Draw/Define contour/Auto contour");
    app.ClickAt(-20.0, 10.0);
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(shown) << "the chain is not shown while the question is asked";
}

// Draw/Define contour/Radius on an open L made by Auto contour from two
// lines: the circle outside the corner rounds it in a new contour, and the
// command's circles leave the view with it.
TEST(ScenarioCommandsAtWork, ContourRadiusRoundsTheCornerOfAnOpenAutoContour)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scenario::DrawAutoContour(app, {"0,0", "40,0", "40,-30"}, 0.0, 10.0));
    auto contours = [&app] {
        std::vector<CContour*> found;
        for (const auto& entity : app.Doc()->Job().Drawing().Entities())
            if (auto* c = dynamic_cast<CContour*>(entity.get()); c != nullptr && !c->IsHidden())
                found.push_back(c);
        return found;
    };
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return contours().size() == 1u; }));
    ASSERT_EQ(contours().front()->GetMemberCount(), 2);
    app.Menu("Draw/Define contour/Radius");
    app.ClickAt(0.0, 10.0);
    app.TypeEntry("3");
    app.ClickAt(6.0, 10.0);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return contours().size() == 2u; }))
        << ::testing::PrintToString(app.Messages());
    EXPECT_EQ(contours().back()->GetMemberCount(), 3) << "the corner is not rounded";
}
