// The objects a subsystem keeps per command context: one of each type,
// made on first use with the context, and let go last made first, so one
// that uses another made before it never outlives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CommandContextObjects.h"
#include "common/NoViewContext.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_commandcontextobjects_test {

std::vector<std::string>& Gone()
{
    static std::vector<std::string> gone;
    return gone;
}

struct First {
    explicit First(CommandContext& c) : context(&c) {}
    ~First() { Gone().push_back("first"); }
    CommandContext* context;
};

struct Second {
    explicit Second(CommandContext&) {}
    ~Second() { Gone().push_back("second"); }
};

TEST(CommandContextObjectsTest, OneOfEachTypeMadeOnFirstUseAndLetGoLastMadeFirst)
{
    NoViewContext context;
    Gone().clear();
    {
        CommandContextObjects objects;
        EXPECT_EQ(objects.Find<First>(), nullptr);
        First& first = objects.Get<First>(context);
        EXPECT_EQ(first.context, &context);
        EXPECT_EQ(&objects.Get<First>(context), &first);
        EXPECT_EQ(objects.Find<First>(), &first);
        EXPECT_EQ(objects.Find<Second>(), nullptr);
        objects.Get<Second>(context);
        EXPECT_NE(objects.Find<Second>(), nullptr);
        EXPECT_TRUE(Gone().empty());
    }
    EXPECT_EQ(Gone(), (std::vector<std::string>{"second", "first"}));
}

}  // namespace detail_commandcontextobjects_test
