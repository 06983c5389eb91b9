// The real plug-in through dlopen: exports, results, progress and abort, the
// log, the record file frame and a long program.
#include "interpreter/FanucTestSupport.h"
#include "interpreter/TAVOFanuc.h"
#include "machinedata/model/MachineData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

namespace detail_plugintest {

// Trace text of the records at the start of NCProgram.sim. Expected traces below put it ahead of
// "303", the record that closes the tool section.
const std::string kHeader = fanuctest::Header();

// GoogleTest builds a new fixture object for each test, so each one starts with its own temporary
// folder, its own runner and a newly written lathe file. Files a test leaves in the folder cannot
// reach the next test, while files of several runs inside one test do share the folder.
class FanucPlugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to call
        // exports of a library that did not load. The loader's message goes into the failure text.
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        lathe = fanuctest::WriteMachineData(work, true);
    }
    // Returns one text for the whole run: "result N", then the trace of NCProgram.sim and that of
    // Error.sim, each under its "== name" line. A single comparison therefore covers the result
    // code and both files.
    std::string Run(const std::string& program)
    {
        return fanuctrace::RunAndTrace(plugin, fanuctest::WriteProgram(work, program), folder(), lathe, 0);
    }
    std::string folder() const { return work.path().string(); }
    std::string log() const { return tavotest::ReadText(work / "TAVO-FANUC_ErrorLog.txt"); }

    // Members are destroyed in reverse order, so the runner goes before the folder it worked in.
    // Keep the folder declared first.
    tavotest::TempDir work;
    fanuctrace::PluginRunner plugin{fanuctest::PluginPath()};
    std::string lathe;
};

TEST_F(FanucPlugin, ToolChangePositionReadsTheMachineData)
{
    CMachineData data;
    data.SetLatheDefaults();
    data.m_dToolChangeX = 150.5;
    data.m_dToolChangeY = -2;
    data.m_dToolChangeZ = 25;
    ASSERT_TRUE(data.WriteFile((work / "m.tfg").string()));
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(TAVOFANUC_POSITION_READ, plugin.ToolChangePosition((work / "m.tfg").string(), x, y, z));
    EXPECT_EQ(150.5, x);
    EXPECT_EQ(-2, y);
    EXPECT_EQ(25, z);

    // 7 differs from the three values just read, so it shows both that a failed read leaves the
    // outputs alone and that no earlier position is handed out again.
    x = y = z = 7;
    EXPECT_EQ(TAVOFANUC_POSITION_UNREADABLE, plugin.ToolChangePosition((work / "none.tfg").string(), x, y, z));
    EXPECT_EQ(7, x);
    EXPECT_EQ(7, y);
    EXPECT_EQ(7, z);
    // Neither the successful query nor the failed one may start a log. That is left to Interpret.
    EXPECT_FALSE(std::filesystem::exists(work / "TAVO-FANUC_ErrorLog.txt"));
}

// One runner stays loaded through all the calls, so a copy of the machine data kept inside the
// plug-in would show up here. The file is read, changed with its size and time kept, and then
// damaged, and each time the answer must follow the bytes on disk.
TEST_F(FanucPlugin, MachineDataChangedBetweenCallsIsWhatTheNextCallUses)
{
    CMachineData data;
    data.SetLatheDefaults();
    data.m_dToolChangeX = 150.5;
    const std::filesystem::path file = work / "m.tfg";
    ASSERT_TRUE(data.WriteFile(file.string()));
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(TAVOFANUC_POSITION_READ, plugin.ToolChangePosition(file.string(), x, y, z));
    EXPECT_EQ(150.5, x);
    const std::string program = fanuctest::WriteProgram(work, "%\nG00 X1\n");
    EXPECT_EQ(TAVOFANUC_OK, plugin.Interpret(program, folder(), file.string(), {}, 0, nullptr));

    // Saved again in place at once: same size, and times that may not have moved.
    const auto time = std::filesystem::last_write_time(file);
    data.m_dToolChangeX = -3;
    const std::vector<unsigned char> changed = data.ToBytes();
    {
        // Opening with in as well as out overwrites the existing file without truncating it first.
        // The stream is closed at the end of the block, so the bytes are written out before the
        // time is put back and the plug-in reads the file.
        std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char*>(changed.data()), static_cast<std::streamsize>(changed.size()));
    }
    // Puts the old time back, so neither size nor time tells the two versions apart. A cache that
    // compared those two would still answer 150.5 instead of -3.
    std::filesystem::last_write_time(file, time);
    ASSERT_EQ(TAVOFANUC_POSITION_READ, plugin.ToolChangePosition(file.string(), x, y, z));
    EXPECT_EQ(-3, x);

    // Damaged: both exports refuse it, although it read well a moment ago.
    tavotest::WriteText(file, "not machine data");
    x = 7;
    EXPECT_EQ(TAVOFANUC_POSITION_UNREADABLE, plugin.ToolChangePosition(file.string(), x, y, z));
    EXPECT_EQ(7, x);
    // The same program and folder gave TAVOFANUC_OK above, so the damaged machine data is what
    // makes the difference.
    EXPECT_EQ(TAVOFANUC_NO_MACHINE_DATA, plugin.Interpret(program, folder(), file.string(), {}, 0, nullptr));
}

