// Faults a naive interpreter has, and the behaviour that replaces them.
#include "interpreter/CFanucDllApp.h"
#include "interpreter/CFanucInterpreter.h"
#include "interpreter/FanucTestSupport.h"
#include "interpreter/TAVOFanuc.h"
#include "machinedata/model/MachineData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <set>
#include <vector>

namespace detail_mendedtest {

class FanucMended : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        lathe = fanuctest::WriteMachineData(work, true);
    }
    // Runs the plug-in and keeps the result and both traces.
    void Run(const std::string& program, const std::string& machine = std::string())
    {
        const std::string path = fanuctest::WriteProgram(work, program);
        result = plugin.Interpret(path, work.path().string(), machine.empty() ? lathe : machine, {}, 0, nullptr);
        records = fanuctrace::TraceProgramFile(tavotest::ReadBytes(work / "NCProgram.sim"));
        errors = fanuctrace::TraceErrorFile(tavotest::ReadBytes(work / "Error.sim"));
    }
    bool Has(const std::string& trace, const std::string& line) const
    {
        return fanuctest::CountLines(trace, line) > 0;
    }

    tavotest::TempDir work;
    fanuctrace::PluginRunner plugin{fanuctest::PluginPath()};
    std::string lathe;
    int result = 0;
    std::string records;
    std::string errors;
};

TEST_F(FanucMended, StaleRecordFilesNeverPassForANewRun)
{
    tavotest::WriteText(work / "NCProgram.sim", "stale");
    tavotest::WriteText(work / "Error.sim", "stale");
    EXPECT_EQ(TAVOFANUC_FILE_FAILED, plugin.Interpret((work / "missing.nc").string(), work.path().string(), lathe,
                                                      {}, 0, nullptr));
    EXPECT_FALSE(std::filesystem::exists(work / "NCProgram.sim"));
    EXPECT_FALSE(std::filesystem::exists(work / "Error.sim"));

    // A working folder where the record files cannot be made.
    const std::string program = fanuctest::WriteProgram(work, "%\nG00 X1\n");
    EXPECT_EQ(TAVOFANUC_FILE_FAILED,
              plugin.Interpret(program, (work / "no" / "such").string(), lathe, {}, 0, nullptr));
}

TEST_F(FanucMended, BothRecordFilesOrNeither)
{
    // A record file that cannot take its place (a folder stands there)
    // leaves neither file of the run, and the run says so.
    const std::string program = fanuctest::WriteProgram(work, "%\nG00 X1\n");
    for (const char* blocked : {"NCProgram.sim", "Error.sim"}) {
        tavotest::TempDir folder;
        std::filesystem::create_directory(folder / blocked);
        tavotest::WriteText(folder / blocked / "keep", "x");
        EXPECT_EQ(TAVOFANUC_FILE_FAILED, plugin.Interpret(program, folder.path().string(), lathe, {}, 0, nullptr))
            << blocked;
        std::set<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.is_regular_file())
                left.insert(entry.path().filename().string());
        EXPECT_EQ((std::set<std::string>{"TAVO-FANUC_ErrorLog.txt"}), left) << blocked;
    }
    // A folder given as the program.
    EXPECT_EQ(TAVOFANUC_FILE_FAILED,
              plugin.Interpret(work.path().string(), work.path().string(), lathe, {}, 0, nullptr));
}

