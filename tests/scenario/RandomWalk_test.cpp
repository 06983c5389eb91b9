// Random walks through the program: from a seed, a sequence of commands,
// picks in the view, typed values, keys, mode switches and dialog answers,
// with the sweep's checks after every step. A failing walk prints its seed
// and steps; the seed replays it:
//   TAVO_RANDOM_WALK_SEEDS=17,18 ctest -R RandomWalk      (more seeds)
//   TAVO_RANDOM_WALK_STEPS=200                           (longer walks)
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "commands/ui/CEntryBarWidget.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "scenario/ui/CommandSweep.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVOView.h"

using sweep::Answer;
using sweep::CommandSweep;
using sweep::Reference;

namespace detail_randomwalktest {

// The seeds CI walks.
const unsigned kCISeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 37};
constexpr int kCISteps = 30;

std::vector<unsigned> Seeds()
{
    std::vector<unsigned> seeds(std::begin(kCISeeds), std::end(kCISeeds));
    if (const char* more = std::getenv("TAVO_RANDOM_WALK_SEEDS")) {
        std::stringstream list(more);
        std::string seed;
        while (std::getline(list, seed, ',')) {
            const auto value = static_cast<unsigned>(std::strtoul(seed.c_str(), nullptr, 10));
            if (std::find(seeds.begin(), seeds.end(), value) == seeds.end())
                seeds.push_back(value);
        }
    }
    return seeds;
}

int Steps()
{
    const char* steps = std::getenv("TAVO_RANDOM_WALK_STEPS");
    return steps != nullptr && std::atoi(steps) > 0 ? std::atoi(steps) : kCISteps;
}

// The walk's own generator, so a seed gives the same walk whatever the
// standard library (its distributions differ between libraries).
class Dice {
public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
    // 0 .. n-1
    int Roll(int n)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<int>(state_ % static_cast<std::uint64_t>(n));
    }
    template <class T, std::size_t N>
    const T& Pick(const T (&from)[N])
    {
        return from[Roll(static_cast<int>(N))];
    }

private:
    std::uint64_t state_;
};

const Reference kDocuments[] = {Reference::kEmpty, Reference::kTurnedShaft, Reference::kHoles,
                                Reference::kNCProgramWithTools, Reference::kShaftWithProgram};
// What a user types into the entry bar: points, values, and what is neither.
const char* const kTyped[] = {"0,0", "10,-20", "15,-40", "-5,5", "20", "2.5", "0", "-1", "45", "abc", "1e9", ",", ""};
const int kKeys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Space, Qt::Key_W, Qt::Key_Backspace};

class RandomWalkTest : public testing::TestWithParam<unsigned> {};

}  // namespace detail_randomwalktest

using namespace detail_randomwalktest;

TEST_P(RandomWalkTest, EveryStepKeepsTheDocumentSound)
{
    const unsigned seed = GetParam();
    Dice dice(seed);
    const Reference document = dice.Pick(kDocuments);
    scenario::ScenarioApp app;
    CommandSweep sweep(app);
    SCOPED_TRACE("random walk seed " + std::to_string(seed) + " on " + sweep::ReferenceName(document) +
                 "; replay with TAVO_RANDOM_WALK_SEEDS=" + std::to_string(seed) + " ctest -R 'RandomWalk.*Seed" +
                 std::to_string(seed) + "$'");
    ASSERT_TRUE(sweep.Open(document));
    const std::vector<int> modes = sweep.Modes();
    ASSERT_TRUE(sweep.EnterMode(modes[dice.Roll(static_cast<int>(modes.size()))]));
    const std::vector<int> commands = CommandSweep::Commands();

    sweep::DocumentState state = sweep.State();
    const int steps = Steps();
    for (int step = 0; step < steps && !HasFatalFailure(); ++step) {
        const Answer answer = dice.Roll(2) == 0 ? Answer::kCancel : Answer::kOk;
        const int kind = dice.Roll(20);
        CommandSweep::CheckRules rules;
        rules.redo = true;
        rules.drawingShown = false;
        const std::size_t traced = sweep.Trace().size();
        CommandSweep::Outcome outcome;
        if (kind < 9) {
            // A command the menus offer now.
            std::vector<int> enabled;
            for (int id : commands) {
                const sweep::KnownStep* known = sweep::FindKnownStep(document, id);
                if (sweep.Enabled(id) && (known == nullptr || known->kind != sweep::KnownStep::kFault))
                    enabled.push_back(id);
            }
            if (enabled.empty())
                continue;
            const int id = enabled[dice.Roll(static_cast<int>(enabled.size()))];
            rules.undoable = sweep::FindKnownStep(document, id) == nullptr;
            outcome = sweep.Invoke(id, answer, false);
        } else if (kind < 12) {
            // A click somewhere in the view.
            QWidget* view = app.View();
            const QPoint at(1 + dice.Roll(view->width() - 2), 1 + dice.Roll(view->height() - 2));
            outcome = sweep.Perform("click at " + std::to_string(at.x()) + "," + std::to_string(at.y()), answer,
                                    [view, at] {
                                        // A move as an event: QTest's move warps the
                                        // display's one pointer, which a scenario run
                                        // beside this one holds.
                                        QMouseEvent move(QEvent::MouseMove, QPointF(at),
                                                         QPointF(view->mapToGlobal(at)), Qt::NoButton,
                                                         Qt::NoButton, Qt::NoModifier);
                                        QApplication::sendEvent(view, &move);
                                        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
                                        return true;
                                    });
        } else if (kind < 15) {
            const std::string typed = dice.Pick(kTyped);
            outcome = sweep.Perform("typed \"" + typed + "\"", answer, [&app, typed] {
                CEntryBarWidget* bar = app.Frame()->GetEntryBar();
                if (bar == nullptr || !bar->Field()->isVisible() || !bar->Field()->isEnabled())
                    return false;
                app.TypeEntry(typed);
                return true;
            });
        } else if (kind < 19) {
            const int key = dice.Pick(kKeys);
            outcome = sweep.Perform("key " + std::to_string(key), answer, [&app, key] {
                app.KeyOverView(key);
                return true;
            });
        } else {
            const int mode = modes[dice.Roll(static_cast<int>(modes.size()))];
            outcome = sweep.Perform(std::string("mode ") + sweep::ModeName(mode), answer,
                                    [&sweep, mode] { return sweep.EnterMode(mode); });
        }
        const std::string what = "step " + std::to_string(step) + ": " + sweep.Trace()[traced];
        const bool failedBefore = HasFailure();
        state = sweep.Check(what, state, outcome, answer, rules);
        if (HasFailure() && !failedBefore) {
            std::string lines;
            for (const std::string& line : sweep.Trace())
                lines += line + "\n";
            ADD_FAILURE() << "the walk so far:\n" << lines;
            break;
        }
    }
}

