// The main frame: placement in the profile, switches, menus by document
// kind, working mode, toolbars and the prompt operations.
#include "common/TestSupport.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "shell/CMainFrame.h"
#include "shell/CPersistentFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODockPane.h"
#include "shell/CStartupDialog.h"
#include "platform/ui/PictureControl.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVStatusBar.h"
#include "shell/CTAVToolBar.h"
#include "shell/MenuTables.h"

#include <QCoreApplication>
#include <QToolButton>
#include <QKeyEvent>
#include <QSettings>
#include <QTimer>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <memory>
#include <set>

namespace detail_frametest {

}  // namespace detail_frametest

// Fixture for the frame tests. Each test gets its own profile file in a temporary directory and a
// recorder for the messages the program would show, so stored settings never pass from one test to
// the next and no message box waits for an answer.
class ShellFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This has to come before a frame is built, because CMainFrame already has its switches
        // from the profile when its constructor returns, before OnCreate runs.
        platform::SetProfileFileForTesting((dir / "profile.ini").string());
        CSplashWnd::EnableSplashScreen(false);
    }
    void TearDown() override { platform::SetProfileFileForTesting(""); }

    // Builds a frame the way the tests need it, with OnCreate called by hand, where 0 means
    // success. The check is an EXPECT because gtest's ASSERT macros return without a value and so
    // cannot stand in a function that returns one.
    std::unique_ptr<CMainFrame> MakeFrame()
    {
        auto frame = std::make_unique<CMainFrame>();
        EXPECT_EQ(frame->OnCreate(), 0);
        return frame;
    }

    // Shows the frame at the given size and waits (a loaded machine maps
    // windows late) until the widget in it is visible.
    static bool ShowUntilVisible(CMainFrame& frame, QWidget* widget, int width, int height)
    {
        frame.resize(width, height);
        frame.show();
        QElapsedTimer waited;
        waited.start();
        // Events are pumped by hand, since no event loop runs in a test. The wait ends as soon as
        // the widget is visible, or after 20 seconds. The caller gets the final state and must
        // assert it, as running out of time is not reported here.
        while (!widget->isVisible() && waited.elapsed() < 20000)
            QApplication::processEvents();
        return widget->isVisible();
    }

    // Declared before the recorder, so the directory is there before SetUp names the profile file
    // in it and goes after the recorder does.
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
};

namespace detail_frametest {

// Event filter that counts the resize events of the object it is installed on. It keeps only a
// reference to the caller's counter, so the caller can set the count back to zero while the filter
// stays in place, and the counter must outlive the filter.
class ResizeCounter : public QObject {
public:
    explicit ResizeCounter(int& count) : count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++count_;
        // Returning false lets the event go on to the widget, so the counting changes nothing in
        // the layout it watches.
        return false;
    }

private:
    int& count_;
};