// Programs of any size are read as they are needed: one far beyond what
// the editor holds is checked to its last block, and a line longer than
// any block (here one of 20 MiB of zeros, none of it on disk) is cut,
// reported with its place, and the lines after it keep their numbers.
TEST_F(FanucMended, ProgramsOfAnySizeAreCheckedToTheEnd)
{
    {
        tavotest::TempDir folder;
        const auto program = folder / "large.nc";
        std::string text = "%\nT0101 S500 M03 F0.2\n";
        const std::string block = "G01 X40. Z-5. (" + std::string(1000, 'C') + ")\n";
        int lines = 2;
        while (text.size() < TAVOFANUC_PROGRAM_SIZE_LIMIT + std::size_t{100000}) {
            text += block;
            ++lines;
        }
        text += "G00 X100.\nM30\n";
        tavotest::WriteText(program, text);
        EXPECT_EQ(TAVOFANUC_OK, plugin.Interpret(program.string(), folder.path().string(), lathe, {}, 0, nullptr));
        const std::string records = fanuctrace::TraceProgramFile(tavotest::ReadBytes(folder / "NCProgram.sim"));
        EXPECT_NE(records.find("1 L" + std::to_string(lines + 1) + " X=100 "), std::string::npos)
            << "the last move was not read";
    }
    {
        tavotest::TempDir folder;
        const auto program = folder / "endless.nc";
        tavotest::WriteText(program, "%\n");
        std::filesystem::resize_file(program, std::uintmax_t{20} << 20);
        std::ofstream(program, std::ios::app | std::ios::binary) << "\nT0101 S500 M03\nG00 X20.\nM30\n";
        EXPECT_EQ(TAVOFANUC_ERRORS,
                  plugin.Interpret(program.string(), folder.path().string(), lathe, {}, 0, nullptr));
        const std::string errors = fanuctrace::TraceErrorFile(tavotest::ReadBytes(folder / "Error.sim"));
        EXPECT_NE(errors.find("L2 kind=4 \"Line cut at 16777216 characters\""), std::string::npos) << errors;
        const std::string records = fanuctrace::TraceProgramFile(tavotest::ReadBytes(folder / "NCProgram.sim"));
        EXPECT_NE(records.find("1 L4 X=20 "), std::string::npos) << "the lines after the cut one lost their numbers";
    }
}

TEST_F(FanucMended, NoBlockLosesItsMotionSilently)
{
    const struct {
        const char* name;
        const char* program;      // from line 2 on
        const char* present;      // trace lines that must be there ("|" between them)
        const char* absent;       // trace lines that must not
        const char* errors;       // Error.sim between 300 and 301
    } cases[] = {
        {"dwell acts for its own block", "T0101 S500 M03 F0.2\nG01 X40.\nG04 X1.5\nX36.\n",
         "2 L3 X=40 |2 L5 X=36 ", "", ""},
        // Moving the frame after a move is said on its line, and the moves
        // are simulated up to it; the blocks after it are still checked.
        {"coordinate setting after a move ends the simulated moves", "G00 X1\nG92 X100. Z50.\nX30. Z10.\nX\n",
         "1 L2 X=1 ", "1 L3 |1 L4 ", "0 L3 kind=29 \"G92\"\n0 L5 kind=4 \"X\"\n"},
        {"thread cutting is a feed at its lead", "T0101 S500 M03 F1.5\nG00 X30 Z2\nG33 X29 Z-20\nZ-30\nG00 X40\n",
         "1 L3 X=30 |2 L4 X=29 |2 L5 |1 L6 X=40 ", "1 L4 |1 L5 ", ""},
        {"N without a number ends no contour", "T0101 S500 M03 F0.2\nN\nG00 X1\nG00 X2\n",
         "1 L4 X=1 |1 L5 X=2 ", "355 ", "0 L3 kind=4 \"N\"\n"},
        {"rough turning without its Q block",
         "T0101 S500 M03 F0.2\nG71 D2. R0.5\nG71 P10 Q20 U0.4 W0.1\nN10 G00 X20\nG01 Z-5\n",
         "355 L4\n|1 L5 X=20 |2 L6 ", "", "0 L4 kind=22 \"N20\"\n"},
        {"rough turning without its P block", "T0101 S500 M03 F0.2\nG71 D2. R0.5\nG71 P10 Q20\nN20 G00 X20\n",
         "355 L4\n|1 L5 X=20 ", "355 L5", "0 L4 kind=22 \"N10\"\n"},
        {"finishing without its Q block", "T0101 S500 M03 F0.2\nG70 P10 Q20\nN10 G00 X20\nG00 X30\nM30\n",
         "213 L3\n355 L3\n|1 L4 X=20 |1 L5 X=30 ", "", "0 L3 kind=22 \"N20\"\n"},
    };
    for (const auto& c : cases) {
        Run(std::string("%\n") + c.program);
        auto lines = [](const std::string& list) {
            std::vector<std::string> out;
            std::size_t start = 0;
            while (start < list.size()) {
                std::size_t end = list.find('|', start);
                if (end == std::string::npos)
                    end = list.size();
                out.push_back(list.substr(start, end - start));
                start = end + 1;
            }
            return out;
        };
        for (const std::string& line : lines(c.present))
            EXPECT_NE(std::string::npos, records.find(line)) << c.name << ": " << line << "\n" << records;
        for (const std::string& line : lines(c.absent))
            EXPECT_EQ(std::string::npos, records.find(line)) << c.name << ": " << line << "\n" << records;
        EXPECT_EQ(std::string("300\n") + c.errors + "301\n", errors) << c.name;
    }
}

