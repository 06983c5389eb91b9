/*
 * Runs short JavaScript texts against a generator job and checks what they return, what they
 * change in the job and which error text comes back. RunScript writes the text into the job's
 * folder, starts a runner with a JobHost that answers from the same job, waits for the end and
 * returns the error. The scripts check their own values and throw on a mismatch, so an empty error
 * means that those checks held, and a failure brings the wrong value along. ScriptLists is one
 * instance shared by the whole process, so tests that leave codes, formats or found types in it
 * clear it at their end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "ncgen/GeneratorFixture.h"
#include "machining/holes/CMachDrill.h"
#include "ncgen/script/ScriptHost.h"
#include "ncgen/script/ScriptLists.h"
#include "ncgen/script/ScriptLimits.h"
#include "ncgen/script/ScriptRunner.h"
#include "platform/base/FileException.h"
#include "platform/services/Profile.h"

namespace ncgentest {

namespace detail_ScriptHost_test {

// A host over a test job: members run on the calling thread.
class JobHost : public ncgen::ScriptHost {
public:
    explicit JobHost(GeneratorJob& job) : job_(job) {}
    // The work is done before this returns, on whatever thread asks for it. The tests leave the
    // job alone between Start and Join, so nothing else works on it meanwhile.
    void RunOnUiThread(const std::function<void()>& f) override { f(); }
    COperationList* Operations() override { return &job_.list; }
    ncgen::CPostProcessor* Post() override { return &job_.post; }
    ncgen::CNCProgramGenerator& Generator() override { return job_.generator; }
    bool HasMachine() override { return machine; }
    int RunGeneration(bool) override {
        // Counted before Generate runs, so a generation that fails counts too, while a refusal
        // before this call leaves the count unchanged.
        ++generations;
        // Everything is handed over afresh at each run, so a change a test makes to the job
        // between two scripts, such as another program path, reaches the next generation.
        job_.generator.Attach(&job_.post, &job_.list, &job_.setUp, nullptr);
        job_.generator.SetWorkingFolder(job_.dir.path().string());
        job_.generator.SetNumbering(job_.numbering);
        return job_.generator.Generate();
    }
    bool machine = true;
    int generations = 0;

private:
    // Not owned: the job must outlive the host, which is why the tests declare the job first.
    GeneratorJob& job_;
};

// Runs the script text to its end (or stops it after stopAfter); the
// script's error text.
// The resident memory of this program.
std::uint64_t ResidentBytes() {
    // statm counts in pages: the first field is the total size, the second the resident part. With
    // pages of 4096 bytes, 5000 resident pages give 20480000 bytes. If the file cannot be read,
    // both values stay 0 and so does the result.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// A negative stopAfterMs lets the script end by itself; 0 or more stops it after that many
// milliseconds. The returned text is what the end callback received, empty for a script that ended
// without an error.
std::string RunScript(GeneratorJob& job, JobHost& host, const std::string& text, int stopAfterMs = -1,
                      const ncgen::ScriptLimits& limits = ncgen::ScriptLimits()) {
    ncgen::ScriptRunner::SetHostProgramForTesting(TAVO_SCRIPT_HOST);
    const std::string path = job.Path("test.js");
    // The appended line reads result, so each script has to define that variable or it ends in an
    // error. The stream is a temporary that closes at the end of this statement, so the whole text
    // is in the file before Start opens it.
    std::ofstream(path) << text << "\nvar resultText = String(result);";
    ncgen::ScriptRunner runner;
    runner.SetLimits(limits);
    std::string error;
    std::atomic<bool> done{false};
    // The callback writes to local variables by reference, so this function must not return before
    // Join has. The error is stored before done is set.
    EXPECT_TRUE(runner.Start(path, host, [&](const std::string& e) {
        error = e;
        done.store(true);
    }));
    if (stopAfterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(stopAfterMs));
        runner.Stop();
    }
    runner.Join();
    EXPECT_TRUE(done.load());
    return error;
}

}  // namespace detail_ScriptHost_test

using namespace detail_ScriptHost_test;

TEST(ScriptHost, CountsToolChangesAndNamesOperationTypes) {
    GeneratorJob job;
    for (int tool : {1, 1, 2, 1}) job.AddOperation(tool, "Op");
    job.AddMotion(13);
    JobHost host(job);
    std::string log = job.Path("log.txt");
    // Tools 1, 1, 2, 1 make 3 changes: the first tool counts, the repeated 1 does not, and the
    // return to 1 does. The motion at index 4 raises the count to 5 but has type 0, as have the
    // indices 99 and 70000 past the end. The second AddCode gives false because the name 'G' is
    // already taken.
    const std::string error = RunScript(job, host,
        "var p = PostProceesObject;\n"
        "var result = [p.GetToolCount(), p.GetOperationType(0), p.GetOperationType(4), p.GetOperationType(99),\n"
        "              p.GetOperationType(70000), Document.PostProceesObject.GetOperationCount(),\n"
        "              typeof p.DrillObject().HoleDepth, p.AddCode('G', 'G99'), p.AddCode('G', 'G98')].join(',');\n"
        "if (result !== '3,20233,0,0,0,5,number,true,false') throw new Error(result);\n");
    EXPECT_EQ(error, "");
    // The last lookup went past the end of the list, so the shared type is 0 and not the 20233
    // that the first lookup returned.
    EXPECT_EQ(ncgen::ScriptLists::Instance().operationType, 0);
    ncgen::ScriptLists::Instance().Clear();
}

TEST(ScriptHost, GetOperationTypeFillsOnlyTheObjectOfItsKind) {
    GeneratorJob job;
    auto drill = std::make_unique<CMachDrill>();
    drill->m_dHoleDepth = 12.5;
    drill->AssignToolNumber(1);
    job.list.InsertOperation(std::move(drill), COperationList::APPEND);
    JobHost host(job);
    // The 7 is a marker put into the bore object before the lookup. Array elements are evaluated
    // from left to right, so GetOperationType(0) has filled the drill object with 12.5 by the time
    // the depths are read, and the surviving 7 shows that the bore object was not written.
    EXPECT_EQ(RunScript(job, host,
                        "var p = PostProceesObject;\n"
                        "p.BoreObject().HoleDepth = 7;\n"
                        "var result = [p.GetOperationType(0), p.DrillObject().HoleDepth, p.BoreObject().HoleDepth].join(',');\n"
                        "if (result !== 'ID_HOLE_DRILL,12.5,7') throw new Error(result);\n"),
              "");
    ncgen::ScriptLists::Instance().Clear();
}

TEST(ScriptHost, SetBlockFormatReachesTheHoleCycleOfTheFoundType) {
    namespace gpt = ncgen::gpt;
    GeneratorJob job;
    auto drill = std::make_unique<CMachDrill>();
    drill->AssignToolNumber(1);
    job.list.InsertOperation(std::move(drill), COperationList::APPEND);
    job.AddOperation(1, "Other");  // type 20233: no hole cycle
    // Both parts of the cycle get a known text, because SetBlockFormat returns the format it
    // replaces and the script compares those old texts.
    ASSERT_TRUE(job.post.SetHoleCycleTemplate(20082, 0, "G81 first"));
    ASSERT_TRUE(job.post.SetHoleCycleTemplate(20082, 1, "G80 second"));
    job.post.m_post.SetTemplate(gpt::kTplRapid, "G00 rapid");
    JobHost host(job);
    // Formats 25 and 26 go to parts 0 and 1 of the hole cycle that belongs to the type found last,
    // and 9 is the rapid template. Number 27 yields nothing. After GetOperationType(1) the found
    // type is 20233, which has no cycle, so 25 yields nothing either; the two empty results are
    // the trailing bars in the expected text.
    EXPECT_EQ(RunScript(job, host,
                        "var p = PostProceesObject;\n"
                        "p.GetOperationType(0);\n"
                        "var a = [p.SetBlockFormat(25, 'G81 mine'), p.SetBlockFormat(26, 'G80 mine'),\n"
                        "         p.SetBlockFormat(9, 'G00 mine'), p.SetBlockFormat(27, 'x')];\n"
                        "p.GetOperationType(1);\n"
                        "a.push(p.SetBlockFormat(25, 'lost'));\n"
                        "var result = a.join('|');\n"
                        "if (result !== 'G81 first|G80 second|G00 rapid||') throw new Error(result);\n"),
              "");
    // Reading the templates back shows that the new texts arrived, and that 'lost', set while the
    // plain operation was the found type, did not overwrite the drill's cycle.
    std::string first, second;
    ASSERT_TRUE(job.post.GetHoleCycleTemplate(20082, 0, first));
    ASSERT_TRUE(job.post.GetHoleCycleTemplate(20082, 1, second));
    EXPECT_EQ(first, "G81 mine");
    EXPECT_EQ(second, "G80 mine");
    EXPECT_EQ(job.post.m_post.Template(gpt::kTplRapid), "G00 mine");
    EXPECT_FALSE(job.post.GetHoleCycleTemplate(20066, 0, first));  // spot facing has none
    ncgen::ScriptLists::Instance().Clear();
}

TEST(ScriptHost, GeneratingMembersRefuseWithoutAMachineAndReturnTheOutcome) {
    GeneratorJob job;
    job.AddOperation(1, "Op").Rapid(2.0, 20.0);
    JobHost host(job);
    host.machine = false;
    // Without a machine the member returns false to the script instead of raising an error, shows
    // a message and never reaches RunGeneration, so the count below stays 0.
    EXPECT_EQ(RunScript(job, host, "var result = PostProceesObject.GenerateNCprogram();\n"
                                   "if (result !== false) throw new Error('generated');"),
              "");
    EXPECT_EQ(host.generations, 0);
    EXPECT_EQ(job.messages.last()->text.substr(0, 5), "First");
    host.machine = true;
    EXPECT_EQ(RunScript(job, host, "var result = PostProceesObject.GenerateNCprogram();\n"
                                   "if (result !== true) throw new Error('failed');"),
              "");
    EXPECT_EQ(host.generations, 1);
    // A failed generation is reported as false.
    job.numbering.programPath = job.Path("missing/shaft.NC");
    // The program path now lies in a folder that was not created, so the output file cannot be
    // opened. The machine is still present, which makes this a failure of the generation itself
    // and not a refusal.
    EXPECT_EQ(RunScript(job, host, "var result = PostProceesObject.GenerateNCprogram();\n"
                                   "if (result !== false) throw new Error('not reported');"),
              "");
}

TEST(ScriptHost, SteppedGenerationWritesScriptBlocksBetweenItems) {
    GeneratorJob job;
    job.AddOperation(1, "A").Rapid(2.0, 20.0);
    job.AddOperation(2, "B").Rapid(2.0, 30.0);
    JobHost host(job);
    // While ProgramGenerationByOperation is set, each GenerateNCprogram call does one step, and
    // the flag drops when the program is complete. Before each step the script writes its own
    // block, in which MYCODE is replaced by M77. The bound of 10 steps ends the loop even if the
    // flag never drops.
    EXPECT_EQ(RunScript(job, host,
                        "var p = PostProceesObject;\n"
                        "p.ProgramGenerationByOperation = true;\n"
                        "p.AddCode('MYCODE', 'M77');\n"
                        "p.AddBlockFormat('mine', '<#MYCODE> (SCRIPT)');\n"
                        "var steps = 0;\n"
                        "while (p.ProgramGenerationByOperation && steps < 10) { p.ProcessBlockFormat('mine'); p.GenerateNCprogram(); ++steps; }\n"
                        "var result = steps;\n"),
              "");
    // The script's block proves that text can be written between the steps, and M30 that the steps
    // reached the end of the program. Step mode 0 shows that the generator has left stepping.
    const std::string program = job.Read("shaft.NC");
    EXPECT_NE(program.find("M77 (SCRIPT)"), std::string::npos) << program;
    EXPECT_NE(program.find("M30"), std::string::npos) << program;
    EXPECT_EQ(job.generator.GetStepMode(), 0);
    ncgen::ScriptLists::Instance().Clear();
}

TEST(ScriptHost, StopEndsAnEndlessLoop) {
    GeneratorJob job;
    JobHost host(job);
    const auto start = std::chrono::steady_clock::now();
    // The returned text is not looked at; RunScript itself checks that the end callback came. The
    // ten seconds leave ample room over the 100 ms for starting and ending the script.
    RunScript(job, host, "var result = 0; while (true) { ++result; }", 100);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A script that outruns its time is ended; one that takes more memory than
// its limit ends in its own process, where the memory is taken, long before
// it can reach the program's: the program keeps its size and runs the next
// script. Each error names the limit.
TEST(ScriptHost, LimitsStopARunawayScriptWithTheirOwnText) {
    GeneratorJob job;
    JobHost host(job);
    ncgen::ScriptLimits time;
    time.timeSeconds = 1;
    EXPECT_EQ(RunScript(job, host, "var result = 0; while (true) { ++result; }", -1, time),
              "The script was stopped: it ran longer than its time limit of 1 seconds.");
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves its shadow memory in the same address
    // space the host's limit bounds, and ends the host through its own
    // report when an allocation fails: the limit is seen only without it.
    return;
#endif
    ncgen::ScriptLimits memory;
    memory.memoryMB = 64;
    // A time limit of 0 means none, so the runaway scripts below can be ended by the memory limit
    // alone.
    memory.timeSeconds = 0;
    // Taken after a first script has run, so memory the program needs once for running scripts is
    // already counted.
    const std::uint64_t before = ResidentBytes();
    // Three ways of growing: strings of 1048576 characters kept one by one, which need about 64
    // rounds or fewer to pass 64 MB; one string that doubles and has 2^26 characters after 26
    // rounds; and a long array of small objects.
    const struct {
        const char* what;
        const char* script;
    } runaways[] = {
        {"many strings", "var kept = [], result = 0;\n"
                         "while (true) { kept.push('x'.repeat(1 << 20) + result); ++result; }"},
        {"one string", "var result = 'x'; while (true) result = result + result;"},
        {"an array", "var result = []; while (true) result.push({a: result.length});"},
    };
    for (const auto& runaway : runaways) {
        SCOPED_TRACE(runaway.what);
        EXPECT_EQ(RunScript(job, host, runaway.script, -1, memory),
                  "The script was stopped: it took more than its memory limit of 64 MB.");
    }
    // The allowance of 32 MB is half the scripts' limit, so memory of that size taken and kept in
    // this process would show.
    EXPECT_LT(ResidentBytes(), before + 32ull * 1024 * 1024);
    // Within its limits a script ends on its own, with no error.
    EXPECT_EQ(RunScript(job, host, "var result = 1;", -1, memory), "");
}

// The script's own errors come back as the engine words them; a script
// host that cannot be started is named.
TEST(ScriptHost, ErrorsOfTheScriptAndOfItsHostAreReported) {
    GeneratorJob job;
    JobHost host(job);
    EXPECT_EQ(RunScript(job, host, "var result = 1; throw new Error('mine');"), "Error: mine");
    // rfind from position 0 returns 0 when the text starts with this wording; what follows names
    // the object and is left open.
    EXPECT_EQ(RunScript(job, host, "var result = PostProceesObject.NoSuchMember();").rfind(
                  "TypeError: Property 'NoSuchMember' of object ", 0),
              0u);
    EXPECT_EQ(RunScript(job, host, "var result = PostProceesObject.deleteLater;\n"
                                   "if (result !== undefined) throw new Error('reached');"),
              "");
    ncgen::ScriptRunner::SetHostProgramForTesting(job.Path("missing/TAVOScriptHost"));
    ncgen::ScriptRunner runner;
    std::string error;
    // A script host that cannot be started does not make Start fail: it returns true and the error
    // arrives through the callback. The file test.js is there from the RunScript calls above.
    ASSERT_TRUE(runner.Start(job.Path("test.js"), host, [&](const std::string& e) { error = e; }));
    runner.Join();
    EXPECT_EQ(error, "The script cannot be run: the script host " + job.Path("missing/TAVOScriptHost") +
                         " cannot be started.");
    // The host program is a setting that outlasts this runner, so the real one is put back for
    // later scripts.
    ncgen::ScriptRunner::SetHostProgramForTesting(TAVO_SCRIPT_HOST);
}

TEST(ScriptHost, TheLimitsComeFromTheProfile) {
    tavotest::TempDir dir;
    platform::SetProfileFileForTesting((dir / "profile.ini").string());
    // The profile file does not exist yet, so both limits take their defaults. Further down the
    // stored 0 is read back as 0 and not replaced by the default.
    ncgen::ScriptLimits limits = ncgen::ScriptLimits::FromProfile();
    EXPECT_EQ(limits.memoryMB, ncgen::ScriptLimits::kDefaultMemoryMB);
    EXPECT_EQ(limits.timeSeconds, ncgen::ScriptLimits::kDefaultTimeSeconds);
    platform::WriteProfileInt("Config", "Script memory limit MB", 100);
    platform::WriteProfileInt("Config", "Script time limit seconds", 0);
    limits = ncgen::ScriptLimits::FromProfile();
    EXPECT_EQ(limits.memoryMB, 100);
    EXPECT_EQ(limits.timeSeconds, 0);
    platform::SetProfileFileForTesting("");
}

// A folder named like a script is not listed, and starting it is refused
// with its file error instead of ending the program.
TEST(ScriptHost, ListsScriptFilesButNotAppJsNorFolders) {
    tavotest::TempDir dir;
    for (const char* name : {"b.js", "App.js", "app.js", "a.js", "c.vbs"}) std::ofstream(dir.path() / name) << "";
    std::filesystem::create_directory(dir / "x.js");
    // The names come sorted, although b.js was created first. Just the exact spelling App.js is
    // left out: app.js stays, so the test needs a file system that tells case apart.
    EXPECT_EQ(ncgen::ListScripts(dir.path().string()), (std::vector<std::string>{"a.js", "app.js", "b.js"}));

    GeneratorJob job;
    JobHost host(job);
    ncgen::ScriptRunner runner;
    bool called = false;
    platform::FileException error;
    EXPECT_FALSE(runner.Start((dir / "x.js").string(), host, [&](const std::string&) { called = true; }, &error));
    EXPECT_EQ(error.cause, platform::FileException::isFolder);
    // This file can be opened, but reading from its start fails because address 0 is not mapped,
    // which gives an error of reading where the folder gave one of kind.
    EXPECT_FALSE(runner.Start("/proc/self/mem", host, [&](const std::string&) { called = true; }, &error));
    EXPECT_EQ(error.cause, platform::FileException::hardIO);
    // Join must also return on a runner whose starts were all refused, and neither refusal may
    // have called the callback.
    runner.Join();
    EXPECT_FALSE(called);
}

}  // namespace ncgentest
