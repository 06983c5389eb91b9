// The NC program of a job without any window: a reference job saved as a
// job file and opened again runs through the pipeline to the golden program
// of the closed loop, byte for byte; the questions of a generation reach
// the caller's decisions and their answers hold; a post-processor that is
// missing or damaged gives a status and no text; a script's generation,
// whole or one sequence item per call, writes what the generator alone
// writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/GoldenTrace.h"
#include "common/ReferenceJobs.h"
#include "common/TestSupport.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "job/NCProgramPipeline.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "job/JobToolpaths.h"
#include "ncgen/engine/NCGenerationDecisions.h"
#include "ncgen/engine/PostData.h"
#include "ncgen/engine/PostProcessor.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace detail_NCProgramPipeline_test {

namespace fs = std::filesystem;

fs::path ShippedPost() { return tavotest::BinDir() / "gpost" / "FanucLathe.gpt"; }

NCGenerationOptions Options(const fs::path& post) {
    NCGenerationOptions options;
    options.numbering.programNumber = "1234";
    options.numbering.firstBlock = 10;
    options.numbering.blockIncrement = 10;
    options.numbering.firstSubprogram = 1;
    options.numbering.subprogramIncrement = 1;
    options.postProcessorFile = post.string();
    return options;
}

// A job as the program leaves it on disk: the reference job built and
// committed, written as a job file and read into a job of its own.
struct OpenedJob {
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    CJob job;

    explicit OpenedJob(const referencejobs::ReferenceJobRow& row) {
        RegisterJobClasses();
        CJob built;
        referencejobs::JobTarget target{built.Drawing(), built.WorkSetUp(), built.Operations()};
        referencejobs::BuildReferenceJobInto(row, target);
        // The blank as drawn stays in the job, apart from the stock the
        // operations leave: a job read back starts its operations from it.
        SetGeometryTolerance(0.001);
        std::unique_ptr<CTavEntity> stock = built.Drawing().GetBlankContour()->Clone();
        stock->SetId(CEntityList::RESERVED_BLANK_ID);
        built.Drawing().Append(std::move(stock));
        EXPECT_EQ(referencejobs::PrepareForNCOutput(target), 1) << row.name;
        const std::string path = (dir.path() / (std::string(row.name) + ".tav")).string();
        EXPECT_EQ(built.WriteJobFile(path).status, JobFileResult::OK) << row.name;
        EXPECT_EQ(job.ReadJobFile(path).status, JobFileResult::OK) << row.name;
    }
};

// Answers each question as told and counts the times each was put.
class CountingDecisions : public ncgen::NCGenerationDecisions {
public:
    explicit CountingDecisions(bool answer) : answer_(answer) {}
    bool WriteLongLine(int) override { return Put("long line"); }
    bool ContinuePastBlockLimit() override { return Put("block limit"); }
    bool ContinuePastCharacterLimit() override { return Put("character limit"); }
    bool LeaveOutRecordWithoutFormat(unsigned) override { return Put("no format"); }
    bool WriteToolOutsideTurret(int, bool above) override { return Put(above ? "tool above" : "tool below"); }
    std::map<std::string, int> asked;

private:
    bool Put(const char* question) {
        ++asked[question];
        return answer_;
    }
    bool answer_;
};

}  // namespace detail_NCProgramPipeline_test

using namespace detail_NCProgramPipeline_test;

class NCProgramPipeline : public ::testing::TestWithParam<std::size_t> {};