TEST_F(FanucMended, ALineOfMillionsOfWordsIsOneBlock)
{
    // Two million words on one line: one block with one move, read in time
    // and memory that grow with the line only (the bench measures them).
    std::string block = "G01 ";
    for (int i = 0; i < 1000000; ++i)
        block += "X12.5Z-1";
    Run("%\nT0101 S500 M03 F0.2\n" + block + "U2.\nM30\n");
    EXPECT_EQ(TAVOFANUC_OK, result) << errors;
    EXPECT_EQ(1, fanuctest::CountLines(records, "2 L3 "));
    EXPECT_TRUE(Has(records, "2 L3 X=2 Y=- Z=-1 inc=1,0,0\n"));   // U wins over X
}

TEST_F(FanucMended, RunawayProgramsStopWithAnError)
{
    const struct {
        const char* name;
        const char* program;
        const char* error;
    } cases[] = {
        {"finishing cycle inside its own contour",
         "%\nT0101 S500 M03 F0.2\nN10 G00 X20\nN20 G70 P10 Q30\nN30 G01 X30\nM30\n", "kind=21 \"Nesting too deep"},
        // The call in the contour names the subprogram that replays it.
        {"subprogram replaying the contour that calls it",
         "%\nT0101 S500 M03 F0.2\nN10 M98 P1000\nN20 G00 X1\nM30\nO1000\nG70 P10 Q20\nM99\n", "kind=23 \"P1000\""},
    };
    for (const auto& c : cases) {
        Run(c.program);
        EXPECT_EQ(TAVOFANUC_ERRORS, result) << c.name;
        EXPECT_EQ(1, fanuctest::CountLines(errors, "0 ")) << c.name << "\n" << errors;
        EXPECT_TRUE(Has(errors, "0 L")) << c.name;
        EXPECT_NE(std::string::npos, errors.find(c.error)) << c.name << "\n" << errors;
        EXPECT_EQ("301\n", records.substr(records.size() - 4)) << c.name;
    }
}

TEST_F(FanucMended, BlockBudgetEndsRepetitionsWithoutEnd)
{
    // 9999 calls of a subprogram that calls another 9999 times: far more
    // blocks than the budget allows.
    const std::string program = fanuctest::WriteProgram(
        work, "%\nT0101 S500 M03\nM98 P99991000\nG00 X5\nM30\nO1000\nM98 P99992000\nM99\nO2000\nG00 X1\nM99\n");
    CFanucDllApp app(work.path().string(), program, {}, 0, nullptr);
    ASSERT_TRUE(app.ReadMachineData(lathe));
    CFanucInterpreter interpreter(app);
    interpreter.SetMinimumBlockBudget(5000);
    EXPECT_EQ(TAVOFANUC_ERRORS, interpreter.Run(program));
    const std::string errorTrace = fanuctrace::TraceErrorFile(tavotest::ReadBytes(work / "Error.sim"));
    EXPECT_NE(std::string::npos, errorTrace.find("kind=21 \"Too many blocks\"")) << errorTrace;
    const std::string trace = fanuctrace::TraceProgramFile(tavotest::ReadBytes(work / "NCProgram.sim"));
    EXPECT_LE(fanuctest::CountLines(trace, "1 L10 "), 5000);
    EXPECT_FALSE(Has(trace, "1 L4 "));   // the run stops; nothing after the call is read
    EXPECT_EQ("301\n", trace.substr(trace.size() - 4));
}

