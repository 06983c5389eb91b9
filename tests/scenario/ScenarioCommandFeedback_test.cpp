// What a running command shows and takes, as the user meets it: the
// prompt the entry bar reads, the keys that reach the command wherever the
// keyboard is, the option dialog that has the keyboard while it shows its
// field focused, and what follows the cursor (a text being placed, a rubber
// band, a window, a marker), drawn with the move and gone with its step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QTest>

#include <cmath>
#include <string>

#include "commands/ui/CCornerOptionsDlg.h"
#include "commands/ui/CEntryBarWidget.h"
#include "commands/ui/CTAVOListPage.h"
#include "curves/ui/CEnterTextDlg.h"
#include "curves/ui/CTextTTFDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavText.h"
#include "job/CJob.h"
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

namespace detail_scenariocommandfeedback {

const QRgb kWhite = qRgb(255, 255, 255);

// The view as the screen shows it: the last frame with what is drawn over it.
QImage Shown(ScenarioApp& app)
{
    return app.View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The view's pixel of the world point (Z along the axis, X the radius).
QPoint PixelOf(ScenarioApp& app, double z, double x)
{
    CPoint device{};
    app.View()->GetOpenGL()->UCtoLP(rxyzcoord_record{z, x, 0.0}, &device);
    return QPoint(device.x, device.y) / app.View()->devicePixelRatioF();
}

// Pixels of exactly the colour within the rectangle.
int PixelsOf(const QImage& image, QRgb colour, const QRect& within)
{
    int n = 0;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu) ? 1 : 0;
    return n;
}

// The box of the pixels within the rectangle that are strongly blue (text
// is smoothed at its edges), or of exactly the colour.
QRect BoxOf(const QImage& image, const QRect& within, bool strongBlue, QRgb colour = 0)
{
    QRect box;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool hit = strongBlue ? qBlue(p) > 0xC0 && qRed(p) < 0x20 && qGreen(p) < 0x20
                                        : (p & 0xFFFFFFu) == (colour & 0xFFFFFFu);
            if (hit)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QRect Around(const QPoint& at, int half) { return QRect(at - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1)); }

// The mouse moved over the view to the world point, as a hand moves it.
void MoveTo(ScenarioApp& app, double z, double x)
{
    const QPoint to = PixelOf(app, z, x);
    for (int i = 4; i >= 0; --i)
        ScenarioApp::MoveOver(app.View(), to + QPoint(i * 3, i * 3));
}

// Keys as the user types them: to whichever widget has the keyboard.
void TypeOnKeyboard(const std::string& text)
{
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr) << "no widget has the keyboard";
    QTest::keyClicks(keys, QString::fromStdString(text));
}

void EnterOnKeyboard()
{
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr) << "no widget has the keyboard";
    QTest::keyClick(keys, Qt::Key_Return);
}

// The keyboard in the entry bar's field, as after points typed there.
void KeyboardIntoTheField(ScenarioApp& app)
{
    QLineEdit* field = app.Frame()->GetEntryBar()->Field();
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        if (!field->hasFocus()) {
            app.Frame()->activateWindow();
            QTest::mouseClick(field, Qt::LeftButton);
        }
        return field->hasFocus();
    }, 5000)) << "the entry field does not take the keyboard";
}

std::string FieldText(ScenarioApp& app) { return app.Frame()->GetEntryBar()->Field()->text().toStdString(); }

// A line Ø40 from Z-10 to Z-50 and one up from its end to Ø80, the view
// fitted to them.
void DrawCorner(ScenarioApp& app)
{
    ASSERT_NO_FATAL_FAILURE(scenario::DrawPolyline(app, {"40,-10", "40,-50", "80,-50"}));
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("View/Zoom all");
}

// White pixels along the top edge of a window from (z0, x0) to (z1, x1),
// its corners left out (the point a click gives may lie a pixel or two off
// the one clicked).
int WhiteAlongTopEdge(ScenarioApp& app, double z0, double x0, double z1)
{
    const QPoint a = PixelOf(app, z0, x0);
    const QPoint b = PixelOf(app, z1, x0);
    const QRect edge(QPoint(a.x() + 6, a.y() - 4), QPoint(b.x() - 6, a.y() + 4));
    return PixelsOf(Shown(app), kWhite, edge);
}

}  // namespace detail_scenariocommandfeedback

