// The shipped post-processor of the Fanuc lathe dialect: the file in the
// installation source is what the engine's writer makes of it, and every
// block kind the generator can ask for has its template.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/PostProcessor.h"

namespace ncgentest {

namespace gpt = ncgen::gpt;

TEST(FanucLathePost, TheShippedFileIsTheWritersAndReadsBack) {
    tavotest::TempDir dir;
    ncgen::CPostProcessor written;
    ncgen::SetFanucLathePost(written);
    const auto path = dir.path() / "FanucLathe.gpt";
    ASSERT_EQ(written.WritePostFile(path.string()), 1);
    const auto shipped = tavotest::BinDir() / "gpost" / ncgen::kFanucLathePostFile;
    EXPECT_EQ(tavotest::ReadBytes(shipped), tavotest::ReadBytes(path));
    ncgen::CPostProcessor read;
    ASSERT_EQ(read.ReadPostFile(shipped.string()), 1);
    for (int t = 0; t < gpt::kTemplateCount; ++t) EXPECT_EQ(read.m_post.Template(t), written.m_post.Template(t)) << t;
}

// What the time study and the power graph read of the machine: its rapid
// rates and the time of a tool change, so that neither shows 0 minutes, and
// its power ratings, the same powers in kW and in hp, the half hour's the
// larger.
TEST(FanucLathePost, TheShippedMachineHasRapidRatesAToolChangeTimeAndPowerRatings) {
    ncgen::CPostProcessor read;
    ASSERT_EQ(read.ReadPostFile((tavotest::BinDir() / "gpost" / ncgen::kFanucLathePostFile).string()), 1);
    EXPECT_GT(read.m_post.F64(gpt::kRapidRate1), 0.0);
    EXPECT_GT(read.m_post.F64(gpt::kRapidRate2), 0.0);
    const double continuous = read.m_post.F64(gpt::kRatingContinuousKw);
    const double halfHour = read.m_post.F64(gpt::kRatingHalfHourKw);
    EXPECT_GT(continuous, 0.0);
    EXPECT_GT(halfHour, continuous);
    EXPECT_NEAR(read.m_post.F64(gpt::kRatingContinuousHp) * 0.7457, continuous, 1e-6);
    EXPECT_NEAR(read.m_post.F64(gpt::kRatingHalfHourHp) * 0.7457, halfHour, 1e-6);
    double minutes = 0.0;
    ASSERT_EQ(read.GetMiscFunctionTime(53006, minutes, 2), 1);
    EXPECT_NEAR(minutes * 60.0, 2.0, 1e-9);
}

TEST(FanucLathePost, EveryBlockKindTheGeneratorAsksForHasATemplate) {
    ncgen::CPostProcessor post;
    ncgen::SetFanucLathePost(post);
    // Only the feed rate block is left empty: the feed goes with its motion.
    for (int t = 0; t < gpt::kTemplateCount; ++t) {
        if (t == gpt::kTplFeedRate || t == gpt::kTplKept12 || t == gpt::kTplKept13 || t == gpt::kTplKept17) continue;
        EXPECT_FALSE(post.m_post.Template(t).empty()) << t;
    }
    // Each cycle data set has its first block, and every cycle that a job
    // can ask for is one of the dialect's.
    const char* codes[gpt::kCycleSetCount] = {"G71", "G72", "G71", "G72", "G73", "G70", "G75", "G74", "G76", "G83",
                                               "G74", "G83", "G83", "G85", "G84", "G84", "G83", "G83", "G83", "G83"};
    for (int set = 0; set < gpt::kCycleSetCount; ++set) {
        EXPECT_EQ(post.m_post.CycleText(set, gpt::kCycleCode, 10), codes[set]) << set;
    }
    for (int type : {ncgen::kOpThreading, ncgen::kOpDrilling, ncgen::kOpPeck, ncgen::kOpDeep, ncgen::kOpTapping,
                     ncgen::kOpReaming}) {
        post.m_state.operationType = type;
        post.m_state.toolHand = 1;
        EXPECT_EQ(post.HasCannedCycle(), 1) << type;
        std::string first, second;
        post.GetCycleBlockFormats(first, second);
        EXPECT_FALSE(first.empty()) << type;
    }
    // Roughing, grooving and finishing cycles only where the operation asks;
    // a boring bar's rapid retract has no cycle of the dialect (G85 feeds out).
    for (int type : {ncgen::kOpContourTurn, ncgen::kOpPlainTurn, ncgen::kOpAlongTurn, ncgen::kOpFinishTurn,
                     ncgen::kOpRadialGroove, ncgen::kOpCountersink, ncgen::kOpBoring}) {
        post.m_state.operationType = type;
        EXPECT_EQ(post.HasCannedCycle(), 0) << type;
    }
}

}  // namespace ncgentest