TEST_F(FanucMended, BlockBudgetCountsCallsOfEmptySubprograms)
{
    const std::string program =
        fanuctest::WriteProgram(work, "%\nM98 P9999999991000\nG00 X5\nM30\nO1000\nM99\n");
    CFanucDllApp app(work.path().string(), program, {}, 0, nullptr);
    ASSERT_TRUE(app.ReadMachineData(lathe));
    CFanucInterpreter interpreter(app);
    interpreter.SetMinimumBlockBudget(5000);
    EXPECT_EQ(TAVOFANUC_ERRORS, interpreter.Run(program));
    EXPECT_EQ("300\n0 L2 kind=21 \"Too many blocks\"\n301\n",
              fanuctrace::TraceErrorFile(tavotest::ReadBytes(work / "Error.sim")));
}

TEST_F(FanucMended, SubprogramWithoutEndReturnsToTheCaller)
{
    Run("%\nT0101 S500 M03\nM98 P1000\nG00 X100\nM30\nO1000\nG00 X1\n");
    EXPECT_EQ(TAVOFANUC_ERRORS, result);
    EXPECT_EQ("300\n0 L6 kind=17 \"O1000\"\n301\n", errors);
    EXPECT_TRUE(Has(records, "1 L7 X=1 "));
    EXPECT_TRUE(Has(records, "62 L3 "));
    EXPECT_TRUE(Has(records, "1 L4 X=100 "));   // the main program goes on
    EXPECT_TRUE(Has(records, "53 L5 "));
}

TEST_F(FanucMended, EndWordsCountWhereverTheyStand)
{
    const struct {
        const char* program;
        bool ends;   // the block "G00 X2" after the end word is not read
    } cases[] = {
        {"%\nG00 X1\nN100 M30\nG00 X2\n", true},
        {"%\nG00 X1\nM30;\nG00 X2\n", true},
        {"%\nG00 X1\nM30 ;\nG00 X2\n", true},
        {"%\nG00 X1\n(M30 LATER)\nG00 X2\n", false},
        {"%\nG00 X1\nM300\nG00 X2\n", false},
    };
    for (const auto& c : cases) {
        Run(c.program);
        EXPECT_EQ(!c.ends, Has(records, "1 L4 X=2 ")) << c.program;
    }
    Run("%\nG00 X1\nM30;\n");
    EXPECT_EQ(TAVOFANUC_OK, result);
    EXPECT_TRUE(Has(records, "53 L3 \"M30\""));

    // "M99;" and "N200 M99" end a subprogram; the main program goes on.
    Run("%\nM98 P1000\nM98 P2000\nG00 X9\nM30\nO1000\nG00 X1\nM99;\nO2000\nG00 X2\nN200 M99\n");
    EXPECT_EQ("300\n301\n", errors);
    EXPECT_TRUE(Has(records, "1 L7 X=1 "));
    EXPECT_TRUE(Has(records, "1 L10 X=2 "));
    EXPECT_TRUE(Has(records, "1 L4 X=9 "));
}

TEST_F(FanucMended, LookupsOfDefinitionsAndContoursAreRepeatable)
{
    // The search reads on from the call: of two definitions below it the
    // nearer one runs, and one above it only when there is none below.
    Run("%\nM98 P1000\nM30\nO1000\nG00 X1\nM99\nO1000\nG00 X2\nM99\n");
    EXPECT_TRUE(Has(records, "1 L5 X=1 "));
    EXPECT_FALSE(Has(records, "1 L8 X=2 "));
    Run("%\nO0100\nG00 X1\nM99\nM98 P100\nM98 P100\nM98 P100\nM30\nO100\nG00 X3\nM99\n");
    EXPECT_EQ("300\n301\n", errors);
    EXPECT_EQ(3, fanuctest::CountLines(records, "1 L10 X=3 "));
    // A definition ahead of the main program is no block of it.
    EXPECT_EQ(0, fanuctest::CountLines(records, "1 L3 "));
    Run("%\nO0100\nG00 X1\nM99\nM98 P100\nM98 P100\nM30\n");
    EXPECT_EQ("300\n301\n", errors);
    EXPECT_EQ(2, fanuctest::CountLines(records, "1 L3 X=1 "));

    // The same contour replayed twice, and a missing one asked for twice.
    Run("%\nT0101 S500 M03 F0.2\nG70 P30 Q40\nG70 P30 Q40\nG70 P7 Q8\nG70 P7 Q8\nM30\n"
        "N30 G00 X5\nN40 G00 X6\n");
    EXPECT_EQ(2, fanuctest::CountLines(records, "1 L8 X=5 "));
    EXPECT_EQ(2, fanuctest::CountLines(records, "1 L9 X=6 "));
    EXPECT_EQ(4, fanuctest::CountLines(records, "213 L"));
}

