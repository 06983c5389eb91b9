#include <gtest/gtest.h>

#include <cstdlib>

#include "common/GoldenTrace.h"
#include "machining/turning/ContourTurningFixture.h"
#include "platform/base/MessageService.h"

namespace detail_contourTurningToolpathTest {

using namespace turning_test;

struct Shoulder {
    Drawing drawing{{2.0, 0.0, 0.0}, {{2, 25}, {-100, 25}, {-100, 0}},
                    {0.0, 15.0, 0.0}, {{-40, 15}, {-40, 20}, {-80, 20}}};
    CWorkSetUp setUp = MakeSetUp();
};

}  // namespace detail_contourTurningToolpathTest

using namespace detail_contourTurningToolpathTest;

TEST(ContourTurningToolpath, ShoulderDump)
{
    platform::ScopedRecordingMessages messages;
    Shoulder s;
    auto tool = ExternalTool(0.0, 1);
    CMachContourZeza op;
    SetUpOperation(op, 20208, {0.0, 15.0, 0.0}, {-80.0, 20.0, 0.0});
    GenerationContext context;
    context.tool = tool.get();
    context.workSetUp = &s.setUp;
    context.drawing = &s.drawing.list;
    context.mode = 4;
    EXPECT_EQ(op.GenerateToolpath(context), 1);
    for (const auto& t : messages->texts())
        std::printf("MSG %s\n", t.c_str());
    std::printf("%s", TraceCLRecords(op.GetMainList()).c_str());
    std::printf("code %d speeds %g %g\n", op.m_nOrientationCode, op.m_dSpindleSpeed1, op.m_dSpindleSpeed2);
}
