// The finishing cycle of an interpreted program (G70 over the contour of
// its G71) as the operator follows it: each motion of the pass marks the
// contour block it runs, with that block's own line (the block that takes
// the tool to the contour too), the cycle's way back marks the G70 line,
// and the motions around the cycle run and mark as programmed, with the
// nose compensated by the control or not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "interpreter/TAVOFanuc.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/SimulationEngine.h"
#include "ncmode/CNCSyntaxCheck.h"
#include "ncmode/NCCycleOperations.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "NCModeTestSupport.h"
#include "common/QuietSimulationHost.h"

namespace detail_NCFinishingCycle_test {

using ncmodetest::Document;
using Host = ncmodetest::SyntaxHost;

std::unique_ptr<CToolExtZeza> TurningTool()
{
    auto tool = std::make_unique<CToolExtZeza>();
    tool->dToolNoseRadius = 0.8;
    tool->dToolNoseAngle = 80.0;
    tool->dCuttingAngle = 95.0;
    tool->strISOHolderStyle = "L";
    tool->nTurretPosition = 1;
    return tool;
}

// Each drawn motion with the line marked when it was drawn (1-based), and
// every line marked in turn, a line marked again at once counted once.
class Marks : public QuietSimulationHost {
public:
    void HighlightNCLine(int line) override
    {
        marked = line + 1;
        if (lines.empty() || lines.back() != marked)
            lines.push_back(marked);
    }
    void DrawingHandshake(const SimulatedMotion* motions, int count) override
    {
        // A motion's record lives while it is stepped: its type is kept.
        for (int i = 0; i < count; ++i)
            drawn.push_back({motions[i], marked, motions[i].record != nullptr ? motions[i].record->GetType() : -1});
    }
    struct Drawn {
        SimulatedMotion motion;
        int line;
        int recordType;
    };
    int marked = -1;
    std::vector<int> lines;
    std::vector<Drawn> drawn;
};

// The program with each replacement made once.
std::string Edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits)
{
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

std::string ShaftProgram() { return tavotest::ReadText(tavotest::DataDir() / "interpreter" / "lathe_shaft_g71_g70.nc"); }

// The shaft's program with the nose compensated by the control: G42 on the
// way to the cycle, G40 on the way back.
std::string CompensatedShaftProgram()
{
    return Edited(ShaftProgram(), {{"G00 X62. Z2.\nG70", "G42 G00 X62. Z2.\nG70"},
                                   {"G00 X150. Z100. M09", "G40 G00 X150. Z100. M09"}});
}

// A G71/G70 program written by hand: the contour's first block only takes
// the tool to X20, G42 goes on with the approach before the G70.
const char* const kHandWritten = "%\nO2001 (HAND WRITTEN)\nG21 G40 G99\nT0101\nG96 S180 M03\nG00 X52. Z2. M08\n"
                                 "G71 U1.5 R0.5\nG71 P10 Q20 U0.4 W0.1 F0.25\nN10 G00 X20.\nG01 Z-20. F0.1\n"
                                 "X30. Z-30.\nZ-50.\nN20 X52.\nG00 X150. Z100.\nT0202\nG96 S220 M03\n"
                                 "G00 G42 X52. Z2.\nG70 P10 Q20\nG40 G00 X150. Z100. M09\nM30\n%\n";

// The program checked with the two tools assigned (and the control's
// compensation applied when crc is 1), then simulated: whole, or only its
// finishing cycle.
struct CheckedRun {
    CheckedRun(const std::string& text, int crc, bool onlyTheFinishingCycle = false)
    {
        doc.Assign(1, TurningTool());
        doc.Assign(2, TurningTool());
        Host host(doc, working.path());
        host.text = text;
        host.crc = crc;
        EXPECT_EQ(1, CNCSyntaxCheck::OnSyntax(host));
        for (const CMachiningBase* item : doc.Items())
            if (const auto* op = dynamic_cast<const CNCMachAlongPart*>(item))
                finishing = op;
        if (onlyTheFinishingCycle)
            for (const auto& item : doc.operations.GetSequence())
                item->SetActive(item.get() == finishing ? 1 : 0);
        CMachineTimeData machine;
        SimulationEngine engine{doc.operations, &doc.setUp, &machine, marks};
        MotionState state;
        rxyzcoord_record position{0.0, 0.0, 0.0};
        engine.SimulateOperations(position, state);
    }
    // The lines marked from the first mark of `from` to the first mark of
    // `to` after it.
    std::vector<int> LinesBetween(int from, int to) const
    {
        std::vector<int> out;
        for (int line : marks.lines) {
            if (out.empty() && line != from)
                continue;
            out.push_back(line);
            if (line == to)
                break;
        }
        return out;
    }
    // The drawn motions that move, as "Z.. X.. > Z.. X.. (kind)".
    std::vector<std::string> Moves() const
    {
        std::vector<std::string> out;
        char text[128];
        for (const Marks::Drawn& d : marks.drawn) {
            const SimulatedMotion& m = d.motion;
            if (std::hypot(m.to.x - m.from.x, m.to.y - m.from.y) < 1e-9)
                continue;
            std::snprintf(text, sizeof text, "Z%.4f X%.4f > Z%.4f X%.4f (%d)", m.from.x, 2.0 * m.from.y, m.to.x,
                          2.0 * m.to.y, m.kind);
            out.push_back(text);
        }
        return out;
    }

    platform::ScopedRecordingMessages messages;
    tavotest::TempDir working;
    Document doc;
    Marks marks;
    const CNCMachAlongPart* finishing = nullptr;
};

}  // namespace detail_NCFinishingCycle_test

