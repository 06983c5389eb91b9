// The syntax check through the interpreter plug-in of the program folder,
// and the reading of its record files, on the common Fanuc lathe dialect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "interpreter/TAVOFanuc.h"
#include "geometry/objects/patterns/RegisterPatterns.h"
#include "machining/holes/CMachHoleMachining.h"
#include "ncmode/CNCSyntaxCheck.h"
#include "machining/motions/CSingleMotion.h"
#include "ncmode/NCCycleOperations.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolTap.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "NCModeTestSupport.h"

namespace detail_NCSyntaxCheck_test {

namespace fs = std::filesystem;
using ncmodetest::Document;
using Host = ncmodetest::SyntaxHost;

// Library tools for the tool numbers the dozen programs use.
void AssignTools(Document& doc)
{
    // Each number gets a tool object of its own, since Assign takes a unique_ptr.
    for (int n : {1, 2, 3})
        doc.Assign(n, std::make_unique<CToolExtZeza>());
    auto groove = std::make_unique<CToolExtGroove>();
    // Fields are set before the move, because the unique_ptr is null once Assign has been given
    // it.
    groove->dToolTipWidth = 3.0;
    doc.Assign(4, std::move(groove));
    auto thread = std::make_unique<CToolExtThread>();
    thread->dThreadAngle = 60.0;
    thread->dMaxThreadDepth = 2.0;
    thread->dMinDepthOfCut = 0.05;
    doc.Assign(5, std::move(thread));
    // A face grooving tool as the library keeps a new one: "Left face".
    auto face = std::make_unique<CToolFaceGroove>();
    face->dToolTipWidth = 3.0;
    face->dEffectiveCutLength = 15.0;
    face->iToolHand = 0;
    face->iToolDirection = 0;
    doc.Assign(6, std::move(face));
    doc.Assign(7, std::make_unique<CToolDrill>());
    doc.Assign(9, std::make_unique<CToolDrill>());
    doc.Assign(10, std::make_unique<CToolTap>());
}

// Counts by dynamic_cast, so an item of a class derived from T counts as a T too. Callers that
// want the base class alone have to subtract the derived ones.
template <class T>
int CountOf(const Document& doc)
{
    int n = 0;
    for (const CMachiningBase* item : doc.Items())
        n += dynamic_cast<const T*>(item) != nullptr ? 1 : 0;
    return n;
}

TEST(NCSyntaxCheck, TheDozenLatheProgramsReadIntoTheirOperations)
{
    platform::ScopedRecordingMessages messages;
    RegisterPatternClasses();
    // Only holes has a default, so the rows with five values expect no hole. A singlePass of -1
    // stands for "at least one" where the exact number is not fixed.
    struct Expected {
        int singlePass, contour, alongPart, thread, groove, holes = 0;
    };
    const std::map<std::string, Expected> programs = {
        {"lathe_casting_g73", {0, 0, 2, 0, 0}},   {"lathe_css_g96_g50", {0, 0, 0, 0, 0}},
        // G74 off the axis with a face grooving tool cuts a groove.
        {"lathe_face_groove_g74", {0, 0, 0, 0, 1}},
        {"lathe_drill_g83", {0, 0, 0, 0, 0, 1}},     {"lathe_face_g72", {0, 1, 1, 0, 0}},
        // G74 on the axis without X pecks a hole.
        {"lathe_face_g94", {-1, 0, 0, 0, 0}},     {"lathe_peck_g74", {0, 0, 0, 0, 0, 1}},
        {"lathe_shaft_g71_g70", {0, 1, 1, 0, 0}}, {"lathe_subprograms", {0, 0, 0, 0, 0}},
        {"lathe_tap_g84", {0, 0, 0, 0, 0, 1}},       {"lathe_thread_g76", {0, 0, 0, 1, 0}},
        {"lathe_thread_g92", {0, 0, 0, 6, 0}},    {"lathe_turn_g90", {5, 0, 0, 0, 0}},
    };
    // Folder, document and host are new for each program, so neither items nor the host's counters
    // carry over. The host refers to the document and is declared after it, so it is destroyed
    // first.
    for (const auto& [name, expected] : programs) {
        tavotest::TempDir working;
        Document doc;
        AssignTools(doc);
        Host host(doc, working.path());
        host.text = tavotest::ReadText(tavotest::DataDir() / "interpreter" / (name + ".nc"));
        const int result = CNCSyntaxCheck::OnSyntax(host);
        EXPECT_EQ(1, result) << name;
        EXPECT_EQ(1, host.reads) << name;
        EXPECT_EQ(1, host.readResult) << name;
        EXPECT_TRUE(doc.status.Rows().empty()) << name << ": " << (doc.status.Rows().empty() ? "" : doc.status.Rows()[0].text);
        EXPECT_FALSE(doc.Items().empty()) << name;
        // A negative expectation asks only that some pass exists; zero still means none.
        if (expected.singlePass >= 0)
            EXPECT_EQ(expected.singlePass, CountOf<CNCMachSinglePass>(doc)) << name;
        else
            EXPECT_GT(CountOf<CNCMachSinglePass>(doc), 0) << name;
        // Along-part items also count as contour items, so they are taken off. For lathe_face_g72
        // that is 2 - 1 = 1, and for lathe_casting_g73 it is 2 - 2 = 0.
        EXPECT_EQ(expected.contour, CountOf<CNCMachContourZeza>(doc) - CountOf<CNCMachAlongPart>(doc)) << name;
        EXPECT_EQ(expected.alongPart, CountOf<CNCMachAlongPart>(doc)) << name;
        EXPECT_EQ(expected.thread, CountOf<CNCMachThread>(doc)) << name;
        EXPECT_EQ(expected.groove, CountOf<CNCMachGroove>(doc)) << name;
        EXPECT_EQ(expected.holes, CountOf<CMachHoleMachining>(doc)) << name;
    }
}

// Each missing input must give -99 and a message of its own. One document serves all the cases
// because none of them gets as far as reading records into it.
TEST(NCSyntaxCheck, StopsBeforeThePlugInWhenItsInputIsMissing)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir working;
    Document doc;
    {
        Host host(doc, working.path());
        // The folder does not exist, so the plug-in cannot be found there, and the message has to
        // name the library file.
        host.programFolder = (working / "nowhere").string();
        host.text = "G00 X0\n";
        EXPECT_EQ(-99, CNCSyntaxCheck::OnSyntax(host));
        ASSERT_NE(nullptr, messages->last());
        EXPECT_NE(std::string::npos, messages->last()->text.find("libTAVOFanuc.so"));
    }
    struct Case {
        std::string text;
        std::string machine;
        std::string message;
    };
    // Text of blanks alone counts as no program. A machine name that climbs out of its folder or
    // is an absolute path gets the same answer as a file that is missing, even where the path
    // itself may exist.
    for (const Case& c : {Case{"  \n", "FanucLathe.tfg", "Open an NC program file."},
                          Case{"G00 X0\n", "Missing.tfg", "Machine data file must be specified"},
                          Case{"G00 X0\n", "../bin/FanucLathe.tfg", "Machine data file must be specified"},
                          Case{"G00 X0\n", "/etc/passwd", "Machine data file must be specified"}}) {
        // Makes last() below speak for this case and not for the one before it.
        messages->clear();
        Host host(doc, working.path());
        host.text = c.text;
        host.machineData = c.machine;
        EXPECT_EQ(-99, CNCSyntaxCheck::OnSyntax(host)) << c.machine;
        ASSERT_NE(nullptr, messages->last());
        EXPECT_EQ(c.message, messages->last()->text);
        EXPECT_EQ(0, host.reads);
    }
}

