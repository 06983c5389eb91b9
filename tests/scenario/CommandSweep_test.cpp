// Every command of the program, in every working mode of each reference
// document, run as its menu item runs it: its windows cancelled, then taken
// with OK on what they propose; its pick prompts left with Esc. After each:
// the document is as it was unless the command exists to change it, Undo
// brings a changed drawing back, the view draws, the job saves and reads
// back as the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/CommandIds.h"
#include "scenario/ui/CommandSweep.h"
#include "scenario/ui/ScenarioApp.h"

using sweep::Answer;
using sweep::CommandSweep;
using sweep::Reference;

namespace detail_commandsweeptest {

struct SweepCase {
    Reference reference;
    int mode;
};

std::string CaseName(const testing::TestParamInfo<SweepCase>& info)
{
    return std::string(sweep::ReferenceName(info.param.reference)) + "_" + sweep::ModeName(info.param.mode);
}

class CommandSweepTest : public testing::TestWithParam<SweepCase> {};

}  // namespace detail_commandsweeptest

using namespace detail_commandsweeptest;

TEST_P(CommandSweepTest, EveryCommandCancelledThenTakenWithOk)
{
    const SweepCase& c = GetParam();
    scenario::ScenarioApp app;
    CommandSweep sweep(app);
    ASSERT_TRUE(sweep.Open(c.reference));
    ASSERT_TRUE(sweep.EnterMode(c.mode)) << "the mode cannot be entered";
    sweep::DocumentState reference = sweep.State();

    int ran = 0;
    int grey = 0;
    std::vector<std::string> skipped;
    for (int id : CommandSweep::Commands()) {
        const sweep::KnownStep* known = sweep::FindKnownStep(c.reference, id);
        if (known != nullptr && known->kind == sweep::KnownStep::kFault) {
            skipped.push_back(CommandSweep::CommandName(id) + ": " + known->reason);
            continue;
        }
        CommandSweep::CheckRules rules;
        rules.undoable = known == nullptr;
        for (Answer answer : {Answer::kCancel, Answer::kOk}) {
            const std::size_t traced = sweep.Trace().size();
            const sweep::DocumentState before = sweep.State();
            const CommandSweep::Outcome outcome = sweep.Invoke(id, answer);
            if (!outcome.ran) {
                ++grey;
                break;
            }
            ran += answer == Answer::kCancel ? 1 : 0;
            const std::string step = std::string(sweep::ReferenceName(c.reference)) + " " +
                                     sweep::ModeName(c.mode) + ": " + sweep.Trace()[traced];
            const bool failedBefore = HasFailure();
            sweep.Check(step, before, outcome, answer, rules);
            if (HasFailure() && !failedBefore) {
                std::string lines;
                for (std::size_t i = traced; i < sweep.Trace().size(); ++i)
                    lines += sweep.Trace()[i] + "\n";
                ADD_FAILURE() << "the step that failed:\n" << lines;
            }
            reference = sweep.Restore(reference);
            // A command that shows no window has nothing to cancel: its
            // first run was all of it.
            if (outcome.windows == 0)
                break;
        }
    }
    std::printf("%s %s: %d commands ran, %d grey, %zu left out\n", sweep::ReferenceName(c.reference),
                sweep::ModeName(c.mode), ran, grey, skipped.size());
    for (const std::string& line : skipped)
        std::printf("  left out: %s\n", line.c_str());
    EXPECT_GT(ran, 0);
}

INSTANTIATE_TEST_SUITE_P(
    CommandSweep, CommandSweepTest,
    testing::Values(SweepCase{Reference::kEmpty, cmd::kModeGeometry}, SweepCase{Reference::kEmpty, cmd::kModeMachining},
                    SweepCase{Reference::kEmpty, cmd::kModeToolpath},
                    SweepCase{Reference::kTurnedShaft, cmd::kModeGeometry},
                    SweepCase{Reference::kTurnedShaft, cmd::kModeMachining},
                    SweepCase{Reference::kTurnedShaft, cmd::kModeToolpath},
                    SweepCase{Reference::kShaftWithProgram, cmd::kModeGeometry},
                    SweepCase{Reference::kShaftWithProgram, cmd::kModeMachining},
                    SweepCase{Reference::kShaftWithProgram, cmd::kModeToolpath},
                    SweepCase{Reference::kHoles, cmd::kModeGeometry}, SweepCase{Reference::kHoles, cmd::kModeMachining},
                    SweepCase{Reference::kHoles, cmd::kModeToolpath},
                    SweepCase{Reference::kNCProgramWithTools, sweep::kNCProgramMode}),
    CaseName);
