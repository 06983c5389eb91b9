// The main view steers a simulation run through its controller and joins
// the worker before it goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellTestFolders.h"
#include "simulation/control/SimulationController.h"
#include "tools/model/CToolData.h"

namespace detail_SimulationRunTest {

using namespace std::chrono_literals;

// Runs a real simulation worker on a small job of five motions and steers it through the view with
// keys, mouse and menu handlers. The run stops for a prompt at each motion; the sink counts
// prompts and ends under a mutex, and the test waits on the condition variable before its next
// input. The view owns the sink and the controller, while the job data and the counters belong to
// the fixture and must outlive it.
class FeedOperation : public CMachiningData {
public:
    // Motion i goes to x = -1 - i at y = 10, so five motions end at x = -5.
    explicit FeedOperation(int motions)
    {
        AssignToolNumber(1);
        for (int i = 0; i < motions; ++i)
            AddLinearMotion(-1.0 - i, 10.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

// Counts the prompts; the view is destroyed while the worker may still report.
struct Counts {
    // Guards both counters, which the worker's reports change while the test reads them.
    std::mutex mutex;
    std::condition_variable cv;
    int prompts = 0;
    int ended = 0;
};

class CountingSink : public simulation::SimulationViewSink {
public:
    explicit CountingSink(Counts& counts) : m_counts(counts) {}
    void ShowContinuePrompt(bool on) override
    {
        std::lock_guard<std::mutex> lock(m_counts.mutex);
        // Hiding the prompt is not counted, but it still wakes the waiters, who then check their
        // condition again.
        if (on)
            ++m_counts.prompts;
        m_counts.cv.notify_all();
    }
    void RunEnded(int) override
    {
        std::lock_guard<std::mutex> lock(m_counts.mutex);
        ++m_counts.ended;
        m_counts.cv.notify_all();
    }

private:
    // A reference, so that the counts can be read after the view has destroyed the sink.
    Counts& m_counts;
};

class SimulationRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.AddTool(new CToolData());
        list.InsertOperation(std::make_unique<FeedOperation>(5), COperationList::APPEND);
        view = std::make_unique<CTAVOView>();
        auto controller = std::make_unique<simulation::SimulationController>(*sink, false);
        simulation::SimulationJob job;
        // The job holds plain pointers to fixture members, so these must stay alive until the
        // worker has been joined.
        job.operations = &list;
        job.workSetUp = &setUp;
        job.drawing = &drawing;
        controller->SetJob(job);
        simulation::SimulationSettings settings = controller->GetSettings();
        // Stepping by motion makes the run wait after each one; five motions leave enough for the
        // three prompts used.
        settings.stepMode = simulation::kStepMotion;
        settings.solidMode = 1;
        controller->ApplySettings(settings);
        // Sink and controller pass to the view together, since the controller refers to the sink.
        view->SetSimulation(std::move(sinkOwner), std::move(controller));
        view->resize(300, 200);
        view->show();
        for (int i = 0; i < 50 && !view->HasContext(); ++i)
            QApplication::processEvents();
    }
    // A prompt that came before the call counts too, as the condition is checked first. The result
    // is false after 5 seconds.
    bool WaitForPrompts(int n)
    {
        std::unique_lock<std::mutex> lock(counts.mutex);
        return counts.cv.wait_for(lock, 5s, [&] { return counts.prompts >= n; });
    }
    bool WaitForEnd()
    {
        std::unique_lock<std::mutex> lock(counts.mutex);
        return counts.cv.wait_for(lock, 5s, [&] { return counts.ended >= 1; });
    }
    void Key(int key, const QString& text)
    {
        // sendEvent delivers at once, so the view has handled the key when this returns.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(view.get(), &event);
    }
    void Start()
    {
        ASSERT_TRUE(view->GetSimulationController()->Start());
        // The controller is started directly, so the current command is set here as well; Escape
        // must bring it back to -1.
        view->m_nCurrentCommand = simulation::kCmdStartSimulation;
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    COperationList list;
    CWorkSetUp setUp;
    CEntityList drawing;
    Counts counts;
    // Initialised after the counts it refers to; the plain pointer is taken before SetUp moves the
    // owner into the view.
    std::unique_ptr<CountingSink> sinkOwner = std::make_unique<CountingSink>(counts);
    CountingSink* sink = sinkOwner.get();
    // Declared last and so destroyed first, while the job and the counts still exist.
    std::unique_ptr<CTAVOView> view;
};

}  // namespace detail_SimulationRunTest

using namespace detail_SimulationRunTest;

TEST_F(SimulationRunTest, SpaceAndClickStepAndEscStops)
{
    Start();
    ASSERT_TRUE(WaitForPrompts(1));
    // Each input follows a prompt that has arrived, so it meets a waiting worker.
    Key(Qt::Key_Space, " ");
    ASSERT_TRUE(WaitForPrompts(2));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &release);
    ASSERT_TRUE(WaitForPrompts(3));
    Key(Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(view->m_nCurrentCommand, -1);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(view->StopSimulationWorker());
    // The worker has been stopped, so the count is read without the lock; Escape brought no fourth
    // prompt.
    EXPECT_EQ(counts.prompts, 3);
}

TEST_F(SimulationRunTest, ClosingTheViewWhileTheWorkerWaitsJoinsIt)
{
    Start();
    ASSERT_TRUE(WaitForPrompts(1));
    view.reset();  // the job and the sink are still here; the worker is gone
    std::lock_guard<std::mutex> lock(counts.mutex);
    // Exactly one end was reported by the time the destructor returned.
    EXPECT_EQ(counts.ended, 1);
}

// The menu's View/Simulate waits for a run to end; View/Geometry ends it.
TEST_F(SimulationRunTest, ViewGeometryFromTheMenuStopsTheRun)
{
    Start();
    ASSERT_TRUE(WaitForPrompts(1));
    view->m_nWorkingMode = cmd::kModeMachining;
    // With the worker waiting at its prompt, the call must leave the working mode as it was.
    view->OnViewSimulate();
    EXPECT_EQ(view->GetWorkingMode(), cmd::kModeMachining);
    view->m_nWorkingMode = cmd::kModeToolpath;
    view->OnViewGeometry();
    EXPECT_FALSE(view->GetSimulationController()->Running());
    EXPECT_EQ(view->GetWorkingMode(), cmd::kModeGeometry);
    std::lock_guard<std::mutex> lock(counts.mutex);
    EXPECT_EQ(counts.ended, 1);
    // Still one prompt: the run was ended and not stepped on.
    EXPECT_EQ(counts.prompts, 1);
}
