// Shop jobs as the program saved them (made through its menus), written
// through the shipped post: a tube's internal operations come to their
// start from the tool change position along the axis, never through the
// wall; a contour over a flange and down the body behind it leans off the
// flange's corner where the insert cannot go down its back face, and is
// written.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "job/CJob.h"
#include "job/NCProgramPipeline.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachPlainZeza.h"
#include "platform/base/MessageService.h"

namespace detail_ShopJobApproach_test {

NCGenerationOptions Options()
{
    NCGenerationOptions options;
    options.numbering.programNumber = "1234";
    options.numbering.firstBlock = 10;
    options.numbering.blockIncrement = 10;
    options.numbering.firstSubprogram = 1;
    options.numbering.subprogramIncrement = 1;
    options.postProcessorFile = (tavotest::BinDir() / "gpost" / "FanucLathe.gpt").string();
    return options;
}

struct ShopJob {
    platform::ScopedRecordingMessages messages;
    CJob job;
    explicit ShopJob(const char* name)
    {
        RegisterJobClasses();
        const auto path = tavotest::DataDir() / "machining" / "shopjobs" / name;
        EXPECT_TRUE(job.ReadJobFile(path.string()).Read()) << path;
    }
    CMachContourZeza* Contour(const std::string& name)
    {
        for (const auto& item : job.Operations().GetSequence())
            if (auto* op = dynamic_cast<CMachContourZeza*>(item.get()); op != nullptr && op->GetName() == name)
                return op;
        return nullptr;
    }
    std::string Report(const NCGenerationResult& result) const
    {
        std::string all;
        for (const auto& line : result.report)
            all += line + "\n";
        return all;
    }
};

// The block's word for the letter ("" when it has none), without the letter.
std::string Word(const std::string& block, char letter)
{
    std::istringstream in(block);
    std::string word;
    while (in >> word)
        if (word.size() > 1 && word[0] == letter)
            return word.substr(1);
    return "";
}

}  // namespace detail_ShopJobApproach_test

using namespace detail_ShopJobApproach_test;

// Tube blank Ø60/Ø20 from Z1; a bore contour, two internal grooves and an
// internal thread, each with its own tool. After each tool change (X200
// Z10) the first motion of the bore bar, the groove blade and the thread
// tool stays in front of the tube's face (Z1), and the tool goes in along
// the axis inside the bore: it came straight through the wall before
// (G01 X19.96 Z-60., G00 X16. Z-18., G00 X16. Z-16.).
TEST(ShopJobApproach, TheTubesInternalToolsComeInAlongTheAxis)
{
    ShopJob tube("tube.tav");
    NCGenerationResult result = GenerateNCProgram(tube.job, Options());
    ASSERT_EQ(result.status, NCGenerationResult::OK) << tube.Report(result);

    std::vector<std::string> blocks;
    std::istringstream lines(result.programText);
    for (std::string line; std::getline(lines, line);)
        blocks.push_back(line);
    struct Entry {
        const char* tool;
        std::vector<std::string> moves;  // the first motions after the tool change, X and Z
    };
    const Entry entries[] = {
        {"T0202", {"X16. Z3."}},
        {"T0303", {"X20. Z5.", "X20. Z-19."}},
        {"T0404", {"X24.4 Z5.", "X24.4 Z-16."}},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.tool);
        std::size_t at = 0;
        while (at < blocks.size() && blocks[at].find(e.tool) == std::string::npos)
            ++at;
        ASSERT_LT(at, blocks.size()) << result.programText;
        std::vector<std::string> moves;
        double lastX = 200.0;
        for (std::size_t i = at + 1; i < blocks.size() && moves.size() < e.moves.size(); ++i) {
            const std::string x = Word(blocks[i], 'X'), z = Word(blocks[i], 'Z');
            if (z.empty())
                continue;
            moves.push_back("X" + (x.empty() ? std::string() : x) + " Z" + z);
            // Until the tool is inside the bore's diameter it stays in front
            // of the face.
            if (!x.empty())
                lastX = std::stod(x);
            if (moves.size() == 1) {
                EXPECT_GE(std::stod(z), 1.0) << blocks[i];
            }
        }
        EXPECT_LE(lastX, 30.0);
        EXPECT_EQ(moves, e.moves) << result.programText;
    }
}

