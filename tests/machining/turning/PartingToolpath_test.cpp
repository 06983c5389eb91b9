// Parting: the radii from the blank, the straight plunge with its reduced
// feed, pecking, the approach, the corner cuts and the refused settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <memory>
#include <vector>

#include "TurningChainFixture.h"
#include "TurningMotionTrace.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/defaults/CTavZezaPartingDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachParting.h"
#include "platform/base/Archive.h"
#include "tools/model/turning/CToolExtGroove.h"

namespace detail_partingTest {

using turning_test::Motion;
using turning_test::Points;

struct PartingFixture {
    CEntityList drawing;
    CWorkSetUp setUp;
    CToolExtGroove tool;
    CContour* blank = nullptr;

    explicit PartingFixture(Points blankPoints = {{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}},
                            Points partPoints = {{0, 0, 0}, {0, 20, 0}, {-60, 20, 0}, {-60, 0, 0}})
    {
        SetGeometryTolerance(0.001);
        turning_test::AppendBlankAndPart(drawing, blankPoints, partPoints);
        blank = static_cast<CContour*>(drawing.GetBlankContour());
        turning_test::SetTurningClearances(setUp);
        tool.nToolNumber = 8;
        tool.dToolTipWidth = 3.0;
        tool.dToolNoseRadius = 0.2;
        tool.nReferenceCorner = 1;
        tool.nTurretPosition = 1;
    }

    // The bar of radius 25 parted at Z -50.
    void Setup(CMachParting& op)
    {
        op.SetName("Parting");
        op.ptPartingPoint = {-50.0, 25.0, 0.0};
        op.SetDiametersFromBlank(*blank, op.ptPartingPoint);
        op.dSafeApproach = 2.0;
        op.dFeed = 0.1;
        op.dCuttingSpeed = 120.0;
        op.dReducedFeedRadius = 5.0;
        op.dReducedFeedFactor = 0.5;
        op.dOvershoot = 0.5;
        op.nApproachMode = 0;
        op.nRetractPosition = 0;
        op.nPartingType = 0;
    }

    int Generate(CMachParting& op)
    {
        CToolpathContext context;
        context.tool = &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = 4;
        op.SetValidationState(1);
        return op.GenerateToolpath(context);
    }
};

std::vector<Motion> Moves(const CMachParting& op)
{
    return turning_test::OfType(turning_test::Motions(op.GetMainList()),
                                {CL_RAPID, CL_LINEAR, CL_CIRCULAR, CL_TOOL_CHANGE, CL_END_OF_PASS});
}

TEST(PartingRadii, SolidBarTubeAndZOutsideTheBlank)
{
    PartingFixture bar;
    CMachParting op;
    op.SetDiametersFromBlank(*bar.blank, {-50, 25, 0});
    EXPECT_DOUBLE_EQ(op.dStartRadius, 25.0);
    EXPECT_DOUBLE_EQ(op.dEndRadius, 0.0);

    PartingFixture tube({{2, 10, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 10, 0}, {2, 10, 0}});
    op.SetDiametersFromBlank(*tube.blank, {-50, 25, 0});
    EXPECT_DOUBLE_EQ(op.dStartRadius, 25.0);
    EXPECT_DOUBLE_EQ(op.dEndRadius, 10.0);

    EXPECT_EQ(CMachParting::CheckPartingZ(*bar.blank, -100.01), 40527);
    EXPECT_EQ(CMachParting::CheckPartingZ(*bar.blank, 2.01), 40527);
    EXPECT_EQ(CMachParting::CheckPartingZ(*bar.blank, -100.0), 0);
}

TEST(PartingToolpath, StraightPlungeWithReducedFeed)
{
    PartingFixture fixture;
    CMachParting op;
    fixture.Setup(op);
    ASSERT_EQ(fixture.Generate(op), 1);
    const std::vector<Motion> m = Moves(op);
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[0].type, CL_RAPID);
    EXPECT_DOUBLE_EQ(m[0].x, -50.0);
    EXPECT_DOUBLE_EQ(m[0].y, 27.0);
    EXPECT_EQ(m[1].type, CL_TOOL_CHANGE);
    EXPECT_EQ(m[2].type, CL_LINEAR);
    EXPECT_DOUBLE_EQ(m[2].y, 5.0);
    EXPECT_DOUBLE_EQ(m[2].feed, 0.1);
    EXPECT_EQ(m[3].type, CL_LINEAR);
    EXPECT_DOUBLE_EQ(m[3].y, -0.5);
    EXPECT_DOUBLE_EQ(m[3].feed, 0.05);
    EXPECT_EQ(m[4].type, CL_END_OF_PASS);
    EXPECT_EQ(m[5].type, CL_RAPID);
    EXPECT_DOUBLE_EQ(m[5].y, 27.0);
    EXPECT_EQ(op.GetValidationState(), 0);