// Machine data has to be accepted before any output is opened: a refused call leaves neither
// record file nor log in a folder that had none.
TEST_F(FanucPlugin, UnreadableMachineDataChangesNothing)
{
    const std::string program = fanuctest::WriteProgram(work, "%\nG00 X1\n");
    EXPECT_EQ(TAVOFANUC_NO_MACHINE_DATA,
              plugin.Interpret(program, folder(), (work / "none.tfg").string(), {}, 0, nullptr));
    EXPECT_FALSE(std::filesystem::exists(work / "NCProgram.sim"));
    EXPECT_FALSE(std::filesystem::exists(work / "Error.sim"));
    EXPECT_FALSE(std::filesystem::exists(work / "TAVO-FANUC_ErrorLog.txt"));
}

TEST_F(FanucPlugin, FramesOfSmallPrograms)
{
    // An empty program: header, empty tool section, end; a clean run.
    EXPECT_EQ(std::string("result 1\n== NCProgram.sim\n") + kHeader + "303\n301\n== Error.sim\n300\n301\n", Run(""));
    // A program whose first line ends it: that line is interpreted although
    // it is a line to skip; the lines after it are not.
    EXPECT_EQ(std::string("result 1\n== NCProgram.sim\n") + kHeader + "303\n53 L1 \"M30\"\n301\n== Error.sim\n300\n301\n",
              Run("M30\nG00 X1\n"));
    // Lines that end in a carriage return alone are lines all the same.
    EXPECT_EQ(std::string("result 1\n== NCProgram.sim\n") + kHeader +
                  "303\n1 L2 X=1 Y=- Z=- inc=0,0,0\n53 L3 \"M30\"\n301\n== Error.sim\n300\n301\n",
              Run("%\rG00 X1\rM30\r"));
    // Only warnings: result 0. Lines of blanks are counted and skipped.
    EXPECT_EQ(std::string("result 0\n== NCProgram.sim\n") + kHeader +
                  "303\n301\n== Error.sim\n300\n0 L3 kind=1 \"123\"\n301\n",
              Run("%\n   \n123\n"));
}

TEST_F(FanucPlugin, NothingOfOneCallReachesTheNext)
{
    // The first call leaves incremental mode, compensation and a drilling
    // cycle on; the second must start from the initial state all the same.
    Run("%\nT0101 S1 F1\nG91 G41 G01 X1\nG81 Z-1 R1\n");
    // X5 names no motion code, so its record shows the modal state the run began with. Type 1 is a
    // rapid and inc=0,0,0 is absolute; a leftover G01 would give a type 2 record, and a leftover
    // G91 would set the X flag.
    const std::string second = Run("%\nX5\n");
    EXPECT_EQ(std::string("result 1\n== NCProgram.sim\n") + kHeader +
                  "303\n1 L2 X=5 Y=- Z=- inc=0,0,0\n301\n== Error.sim\n300\n301\n",
              second);
}