TEST(NCFinishingCycle, EachMotionOfThePassMarksTheLineOfItsContourBlock)
{
    using namespace detail_NCFinishingCycle_test;
    // As written, and with the nose compensated by the control: the pass
    // then runs beside the contour, a nose radius away, round its corners.
    for (const std::string& text : {ShaftProgram(), CompensatedShaftProgram()}) {
        const bool compensated = text != ShaftProgram();
        SCOPED_TRACE(compensated ? "compensated" : "as written");
        CheckedRun run(text, 0, true);
        ASSERT_NE(run.finishing, nullptr);
        EXPECT_EQ(run.finishing->GetNCLine(), 23);
        EXPECT_EQ(run.finishing->m_nNoseRadiusCompensation, compensated ? 1 : 2);

        // The blocks of the contour: lines 10 to 18 of the program; line 10
        // only takes the tool to X20.
        int alongZ30 = 0, onTheArc = 0, toTheContour = 0, back = 0;
        for (const Marks::Drawn& d : run.marks.drawn) {
            const SimulatedMotion& m = d.motion;
            if (std::hypot(m.to.x - m.from.x, m.to.y - m.from.y) < 1e-9)
                continue;
            SCOPED_TRACE("Z" + std::to_string(m.from.x) + " X" + std::to_string(2.0 * m.from.y) + " to Z" +
                         std::to_string(m.to.x) + " X" + std::to_string(2.0 * m.to.y));
            if (m.kind == CL_RAPID) {
                // N10 G00 X20. takes the tool down the face to the contour;
                // the cycle's own way back to its start is the G70's.
                if (std::abs(2.0 * m.to.y - 20.0) < 1e-6) {
                    ++toTheContour;
                    EXPECT_EQ(d.line, 10);
                } else {
                    ++back;
                    EXPECT_EQ(d.line, 23) << "a move of the cycle itself";
                }
                continue;
            }
            EXPECT_GE(d.line, 11);
            EXPECT_LE(d.line, 18);
            // "Z-30." runs along the Ø24 from the chamfer to the taper.
            if (m.from.x > -20.0 && m.to.x < -25.0 && m.to.x > -31.0) {
                ++alongZ30;
                EXPECT_EQ(d.line, 13);
            }
            // "G02 X50. Z-75. R5." is drawn in chords of its arc.
            if (d.recordType == CL_CIRCULAR && m.to.x < -70.5) {
                ++onTheArc;
                EXPECT_EQ(d.line, 16);
            }
        }
        EXPECT_EQ(alongZ30, 1);
        EXPECT_GT(onTheArc, 1);
        EXPECT_EQ(toTheContour, 1);
        EXPECT_EQ(back, 1);
        for (const auto& shown : run.messages->shown())
            ADD_FAILURE() << shown.text;
    }
}