    // The left reference corner puts every motion one tool width lower in Z.
    fixture.tool.nReferenceCorner = 0;
    ASSERT_EQ(fixture.Generate(op), 1);
    EXPECT_DOUBLE_EQ(Moves(op)[0].x, -53.0);
}

TEST(PartingToolpath, PeckingKeepsTheReducedFeedInsideTheLastPeck)
{
    PartingFixture fixture;
    CMachParting op;
    fixture.Setup(op);
    op.bPeckingRequired = 1;
    op.dPeckDepth = 3.0;
    op.dRetractDistance = 0.0;
    op.dReducedFeedRadius = 0.5;
    ASSERT_EQ(fixture.Generate(op), 1);
    const std::vector<Motion> m = turning_test::OfType(turning_test::Motions(op.GetMainList()),
                                                       {CL_LINEAR});
    ASSERT_GE(m.size(), 3u);
    // ... 4, 1, then 0.5 at the feed, -0.5 at the reduced feed.
    EXPECT_DOUBLE_EQ(m[m.size() - 3].y, 1.0);
    EXPECT_DOUBLE_EQ(m[m.size() - 2].y, 0.5);
    EXPECT_DOUBLE_EQ(m[m.size() - 2].feed, 0.1);
    EXPECT_DOUBLE_EQ(m.back().y, -0.5);
    EXPECT_DOUBLE_EQ(m.back().feed, 0.05);

    // With retracts every peck backs off by the distance.
    op.dRetractDistance = 0.5;
    op.dReducedFeedRadius = 5.0;
    ASSERT_EQ(fixture.Generate(op), 1);
    const std::vector<Motion> all = Moves(op);
    ASSERT_GT(all.size(), 4u);
    EXPECT_EQ(all[2].type, CL_LINEAR);
    EXPECT_DOUBLE_EQ(all[2].y, 22.0);
    EXPECT_EQ(all[3].type, CL_RAPID);
    EXPECT_DOUBLE_EQ(all[3].y, 22.5);
}

TEST(PartingToolpath, UnsetApproachIsDirectAndABadPeckDepthIsRefused)
{
    PartingFixture fixture;
    CMachParting op;
    fixture.Setup(op);
    op.nApproachMode = -1;
    ASSERT_EQ(fixture.Generate(op), 1);
    const std::vector<Motion> m = Moves(op);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m[0].type, CL_RAPID);
    EXPECT_DOUBLE_EQ(m[0].y, 27.0);

    op.nApproachMode = 1;
    ASSERT_EQ(fixture.Generate(op), 1);
    EXPECT_DOUBLE_EQ(Moves(op)[0].y, 30.0);

    op.bPeckingRequired = 1;
    op.dPeckDepth = 0.0;
    EXPECT_EQ(fixture.Generate(op), 0);
    EXPECT_EQ(op.GetMainList().GetCount(), 0u);
    EXPECT_NE(op.GetValidationState(), 0);
}

TEST(PartingToolpath, ChamferAndRadiusCornersEndOnTheAxis)
{
    for (int type : {1, 2}) {
        PartingFixture fixture;
        CMachParting op;
        fixture.Setup(op);
        op.nPartingType = type;
        op.dCornerSize = 2.0;
        ASSERT_EQ(fixture.Generate(op), 1) << type;
        const std::vector<Motion> m = Moves(op);
        bool corner = false;
        for (const Motion& motion : m)
            if (motion.x > -50.0 + 1e-9 && motion.type != CL_RAPID)
                corner = true;
        EXPECT_TRUE(corner) << type;
        EXPECT_EQ(type == 1, std::any_of(m.begin(), m.end(), [](const Motion& x) {
                      return x.type == CL_CIRCULAR;
                  }));
        const auto lastLinear = turning_test::OfType(m, {CL_LINEAR});
        ASSERT_FALSE(lastLinear.empty());
        EXPECT_DOUBLE_EQ(lastLinear.back().y, -0.5);
        EXPECT_DOUBLE_EQ(lastLinear.back().x, -50.0);
    }
}

// A ring Ø76 with a 1 x 45 chamfer at its back edge on the plane Z-40,
// from a bar Ø80 that goes on behind it. The stock is as the turning of
// the outside leaves it: turned to the part, but for the corner at the
// back, where the insert's leading edge could not go down the chamfer
// without entering the bar behind (it ends at X75.736 on the plane), and
// the bar standing beyond the plane.
struct RingFixture : PartingFixture {
    CContour stock;

