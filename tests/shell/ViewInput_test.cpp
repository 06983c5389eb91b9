// The step dispatcher and the mouse and keyboard input of the main view,
// driven by synthetic events on a shown view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <iterator>
#include <vector>

#include "platform/base/AutoResetEvent.h"
#include "platform/base/MessageService.h"
#include "commands/shapes/ui/ShapeCommandIds.h"
#include "commands/TextCommand.h"
#include "commands/ui/GeometryCommandIds.h"
#include "machining/motions/ui/MotionCommandIds.h"
#include "shell/CTAVOView.h"
#include "shell/CommandMap.h"
#include "shell/ShellTestFolders.h"

namespace viewinputtest {

struct Step {
    int command;
    int step;
    int kind;
    rxyzcoord_record point;
};

std::vector<Step> g_steps;

void Record(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    g_steps.push_back({view.m_nCurrentCommand, view.m_nStep, kind, point});
}

int SnapTo50(CTAVOView&, const rxyzcoord_record&, rxyzcoord_record& found, int& kind)
{
    found = {50.0, 50.0, 0.0};
    kind = 1;
    return 1;
}

int g_started = 0;
int g_subprogramCalls = 0;
void CountSubprogramCall(CTAVOView&) { ++g_subprogramCalls; }
void StartLine(CTAVOView& view)
{
    ++g_started;
    view.StartCommand(20041, 1, 3);
}
void StartDistance(CTAVOView& view) { view.StartCommand(20022, 1, 3); }
void StartPan(CTAVOView& view)
{
    ++g_started;
    view.StartCommand(20017, 4, 3);
}

class ViewInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_steps.clear();
        g_started = 0;
        g_subprogramCalls = 0;
        // The handlers of the program go back in place after the test, for
        // the tests that run the real commands later in this program.
        for (int id : kStepIds)
            savedSteps.push_back(CTAVOView::FindStepHandler(id));
        for (int id : kCommandIds)
            savedCommands.push_back(CommandMap::Find(id));
        for (int id : kStepIds)
            CTAVOView::RegisterStepHandler(id, &Record);
        CTAVOView::SetSnapSearchHook(&SnapTo50);
        CommandMap::Register(20041, &StartLine);
        CommandMap::Register(20022, &StartDistance);
        CommandMap::Register(20017, &StartPan);
        CommandMap::Register(cmd::kSubprogramCall, &CountSubprogramCall);
    }
    void TearDown() override
    {
        CTAVOView::SetSnapSearchHook(nullptr);
        for (std::size_t i = 0; i < std::size(kCommandIds); ++i)
            CommandMap::Register(kCommandIds[i], savedCommands[i]);
        for (std::size_t i = 0; i < std::size(kStepIds); ++i)
            CTAVOView::RegisterStepHandler(kStepIds[i], savedSteps[i]);
    }
    static constexpr int kStepIds[] = {20041, 20075, 20125, 20022, 20017, 12345};
    static constexpr int kCommandIds[] = {20041, 20022, 20017, cmd::kSubprogramCall};
    std::vector<CTAVOView::StepHandler> savedSteps;
    std::vector<CommandMap::Handler> savedCommands;
    void Show()
    {
        view.resize(400, 300);
        view.show();
        for (int i = 0; i < 50 && !view.HasContext(); ++i)
            QApplication::processEvents();
        view.OnInitialUpdate();
        view.m_nFocusState = 1;
    }
    void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, QPointF(x, y), view.mapToGlobal(QPointF(x, y)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    void Key(int key, const QString& text)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&view, &event);
    }
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonPress, x, y, button);
        Mouse(QEvent::MouseButtonRelease, x, y, button);
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVOView view;
};

TEST_F(ViewInputTest, DispatcherCountsStepsAndTypedPointsTakeTheCurrentZ)
{
    view.StartCommand(20041, 1, 3);
    view.DispatchPickedPoint({1.0, 2.0, 7.0}, nullptr, 1);
    ASSERT_EQ(1u, g_steps.size());
    EXPECT_EQ(1, g_steps[0].step);
    EXPECT_EQ(1, g_steps[0].kind);
    EXPECT_EQ(1.0, g_steps[0].point.x);
    EXPECT_EQ(view.GetOpenGL()->GetCurrentZ(), g_steps[0].point.z);

    view.OnDone();
    EXPECT_EQ(-1, view.m_nCurrentCommand);
    EXPECT_EQ(20041, view.m_nLastCommand) << "Done leaves the repeat";

    view.m_nCurrentCommand = 20999;  // a command the dispatcher does not serve
    view.DispatchPickedPoint({}, nullptr, 2);
    EXPECT_EQ(1, view.m_nStep);
    EXPECT_EQ(1u, g_steps.size());
}