namespace scf = detail_scenariocommandfeedback;

// Every command that takes a window with W, and the fits that take a contour
// with C: the letter typed while the entry field has the keyboard (as after
// points typed there) reaches the command, the entry bar says what comes
// next and the field stays empty. A window's rectangle follows the mouse
// from its first corner and goes with its second.
TEST(ScenarioCommandFeedback, TheViewsLettersReachTheCommandWhereverTheKeyboardIs)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scf::DrawCorner(app));
    struct Case {
        const char* menu;
        const char* key;
        const char* asked;
    } cases[] = {
        {"Edit/Erase", "W", "Specify the first corner of the window"},
        {"Edit/Trim", "W", "Specify the first corner of the window"},
        {"Edit/Extend", "w", "Specify the first corner of the window"},
        {"Edit/Move", "W", "Specify the first corner of the window"},
        {"Edit/Rotate", "W", "Specify the first corner of the window"},
        {"Edit/Copy", "w", "Specify the first corner of the window"},
        {"Edit/Mirror", "W", "Specify the first corner of the window"},
        {"Edit/Scale", "W", "Specify the first corner of the window"},
        {"Edit/Copy to layer", "W", "Specify the first corner of the window"},
        {"Draw/Fit curve", "C", "Select a contour"},
        {"Draw/Curves NURBS Fit", "c", "Select a contour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        app.Menu(c.menu);
        ASSERT_NO_FATAL_FAILURE(scf::KeyboardIntoTheField(app));
        const std::string before = app.EntryPrompt();
        scf::TypeOnKeyboard(c.key);
        EXPECT_EQ(app.EntryPrompt(), c.asked) << "asked before: " << before;
        EXPECT_EQ(scf::FieldText(app), "") << "the letter went into the entry field";
        if (std::string(c.asked).find("window") != std::string::npos) {
            // A window around the first line, from its upper left corner.
            app.ClickAt(-60.0, 30.0);
            EXPECT_EQ(app.EntryPrompt(), "Specify the second corner of the window");
            scf::MoveTo(app, 0.0, 10.0);
            EXPECT_GT(scf::WhiteAlongTopEdge(app, -60.0, 30.0, 0.0), 40) << "no rectangle follows the mouse";
            app.ClickAt(0.0, 10.0);
            EXPECT_LT(scf::WhiteAlongTopEdge(app, -60.0, 30.0, 0.0), 5)
                << "the rectangle stays after the second corner";
        }
        app.KeyOverView(Qt::Key_Escape);
        ASSERT_EQ(app.View()->IsCommandActive(), 0);
    }
    // F fits the drawing into the view whatever runs, also typed in the field.
    const std::size_t lines = scenario::DrawnLineCount(app);
    app.Menu("View/Zoom limits");
    app.Menu("Draw/Line/Point - point");
    ASSERT_NO_FATAL_FAILURE(scf::KeyboardIntoTheField(app));
    const QPoint far = scf::PixelOf(app, -50.0, 40.0);
    scf::TypeOnKeyboard("f");
    EXPECT_NE(scf::PixelOf(app, -50.0, 40.0), far) << "F did not fit the drawing into the view";
    EXPECT_EQ(scf::FieldText(app), "");
    app.KeyOverView(Qt::Key_Escape);
    EXPECT_EQ(scenario::DrawnLineCount(app), lines);
}