    RingFixture()
        : PartingFixture({{1, 0, 0}, {1, 40, 0}, {-70, 40, 0}, {-70, 0, 0}},
                         {{0, 0, 0}, {0, 37, 0}, {-1, 38, 0}, {-39, 38, 0}, {-40, 37, 0}, {-40, 0, 0}})
    {
        const turning_test::Points left = {{0, 0, 0},        {0, 37, 0},  {-1, 38, 0},  {-39, 38, 0},
                                           {-40, 37.868, 0}, {-40, 40, 0}, {-70, 40, 0}, {-70, 0, 0}};
        for (std::size_t i = 0; i + 1 < left.size(); ++i)
            stock.AppendLineFromPoints(left[i], left[i + 1]);
    }

    void Setup(CMachParting& op, double cornerSize)
    {
        PartingFixture::Setup(op);
        op.ptPartingPoint = {-40.0, 38.0, 0.0};
        op.SetDiametersFromBlank(stock, op.ptPartingPoint);
        op.dReducedFeedRadius = turning_ops::kUnset;
        op.nPartingType = 2;
        op.dCornerSize = cornerSize;
    }

    int Generate(CMachParting& op)
    {
        CToolpathContext context;
        context.tool = &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.stock = &stock;
        context.mode = 4;
        op.SetValidationState(1);
        return op.GenerateToolpath(context);
    }
};

// The stock steps at the plane from the turned part to the bar behind:
// both ends of the step are crossings, and they are no tube's bore and
// outside. The dialog proposed the part's diameter there as the end of the
// cut (X75.736), which does not part the piece off.
TEST(PartingRadii, AStockTurnedUpToThePlaneIsPartedToTheAxisOrTheBore)
{
    RingFixture ring;
    CMachParting op;
    op.SetDiametersFromBlank(ring.stock, {-40.0, 38.0, 0.0});
    EXPECT_DOUBLE_EQ(op.dStartRadius, 40.0);
    EXPECT_DOUBLE_EQ(op.dEndRadius, 0.0);

    // The bar as its dialog makes it: the face and the outside, open at the
    // chuck's end.
    CContour bar;
    const turning_test::Points open = {{0, 0, 0},        {0, 37, 0},  {-1, 38, 0},  {-39, 38, 0},
                                       {-40, 37.868, 0}, {-40, 40, 0}, {-70, 40, 0}};
    for (std::size_t i = 0; i + 1 < open.size(); ++i)
        bar.AppendLineFromPoints(open[i], open[i + 1]);
    op.SetDiametersFromBlank(bar, {-40.0, 38.0, 0.0});
    EXPECT_DOUBLE_EQ(op.dStartRadius, 40.0);
    EXPECT_DOUBLE_EQ(op.dEndRadius, 0.0);

    // A tube Ø80/Ø30 turned to Ø76 up to the plane: through to its bore.
    CContour tube;
    const turning_test::Points points = {{-70, 15, 0}, {0, 15, 0},  {0, 38, 0},
                                         {-40, 38, 0}, {-40, 40, 0}, {-70, 40, 0}};
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        tube.AppendLineFromPoints(points[i], points[i + 1]);
    op.SetDiametersFromBlank(tube, {-40.0, 38.0, 0.0});
    EXPECT_DOUBLE_EQ(op.dStartRadius, 40.0);
    EXPECT_DOUBLE_EQ(op.dEndRadius, 15.0);
}

// The chamfer drawn at the parting plane is cut by the blade's corner on
// the piece's side, from the outside down to the face, where the stock
// still carries the corner the turning left: the move runs on the drawn
// chamfer (moved by the nose's allowance), then the blade parts off.
TEST(PartingToolpath, TheChamferAtThePartingPlaneIsCutToTheDrawnCorner)
{
    for (int reference : {1, 0}) {
        SCOPED_TRACE(reference == 1 ? "reference corner right" : "reference corner left");
        RingFixture ring;
        ring.tool.nReferenceCorner = reference;
        CMachParting op;
        ring.Setup(op, 1.0);
        ASSERT_EQ(ring.Generate(op), 1);
        EXPECT_EQ(op.GetGenerationWarning(), "");
        const double shift = reference == 1 ? 0.0 : -3.0;
        const double d = 0.2 / (4.0 * std::sin(M_PI / 4.0)) + 0.2 / 4.0;
        const std::vector<Motion> feeds = turning_test::OfType(Moves(op), {CL_LINEAR});
        auto at = std::find_if(feeds.begin(), feeds.end(), [&](const Motion& m) {
            return std::fabs(m.x - (-39.0 + d + shift)) < 1e-4 && std::fabs(m.y - 38.0) < 1e-4;
        });
        ASSERT_NE(at, feeds.end()) << "no feed to the chamfer's start on the outside";
        ASSERT_NE(at + 1, feeds.end());
        EXPECT_NEAR((at + 1)->x, -40.0 + shift, 1e-4);
        EXPECT_NEAR((at + 1)->y, 37.0 - d, 1e-4);
        EXPECT_NEAR(feeds.back().x, -40.0 + shift, 1e-4);
        EXPECT_NEAR(feeds.back().y, -0.5, 1e-4);
    }
}