TEST(NCSyntaxCheck, AFailedCopyOfTheTextChecksNoStaleCopy)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir working;
    Document doc;
    // "NCFile.sim" as a folder cannot be replaced by the new copy.
    fs::create_directories(working / "NCFile.sim" / "inside");
    Host host(doc, working.path());
    host.text = "%\nO1\nM30\n%\n";
    EXPECT_EQ(-99, CNCSyntaxCheck::OnSyntax(host));
    EXPECT_EQ(0, host.errorLoads);
    EXPECT_EQ(0, host.reads);
    // NCProgram.sim is the record file of a run, so its absence shows that the interpreter wrote
    // no result from an older copy.
    EXPECT_FALSE(fs::exists(working / "NCProgram.sim"));
}

TEST(NCSyntaxCheck, ProgramsWithErrorsEmptyTheSequenceAndReadNothing)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir working;
    Document doc;
    Host host(doc, working.path());
    host.text = tavotest::ReadText(tavotest::DataDir() / "interpreter" / "errors.nc");
    // Errors in the program give -1, unlike the -99 of a check that could not start. The error
    // list is loaded and the sequence cleared, once each, but no records are read.
    EXPECT_EQ(-1, CNCSyntaxCheck::OnSyntax(host));
    EXPECT_EQ(1, host.errorLoads);
    EXPECT_EQ(1, host.cleared);
    EXPECT_EQ(0, host.reads);
    EXPECT_GT(doc.status.m_nErrorCount, 0);
}

