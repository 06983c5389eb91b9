/*
 * Runs small hand-built lathe jobs through the NC program generator and checks the program text,
 * the files left in the job's folder, the messages and the post's variables. A GeneratorJob first
 * gets its post settings, then subprograms, tools, operations and motions; Run turns it into
 * shaft.NC and, where subprograms have files of their own, shaft.1 and on. Run answers 1 for a
 * finished program and STOP for one that ended early. The cancel test alone skips Run: it attaches
 * post, list and set-up itself and drives the generator from a worker thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/GoldenTrace.h"
#include "ncgen/GeneratorFixture.h"
#include "ncgen/engine/NCGenerationDecisions.h"
#include "ncgen/generator/NCGenerationThread.h"
#include "machining/framework/cl/CCLComment.h"
#include "machining/framework/cl/CCLFeedMode.h"
#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLSecondaryToolpathCall.h"
#include "machining/framework/cl/CSubprogramToolpath.h"
#include "platform/base/StringTable.h"

namespace ncgentest {

namespace gpt = ncgen::gpt;

namespace detail_NCProgramGenerator_test {

// Two operations with tool 1, one with tool 2, a subprogram called twice.
void BuildShaftJob(GeneratorJob& job) {
    const int sub = job.AddSubprogram();
    JobOperation& a = job.AddOperation(1, "Rough");
    a.Speed(1200);
    a.Rapid(2.0, 20.0);
    a.Feed(-30.0, 20.0);
    a.Call(sub, 1);
    JobOperation& b = job.AddOperation(1, "Finish");
    b.Rapid(2.0, 18.0);
    b.Feed(-30.0, 18.0);
    JobOperation& c = job.AddOperation(2, "Groove");
    c.Rapid(-10.0, 25.0);
    c.Feed(-10.0, 15.0);
    c.Call(sub, 1);
}

}  // namespace detail_NCProgramGenerator_test

using namespace detail_NCProgramGenerator_test;

// Mode 2 makes no subprogram file, so shaft.1 must be absent there, while modes 0 and 1 must write
// one. Each pass has its own job, which keeps one mode's files from answering for the next.
TEST(NCProgramGenerator, WritesGoldenProgramsInEachSubprogramFileMode) {
    for (int mode : {0, 1, 2}) {
        GeneratorJob job;
        job.post.m_post.SetI16(gpt::kSubFileMode, static_cast<std::int16_t>(mode));
        BuildShaftJob(job);
        ASSERT_EQ(job.Run(), 1) << mode;
        const std::string suffix = "mode" + std::to_string(mode);
        EXPECT_TRUE(tavotest::MatchesGoldenFile(job.Read("shaft.NC"), "ncgen/programs/shaft_" + suffix + ".NC"));
        if (mode == 2) {
            EXPECT_FALSE(job.Exists("shaft.1"));
        } else {
            EXPECT_TRUE(tavotest::MatchesGoldenFile(job.Read("shaft.1"), "ncgen/programs/shaft_" + suffix + ".1"));
            // The last file of mode 1 held its start text alone.
            EXPECT_FALSE(job.Exists("shaft.2"));
        }
        // gtest evaluates the streamed part only when the expectation fails, so front() is not
        // reached while the list is empty.
        EXPECT_TRUE(job.messages.shown().empty()) << job.messages.texts().front();
    }
}


namespace detail_NCProgramGenerator_test {

// Searches on from one character past each hit, so overlapping matches count too. It compares
// plain text, not whole words: "M98 P0100" is also found in "M98 P0100 L03", and "W-5" would be
// found in "W-50".
int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Answers tool class 21 in place of the base class's own, which the internal-tool test below
// relies on.
class BoringBar : public CToolData {
public:
    int GetToolClass() const override { return 21; }
};

// A turning tool whose cutting edge stands at 93 degrees.
class AngledTool : public CToolData {
public:
    double GetApproachAngle() const override { return 93.0; }
};

}  // namespace detail_NCProgramGenerator_test

// Calls one subprogram three times and follows the text of its body, W-5. With subMode 0 the body
// stands once in shaft.1 and the main program holds calls alone; with subMode 1 it stands three
// times in shaft.NC and there is no shaft.1.
TEST(NCProgramGenerator, RepeatedCallsAndInlineSubprograms) {
    struct Case {
        int subMode, repetitionSetting;
        int calls;
        const char* callText;
        int bodies;
    } cases[] = {
        {0, 1, 3, "M98 P0100", 0},  // three call blocks, the body in the subprogram file
        {0, 0, 1, "M98 P0100 L03", 0},
        {1, 1, 0, "M98", 3},  // inline: the body three times, no call
    };
    for (const Case& c : cases) {
        GeneratorJob job;
        job.post.m_post.SetI16(gpt::kSubMode, static_cast<std::int16_t>(c.subMode));
        job.post.m_post.SetI16(gpt::kRepetitionSetting, static_cast<std::int16_t>(c.repetitionSetting));
        // L03 can appear only because the template names SUB_REPETITIONS. Setting 0 gives one
        // block that carries the count, setting 1 a block for each of the three calls.
        job.post.m_post.SetTemplate(gpt::kTplSubCall, "<#BLOCK_NUM> M98 <#SUB_CALL_NUM> <#SUB_REPETITIONS>");
        const int sub = job.AddSubprogram();
        JobOperation& op = job.AddOperation(1, "Op");
        op.Rapid(2.0, 20.0);
        op.Call(sub, 3);
        ASSERT_EQ(job.Run(), 1);
        const std::string program = job.Read("shaft.NC");
        EXPECT_EQ(CountOf(program, c.callText), c.calls) << program;
        EXPECT_EQ(CountOf(program, "W-5"), c.bodies) << program;
        EXPECT_EQ(job.Exists("shaft.1"), c.subMode == 0);
        if (c.subMode == 0) {
            EXPECT_EQ(CountOf(job.Read("shaft.1"), "W-5"), 1);
        }
    }
}

// The first call takes number 0100 and the second 0101, while the third must find 0100 again. That
// gives two M98 P0100, one M98 P0101, and each body once under its O number.
TEST(NCProgramGenerator, TwoNewSubprogramsOfOneItemGetTheirOwnNumbers) {
    GeneratorJob job;
    const int first = job.AddSubprogram();
    const int second = job.AddSubprogram();
    JobOperation& op = job.AddOperation(1, "Op");
    op.Call(first, 1);
    op.Call(second, 1);
    op.Call(first, 1);
    ASSERT_EQ(job.Run(), 1);
    const std::string program = job.Read("shaft.NC");
    EXPECT_EQ(CountOf(program, "M98 P0100"), 2) << program;
    EXPECT_EQ(CountOf(program, "M98 P0101"), 1) << program;
    const std::string subprograms = job.Read("shaft.1");
    EXPECT_EQ(CountOf(subprograms, "O0100"), 1) << subprograms;
    EXPECT_EQ(CountOf(subprograms, "O0101"), 1) << subprograms;
}

// Each row builds a job that cannot be finished. Rows with a message number must show that text;
// the row with 0 must show nothing and stop because the decisions object answered No.
TEST(NCProgramGenerator, StopsWithAMessage) {
    struct Case {
        const char* what;
        void (*build)(GeneratorJob&);
        unsigned message;  // 0: the answer No to a question
    } cases[] = {
        {"empty sequence", [](GeneratorJob&) {}, 40718},
        {"tool motion without a tool", [](GeneratorJob& job) { job.AddMotion(6); }, 69950},
        {"tool motion naming an unknown tool",
         [](GeneratorJob& job) { job.AddMotion(6).Tool(9); }, 69950},
        {"call of an unknown subprogram", [](GeneratorJob& job) { job.AddOperation(1, "Op").Call(77, 1); }, 69952},
        {"operation of an unknown tool", [](GeneratorJob& job) { job.AddOperation(5, "Op"); }, 69951},
        {"declined empty comment block",
         [](GeneratorJob& job) {
             const int sub = job.AddSubprogram();
             JobOperation& op = job.AddOperation(1, "Op");
             op.Call(sub, 1);
             job.AddMotion(8).Base().GetMainList();
         },
         0},
    };
    // Records without a block format: the question goes to the decisions.
    class NoToEmptyFormats : public ncgen::NCGenerationDecisions {
    public:
        // Answering false stops the run instead of leaving the record out. The noted number lets
        // the test see that exactly one question, the expected one, was asked.
        bool LeaveOutRecordWithoutFormat(unsigned questionId) override {
            asked.push_back(questionId);
            return false;
        }
        std::vector<unsigned> asked;
    };
    for (const Case& c : cases) {
        GeneratorJob job;
        NoToEmptyFormats decisions;
        job.post.m_pDecisions = &decisions;
        c.build(job);
        // The build function of this row leaves its motion without a record, so the comment is
        // added here. The cast holds because AddMotion(8) is the last thing that function adds.
        if (c.message == 0) {
            // A comment record whose block format is empty asks; No stops.
            auto& motion = static_cast<JobMotion&>(*job.list.GetLastOperation());
            motion.Base().GetMainList().Append(std::make_unique<CCLComment>());
        }
        EXPECT_EQ(job.Run(), ncgen::CNCProgramGenerator::STOP) << c.what;
        if (c.message != 0) {
            ASSERT_FALSE(job.messages.shown().empty()) << c.what;
            const std::string text = platform::LoadString(c.message);
            // Compares the message only up to its first %s, and at most ten characters, because
            // the shown text has something else filled in there. Without a %s, find gives npos and
            // min picks 10.
            const std::string prefix = text.substr(0, std::min<std::size_t>(10, text.find("%s")));
            EXPECT_EQ(job.messages.last()->text.substr(0, prefix.size()), prefix) << c.what;
        } else {
            EXPECT_EQ(decisions.asked, std::vector<unsigned>{40806}) << c.what;
            EXPECT_TRUE(job.messages.shown().empty()) << c.what;
        }
        EXPECT_FALSE(job.Exists("shaft.1")) << c.what;
        EXPECT_TRUE(job.Exists("shaft.NC")) << c.what;  // what was written stays
    }
}

// After the rapid to 5, 5 comes an increment of 5, 5. Taken for a position, it would look like no
// move at all. It must come out as U10 W5, with the X increment doubled to a diameter, while the
// 0, 0 increment writes no G01.
TEST(NCProgramGenerator, IncrementalMovesAreEmptyOnlyWithoutAnyIncrement) {
    GeneratorJob job;
    JobOperation& op = job.AddOperation(1, "Op");
    op.Rapid(5.0, 5.0);
    // Increments that equal the absolute position are a real move.
    auto move = std::make_unique<CCLLinear>();
    move->SetEndPoint(5.0, 5.0, 0.0, CL_INCREMENTAL);
    op.GetMainList().Append(std::move(move));
    auto none = std::make_unique<CCLLinear>();
    none->SetEndPoint(0.0, 0.0, 0.0, CL_INCREMENTAL);
    op.GetMainList().Append(std::move(none));
    ASSERT_EQ(job.Run(), 1);
    const std::string program = job.Read("shaft.NC");
    EXPECT_EQ(CountOf(program, "G01"), 1) << program;
    EXPECT_NE(program.find("U10 W5"), std::string::npos) << program;
}

// Feed mode 1 is per revolution, and no speed has been set when the feed of 100 arrives. STOP
// could have other causes, so the message text is checked for the zero speed as well.
TEST(NCProgramGenerator, PerRevolutionFeedAtSpeedZeroStops) {
    GeneratorJob job;
    job.post.m_post.SetTemplate(gpt::kTplFeedRate, "<#FEEDRATE>");
    JobMotion& mode = job.AddMotion(4);
    auto record = std::make_unique<CCLFeedMode>();
    record->SetFeedMode(1);
    mode.Base().GetMainList().Append(std::move(record));
    JobMotion& feed = job.AddMotion(3);
    auto rate = std::make_unique<CCLFeedRate>();
    rate->SetFeed(100.0);
    feed.Base().GetMainList().Append(std::move(rate));
    EXPECT_EQ(job.Run(), ncgen::CNCProgramGenerator::STOP);
    ASSERT_NE(job.messages.last(), nullptr);
    EXPECT_NE(job.messages.last()->text.find("spindle speed 0"), std::string::npos);
}

// The post reads the same tool words whichever way the tool came in: by an
// operation's tool, by a tool motion or by a tool record in a toolpath.
TEST(NCProgramGenerator, EveryToolChangeLeavesTheToolsWords) {
    struct Case {
        const char* what;
        void (*bring)(GeneratorJob&, int tool);
    } cases[] = {
        {"operation", [](GeneratorJob& job, int tool) { job.AddOperation(tool, "Turn").Rapid(2.0, 20.0); }},
        {"tool motion", [](GeneratorJob& job, int tool) { job.AddMotion(6).Tool(tool); }},
        {"tool record in a toolpath",
         [](GeneratorJob& job, int tool) {
             // The operation starts with tool 1, so the record inside its toolpath has to replace
             // that tool's words with the new tool's.
             JobOperation& op = job.AddOperation(1, "Turn");
             op.Rapid(2.0, 20.0);
             op.Tool(tool);
         }},
    };
    for (const Case& c : cases) {
        GeneratorJob job;
        auto* tool = new AngledTool;
        // The numbers differ from one another so that a word filled from the wrong field shows.
        // Only 7 is expected twice, as length offset and as tool offset.
        tool->strToolId = "ANGLED";
        tool->nSpindleDirection = 1;
        tool->nCoolantType = 2;
        tool->nLengthOffset = 7;
        tool->nDiameterOffset = 13;
        const int number = job.list.AddTool(tool);
        c.bring(job, number);
        ASSERT_EQ(job.Run(), 1) << c.what;
        // Starts from -1, a value that no expectation below uses.
        const auto integer = [&](int id) {
            int v = -1;
            job.post.GetSysVarInteger(id, v);
            return v;
        };
        double angle = 0.0;
        job.post.GetSysVarValue(ncgen::var::TOOL_CUTTING_EDGE_ANGLE, angle);
        std::string id;
        job.post.GetSysVarText(ncgen::var::TOOL_ID, id);
        EXPECT_EQ(integer(ncgen::var::TOOL_NUM), number) << c.what;
        EXPECT_EQ(id, "ANGLED") << c.what;
        EXPECT_EQ(integer(ncgen::var::COOLANT_STATUS), 2) << c.what;
        EXPECT_DOUBLE_EQ(angle, 93.0) << c.what;
        EXPECT_EQ(integer(ncgen::var::LEN_OFFSET_NUM), 7) << c.what;
        EXPECT_EQ(integer(ncgen::var::TOOL_OFFSET_NUM), 7) << c.what;
        EXPECT_EQ(integer(ncgen::var::DIA_OFFSET_NUM), 13) << c.what;
    }
}

// The bar's own motions are its retract: X60 Z50, with radius 30 written as a diameter, then Z80
// without the unchanged X. M05 must follow the second move, unless a miscellaneous function stands
// between the two; then M05 must come between them.
TEST(NCProgramGenerator, InternalToolStopsAfterItsRetractWithoutMiscFunction) {
    for (bool withMisc : {false, true}) {
        GeneratorJob job;
        auto* bar = new BoringBar;
        bar->bStopSpindle = 1;
        bar->AddRapidMotion(50.0, 30.0, 0.0);
        if (withMisc) bar->AddMiscFunction(9);
        bar->AddRapidMotion(80.0, 30.0, 0.0);
        const int number = job.list.AddTool(bar);
        job.AddOperation(number, "Bore").Rapid(2.0, 10.0);
        job.AddOperation(1, "Turn").Rapid(2.0, 20.0);
        ASSERT_EQ(job.Run(), 1);
        const std::string program = job.Read("shaft.NC");
        const auto retract1 = program.find("X60 Z50");
        const auto retract2 = program.find("Z80");
        const auto stop = program.find("M05");
        ASSERT_NE(retract1, std::string::npos) << program;
        ASSERT_NE(stop, std::string::npos) << program;
        // Looks only at the text ahead of the change to tool 1, so the one stop found belongs to
        // the boring bar.
        EXPECT_EQ(CountOf(program.substr(0, program.find("T01 M06")), "M05"), 1) << program;
        if (withMisc)
            EXPECT_TRUE(retract1 < stop && stop < retract2) << program;
        else
            EXPECT_GT(stop, retract2) << program;
    }
}

// Cancels after 0 to 8000 microseconds, so the worker may be anywhere between not yet begun and
// finished. Both 1 and STOP are therefore right answers; the ended worker, the closed main file
// and the tidy folder must hold either way.
TEST(NCProgramGenerator, CancelAtAnyPointEndsTheWorkerWithItsFilesClosed) {
    for (int delay : {0, 50, 200, 1000, 3000, 8000}) {
        GeneratorJob job;
        const int sub = job.AddSubprogram();
        // 300 operations of 20 moves make 6000 moves, enough for a cancel to land in the middle.
        // Tools 1, 2 and 3 take turns, so each operation changes the tool.
        for (int i = 0; i < 300; ++i) {
            JobOperation& op = job.AddOperation(1 + i % 3, "Op");
            for (int k = 0; k < 20; ++k) op.Feed(-k, 20.0 + (k % 2));
            op.Call(sub, 1);
        }
        job.generator.Attach(&job.post, &job.list, &job.setUp, nullptr);
        job.generator.SetWorkingFolder(job.dir.path().string());
        job.generator.SetNumbering(job.numbering);
        ncgen::NCGenerationThread thread;
        // Written by the callback given to the worker, hence atomic. It begins at 0, which is
        // neither right answer, so a callback that was not run fails the check.
        std::atomic<int> result{0};
        thread.Start(job.generator, [&](int r) { result.store(r); });
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        thread.Cancel();
        // The checks have to wait for this, and so does the end of the scope, since the callback
        // refers to result.
        thread.Join();
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_TRUE(result.load() == 1 || result.load() == ncgen::CNCProgramGenerator::STOP);
        EXPECT_FALSE(job.generator.MainFile().IsOpen());
        // No temporary file is left beside the program.
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(job.dir.path())) {
            (void)entry;
            ++files;
        }
        EXPECT_LE(files, 5) << delay;
    }
}

}  // namespace ncgentest

namespace ncgentest {

// One job makes both kinds of subprogram. The secondary toolpath, called twice for locations 1 and
// 2, becomes O0100; the document subprogram follows as O0101 with one call. Mode 0 puts both
// bodies in shaft.1, mode 1 spreads them over two files.
TEST(NCProgramGenerator, SubprogramFilesAreWholeProgramsAndTheWorkFilesGo) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        GeneratorJob job;
        job.post.m_post.SetI16(gpt::kSubFileMode, static_cast<std::int16_t>(mode));
        // A location subprogram (multiLoc.txt) and a document subprogram (temp.txt).
        JobOperation& located = job.AddOperation(1, "Two places");
        located.SetMachiningLocationIds({1, 2});
        located.GetMainList().Append(std::make_unique<CCLSecondaryToolpathCall>());
        located.GetMainList().Append(std::make_unique<CCLSecondaryToolpathCall>());
        auto move = std::make_unique<CCLLinear>();
        move->SetEndPoint(-4.0, 0.0, 0.0, CL_INCREMENTAL);
        located.GetSecondaryList().Append(std::move(move));
        const int sub = job.AddSubprogram();
        job.AddOperation(1, "Calls").Call(sub, 1);
        ASSERT_EQ(job.Run(), 1);
        const std::string program = job.Read("shaft.NC");
        EXPECT_EQ(CountOf(program, "M98 P0100"), 2) << program;
        EXPECT_EQ(CountOf(program, "M98 P0101"), 1) << program;
        // Both bodies, numbered on across the two work files; each line ends
        // with the end-of-block text, as the main program's lines do.
        std::string files;
        // Joins shaft.1, shaft.2 and so on up to the first missing number, so the counts below
        // suit both modes.
        for (int n = 1; job.Exists("shaft." + std::to_string(n)); ++n) files += job.Read("shaft." + std::to_string(n));
        EXPECT_EQ(mode == 0 ? 1 : 2, job.Exists("shaft.2") ? 2 : 1);
        EXPECT_EQ(CountOf(files, "O0100\r\n"), 1) << files;
        EXPECT_EQ(CountOf(files, "O0101\r\n"), 1) << files;
        EXPECT_EQ(CountOf(files, "M99\r\n"), 2) << files;
        EXPECT_EQ(CountOf(files, "\n"), CountOf(files, "\r\n")) << files;
        EXPECT_EQ(files.substr(0, 3), "%\r\n");
        for (const char* name : {"temp.txt", "multiLoc.txt", "tempCycle.txt"}) EXPECT_FALSE(job.Exists(name)) << name;
    }
}

// The first operation calls a subprogram before the second names tool 5, which the list lacks. The
// stop thus comes after subprogram work has begun, and the work files must go on this path too.
TEST(NCProgramGenerator, AStoppedGenerationLeavesNoWorkFiles) {
    GeneratorJob job;
    const int sub = job.AddSubprogram();
    job.AddOperation(1, "Calls").Call(sub, 1);
    job.AddOperation(5, "Unknown tool");
    EXPECT_EQ(job.Run(), ncgen::CNCProgramGenerator::STOP);
    for (const char* name : {"temp.txt", "multiLoc.txt", "tempCycle.txt"}) EXPECT_FALSE(job.Exists(name)) << name;
}

}  // namespace ncgentest

namespace ncgentest {

namespace detail_NCProgramGenerator_test {

// An operation whose secondary toolpath refers to an operation subprogram
// that calls nothing.
class ReferringOperation : public JobOperation {
public:
    // The order matters, because motions and calls go to the toolpath selected last: the linear
    // move to subprogram 1, the call of 1 to the secondary path, the rapid and the secondary call
    // to the main path. SetNumber and AddSubprogramToolpathCall must use the same number.
    ReferringOperation() : JobOperation(1, "Refers") {
        CSubprogramToolpath& sub = BeginSubprogramToolpath();
        sub.SetNumber(1);
        AddLinearMotion(-12.0, 20.0, 0.0, 0);
        SelectSecondaryToolpath();
        AddSubprogramToolpathCall(1);
        SelectMainToolpath();
        AddRapidMotion(2.0, 20.0, 0.0, 0);
        AddSecondaryToolpathCall(1);
    }
};

}  // namespace detail_NCProgramGenerator_test

TEST(NCProgramGenerator, AnOperationSubprogramThatCallsNothingIsWrittenInPlace) {
    GeneratorJob job;
    job.list.InsertOperation(std::make_unique<ReferringOperation>(), COperationList::APPEND);
    ASSERT_EQ(job.Run(), 1);
    // The expected words are distances from Z 100 and radius 100: W is -12 - 100 = -112, and U is
    // 2 * (20 - 100) = -160. Measured from the rapid to 2, 20 they would be -14 and 0.
    const std::string program = job.Read("shaft.NC");
    // In place, as the subprogram holds it (relative to where it begins).
    EXPECT_NE(program.find("N30 G01 U-160 W-112"), std::string::npos) << program;
    EXPECT_EQ(program.find("M99"), std::string::npos) << program;
    EXPECT_FALSE(job.Exists("shaft.1"));
}

}  // namespace ncgentest
