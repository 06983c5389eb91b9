// Runs of plain motions kept as the place of their records: every program
// of the interpreter's and the mode's fixtures, read once with one item per
// record and once with runs, gives the same items, extents, blank proposal,
// status rows and simulation, record for record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/TimeStudyItems.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/SimulationEngine.h"
#include "machining/motions/CSingleMotion.h"
#include "ncmode/CNCMotionSpan.h"
#include "ncmode/CNCSyntaxCheck.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "NCModeTestSupport.h"
#include "common/QuietSimulationHost.h"

namespace detail_NCMotionSpan_test {

namespace fs = std::filesystem;
using ncmodetest::Document;

std::string Point(const rxyzcoord_record& p)
{
    // Six decimals set the tolerance of the text comparisons: a difference well below 0.000001
    // usually vanishes in the rounding. The sign of zero does not: -0.0 prints as "-0.000000" and
    // differs from "0.000000".
    char text[96];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f", p.x, p.y, p.z);
    return text;
}

// Interprets the program into the working folder (the record files stay).
class Check : public CNCSyntaxHost {
public:
    // Holds no document. The record files that OnSyntax leaves in the folder are read afterwards
    // by Read(), so one interpretation serves both ways of reading.
    Check(const fs::path& working, std::string text) : m_working(working), m_text(std::move(text)) {}
    std::string ProgramFolder() override { return tavotest::BinDir().string(); }
    std::string WorkingFolder() override { return m_working.string(); }
    std::string ProgramText() override { return m_text; }
    std::string MachineDataName() override { return "FanucLathe.tfg"; }
    int BlockSkip() override { return 0; }
    int ImplementCRC() override { return 0; }

private:
    fs::path m_working;
    std::string m_text;
};

// What the simulation shows, one line an event.
class Trace : public QuietSimulationHost {
public:
    void DrawingHandshake(const SimulatedMotion* motions, int count) override
    {
        // One line a motion, whatever the batch: three motions in one call and three calls of one
        // motion give the same lines, so only the motions and their order are compared.
        for (int i = 0; i < count; ++i)
            lines.push_back("motion " + std::to_string(motions[i].kind) + " " + Point(motions[i].from) + " -> " +
                            Point(motions[i].to));
    }
    void ShowMessage(int id, long index) override
    {
        lines.push_back("message " + std::to_string(id) + " " + std::to_string(index));
    }
    void SendInfo(const SimulationInfo& info) override
    {
        char values[96];
        std::snprintf(values, sizeof values, "%.6f %.6f %d", info.value1, info.value2, info.number);
        lines.push_back("info " + std::to_string(info.code) + " " + info.text + " " + values);
    }
    void SetToolColourIndex(int index) override { lines.push_back("colour " + std::to_string(index)); }
    // The tool's address is left out on purpose: each reading has its own Document with its own
    // tool objects, so addresses would differ between equal runs.
    void ToolChanged(CToolData*, int) override { lines.push_back("tool changed"); }
    void DrawToolAt(const rxyzcoord_record& p) override { lines.push_back("tool at " + Point(p)); }
    void HighlightNCLine(int line) override { lines.push_back("line " + std::to_string(line)); }
    std::vector<std::string> lines;
};

// Describes each visited item in one line. Entries pass their items through VisitItems, so a run
// has to present its motions one by one, with the same text as the single items, for the two
// readings to match.
class Items : public CMachiningItemVisitor {
public:
    bool Visit(CMachiningBase& item) override
    {
        // Only a CSingleMotion has a block number to give; other items print -1 there.
        const auto* motion = dynamic_cast<const CSingleMotion*>(&item);
        std::string line = std::to_string(item.GetKind()) + " " + std::to_string(item.GetMotionType()) + " " +
                           item.GetName() + " tool " + std::to_string(item.GetToolNumber()) + " block " +
                           std::to_string(motion != nullptr ? motion->GetNCBlockNumber() : -1) + " at " +
                           Point(item.GetCurrentPosition()) + " records " +
                           std::to_string(item.GetMainList().GetCount());
        lines.push_back(line);
        return true;
    }
    std::vector<std::string> lines;
};

void AssignTools(Document& doc)
{
    // Number 4 is missing from the list because it gets the grooving tool below.
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12})
        doc.Assign(n, std::make_unique<CToolExtZeza>());
    auto groove = std::make_unique<CToolExtGroove>();
    groove->dToolTipWidth = 3.0;
    doc.Assign(4, std::move(groove));
}

