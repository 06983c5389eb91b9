// A face grooving cycle of an interpreted program (G74 X20. Z-6. from X30
// Z2): the operation it becomes, the groove the simulation cuts with it and
// the blank proposed around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "ncmode/NCCycleOperations.h"
#include "platform/base/MessageService.h"
#include "simulation/control/SimulationController.h"
#include "simulation/solid/SolidCutter.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "NCModeTestSupport.h"

namespace detail_NCFaceGrooving_test {

using ncmodetest::Document;
using ncmodetest::RecordFile;

// A face grooving blade 3 wide with corners of 0.2 and a reach of 15, on
// the rear turret; its reference edge 0 "Larger dia." or 1 "Smaller dia.",
// its direction 1 "Right face", 0 "Left face" (as a new library tool) or -1
// (none kept).
std::unique_ptr<CToolFaceGroove> FaceGroovingTool(int referenceEdge, int direction)
{
    auto tool = std::make_unique<CToolFaceGroove>();
    tool->dToolTipWidth = 3.0;
    tool->dToolNoseRadius = 0.2;
    tool->dShankWidth = 16.0;
    tool->dShankLength = 80.0;
    tool->dEffectiveCutLength = 15.0;
    tool->iToolHand = 0;
    tool->iToolDirection = direction;
    tool->nReferenceCorner = referenceEdge;
    return tool;
}

// G74 R0.5 / G74 X20. Z-6. P2000 Q3000 F0.05 from X30 Z2 with tool 1, as
// the interpreter records it (or to another final X).
std::vector<unsigned char> FaceGrooveCycleFile(double finalX = 20.0)
{
    RecordFile f;
    f.Header({1});
    f->Value(118, 2, 1.0);
    f.Motion(1, 3, 30.0, 2.0);
    f->Line(211, 4);
    f->Value(277, 4, 0.5);
    simrec::Position end;
    end.line = 5;
    end.xyz[0] = finalX;
    end.xyz[2] = -6.0;
    f->Position(273, end);
    f->Position(274, end);
    f->Value(275, 5, 2.0);
    f->Value(276, 5, 3.0);
    f->Value(113, 5, 0.05);
    f->Line(355, 6);
    f->Code(301);
    return f.Bytes();
}

struct Case {
    int edge;
    int direction;
    double finalX;                 // the programmed diameter
    double grooveLow, grooveHigh;  // radii of the groove's walls
};

// The corner moves from X30 to X20 or X40 (radius 15 to 10 or 20); the
// blade reaches 3 past it away from the axis ("Smaller dia.") or towards it
// ("Larger dia."), whichever face the library's tool was kept for.
const Case kCases[] = {{1, 1, 20.0, 10.0, 18.0}, {1, 0, 20.0, 10.0, 18.0}, {1, -1, 20.0, 10.0, 18.0},
                       {0, 1, 20.0, 7.0, 15.0},  {0, 0, 20.0, 7.0, 15.0},  {1, 1, 40.0, 15.0, 23.0},
                       {0, 1, 40.0, 12.0, 20.0}};

std::string Name(const Case& c)
{
    return "reference edge " + std::to_string(c.edge) + ", direction " + std::to_string(c.direction) + ", X" +
           std::to_string(c.finalX);
}

const CNCMachGroove* ReadCycle(Document& doc, const Case& c)
{
    doc.Assign(1, FaceGroovingTool(c.edge, c.direction));
    if (doc.Read(FaceGrooveCycleFile(c.finalX)) != 1)
        return nullptr;
    for (const CMachiningBase* item : doc.Items())
        if (const auto* op = dynamic_cast<const CNCMachGroove*>(item))
            return op;
    return nullptr;
}

struct EndOfRun : simulation::SimulationViewSink {
    void RunEnded(int) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        cv.notify_all();
    }
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(30), [&] { return ended; });
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool ended = false;
};

}  // namespace detail_NCFaceGrooving_test

using namespace detail_NCFaceGrooving_test;

