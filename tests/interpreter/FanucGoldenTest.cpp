// Golden traces: each NC program of tests/data/interpreter is interpreted by
// the real plug-in and both record files are compared, as readable traces,
// with the trace checked in beside it.
#include "interpreter/FanucTestSupport.h"
#include "machinedata/MachineData.h"

#include <gtest/gtest.h>

namespace {

struct GoldenCase {
    const char* trace;     // expected trace: <trace>.txt
    const char* program;   // NC program: <program>.nc
    bool lathe;
    int blockSkip;
};

const GoldenCase kGoldenCases[] = {
    {"motion", "motion", true, 0},
    {"toolwords", "toolwords", true, 0},
    {"dwell_home_setting", "dwell_home_setting", true, 0},
    {"single_block", "single_block", true, 0},
    {"roughing", "roughing", true, 0},
    {"threading", "threading", true, 0},
    {"grooving", "grooving", true, 0},
    {"drilling", "drilling", false, 0},
    {"subprogram", "subprogram", true, 0},
    {"comments_skip_on", "comments", true, 1},
    {"comments_skip_off", "comments", true, 2},   // only 1 switches block skip on
    {"errors", "errors", true, 0},
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.trace;
}

class FanucGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(FanucGolden, TraceMatches)
{
    const GoldenCase& c = GetParam();
    const auto dir = tavotest::DataDir() / "interpreter";
    tavotest::TempDir work;
    const std::string machine = fanuctest::WriteMachineData(work, c.lathe);
    fanuctrace::PluginRunner plugin(fanuctest::PluginPath());
    ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    const std::string actual = fanuctrace::RunAndTrace(plugin, (dir / (std::string(c.program) + ".nc")).string(),
                                                       work.path().string(), machine, c.blockSkip);
    const std::string expected = tavotest::ReadText(dir / (std::string(c.trace) + ".txt"));
    EXPECT_EQ(expected, actual) << "trace of " << c.trace;
}

INSTANTIATE_TEST_SUITE_P(Programs, FanucGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.trace; });

}  // namespace