// What one reading yields, mostly as text so that a mismatch can be printed as it is. The entries
// count is the exception to the comparison for equality: it counts a run once, so it is expected
// to shrink when runs are kept.
struct Reading {
    int result = -1;
    std::size_t entries = 0;
    std::vector<std::string> status;
    std::vector<std::string> items;
    std::vector<std::string> simulation;
    std::string extents;
    std::string blank;
    std::vector<std::string> timeStudy;
    double cuttingTime = 0.0;
};

// The time study's rows of the sequence, one line an item: what it is and
// its four times.
std::vector<std::string> TimeStudyLines(Document& doc, double& cuttingTime)
{
    CMachineTimeData machine;
    machine.rapidRateMetric = 10000.0;
    machine.toolChangeTime = 6.0;
    std::vector<std::string> lines;
    for (const TimeStudyItem& item : CollectTimeStudyItems(doc.operations, doc.setUp, machine)) {
        // Added to what the caller passes in, so the variable must start at zero, as Reading's
        // does.
        cuttingTime += item.cuttingTime;
        char text[200];
        std::snprintf(text, sizeof text, "%d %d tool %d %.9f %.9f %.9f %.9f feed %.6f", item.kind, item.type,
                      item.hasTool ? 1 : 0, item.cuttingLength, item.cuttingTime, item.rapidTime,
                      item.toolChangeTime, item.ownFeed);
        // The name is joined on outside the buffer, so a long one is not cut at its 200
        // characters.
        lines.push_back(text + (" " + item.name));
    }
    return lines;
}

Reading Read(const fs::path& working, bool spans)
{
    Reading out;
    Document doc;
    AssignTools(doc);
    // Has to be set before the file is read, since it decides whether plain motions become single
    // items or runs.
    doc.target.motionSpans = spans;
    CNCSimFile reader;
    out.result = reader.ReadSimulationFile(working.string(), doc.target, doc.host, doc.status);
    out.entries = doc.operations.GetSequence().size();
    for (const auto& row : doc.status.Rows())
        out.status.push_back(std::to_string(row.line) + " " + row.text);
    Items items;
    for (const auto& entry : doc.operations.GetSequence())
        entry->VisitItems(items);
    out.items = items.lines;
    // The limits start reversed, low at 9999 and high at -9999, so that the first point can
    // replace both: an X of 60 is below the one and above the other.
    rxyzcoord_record lo{9999.0, 9999.0, 9999.0}, hi{-9999.0, -9999.0, -9999.0};
    CLDrawState state;
    state.currentPosition = {100.0, 100.0, 0.0};
    doc.operations.AccumulateExtents(lo, hi, state);
    out.extents = Point(lo) + " / " + Point(hi) + " end " + Point(state.currentPosition);
    // Without a proposal the text stays empty, so a blank proposed in only one of the two readings
    // shows up as a difference.
    if (doc.host.blanksProposed > 0)
        out.blank = std::to_string(doc.host.proposed.diameter) + " " + std::to_string(doc.host.proposed.length) +
                    " " + std::to_string(doc.host.proposed.startZ);
    Trace trace;
    SimulationEngine engine(doc.operations, &doc.setUp, nullptr, trace);
    engine.SetNCProgramMode(1);
    MotionState motion;
    rxyzcoord_record position{0.0, 0.0, 0.0};
    engine.SimulateOperations(position, motion);
    out.simulation = trace.lines;
    // Collected after the simulation of the same document; TimedThenSimulated takes the two in the
    // opposite order.
    out.timeStudy = TimeStudyLines(doc, out.cuttingTime);
    return out;
}

// Reports the sizes, then only the first line that differs, because one missing line shifts all
// that follow. The loop stops at the shorter list: with 5 lines against 4, four are compared and
// the size check reports the fifth.
void ExpectSameLines(const std::vector<std::string>& items, const std::vector<std::string>& spans, const char* what)
{
    EXPECT_EQ(items.size(), spans.size()) << what;
    for (std::size_t i = 0; i < std::min(items.size(), spans.size()); ++i)
        if (items[i] != spans[i]) {
            ADD_FAILURE() << what << " differ at line " << i << ":\n  items: " << items[i] << "\n  spans: " << spans[i];
            return;
        }
}