bool Contains(const std::vector<unsigned>& ids, unsigned id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace detail_frametest

// Needs no fixture, because ParseRect works on the text alone and touches no profile.
TEST(FramePlacement, RectTextIsReadAtFixedOffsets)
{
    // The four numbers are read from offsets 0, 5, 10 and 15, each up to the next character that
    // is no digit. In the last case offset 5 is the blank before the second -1234, which is
    // skipped, while offset 10 falls on that number's final 4 and offset 15 on the 2 of 0812. This
    // gives 4 and 2 in place of 812 and 634.
    struct Case {
        const char* text;
        int left, top, right, bottom;
    } cases[] = {
        {"0012 0034 0812 0634", 12, 34, 812, 634},
        {"-123 0034 0812 0634", -123, 34, 812, 634},
        {"-1234 -1234 0812 0634", -1234, -1234, 4, 2},  // two wide values shift the rest
    };
    for (const Case& c : cases) {
        int l = 0, t = 0, r = 0, b = 0;
        CPersistentFrame::ParseRect(c.text, l, t, r, b);
        EXPECT_EQ(l, c.left) << c.text;
        EXPECT_EQ(t, c.top) << c.text;
        EXPECT_EQ(r, c.right) << c.text;
        EXPECT_EQ(b, c.bottom) << c.text;
    }
}

// Follows the placement through the profile and back: the defaults with nothing stored, then each
// way of leaving the window, then a stored rectangle that has to be refused.
TEST_F(ShellFrameTest, PlacementDefaultsAndStoredStates)
{
    CPersistentFrame::Placement empty = CPersistentFrame::ReadPlacement();
    EXPECT_EQ(empty.showCmd, CPersistentFrame::SW_SHOWNORMAL);
    EXPECT_EQ(empty.left, 10);
    EXPECT_EQ(empty.bottom, 400);

    CPersistentFrame::Placement stored;
    stored.left = 12;
    stored.top = 34;
    stored.right = 812;
    stored.bottom = 634;
    // The two switches say minimised and maximised. With both set, minimised decides showCmd and
    // the maximised state survives only in flags, so that restoring the window can bring it back
    // maximised. With the second alone, showCmd itself becomes SW_SHOWMAXIMIZED.
    CPersistentFrame::WritePlacement(stored, true, true);
    EXPECT_EQ(platform::GetProfileString("Window size", "Rect"), "0012 0034 0812 0634");
    const CPersistentFrame::Placement read = CPersistentFrame::ReadPlacement();
    EXPECT_EQ(read.showCmd, CPersistentFrame::SW_SHOWMINNOACTIVE);
    EXPECT_EQ(read.flags, CPersistentFrame::WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(read.right, 812);

    CPersistentFrame::WritePlacement(stored, false, true);
    EXPECT_EQ(CPersistentFrame::ReadPlacement().showCmd, CPersistentFrame::SW_SHOWMAXIMIZED);

    // A rectangle without area is not taken: the default one is.
    platform::WriteProfileString("Window size", "Rect", "0000 0000 -001 -001");
    // The right edge of -1 lies left of the left edge 0, so the whole rectangle is dropped and the
    // default right edge of 500 comes back.
    EXPECT_EQ(CPersistentFrame::ReadPlacement().right, 500);
}

// A window shown maximised from the start and closed keeps a normal
// rectangle that can be shown again.
TEST_F(ShellFrameTest, MaximisedWindowStoresAUsableNormalRectangle)
{
    // A rectangle of 600 by 500 to start from, so that a bad one found after the close can only
    // come from the frame's own storing.
    platform::WriteProfileString("Window size", "Rect", "0020 0030 0620 0530");
    {
        CPersistentFrame frame;
        frame.ActivateFrame(-1);
        frame.showMaximized();
        // Lets the change to maximised reach the frame before it closes, as closing is what writes
        // the placement.
        QApplication::processEvents();
        frame.close();
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    CPersistentFrame::ParseRect(platform::GetProfileString("Window size", "Rect"), left, top, right, bottom);
    // Only a positive width and height are asked for, since the exact normal rectangle of a window
    // maximised from the start depends on the window system.
    EXPECT_GT(right, left);
    EXPECT_GT(bottom, top);
}

// With nothing stored the first window takes most of the screen (a window
// nothing maximises still has room to draw); a window left normal comes
// back normal where it was left.
TEST_F(ShellFrameTest, TheFirstWindowIsLargeAndANormalWindowComesBackAsLeft)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    {
        CPersistentFrame frame;
        frame.ActivateFrame(-1);
        // Eight tenths of the screen area left free by task bars, computed in whole numbers: on a
        // width of 1920 the frame must have at least 1536.
        EXPECT_GE(frame.width(), area.width() * 8 / 10);
        EXPECT_GE(frame.height(), area.height() * 8 / 10);
    }
    CPersistentFrame::Placement left;
    left.left = 100;
    left.top = 80;
    left.right = 900;
    left.bottom = 700;
    CPersistentFrame::WritePlacement(left, false, false);
    {
        CPersistentFrame frame;
        frame.ActivateFrame(-1);
        frame.ShowAsPlaced();
        QApplication::processEvents();
        EXPECT_FALSE(frame.isMaximized());
        // The stored edges are turned into a size: 900 - 100 = 800 wide and 700 - 80 = 620 high.
        EXPECT_EQ(frame.size(), QSize(800, 620));
        frame.resize(700, 500);
        QApplication::processEvents();
        frame.close();
    }
    const CPersistentFrame::Placement next = CPersistentFrame::ReadPlacement();
    EXPECT_EQ(next.showCmd, CPersistentFrame::SW_SHOWNORMAL);
    // Sizes are compared and not the edges, because a window manager may put the window at another
    // position than the one asked for.
    EXPECT_EQ(next.right - next.left, 700);
    EXPECT_EQ(next.bottom - next.top, 500);
}

// The panes have their sizes when the window first shows, the NC program
// pane a page of lines: nothing in the window changes size after it (the
// panes would jump on the screen, and the view would make its picture again
// at the new size).
TEST_F(ShellFrameTest, ThePanesHaveTheirSizesBeforeTheWindowFirstShows)
{
    auto frame = MakeFrame();
    auto* view = new QWidget;
    frame->setCentralWidget(view);
    int viewResizes = 0;
    // Declared after the frame, so it is destroyed first. Qt then takes the filter off the view,
    // and no resize during the frame's destruction can reach a counter that is gone.
    detail_frametest::ResizeCounter counter(viewResizes);
    view->installEventFilter(&counter);
    frame->ActivateFrame(-1);
    frame->ShowAsPlaced();
    viewResizes = 0;  // the one the first layout gives

    // The text height of the pane's own font, so that the check below for twelve lines holds for
    // whatever font the machine has.
    const int lines = frame->GetBottomPane()->fontMetrics().lineSpacing();
    const QSize window = frame->size();
    const QSize viewShown = view->size();
    const int paneHeight = frame->GetBottomPane()->height();
    const int paneWidth = frame->GetRightPane()->width();
    EXPECT_GE(paneHeight, 12 * lines);
    EXPECT_GE(paneHeight, window.height() * 3 / 10);
    // The right pane gets a fifth of the window, but 240 is enough, with 10 pixels of tolerance. A
    // window 1000 wide asks for min(240, 200) - 10 = 190, one 1500 wide for 240 - 10 = 230.
    EXPECT_GE(paneWidth, std::min(240, window.width() / 5) - 10);

    QElapsedTimer waited;
    waited.start();
    // The window handle is null until the native window has been made, so it is tested before it
    // is used. Exposed means the window is really on the screen, which may come well after show()
    // returns.
    while (!(frame->windowHandle() && frame->windowHandle()->isExposed()) && waited.elapsed() < 20000)
        QApplication::processEvents();
    ASSERT_TRUE(frame->windowHandle()->isExposed());
    waited.restart();
    // A further 300 ms of events gives a late resize the time to arrive. Comparing at once would
    // pass even if the panes jumped a moment later.
    while (waited.elapsed() < 300)
        QApplication::processEvents();
    EXPECT_EQ(frame->GetBottomPane()->height(), paneHeight);
    EXPECT_EQ(frame->GetRightPane()->width(), paneWidth);
    // Where a window manager maximised the window the view grew with it.
    if (frame->size() == window) {
        EXPECT_EQ(view->size(), viewShown);
        EXPECT_EQ(viewResizes, 0);
    }
}

// Checks the switches at both ends of the frame's life: the fields right after construction, with
// OnCreate not called, and the profile entries once the frame is gone.
TEST_F(ShellFrameTest, SwitchesTakeTheirDefaultsAndAreWrittenBack)
{
    {
        auto frame = std::make_unique<CMainFrame>();
        EXPECT_EQ(frame->m_bToolBarToolTips, 1);
        EXPECT_EQ(frame->m_bObjectToolTips, 1);
        EXPECT_EQ(frame->m_bShowWizard, 0);
        EXPECT_EQ(frame->m_bShowWizardStartupDialog, 1);
        EXPECT_EQ(frame->m_bShowStartupDialog, 1);
        EXPECT_EQ(frame->m_bAfterOpeningFile, 0);
        EXPECT_EQ(frame->m_bAfterSelectingTools, 0);
        EXPECT_EQ(frame->m_bImplementCRC, 1);
        EXPECT_EQ(frame->m_bEnableSkip, 0);
        EXPECT_EQ(frame->m_bEnquireCld, 1);
        // Turns the switch from its default 1 to 0, so that at least one entry written below
        // differs from its default and shows that the current value is stored.
        frame->OnShowStartupDialog();
    }
    const struct {
        const char* section;
        const char* entry;
        int value;
    } written[] = {{"Defaults", "Show wizard startup dialog", 1}, {"Defaults", "Show wizard", 0},
                   {"Defaults", "Show startup dialog", 0},         {"View setting", "Tool bar tool tips", 1},
                   {"View setting", "Object tool tips", 1},        {"Setting", "After opening file", 0},
                   {"Setting", "After selecting tools", 0},        {"Setting", "Implement CRC", 1},
                   {"Setting", "Hilite NC", 1},                    {"Setting", "Enable skip", 0},
                   {"Setting", "Enquire cld", 1}};
    // The fallback -7 is a value none of the switches has, so an entry that was never written
    // fails here and cannot pass as a default.
    for (const auto& w : written)
        EXPECT_EQ(platform::GetProfileInt(w.section, w.entry, -7), w.value) << w.section << "/" << w.entry;
}

TEST_F(ShellFrameTest, NCProgramMenuAndWorkingModes)
{
    auto frame = MakeFrame();
    EXPECT_EQ(frame->GetMenuResource(), shellmenus::kMenuNCProgram);
    const std::vector<std::string> top = frame->TopLevelTexts();
    // An ASSERT, because the positions up to 6 are used as indexes below. The same positions are
    // handed to IsTopLevelEnabled.
    ASSERT_GE(top.size(), 7u);
    EXPECT_EQ(top[2], "&Blank");
    EXPECT_EQ(top[3], "&Machine");
    EXPECT_EQ(top[4], "S&yntax");
    EXPECT_EQ(top[6], "&Simulate");
    EXPECT_FALSE(detail_frametest::Contains(frame->MenuCommandIds(), 20416));

    // The modes are set one after the other on the same frame, so items greyed by one mode must
    // also be enabled again by the next. Mode 1 leaves the syntax menu and greys blank, machine
    // and simulate, mode 0 greys the syntax menu, and mode 2 enables everything.
    frame->SetWorkingMode(1, 0);
    for (int position : {2, 3, 6})
        EXPECT_FALSE(frame->IsTopLevelEnabled(position)) << position;
    EXPECT_TRUE(frame->IsTopLevelEnabled(4));
    frame->SetWorkingMode(0, 0);
    EXPECT_FALSE(frame->IsTopLevelEnabled(4));
    EXPECT_TRUE(frame->IsTopLevelEnabled(2));
    frame->SetWorkingMode(2, 0);
    for (int position = 0; position < static_cast<int>(top.size()); ++position)
        EXPECT_TRUE(frame->IsTopLevelEnabled(position)) << position;

    frame->LoadMenu(shellmenus::kMenuJob);
    const std::vector<unsigned> job = frame->MenuCommandIds();
    EXPECT_TRUE(detail_frametest::Contains(job, 20279));  // Geometry mode
    EXPECT_TRUE(detail_frametest::Contains(job, 20041));  // a drawing command
    EXPECT_FALSE(detail_frametest::Contains(job, 32793)); // no syntax check for a job
}

TEST_F(ShellFrameTest, ToolbarsAndStatusBar)
{
    auto frame = MakeFrame();
    CTAVToolBar* main = frame->GetToolBar(shellmenus::kToolbarMain);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->ButtonIds().front(), 57600u);
    const int index = main->CommandToIndex(20349);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(main->DeleteButton(index));
    // A deleted button is no longer found by its command, and the -1 given for that is refused by
    // DeleteButton, so the result of a failed search can be passed on without removing a button.
    EXPECT_EQ(main->CommandToIndex(20349), -1);
    EXPECT_FALSE(main->DeleteButton(-1));

    main->SetColumns(1);
    EXPECT_TRUE(main->IsWrapped(0));
    main->SetColumns(100);
    EXPECT_FALSE(main->IsWrapped(3));

    // Docked, the bar draws its own frame and the two grooves of its gripper
    // 3 pixels apart; a floating one has no gripper.
    ASSERT_TRUE(ShowUntilVisible(*frame, main, 1000, 700));
    // The bar is rendered into an image and its pixels are compared with the palette's own
    // colours, so the test does not depend on the colour scheme in use.
    const QImage bar = main->grab().toImage();
    const QRgb shadow = main->palette().color(QPalette::Dark).rgb();
    const QRgb light = main->palette().color(QPalette::Light).rgb();
    const std::vector<CTAVToolBar::Groove> grooves =
        CTAVToolBar::GripperGrooves(bar.width(), bar.height(), true, false);
    ASSERT_EQ(grooves.size(), 2u);
    EXPECT_EQ(grooves[1].left - grooves[0].left, 3);
    const int middle = bar.height() / 2;
    for (const CTAVToolBar::Groove& g : grooves) {
        EXPECT_EQ(bar.pixel(g.left, middle), light) << "groove at " << g.left;
        EXPECT_EQ(bar.pixel(g.right, middle), shadow) << "groove at " << g.left;
    }
    // Between and beside the grooves the bar's panel shows, nothing of the
    // style's own handle.
    for (int y = grooves[0].top + 1; y < grooves[0].bottom; ++y) {
        // The reference pixel is taken two columns right of the second groove and in the same row.
        // A panel whose shade changes from top to bottom therefore still matches, while a handle
        // drawn by the style would not.
        const QRgb panel = bar.pixel(grooves[1].right + 2, y);
        for (const int x : {grooves[0].left + 1, grooves[1].left + 1})
            EXPECT_EQ(bar.pixel(x, y), panel) << "the gripper at " << x << ", " << y;
    }
    EXPECT_EQ(bar.pixel(bar.width() - 1, middle), shadow) << "right border";
    EXPECT_EQ(bar.pixel(bar.width() / 2, 0), light) << "top border";
    EXPECT_TRUE(CTAVToolBar::GripperGrooves(100, 30, true, true).empty());
    frame->hide();

    frame->SetStatusPaneText(25003, " X    6.50000");
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(25003), " X    6.50000");
    EXPECT_EQ(frame->GetStatusBar()->CommandToIndex(25007), -1) << "no grid pane in this frame";
}