// The rubber bands of the commands that draw one from their first point
// (a line, the circle and arc previews, the measured distance, dotted):
// each follows the mouse as the overlay draws it, and goes with Esc.
TEST(ScenarioCommandFeedback, EachRubberBandFollowsTheMouseAndGoesWithItsCommand)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scf::DrawCorner(app));
    // From Z-70 on Ø60 to the mouse at Z-40, radius 45: the band's middle.
    const QRect middle = scf::Around(scf::PixelOf(app, -55.0, 37.5), 5);
    const auto drawn = [&] {
        const QImage shown = scf::Shown(app);
        const QRgb background = shown.pixel(2, 2);
        int n = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                n += shown.pixel(x, y) != background ? 1 : 0;
        return n;
    };
    ASSERT_EQ(drawn(), 0);
    for (const char* menu : {"Draw/Line/Point - point", "Draw/Multiline", "Draw/Circle/Center - radius",
                             "Draw/Arc/Start - center - end", "View/Distance"}) {
        SCOPED_TRACE(menu);
        app.Menu(menu);
        app.TypeEntry("60,-70");
        scf::MoveTo(app, -40.0, 45.0);
        EXPECT_GT(drawn(), 2) << "no band to the mouse";
        app.KeyOverView(Qt::Key_Escape);
        EXPECT_EQ(drawn(), 0) << "the band stays after Esc";
    }
}

// Radius and Chamfer: their dialog shows its first field yellow with the
// value selected, and what is typed goes there, not into the entry bar;
// the corner is rounded or bevelled by the value typed. A stray digit left
// in the entry field by a command does not come before the next typed point:
// View/Distance from 0,0 to 60,-40 (X a diameter) measures 50.
TEST(ScenarioCommandFeedback, TheOptionDialogThatShowsItsFieldFocusedHasTheKeyboard)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scf::DrawCorner(app));
    struct Case {
        const char* menu;
        const char* title;
        int field;
    } cases[] = {{"Draw/Radius", "Radius", CCornerOptionsDlg::IDC_RADIUS},
                 {"Draw/Chamfer", "Chamfer", CCornerOptionsDlg::IDC_DISTANCE1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        app.Menu(c.menu);
        QWidget* dialog = nullptr;
        ASSERT_TRUE(ScenarioApp::WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == c.title)
                    dialog = w;
            return dialog != nullptr;
        }, 5000)) << "no dialog " << c.title;
        auto* value = dynamic_cast<platform::Dialog*>(dialog)->Item<QLineEdit>(c.field);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(ScenarioApp::WaitFor([&] { return QApplication::focusWidget() == value; }, 5000))
            << "the dialog's field does not have the keyboard";
        scf::TypeOnKeyboard("5");
        EXPECT_EQ(value->text().toStdString(), "5");
        EXPECT_EQ(scf::FieldText(app), "") << "the digit went into the entry bar";
        const std::size_t before = app.Doc()->Job().Drawing().Entities().size();
        app.ClickAt(-30.0, 20.0);
        app.ClickAt(-50.0, 30.0);
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->Job().Drawing().Entities().size() > before; }))
            << ::testing::PrintToString(app.Messages());
        const CTavEntity& made = *app.Doc()->Job().Drawing().Entities().back();
        if (const auto* arc = dynamic_cast<const CTavArc*>(&made)) {
            EXPECT_NEAR(arc->GetArcData().radius, 5.0, 1e-6);
        } else {
            rxyzcoord_record s{}, e{};
            made.GetStartPoint(s);
            made.GetEndPoint(e);
            EXPECT_NEAR(std::hypot(e.x - s.x, e.y - s.y), 5.0 * std::sqrt(2.0), 1e-6);
        }
        EXPECT_EQ(app.EntryPrompt(), "Select the first object");
        // Esc typed in the dialog ends the command, as over the view.
        QPointer<QWidget> shown = dialog;
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.View()->IsCommandActive() == 0; }, 5000));
        EXPECT_TRUE(shown.isNull() || !shown->isVisible());
        app.Menu("Edit/Undo");
    }
    // A digit typed into the entry field for a command that then ends.
    app.Menu("Draw/Line/Point - point");
    ASSERT_NO_FATAL_FAILURE(scf::KeyboardIntoTheField(app));
    scf::TypeOnKeyboard("7");
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("View/Distance");
    EXPECT_EQ(scf::FieldText(app), "") << "the entry field keeps what an ended command was given";
    app.TypeEntry("0,0");
    app.TypeEntry("60,-40");
    CTAVOListPage* page = app.View()->GetListPage();
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return page->RowCount(CListPageInterface::IDC_LIST_FIRST) > 2; }));
    EXPECT_EQ(page->CellText(CListPageInterface::IDC_LIST_FIRST, 0, 1), "0.000000, 0.000000");
    EXPECT_EQ(page->CellText(CListPageInterface::IDC_LIST_FIRST, 2, 1), "50.000000");
}

