// The one way operations read a tool's nose radius and cutter size.
#include <gtest/gtest.h>


#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolGrooving.h"

namespace toolmodel_size_test {

// Checks that a caller holding only a CToolData reference reads the right nose radius and cutter
// size, the latter as a kind plus a value. The first test runs tools of several families through
// both calls from one table. The second does the same for a form tool, whose base tool has to be
// created first.
TEST(ToolSize, NoseRadiusAndCutterSizeOfEveryFamily)
{
    CToolDrill drill;
    drill.dDiameter = 8.5;
    CToolExtZeza turning;
    turning.dToolNoseRadius = 0.8;
    CToolBackBore backBore;
    backBore.dToolNoseRadius = 0.4;
    CToolExtGroove groove;
    groove.dToolNoseRadius = 0.2;
    groove.dToolTipWidth = 3.0;
    CToolExtThread thread;
    thread.dThreadAngle = 60.0;
    CToolGrooving bareGroove;
    bareGroove.dToolNoseRadius = 0.1;
    // The plain grooving class reports no cutter size even with a width set, while CToolExtGroove
    // with width 3.0 reports 3.0.
    bareGroove.dToolTipWidth = 2.0;
    const struct {
        const char* what;
        // A reference keeps the derived object whole, so the calls in the loop reach each family's
        // own answer; the tools above must outlive the table.
        const CToolData& tool;
        double noseRadius;
        int kind;
        double size;
    } cases[] = {
        {"drill", drill, 0.0, CUTTER_SIZE_DIAMETER, 8.5},
        {"turning", turning, 0.8, CUTTER_SIZE_NOSE_RADIUS, 0.8},
        {"back boring", backBore, 0.4, CUTTER_SIZE_NOSE_RADIUS, 0.4},
        {"grooving", groove, 0.2, CUTTER_SIZE_TIP_WIDTH, 3.0},
        {"threading", thread, 0.0, CUTTER_SIZE_THREAD_ANGLE, 60.0},
        {"grooving base", bareGroove, 0.1, CUTTER_SIZE_NONE, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.tool.NoseRadius(), c.noseRadius) << c.what;
        const ToolCutterSize size = c.tool.CutterSize();
        EXPECT_EQ(size.kind, c.kind) << c.what;
        EXPECT_DOUBLE_EQ(size.value, c.size) << c.what;
    }
}

// A form tool reads its base tool's nose radius, and its cutter size is the
// base tool's diameter.
TEST(ToolSize, FormToolReadsItsBaseTool)
{
    CToolForm form;
    // The cast below relies on this class id: the base tool has to be a CToolExtZeza.
    form.lFormToolClass = CToolExtZeza().GetToolClass();
    ASSERT_EQ(form.CreateBaseTool(), 1);
    static_cast<CToolExtZeza&>(*form.GetBaseTool()).dToolNoseRadius = 1.2;
    EXPECT_DOUBLE_EQ(form.NoseRadius(), 1.2);
    const ToolCutterSize size = form.CutterSize();
    EXPECT_EQ(size.kind, CUTTER_SIZE_DIAMETER);
    EXPECT_DOUBLE_EQ(size.value, form.GetBaseTool()->GetDiameter());
}

}  // namespace toolmodel_size_test
