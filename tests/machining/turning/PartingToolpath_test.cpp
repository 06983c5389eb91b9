// Parting: the radii from the blank, the straight plunge with its reduced
// feed, pecking, the approach, the corner cuts and the refused settings.
#include <gtest/gtest.h>

#include <algorithm>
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

    explicit PartingFixture(Points blankPoints = {{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}})
    {
        SetGeometryTolerance(0.001);
        turning_test::AppendBlankAndPart(drawing, blankPoints,
                                         {{0, 0, 0}, {0, 20, 0}, {-60, 20, 0}, {-60, 0, 0}});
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