// Draw/Text and Modify object of a label with a new insertion point: the
// text follows the cursor with its letters and a box that holds them (a
// "g" reaches below the line), drawn at each move and not left behind.
TEST(ScenarioCommandFeedback, ATextBeingPlacedFollowsTheCursorWithItsLettersInTheirBox)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scf::DrawCorner(app));
    const auto answerText = [&app](const char* words, bool machinable = false) {
        app.OnNextModal("the dialog 'Text'", [words, machinable](QWidget* window) {
            auto* dialog = dynamic_cast<platform::Dialog*>(window);
            ASSERT_NE(dialog, nullptr);
            scenario::TypeInto(window, CTextTTFDlg::IDC_TEXT, words);
            auto* fonts = dialog->Item<QComboBox>(CTextTTFDlg::IDC_FONTS);
            ASSERT_NE(fonts, nullptr);
            const int dejaVu = fonts->findText("DejaVu Sans");
            ASSERT_GE(dejaVu, 0);
            fonts->setCurrentIndex(dejaVu);
            if (machinable)
                dialog->CheckDlgButton(CTextTTFDlg::IDC_MACHINABLE, 1);
            Press(window, "OK");
        });
    };
    const auto followsTheCursor = [&app](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(app.EntryPrompt(), "Specify a point");
        QRect letters[2];
        const double places[2][2] = {{-45.0, 12.0}, {-20.0, 32.0}};
        for (int i = 0; i < 2; ++i) {
            scf::MoveTo(app, places[i][0], places[i][1]);
            const QPoint cursor = scf::PixelOf(app, places[i][0], places[i][1]);
            const QImage shown = scf::Shown(app);
            const QRect near(cursor - QPoint(10, 80), QSize(200, 120));
            letters[i] = scf::BoxOf(shown, near, true);
            ASSERT_FALSE(letters[i].isEmpty()) << "no letters at the cursor";
            EXPECT_NEAR(letters[i].left(), cursor.x(), letters[i].height() / 3 + 2);
            // The box around them, in white, holds them: the "g" below the line too.
            const QRect box = scf::BoxOf(shown, letters[i].adjusted(-30, -30, 30, 30), false, scf::kWhite);
            EXPECT_TRUE(box.contains(letters[i])) << "the box does not hold the letters";
            EXPECT_GT(letters[i].bottom(), cursor.y() + 1) << "the g does not reach below the line";
        }
        EXPECT_FALSE(letters[0].intersects(letters[1]));
        EXPECT_TRUE(scf::BoxOf(scf::Shown(app), letters[0], true).isEmpty()) << "the text stays where it was";
    };

    answerText("Hg");
    app.Menu("Draw/Text");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_NO_FATAL_FAILURE(followsTheCursor("Draw/Text"));
    app.ClickAt(-20.0, 32.0);
    ASSERT_EQ(app.View()->IsCommandActive(), 0);

    // Modify object on the text placed, with a new insertion point.
    const CTavText* placed = nullptr;
    for (const auto& e : app.Doc()->Job().Drawing().Entities())
        if (auto* t = dynamic_cast<const CTavText*>(e.get()); t != nullptr && !t->IsDeleted())
            placed = t;
    ASSERT_NE(placed, nullptr);
    const rxyzcoord_record at = placed->GetInsertionPoint();
    answerText("Hg");
    app.AnswerMessage("Do you want to change the insertion point?", QMessageBox::Yes);
    app.Menu("Edit/Modify object");
    app.ClickAt(at.x + 1.0, at.y + 1.0);
    ASSERT_TRUE(app.WaitAnswered()) << ::testing::PrintToString(app.Messages());
    ASSERT_NO_FATAL_FAILURE(followsTheCursor("Modify object"));
    app.KeyOverView(Qt::Key_Escape);

    // A TrueType text, its letters made of contours, follows the cursor too.
    answerText("Hg", true);
    app.Menu("Draw/Text");
    ASSERT_TRUE(app.WaitAnswered());
    QRect outlines[2];
    // Places with nothing blue of the drawing about them.
    const double places[2][2] = {{-100.0, 5.0}, {-120.0, 35.0}};
    for (int i = 0; i < 2; ++i) {
        scf::MoveTo(app, places[i][0], places[i][1]);
        const QPoint cursor = scf::PixelOf(app, places[i][0], places[i][1]);
        outlines[i] = scf::BoxOf(scf::Shown(app), QRect(cursor + QPoint(-5, -60), QSize(120, 80)), true);
        EXPECT_FALSE(outlines[i].isEmpty()) << "no TrueType text at the cursor";
    }
    EXPECT_FALSE(outlines[0].intersects(outlines[1]));
    app.KeyOverView(Qt::Key_Escape);
}

