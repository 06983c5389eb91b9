// The shop NC check finds what the walks through the program found wrong in
// NC programs written before their mends (the tube's internal tools through
// the wall, a face cut a millimetre into the tube, a plunge into the
// bushing's flange, the shaft's walls roughed to 0.5 where their allowance
// is 0.1, finishing passes under G41/G42 with elements too short for the
// nose, a V insert's flank past an undercut's wall), and a plain program
// on a bar passes it with its faces at size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ShopNCCheck.h"
#include "common/TestSupport.h"
#include "job/CJob.h"
#include "tools/model/CToolData.h"

namespace detail_ShopNCCheck_test {

namespace fs = std::filesystem;

// The fault of the line whose block starts with `block`, holding `text`.
bool FaultAt(const shopcheck::Result& result, const std::string& block, const std::string& text)
{
    for (const shopcheck::Fault& f : result.faults)
        if (f.block.rfind(block, 0) == 0 && f.text.find(text) != std::string::npos)
            return true;
    return false;
}

struct WalkCase {
    const char* job;
    const char* program;
    std::vector<shopcheck::SizeCheck> sizes;
    // Each fault expected: the block it names starts with the first text and
    // its description holds the second.
    std::vector<std::pair<std::string, std::string>> faults;
};

// A bar of diameter 40 from Z0 to Z-50 turned to diameter 30 over its first
// 20 mm by an external turning tool with an 80 degree insert.
shopcheck::Input PlainBar(const CToolData& tool, const std::string& finishX)
{
    shopcheck::Input in;
    in.stock = {{0.0, 0.0}, {0.0, 20.0}, {-50.0, 20.0}, {-50.0, 0.0}};
    in.part = {{0.0, 0.0}, {0.0, 15.0}, {-20.0, 15.0}, {-20.0, 20.0}, {-50.0, 20.0}, {-50.0, 0.0}};
    in.tools[1] = &tool;
    in.program = "%\nO0001\nN10 G21 G40 G99\nN20 T0101\nN30 (OD TURN)\nN40 G97 S1000 M03\nN50 G00 X44. Z2.\n"
                 "N60 X36.\nN70 G01 Z-19.9 F0.2\nN80 X42.\nN90 G00 Z2.\nN100 X" + finishX + "\nN110 G01 Z0.\n"
                 "N120 Z-20.\nN130 X42.\nN140 G00 X200. Z10.\nN150 M30\n%\n";
    in.sizes.push_back({"OD TURN", "", false, -1.0, -19.0, 0.0, 0.0, true, 0.03});
    return in;
}

}  // namespace detail_ShopNCCheck_test

TEST(ShopNCCheck, APlainTurnPassesAndAGougeARapidThroughStockAndAWrongSizeAreFound)
{
    using namespace detail_ShopNCCheck_test;
    // The shaft job's external turning tool (an 80 degree insert, R0.8).
    CJob shaft;
    ASSERT_TRUE(shaft.ReadJobFile((tavotest::DataDir() / "machining" / "shopjobs" / "shaft.tav").string()).Read());
    const CToolData* tool = shaft.Operations().FindTool(2);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->GetToolClass(), 20);
    {
        const shopcheck::Result clean = shopcheck::Check(PlainBar(*tool, "30."));
        EXPECT_EQ(clean.readError, "");
        EXPECT_GT(clean.moves, 8);
        EXPECT_TRUE(clean.faults.empty()) << clean.Report();
    }
    {
        const shopcheck::Result gouge = shopcheck::Check(PlainBar(*tool, "29."));
        EXPECT_TRUE(FaultAt(gouge, "N120", "move into the part: T1 insert 0.500 deep at X29.000")) << gouge.Report();
    }
    {
        // The finishing pass left at diameter 30.4: 0.2 over the part.
        const shopcheck::Result thick = shopcheck::Check(PlainBar(*tool, "30.4"));
        EXPECT_TRUE(FaultAt(thick, "N150", "the diameter at X30.000")) << thick.Report();
        EXPECT_TRUE(FaultAt(thick, "N150", "keeps 0.200 over the part where it is finished")) << thick.Report();
    }
    {
        shopcheck::Input rapid = PlainBar(*tool, "30.");
        rapid.program.replace(rapid.program.find("N90 G00 Z2."), 11, "N90 G00 X30.");
        const shopcheck::Result result = shopcheck::Check(rapid);
        EXPECT_TRUE(FaultAt(result, "N90", "rapid through stock not yet cut")) << result.Report();
    }
}