// A job's own operations made its program: checking that program lists its
// errors and warnings and neither empties nor replaces the operations.
TEST(NCSyntaxCheck, AJobsProgramIsCheckedWithoutTouchingItsOperations)
{
    platform::ScopedRecordingMessages messages;
    // One program with errors and one without, so that both outcomes are shown to leave the
    // operations alone.
    for (const char* name : {"errors", "lathe_turn_g90"}) {
        tavotest::TempDir working;
        Document doc;
        Host host(doc, working.path());
        host.ncProgram = false;
        host.text = tavotest::ReadText(tavotest::DataDir() / "interpreter" / (std::string(name) + ".nc"));
        // The two programs end with different results, so this asks only that the check was not
        // refused at the start.
        EXPECT_NE(-99, CNCSyntaxCheck::OnSyntax(host)) << name;
        EXPECT_EQ(1, host.errorLoads) << name;
        EXPECT_EQ(0, host.cleared) << name;
        EXPECT_EQ(0, host.reads) << name;
        // Compares two truth values: the error count must be above zero for "errors" and must not
        // be for the other program.
        EXPECT_EQ(std::string(name) == "errors", doc.status.m_nErrorCount > 0) << name;
    }
}

TEST(NCSyntaxCheck, AnAbortedOrFailedRunReadsNoRecordFile)
{
    platform::ScopedRecordingMessages messages;
    const std::string program = tavotest::ReadText(tavotest::DataDir() / "interpreter" / "lathe_turn_g90.nc");
    {
        tavotest::TempDir working;
        Document doc;
        Host host(doc, working.path());
        host.text = program;
        // Braces clear the members that are not set here, so the abort callback is the only one
        // supplied.
        TAVOFanucProgress abort{};
        abort.abortRequested = [](void*) { return 1; };
        // The host holds just a pointer, so abort has to stay alive until OnSyntax returns.
        host.progress = &abort;
        EXPECT_EQ(TAVOFANUC_ABORTED, CNCSyntaxCheck::OnSyntax(host));
        EXPECT_EQ(0, host.reads);
        // An abort still empties the sequence, although nothing is read to fill it again.
        EXPECT_EQ(1, host.cleared);
        // A find result of 0 means that the summary begins with this text; what follows it is left
        // open.
        EXPECT_EQ(0u, doc.status.SummaryText().find("Check aborted: ")) << doc.status.SummaryText();
    }
    {
        tavotest::TempDir working;
        Document doc;
        // A record file that cannot be put in place.
        fs::create_directories(working / "NCProgram.sim" / "inside");
        Host host(doc, working.path());
        host.text = program;
        // The folder standing at the record file's name makes the run itself fail, so neither the
        // error list nor the records are loaded.
        EXPECT_EQ(TAVOFANUC_FILE_FAILED, CNCSyntaxCheck::OnSyntax(host));
        EXPECT_EQ(0, host.reads);
        EXPECT_EQ(0, host.errorLoads);
    }
}

// Legal Fanuc lathe programs a naive check refuses: a subprogram defined
// ahead of the main program, short tool words. They check clean and read.
TEST(NCSyntaxCheck, LegalProgramsCheckCleanAndRead)
{
    platform::ScopedRecordingMessages messages;
    for (const char* name : {"lathe_subprogram_first", "lathe_short_tool_words"}) {
        tavotest::TempDir working;
        Document doc;
        AssignTools(doc);
        Host host(doc, working.path());
        host.text = tavotest::ReadText(tavotest::DataDir() / "interpreter" / (std::string(name) + ".nc"));
        EXPECT_EQ(TAVOFANUC_OK, CNCSyntaxCheck::OnSyntax(host)) << name;
        // The streamed text is evaluated only when the expectation fails, which is when there is a
        // row, so front() is not called on an empty list.
        EXPECT_TRUE(doc.status.Rows().empty()) << name << ": " << doc.status.Rows().front().text;
        EXPECT_EQ(1, host.readResult) << name;
        EXPECT_FALSE(doc.Items().empty()) << name;
    }
}