// A long turning program of every plain record kind, with arcs of both
// forms, tool changes, a compensated finish and a roughing cycle between.
std::string LongProgram(int steps)
{
    std::string text = "%\nO0001\nG21 G40 G99\nT0101\nG96 S180 M03\nG50 S2500\nG00 X60. Z2. M08\n";
    char block[256];
    for (int step = 0; step < steps; ++step) {
        // The depth repeats every 50 steps: step 7 starts at Z-1.4, step 49 at Z-9.8 and step 50
        // at Z0 again. From step 7 the blocks go on to Z-6.4, -11.4 and -14.4. Both arcs are
        // quarter circles: X40 to X50 is 5 on the radius over 5 in Z, for R5, and X50 to X44 is 3
        // over 3, for I-3.
        const double z = -(step % 50) * 0.2;
        std::snprintf(block, sizeof block,
                      "G00 X50. Z%.3f\nG01 X40. F0.2\nG01 Z%.3f (STEP %d)\nG02 X50. Z%.3f R5.\n"
                      "G03 X44. Z%.3f I-3. K0.\nM09\nG01 X46. F0.15\nM08\n",
                      z, z - 5, step, z - 10, z - 13);
        text += block;
        // True at steps 39, 79 and so on, ten times in 400 steps. Each time a second tool makes a
        // pass with G41 and the first tool comes back, which interrupts the plain motions.
        if (step % 40 == 39)
            text += "G28 U0. W0.\nT0202\nG97 S800 M04\nG00 X60. Z2.\nG41 G01 X30. Z0. F0.1\nG01 Z-20.\n"
                    "G40 G00 X60. Z2.\nT0101\nG96 S180 M03\n";
    }
    text += "G00 X100. Z50. M09\nM30\n%\n";
    return text;
}

}  // namespace detail_NCMotionSpan_test

using namespace detail_NCMotionSpan_test;

TEST(NCMotionSpan, RunsReadAndSimulateAsOneItemPerRecord)
{
    std::vector<fs::path> programs;
    for (const char* folder : {"interpreter", "ncmode"})
        for (const auto& entry : fs::directory_iterator(tavotest::DataDir() / folder))
            if (entry.path().extension() == ".nc")
                programs.push_back(entry.path());
    // The directory iterator gives no set order; sorting makes the programs run in the same order
    // each time.
    std::sort(programs.begin(), programs.end());
    // A nearly empty data folder would otherwise let the loop pass with little or nothing
    // compared.
    ASSERT_GT(programs.size(), 20u);
    int shrunk = 0;
    for (const fs::path& program : programs) {
        SCOPED_TRACE(program.filename().string());
        platform::ScopedRecordingMessages messages;
        tavotest::TempDir working;
        Check check(working.path(), tavotest::ReadText(program));
        const int interpreted = CNCSyntaxCheck::OnSyntax(check);
        // The record file decides, not the check's result: a program that leaves no file is
        // skipped, while one whose check failed but left a file is still compared.
        if (!fs::exists(working.path() / "NCProgram.sim"))
            continue;
        (void)interpreted;
        const Reading items = Read(working.path(), false);
        const Reading spans = Read(working.path(), true);
        EXPECT_EQ(items.result, spans.result);
        ExpectSameLines(items.status, spans.status, "status rows");
        ExpectSameLines(items.items, spans.items, "items");
        EXPECT_EQ(items.extents, spans.extents);
        EXPECT_EQ(items.blank, spans.blank);
        ExpectSameLines(items.simulation, spans.simulation, "simulation");
        ExpectSameLines(items.timeStudy, spans.timeStudy, "time study");
        EXPECT_LE(spans.entries, items.entries);
        // A program without neighbouring plain motions may keep as many entries as before, so a
        // single program need not shrink. The count of those that did is tested after the loop,
        // which would catch runs not being kept at all.
        shrunk += spans.entries < items.entries ? 1 : 0;
    }
    EXPECT_GT(shrunk, 10) << "the fixtures' motions were not kept as runs";
}

