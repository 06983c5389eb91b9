// Three shop parts of our own, each built through the menus and dialogs as
// a machinist builds it (a stepped bore with an internal groove and an
// internal thread from a tube, a flanged bushing from a casting, a face
// groove in a disc from a bar): every operation is taken, and the NC
// program written with the shipped post changes to each tool and cuts the
// part's sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "job/CJob.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/ClearanceId.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "scenario/ui/ShopJobParts.h"
#include "shell/CTAVODoc.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioownshopparts {

struct ShopPart {
    const char* name;
    void (*build)(ScenarioApp&);
    std::size_t operations;
    // Blocks the program must hold: the words of each, in any order
    // within the block (a size the part is cut to, a cycle to its size).
    std::vector<std::vector<std::string>> blocks;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The words of a block: letters with their numbers, split at spaces.
std::vector<std::string> Words(const std::string& block)
{
    std::vector<std::string> words;
    std::istringstream in(block);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool HasBlockWith(const std::vector<std::string>& program, const std::vector<std::string>& wanted)
{
    for (const std::string& line : program) {
        const std::vector<std::string> words = Words(line);
        bool all = true;
        for (const std::string& w : wanted)
            all = all && std::find(words.begin(), words.end(), w) != words.end();
        if (all)
            return true;
    }
    return false;
}

const std::vector<ShopPart>& ShopParts()
{
    static const std::vector<ShopPart> parts = {
        // The face at Z0 from the tube's outside to the thread's chamfer,
        // the outside Ø60, the bore's finishing pass down its steps to Ø26,
        // the groove to Ø36 and the relief to Ø37 from the bore, the thread
        // M36 x 1.5 to its major diameter.
        {"SteppedBore",
         scenario::shopjobs::BuildSteppedBore,
         6,
         {{"X68.", "Z0."},
          {"G01", "X36.376"},
          {"X60.", "Z-40."},
          {"X34.376", "Z-16."},
          {"X32.", "Z-25."},
          {"X26.", "Z-40."},
          {"G01", "X36."},
          {"G01", "X37."},
          {"G76", "X36.", "P812", "F1.5"}}},
        // The face at Z0 from the casting's body to its cored bore, the body
        // Ø50 to the flange's face at Z-33, the flange Ø80 to the part's
        // end, the bore Ø30 through.
        {"FlangedBushingFromCasting",
         scenario::shopjobs::BuildFlangedBushingFromCasting,
         3,
         {{"X59.", "Z0."}, {"G01", "X32."}, {"X48.", "Z0."}, {"X50.", "Z-33."}, {"X80.", "Z-45."},
          {"X30.", "Z-45."}}},
        // The face at Z0 from the bar, the outside Ø80, the groove 4 deep at both its
        // walls (the tool's outer corner at Ø52 and its inner at Ø40).
        {"FaceGroove",
         scenario::shopjobs::BuildFaceGroove,
         3,
         {{"X88.", "Z0."}, {"X78.", "Z0."}, {"X80.", "Z-30."}, {"G01", "X52.", "Z-4."}, {"G01", "X50.", "Z-4."}}},
    };
    return parts;
}

}  // namespace detail_scenarioownshopparts

namespace sosp = detail_scenarioownshopparts;

class ScenarioOwnShopParts : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ScenarioOwnShopParts, IsBuiltThroughTheMenusAndItsNCCutsItsSizes)
{
    const sosp::ShopPart& part = sosp::ShopParts()[GetParam()];
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(part.build(app));
    EXPECT_EQ(app.Doc()->Job().Operations().GetSequence().size(), part.operations);
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / (std::string(part.name) + ".nc"));
    const std::vector<std::string> lines = sosp::Lines(program);
    EXPECT_NE(program.find("M30"), std::string::npos) << program;
    for (const auto& tool : app.Doc()->Job().Operations().GetTools()) {
        char word[16];
        std::snprintf(word, sizeof word, "T%02d%02d", tool->nToolNumber, tool->nToolNumber);
        EXPECT_NE(program.find(word), std::string::npos) << "no " << word << " for " << tool->strToolId;
    }
    for (const auto& block : part.blocks)
        EXPECT_TRUE(sosp::HasBlockWith(lines, block)) << "no block with " << ::testing::PrintToString(block) << " in\n"
                                                       << program;
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioOwnShopParts, ::testing::Range<std::size_t>(0, 3),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(sosp::ShopParts()[info.param].name);
                         });


// The stepped bore with the work set-up's Clearance ID left at its default
// of 0: the internal tools took their default approach via the Clearance ID
// and ended at it, on the axis, where the boring bar's body stood about 2
// in the tube's wall across the axis. Each internal operation now keeps its
// tool where the body clears that wall (the tube's bore Ø22) and says so
// when it is made; the part is cut to the same sizes.
TEST(ScenarioOwnShopParts, AtTheDefaultClearanceIdTheInternalToolsKeepTheirBodiesOutOfTheFarWall)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    ASSERT_NO_FATAL_FAILURE(scenario::shopjobs::BuildSteppedBoreAtDefaultClearanceId(app));
    EXPECT_EQ(app.Doc()->Job().WorkSetUp().m_dClearanceId, 0.0);
    EXPECT_TRUE(app.MessageShown("is too small for the tool of operation")) << ::testing::PrintToString(app.Messages());
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / "SteppedBoreAtClearanceId0.nc");
    const std::vector<std::string> lines = sosp::Lines(program);
    for (const auto& block : sosp::ShopParts()[0].blocks)
        EXPECT_TRUE(sosp::HasBlockWith(lines, block)) << "no block with " << ::testing::PrintToString(block) << " in\n"
                                                       << program;
    // Every X an internal tool is sent to, from its tool change to the next,
    // leaves its body (as far below the tip as the tool's outline reaches)
    // inside the bore's radius of 11 across the axis.
    const double wall = 11.0;
    for (const auto& tool : app.Doc()->Job().Operations().GetTools()) {
        const int cls = tool->GetToolClass();
        if (cls != toolclass::kInternalTurning && cls != toolclass::kInternalGroove &&
            cls != toolclass::kInternalThread)
            continue;
        const double reach = turning_ops::ToolReachBelowTip(*tool, tool->nTurretPosition);
        ASSERT_GT(reach, 0.0) << tool->strToolId;
        char word[16];
        std::snprintf(word, sizeof word, "T%02d%02d", tool->nToolNumber, tool->nToolNumber);
        bool mine = false;
        for (const std::string& line : lines) {
            const std::vector<std::string> words = sosp::Words(line);
            for (const std::string& w : words)
                if (w.size() > 1 && w[0] == 'T')
                    mine = w == word;
            if (!mine)
                continue;
            for (const std::string& w : words) {
                if (w.size() > 1 && w[0] == 'X') {
                    EXPECT_GE(std::stod(w.substr(1)) / 2.0 - reach, -wall + 1e-3)
                        << tool->strToolId << " reaching " << reach << " below its tip: " << line << "\n" << program;
                }
            }
        }
    }
}
