// The command registry: one row per id (a second registration of an id is
// refused, the first stays), a step handler makes a dispatched command,
// rubber band drawers are found by kind, and the subsystems' hooks run by
// their stage or event in the order registered, and the services they offer
// are found by type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NoViewContext.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_commandregistry_test {

// The bodies are empty because the tests only store these functions and compare their addresses.
void Handler(CommandContext&) {}
void OtherHandler(CommandContext&) {}
void Step(CommandContext&, rxyzcoord_record, platform::DeviceContext*, int) {}
void Band(CommandContext&, platform::DeviceContext*, const rxyzcoord_record&) {}

TEST(CommandRegistryTest, OneRowPerIdAndAStepMakesItDispatched)
{
    CommandRegistry registry;
    EXPECT_TRUE(registry.Add({20001, "Plain", &Handler}));
    // Neither accepted row says itself whether it is dispatched: this one gives a step function
    // and is expected to be, the plain one gives none and is not.
    EXPECT_TRUE(registry.Add({20002, "Stepped", &Handler, &Step, kSnapNever}));
    EXPECT_FALSE(registry.Add({20001, "Again", &OtherHandler}));

    ASSERT_EQ(registry.Rows().size(), 2u);
    const CommandRegistration* plain = registry.Find(20001);
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->name, "Plain");
    // The refused row carried OtherHandler, so finding Handler here shows that the refusal left
    // the first row as it was.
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
    // A kind without a drawer gives null, be it negative or just a number below one that is
    // registered.
    EXPECT_EQ(registry.FindRubberBand(-1), nullptr);
    EXPECT_EQ(registry.FindRubberBand(2), nullptr);
}

// The hooks are plain function pointers and can capture nothing, so they report through this one
// log. It lives as long as the program, and each check has to clear it before its run.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Each owns the items whose id it names, and logs what it was asked.
bool Motions(CommandContext&, int id, int kind)
{
    Log().push_back("motions " + std::to_string(id) + "/" + std::to_string(kind));
    return id == 1;
}
bool Holes(CommandContext&, int id, int)
{
    Log().push_back("holes " + std::to_string(id));
    return id == 2;
}
// Claims id 2 just as Holes does. This overlap lets the test see that the one added first gets the
// item.
bool Turning(CommandContext&, int id, int)
{
    Log().push_back("turning " + std::to_string(id));
    return id == 2 || id == 3;
}

TEST(CommandRegistryTest, TheFirstModifierOfTheStageToTakeTheItemHasIt)
{
    CommandRegistry registry;
    // The two stages are added interleaved, so a registry that ignored the stage would ask Holes
    // about the items meant for Motions.
    registry.AddOperationModifier(ModifyStage::kRedefinition, &Holes);
    registry.AddOperationModifier(ModifyStage::kWithoutView, &Motions);
    registry.AddOperationModifier(ModifyStage::kRedefinition, &Turning);
    NoViewContext context;

    struct Case {
        ModifyStage stage;
        int id;
        bool taken;
        // The hooks expected to be called, in order. When the item is taken, the last entry is the
        // hook that took it.
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {ModifyStage::kWithoutView, 1, true, {"motions 1/3"}},
        {ModifyStage::kWithoutView, 2, false, {"motions 2/3"}},
        {ModifyStage::kRedefinition, 2, true, {"holes 2"}},  // turning is not asked
        {ModifyStage::kRedefinition, 3, true, {"holes 3", "turning 3"}},
        {ModifyStage::kRedefinition, 1, false, {"holes 1", "turning 1"}},
    };
    for (const Case& c : cases) {
        Log().clear();
        EXPECT_EQ(registry.ModifyOperation(c.stage, context, c.id, 3), c.taken) << c.id;
        EXPECT_EQ(Log(), c.asked) << c.id;
    }
    // Motions would take id 1 at this stage, but it was added to another registry; one without
    // modifiers takes nothing.
    EXPECT_FALSE(CommandRegistry().ModifyOperation(ModifyStage::kWithoutView, context, 1, 1));
}

void Release(CommandContext&) { Log().push_back("release"); }
void ResetA(CommandContext&) { Log().push_back("reset a"); }
void ResetB(CommandContext&) { Log().push_back("reset b"); }

TEST(CommandRegistryTest, JobHooksRunForTheirEventOnlyInTheOrderAdded)
{
    CommandRegistry registry;
    registry.AddJobHook(JobEvent::kNewJob, &ResetA);
    registry.AddJobHook(JobEvent::kReleaseWindows, &Release);
    registry.AddJobHook(JobEvent::kNewJob, &ResetB);
    // A null hook does no harm: the run for kNewJob gets past it and logs the two resets alone.
    registry.AddJobHook(JobEvent::kNewJob, nullptr);
    NoViewContext context;
    Log().clear();
    registry.RunJobHooks(JobEvent::kNewJob, context);
    EXPECT_EQ(Log(), (std::vector<std::string>{"reset a", "reset b"}));
    Log().clear();
    registry.RunJobHooks(JobEvent::kReleaseWindows, context);
    EXPECT_EQ(Log(), (std::vector<std::string>{"release"}));
}

// A window that offers an int and nothing else.
class Window : public CommandServices {
public:
    int value = 7;

protected:
    // The pointer goes out without its type, so it must point to an object of exactly the type
    // asked for. Null means that the window does not offer it.
    void* FindService(std::type_index type) override
    {
        return type == std::type_index(typeid(int)) ? &value : nullptr;
    }
};

void TakesTheInt(CommandServices& frame)
{
    const int* value = frame.Service<int>();
    Log().push_back(value != nullptr ? "int " + std::to_string(*value) : "no int");
}
void TakesADouble(CommandServices& frame)
{
    Log().push_back(frame.Service<double>() != nullptr ? "double" : "no double");
}

TEST(CommandRegistryTest, FrameHooksRunInTheOrderAddedAndFindTheWindowsServices)
{
    CommandRegistry registry;
    // The hook whose service is missing comes first, so the log also shows that it does not keep
    // the next hook from running.
    registry.AddFrameHook(&TakesADouble);
    registry.AddFrameHook(&TakesTheInt);
    Window window;
    Log().clear();
    registry.RunFrameHooks(window);
    EXPECT_EQ(Log(), (std::vector<std::string>{"no double", "int 7"}));
}

struct Picking {
    int id = 0;
};
struct Other {};

TEST(CommandRegistryTest, OfferedServicesAreFoundByTypeAndTheLaterOfATypeStands)
{
    CommandRegistry registry;
    EXPECT_EQ(registry.Service<Picking>(), nullptr);
    Picking first{1};
    Picking second{2};
    registry.AddService(first);
    // The address is that of the object given, not of a copy, so an offered object must live for
    // as long as anyone may ask the registry for it.
    EXPECT_EQ(registry.Service<Picking>(), &first);
    EXPECT_EQ(registry.Service<Other>(), nullptr);
    registry.AddService(second);
    // A second offer of the same type is not refused, unlike a second command row with the same
    // id: the lookup now gives the later object.
    EXPECT_EQ(registry.Service<Picking>(), &second);
}

}  // namespace detail_commandregistry_test