// A chamfer the blade cannot cut is said and the piece parted off straight:
// one larger than the outside beyond the corner (the drawn chamfer's line is
// all there is), one deeper than the cut, and a plane where the piece has no
// corner (the bar's front face, beyond the part).
TEST(PartingToolpath, AChamferThePartingCannotCutIsSaid)
{
    struct Case {
        const char* what;
        double size;
        double endRadius;
        double z;
        const char* said;
    } cases[] = {
        {"3 on a corner drawn with 1", 3.0, 0.0, -40.0, "does not fit the corner of the piece at Z-40.000 X74.000"},
        {"deeper than the cut", 1.0, 37.5, -40.0, "does not fit the corner of the piece at Z-40.000 X76.000"},
        {"no piece beyond the plane", 1.0, 0.0, 1.0, "finds no corner of the piece at the parting plane Z1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RingFixture ring;
        CMachParting op;
        ring.Setup(op, c.size);
        op.dEndRadius = c.endRadius;
        op.ptPartingPoint.x = c.z;
        ASSERT_EQ(ring.Generate(op), 1);
        EXPECT_NE(op.GetGenerationWarning().find(c.said), std::string::npos) << op.GetGenerationWarning();
        EXPECT_NE(op.GetGenerationWarning().find("chamfer"), std::string::npos);
        for (const Motion& m : Moves(op))
            EXPECT_NEAR(m.x, c.z, 1e-9) << "a straight parting only";
    }
}

// The blade's path against the chuck jaws as the work set-up holds them: a
// cut that reaches them is said, one clear of their face is not.
TEST(PartingToolpath, ACutIntoTheChuckJawsIsSaid)
{
    struct Case {
        double jaw;
        bool said;
    } cases[] = {{-48.0, true}, {-52.5, true}, {-53.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jaw);
        PartingFixture fixture;
        fixture.setUp.m_dJawPosition = c.jaw;
        fixture.setUp.m_dJawLength = 20.0;
        CMachParting op;
        fixture.Setup(op);
        ASSERT_EQ(fixture.Generate(op), 1);
        EXPECT_EQ(op.GetGenerationWarning().find("into the chuck jaws") != std::string::npos, c.said)
            << op.GetGenerationWarning();
    }
    // Jaws not given: nothing to say.
    PartingFixture fixture;
    CMachParting op;
    fixture.Setup(op);
    ASSERT_EQ(fixture.Generate(op), 1);
    EXPECT_EQ(op.GetGenerationWarning(), "");
}

TEST(PartingOperation, ArchiveKeepsTheCornerFields)
{
    CMachParting op;
    op.ptPartingPoint = {-50.0, 25.0, 0.0};
    op.nPartingType = 1;
    op.dCornerSize = 1.25;
    op.dCornerFeedFactor = 0.5;
    op.dReducedFeedRadius = 4.0;
    platform::Archive ar;
    op.Serialize(ar);
    ASSERT_TRUE(ar.Ok());
    CMachParting back;
    platform::Archive in(ar.GetBuffer());
    back.Serialize(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_EQ(back.nPartingType, 1);
    EXPECT_DOUBLE_EQ(back.dCornerSize, 1.25);
    EXPECT_DOUBLE_EQ(back.dCornerFeedFactor, 0.5);
    EXPECT_DOUBLE_EQ(back.dReducedFeedRadius, 4.0);
    EXPECT_DOUBLE_EQ(back.ptPartingPoint.x, -50.0);
}

TEST(PartingOperation, CornerFeedComesFromTheDefaultsOrThePreviousParting)
{
    CToolExtGroove tool;
    tool.nToolNumber = 8;
    CTavZezaPartingDefaults defaults;
    defaults.m_dCornerFeedFactor = 0.6;
    CMachParting fresh;
    fresh.InitFromDefaults(nullptr, &defaults, &tool, nullptr);
    EXPECT_DOUBLE_EQ(fresh.dCornerFeedFactor, 0.6);
    EXPECT_EQ(fresh.nPartingType, 2);  // type and size are never defaults
    EXPECT_DOUBLE_EQ(fresh.dCornerSize, 2.0);

    CMachParting previous;
    previous.AssignToolNumber(8);
    previous.dCornerFeedFactor = 0.3;
    CMachParting next;
    next.InitFromDefaults(&previous, &defaults, &tool, nullptr);
    EXPECT_DOUBLE_EQ(next.dCornerFeedFactor, 0.3);
}

}  // namespace detail_partingTest