// A column count wraps the docked bar's buttons into rows of that many, as
// the user sees them (each row's buttons side by side, the bar as tall as
// its rows, every button still there and working); a count beyond the
// buttons puts them back on one line, in their order.
TEST_F(ShellFrameTest, TheToolbarWrapsItsButtonsIntoColumns)
{
    auto frame = MakeFrame();
    CTAVToolBar* main = frame->GetToolBar(shellmenus::kToolbarMain);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ShowUntilVisible(*frame, main, 1800, 900));
    std::vector<QAction*> buttons;
    // Separators are left out, so that position i in the list counts buttons alone and i % columns
    // tells whether a button must start a row.
    for (QAction* action : main->actions())
        if (!action->isSeparator())
            buttons.push_back(action);
    // With at least five buttons, three columns already need a second row. Otherwise the check
    // that the bar grew higher than one line could not hold.
    ASSERT_GT(buttons.size(), 4u);
    // A new layout comes through posted events, which may post more of their own, so a single
    // round of processing might leave the bar half arranged.
    const auto settle = [] {
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    };
    settle();
    const int oneLine = main->height();
    // The row of each button on screen; -1 for one not shown.
    const auto rows = [&] {
        std::vector<int> tops;
        // The top edge is mapped into the bar's coordinates, so buttons compare correctly even
        // where they sit in different parent widgets.
        for (QAction* action : buttons) {
            QWidget* button = main->ButtonFor(action);
            tops.push_back(button != nullptr && button->isVisible() ? button->mapTo(main, QPoint(0, 0)).y() : -1);
        }
        return tops;
    };

    for (const int columns : {3, 1}) {
        SCOPED_TRACE(columns);
        main->SetColumns(columns);
        settle();
        const std::vector<int> tops = rows();
        for (std::size_t i = 0; i < tops.size(); ++i) {
            ASSERT_GE(tops[i], 0) << "button " << i << " is not shown";
            if (i % columns != 0) {
                EXPECT_EQ(tops[i], tops[i - 1]) << "button " << i << " left its row";
            } else if (i > 0) {
                EXPECT_GT(tops[i], tops[i - 1]) << "button " << i << " did not start a row";
            }
        }
        // Division rounded up: ten buttons in three columns give (10 + 3 - 1) / 3 = 4 rows, the
        // last with one button. The number of different top edges must be the same.
        const std::size_t rowCount = (buttons.size() + columns - 1) / columns;
        EXPECT_EQ(std::set<int>(tops.begin(), tops.end()).size(), rowCount);
        EXPECT_GE(main->height(), tops.back() + main->ButtonFor(buttons.back())->height())
            << "the bar cuts its last row";
        EXPECT_GT(main->height(), oneLine);
        EXPECT_EQ(main->CommandToIndex(buttons[1]->data().toUInt()), 1);
    }
    // A wrapped button is the action's own: it gives its command, greys
    // and shows its state with it.
    for (QAction* action : buttons) {
        auto* button = qobject_cast<QToolButton*>(main->ButtonFor(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction(), action);
    }

    main->SetColumns(static_cast<int>(buttons.size()) + 1);
    settle();
    const std::vector<int> tops = rows();
    for (std::size_t i = 0; i < tops.size(); ++i) {
        // Back on one line, ButtonFor has to give the very widget that QToolBar holds for the
        // action, and no button left over from the wrapped layout.
        EXPECT_EQ(main->ButtonFor(buttons[i]), main->widgetForAction(buttons[i]));
        EXPECT_EQ(tops[i], tops[0]) << "button " << i << " is not on the one line";
    }
    EXPECT_EQ(main->height(), oneLine);
    frame->hide();
}