// Bushing: the OD contour runs over the flange Ø80 (Z0 to Z-12) and on down
// the body behind it, in a casting whose flange stands to Z-14. The V
// insert's trailing edge cannot go down the flange's back face, so the
// prevention leans the profile off the flange's corner; that line leaves
// the stock at Z-14 X77.29 and comes back to it on the body. The stock's
// face stood in for it there, the levels ran down that face beside the
// flange, and the operation was refused ("would cut 3.818 deep into the
// part at Z-12.000 X80.000"), so no program was written. The levels now
// end on the leaned line: the program is written, no block of the contour
// comes down the stock's face below the line, and the operation says what
// it leaves behind the flange.
TEST(ShopJobApproach, TheBushingsContourBehindTheFlangeIsWritten)
{
    ShopJob bushing("bushing.tav");
    NCGenerationResult result = GenerateNCProgram(bushing.job, Options());
    ASSERT_EQ(result.status, NCGenerationResult::OK) << bushing.Report(result);
    const CMachContourZeza* od = bushing.Contour("OD contour");
    ASSERT_NE(od, nullptr);
    EXPECT_NE(od->GetGenerationWarning().find("leaves up to 2.828 of material at Z-12.000 X60.000"),
              std::string::npos)
        << od->GetGenerationWarning();
    const std::string& text = result.programText;
    const std::size_t from = text.find("(OD CONTOUR)");
    ASSERT_NE(from, std::string::npos) << text;
    std::istringstream lines(text.substr(from, text.find('(', from + 1) - from));
    int moves = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string x = Word(line, 'X'), z = Word(line, 'Z');
        if (x.empty() && z.empty())
            continue;
        ++moves;
        if (!z.empty() && std::fabs(std::stod(z) + 14.0) < 1e-6 && !x.empty()) {
            EXPECT_GT(std::stod(x), 77.2) << line;
        }
    }
    EXPECT_GT(moves, 20) << text;
}

// The tube's plain face picked from the blank's corner (Ø60 Z1) to Ø20 Z0,
// which the command takes on the blank's bore at its face (Ø20 Z1), or
// with that end on the part: the region's corner at Z0 on the blank's
// bore lies off the part, and the bore nearest it ends at the chamfer's
// foot at Z-1. The area reached down to it: a second level ran across the
// whole face at Z-1 (X64. Z-1. / G01 X18.), with a warning to switch on a
// gouge prevention plain facing does not have. The face stops at Z0 and
// the program is written.
TEST(ShopJobApproach, APlainFacePickedOnTheTubeStopsAtItsFace)
{
    struct Pick {
        const char* what;
        rxyzcoord_record start;
        int startOnPart;
    };
    const Pick picks[] = {
        {"both ends on the blank", {1, 10, 0}, 0},
        {"the inner end on the part", {0, 10, 0}, 1},
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.what);
        ShopJob tube("tube.tav");
        auto* face = dynamic_cast<CMachPlainZeza*>(tube.Contour("Plain face"));
        ASSERT_NE(face, nullptr);
        face->m_StartPoint = pick.start;
        face->m_EndPoint = {1, 30, 0};
        face->m_CornerPoint = {0, 10, 0};
        face->m_nStartOnPart = pick.startOnPart;
        face->m_nEndOnPart = 0;
        face->SetValidationState(1);
        NCGenerationResult result = GenerateNCProgram(tube.job, Options());
        ASSERT_EQ(result.status, NCGenerationResult::OK) << tube.Report(result);
        EXPECT_EQ(tube.Report(result).find("Gouge prevention"), std::string::npos) << tube.Report(result);
        // The face's blocks, up to the next operation: none below Z0.
        const std::string& text = result.programText;
        const std::size_t from = text.find("(PLAIN FACE)"), to = text.find("(CONTOUR TURN)");
        ASSERT_NE(from, std::string::npos) << text;
        ASSERT_NE(to, std::string::npos) << text;
        std::istringstream lines(text.substr(from, to - from));
        for (std::string line; std::getline(lines, line);) {
            const std::string z = Word(line, 'Z');
            if (!z.empty()) {
                EXPECT_GE(std::stod(z), 0.0) << line;
            }
        }
    }
}