// The finishing pass of a 3 x 45 degree chamfer programmed on the part's
// outline: under G42 the nose finishes it to size; the same blocks with the
// nose uncompensated leave 0.33 on it (the nose's corner cuts short of a
// slope), and under G41 the nose runs on the wrong side, into the part.
TEST(ShopNCCheck, TheNoseUnderRadiusCompensationFollowsTheOutlineItIsProgrammedOn)
{
    using namespace detail_ShopNCCheck_test;
    CJob shaft;
    ASSERT_TRUE(shaft.ReadJobFile((tavotest::DataDir() / "machining" / "shopjobs" / "shaft.tav").string()).Read());
    const CToolData* tool = shaft.Operations().FindTool(2);
    ASSERT_NE(tool, nullptr);
    const auto program = [](const std::string& on, const std::string& off) {
        return "%\nO0001\nN10 G21 G40 G99\nN20 T0101\nN30 (OD TURN)\nN40 G97 S1000 M03\nN50 G00 X44. Z2.\n"
               "N60 X34.\nN70 G01 Z-19.5 F0.2\nN80 X42.\nN90 G00 Z2.\nN100 " + on + "G00 X24.\nN110 G01 Z0.\n"
               "N120 X30. Z-3.\nN130 Z-20.\nN140 X42.\nN150 " + off + "G00 X44. Z2.\nN160 G00 X200. Z10.\n"
               "N170 M30\n%\n";
    };
    shopcheck::Input in;
    in.stock = {{0.0, 0.0}, {0.0, 20.0}, {-50.0, 20.0}, {-50.0, 0.0}};
    in.part = {{0.0, 0.0}, {0.0, 12.0}, {-3.0, 15.0}, {-20.0, 15.0}, {-20.0, 20.0}, {-50.0, 20.0}, {-50.0, 0.0}};
    in.tools[1] = tool;
    in.sizes.push_back({"OD TURN", "", false, 0.0, -19.0, 0.0, 0.0, true, 0.03});

    in.program = program("G42 ", "G40 ");
    const shopcheck::Result compensated = shopcheck::Check(in);
    EXPECT_EQ(compensated.readError, "");
    EXPECT_TRUE(compensated.faults.empty()) << compensated.Report();

    in.program = program("", "");
    const shopcheck::Result plain = shopcheck::Check(in);
    EXPECT_TRUE(FaultAt(plain, "N170", "at X26.000 Z-1.000")) << plain.Report();
    EXPECT_TRUE(FaultAt(plain, "N170", "keeps 0.3")) << plain.Report();

    in.program = program("G41 ", "G40 ");
    const shopcheck::Result wrongSide = shopcheck::Check(in);
    EXPECT_TRUE(FaultAt(wrongSide, "N130", "move into the part: T1 insert 1.6")) << wrongSide.Report();
}

TEST(ShopNCCheck, TheWalksFaultsAreFoundInTheirOldPrograms)
{
    using namespace detail_ShopNCCheck_test;
    shopcheck::SizeCheck shaftWalls{"CONTOUR TURN", "G42", false, -26.0, -87.0, 0.5, 0.1, false, 0.03};
    // The finishing pass that leaves a shoulder out of square.
    shopcheck::SizeCheck dxfFinish{"CONTOUR TURN", "", false, -2.0, -57.0, 0.0, 0.0, true, 0.03};
    shopcheck::SizeCheck recessFinish{"CONTOUR TURN", "", false, 0.0, -15.0, 0.0, 0.0, true, 0.03};
    const std::vector<WalkCase> cases = {
        {"tube.tav",
         "tube.NC",
         {},
         {{"N420", "move into the part: T2"},
          {"N420", "first move after the tool change goes through stock"},
          // The circlip groove's leaned wall under G41, 0.33 long.
          {"N870", "G41: T2's nose (R0.400) cannot follow the element ending at X24.000 Z-34.500"}}},
        // The undercut under G42: its bottom 0.17 long between the leaned
        // walls, and the insert's flank past the undercut's back wall. The
        // diameter left over size at the front (the pass leaned down from
        // the bar's end) is found by the size check.
        {"recess-v-insert.tav",
         "recess-v-insert.NC",
         {recessFinish},
         {{"N720", "G42: T1's nose (R0.400) cannot follow the element ending at X37.000 Z-50.684"},
          {"N730", "move into the part: T1 insert 0.2"},
          {"", "the diameter at X40.000 Z-0.6"}}},
        {"tube.tav", "tube-face.NC", {}, {{"N140", "move into the part: T1 insert 0.99"}}},
        {"bushing.tav", "bushing.NC", {}, {{"N330", "move into the part: T2"}}},
        {"shaft.tav",
         "shaft.NC",
         {shaftWalls},
         {{"N640", "the face at X3"}, {"N640", "its allowance is 0.100"}}},
        {"dxf-shaft.tav", "dxf-shaft.NC", {dxfFinish}, {{"N550", "the face at X3"}, {"N550", "keeps 0.0"}}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.program);
        const fs::path folder = tavotest::DataDir() / "machining" / "shopjobs";
        CJob job;
        ASSERT_TRUE(job.ReadJobFile((folder / c.job).string()).Read());
        shopcheck::Input in;
        ASSERT_EQ(shopcheck::FillFromJob(in, job.Drawing(), job.Operations()), "");
        in.program = tavotest::ReadText(folder / "walks" / c.program);
        in.sizes = c.sizes;
        const shopcheck::Result result = shopcheck::Check(in);
        ASSERT_EQ(result.readError, "");
        for (const auto& [block, text] : c.faults)
            EXPECT_TRUE(FaultAt(result, block, text)) << block << ": " << text << "\n" << result.Report();
    }
}