TEST_F(ShellFrameTest, PromptsAndSimulationNotices)
{
    auto frame = MakeFrame();
    frame->SetContinuePrompt(1);
    EXPECT_FALSE(frame->GetContinuePrompt().empty());
    // The hint is read whichever pane page is in front: in the status bar.
    EXPECT_EQ(frame->GetStatusBar()->currentMessage().toStdString(),
              "Press spacebar or click left mouse button to continue simulation.");
    frame->SetContinuePrompt(0);
    EXPECT_TRUE(frame->GetContinuePrompt().empty());
    EXPECT_TRUE(frame->GetStatusBar()->currentMessage().isEmpty());

    unsigned command = 20313, prompt = 50105;
    int flag = 1;
    // The values are passed by address, so the frame could change them. Here all three must come
    // back as they were given.
    frame->SetTransparentCommand(&command, &flag, &prompt);
    EXPECT_EQ(command, 20313u);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(prompt, 50105u);
    EXPECT_EQ(frame->SetSimulationMode(1), 0);
    frame->SetPointEntryState(1, 1, 0, 50001, 1.0, 2.0, 0.0);
    EXPECT_TRUE(messages->shown().empty());

    // The editor commands of the Edit menu reach the NC program text.
    frame->SetNCProgramText("G0 X1\r\nM30\r\n");
    EXPECT_EQ(frame->GetNCProgramText(), "G0 X1\r\nM30\r\n");
    // The flag is cleared after the text is set, so that the 1 found below can only come from the
    // delete command.
    frame->SetNCProgramModified(0);
    // The order matters: delete works on the selection, which the command before it has to make.
    frame->RouteCommand(32792);  // select all
    frame->RouteCommand(32791);  // delete
    EXPECT_EQ(frame->IsNCProgramModified(), 1);
    EXPECT_EQ(frame->GetNCProgramText(), "");
}

