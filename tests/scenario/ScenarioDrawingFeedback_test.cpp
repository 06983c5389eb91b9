// What the view and the dialogs show while the user draws, as the screen
// shows it: an object picked by Move or Erase turns to the highlight colour
// at once; Draw/Text asks for its point and writes the text standing on the
// point clicked; the 'Text' dialog of Modify object previews a white label;
// the snap marker of Contour radius leaves with the command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QRect>
#include <QTest>
#include <QTextEdit>

#include <string>

#include "curves/ui/CEnterTextDlg.h"
#include "curves/ui/CTextTTFDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavText.h"
#include "job/CJob.h"
#include "opengl/COpenGL.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

using scenario::Press;
using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariodrawingfeedback {

// The view as the screen shows it: the last frame with what is drawn over
// it since.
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

// The box of the pixels that are strongly of the one primary colour (text
// is smoothed at its edges).
QRect BoxOfStrongBlue(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qBlue(p) > 0xC0 && qRed(p) < 0x20 && qGreen(p) < 0x20)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The keyboard and the mouse are the view's and it shows a frame of what
// is there now, as after the user's last move over it: what comes next
// shows only if it is drawn when it happens.
void ViewAtRest(ScenarioApp& app)
{
    // Asked again while waiting: a window of another test on the display
    // may take the focus in between.
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        if (!app.View()->hasFocus()) {
            app.View()->activateWindow();
            app.View()->setFocus(Qt::MouseFocusReason);
        }
        return app.View()->hasFocus();
    }));
    app.View()->repaint();
}

// The mouse moved over the view to the world point, as a hand moves it.
void MoveTo(ScenarioApp& app, double z, double x)
{
    const QPoint to = PixelOf(app, z, x);
    for (int i = 4; i >= 0; --i)
        ScenarioApp::MoveOver(app.View(), to + QPoint(i * 3, i * 3));
}

const QRgb kHighlightRed = qRgb(255, 0, 0);
const QRgb kMarkerYellow = qRgb(255, 255, 0);

}  // namespace detail_scenariodrawingfeedback

namespace sdf = detail_scenariodrawingfeedback;

// Edit/Move and Edit/Erase: the line clicked is counted and drawn in the
// highlight colour with the click, not at some later repaint.
TEST(ScenarioDrawingFeedback, AnObjectPickedByMoveOrEraseTurnsRedAtOnce)
{
    for (const std::string menu : {"Edit/Move", "Edit/Erase"}) {
        SCOPED_TRACE(menu);
        ScenarioApp app;
        ASSERT_TRUE(app.Start(Startup::kNewPart));
        scenario::DrawPolyline(app, {"0,0", "40,-60"});
        app.KeyOverView(Qt::Key_Escape);
        app.Menu("View/Zoom all");
        app.Menu(menu);
        ASSERT_NO_FATAL_FAILURE(sdf::ViewAtRest(app));
        const QPoint middle = sdf::PixelOf(app, -30.0, 10.0);
        const QRect nearMiddle(middle - QPoint(8, 8), QSize(17, 17));
        ASSERT_EQ(sdf::PixelsOf(sdf::Shown(app), sdf::kHighlightRed, nearMiddle), 0);
        app.ClickAt(-30.0, 10.0);
        EXPECT_NE(app.EntryPrompt().find("1  selected"), std::string::npos) << app.EntryPrompt();
        EXPECT_GT(sdf::PixelsOf(sdf::Shown(app), sdf::kHighlightRed, nearMiddle), 8)
            << "the picked line is not drawn in the highlight colour";
        app.KeyOverView(Qt::Key_Escape);
    }
}