// A program larger than the editor holds is checked from its file, whole.
TEST(NCSyntaxCheck, ProgramsBeyondTheEditorAreCheckedFromTheirFile)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir working;
    Document doc;
    AssignTools(doc);
    Host host(doc, working.path());
    std::string program = "%\nO1000\nG21 G40 G99\nT0101\nG97 S800 M03\n";
    const std::string comment = "(" + std::string(1000, 'C') + ")\n";
    // Each comment line adds 1003 characters: 1000 letters, two brackets and the line end. The
    // loop stops with the first one that takes the text past the limit, and the motions come after
    // it, where a cut at the limit would lose them.
    while (program.size() <= TAVOFANUC_PROGRAM_SIZE_LIMIT)
        program += comment;
    program += "G00 X52. Z2.\nG01 Z-20. F0.2\nM30\n%\n";
    host.file = (working / "large.nc").string();
    tavotest::WriteText(host.file, program);
    host.text = "%\n";   // what the editor shows does not count
    EXPECT_EQ(TAVOFANUC_OK, CNCSyntaxCheck::OnSyntax(host));
    EXPECT_EQ(1, host.readResult);
    EXPECT_FALSE(fs::exists(working / "NCFile.sim")) << "the part was checked, not the file";
    const int lastMotionLine = static_cast<int>(std::count(program.begin(), program.end(), '\n')) - 2;
    // Finding a motion with that line number proves that the text was read to its end, and that
    // the line numbers are those of the file.
    bool lastMotionRead = false;
    for (const CMachiningBase* item : doc.Items())
        if (const auto* motion = dynamic_cast<const CSingleMotion*>(item))
            lastMotionRead |= motion->GetNCBlockNumber() == lastMotionLine;
    EXPECT_TRUE(lastMotionRead);
}

// A recursive call is named as such; a program of another control is
// named once, above its rows, and counts as an error.
TEST(NCSyntaxCheck, RecursionAndOtherControlsAreNamed)
{
    platform::ScopedRecordingMessages messages;
    // Each firstRow is the beginning of the expected row, so the wording after it may differ from
    // program to program.
    const struct {
        const char* program;
        const char* firstRow;
    } cases[] = {
        {"lathe_recursive_call", "Subprogram calls itself: recursive call (P1100)"},
        {"other_linuxcnc_lathe", "Not a Fanuc program: "},
        {"other_reprap", "Not a Fanuc program: "},
        {"other_named_variables", "Not a Fanuc program: "},
    };
    for (const auto& c : cases) {
        tavotest::TempDir working;
        Document doc;
        Host host(doc, working.path());
        host.text = tavotest::ReadText(tavotest::DataDir() / "interpreter" / (std::string(c.program) + ".nc"));
        EXPECT_EQ(TAVOFANUC_ERRORS, CNCSyntaxCheck::OnSyntax(host)) << c.program;
        // Stops the test here if there are no rows, because front() below needs one.
        ASSERT_FALSE(doc.status.Rows().empty()) << c.program;
        EXPECT_EQ(0u, doc.status.Rows().front().text.find(c.firstRow)) << doc.status.Rows().front().text;
        EXPECT_GE(doc.status.m_nErrorCount, 1) << c.program;
        int named = 0;
        for (const CSyntaxStatus::Row& row : doc.status.Rows())
            named += row.text.find("Not a Fanuc program") != std::string::npos ? 1 : 0;
        // The recursive program has no such row. For the others the first row already is one, so
        // at most one means exactly one.
        EXPECT_LE(named, 1) << c.program;
    }
}

TEST(NCSyntaxCheck, ToolChangePositionFromTheMachineDataFile)
{
    platform::ScopedRecordingMessages messages;
    // -1 marks a coordinate that was not written. A successful call has to replace it in x, and a
    // failed one has to leave x as it was.
    double x = -1.0, y = -1.0, z = -1.0;
    EXPECT_EQ(1, CNCSyntaxCheck::ReadToolChangePosition(tavotest::BinDir().string(), "FanucLathe.tfg", x, y, z));
    EXPECT_NE(-1.0, x);
    x = y = z = -1.0;
    EXPECT_EQ(0, CNCSyntaxCheck::ReadToolChangePosition(tavotest::BinDir().string(), "none.tfg", x, y, z));
    EXPECT_EQ(-1.0, x);
}

}  // namespace detail_NCSyntaxCheck_test
