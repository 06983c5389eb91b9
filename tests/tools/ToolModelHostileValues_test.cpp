// Tool records whose numbers no real tool has: a file carrying them fails
// to load as a damaged file, and the outline builders that still meet a far
// angle finish at once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "common/TestSupport.h"
#include "platform/base/Archive.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "tools/model/turning/TurningOutline.h"

namespace toolmodel_hostile_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The case holds a function and not a tool, so that each run builds a fresh object. The text names
// the case when a check fails.
struct HostileCase {
    const char* what;
    std::function<std::unique_ptr<CToolData>()> make;
};

// Turns a function that spoils one T into one that makes the spoiled tool. The filler is captured
// by value because the argument is gone by the time the result is called, and the pointer is
// converted to the base class so that one list can hold different tools.
template <class T>
std::function<std::unique_ptr<CToolData>()> Tool(std::function<void(T&)> fill)
{
    return [fill] {
        auto tool = std::make_unique<T>();
        fill(*tool);
        return std::unique_ptr<CToolData>(std::move(tool));
    };
}

std::vector<HostileCase> Cases()
{
    // One number is spoiled in each entry and the rest keep their constructed values, so a failure
    // to load can be traced to that number. The list mixes values that are not finite with finite
    // ones far outside any angle.
    return {
        {"drill nose angle 1e300", Tool<CToolDrill>([](CToolDrill& t) { t.dNoseAngle = 1e300; })},
        {"drill diameter NaN", Tool<CToolDrill>([](CToolDrill& t) { t.dDiameter = kNaN; })},
        {"countersink angle -inf",
         Tool<CToolCountersink>([](CToolCountersink& t) { t.dNoseAngle = -kInf; })},
        {"turning nose angle 1e300",
         Tool<CToolExtZeza>([](CToolExtZeza& t) { t.dToolNoseAngle = 1e300; })},
        {"turning rotation NaN",
         Tool<CToolExtZeza>([](CToolExtZeza& t) { t.dRotationAngle = kNaN; })},
        {"boring bar edge angle 1e20",
         Tool<CToolIntZeza>([](CToolIntZeza& t) { t.dCutEdgeAngle = 1e20; })},
        {"back bore nose radius inf",
         Tool<CToolBackBore>([](CToolBackBore& t) { t.dToolNoseRadius = kInf; })},
        {"thread angle NaN", Tool<CToolExtThread>([](CToolExtThread& t) { t.dThreadAngle = kNaN; })},
        {"tool change position inf",
         Tool<CToolDrill>([](CToolDrill& t) { t.dToolChangeX = kInf; })},
    };
}

TEST(ToolHostileValues, RecordsWithImpossibleNumbersFailToLoad)
{
    // Reading makes objects from the class recorded in the archive, so the classes have to be
    // registered first.
    RegisterToolClasses();
    for (const HostileCase& c : Cases()) {
        const std::unique_ptr<CToolData> tool = c.make();
        platform::Archive out;
        // Writing takes the bad number as it is; the check under test is on the reading side.
        out.WriteObject(tool.get());
        platform::Archive in(out.GetBuffer());
        // The returned pointer is not looked at. What counts is the state of the archive, which
        // the caller of a load checks.
        in.ReadOwnedObject<CToolData>();
        EXPECT_TRUE(in.Failed()) << c.what;
    }
    // Sound tools still load.
    CToolDrill drill;
    // The counter-check: a test for range that turned down ordinary angles as well would pass the
    // loop above and fail here.
    drill.dNoseAngle = 118.0;
    platform::Archive out;
    out.WriteObject(&drill);
    platform::Archive in(out.GetBuffer());
    EXPECT_NE(in.ReadOwnedObject<CToolData>(), nullptr);
    EXPECT_TRUE(in.Ok());
}

// A form tool carries its base tool: a damaged base tool damages the file.
TEST(ToolHostileValues, FormToolWithDamagedBaseToolFailsToLoad)
{
    RegisterToolClasses();
    CToolForm form;
    // The code is taken from a temporary drill, so it stays right if the numbering changes.
    form.lFormToolClass = CToolDrill().GetToolClass();
    ASSERT_EQ(form.CreateBaseTool(), 1);
    // The cast holds because the base tool was just made from the drill's code.
    static_cast<CToolDrill&>(*form.GetBaseTool()).dNoseAngle = 1e300;
    platform::Archive out;
    out.WriteObject(&form);
    platform::Archive in(out.GetBuffer());
    in.ReadOwnedObject<CToolData>();
    EXPECT_TRUE(in.Failed());
}

// A shape file line whose numbers no drawing has is skipped like any other
// line that cannot be read.
TEST(ToolHostileValues, FormShapeLinesWithImpossibleNumbersAreSkipped)
{
    tavotest::TempDir dir;
    // Three lines are bad in different ways: a finite angle far out of range, an angle that is not
    // a number and an infinite coordinate. The one good line is enough for the file to count as
    // read, and it alone reaches the outline.
    tavotest::WriteText(dir / "profile.ft", "Form 8.0\n0\n"
                                            "2 1 0 0 5 1e300 90\n"
                                            "2 1 0 0 5 0 nan\n"
                                            "1 0 0 inf 0\n"
                                            "1 0 0 10 0\n");
    CToolForm form;
    form.strShapeFileName = "profile";
    EXPECT_EQ(form.ReadShapeFileFrom(dir.path().string()), 1);
    EXPECT_EQ(form.GetOutline().GetCount(), 1);
}

// Outlines built from far angles (set in code, not read) finish at once.
TEST(ToolHostileValues, FarAnglesBuildWithoutLooping)
{
    for (double angle : {1e300, -1e300, 1e20, kInf, kNaN}) {
        const rxyzcoord_record p = CTurningOutline::Polar({0.0, 0.0, 0.0}, 1.0, angle);
        // A finite angle, however large, has to give a finite point. For infinity and NaN it is
        // enough that the call returns.
        if (std::isfinite(angle)) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << angle;
        }
        CToolDrill drill;
        drill.dDiameter = 10.0;
        drill.dFluteLength = 40.0;
        drill.dLengthFromHolderFace = 60.0;
        drill.dNoseAngle = angle;
        // The result is not compared, because some of these angles may well fail to build. The
        // test is that the call comes back: a loop that takes 360 off at a time would never
        // finish, since 1e300 - 360 is 1e300 again in a double.
        drill.BuildOutline();
        CToolCountersink sink;
        sink.dLargeDiameter = 20.0;
        sink.dSmallDiameter = 5.0;
        sink.dLength = 30.0;
        sink.dLengthFromHolderFace = 50.0;
        sink.dNoseAngle = angle;
        sink.BuildOutline();
        CToolExtZeza turning;
        turning.dToolNoseAngle = angle;
        // Nose and rotation are both far out, so an outline that adds the two angles meets the sum
        // as well.
        turning.dRotationAngle = angle;
        turning.BuildOutline();
    }
}

}  // namespace toolmodel_hostile_test
