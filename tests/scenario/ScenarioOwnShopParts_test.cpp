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
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "scenario/ui/ShopJobParts.h"
#include "shell/CTAVODoc.h"
#include "tools/model/CToolData.h"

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