// Edit/Undo is a step like any other: what it took back, Edit/Redo brings
// back, and the walk goes on from the undone drawing.
TEST(RandomWalkSteps, AnUndoStepIsTakenBackByRedo)
{
    scenario::ScenarioApp app;
    CommandSweep sweep(app);
    ASSERT_TRUE(sweep.Open(Reference::kEmpty));
    ASSERT_TRUE(sweep.EnterMode(cmd::kModeGeometry));
    CommandSweep::CheckRules rules;
    rules.redo = true;
    rules.drawingShown = false;
    sweep::DocumentState state = sweep.State();
    const CommandSweep::Outcome drawn = sweep.Perform("a line typed", Answer::kOk, [&app] {
        app.Frame()->OnCommand(static_cast<unsigned>(cmd::kLinePointPoint));
        app.TypeEntry("0,0");
        app.TypeEntry("20,10");
        app.KeyOverView(Qt::Key_Escape);
        return true;
    });
    const sweep::DocumentState blank = state;
    state = sweep.Check("a line typed", state, drawn, Answer::kOk, rules);
    ASSERT_EQ(state.undo, blank.undo + 1) << "the line is not drawn";
    const CommandSweep::Outcome undone = sweep.Invoke(cmd::kUndo, Answer::kOk);
    state = sweep.Check("Edit/Undo", state, undone, Answer::kOk, rules);
    EXPECT_EQ(state.undo, blank.undo);
    EXPECT_EQ(state.redo, blank.redo + 1);
}

// A circle drawn by centre and radius on a job as it was opened (its own
// entity numbers, its part and blank) goes by Undo and comes back by Redo,
// and nothing else of the drawing goes with it.
TEST(RandomWalkSteps, ACircleDrawnOnAnOpenedJobIsTakenBackByUndo)
{
    for (const Reference document : {Reference::kHoles, Reference::kTurnedShaft}) {
        SCOPED_TRACE(sweep::ReferenceName(document));
        scenario::ScenarioApp app;
        CommandSweep sweep(app);
        ASSERT_TRUE(sweep.Open(document));
        ASSERT_TRUE(sweep.EnterMode(cmd::kModeGeometry));
        CommandSweep::CheckRules rules;
        rules.redo = true;
        const sweep::DocumentState before = sweep.State();
        const CommandSweep::Outcome drawn = sweep.Perform("a circle typed", Answer::kOk, [&app] {
            app.Frame()->OnCommand(static_cast<unsigned>(cmd::kCircleCenterRadius));
            app.TypeEntry("10,-20");
            app.TypeEntry("5");
            return true;
        });
        const sweep::DocumentState after = sweep.Check("a circle typed", before, drawn, Answer::kOk, rules);
        EXPECT_EQ(after.undo, before.undo + 1) << "the circle is not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(RandomWalk, RandomWalkTest, testing::ValuesIn(Seeds()),
                         [](const testing::TestParamInfo<unsigned>& info) { return "Seed" + std::to_string(info.param); });