// Draw/Label with its point typed: after OK the label is shown at once,
// and the cross that marked its point goes with the command, without a
// redraw.
TEST(ScenarioCommandFeedback, ALabelShowsAtOnceAndItsPointsCrossGoes)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scf::DrawCorner(app));
    app.Menu("Draw/Label");
    ASSERT_EQ(app.EntryPrompt(), "Specify a point");
    const QPoint point = scf::PixelOf(app, -30.0, 32.0);
    // The cross arms reach beyond the letters: look left of the point (the
    // point taken may lie a pixel or two off the one clicked).
    const QRect crossArm(point - QPoint(18, 4), QSize(12, 9));
    bool crossShown = false;
    std::string asked;
    app.OnNextModal("the dialog 'Enter the text'", [&](QWidget* window) {
        asked = app.EntryPrompt();
        crossShown = scf::PixelsOf(scf::Shown(app), scf::kWhite, crossArm) > 4;
        scenario::TypeInto(window, CEnterTextDlg::IDC_TEXT, "LABEL");
        Press(window, "Ok");
    });
    app.TypeEntry("64,-30");  // Z-30, radius 32
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(asked, "Enter the text");
    EXPECT_TRUE(crossShown) << "the point is not marked";
    // The mouse goes on, and the drawing's cursor with it.
    scf::MoveTo(app, -10.0, 45.0);
    const QImage shown = scf::Shown(app);
    EXPECT_GT(scf::PixelsOf(shown, scf::kWhite, QRect(point.x() + 3, point.y() - 34, 120, 30)), 20)
        << "the label is not shown";
    EXPECT_LT(scf::PixelsOf(shown, scf::kWhite, crossArm), 2) << "the cross stays";
}

// Quick shaft: from its second line on the rubber band keeps to the line
// being drawn from the last end, not from the axis.
TEST(ScenarioCommandFeedback, TheQuickShaftBandRunsFromTheLastEnd)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scf::DrawCorner(app));
    app.Menu("Draw/Quick shaft");
    app.TypeEntry("20,0");  // the start at Z0 on Ø20
    app.ClickAt(-30.0, 10.5);  // the arrow towards -Z
    ASSERT_EQ(app.EntryPrompt(), "Specify Z coordinate");
    app.TypeEntry("-30");
    ASSERT_EQ(app.EntryPrompt(), "Specify X coordinate");
    scf::MoveTo(app, -45.0, 24.0);
    // The band runs up from the end at Z-30, radius 10, to the cursor's height.
    const QPoint low = scf::PixelOf(app, -30.0, 13.0);
    const QPoint high = scf::PixelOf(app, -30.0, 21.0);
    const QImage shown = scf::Shown(app);
    EXPECT_GT(scf::PixelsOf(shown, scf::kWhite, QRect(QPoint(low.x() - 1, high.y()), QPoint(low.x() + 1, low.y()))),
              (low.y() - high.y()) / 2)
        << "the band does not run from the last end";
    const QPoint axisLow = scf::PixelOf(app, 0.0, 13.0);
    const QPoint axisHigh = scf::PixelOf(app, 0.0, 21.0);
    EXPECT_LT(scf::PixelsOf(shown, scf::kWhite,
                            QRect(QPoint(axisLow.x() - 1, axisHigh.y()), QPoint(axisLow.x() + 1, axisLow.y()))),
              3)
        << "the band runs from Z0";
    app.KeyOverView(Qt::Key_Escape);
}

