// A face roughing program (G72 with its G70 finish) end to end: checked by
// the interpreter plug-in of the program folder, read into its operations
// with an external turning tool assigned to its tool number, and stepped
// through the simulation down to its profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "interpreter/TAVOFanuc.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/SimulationEngine.h"
#include "ncmode/CNCSyntaxCheck.h"
#include "ncmode/NCCycleOperations.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "NCModeTestSupport.h"
#include "common/QuietSimulationHost.h"

namespace detail_NCFaceRoughing_test {

using ncmodetest::Document;
using Host = ncmodetest::SyntaxHost;

// The external turning tool a shop would rough a face with: an 80 degree
// insert in a 95 degree holder.
std::unique_ptr<CToolExtZeza> RoughingTool()
{
    auto tool = std::make_unique<CToolExtZeza>();
    tool->dToolNoseRadius = 0.8;
    tool->dToolNoseAngle = 80.0;
    tool->dCuttingAngle = 95.0;
    tool->strISOHolderStyle = "L";
    tool->iToolHand = 0;
    tool->nTurretPosition = 1;
    return tool;
}

class Motions : public QuietSimulationHost {
public:
    void DrawingHandshake(const SimulatedMotion* motions, int count) override
    {
        drawn.insert(drawn.end(), motions, motions + count);
    }
    std::vector<SimulatedMotion> drawn;
};

}  // namespace detail_NCFaceRoughing_test

TEST(NCFaceRoughing, TheG72ProgramChecksReadsAndSimulatesWithAnExternalTurningTool)
{
    using namespace detail_NCFaceRoughing_test;
    struct Case {
        const char* name;
        // The profile's deepest Z and smallest radius shifted by W and U/2.
        double deepestZ;
        double smallestRadius;
    };
    const Case cases[] = {{"face_roughing_g72.nc", -7.9, 5.2}, {"../interpreter/lathe_face_g72.nc", -11.9, 10.1}};
    for (const Case& c : cases) {
        const std::string name = c.name;
        SCOPED_TRACE(name);
        platform::ScopedRecordingMessages messages;
        tavotest::TempDir working;
        Document doc;
        // The programs call T01 and T03.
        doc.Assign(1, RoughingTool());
        doc.Assign(3, RoughingTool());
        Host host(doc, working.path());
        host.text = tavotest::ReadText(tavotest::DataDir() / "ncmode" / name);
        EXPECT_EQ(1, CNCSyntaxCheck::OnSyntax(host));
        EXPECT_EQ(1, host.readResult);
        EXPECT_EQ(0, doc.status.m_nErrorCount);
        for (const auto& shown : messages->shown())
            ADD_FAILURE() << shown.text;
        const CNCMachContourZeza* face = nullptr;
        for (const CMachiningBase* item : doc.Items()) {
            const auto* op = dynamic_cast<const CNCMachContourZeza*>(item);
            if (op != nullptr && dynamic_cast<const CNCMachAlongPart*>(item) == nullptr)
                face = op;
        }
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->m_nOperationType, CMachContourZeza::CONTOUR_FACE);

        // Only the face roughing is simulated: its motions come down in
        // levels to the profile and its allowances.
        for (const auto& item : doc.operations.GetSequence())
            item->SetActive(item.get() == face ? 1 : 0);
        CMachineTimeData machine;
        Motions motions;
        SimulationEngine engine{doc.operations, &doc.setUp, &machine, motions};
        MotionState state;
        rxyzcoord_record position{0.0, 0.0, 0.0};
        engine.SimulateOperations(position, state);
        int feeds = 0;
        double deepestZ = 1e9;
        double smallestRadius = 1e9;
        for (const SimulatedMotion& m : motions.drawn) {
            if (m.kind != 13)
                continue;
            ++feeds;
            deepestZ = std::min(deepestZ, m.to.x);
            smallestRadius = std::min(smallestRadius, m.to.y);
        }
        EXPECT_GT(feeds, 5);
        EXPECT_NEAR(deepestZ, c.deepestZ, 1e-3);
        EXPECT_NEAR(smallestRadius, c.smallestRadius, 1e-3);
    }
}