// The frame's own commands: the pane switches toggle their panes, and the
// check marks follow the panes; the application's commands go to it.
TEST_F(ShellFrameTest, FrameAndApplicationCommandsReachTheirOwners)
{
    auto frame = MakeFrame();
    // Qt counts a child widget as visible only once its window is shown, and the commands tested
    // here switch the visibility of panes.
    frame->show();
    for (unsigned id : {32808u, 32809u}) {
        const int before = frame->QueryCommandUI(id).checkState();
        ASSERT_GE(before, 0) << id;
        EXPECT_TRUE(frame->OnCommand(id)) << id;
        EXPECT_EQ(frame->QueryCommandUI(id).checkState(), before ? 0 : 1) << id;
    }
    std::vector<unsigned> toApplication;
    // This handler accepts whatever it is given. A false from RouteCommand below therefore means
    // that the command was never offered to it, which the recorded list confirms.
    frame->SetApplicationCommands([&](unsigned id) {
        toApplication.push_back(id);
        return true;
    });
    EXPECT_TRUE(frame->RouteCommand(57601));
    EXPECT_TRUE(frame->RouteCommand(57665));
    EXPECT_FALSE(frame->RouteCommand(20328)) << "the speed button has nobody to answer it";
    EXPECT_FALSE(frame->RouteCommand(12345));
    EXPECT_EQ(toApplication, (std::vector<unsigned>{57601, 57665}));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ShellFrameTest, SplashGoesOnTheFirstKeyAndConsumesIt)
{
    auto frame = MakeFrame();
    // Keeps the start-up dialog from being offered when the splash goes, as it is modal and nobody
    // here would answer it.
    frame->m_bShowStartupDialog = 0;
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(frame.get());
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    CSplashWnd::ShowSplashScreen(frame.get());  // never a second one
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(frame.get(), &key));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    // With the splash gone the same key is no longer taken, so from the second key on the input
    // reaches the program.
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(frame.get(), &key));
    // The switch is static and shared by the whole test process, so it is put back for the tests
    // that follow.
    CSplashWnd::EnableSplashScreen(false);
}

