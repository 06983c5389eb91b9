// Golden traces: each NC program of tests/data/interpreter is interpreted by
// the real plug-in and both record files are compared, as readable traces,
// with the trace checked in beside it.
#include "interpreter/FanucTestSupport.h"
#include "machinedata/model/MachineData.h"

#include <gtest/gtest.h>

namespace {

enum class Machine { Lathe, Mill, LatheDwellP };

struct GoldenCase {
    const char* trace;     // expected trace: <trace>.txt
    const char* program;   // NC program: <program>.nc
    Machine machine;
    int blockSkip;
};

const GoldenCase kGoldenCases[] = {
    {"motion", "motion", Machine::Lathe, 0},
    {"toolwords", "toolwords", Machine::Lathe, 0},
    {"dwell_home_setting", "dwell_home_setting", Machine::Lathe, 0},
    {"single_block", "single_block", Machine::Lathe, 0},
    {"roughing", "roughing", Machine::Lathe, 0},
    {"threading", "threading", Machine::Lathe, 0},
    {"grooving", "grooving", Machine::Lathe, 0},
    {"drilling", "drilling", Machine::Mill, 0},
    {"drilling_more", "drilling_more", Machine::Mill, 0},
    {"subprogram", "subprogram", Machine::Lathe, 0},
    {"comments_skip_on", "comments", Machine::Lathe, 1},
    {"comments_skip_off", "comments", Machine::Lathe, 2},   // only 1 switches block skip on
    {"errors", "errors", Machine::Lathe, 0},
    {"dwell_p", "dwell_p", Machine::LatheDwellP, 0},   // dwell word under its own address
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
    std::string machine = fanuctest::WriteMachineData(work, c.machine != Machine::Mill);
    if (c.machine == Machine::LatheDwellP) {
        CMachineData data;
        ASSERT_TRUE(data.ReadFile(machine));
        data.FindNCWordById(mdid::W_DWELL)->SetAddress("P");
        ASSERT_TRUE(data.WriteFile(machine));
    }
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
