// A machinist opens the tube job the shop saved (a bore contour, two
// internal grooves and an internal thread after an outside contour) and
// writes its NC program with the shipped post: after each tool change the
// internal tools come to the bore in front of the tube's face and go in
// along the axis, never through the wall.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CTAVODoc.h"

using scenario::ScenarioApp;
using scenario::Startup;

TEST(ScenarioTubeApproach, TheInternalToolsOfTheTubeComeInAlongTheAxis)
{
    ScenarioApp app;
    const std::filesystem::path job = app.UserFolder() / "tube.tav";
    std::filesystem::copy_file(tavotest::DataDir() / "machining" / "shopjobs" / "tube.tav", job,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(job, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const std::string program = scenario::WriteNCProgram(app, app.UserFolder() / "tube.NC");
    std::vector<std::string> blocks;
    std::istringstream lines(program);
    for (std::string line; std::getline(lines, line);)
        blocks.push_back(line);
    // The first block that moves after each internal tool's change.
    for (const char* tool : {"T0202", "T0303", "T0404"}) {
        SCOPED_TRACE(tool);
        std::size_t at = 0;
        while (at < blocks.size() && blocks[at].find(tool) == std::string::npos)
            ++at;
        ASSERT_LT(at, blocks.size()) << program;
        std::size_t move = at + 1;
        while (move < blocks.size() && blocks[move].find(" Z") == std::string::npos)
            ++move;
        ASSERT_LT(move, blocks.size());
        const std::string z = blocks[move].substr(blocks[move].find(" Z") + 2);
        EXPECT_GE(std::stod(z), 1.0) << blocks[move] << "\n" << program;
    }
}