TEST_F(FanucPlugin, WordChecksReportTheirKinds)
{
    CMachineData data;
    data.SetLatheDefaults();
    // Switches off one word of the lathe defaults, so that B10 in the table is reported as kind 2.
    data.FindNCWordById(mdid::W_TABLE_ROTATION)->supported = 0;
    const std::string machine = (work / "b-off.tfg").string();
    ASSERT_TRUE(data.WriteFile(machine));
    const struct {
        const char* blocks;   // from line 2 on
        const char* errors;   // Error.sim between 300 and 301
    } cases[] = {
        {"X99999.999", ""},
        {"X100000", "0 L2 kind=3 \"X100000\"\n"},
        {"Z-1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
         nullptr},   // more digits than a double holds: out of range, not zero
        {"G20\nX9999", ""},
        {"G20\nX10000", "0 L3 kind=3 \"X10000\"\n"},
        {"G20\nG21\nX10000", ""},
        {"N5.", "0 L2 kind=4 \"N5.\"\n"},
        {"B10", "0 L2 kind=2 \"B10\"\n"},
        {"G52 X1", "0 L2 kind=31 \"G52\"\n"},                // a code the machine does not support: an error
        {"G71 D1 R1", "0 L2 kind=9 \"G71\"\n"},
        {"G77 X1 Z1", "0 L2 kind=9 \"G77\"\n"},
        {"T0101\nG01 X1 S100 F1", ""},
        {"T0101\nG01 X1 F1\nX2", "0 L3 kind=11 \"G01;G1\"\n"},   // once per run
        {"G19", "0 L2 kind=10 \"G19\"\n"},
        {"G18 G00 X1", ""},   // the plane a lathe turns in
        // A value that is no number is an error naming the word, never a move to 0.
        {"X", "0 L2 kind=4 \"X\"\n"},
        {"G00 X[#501]", "0 L2 kind=28 \"X[#501]\"\n"},   // custom macros, said once
        {"G00 X#100", "0 L2 kind=28 \"X#100\"\n"},
        {"G00 Z--5", "0 L2 kind=4 \"Z--5\"\n"},
        {"T0101 S1\nG01 X1 F+-0.2", "0 L3 kind=4 \"F+-0.2\"\n0 L3 kind=12 \"G01;G1\"\n"},
        {"G00 X1.2.3", "0 L2 kind=4 \"X1.2.3\"\n"},
        {"G00 X1", "0 L2 kind=4 \"X1\"\n"},   // followed by a NUL byte and 5
        {"#100=25.", "0 L2 kind=28 \"#100=25.\"\n"},
    };
    for (const auto& c : cases) {
        std::string blocks = c.blocks;
        // A C string in the table would end at the NUL, so the byte is added here, with a counted
        // std::string that can hold it. The whole text is compared, which leaves "G18 G00 X1"
        // unchanged.
        if (blocks == "G00 X1")
            blocks += std::string(1, '\0') + "5";   // a NUL byte inside the word
        const std::string program = fanuctest::WriteProgram(work, "%\n" + blocks + "\n");
        plugin.Interpret(program, folder(), machine, {}, 0, nullptr);
        // Null marks the word with hundreds of digits. Error.sim keeps just the beginning of such
        // a word, so the start of its line is counted instead of comparing the full trace. The
        // continue is needed as well, since appending a null pointer to a string below would be
        // undefined.
        if (!c.errors) {
            EXPECT_EQ(1, fanuctest::CountLines(fanuctrace::TraceErrorFile(tavotest::ReadBytes(work / "Error.sim")),
                                               "0 L2 kind=3 \"Z-1000"));
            continue;
        }
        EXPECT_EQ(std::string("300\n") + c.errors + "301\n",
                  fanuctrace::TraceErrorFile(tavotest::ReadBytes(work / "Error.sim")))
            << c.blocks;
    }
}

// Collects what the callbacks receive. The counts start at -1, so a callback that was never called
// cannot be mistaken for one that reported 0.
struct ProgressLog {
    std::vector<std::string> statuses;
    int lineCount = -1;
    int lastChecked = -1;
    int polls = 0;
    int abortAfter = -1;   // abort at this poll; -1 never
};

