// The tool class families: each holds exactly its classes, and numbers
// outside the stored codes belong to none.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tools/model/ToolClasses.h"

namespace toolclasses_test {

TEST(ToolClasses, EachFamilyHoldsExactlyItsClasses)
{
    struct Row {
        const char* family;
        std::function<bool(int)> test;
        std::set<int> members;
    };
    using namespace toolclass;
    // Classes 9 and 10 stand in none of these families, though the loop below expects them to be
    // known and rotating.
    const Row rows[] = {
        {"turning insert", IsTurningInsert, {20, 21, 22}},
        {"bar turning", IsBarTurning, {21, 22}},
        {"grooving", IsGrooving, {23, 24, 25}},
        {"radial grooving", IsRadialGrooving, {24, 25}},
        {"threading", IsThreading, {26, 27}},
        {"lathe insert", IsLatheInsert, {20, 21, 22, 23, 24, 25, 26, 27}},
        {"drilling", IsDrilling, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"milling", IsMilling, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"form", IsForm, {28}},
    };
    // Each predicate is asked about every number from -1 to 30, so a number it wrongly accepts
    // fails just like a member it misses.
    for (const Row& row : rows)
        for (int c = -1; c <= 30; ++c)
            EXPECT_EQ(row.test(c), row.members.count(c) == 1) << row.family << " " << c;
    // Known ends at 28 and rotating at 19: class 20 is known but does not rotate, while 0 and 29
    // are neither.
    for (int c = -1; c <= 30; ++c) {
        EXPECT_EQ(IsKnown(c), c >= 1 && c <= 28) << c;
        EXPECT_EQ(IsRotating(c), c >= 1 && c <= 19) << c;
    }
}

}  // namespace toolclasses_test
