// The objects the post scripts read for the hole operations: each kind
// fills its own object with its own values; centre drilling, a countersink
// underneath, and the kinds the scripts have no object for fill none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "machining/holes/CMachCenterDrill.h"
#include "machining/holes/CMachCombinationHole.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"

namespace holepostobjects_test {

// Searches the list in order and takes the first entry with this name. A missing name is recorded
// as a non-fatal failure, so the test still fails when the expected value happens to be 0.0, and
// the remaining rows are still checked.
double ValueOf(const PostObjectValues& v, const std::string& name)
{
    for (const auto& [key, value] : v.values)
        if (name == key)
            return value;
    ADD_FAILURE() << "no " << name;
    return 0.0;
}

TEST(HolePostObjects, EachKindFillsItsObject)
{
    CMachDrill drill;
    drill.m_dHoleDepth = 12.5;
    drill.m_dToolTipDepth = 14.0;
    CMachPeckDrill peck;
    peck.m_dPeckDepth = 2.5;
    CMachDeepDrill deep;
    deep.m_dDwellAtStart = 0.4;
    CMachReam ream;
    ream.m_dRetractFeedRate = 0.75;
    CMachCounterSink sink;
    sink.m_dToolTipDepth = 3.0;
    // The drill has two rows with different numbers, 14.0 and 12.5, so swapping the tip depth and
    // the hole depth would show.
    struct Row {
        const CMachiningData* op;
        const char* object;
        const char* value;
        double expected;
    } rows[] = {
        {&drill, "DrillObject", "ToolTipDepth", 14.0}, {&drill, "DrillObject", "HoleDepth", 12.5},
        {&peck, "PeckDrillObject", "PeckDepth", 2.5},  {&deep, "DeepDrillObject", "DwellAtEntry", 0.4},
        {&ream, "ReamObject", "RetractFeedRateRatio", 0.75}, {&sink, "CounterSinkObject", "ToolTipDepth", 3.0},
    };
    for (const Row& r : rows) {
        const PostObjectValues v = r.op->GetPostObjectValues();
        // This has to stop the test: the next line builds a std::string from the pointer, which is
        // undefined for null.
        ASSERT_NE(v.object, nullptr) << r.object;
        EXPECT_EQ(std::string(v.object), r.object);
        EXPECT_EQ(ValueOf(v, r.value), r.expected) << r.object << "." << r.value;
    }
    CMachCenterDrill centre;
    // The same depth as the countersink above, which does fill an object: the centre drill must
    // not pass on the one of its base class.
    centre.m_dToolTipDepth = 3.0;
    CMachCombinationHole combination;
    // The casts give both pointers one type; a braced list of two different pointer types would
    // not compile here.
    for (const CMachiningData* op : {static_cast<const CMachiningData*>(&centre),
                                     static_cast<const CMachiningData*>(&combination)}) {
        const PostObjectValues v = op->GetPostObjectValues();
        EXPECT_EQ(v.object, nullptr);
        EXPECT_TRUE(v.values.empty());
    }
}

}  // namespace holepostobjects_test