// Machining/Turning/Groove/Radial with the external blade on the relief of a
// shaft, its bottom picked first and then its wall: the two picks meet at one
// point and span no groove, which is what the refusal says; the start marker
// goes with it, and the groove is asked for again.
TEST(ScenarioCommandFeedback, TheGroovesStartMarkerGoesWithItsRefusal)
{
    ScenarioApp app;
    const auto saved = scenario::SavedJob(app, "relief_groove_and_parting", true);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Zoom all");
    app.AllowMessage("Cutting parameters not found", QMessageBox::Ok);
    scenario::ChooseTool(app, "External groove");
    app.Menu("Machining/Turning/Groove/Radial");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.EntryPrompt(), "Select the groove.");
    app.ClickAt(-22.8, 8.5);  // the relief's bottom, near its right wall's foot
    ASSERT_EQ(app.EntryPrompt(), "Select the object at the end of the groove");
    const QRect marker = scf::Around(scf::PixelOf(app, -22.0, 8.5), 22);
    ASSERT_GT(scf::PixelsOf(scf::Shown(app), scf::kWhite, marker), 30) << "the start is not marked";
    const QImage before = scf::Shown(app);
    app.ClearMessages();
    app.AnswerMessage("", QMessageBox::Ok);
    app.ClickAt(-25.0, 9.4);  // the relief's left wall
    ASSERT_TRUE(app.WaitAnswered());
    const std::string said = app.Messages().empty() ? std::string() : app.Messages().back();
    EXPECT_EQ(said, "The objects selected do not form a valid groove");
    EXPECT_EQ(app.EntryPrompt(), "Select the groove.");
    EXPECT_LT(scf::PixelsOf(scf::Shown(app), scf::kWhite, marker), scf::PixelsOf(before, scf::kWhite, marker) - 20)
        << "the start marker stays after '" << said << "'";
    app.KeyOverView(Qt::Key_Escape);
}

// A label's letters stand on its insertion point; its box, by which it is
// picked, holds them: a click on the "g" below the line picks it.
TEST(ScenarioCommandFeedback, ALabelIsPickedByItsLettersBelowTheLine)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scf::DrawCorner(app));
    app.Menu("Draw/Label");
    app.OnNextModal("the dialog 'Enter the text'", [](QWidget* window) {
        scenario::TypeInto(window, CEnterTextDlg::IDC_TEXT, "ggg");
        Press(window, "Ok");
    });
    app.ClickAt(-30.0, 32.0);
    ASSERT_TRUE(app.WaitAnswered());
    app.Menu("View/Redraw");
    const QPoint point = scf::PixelOf(app, -30.0, 32.0);
    const QRect letters = scf::BoxOf(scf::Shown(app), QRect(point.x(), point.y() - 60, 200, 90), false, scf::kWhite);
    ASSERT_GT(letters.bottom(), point.y() + 2) << "the g does not reach below the line";
    // A point of the letters below the line, in world units.
    const int below = (point.y() + letters.bottom()) / 2;
    rxyzcoord_record world{};
    app.View()->LPtoUC(CPoint{static_cast<int>((point.x() + letters.width() / 2) * app.View()->devicePixelRatioF()),
                              static_cast<int>(below * app.View()->devicePixelRatioF())},
                       &world, 0);
    app.Menu("Edit/Erase");
    app.ClickAt(world.x, world.y);
    EXPECT_NE(app.EntryPrompt().find("1  selected"), std::string::npos) << app.EntryPrompt();
    app.KeyOverView(Qt::Key_Escape);
}
