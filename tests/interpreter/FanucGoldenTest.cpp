// Golden traces: each NC program of tests/data/interpreter is interpreted by
// the real plug-in and both record files are compared, as readable traces,
// with the trace checked in beside it.
#include "interpreter/FanucTestSupport.h"
#include "machinedata/model/MachineData.h"

#include <gtest/gtest.h>

namespace {

// FanucLatheFaulty: the shipped dialect on a program with errors;
// OtherControl: on a program of another control, which says so.
// FanucLatheCallL: the shipped dialect with the subprogram number and its
// count under addresses of their own (P and L).
enum class Machine { Lathe, Mill, LatheDwellP, FanucLathe, FanucLatheFaulty, OtherControl, FanucLatheCallL };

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
    // Programs written in the common lathe dialect, read with the shipped FanucLathe.tfg.
    {"lathe_shaft_g71_g70", "lathe_shaft_g71_g70", Machine::FanucLathe, 0},
    {"lathe_face_g72", "lathe_face_g72", Machine::FanucLathe, 0},
    {"lathe_casting_g73", "lathe_casting_g73", Machine::FanucLathe, 0},
    {"lathe_thread_g76", "lathe_thread_g76", Machine::FanucLathe, 0},
    {"lathe_thread_g92", "lathe_thread_g92", Machine::FanucLathe, 0},
    {"lathe_turn_g90", "lathe_turn_g90", Machine::FanucLathe, 0},
    {"lathe_face_g94", "lathe_face_g94", Machine::FanucLathe, 0},
    {"lathe_drill_g83", "lathe_drill_g83", Machine::FanucLathe, 0},
    {"lathe_peck_g74", "lathe_peck_g74", Machine::FanucLathe, 0},
    // G74 off the axis: a face groove, its shift P and peck Q in thousandths,
    // the retract R of its first block; the R of its second block (relief
    // at the bottom) is read and makes no record.
    {"lathe_face_groove_g74", "lathe_face_groove_g74", Machine::FanucLathe, 0},
    {"lathe_tap_g84", "lathe_tap_g84", Machine::FanucLathe, 0},
    {"lathe_subprograms", "lathe_subprograms", Machine::FanucLathe, 0},
    {"lathe_css_g96_g50", "lathe_css_g96_g50", Machine::FanucLathe, 0},
    // G83 peck, G74 peck on the axis (no X: drilling), G84 tap.
    {"lathe_face_holes", "lathe_face_holes", Machine::FanucLathe, 0},
    {"lathe_subprogram_first", "lathe_subprogram_first", Machine::FanucLathe, 0},
    {"lathe_short_tool_words", "lathe_short_tool_words", Machine::FanucLathe, 0},
    {"lathe_recursive_call", "lathe_recursive_call", Machine::FanucLatheFaulty, 0},
    {"other_linuxcnc_lathe", "other_linuxcnc_lathe", Machine::OtherControl, 0},
    {"other_reprap", "other_reprap", Machine::OtherControl, 0},
    {"other_named_variables", "other_named_variables", Machine::OtherControl, 0},
    // Dwell written by X, U and P; a coordinate setting where the tool
    // stands, at the start and after moves; faults said on their lines.
    {"lathe_dwell_forms", "lathe_dwell_forms", Machine::FanucLathe, 0},
    {"lathe_coordinate_setting", "lathe_coordinate_setting", Machine::FanucLatheFaulty, 0},
    {"lathe_bare_words", "lathe_bare_words", Machine::FanucLatheFaulty, 0},
    {"lathe_call_forms", "lathe_call_forms", Machine::FanucLatheFaulty, 0},
    {"lathe_call_count_l", "lathe_call_count_l", Machine::FanucLatheCallL, 0},
    {"lathe_arc_faults", "lathe_arc_faults", Machine::FanucLatheFaulty, 0},
    {"lathe_macro_b", "lathe_macro_b", Machine::FanucLatheFaulty, 0},
    // An end of subprogram in the main program: every block before it is
    // checked, whatever line names the program, and the blocks after it
    // are said never to run; a bar feeder's loop ending at it, a program
    // number after a colon, the lathe's plane and the tape's end are clean;
    // M02 ends a program as M30 does.
    {"lathe_main_program_m99", "lathe_main_program_m99", Machine::FanucLatheFaulty, 0},
    {"lathe_main_bare_o_m99", "lathe_main_bare_o_m99", Machine::FanucLatheFaulty, 0},
    {"lathe_bar_feeder_loop", "lathe_bar_feeder_loop", Machine::FanucLathe, 0},
    {"lathe_end_m02", "lathe_end_m02", Machine::FanucLathe, 0},
    // Program numbers after a colon: a subprogram ahead of the main program.
    {"lathe_colon_numbers", "lathe_colon_numbers", Machine::FanucLathe, 0},
    // A third of a short program's lines written wrong: faults of this
    // dialect, each on its line, not another control's program.
    {"lathe_faults_short", "lathe_faults_short", Machine::FanucLatheFaulty, 0},
    // Two tools at fixed speeds (the NC mode's simulation page is shown it).
    {"lathe_fixed_speed_two_tools", "lathe_fixed_speed_two_tools", Machine::FanucLathe, 0},
    // A G code the dialect does not know (G06 for G01 in a facing pass):
    // the control's alarm, an error, and no move from that block on, not a
    // rapid through the stock at the modal G00.
    {"lathe_unknown_g_code", "lathe_unknown_g_code", Machine::FanucLatheFaulty, 0},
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
    const bool shipped = c.machine == Machine::FanucLathe || c.machine == Machine::FanucLatheFaulty ||
                         c.machine == Machine::OtherControl || c.machine == Machine::FanucLatheCallL;
    std::string machine = shipped ? (tavotest::BinDir() / "FanucLathe.tfg").string()
                                  : fanuctest::WriteMachineData(work, c.machine != Machine::Mill);
    if (c.machine == Machine::LatheDwellP) {
        CMachineData data;
        ASSERT_TRUE(data.ReadFile(machine));
        data.FindNCWordById(mdid::W_DWELL)->SetAddress("P");
        ASSERT_TRUE(data.WriteFile(machine));
    }
    if (c.machine == Machine::FanucLatheCallL) {
        CMachineData data;
        ASSERT_TRUE(data.ReadFile(machine));
        data.FindNCWordById(mdid::W_SUBPROGRAM_CALL)->SetAddress("P");
        data.FindNCWordById(mdid::W_SUBPROGRAM_REPETITION)->SetAddress("L");
        machine = (work.path() / "FanucLatheCallL.tfg").string();
        ASSERT_TRUE(data.WriteFile(machine));
    }
    fanuctrace::PluginRunner plugin(fanuctest::PluginPath());
    ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    const std::string actual = fanuctrace::RunAndTrace(plugin, (dir / (std::string(c.program) + ".nc")).string(),
                                                       work.path().string(), machine, c.blockSkip);
    const std::string expected = tavotest::ReadText(dir / (std::string(c.trace) + ".txt"));
    EXPECT_EQ(expected, actual) << "trace of " << c.trace;
    if (c.machine == Machine::FanucLathe) {
        // Written for the dialect: no error and no warning.
        EXPECT_EQ(0u, actual.find("result 1\n")) << c.trace;
        EXPECT_NE(std::string::npos, actual.find("== Error.sim\n300\n301\n")) << c.trace;
    }
    if (c.machine == Machine::FanucLatheFaulty) {
        // Faults of the dialect's own words never make it another control's.
        EXPECT_EQ(0, fanuctest::CountLines(actual, "0 L0 kind=24 ")) << c.trace;
    }
    if (c.machine == Machine::OtherControl) {
        // Named once as another control's, and counted as an error.
        EXPECT_EQ(0u, actual.find("result -1\n")) << c.trace;
        EXPECT_EQ(1, fanuctest::CountLines(actual, "0 L0 kind=24 ")) << c.trace;
    }
}