TEST_F(FanucMended, BlockSkipStillHidesAnEndWord)
{
    const std::string program = fanuctest::WriteProgram(work, "%\nG00 X1\n/M30\nG00 X2\n");
    ASSERT_EQ(TAVOFANUC_OK, plugin.Interpret(program, work.path().string(), lathe, {}, 1, nullptr));
    EXPECT_TRUE(Has(fanuctrace::TraceProgramFile(tavotest::ReadBytes(work / "NCProgram.sim")), "1 L4 X=2 "));
}

TEST_F(FanucMended, ContourReplayMatchesSequenceNumbersByPrefix)
{
    // Kept as the controller's dialect has it: the start text N30 also
    // begins the line N300.
    Run("%\nT0101 S500 M03 F0.2\nG70 P30 Q40\nN300 G00 X5\nN40 G00 X6\nM30\n");
    EXPECT_EQ("300\n301\n", errors);
    const std::string expected = "213 L3\n1 L4 X=5 Y=- Z=- inc=0,0,0\n1 L5 X=6 Y=- Z=- inc=0,0,0\n355 L5\n"
                                 "1 L4 X=5 Y=- Z=- inc=0,0,0\n1 L5 X=6 Y=- Z=- inc=0,0,0\n53 L6 \"M30\"\n301\n";
    ASSERT_GE(records.size(), expected.size());
    EXPECT_EQ(expected, records.substr(records.size() - expected.size()));
}

TEST_F(FanucMended, ACallCodeAtTheEndOfABlockCallsNothingLater)
{
    Run("%\nG00 X1 M98\nG00 X1000\nM30\nO1000\nG00 X7\nM99\n");
    EXPECT_EQ("300\n0 L2 kind=4 \"M98\"\n301\n", errors);   // a call without its number
    EXPECT_TRUE(Has(records, "1 L3 X=1000 "));
    EXPECT_FALSE(Has(records, "1 L6 "));
}

TEST_F(FanucMended, CallWordsAreLengthChecked)
{
    // A twelve-digit subprogram number is found without overflowing.
    CMachineData data;
    data.SetLatheDefaults();
    data.FindNCWordById(mdid::W_SUBPROGRAM_DEFINITION)->digitsBeforeMetric = 12;
    const std::string wide = (work / "wide.tfg").string();
    ASSERT_TRUE(data.WriteFile(wide));
    Run("%\nM98 P2123456789012\nM30\nO123456789012\nG00 X1\nM99\nO3197704\nG00 X3\nM99\n", wide);
    EXPECT_EQ("300\n301\n", errors);
    EXPECT_EQ(2, fanuctest::CountLines(records, "1 L5 X=1 "));
    EXPECT_FALSE(Has(records, "1 L8 "));

    // A repeat count of ten digits is refused as a format error.
    Run("%\nM98 P12345678901000\nM30\nO1000\nG00 X1\nM99\n");
    EXPECT_EQ("300\n0 L2 kind=4 \"P12345678901000\"\n301\n", errors);
    EXPECT_FALSE(Has(records, "1 L5 "));
}

// "G00 X" names no position: it is a format error, never a rapid to X0 with
// the value of the word before.
TEST_F(FanucMended, AWordWithoutAValueIsAnErrorNotTheValueBefore)
{
    const struct {
        const char* block;
        const char* without;  // the same block without the word
    } cases[] = {{"G00 X", "G00"}, {"G00 (RAPID) X", "G00 (RAPID)"}, {"G00 X(RAPID)", "G00 (RAPID)"}};
    for (const auto& c : cases) {
        Run(std::string("%\n") + c.without + "\n");
        const std::string plain = records;
        Run(std::string("%\n") + c.block + "\n");
        EXPECT_TRUE(Has(errors, "0 L2 kind=4 \"X\"")) << c.block << "\n" << errors;
        EXPECT_EQ(plain, records) << c.block;
    }
}

