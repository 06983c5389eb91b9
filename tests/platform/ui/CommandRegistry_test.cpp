// The command registry: one row per id (a second registration of an id is
// refused, the first stays), a step handler makes a dispatched command, and
// rubber band drawers are found by kind.
#include <gtest/gtest.h>

#include "platform/ui/CommandRegistry.h"

namespace detail_commandregistry_test {

void Handler(CommandContext&) {}
void OtherHandler(CommandContext&) {}
void Step(CommandContext&, rxyzcoord_record, platform::DeviceContext*, int) {}
void Band(CommandContext&, platform::DeviceContext*, const rxyzcoord_record&) {}

TEST(CommandRegistryTest, OneRowPerIdAndAStepMakesItDispatched)
{
    CommandRegistry registry;
    EXPECT_TRUE(registry.Add({20001, "Plain", &Handler}));
    EXPECT_TRUE(registry.Add({20002, "Stepped", &Handler, &Step, kSnapNever}));
    EXPECT_FALSE(registry.Add({20001, "Again", &OtherHandler}));

    ASSERT_EQ(registry.Rows().size(), 2u);
    const CommandRegistration* plain = registry.Find(20001);
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->name, "Plain");
    EXPECT_EQ(plain->handler, &Handler);
    EXPECT_FALSE(plain->dispatched);
    const CommandRegistration* stepped = registry.Find(20002);
    ASSERT_NE(stepped, nullptr);
    EXPECT_TRUE(stepped->dispatched);
    EXPECT_EQ(stepped->snap, kSnapNever);
    EXPECT_EQ(registry.Find(20003), nullptr);
}

TEST(CommandRegistryTest, RubberBandDrawersAreFoundByKind)
{
    CommandRegistry registry;
    registry.AddRubberBand(7, &Band);
    EXPECT_EQ(registry.FindRubberBand(7), &Band);
    EXPECT_EQ(registry.FindRubberBand(-1), nullptr);
    EXPECT_EQ(registry.FindRubberBand(2), nullptr);
}

}  // namespace detail_commandregistry_test