// Draw/Text: after OK the entry bar asks for the point, and the text
// stands on the point clicked: its letters start there and sit on it.
TEST(ScenarioDrawingFeedback, DrawTextAsksForItsPointAndTheTextStandsOnTheClick)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    // A line gives the view a scale at which a text is a few centimetres wide.
    scenario::DrawPolyline(app, {"0,0", "40,-60"});
    app.KeyOverView(Qt::Key_Escape);
    app.Menu("View/Zoom all");
    app.OnNextModal("the dialog 'Text'", [](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        scenario::TypeInto(window, CTextTTFDlg::IDC_TEXT, "HE");
        // A font whose file the system has (the test display has no Arial).
        auto* fonts = dialog->Item<QComboBox>(CTextTTFDlg::IDC_FONTS);
        ASSERT_NE(fonts, nullptr);
        const int dejaVu = fonts->findText("DejaVu Sans");
        ASSERT_GE(dejaVu, 0);
        fonts->setCurrentIndex(dejaVu);
        Press(window, "OK");
    });
    app.Menu("Draw/Text");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(app.EntryPrompt(), "Specify a point");

    sdf::MoveTo(app, -45.0, 15.0);
    app.ClickAt(-45.0, 15.0);
    app.Menu("View/Redraw");
    const QPoint clicked = sdf::PixelOf(app, -45.0, 15.0);
    QRect letters;
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        letters = sdf::BoxOfStrongBlue(sdf::Shown(app));
        return !letters.isEmpty();
    })) << "no text is shown";
    // "HE": no letter reaches below its line; the first starts at the point,
    // after no more than its own side bearing.
    EXPECT_NEAR(letters.bottom(), clicked.y(), 2) << "the letters do not sit on the point clicked";
    EXPECT_GE(letters.left(), clicked.x() - 1) << "the letters start before the point clicked";
    EXPECT_LE(letters.left(), clicked.x() + letters.height() / 5) << "the letters start off the point clicked";
}

// Edit/Modify object on a label (white, as labels are drawn on the dark
// view): the 'Text' dialog's preview shows its words.
TEST(ScenarioDrawingFeedback, ModifyObjectPreviewsAWhiteLabel)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Menu("View/Zoom all");
    app.Menu("Draw/Label");
    app.OnNextModal("the dialog 'Enter the text'", [](QWidget* window) {
        scenario::TypeInto(window, CEnterTextDlg::IDC_TEXT, "LABEL");
        Press(window, "Ok");
    });
    app.TypeEntry("10,-50");  // Z-50, radius 5
    ASSERT_TRUE(app.WaitAnswered());
    app.KeyOverView(Qt::Key_Escape);

    int inked = -1;
    std::string previewed;
    app.OnNextModal("the dialog 'Text' of Modify object", [&](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        auto* preview = dialog->Item<QTextEdit>(CTextTTFDlg::IDC_PREVIEW);
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        previewed = preview->toPlainText().toStdString();
        const QImage page = preview->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb paper = page.pixel(page.width() - 2, page.height() - 2);
        inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                inked += page.pixel(x, y) != paper ? 1 : 0;
        Press(window, "Cancel");
    });
    app.Menu("Edit/Modify object");
    ASSERT_NO_FATAL_FAILURE(sdf::ViewAtRest(app));
    // The middle of the label's box as the view drew it.
    rxyzcoord_record middle{};
    for (const auto& e : app.Doc()->Job().Drawing().Entities())
        if (auto* label = dynamic_cast<CTavText*>(e.get()); label != nullptr && !label->IsDeleted())
            middle = {(label->GetInsertionPoint().x + label->GetUpperRight().x) / 2.0,
                      (label->GetInsertionPoint().y + label->GetUpperRight().y) / 2.0, 0.0};
    app.ClickAt(middle.x, middle.y);
    ASSERT_TRUE(app.WaitAnswered()) << ::testing::PrintToString(app.Messages());
    EXPECT_EQ(previewed, "LABEL");
    EXPECT_GT(inked, 40) << "the preview shows no words";
}

// Draw/Define contour/Radius shows the yellow snap marker at the contour's
// start while the mouse is there; after Esc no later command shows it.
TEST(ScenarioDrawingFeedback, TheSnapMarkerOfContourRadiusLeavesWithTheCommand)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scenario::DrawAutoContour(app, {"0,0", "40,0", "40,-30"}, 0.0, 10.0));

    const QRect atStart(sdf::PixelOf(app, 0.0, 0.0) - QPoint(12, 12), QSize(25, 25));
    app.Menu("Draw/Define contour/Radius");
    ASSERT_NO_FATAL_FAILURE(sdf::ViewAtRest(app));
    sdf::MoveTo(app, 0.0, 0.4);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        return sdf::PixelsOf(sdf::Shown(app), sdf::kMarkerYellow, atStart) > 0;
    })) << "no marker at the contour's start";
    app.KeyOverView(Qt::Key_Escape);

    for (const char* next : {"Draw/Define contour/Interactive contour", "Draw/Define contour/Radius"}) {
        SCOPED_TRACE(next);
        app.Menu(next);
        ASSERT_NO_FATAL_FAILURE(sdf::ViewAtRest(app));
        EXPECT_EQ(sdf::PixelsOf(sdf::Shown(app), sdf::kMarkerYellow, atStart), 0)
            << "the marker of the ended command is shown again";
        app.KeyOverView(Qt::Key_Escape);
    }
}
