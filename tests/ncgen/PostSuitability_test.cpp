// A post-processor that cannot write a job is found out before the
// generation: the block kinds the job needs and the post lacks, named in one
// message. A machine data file (.tfg) holds no block formats at all.
#include <gtest/gtest.h>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLDwell.h"
#include "ncgen/GeneratorFixture.h"
#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/MachineFile.h"
#include "ncgen/generator/PostSuitability.h"

namespace ncgentest {

namespace gpt = ncgen::gpt;

namespace detail_PostSuitability_test {

// Rapid, feed, an arc, a dwell and a subprogram call with tool 1.
void BuildJob(GeneratorJob& job) {
    const int sub = job.AddSubprogram();
    JobOperation& op = job.AddOperation(1, "Rough");
    op.Speed(1200);
    op.Rapid(2.0, 20.0);
    op.Feed(-30.0, 20.0);
    auto arc = std::make_unique<CCLCircular>();
    arc->SetEndPoint(-32.0, 22.0, 0.0, CL_ABSOLUTE);
    arc->SetCentre(-30.0, 22.0, 0.0, CL_ABSOLUTE);
    arc->SetDirection(2);
    op.GetMainList().Append(std::move(arc));
    auto dwell = std::make_unique<CCLDwell>();
    dwell->SetDwellTime(0.5);
    op.GetMainList().Append(std::move(dwell));
    op.Call(sub, 1);
}

}  // namespace detail_PostSuitability_test

using namespace detail_PostSuitability_test;

TEST(PostSuitability, NamesTheTemplatesTheJobNeedsAndThePostLacks) {
    GeneratorJob job;
    BuildJob(job);
    // The fixture's machine has rapid and linear motions but no arc, no
    // dwell and no comment-free start of operation... as its templates say.
    std::vector<int> missing = ncgen::FindMissingBlockKinds(job.post, job.list);
    EXPECT_EQ(missing, (std::vector<int>{gpt::kTplCircular, gpt::kTplDwell}));
    job.post.m_post.SetTemplate(gpt::kTplCircular, "<#BLOCK_NUM> G02 <#X_COORD> <#Z_COORD>");
    job.post.m_post.SetTemplate(gpt::kTplDwell, "<#BLOCK_NUM> G04 <#DWELL_TIME>");
    EXPECT_TRUE(ncgen::FindMissingBlockKinds(job.post, job.list).empty());
    job.post.m_post.SetTemplate(gpt::kTplSubCall, "");
    missing = ncgen::FindMissingBlockKinds(job.post, job.list);
    EXPECT_EQ(missing, (std::vector<int>{gpt::kTplSubCall}));
    const std::string message = ncgen::MissingBlocksMessage("lathe.gpt", false, missing);
    EXPECT_NE(message.find("lathe.gpt"), std::string::npos) << message;
    EXPECT_NE(message.find("subprogram call"), std::string::npos) << message;
    // The check changes nothing the generation reads.
    EXPECT_EQ(job.post.m_state.operationType, 0);
    EXPECT_TRUE(job.messages.shown().empty());
}

// The job, the machine choice and the generation tell a machine's file
// kind by one rule.
TEST(PostSuitability, AMachineFileIsToldByItsExtensionWithoutRegardToCase) {
    using ncgen::MachineFileKind;
    const struct {
        const char* name;
        MachineFileKind kind;
    } cases[] = {
        {"FanucLathe.gpt", MachineFileKind::PostProcessor}, {"Lathe.GPT", MachineFileKind::PostProcessor},
        {"FanucLathe.tfg", MachineFileKind::MachineData},   {"Lathe.TFG", MachineFileKind::MachineData},
        {"Mill.mfg", MachineFileKind::MachineData},         {"part.tfg.old", MachineFileKind::Unknown},
        {"Lathe", MachineFileKind::Unknown},                {"", MachineFileKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ncgen::MachineFileKindOf(c.name), c.kind) << c.name;
        EXPECT_EQ(ncgen::IsMachineDataFile(c.name), c.kind == MachineFileKind::MachineData) << c.name;
    }
}

TEST(PostSuitability, AMachineDataFileHasNoBlockFormatsAndTheShippedPostHasThemAll) {
    GeneratorJob job;
    BuildJob(job);
    EXPECT_TRUE(ncgen::IsMachineDataFile("FanucLathe.tfg"));
    EXPECT_TRUE(ncgen::IsMachineDataFile("Lathe.TFG"));
    EXPECT_FALSE(ncgen::IsMachineDataFile("FanucLathe.gpt"));
    ncgen::CPostProcessor empty;
    const std::vector<int> missing = ncgen::FindMissingBlockKinds(empty, job.list);
    for (int kind : {gpt::kTplRapid, gpt::kTplLinear, gpt::kTplCircular, gpt::kTplDwell, gpt::kTplFirstToolChange,
                     gpt::kTplStartOfOperation, gpt::kTplSpindleSpeed, gpt::kTplSubCall, gpt::kTplProgramEnd})
        EXPECT_NE(std::find(missing.begin(), missing.end(), kind), missing.end()) << kind;
    const std::string message = ncgen::MissingBlocksMessage("FanucLathe.tfg", true, missing);
    EXPECT_NE(message.find("FanucLathe.tfg"), std::string::npos);
    EXPECT_NE(message.find("linear motion, rapid motion, circular motion"), std::string::npos) << message;
    ncgen::CPostProcessor fanuc;
    ncgen::SetFanucLathePost(fanuc);
    EXPECT_TRUE(ncgen::FindMissingBlockKinds(fanuc, job.list).empty());
}

}  // namespace ncgentest