TEST(NCMotionSpan, ALongProgramKeepsAFewRunsAndSimulatesTheSame)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir working;
    Check check(working.path(), LongProgram(400));
    // Any result other than -99 goes on, because the test compares two readings and does not
    // require a clean check.
    ASSERT_NE(CNCSyntaxCheck::OnSyntax(check), -99);
    const Reading items = Read(working.path(), false);
    const Reading spans = Read(working.path(), true);
    ASSERT_EQ(items.result, spans.result);
    ExpectSameLines(items.status, spans.status, "status rows");
    ExpectSameLines(items.items, spans.items, "items");
    EXPECT_EQ(items.extents, spans.extents);
    EXPECT_EQ(items.blank, spans.blank);
    ExpectSameLines(items.simulation, spans.simulation, "simulation");
    ExpectSameLines(items.timeStudy, spans.timeStudy, "time study");
    // Shows that the comparisons above had a long list to work on, as two empty lists would match
    // too.
    EXPECT_GT(items.items.size(), 4000u);
    EXPECT_GT(spans.cuttingTime, 0.0) << "the runs' motions were not timed";
    // The time study has to list the motions inside a run singly, so it must have more rows than
    // the sequence has entries.
    EXPECT_GT(spans.timeStudy.size(), spans.entries) << "a run is one row of the time study";
    // Runs end at the tool changes and the compensated finish only.
    EXPECT_LT(spans.entries, items.entries / 20);
}

namespace detail_NCMotionSpan_test {

// The total the simulation page is sent last.
class PageTotal : public QuietSimulationHost {
public:
    // Each time message overwrites the last, so the final one remains. If none comes, total stays
    // -1, which cannot match a time study above 1.
    void SendInfo(const SimulationInfo& info) override
    {
        if (info.code == SIM_INFO_TIME)
            total = info.value1;
    }
    double total = -1.0;
};

struct Totals {
    double timeStudy = 0.0;
    double simulation = 0.0;
};

// The time study's total (its rows' cutting, rapid and tool change times),
// then the total of a simulation after it.
Totals TimedThenSimulated(const fs::path& working, bool spans)
{
    // Both totals come from one Document, time study first, so anything the collection changes in
    // the items or runs would carry over into the simulation's total.
    Totals out;
    Document doc;
    AssignTools(doc);
    doc.target.motionSpans = spans;
    CNCSimFile reader;
    reader.ReadSimulationFile(working.string(), doc.target, doc.host, doc.status);
    CMachineTimeData machine;
    machine.rapidRateMetric = 10000.0;
    machine.toolChangeTime = 6.0;
    for (const TimeStudyItem& item : CollectTimeStudyItems(doc.operations, doc.setUp, machine))
        out.timeStudy += item.cuttingTime + item.rapidTime + item.toolChangeTime;
    PageTotal page;
    // The rapid rate and tool change time set above go to the time study only. The engine gets a
    // null machine, and the test still holds its total to the same sum.
    SimulationEngine engine(doc.operations, &doc.setUp, nullptr, page);
    engine.SetNCProgramMode(1);
    MotionState motion;
    rxyzcoord_record position{0.0, 0.0, 0.0};
    engine.SimulateOperations(position, motion);
    out.simulation = page.total;
    return out;
}

}  // namespace detail_NCMotionSpan_test

TEST(NCMotionSpan, TheSimulationTotalCountsEveryMotionOfTheRuns)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir working;
    Check check(working.path(), LongProgram(400));
    ASSERT_NE(CNCSyntaxCheck::OnSyntax(check), -99);
    const Totals items = TimedThenSimulated(working.path(), false);
    const Totals spans = TimedThenSimulated(working.path(), true);
    // Zero totals on all sides would satisfy the comparisons below, so a real amount of time is
    // required first.
    ASSERT_GT(items.timeStudy, 1.0);
    // The three checks form a chain that ties all four totals together, and the one that fails
    // tells where they part: the simulation of single items, the time study of runs, or the
    // simulation of runs. A motion left out or counted twice inside a run breaks one of the last
    // two.
    EXPECT_NEAR(items.simulation, items.timeStudy, 1e-9);
    EXPECT_NEAR(spans.timeStudy, items.timeStudy, 1e-9);
    EXPECT_NEAR(spans.simulation, spans.timeStudy, 1e-9);
}
