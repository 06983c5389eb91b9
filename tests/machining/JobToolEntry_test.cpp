// A tool chosen for an operation enters the job's tool list: the same tool
// chosen again keeps the number it has, a new one keeps the number the user
// gave it, and numbers handed out later stay above every number in use.
#include <gtest/gtest.h>

#include <memory>

#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/JobToolEntry.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_JobToolEntry_test {

std::unique_ptr<CToolDrill> Drill(double diameter, int number, int offset) {
    auto drill = std::make_unique<CToolDrill>();
    drill->strToolId = "DRILL";
    drill->dDiameter = diameter;
    drill->nToolNumber = number;
    drill->nLengthOffset = offset;
    drill->nDiameterOffset = offset;
    return drill;
}

}  // namespace detail_JobToolEntry_test

using detail_JobToolEntry_test::Drill;

TEST(JobToolEntry, TheSameToolChosenAgainKeepsItsNumber) {
    COperationList list;
    CToolData* first = jobtools::EnterChosenTool(list, Drill(10.0, 1, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nToolNumber, 1);
    // The sheet proposes the next free numbers for the same database tool.
    EXPECT_EQ(jobtools::EnterChosenTool(list, Drill(10.0, 2, 2)), first);
    EXPECT_EQ(list.GetTools().size(), 1u);
    // Another diameter is another tool, under the number the user gave it.
    CToolData* other = jobtools::EnterChosenTool(list, Drill(8.0, 5, 5));
    ASSERT_NE(other, first);
    EXPECT_EQ(other->nToolNumber, 5);
    EXPECT_EQ(list.GetTools().size(), 2u);
    // A tool without a number of its own, or with one in use, gets the next.
    EXPECT_EQ(jobtools::EnterChosenTool(list, Drill(6.0, 0, 6))->nToolNumber, 6);
    EXPECT_EQ(jobtools::EnterChosenTool(list, Drill(4.0, 5, 7))->nToolNumber, 7);
    EXPECT_EQ(jobtools::EnterChosenTool(list, nullptr), nullptr);
}