TEST_F(ViewInputTest, SnappingFollowsCommandStepAndMode)
{
    struct Case {
        int command;
        int mode;
        int snap;
        int step;
        bool snapped;
        int kind;
    };
    const Case cases[] = {
        {20075, 1, 1, 1, false, 1},  // Move picks without snap; kind 1 while snap is on
        {20075, 1, 1, 2, true, 1},   // its base point snaps in the Machining mode too
        {20075, 1, 0, 1, false, 2},
        {20075, 1, 0, 2, true, 1},   // the snapped click becomes typed
        {20041, 0, 1, 1, true, 2},   // default group: only in the Geometry mode
        {20041, 1, 1, 1, false, 2},
        {20041, 2, 1, 1, false, 2},
    };
    for (const Case& c : cases) {
        g_steps.clear();
        view.OnDone();
        view.m_nWorkingMode = c.mode;
        view.m_bSnap = c.snap;
        view.m_nCurrentCommand = c.command;
        view.m_nStep = c.step - 1;
        view.DispatchPickedPoint({1.0, 1.0, 0.0}, nullptr, 2);
        ASSERT_EQ(1u, g_steps.size());
        const bool snapped = g_steps[0].point.x == 50.0;
        EXPECT_EQ(c.snapped && c.snap, snapped) << c.command << " step " << c.step << " mode " << c.mode;
        EXPECT_EQ(c.kind, g_steps[0].kind) << c.command << " step " << c.step;
        EXPECT_EQ(0, view.m_bPointSnapped);
    }
}

TEST_F(ViewInputTest, OrthoLeavesExactDiagonalsAlone)
{
    view.StartCommand(20041, 1, 3);
    view.m_nStep = 2;
    view.m_bOrtho = 1;
    view.m_ptAnchor = {0.0, 0.0, 0.0};
    rxyzcoord_record p{10.0, 10.0, 0.0};
    view.ApplyOrtho(p);
    EXPECT_EQ(10.0, p.y);
    EXPECT_EQ(10.0, p.x);
    p = {10.0, 2.0, 0.0};
    view.ApplyOrtho(p);
    EXPECT_EQ(0.0, p.y);
    p = {-2.0, 10.0, 0.0};
    view.ApplyOrtho(p);
    EXPECT_EQ(0.0, p.x);
}

TEST_F(ViewInputTest, LeftClickBecomesAStepInput)
{
    Show();
    view.m_nWorkingMode = 0;
    view.m_bSnap = 0;
    view.StartCommand(20041, 1, 3);
    Mouse(QEvent::MouseMove, 100, 80, Qt::NoButton);
    Click(100, 80);
    ASSERT_EQ(1u, g_steps.size());
    EXPECT_EQ(2, g_steps[0].kind);
    EXPECT_EQ(1, g_steps[0].step);
    EXPECT_DOUBLE_EQ(view.m_ptCurrent.x, g_steps[0].point.x);
    EXPECT_DOUBLE_EQ(view.m_ptCurrent.y, g_steps[0].point.y);

    // A move to the same pixel does nothing.
    view.m_ptPickBox = CPoint{-5, -5};
    Mouse(QEvent::MouseMove, 100, 80, Qt::NoButton);
    EXPECT_EQ(-5, view.m_ptPickBox.x);
    Mouse(QEvent::MouseMove, 101, 80, Qt::NoButton);
    EXPECT_EQ(101, view.m_ptPickBox.x);

    // Without the focus the view ignores the mouse.
    view.m_nFocusState = 3;
    Mouse(QEvent::MouseMove, 150, 90, Qt::NoButton);
    EXPECT_EQ(101, view.m_ptPickBox.x);
}