TEST_F(ShellFrameTest, StartupDialogChoices)
{
    auto frame = MakeFrame();
    {
        CStartupDialog dialog(frame.get());
        dialog.InitDialog();
        EXPECT_FALSE(dialog.IsDlgItemEnabled(CStartupDialog::IDC_OPEN_LAST)) << "no recent file";
        EXPECT_EQ(dialog.GetDlgItemText(CStartupDialog::IDC_EXIT), "Exit Lorvo Duze");
        // A guide that cannot be shown keeps the dialog open with its message.
        dialog.CheckDlgButton(CStartupDialog::IDC_GETTING_STARTED, 1);
        dialog.PressButton(platform::IDOK);
        EXPECT_FALSE(dialog.IsEnded());
        ASSERT_FALSE(messages->shown().empty());
        const std::string text = messages->last()->text;
        // Which of the two texts appears depends on why the guide could not be shown on this
        // machine, so either one is accepted.
        EXPECT_TRUE(text == platform::LoadString(40831) || text == platform::LoadString(40858)) << text;

        dialog.CheckDlgButton(CStartupDialog::IDC_GETTING_STARTED, 0);
        dialog.CheckDlgButton(CStartupDialog::IDC_DONT_SHOW, 1);
        // CheckDlgButton only sets the box, and PressButton then delivers its click. The frame's
        // switch must follow at once, without waiting for OK.
        dialog.PressButton(CStartupDialog::IDC_DONT_SHOW);
        EXPECT_EQ(frame->m_bShowStartupDialog, 0);
    }
    // Only the entry is written and no such file is made, so the entry in the profile is enough to
    // enable the choice. A second dialog is needed because the state is worked out in InitDialog.
    platform::WriteProfileString("Recent File List", "File1", (dir / "last.txt").string());
    CStartupDialog dialog(frame.get());
    dialog.InitDialog();
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CStartupDialog::IDC_OPEN_LAST));
}

