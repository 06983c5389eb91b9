// The groove dialog as the running program shows it: its pictures on the
// screen, the whole window on a screen of 1024 x 768, the field the user
// clicks into highlighted in the sketch and the type the user clicks framed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "commands/shapes/ui/CGrooveDlg.h"
#include "commands/shapes/ui/ShapePictures.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Sketch.h"
#include "scenario/ui/ScenarioApp.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioshapepictures {

// The picture as it paints itself in the shown dialog. Not a grab of the
// screen: other tests' windows share the display and may lie over it.
QImage OnScreen(platform::Dialog& dialog, int pictureId)
{
    QApplication::processEvents();
    QWidget* picture = dialog.GetDlgItem(pictureId);
    if (picture == nullptr || !picture->isVisible()) return {};
    return picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int Pixels(const QImage& image, const QColor& colour, bool equal)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixelColor(x, y) == colour) == equal) ++n;
    return n;
}

bool Highlighted(platform::Dialog& dialog, int pictureId)
{
    return Pixels(OnScreen(dialog, pictureId), platform::Sketch::kHighlight, true) > 0;
}

}  // namespace detail_scenarioshapepictures

TEST(ScenarioShapePictures, TheGrooveDialogShowsItsSketchAndFollowsTheUser)
{
    using namespace detail_scenarioshapepictures;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.OnNextModal("the dialog 'Groove'", [](QWidget* window) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_LE(window->frameGeometry().width(), 1024 - 16);
        EXPECT_LE(window->frameGeometry().height(), 768 - 48);

        const int sketch = shapeui::kGrooveDimensionsPicture;
        ASSERT_TRUE(ScenarioApp::WaitFor([&] {
            const QImage shown = OnScreen(*dialog, sketch);
            return Pixels(shown, platform::Sketch::kPart, true) > shown.width() * shown.height() / 10;
        })) << "the groove's sketch is not on the screen";

        // The user clicks into Base width: the highlight moves to its dimension.
        const QImage before = OnScreen(*dialog, sketch);
        auto* width = qobject_cast<QLineEdit*>(dialog->GetDlgItem(CGrooveDlg::IDC_WIDTH));
        ASSERT_NE(width, nullptr);
        // The click gives the field the focus only in the active window; on a
        // loaded display another test's window may hold it, so ask again.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, 5000);
        QTest::mouseClick(width, Qt::LeftButton);
        EXPECT_TRUE(ScenarioApp::WaitFor([&] {
            if (!width->hasFocus()) {
                window->activateWindow();
                width->setFocus(Qt::MouseFocusReason);
            }
            return dialog->GetHighlightedControl() == CGrooveDlg::IDC_WIDTH && Highlighted(*dialog, sketch) &&
                   OnScreen(*dialog, sketch) != before;
        })) << "the sketch does not highlight the field being edited";

        // External is the type of a new groove; a click on Internal frames its picture.
        EXPECT_TRUE(ScenarioApp::WaitFor([&] { return Highlighted(*dialog, shapeui::kGrooveExternalPicture); }));
        EXPECT_FALSE(Highlighted(*dialog, shapeui::kGrooveInternalPicture));
        scenario::Press(window, "Internal");
        EXPECT_TRUE(ScenarioApp::WaitFor([&] {
            return Highlighted(*dialog, shapeui::kGrooveInternalPicture) &&
                   !Highlighted(*dialog, shapeui::kGrooveExternalPicture);
        })) << "the chosen type's picture is not the framed one";
        scenario::Press(window, "Cancel");
    });
    app.Menu("Draw/Groove");
    ASSERT_TRUE(app.WaitAnswered());
}