// The toolpath moves the reference edge from the start to the programmed
// X and down to Z-6, no deeper; the groove is what the blade sweeps, on
// the side of the edge the tool names also when the groove grows outwards.
TEST(NCFaceGrooving, TheToolpathMovesTheReferenceEdgeToTheProgrammedEnd)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(Name(c));
        platform::ScopedRecordingMessages messages;
        Document doc;
        const CNCMachGroove* op = ReadCycle(doc, c);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->nGrooveType, CMachGroove::RIGHT_FACE);
        const double a = op->ptFirstPick.y, b = op->ptSecondPick.y;
        EXPECT_NEAR(c.grooveLow, std::min(a, b), 1e-9);
        EXPECT_NEAR(c.grooveHigh, std::max(a, b), 1e-9);
        double deepest = 1e9, least = 1e9, most = -1e9;
        rxyzcoord_record p{0.0, 0.0, 0.0};
        for (std::size_t i = 0; i < op->GetMainList().GetCount(); ++i) {
            CCLRecord* record = op->GetMainList().GetAt(i);
            p = record->ComputeEndPoint(p);
            if (record->GetType() != CL_LINEAR)
                continue;
            deepest = std::min(deepest, p.x);
            least = std::min(least, p.y);
            most = std::max(most, p.y);
        }
        EXPECT_NEAR(deepest, -6.0, 1e-9);
        EXPECT_NEAR(least, std::min(15.0, 0.5 * c.finalX), 1e-9);
        EXPECT_NEAR(most, std::max(15.0, 0.5 * c.finalX), 1e-9);
    }
}

// The solid run cuts the groove the program names: its bottom at Z-6, its
// walls where the reference edge puts the blade, the blade facing into the
// face the cycle plunges into; the tool, clear of the part, meets nothing.
TEST(NCFaceGrooving, TheSolidGrooveIsCutToZMinus6ByTheBladeItsReferenceEdgePlaces)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(Name(c));
        platform::ScopedRecordingMessages messages;
        Document doc;
        ASSERT_NE(ReadCycle(doc, c), nullptr);
        EndOfRun sink;
        simulation::SimulationController controller(sink, true);
        simulation::SimulationJob job;
        job.operations = &doc.operations;
        job.workSetUp = &doc.setUp;
        job.drawing = &doc.drawing;
        job.ncProgramMode = 1;
        controller.SetJob(job);
        simulation::SimulationSettings settings = controller.GetSettings();
        settings.stepMode = 3;
        settings.solidMode = 1;
        settings.lineDelay = 0;
        settings.solidDelay = 0;
        controller.ApplySettings(settings);
        controller.SetStockSection(simulation::BarSection(60.0, 100.0));
        ASSERT_TRUE(controller.Start());
        ASSERT_TRUE(sink.Wait());
        ASSERT_TRUE(controller.StopAndJoin());
        EXPECT_TRUE(controller.Collisions().empty()) << controller.Collisions().size() << " collisions";
        const auto& stock = controller.Stock();
        const double middle = 0.5 * (c.grooveLow + c.grooveHigh);
        EXPECT_FALSE(stock.Contains(-5.99, middle)) << "the groove's bottom stops short of Z-6";
        EXPECT_TRUE(stock.Contains(-6.01, middle)) << "the groove goes deeper than Z-6";
        EXPECT_TRUE(stock.Contains(-3.0, c.grooveLow - 0.05)) << "the inner wall was cut";
        EXPECT_FALSE(stock.Contains(-3.0, c.grooveLow + 0.05)) << "the inner wall stands inside the groove";
        EXPECT_FALSE(stock.Contains(-3.0, c.grooveHigh - 0.05)) << "the outer wall stands inside the groove";
        EXPECT_TRUE(stock.Contains(-3.0, c.grooveHigh + 0.05)) << "the outer wall was cut";
        EXPECT_TRUE(stock.Contains(-0.05, 25.0)) << "the face beside the groove was cut";
    }
}

// The blank proposed for the program holds the groove's outer wall: the
// blade reaches 3 beyond the X30 its "Smaller dia." edge starts at.
TEST(NCFaceGrooving, TheProposedBlankHoldsTheBlade)
{
    for (const Case& c : {kCases[0], kCases[3]}) {
        SCOPED_TRACE(Name(c));
        platform::ScopedRecordingMessages messages;
        Document doc;
        ASSERT_NE(ReadCycle(doc, c), nullptr);
        ASSERT_EQ(1, doc.host.blanksProposed);
        EXPECT_NEAR(2.0 * c.grooveHigh, doc.host.proposed.diameter, 1e-9);
        EXPECT_NEAR(-6.0, doc.host.proposed.startZ - doc.host.proposed.length, 1e-9);
    }
}