// The shipped machine data of the lathe dialect, byte for byte.
TEST(FanucLatheData, ShippedFileIsThePreset)
{
    const auto shipped = tavotest::ReadBytes(tavotest::BinDir() / "FanucLathe.tfg");
    EXPECT_EQ(tavotest::ReadBytes(tavotest::DataDir() / "interpreter" / "FanucLathe.tfg"), shipped);
    CMachineData preset;
    preset.SetFanucLatheDefaults();
    EXPECT_EQ(preset.ToBytes(), shipped);
    EXPECT_EQ(CMachineData::kDefaultFileSize, shipped.size());

    // What the dialect's words mean with it.
    EXPECT_TRUE(preset.IsLathe());
    EXPECT_EQ("Fanuc lathe (G code system A)", preset.MachineName());
    const struct {
        const char* word;
        int gCode;   // id of the supported G code it selects, 0 none
    } codes[] = {{"G98", mdid::G_FEED_PER_MINUTE}, {"G99", mdid::G_FEED_PER_REVOLUTION},
                 {"G50", mdid::G_ABSOLUTE_ZERO},    {"G32", mdid::G_THREAD_CUTTING},
                 {"G28", mdid::G_REFERENCE_RETURN}, {"G04", mdid::G_DWELL},
                 {"G90", 0},                        {"G92", 0},
                 {"G94", 0}};
    for (const auto& c : codes) {
        const gmcode_record* g = preset.FindGCode(c.word);
        if (g && !g->supported)
            g = nullptr;
        EXPECT_EQ(c.gCode, g ? g->id : 0) << c.word;
    }
    for (const char* end : {"M30", "M02"}) {
        const gmcode_record* m = preset.FindMCode(end);
        ASSERT_NE(nullptr, m) << end;
        EXPECT_EQ(mdid::M_END_OF_PROGRAM, m->id) << end;
    }
    EXPECT_EQ(mdid::Z_STRAIGHT, preset.FindZezaCycle("G90")->id);
    EXPECT_EQ(mdid::Z_THREAD, preset.FindZezaCycle("G92")->id);
    EXPECT_EQ(mdid::Z_FACE, preset.FindZezaCycle("G94")->id);
    EXPECT_EQ("R", preset.GetZezaCycleThirdAddress(mdid::Z_TAPER));
    EXPECT_EQ(mdid::D_DEEP_DRILLING, preset.FindDrillCycle("G83")->id);
    EXPECT_EQ(nullptr, preset.FindDrillCycle("G81"));
    const ncword_record* dwell = preset.FindNCWord("P");
    ASSERT_NE(nullptr, dwell);
    EXPECT_EQ(mdid::W_DWELL, dwell->id);
    EXPECT_DOUBLE_EQ(0.001, dwell->factor);
}

INSTANTIATE_TEST_SUITE_P(Programs, FanucGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.trace; });

}  // namespace