TEST_P(NCProgramPipeline, AnOpenedJobGivesTheGoldenProgram) {
    const referencejobs::ReferenceJobRow& row = referencejobs::ReferenceJobTable()[GetParam()];
    OpenedJob opened(row);
    const NCGenerationResult result = GenerateNCProgram(opened.job, Options(ShippedPost()));
    ASSERT_EQ(result.status, NCGenerationResult::OK) << ::testing::PrintToString(result.report);
    EXPECT_TRUE(result.report.empty()) << ::testing::PrintToString(result.report);
    EXPECT_TRUE(opened.messages->shown().empty()) << opened.messages->shown().front().text;
    EXPECT_TRUE(tavotest::MatchesGoldenFile(result.programText,
                                            fs::path("ncgen/closedloop") / (std::string(row.name) + ".NC")));
    // The shipped post writes the subprograms into the main program.
    EXPECT_TRUE(result.subprogramTexts.empty());
}

INSTANTIATE_TEST_SUITE_P(ReferenceJobs, NCProgramPipeline,
                         ::testing::Range<std::size_t>(0, referencejobs::ReferenceJobTable().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(referencejobs::ReferenceJobTable()[info.param].name);
                         });

// The whole jobs beside the table (the sweep's documents): each operation
// kind of the shaft and each hole kind of the bar writes its cycle.
TEST(NCProgramPipelineWholeJobs, EveryOperationOfTheShaftAndTheHolesIsWritten) {
    struct Case {
        const referencejobs::ReferenceJobRow& row;
        std::vector<const char*> words;
    } cases[] = {
        {referencejobs::TurnedShaftJob(), {"G76", "T0101", "T0202", "T0303", "T0404", "T0505", "M30"}},
        {referencejobs::HolesAndSubprogramJob(),
         {"T0606", "T0707", "T0808", "T0909", "T1010", "T1111", "T1212", "T1313", "T0303", "M98", "M30"}},
    };
    for (const Case& c : cases) {
        OpenedJob opened(c.row);
        const NCGenerationResult result = GenerateNCProgram(opened.job, Options(ShippedPost()));
        ASSERT_EQ(result.status, NCGenerationResult::OK) << c.row.name << ::testing::PrintToString(result.report);
        EXPECT_TRUE(opened.messages->shown().empty()) << c.row.name << ": " << opened.messages->shown().front().text;
        for (const char* word : c.words)
            EXPECT_NE(result.programText.find(word), std::string::npos) << c.row.name << " writes no " << word << ":\n"
                                                                         << result.programText;
    }
}

// The shipped post with one limit of the machine made small: every question
// is put to the decisions; Yes writes on, No stops the run without text.
TEST(NCProgramPipelineDecisions, LimitsAskTheDecisionsAndTheAnswerHolds) {
    struct Case {
        const char* what;
        void (*limit)(ncgen::PostData&);
        const char* question;
        bool yesKeepsGolden;  // the program written after Yes is the golden one
    } cases[] = {
        {"line length", [](ncgen::PostData& p) { p.SetI16(ncgen::gpt::kMaxLineChars, 8); }, "long line", true},
        {"block count", [](ncgen::PostData& p) { p.SetI32(ncgen::gpt::kMaxBlockNumber, 5); }, "block limit", false},
        {"file size", [](ncgen::PostData& p) { p.SetI32(ncgen::gpt::kMaxFileChars, 40); }, "character limit", true},
        {"turret's largest tool", [](ncgen::PostData& p) { p.SetI16(ncgen::gpt::kRearToolMax, 0); }, "tool above",
         true},
    };
    const referencejobs::ReferenceJobRow& row = referencejobs::ReferenceJobTable().front();
    const fs::path golden = fs::path("ncgen/closedloop") / (std::string(row.name) + ".NC");
    for (const Case& c : cases) {
        OpenedJob opened(row);
        ncgen::CPostProcessor post;
        ASSERT_TRUE(post.ReadPostFile(ShippedPost().string()));
        c.limit(post.m_post);
        const fs::path limited = opened.dir / "limited.gpt";
        ASSERT_TRUE(post.WritePostFile(limited.string()));

        CountingDecisions yes(true);
        NCGenerationOptions options = Options(limited);
        options.decisions = &yes;
        const NCGenerationResult written = GenerateNCProgram(opened.job, options);
        EXPECT_EQ(written.status, NCGenerationResult::OK) << c.what;
        EXPECT_GE(yes.asked[c.question], 1) << c.what;
        EXPECT_EQ(yes.asked.size(), 1u) << c.what;
        EXPECT_FALSE(written.report.empty()) << c.what;  // the question and its answer
        if (c.yesKeepsGolden) {
            EXPECT_TRUE(tavotest::MatchesGoldenFile(written.programText, golden)) << c.what;
        }

        CountingDecisions no(false);
        options.decisions = &no;
        const NCGenerationResult declined = GenerateNCProgram(opened.job, options);
        EXPECT_EQ(declined.status, NCGenerationResult::DECLINED) << c.what;
        EXPECT_EQ(no.asked[c.question], 1) << c.what;
        EXPECT_TRUE(declined.programText.empty()) << c.what;

        // Without decisions a run answers No.
        options.decisions = nullptr;
        EXPECT_EQ(GenerateNCProgram(opened.job, options).status, NCGenerationResult::DECLINED) << c.what;
        EXPECT_TRUE(opened.messages->shown().empty()) << c.what << ": " << opened.messages->shown().front().text;
    }
}

