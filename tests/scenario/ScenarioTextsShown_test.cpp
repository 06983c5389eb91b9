// Draw/Text and Draw/Label through the menus: the words typed show in the
// view, also after View/Zoom all, and Undo takes them off the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QScreen>

#include "curves/ui/CEnterTextDlg.h"
#include "curves/ui/CTextTTFDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioTextsShown {

// The view as the screen shows it (the texts go over the rendered frame).
int PixelsOnScreen(ScenarioApp& app)
{
    // Pending paint events are handled first, so the grab does not count a frame older than the
    // last command.
    QApplication::processEvents();
    QWidget* view = app.View();
    const QImage shot = view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // The pixel near the top left corner stands for the background, so nothing may be drawn there:
    // if it were covered, nearly the whole view would count as drawn.
    const QRgb background = shot.pixel(1, 1);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) != background ? 1 : 0;
    return count;
}

// Counts the text entities of the drawing that are not flagged deleted. A label counts too, so the
// test expects 1 after the text and 2 after the label.
int Texts(ScenarioApp& app)
{
    int n = 0;
    for (const auto& e : app.Doc()->Job().Drawing().Entities())
        n += !e->IsDeleted() && e->GetType() == ENTITY_TEXT ? 1 : 0;
    return n;
}

}  // namespace detail_scenarioTextsShown

TEST(ScenarioTextsShown, ATextAndALabelShowInTheViewAndGoWithUndo)
{
    using detail_scenarioTextsShown::PixelsOnScreen;
    using detail_scenarioTextsShown::Texts;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Menu("View/Zoom all");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return PixelsOnScreen(app) > 0; }));
    // What the view shows before any words is the baseline, taken only once something has been
    // painted.
    const int empty = PixelsOnScreen(app);

    // The answer is set before the menu command, which opens the dialog at once. For the label it
    // can follow the command, since that dialog comes only after the point is entered.
    app.OnNextModal("the dialog 'Text'", [](QWidget* window) {
        auto* dialog = dynamic_cast<CTextTTFDlg*>(window);
        ASSERT_NE(dialog, nullptr);
        scenario::TypeInto(window, CTextTTFDlg::IDC_TEXT, "AB");
        // A font whose file the system has (the test display has no Arial).
        auto* fonts = dialog->Item<QComboBox>(CTextTTFDlg::IDC_FONTS);
        ASSERT_NE(fonts, nullptr);
        const int dejaVu = fonts->findText("DejaVu Sans");
        // findText gives -1 for a font that is not listed.
        ASSERT_GE(dejaVu, 0);
        fonts->setCurrentIndex(dejaVu);
        scenario::Press(window, "OK");
    });
    app.Menu("Draw/Text");
    ASSERT_TRUE(app.WaitAnswered());
    app.TypeEntry("40,-20");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return Texts(app) == 1; })) << "no text";
    // The label's point first, then its words.
    app.Menu("Draw/Label");
    app.OnNextModal("the dialog 'Label'", [](QWidget* window) {
        scenario::TypeInto(window, CEnterTextDlg::IDC_TEXT, "LABEL");
        scenario::Press(window, "Ok");
    });
    app.TypeEntry("80,-60");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return Texts(app) == 2; })) << "no label";
    app.KeyOverView(Qt::Key_Escape);
    // The margin of 40 pixels keeps small differences from passing as words: with 500 pixels at
    // the start, at least 541 are needed.
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return PixelsOnScreen(app) > empty + 40; })) << "the words are not drawn";
    app.Menu("View/Zoom all");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return PixelsOnScreen(app) > empty + 40; }))
        << "the words are not drawn after Zoom all";
    // Counted after the zoom, so that the count after Undo is compared at the same view and not
    // with the earlier baseline.
    const int shown = PixelsOnScreen(app);

    // One Undo for the label and one for the text.
    app.Menu("Edit/Undo");
    app.Menu("Edit/Undo");
    EXPECT_EQ(Texts(app), 0);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return PixelsOnScreen(app) < shown - 40; })) << "undone words stay on screen";
}
