// The finishing cycle of an interpreted program (G70 over the contour of
// its G71) as the operator follows it: each motion of the pass marks the
// contour block it runs, with that block's own line, and the cycle's moves
// to and from the contour mark the G70 line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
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

// Each drawn motion with the line marked when it was drawn (1-based).
class Marks : public QuietSimulationHost {
public:
    void HighlightNCLine(int line) override { marked = line + 1; }
    void DrawingHandshake(const SimulatedMotion* motions, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawn.push_back({motions[i], marked});
    }
    struct Drawn {
        SimulatedMotion motion;
        int line;
    };
    int marked = -1;
    std::vector<Drawn> drawn;
};

}  // namespace detail_NCFinishingCycle_test

TEST(NCFinishingCycle, EachMotionOfThePassMarksTheLineOfItsContourBlock)
{
    using namespace detail_NCFinishingCycle_test;
    const std::string program = tavotest::ReadText(tavotest::DataDir() / "interpreter" / "lathe_shaft_g71_g70.nc");
    // As written, and with the nose compensated by the control (G42 on the
    // way to the cycle, G40 after it): the pass then runs beside the
    // contour, a nose radius away, round its corners.
    std::string compensated = program;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"G00 X62. Z2.\nG70", "G42 G00 X62. Z2.\nG70"},
                                   {"G00 X150. Z100. M09", "G40 G00 X150. Z100. M09"}}) {
        const std::size_t at = compensated.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        compensated.replace(at, from.size(), to);
    }
    for (const std::string* text : std::vector<const std::string*>{&program, &compensated}) {
        SCOPED_TRACE(text == &program ? "as written" : "compensated");
        platform::ScopedRecordingMessages messages;
        tavotest::TempDir working;
        Document doc;
        doc.Assign(1, TurningTool());
        doc.Assign(2, TurningTool());
        Host host(doc, working.path());
        host.text = *text;
        ASSERT_EQ(1, CNCSyntaxCheck::OnSyntax(host));
        const CNCMachAlongPart* finishing = nullptr;
        for (const CMachiningBase* item : doc.Items())
            if (const auto* op = dynamic_cast<const CNCMachAlongPart*>(item))
                finishing = op;
        ASSERT_NE(finishing, nullptr);
        EXPECT_EQ(finishing->GetNCLine(), 23);
        EXPECT_EQ(finishing->m_nNoseRadiusCompensation, text == &program ? 2 : 1);
        for (const auto& item : doc.operations.GetSequence())
            item->SetActive(item.get() == finishing ? 1 : 0);

        CMachineTimeData machine;
        Marks marks;
        SimulationEngine engine{doc.operations, &doc.setUp, &machine, marks};
        MotionState state;
        rxyzcoord_record position{0.0, 0.0, 0.0};
        engine.SimulateOperations(position, state);

        // The blocks of the contour: lines 11 to 18 of the program.
        int alongZ30 = 0, onTheArc = 0, rapids = 0;
        for (const Marks::Drawn& d : marks.drawn) {
            const SimulatedMotion& m = d.motion;
            if (std::hypot(m.to.x - m.from.x, m.to.y - m.from.y) < 1e-9)
                continue;
            SCOPED_TRACE("Z" + std::to_string(m.from.x) + " X" + std::to_string(2.0 * m.from.y) + " to Z" +
                         std::to_string(m.to.x) + " X" + std::to_string(2.0 * m.to.y));
            if (m.kind == CL_RAPID) {
                ++rapids;
                EXPECT_EQ(d.line, 23) << "a move of the cycle itself";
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
            if (m.record != nullptr && m.record->GetType() == CL_CIRCULAR && m.to.x < -70.5) {
                ++onTheArc;
                EXPECT_EQ(d.line, 16);
            }
        }
        EXPECT_EQ(alongZ30, 1);
        EXPECT_GT(onTheArc, 1);
        EXPECT_GT(rapids, 0);
        for (const auto& shown : messages->shown())
            ADD_FAILURE() << shown.text;
    }
}
