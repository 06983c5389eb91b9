// Every turning kind reaches what the user makes it with from its rows: the
// turning library's (factory, steps, the class its dialog edits) and the
// turning ui library's (its command in the Machining menu, its dialog). A
// kind added without one of them fails here, not when its menu item is
// chosen.
#include <gtest/gtest.h>

#include <string>

#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/turning/RegisterTurningClasses.h"
#include "machining/turning/TurningKinds.h"
#include "machining/turning/ui/TurningCommandsUi.h"
#include "platform/ui/CommandRegistry.h"

TEST(TurningKindRows, EveryTurningKindHasItsRowsCommandMenuItemAndDialog)
{
    RegisterTurningClasses();
    CommandRegistry registry;
    turningui::RegisterTurningCommands(registry);
    int kinds = 0;
    for (const opkind::Descriptor& kind : opkind::All()) {
        if (kind.family != opkind::Family::Turning)
            continue;
        SCOPED_TRACE(kind.name);
        ++kinds;
        const turningkinds::TurningKind* row = turningkinds::Find(kind.kind);
        ASSERT_NE(row, nullptr) << "turning row";
        EXPECT_NE(row->steps, nullptr);
        const std::unique_ptr<CMachiningData> made = kind.Make();
        ASSERT_NE(made, nullptr) << "factory";
        EXPECT_TRUE(row->edits(*made)) << "its dialog edits what its factory makes";
        EXPECT_TRUE(turningui::HasKind(kind.kind)) << "ui row";
        const CommandRegistration* command = registry.Find(kind.Command());
        ASSERT_NE(command, nullptr) << "command";
        ASSERT_EQ(command->menus.size(), 1u);
        EXPECT_EQ(std::string(command->menus[0].path).rfind("&Machining/&Turning", 0), 0u) << command->menus[0].path;
        EXPECT_NE(command->step, nullptr);
    }
    EXPECT_GT(kinds, 0);
}
