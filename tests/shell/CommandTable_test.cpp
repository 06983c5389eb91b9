// The command table: one row per id, and every id that a menu, toolbar or
// accelerator carries has its row, so a command the user can reach is
// always answered or knowingly left to nobody.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/OfferedWindows.h"
#include "platform/ui/ToolpathModeDisplay.h"
#include "platform/ui/ViewSheet.h"
#include "shell/CommandTable.h"
#include "shell/MenuTables.h"

namespace commandtabletest {

TEST(CommandTableTest, EveryIdHasOneRowWithANameAndFindReturnsIt)
{
    std::set<int> seen;
    for (const CommandRow& row : commands::Table()) {
        EXPECT_TRUE(seen.insert(row.id).second) << "id twice: " << row.id;
        ASSERT_NE(row.name, nullptr) << row.id;
        EXPECT_NE(row.name[0], '\0') << row.id;
        EXPECT_EQ(commands::Find(row.id), &row) << row.id;
        // A dispatched command is one that somebody answers.
        if (row.step.dispatched) {
            EXPECT_NE(row.handler.owner, CommandHandler::kNobody) << row.id;
        }
    }
    EXPECT_EQ(commands::Find(12345), nullptr);
}

TEST(CommandTableTest, EveryMenuToolbarAndAcceleratorIdIsInTheTable)
{
    std::vector<std::pair<const char*, unsigned>> named;
    for (unsigned menu : {unsigned(shellmenus::kMenuNCProgram), unsigned(shellmenus::kMenuJob)}) {
        for (unsigned id : shellmenus::CommandIdsOf(menu))
            named.emplace_back("menu", id);
    }
    for (unsigned bar : {unsigned(shellmenus::kToolbarMain), unsigned(shellmenus::kToolbarSimulation),
                         unsigned(shellmenus::kToolbarView), unsigned(shellmenus::kToolbarLayoutSheet)}) {
        for (unsigned id : shellmenus::ToolbarButtons(bar)) {
            if (id != 0)
                named.emplace_back("toolbar", id);
        }
    }
    for (const shellmenus::Accelerator& accelerator : shellmenus::Accelerators())
        named.emplace_back(accelerator.keys, accelerator.id);
    ASSERT_GT(named.size(), 300u);
    for (const auto& [where, id] : named)
        EXPECT_NE(commands::Find(static_cast<int>(id)), nullptr) << where << " names " << id;
}

// The view's input treats a command by the flags its subsystem registered:
// exactly these commands carry the flags of per-command input behaviour.
TEST(CommandTableTest, PerCommandInputFlagsAreCarriedByTheirCommands)
{
    const std::pair<CommandInput, std::set<int>> expected[] = {
        {kInputTempAtCursor, {20054, 20124}},  // Text, Modify object
        {kInputLinePoint, {20041, 20042}},     // Line point - point, Multiline
        {kInputSnapAsTyped, {20075, 20125}},   // Move, Copy
        {kInputCopiesShown, {20075, 20076, 20077, 20125}},  // Move, Rotate, Mirror, Copy
    };
    for (const auto& [flag, ids] : expected) {
        std::set<int> carrying;
        for (const CommandRow& row : commands::Table())
            if (commands::HasInput(row.id, flag))
                carrying.insert(row.id);
        EXPECT_EQ(carrying, ids) << "flag " << int(flag);
    }
}

// The view's mouse, keys and rubber band treat a command by the rules its
// subsystem registered: exactly these commands carry rules of their own.
TEST(CommandTableTest, PerCommandViewRulesAreCarriedByTheirCommands)
{
    const std::pair<const char*, bool (*)(const ViewRules&)> kinds[] = {
        {"move", [](const ViewRules& r) { return r.move != nullptr; }},
        {"cursor", [](const ViewRules& r) { return r.cursor != nullptr; }},
        {"key", [](const ViewRules& r) { return r.key != nullptr; }},
        {"start key", [](const ViewRules& r) { return r.startKey != 0; }},
        {"dotted band", [](const ViewRules& r) { return r.dottedRubberBand; }},
        {"snap marker", [](const ViewRules& r) { return r.snapMarker != StepSet::kEvery; }},
    };
    const std::set<int> expected[] = {
        {20159, 20160, 20267},  // Line horizontal, Line vertical, Quick shaft
        {20124},                // Modify object
        {20351, 20439},         // Fit curve, Curves NURBS fit
        {20198},                // Subprogram call
        {20022},                // Distance
        {20072, 20168},         // Break, Line perpendicular - length
    };
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        std::set<int> carrying;
        for (const CommandRow& row : commands::Table())
            if (kinds[i].second(commands::Rules(row.id)))
                carrying.insert(row.id);
        EXPECT_EQ(carrying, expected[i]) << kinds[i].first;
    }
    EXPECT_EQ(commands::Rules(20198).startKey, 'C');
    EXPECT_EQ(commands::Rules(20198).startKeyGroup, 0) << "while a Machining command waits";
}

// The windows and displays the shell opens or switches for other subsystems
// are there to find: a missing one would leave its button, key, request or
// working mode doing nothing.
TEST(CommandTableTest, TheSubsystemsOfferTheWindowsTheShellOpens)
{
    const CommandRegistry& registry = commands::Registry();
    EXPECT_NE(registry.Service<CMachineConfigurationWindows>(), nullptr);
    EXPECT_NE(registry.Service<CExistingToolChoice>(), nullptr);
    EXPECT_NE(registry.Service<CLocationPointPicking>(), nullptr);
    EXPECT_NE(registry.Service<CToolpathModeDisplay>(), nullptr);
    EXPECT_NE(registry.Service<CViewSheet>(), nullptr);
}

}  // namespace commandtabletest