TEST(NCProgramPipelineDecisions, AMissingOrDamagedPostGivesAStatusAndNoText) {
    OpenedJob opened(referencejobs::ReferenceJobTable().front());
    const fs::path damaged = opened.dir / "damaged.gpt";
    std::ofstream(damaged, std::ios::binary) << "not a post-processor";
    const fs::path cut = opened.dir / "cut.gpt";
    {
        const std::string whole = tavotest::ReadText(ShippedPost());
        std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    }
    struct Case {
        const char* what;
        fs::path post;
        NCGenerationResult::Status status;
    } cases[] = {
        {"missing file", opened.dir / "none.gpt", NCGenerationResult::POST_UNREADABLE},
        {"not a post-processor", damaged, NCGenerationResult::POST_UNREADABLE},
        {"cut short", cut, NCGenerationResult::POST_UNREADABLE},
        {"no file and no machine", fs::path(), NCGenerationResult::NO_MACHINE},
    };
    for (const Case& c : cases) {
        const NCGenerationResult result = GenerateNCProgram(opened.job, Options(c.post));
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(result.programText.empty()) << c.what;
        EXPECT_FALSE(result.report.empty()) << c.what;
    }
    // A machine whose file is machine data cannot write programs at all.
    opened.job.SetMachineSelected(1);
    opened.job.SetMachineFile("FanucLathe.tfg");
    const NCGenerationResult result = GenerateNCProgram(opened.job, Options(fs::path()));
    EXPECT_EQ(result.status, NCGenerationResult::POST_CANNOT_SERVE);
    EXPECT_TRUE(result.programText.empty());
}

namespace detail_NCProgramPipeline_test {

// Counts what a generation shows of its progress.
class CountingProgress : public ncgen::GenerationHost {
public:
    void ShowOperationName(const std::string&) override { ++operations; }
    void ShowToolId(const std::string&) override {}
    void ShowBlockCount(int) override {}
    void AddSubprogramFile(const std::string&) override {}
    int operations = 0;
};

}  // namespace detail_NCProgramPipeline_test