// Short lathe tool words are tool and offset too (T1 tool 1 with offset 1,
// T101 tool 1 with offset 01); a word longer than both is refused.
TEST_F(FanucMended, LatheToolWordsMustSplitExactly)
{
    Run("%\nT1\nT010101\nT0202\nT101\n");
    EXPECT_EQ(fanuctest::Header() +
                  "118 L2 1\n124 L2 1\n118 L4 2\n124 L4 2\n118 L5 1\n124 L5 1\n303\n"
                  "124 L2 1\n118 L2 1\n124 L4 2\n118 L4 2\n124 L5 1\n118 L5 1\n301\n",
              records);
    EXPECT_EQ("300\n0 L3 kind=4 \"T010101\"\n301\n", errors);
}

TEST_F(FanucMended, EveryCycleRecordOfASingleBlockCycleIsEnded)
{
    // A block with a G code that is no motion leaves the cycle state but the
    // cycle stays modal: its cycle record must still be ended, or the reader
    // takes the later motions for the cycle's own.
    Run("%\nT0101 S800 M03\nG00 X55 Z2\nG77 X50 Z-20 F0.2\nG97 S900\nG00 X100 Z50\nM30\n");
    EXPECT_EQ("300\n301\n", errors);
    const std::string expected = "201 count=0\n251 L4 50\n252 L4 -20\n113 L4 0.2\n355 L4\n"
                                 "25 L5\n201 count=0\n117 L5 900\n355 L5\n"
                                 "1 L6 X=100 Y=- Z=50 inc=0,0,0\n53 L7 \"M30\"\n301\n";
    ASSERT_GE(records.size(), expected.size());
    EXPECT_EQ(expected, records.substr(records.size() - expected.size()));
}

TEST_F(FanucMended, ACommentDoesNotEndASingleBlockCycle)
{
    Run("%\nT0101 S800 M03\nG00 X55 Z2\nG77 X50 Z-20 F0.2 (ROUGHING)\nX45 (ROUGHING PASS)\nG00 X100 Z50\nM30\n");
    EXPECT_EQ("300\n301\n", errors);
    EXPECT_TRUE(Has(records, "251 L5 45\n"));
    EXPECT_EQ(2, fanuctest::CountLines(records, "201 count=0"));   // the I of the comment is no taper word
    EXPECT_TRUE(Has(records, "355 L5\n"));

    // Nor does a comment naming the threading code keep that cycle going.
    Run("%\nT0303 S500 M03\nG76 P020060 Q100 R0.05\nG76 X18.5 Z-25 K1.2 D0.3 F1.5\n(G76 DONE)\nM30\n");
    EXPECT_TRUE(Has(records, "355 L5\n"));
}

TEST_F(FanucMended, TheBlockAfterATwoBlockCycleIsNoPartOfIt)
{
    // A threading or grooving cycle in two blocks ends with the block that
    // no longer names it: the end comes before that block's records, so
    // that its move leaves the cycle and sets the position, and a cycle the
    // block starts itself is not closed at once.
    const std::string fanucLathe = (tavotest::BinDir() / "FanucLathe.tfg").string();
    const std::string start = "%\nT0505\nG97 S800 M03\nG00 X26. Z5.\nG76 P020060 Q100 R0.05\n"
                              "G76 X21.546 Z-30. R0 P1227 Q400 F2.\n";
    Run(start + "G00 X150. Z100.\nM30\n", fanucLathe);
    EXPECT_EQ("300\n301\n", errors);
    EXPECT_NE(std::string::npos, records.find("267 L6 2\n355 L7\n1 L7 X=150 Y=- Z=100 inc=0,0,0\n")) << records;

    // A single-block cycle in the block after: it is framed by its own
    // records, after the end of the threading cycle.
    Run(start + "G90 X40. Z-20. F0.2\nM30\n", fanucLathe);
    EXPECT_EQ("300\n301\n", errors);
    EXPECT_NE(std::string::npos, records.find("267 L6 2\n355 L7\n201 count=0\n251 L7 40\n252 L7 -20\n113 L7 0.2\n355 L7\n"))
        << records;
}

