// A hole tool on the turning axis against the finished part: a tool wider
// than the part's bore anywhere between the work surface and the tip of
// the tool cuts the part, its point included; a hole in a part that is
// solid on its axis is one the drawing leaves out, and nothing is found.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "geometry/contour/Contour.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachTap.h"
#include "machining/holes/HolePartCheck.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolTap.h"

namespace detail_holePartCheckTest {

// A part as the user draws it (x the Z, y the radius), point to point.
std::unique_ptr<CContour> Part(const std::vector<std::pair<double, double>>& points)
{
    auto part = std::make_unique<CContour>();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        part->AppendLineFromPoints({points[i].first, points[i].second, 0}, {points[i + 1].first, points[i + 1].second, 0});
    return part;
}

// A Ø60 tube 45 long, its face at Z0: Ø30 bored 20 deep, Ø24 through
// (the face at the chuck left open, as parts are drawn).
std::unique_ptr<CContour> SteppedBushing()
{
    return Part({{-45, 12}, {-20, 12}, {-20, 15}, {0, 15}, {0, 30}, {-45, 30}});
}

// A Ø24 bore 20 deep with a flat bottom, the rest solid.
std::unique_ptr<CContour> BlindBore()
{
    return Part({{-20, 0}, {-20, 12}, {0, 12}, {0, 30}, {-45, 30}, {-45, 0}});
}

std::unique_ptr<CContour> SolidShaft() { return Part({{0, 0}, {0, 30}, {-45, 30}, {-45, 0}}); }

std::unique_ptr<CToolDrill> DrillOf(double diameter)
{
    auto drill = std::make_unique<CToolDrill>();
    drill->dDiameter = diameter;
    drill->dNoseAngle = 118.0;
    drill->dLengthFromHolderFace = 100.0;
    return drill;
}

}  // namespace detail_holePartCheckTest

// A 118° drill from the work surface at Z2 to its tip depth; where it cuts
// in, its diameter and the bore's there. At a depth h above its tip the
// point is h x tan 59° in radius: 8 above the tip it is Ø26.628.
TEST(HolePartCheck, ADrillIsMeasuredAgainstTheBoreFromTheWorkSurfaceToItsTip)
{
    namespace t = detail_holePartCheckTest;
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CContour>()> part;
        double diameter;
        double tipDepth;
        bool cuts;
        double z, toolDiameter, boreDiameter;
    };
    const Case cases[] = {
        {"wider than the narrow bore, through", t::SteppedBushing, 25.0, 60.0, true, -20.0, 25.0, 24.0},
        {"the narrow bore's own diameter, through", t::SteppedBushing, 24.0, 60.0, false, 0, 0, 0},
        {"wider than the wide bore, in at the face", t::SteppedBushing, 31.0, 15.0, true, 0.0, 31.0, 30.0},
        {"stops short of the narrower step", t::SteppedBushing, 28.0, 21.0, false, 0, 0, 0},
        {"its point past the step but inside the narrow bore", t::SteppedBushing, 28.0, 28.0, false, 0, 0, 0},
        {"its point wider than the narrow bore at the step", t::SteppedBushing, 28.0, 30.0, true, -20.0, 26.628, 24.0},
        {"its tip at the bottom of a blind bore", t::BlindBore, 24.0, 22.0, false, 0, 0, 0},
        {"its point past the bottom of a blind bore", t::BlindBore, 24.0, 25.0, true, -20.0, 9.986, 0.0},
        {"in a part solid on its axis", t::SolidShaft, 25.0, 30.0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CContour> part = c.part();
        const std::unique_ptr<CToolDrill> drill = t::DrillOf(c.diameter);
        const HolePartCut cut = FindHolePartCut(*part, HoleToolProfileOf(*drill, c.tipDepth), 2.0, 2.0 - c.tipDepth);
        EXPECT_EQ(cut.cuts, c.cuts);
        if (!c.cuts || !cut.cuts)
            continue;
        EXPECT_NEAR(cut.z, c.z, 1e-3);
        EXPECT_NEAR(cut.toolDiameter, c.toolDiameter, 1e-3);
        EXPECT_NEAR(cut.boreDiameter, c.boreDiameter, 1e-3);
    }
}

// The operations as their cycles go: a tap at its thread's minor diameter
// (M30 x 1.5 is 28.376 there), a countersink without a tool tip depth as
// deep as its chamfer diameter takes it, a finish bore at its bore.
TEST(HolePartCheck, EachOperationIsMeasuredAsItsCycleGoes)
{
    namespace t = detail_holePartCheckTest;
    CToolTap tap;
    tap.dDiameter = 30.0;
    tap.dThreadPitch = 1.5;
    CToolCountersink sink;
    sink.dLargeDiameter = 40.0;
    sink.dSmallDiameter = 4.0;
    sink.dNoseAngle = 90.0;
    sink.dLength = 20.0;
    const std::unique_ptr<CToolDrill> anyTool = t::DrillOf(10.0);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CMachHoleMachining>()> operation;
        const CToolData* tool;
        bool cuts;
        double z, toolDiameter, boreDiameter;
    };
    auto tapping = [](double depth) {
        auto op = std::make_unique<CMachTap>();
        op->m_dHoleDepth = depth;
        return op;
    };
    auto countersinking = [](double chamfer) {
        auto op = std::make_unique<CMachCounterSink>();
        op->m_dHoleDepth = chamfer;
        return op;
    };
    auto finishBoring = [](double bore) {
        auto op = std::make_unique<CMachFinishBore>();
        op->m_dBoreDiameter = bore;
        op->m_dHoleDepth = 40.0;
        return op;
    };
    const Case cases[] = {
        {"a tap in the wide bore", [&] { return tapping(15.0); }, &tap, false, 0, 0, 0},
        {"a tap on into the narrow bore", [&] { return tapping(30.0); }, &tap, true, -20.0, 28.376, 24.0},
        {"a countersink to the bore's diameter", [&] { return countersinking(30.0); }, &sink, false, 0, 0, 0},
        {"a countersink wider than the bore", [&] { return countersinking(34.0); }, &sink, true, 0.0, 34.0, 30.0},
        {"a finish bore of the narrow bore", [&] { return finishBoring(24.0); }, anyTool.get(), false, 0, 0, 0},
        {"a finish bore wider than the narrow bore", [&] { return finishBoring(25.0); }, anyTool.get(), true, -20.0, 25.0,
         24.0},
    };
    const std::unique_ptr<CContour> part = t::SteppedBushing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CMachHoleMachining> op = c.operation();
        const HolePartCut cut = FindHolePartCut(*part, *op, *c.tool, true);
        EXPECT_EQ(cut.cuts, c.cuts);
        if (!c.cuts || !cut.cuts)
            continue;
        EXPECT_NEAR(cut.z, c.z, 1e-3);
        EXPECT_NEAR(cut.toolDiameter, c.toolDiameter, 1e-3);
        EXPECT_NEAR(cut.boreDiameter, c.boreDiameter, 1e-3);
    }
}