TEST_F(ViewInputTest, KeysEndCommandsAndStartWindowSelection)
{
    Show();
    view.StartCommand(20071, 2, 4);  // Erase
    Key(Qt::Key_W, "w");
    EXPECT_EQ(3, view.GetInputMode());
    view.StartCommand(20041, 1, 3);  // a Draw command keeps its mode
    Key(Qt::Key_W, "w");
    EXPECT_EQ(1, view.GetInputMode());
    Key(Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(-1, view.m_nCurrentCommand);
    EXPECT_EQ(-1, view.GetInputMode());

    platform::AutoResetEvent step;
    g_hStepEvent = &step;
    view.m_nCurrentCommand = 20243;  // single-step simulation
    Key(Qt::Key_Space, " ");
    EXPECT_TRUE(step.Wait(0));
    Key(Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(-99, g_nSimulationPosition);
    EXPECT_TRUE(step.Wait(0));
    EXPECT_EQ(-1, view.m_nCurrentCommand);
    g_hStepEvent = nullptr;
    g_nSimulationPosition = 0;
}

TEST_F(ViewInputTest, RightClickRepeatsTheLastCommand)
{
    Show();
    view.m_nWorkingMode = 0;
    view.OnCommand(20041);
    ASSERT_EQ(1, g_started);
    view.OnCommand(20292);  // Cancel
    Click(60, 60, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(2, g_started);
    EXPECT_EQ(20041, view.m_nCurrentCommand);

    // In the Toolpath mode Distance is not repeated, Pan is.
    view.m_nWorkingMode = 2;
    view.OnCommand(20022);
    view.OnDone();
    Click(70, 60, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(-1, view.m_nCurrentCommand);
    view.OnCommand(20017);
    view.OnDone();
    Click(80, 60, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(20017, view.m_nCurrentCommand);
    EXPECT_TRUE(messages->shown().empty());
}

// The cursor of a command that draws along an axis stays on the line from
// the point it was given: the horizontal and vertical lines at their second
// point, the quick shaft by the side its line runs, from the band's start
// (the last end) at every line.
TEST_F(ViewInputTest, MouseMovesKeepToTheAxisOfTheCommandAtItsStep)
{
    Show();
    view.m_nWorkingMode = 0;
    view.m_bSnap = 0;
    const rxyzcoord_record anchor{-1234.5, -2345.5, 0.0};
    // held: 'x' or 'y' of the anchor, 0 none.
    struct Case {
        int command;
        int step;
        int shaftSide;
        char held;
    } cases[] = {
        {cmd::kLineHorizontal, 1, 0, 'y'},  {cmd::kLineHorizontal, 2, 0, 0}, {cmd::kLineVertical, 1, 0, 'x'},
        {cmd::kLineVertical, 0, 0, 0},      {cmd::kQuickShaft, 1, 10, 0},    {cmd::kQuickShaft, 2, 10, 'y'},
        {cmd::kQuickShaft, 2, 12, 'x'},     {cmd::kQuickShaft, 2, 14, 0},    {cmd::kQuickShaft, 3, 11, 'y'},
        {cmd::kQuickShaft, 4, 13, 'x'},     {cmd::kLinePointPoint, 1, 10, 0},
    };
    int x = 100;
    for (const Case& c : cases) {
        view.m_nCurrentCommand = c.command;
        view.m_nStep = c.step;
        view.m_nShaftSide = c.shaftSide;
        view.m_ptAnchor = anchor;
        Mouse(QEvent::MouseMove, x += 7, 90, Qt::NoButton);
        const rxyzcoord_record& p = view.m_ptCurrent;
        EXPECT_EQ(c.held == 'x', p.x == anchor.x) << c.command << " step " << c.step;
        EXPECT_EQ(c.held == 'y', p.y == anchor.y) << c.command << " step " << c.step;
    }
}

// C at the first step of a fit chooses its source; in a Machining command
// waiting for its first input it calls a subprogram; elsewhere it is typed.
TEST_F(ViewInputTest, KeyCIsTheFitSourceOrASubprogramCallByTheCommandInProgress)
{
    Show();
    struct Case {
        int command;
        int group;
        int step;
        int fitKey;
        int calls;
    } cases[] = {
        {cmd::kFitCurve, 3, 0, 'c', 0}, {cmd::kNurbsFit, 3, 0, 'c', 0}, {cmd::kFitCurve, 3, 1, 0, 0},
        {cmd::kLinePointPoint, 3, 0, 0, 0}, {20171, 0, 0, 0, 1}, {20171, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        view.m_nFitSourceKey = 0;
        g_subprogramCalls = 0;
        view.m_nCurrentCommand = c.command;
        view.m_nCommandGroup = c.group;
        view.m_nStep = c.step;
        Key(Qt::Key_C, "c");
        EXPECT_EQ(c.fitKey, view.m_nFitSourceKey) << c.command << " step " << c.step;
        EXPECT_EQ(c.calls, g_subprogramCalls) << c.command << " step " << c.step;
    }
}

// Modify object draws a shape or group it reshapes with the scene: a mouse
// move leaves the pick box to the repaint then; other commands draw it.
TEST_F(ViewInputTest, AMouseMoveDrawsThePickBoxUnlessTheSceneShowsTheCommand)
{
    Show();
    view.m_nWorkingMode = 0;
    view.m_bSnap = 0;
    struct Case {
        int command;
        int modifyType;
        int rubberBand;
        bool drawn;
    } cases[] = {
        {cmd::kModifyObject, 0x800, -1, false}, {cmd::kModifyObject, 0x2000, -1, false},
        {cmd::kModifyObject, 0x800, 0, true},   {cmd::kModifyObject, 0, -1, true},
        {textcommand::kText, 0x800, -1, true},          {cmd::kLinePointPoint, 0x800, -1, true},
    };
    int x = 100;
    for (const Case& c : cases) {
        view.m_nCurrentCommand = c.command;
        view.m_nStep = 1;
        view.m_nModifyType = c.modifyType;
        view.m_nRubberBand = c.rubberBand;
        view.m_bPickBoxHidden = 1;
        Mouse(QEvent::MouseMove, x += 7, 90, Qt::NoButton);
        EXPECT_EQ(c.drawn, view.m_bPickBoxHidden == 0) << c.command << " type " << c.modifyType;
    }
    view.m_nRubberBand = -1;
}

}  // namespace viewinputtest