// Each choice has its picture before it, each a drawing of its own; the
// last part's picture fades with its choice when there is no last part.
TEST_F(ShellFrameTest, StartupDialogShowsAPictureForEachChoice)
{
    auto frame = MakeFrame();
    CStartupDialog dialog(frame.get());
    dialog.InitDialog();
    dialog.show();
    const int choices[] = {CStartupDialog::IDC_GETTING_STARTED, CStartupDialog::IDC_TUTORIALS,
                           CStartupDialog::IDC_NEW_PART,        CStartupDialog::IDC_OPEN_PART,
                           CStartupDialog::IDC_OPEN_LAST,       CStartupDialog::IDC_EXIT};
    std::set<QByteArray> drawings;
    for (int id : choices) {
        SCOPED_TRACE(id);
        QWidget* radio = dialog.GetDlgItem(id);
        // Radio buttons and pictures are both mapped into the dialog's coordinates, since their
        // own positions are relative to whatever parent they have.
        const QRect radioBox(radio->mapTo(&dialog, QPoint(0, 0)), radio->size());
        platform::PictureControl* beside = nullptr;
        for (auto* picture : dialog.findChildren<platform::PictureControl*>()) {
            const QRect box(picture->mapTo(&dialog, QPoint(0, 0)), picture->size());
            // A picture belongs to a choice when it ends before the radio button begins and shares
            // some of its height, so the two need not be aligned exactly.
            if (box.right() <= radioBox.left() && box.top() < radioBox.bottom() && box.bottom() > radioBox.top())
                beside = picture;
        }
        ASSERT_NE(beside, nullptr) << "no picture before the choice";
        const QImage image = beside->grab().toImage();
        int drawn = 0;
        // The corner pixel stands for the background and each pixel that differs from it counts as
        // drawn. More than a sixth must be: for a picture of 32 by 32, more than 170 of 1024.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixelColor(x, y) != image.pixelColor(0, 0);
        EXPECT_GT(drawn, image.width() * image.height() / 6);
        // The byte array makes its own copy of the pixels, so it stays valid after the image is
        // gone. Equal pictures fall together in the set, and six entries at the end mean six
        // different drawings.
        drawings.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes())));
        if (id == CStartupDialog::IDC_OPEN_LAST) {
            EXPECT_EQ(beside, dialog.GetDlgItem(CStartupDialog::IDC_LAST_PICTURE));
            EXPECT_FALSE(beside->isEnabled()) << "no recent file";
        }
    }
    EXPECT_EQ(drawings.size(), 6u);
    dialog.hide();
}

