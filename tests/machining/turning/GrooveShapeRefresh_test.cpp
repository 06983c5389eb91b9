// The refresh of groove shapes: type, dimensions and the side angle kept
// in degrees.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/objects/shapes/Groove.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/GrooveShapeRefresh.h"
#include "machining/turning/RegisterTurningClasses.h"

namespace detail_grooveShapeRefreshTest {

// The type, dimensions and profile option must be set before BuildProfile, which draws the groove
// from them. The list takes ownership, so the returned pointer is only good while the list lives.
CTavGroove* AddGroove(CEntityList& list, int type, double depth, double width, double angle)
{
    auto shape = std::make_unique<CTavGroove>();
    shape->SetStartPoint({-10.0, 20.0, 0.0});
    shape->SetGrooveType(type);
    shape->SetDimensions(depth, width, angle, 0.0, 0.0);
    shape->SetProfileOption(1);
    shape->BuildProfile(20263, 0);
    shape->SetLayerId(CEntityList::LAYER_CONSTRUCTION);
    return static_cast<CTavGroove*>(list.Append(std::move(shape)));
}

TEST(GrooveShapeRefresh, TypeAndDimensionsWithTheAngleInDegrees)
{
    SetGeometryTolerance(0.001);
    RegisterTurningClasses();
    struct Case {
        int type;
        double angle;
    };
    // The angled cases tell the units apart: 15 degrees would come back as about 0.262 in radians,
    // far outside the 1e-6 allowed below. An angle of 0 reads the same in both.
    for (const Case c : {Case{CTavGroove::EXTERNAL, 0.0}, Case{CTavGroove::EXTERNAL, 15.0},
                         Case{CTavGroove::INTERNAL, 0.0}, Case{CTavGroove::RIGHT_FACE, 10.0}}) {
        CEntityList list;
        CTavGroove* shape = AddGroove(list, c.type, 2.0, 3.0, c.angle);
        // The type and dimensions are overwritten once the profile is built, so a match below
        // means the refresh worked them out again and did not just leave them.
        shape->SetGrooveType(CTavGroove::USER_DEFINED);
        shape->SetDimensions(0.0, 0.0, 0.0, 0.0, 0.0);
        list.RefreshGrooveShapes();
        double depth = 0, width = 0, angle = 0, top = 0, base = 0;
        shape->GetDimensions(depth, width, angle, top, base);
        EXPECT_EQ(shape->GetGrooveType(), c.type) << c.type;
        EXPECT_NEAR(depth, 2.0, 1e-9) << c.type;
        EXPECT_NEAR(width, 3.0, 1e-9) << c.type;
        EXPECT_NEAR(angle, c.angle, 1e-6) << c.type;
    }
}

}  // namespace detail_grooveShapeRefreshTest