// The result holds a pointer to log, so log must outlive each call that uses the structure. The
// lambdas capture nothing, which lets them convert to plain function pointers; they reach their
// state through the context argument.
TAVOFanucProgress MakeProgress(ProgressLog& log)
{
    TAVOFanucProgress p{};
    p.context = &log;
    p.setLineCount = [](void* c, int n) { static_cast<ProgressLog*>(c)->lineCount = n; };
    p.setLinesChecked = [](void* c, int n) { static_cast<ProgressLog*>(c)->lastChecked = n; };
    // push_back copies the text into a std::string, so the list does not depend on how long the
    // caller keeps its buffer.
    p.setStatus = [](void* c, const char* t) { static_cast<ProgressLog*>(c)->statuses.push_back(t); };
    p.abortRequested = [](void* c) {
        auto* log = static_cast<ProgressLog*>(c);
        // The count goes up before the comparison: with abortAfter 1 the first poll gives 1 > 1,
        // go on, and the second 2 > 1, abort. Later polls keep asking for the abort. With -1 the
        // left side is false and polls stays 0.
        return (log->abortAfter >= 0 && ++log->polls > log->abortAfter) ? 1 : 0;
    };
    p.pauses = 0;
    return p;
}

TEST_F(FanucPlugin, ProgressShowsTextsByPositionAndFinalCounts)
{
    // Four lines, which both counters must reach. H1 is the block that brings the single warning.
    const std::string program = fanuctest::WriteProgram(work, "%\nG00 X1\nH1\nM30\n");
    ProgressLog empty;
    TAVOFanucProgress p = MakeProgress(empty);
    EXPECT_EQ(TAVOFANUC_WARNINGS, plugin.Interpret(program, folder(), lathe, {}, 0, &p));
    EXPECT_EQ((std::vector<std::string>{"Please wait !!", "Please wait !!", "Please wait !!",
                                        " 0 error(s) , 1 warning(s)"}),
              empty.statuses);
    EXPECT_EQ(4, empty.lineCount);
    EXPECT_EQ(4, empty.lastChecked);

    ProgressLog texts;
    p = MakeProgress(texts);
    const std::vector<std::string> eight = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};
    plugin.Interpret(program, folder(), lathe, eight, 0, &p);
    // The third status comes from position 6 of the list, not position 2.
    EXPECT_EQ((std::vector<std::string>{"t0", "t1", "t6", " 0 error(s) , 1 warning(s)"}), texts.statuses);

    ProgressLog two;
    p = MakeProgress(two);
    plugin.Interpret(program, folder(), lathe, {"a", "b"}, 0, &p);
    // Position 6 lies beyond a list of two, and the status is then "b" again rather than a read
    // past the end. With no texts at all, the default wording stands in for all three.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "b", " 0 error(s) , 1 warning(s)"}), two.statuses);
}

TEST_F(FanucPlugin, AbortGivesItsOwnResultAndClosedFiles)
{
    std::string text = "%\nT0101 S1 F1\n";
    for (int i = 0; i < 200; ++i)
        text += "G01 X" + std::to_string(i) + "\n";
    const std::string program = fanuctest::WriteProgram(work, text);
    ProgressLog log;
    // The text has 202 lines. At one poll a line, a count above 202 lets pass 1 finish, and one
    // below 404 stops pass 2 before its last line.
    log.abortAfter = 250;   // during pass 2
    TAVOFanucProgress p = MakeProgress(log);
    EXPECT_EQ(TAVOFANUC_ABORTED, plugin.Interpret(program, folder(), lathe, {}, 0, &p));
    const std::string trace = fanuctrace::TraceProgramFile(tavotest::ReadBytes(work / "NCProgram.sim"));
    EXPECT_EQ("301\n", trace.substr(trace.size() - 4));
    // X=199 is the last move of the program, so its absence shows that pass 2 was cut short.
    EXPECT_EQ(std::string::npos, trace.find("X=199 "));
    // An abort is told by the result code alone and adds no entry to Error.sim.
    EXPECT_EQ("300\n301\n", fanuctrace::TraceErrorFile(tavotest::ReadBytes(work / "Error.sim")));

    // Aborted during pass 1: no block is interpreted, the files still end.
    ProgressLog early;
    early.abortAfter = 1;   // after the first line
    p = MakeProgress(early);
    EXPECT_EQ(TAVOFANUC_ABORTED, plugin.Interpret(program, folder(), lathe, {}, 0, &p));
    EXPECT_EQ(kHeader + "303\n301\n",
              fanuctrace::TraceProgramFile(tavotest::ReadBytes(work / "NCProgram.sim")));
}

