// The Radius and Chamfer options as the running program shows them: beside
// the drawing at the top right of the main window, with the picture of
// each arc kind or chamfer type over its button and the chosen one framed.
#include <gtest/gtest.h>

#include <QScreen>

#include <algorithm>

#include <cstdlib>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "commands/ui/CCornerOptionsDlg.h"
#include "platform/ui/Sketch.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVOView.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariocorneroptions {

CCornerOptionsDlg* ShownOptions(int commandId)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* options = dynamic_cast<CCornerOptionsDlg*>(w))
            if (options->isVisible() && options->CommandId() == commandId) return options;
    return nullptr;
}

// The control as it paints itself in the shown window. Not a grab of the
// screen: other tests' windows share the display and may lie over it.
QImage OnScreen(QWidget& window, QWidget& control)
{
    QApplication::processEvents();
    if (!window.isVisible() || !control.isVisible()) return {};
    return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int Pixels(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

}  // namespace detail_scenariocorneroptions

TEST(ScenarioCornerOptions, RadiusAndChamferShowTheirPicturesBesideTheDrawing)
{
    using namespace detail_scenariocorneroptions;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    const struct {
        const char* menu;
        int command;
        int second;  // the button of the second kind
    } commands[] = {{"Draw/Radius", 20069, CCornerOptionsDlg::IDC_ARC1},
                    {"Draw/Chamfer", 20070, CCornerOptionsDlg::IDC_CHAMFER1}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.menu);
        app.Menu(c.menu);
        CCornerOptionsDlg* options = nullptr;
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return (options = ShownOptions(c.command)) != nullptr; }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
        // A title bar that names the command, with no button to close it.
        EXPECT_EQ(options->windowTitle().toStdString(), c.command == 20069 ? "Radius" : "Chamfer");
        const Qt::WindowFlags flags = options->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the window manager adds its own buttons";
        EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
        // On the NC program's window when it is shown, else at the top right
        // of the main window: clear of the drawing's middle.
        CMainFrame* frame = app.Frame();
        QWidget* program = frame->GetNCProgramEdit();
        QPoint expected = program != nullptr && program->isVisible()
                              ? program->mapToGlobal(QPoint(0, 0))
                              : frame->mapToGlobal(QPoint(frame->width() - options->frameGeometry().width(), 50));
        // Kept wholly on the screen where the main window stands low or far right.
        const QRect room = frame->screen()->availableGeometry();
        expected.setX(std::clamp(expected.x(), room.left(),
                                 std::max(room.left(), room.right() + 1 - options->frameGeometry().width())));
        expected.setY(std::clamp(expected.y(), room.top(),
                                 std::max(room.top(), room.bottom() + 1 - options->frameGeometry().height())));
        // A window manager may shift the window by its frame when it takes
        // it in; without one it stands exactly there.
        const QPoint shift = options->pos() - expected;
        const int frameX = options->frameGeometry().width() - options->width() + 1;
        const int frameY = options->frameGeometry().height() - options->height() + 1;
        EXPECT_LE(std::abs(shift.x()), frameX) << "at " << options->pos().x() << ", not " << expected.x();
        EXPECT_LE(std::abs(shift.y()), frameY) << "at " << options->pos().y() << ", not " << expected.y();
        const QRect view(app.View()->mapToGlobal(QPoint(0, 0)), app.View()->size());
        EXPECT_FALSE(options->frameGeometry().contains(view.center())) << "the options cover the drawing";

        // Three pictures, each drawn; the checked kind's is framed.
        for (int i = 0; i < 3; ++i) {
            QWidget* picture = options->GetDlgItem(CCornerOptionsDlg::IDC_PICTURE + i);
            ASSERT_NE(picture, nullptr) << i;
            ASSERT_TRUE(ScenarioApp::WaitFor([&] {
                const QImage shown = OnScreen(*options, *picture);
                return Pixels(shown, platform::Sketch::kBackground) > shown.width() * shown.height() / 3;
            })) << "picture " << i << " is not on the screen";
        }
        QWidget* second = options->GetDlgItem(CCornerOptionsDlg::IDC_PICTURE + 1);
        const int before = Pixels(OnScreen(*options, *second), platform::Sketch::kHighlight);
        QTest::mouseClick(options->GetDlgItem(c.second), Qt::LeftButton);
        EXPECT_TRUE(ScenarioApp::WaitFor([&] {
            return Pixels(OnScreen(*options, *second), platform::Sketch::kHighlight) > before + 40;
        })) << "the chosen kind's picture is not framed";
        app.KeyOverView(Qt::Key_Escape);
    }
}