TEST_F(ShellFrameTest, ExitChoiceClosesTheWindowWhichStoresItsPlacement)
{
    auto frame = MakeFrame();
    frame->ActivateFrame(-1);
    frame->show();
    CStartupDialog dialog(frame.get());
    dialog.InitDialog();
    dialog.CheckDlgButton(CStartupDialog::IDC_EXIT, 1);
    dialog.PressButton(platform::IDOK);
    EXPECT_TRUE(dialog.IsEnded());
    // OK ends the dialog but the window is not closed yet, so nothing is stored. The close waits
    // as an event until the next line handles it.
    EXPECT_TRUE(platform::GetProfileString("Window size", "Rect").empty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(platform::GetProfileString("Window size", "Rect").empty());
}

// The 'Start up' dialog's Cancel (or Esc) does nothing itself; the start-up
// offer that showed it then closes the main window, which ends the program.
TEST_F(ShellFrameTest, StartupDialogCancelAndEscapeCloseTheMainWindow)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        auto frame = MakeFrame();
        frame->ActivateFrame(-1);
        frame->show();
        frame->m_bShowStartupDialog = 1;
        bool answered = false;
        bool stillShown = false;
        // Queued before the offer is made, because RunStartupOffer does not return while its modal
        // dialog is open. The timer fires inside the dialog's own event loop and answers it from
        // there.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            answered = true;
            if (escape) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(dialog, &key);
            } else {
                // The cast to a reference throws if the modal widget is some other dialog, so the
                // test cannot press Cancel in the wrong one.
                dynamic_cast<CStartupDialog&>(*dialog).PressButton(platform::IDCANCEL);
            }
            // Recorded while the offer is still running, to tell a window closed by the dialog
            // itself from one closed afterwards by the offer.
            stillShown = frame->isVisible();
        });
        CSplashWnd::RunStartupOffer(frame.get());
        EXPECT_TRUE(answered);
        EXPECT_TRUE(stillShown) << "the dialog's own Cancel closed the window";
        QCoreApplication::processEvents();
        EXPECT_FALSE(frame->isVisible());
        EXPECT_FALSE(platform::GetProfileString("Window size", "Rect").empty()) << "not closed as a window closes";
        platform::WriteProfileString("Window size", "Rect", "");
    }
}