// The whole program stepped: the lines marked in turn from the approach to
// the cycle to the way back after it are the blocks the control runs, in
// its order. Nothing stands at the cycle's start on a contour line the
// tool reaches only later (the feed of line 11 read with the contour, a
// feed of the G71's contour definition), and the contour's first block is
// marked on its own line, not the G70's.
TEST(NCFinishingCycle, TheLinesMarkedAroundTheCycleAreTheBlocksInTheirOrder)
{
    using namespace detail_NCFinishingCycle_test;
    struct Case {
        const char* name;
        std::string text;
        int approach;
        int retract;
        std::vector<int> lines;
        std::vector<int> g71;  // the lines marked from the G71's second block to the G71's end
    };
    const std::vector<int> shaft{22, 23, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23, 24};
    const std::vector<int> hand{17, 18, 9, 10, 11, 12, 13, 18, 19};
    const Case cases[] = {
        {"the shaft as written", ShaftProgram(), 22, 24, shaft, {9, 19}},
        {"the shaft with G42 and G40", CompensatedShaftProgram(), 22, 24, shaft, {9, 19}},
        {"written by hand", kHandWritten, 17, 19, hand, {8, 14}},
    };
    for (const Case& c : cases)
        for (const int crc : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (crc == 1 ? ", CRC on" : ", CRC off"));
            CheckedRun run(c.text, crc);
            EXPECT_EQ(run.LinesBetween(c.approach, c.retract), c.lines);
            EXPECT_EQ(run.LinesBetween(c.g71.front(), c.g71.back()), c.g71);
            for (const auto& shown : run.messages->shown())
                ADD_FAILURE() << shown.text;
        }
}

// With the control's compensation applied (Enable CRC), a G70 whose
// approach carries G42 and whose way back G40 runs every motion around the
// cycle as the cycle leaves it: the cycle compensates its own pass, so the
// approach ends on the cycle's start point and the way back starts there.
// Nothing joins the approach to the way back across the cycle (a loop of
// the nose radius at the cycle's start, two "Circular" motions there): the
// run draws what it draws with CRC off, motion for motion, each from where
// the one before ended.
TEST(NCFinishingCycle, TheCompensationJoinsNothingAcrossTheCycle)
{
    using namespace detail_NCFinishingCycle_test;
    for (const std::string& text : {CompensatedShaftProgram(), std::string(kHandWritten)}) {
        SCOPED_TRACE(text.substr(0, 30));
        CheckedRun off(text, 0);
        CheckedRun on(text, 1);
        EXPECT_EQ(on.Moves(), off.Moves());
        const SimulatedMotion* before = nullptr;
        for (const Marks::Drawn& d : on.marks.drawn) {
            const SimulatedMotion& m = d.motion;
            if (before != nullptr) {
                EXPECT_NEAR(m.from.x, before->to.x, 1e-6) << "a jump";
                EXPECT_NEAR(m.from.y, before->to.y, 1e-6) << "a jump";
            }
            before = &m;
            // Arcs are the contour's own (the G02 and the corners the nose
            // goes round), never a motion outside the contour's blocks.
            if (d.recordType == CL_CIRCULAR) {
                EXPECT_TRUE(d.line >= 9 && d.line <= 18) << "an arc marked on line " << d.line;
            }
        }
        for (const auto& shown : on.messages->shown())
            ADD_FAILURE() << shown.text;
    }
}