TEST_F(FanucPlugin, LogKeepsSessionsAndStartsAnewPastOneMillionBytes)
{
    const std::string program = fanuctest::WriteProgram(work, "%\nG00 X1\n");
    plugin.Interpret(program, folder(), lathe, {}, 0, nullptr);
    std::string text = log();
    EXPECT_EQ(0u, text.find(">> CFanucDllApp.cpp * "));
    EXPECT_NE(std::string::npos, text.find(" * SESSION START <<\r\n"));
    EXPECT_NE(std::string::npos, text.find(" * Selected NC program--> " + program + " <<\r\n"));
    EXPECT_NE(std::string::npos, text.find(" * Date (dd/mm/yy)"));
    EXPECT_NE(std::string::npos, text.find(" logged in <<\r\n"));
    // The searched text is 21 characters long, so a match at size - 21 is the very end of the log.
    // As find returns the first match, it also proves that the log holds one session end and no
    // more.
    EXPECT_EQ(text.size() - 21, text.find(" * SESSION END <<\r\n\r\n"));

    // Exactly 1000000 bytes stay; one more byte and the log starts anew.
    tavotest::WriteText(work / "TAVO-FANUC_ErrorLog.txt", std::string(1000000, 'x'));
    plugin.Interpret(program, folder(), lathe, {}, 0, nullptr);
    // The new session is appended behind the old bytes, which must still be there unchanged.
    EXPECT_EQ(std::string(1000000, 'x'), log().substr(0, 1000000));
    tavotest::WriteText(work / "TAVO-FANUC_ErrorLog.txt", std::string(1000001, 'x'));
    plugin.Interpret(program, folder(), lathe, {}, 0, nullptr);
    text = log();
    EXPECT_EQ(0u, text.find(">> CFanucDllApp.cpp * "));
    EXPECT_NE(std::string::npos, text.substr(0, 80).find(" * Deleting file - Size greater than 1MB. <<\r\n"));
    // The old content was over a million bytes, so a small log proves it was dropped and not
    // merely preceded by the new session.
    EXPECT_LT(text.size(), 2000u);
}

TEST_F(FanucPlugin, LongProgramInterpretsWithoutError)
{
    std::string text = "%\nO0001\nT0101\nG97 S1000 M03\nG00 X80 Z2\n";
    const int blocks = 40000;
    // Block i = 101 reads "N111 G01 X41.5 Z-0.500000 F0.2". X changes from each block to the next,
    // so all of them are real moves. Sequence numbers run from 10 to 9009 and then repeat, which
    // has to be accepted.
    for (int i = 0; i < blocks; ++i) {
        const double z = -(i % 100) * 0.5;
        text += "N" + std::to_string(i % 9000 + 10) + " G01 X" + std::to_string(40 + i % 20) + ".5 Z" +
                std::to_string(z) + " F0.2\n";
    }
    text += "M30\n";
    const std::string program = fanuctest::WriteProgram(work, text);
    EXPECT_EQ(TAVOFANUC_OK, plugin.Interpret(program, folder(), lathe, {}, 0, nullptr));
    const std::string trace = fanuctrace::TraceProgramFile(tavotest::ReadBytes(work / "NCProgram.sim"));
    // The opening lines hold a rapid but no feed, so the number of type 2 records must equal the
    // number of generated blocks: none lost, none doubled.
    EXPECT_EQ(blocks, fanuctest::CountLines(trace, "2 L"));
    EXPECT_EQ(std::string::npos, trace.find("!!"));
}

// The C locale belongs to the whole process, so the plug-in runs under it too. Number reading or
// writing that followed a decimal comma would alter the trace compared with the stored one.
TEST_F(FanucPlugin, CommaDecimalLocaleChangesNothing)
{
    const auto dir = tavotest::DataDir() / "interpreter";
    const std::string expected = tavotest::ReadText(dir / "motion.txt");
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale changes nothing, so the skip has no locale to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale";
    const std::string actual =
        fanuctrace::RunAndTrace(plugin, (dir / "motion.nc").string(), folder(), lathe, 0);
    // Restored before the comparison, so that the report of a failure and the tests that follow
    // run in the earlier locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(expected, actual);
}

}  // namespace
