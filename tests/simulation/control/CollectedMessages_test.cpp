// The messages of a run shown together: each text once, its first motions
// and a count of the rest, so that any number of collisions fits one box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/control/CollectedMessages.h"

namespace detail_CollectedMessages_test {

using simulation::CollectedMessagesText;
using simulation::ReportedMessage;

TEST(CollectedMessages, EachTextOnceWithItsFirstMotionsAndACount)
{
    const std::string blank = "Tool collides with the blank";
    const std::string clamp = "Tool collides with the clamp";
    EXPECT_EQ(CollectedMessagesText({{blank, 3}}), blank + " (4)");
    EXPECT_EQ(CollectedMessagesText({{blank, 3}, {clamp, 5}, {blank, 9}}, 8),
              blank + " (4, 10)\n" + clamp + " (6)");

    std::vector<ReportedMessage> many;
    for (long i = 0; i < 1444; ++i)
        many.push_back({blank, i});
    const std::string text = CollectedMessagesText(many, 8);
    EXPECT_EQ(text, blank + " (1, 2, 3, 4, 5, 6, 7, 8 ... and 1436 more)");
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line, however many motions";
    EXPECT_EQ(CollectedMessagesText({}), "");
}

}  // namespace detail_CollectedMessages_test