// The halves the program's command runs with windows between them: the job's
// post-processor as it stands (not read again), and a generator of the
// caller's that keeps its progress host; together they give the golden text.
TEST(NCProgramPipelineHalves, ThePostAsLoadedAndTheCallersGeneratorGiveTheGoldenProgram)
{
    const referencejobs::ReferenceJobRow& row = referencejobs::ReferenceJobTable().front();
    OpenedJob opened(row);
    ASSERT_TRUE(opened.job.PostProcessor().ReadPostFile(ShippedPost().string()));
    opened.job.SetMachineSelected(1);
    opened.job.SetMachineFile("not read.gpt");
    NCGenerationOptions options = Options(fs::path());
    options.postAsLoaded = true;
    ncgen::CNCProgramGenerator generator;
    CountingProgress progress;
    generator.SetHost(&progress);
    options.generator = &generator;
    ASSERT_EQ(PrepareNCProgram(opened.job, options).status, NCGenerationResult::OK);
    const NCGenerationResult written = WriteNCProgram(opened.job, options);
    ASSERT_EQ(written.status, NCGenerationResult::OK) << ::testing::PrintToString(written.report);
    EXPECT_TRUE(tavotest::MatchesGoldenFile(written.programText,
                                            fs::path("ncgen/closedloop") / (std::string(row.name) + ".NC")));
    EXPECT_GT(progress.operations, 0);

    // A post changed in the job is the one checked.
    opened.job.PostProcessor().m_post.SetTemplate(ncgen::gpt::kTplCircular, "");
    const NCGenerationResult prepared = PrepareNCProgram(opened.job, options);
    EXPECT_EQ(prepared.status, NCGenerationResult::POST_CANNOT_SERVE);
    EXPECT_NE(prepared.report.back().find("not read.gpt"), std::string::npos) << prepared.report.back();
}

namespace detail_NCProgramPipeline_test {

const referencejobs::ReferenceJobRow& Row(const std::string& name) {
    for (const referencejobs::ReferenceJobRow& row : referencejobs::ReferenceJobTable())
        if (name == row.name) return row;
    ADD_FAILURE() << "no reference job " << name;
    return referencejobs::ReferenceJobTable().front();
}

// The program of the job's toolpaths validated for NC output and written by
// a generator on its own, as a script's generation wrote it before it ran
// through the job's pipeline.
std::string GeneratorAlone(CJob& job, const fs::path& folder) {
    ValidateToolMotions(job.Operations(), job.WorkSetUp(), job.Drawing(), 0, 5);
    EXPECT_EQ(GenerateOperationsForNCOutput(job.Operations(), job.WorkSetUp(), job.Drawing()), 1);
    ncgen::CNCProgramGenerator generator;
    generator.Attach(&job.PostProcessor(), &job.Operations(), &job.WorkSetUp(), nullptr);
    generator.SetWorkingFolder(folder.string());
    ncgen::ProgramNumbering numbering = Options(fs::path()).numbering;
    numbering.programPath = (folder / "alone.NC").string();
    generator.SetNumbering(numbering);
    EXPECT_EQ(generator.Generate(), 1);
    return tavotest::ReadText(numbering.programPath);
}

// One generating call of a script: the machine's post-processor as loaded,
// the toolpaths validated first when asked, the program's generator (in
// step mode for a generation by operation) writing the program's file.
NCGenerationResult ScriptGeneration(CJob& job, ncgen::CNCProgramGenerator& generator, const fs::path& program,
                                    bool validate) {
    NCGenerationOptions options = Options(fs::path());
    options.postAsLoaded = true;
    options.prepareToolpaths = validate;
    options.generator = &generator;
    options.numbering.programPath = program.string();
    const NCGenerationResult prepared = PrepareNCProgram(job, options);
    if (!prepared.Ok()) return prepared;
    return WriteNCProgram(job, options);
}

}  // namespace detail_NCProgramPipeline_test