// The spindle as the control follows it: a feed, a cycle or a thread while
// it stands is found on its block, with what stopped it (nothing started
// it, M05, an S of 0); a tool change leaves it turning, and a subprogram
// runs in the state its call finds.
TEST(ShopNCCheck, AFeedACycleOrAThreadWithTheSpindleStoppedIsFound)
{
    using namespace detail_ShopNCCheck_test;
    CJob shaft;
    ASSERT_TRUE(shaft.ReadJobFile((tavotest::DataDir() / "machining" / "shopjobs" / "shaft.tav").string()).Read());
    const CToolData* tool = shaft.Operations().FindTool(2);
    ASSERT_NE(tool, nullptr);
    const auto edited = [](std::string program, const std::string& block, const std::string& by) {
        const std::size_t at = program.find(block);
        EXPECT_NE(at, std::string::npos) << block;
        return at == std::string::npos ? program : program.replace(at, block.size(), by);
    };
    const std::string body = "O0002\nN10 G00 X44. Z-5.\nN20 G01 X40. F0.2\nN30 G00 X44.\nM99\n%\n";
    struct SpindleCase {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edits;
        // The fault's block and a part of its text; none: no spindle fault.
        const char* block;
        const char* text;
    };
    const std::vector<SpindleCase> cases = {
        {"started before the first cut", {}, nullptr, nullptr},
        {"started after the first cut",
         {{"N40 G97 S1000 M03\n", ""}, {"N80 X42.\n", "N75 G97 S1000 M03\nN80 X42.\n"}},
         "N70",
         "a feed block with the spindle stopped (no M03 or M04 has started it)"},
        {"stopped by M05", {{"N100 X30.\n", "N95 M05\nN100 X30.\n"}}, "N110", "stopped by M05 on line 12"},
        {"no speed", {{"N40 G97 S1000 M03", "N40 G97 S0 M03"}}, "N70", "no speed above 0 (S) is in force"},
        {"a tool change", {{"N100 X30.\n", "N95 T0101\nN100 X30.\n"}}, nullptr, nullptr},
        {"a turning cycle", {{"N100 X30.\n", "N95 M05\nN97 G71 U1. R0.5\nN100 X30.\n"}}, "N97",
         "a cycle block with the spindle stopped"},
        {"a thread", {{"N100 X30.\n", "N95 M05\nN97 G32 Z-10. F1.5\nN100 X30.\n"}}, "N97",
         "a thread block with the spindle stopped"},
        {"a subprogram called turning", {{"N150 M30\n%\n", "N145 M98 P0002\nN150 M30\n" + body}}, nullptr, nullptr},
        {"a subprogram called stopped", {{"N150 M30\n%\n", "N143 M05\nN145 M98 P0002\nN150 M30\n" + body}}, "N20",
         "a feed block with the spindle stopped (stopped by M05 on line 17), in the subprogram called on line 18"},
    };
    for (const SpindleCase& c : cases) {
        SCOPED_TRACE(c.name);
        shopcheck::Input in = PlainBar(*tool, "30.");
        for (const auto& [block, by] : c.edits)
            in.program = edited(in.program, block, by);
        const shopcheck::Result result = shopcheck::Check(in);
        if (c.block == nullptr)
            EXPECT_FALSE(result.Has("spindle stopped")) << result.Report() << in.program;
        else
            EXPECT_TRUE(FaultAt(result, c.block, c.text)) << result.Report() << in.program;
    }
}