TEST_F(FanucMended, LatheDialectArcCentresAreIncrementsFromTheStart)
{
    // In the lathe dialect I and K of G02/G03 go from the arc's start to
    // its centre (I as a radius) whatever X and Z are: the reader adds them
    // to the start rather than taking them as the centre itself.
    Run("%\nT0101 S500 M03\nG99 G00 X20. Z0\nG01 Z-5. F0.2\nG02 X30. Z-10. I5. K0\n"
        "G03 X40. Z-15. I0 K-5.\nM30\n",
        (tavotest::BinDir() / "FanucLathe.tfg").string());
    EXPECT_EQ("300\n301\n", errors);
    EXPECT_TRUE(Has(records, "3 L5 dir=1 X=30 Y=- Z=-10 inc=0,0,0 I=5 J=0 K=0 R=- radius=0 centre=1 rule=0 sign=0\n"))
        << records;
    EXPECT_TRUE(Has(records, "4 L6 dir=2 X=40 Y=- Z=-15 inc=0,0,0 I=0 J=0 K=-5 R=- radius=0 centre=1 rule=0 sign=0\n"))
        << records;
}

TEST_F(FanucMended, ArcsThatHaveNoCentreAreRefused)
{
    // The kind says why: no radius at all (16), a radius too small for the
    // chord (26), a centre on an end point (27).
    const struct {
        const char* block;
        int kind;   // 0: drawn
    } cases[] = {
        {"G02 X10 Z-5", 16},              // neither R nor I/K
        {"G02 X10 Z-5 R0", 16},           // R = 0
        {"G02 X40 Z0 R5", 26},            // chord 20 longer than 2|R|
        {"G03 X40 Z0 R-5", 26},
        {"G02 X20 Z0 R5", 0},             // exactly a half circle
        {"G02 X20 Z0 R-5", 0},
        {"G02 X20.002 Z0 R5", 0},         // a half circle rounded to the output increment
        {"G02 X20.02 Z0 R5", 26},         // too long to be rounding
        {"G03 X10 Z-5 I0 K-5", 0},        // centre apart from both ends: the reader checks its radii
        {"G02 X10 Z-5 I0 K0", 27},        // centre on the start
        {"G02 X10 Z-5 I5 K-5", 27},       // centre on the end
        {"G91 G02 U20 W0 R5", 0},
        {"G91 G02 U40 R5", 26},
    };
    for (const auto& c : cases) {
        Run(std::string("%\nT0101 S500 F0.2\nG00 X0 Z0\n") + c.block + "\n");
        const bool refused = c.kind != 0;
        EXPECT_EQ(refused, Has(errors, "0 L4 kind=" + std::to_string(c.kind) + " ")) << c.block << "\n" << errors;
        EXPECT_EQ(!refused, Has(records, "3 L4 ") || Has(records, "4 L4 ")) << c.block;
        EXPECT_EQ(std::string::npos, records.find("nan")) << c.block;
    }
    // The position follows the programmed end, so the next arc starts there.
    Run("%\nT0101 S500 F0.2\nG00 X0 Z0\nG02 X40 Z0 R5\nG02 X60 Z-10 R10\n");
    EXPECT_TRUE(Has(records, "3 L5 "));
}

TEST_F(FanucMended, FixedFieldsAreCutAndRunsRepeatByteForByte)
{
    const std::string longComment(1100, 'c');
    const std::string longWord = "H" + std::string(70, '7');
    const std::string program = "%\nG00 X1 (" + longComment + ")\n" + longWord + "\n";
    Run(program);
    EXPECT_TRUE(Has(records, "351 L2 \"" + std::string(1023, 'c') + "\""));
    EXPECT_EQ("300\n0 L3 kind=1 \"" + longWord.substr(0, 51) + "\"\n301\n", errors);

    const auto first = tavotest::ReadBytes(work / "NCProgram.sim");
    const auto firstErrors = tavotest::ReadBytes(work / "Error.sim");
    Run(program);
    EXPECT_EQ(first, tavotest::ReadBytes(work / "NCProgram.sim"));
    EXPECT_EQ(firstErrors, tavotest::ReadBytes(work / "Error.sim"));

    // One spelling of each file the plug-in makes.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(work.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ((std::set<std::string>{"Error.sim", "NCFile.sim", "NCProgram.sim", "TAVO-FANUC_ErrorLog.txt",
                                     "lathe.tfg"}),
              names);
}

}  // namespace detail_mendedtest