// The whole program (validated or not) and the stepped one, begun afresh
// twice, are the generator's own text. The subprogram job calls its
// subprogram a second time: its body is written once in every program,
// though the program before wrote it too and each step validates again.
TEST(NCProgramPipelineScripted, WholeAndSteppedGenerationsWriteWhatTheGeneratorAloneWrites) {
    for (const std::string name : {"external_shaft", "drilling", "subprogram_grooves"}) {
        OpenedJob opened(Row(name));
        CJob& job = opened.job;
        ASSERT_TRUE(job.PostProcessor().ReadPostFile(ShippedPost().string()));
        job.SetMachineSelected(1);
        job.SetMachineFile("FanucLathe.gpt");
        for (const auto& item : job.Operations().GetSequence()) {
            if (const auto* call = dynamic_cast<const CSubprogramCall*>(item.get())) {
                job.Operations().InsertOperation(call->Clone(), COperationList::APPEND);
                BindSubprogramCalls(job.Operations());
                break;
            }
        }
        const std::string alone = GeneratorAlone(job, opened.dir.path());
        ASSERT_FALSE(alone.empty()) << name;
        const fs::path program = opened.dir / "script.NC";
        ncgen::CNCProgramGenerator generator;

        for (const bool validate : {true, false}) {
            const NCGenerationResult whole = ScriptGeneration(job, generator, program, validate);
            ASSERT_EQ(whole.status, NCGenerationResult::OK) << name << ::testing::PrintToString(whole.report);
            EXPECT_EQ(whole.programText, alone) << name << (validate ? " validated" : "");
        }

        const std::size_t items = job.Operations().GetSequence().size();
        for (int run = 1; run <= 2; ++run) {
            generator.ResetStepState();
            generator.SetStepMode(1);
            NCGenerationResult step;
            std::size_t calls = 0;
            while (generator.GetStepMode() == 1 && calls <= items + 2) {
                step = ScriptGeneration(job, generator, program, true);
                ++calls;
                ASSERT_EQ(step.status, NCGenerationResult::OK) << name << " call " << calls;
                if (generator.GetStepMode() == 1) {
                    EXPECT_TRUE(step.programText.empty()) << name << " call " << calls;
                }
            }
            // The program's start, one call per item, the program's end text.
            EXPECT_EQ(calls, items + 2) << name << " run " << run;
            EXPECT_EQ(step.programText, alone) << name << " run " << run;
        }
        EXPECT_TRUE(opened.messages->shown().empty()) << name << ": " << opened.messages->shown().front().text;
    }
}

// An operation left without a toolpath (its tool changed so that the thread
// would run from the relief into the shoulder: the commit refused it) is
// never written. Whether the toolpaths are made first or taken as they
// stand, the run stops, writes nothing and names the operation; it was
// written as a bare cycle from wherever the tool stood.
TEST(NCProgramPipelineWholeJobs, AnOperationWithoutItsToolpathStopsTheProgramAndIsNamed) {
    for (const bool prepare : {true, false}) {
        SCOPED_TRACE(prepare ? "toolpaths made first" : "toolpaths as they stand");
        OpenedJob opened(Row("threaded_shaft"));
        CMachiningBase* thread = nullptr;
        for (const auto& item : opened.job.Operations().GetSequence())
            if (item->GetName() == "Thread M20x1.5") thread = item.get();
        ASSERT_NE(thread, nullptr);
        auto& operation = dynamic_cast<CMachiningData&>(*thread);
        CToolData* tool = opened.job.Operations().FindTool(operation.GetToolNumber());
        ASSERT_NE(tool, nullptr);
        tool->nSpindleDirection = 1;
        operation.ClearToolpath();
        operation.SetValidationState(1);
        NCGenerationOptions options = Options(ShippedPost());
        options.prepareToolpaths = prepare;
        const NCGenerationResult result = GenerateNCProgram(opened.job, options);
        EXPECT_EQ(result.status, NCGenerationResult::TOOLPATHS_FAILED);
        EXPECT_TRUE(result.programText.empty()) << result.programText;
        ASSERT_FALSE(result.report.empty());
        EXPECT_EQ(result.report.back(),
                  "Operation Thread M20x1.5 has no toolpath, so no NC program was written. Change the operation "
                  "until its toolpath can be made, or delete it.");
        if (prepare) {
            // The thread's own reason comes first.
            ASSERT_EQ(result.report.size(), 2u) << ::testing::PrintToString(result.report);
            EXPECT_NE(result.report[0].find("would start or end inside the part"), std::string::npos);
        }
    }
}
