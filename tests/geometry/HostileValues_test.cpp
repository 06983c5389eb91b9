// Numbers no drawing has, as a damaged or crafted file would carry them:
// far and non-finite angles are normalised at once, records carrying them
// fail to load, a contour with a coordinate that is not a number finishes
// its crossing search, and type codes outside int are unreadable lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/CTavText.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "geometry/math/MathCore.h"

namespace hostile_values_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kFarAngles[] = {1e300, -1e300, 1e20, -1e20, 7e5, kInf, -kInf, kNaN};

rxyzcoord_record P(double x, double y)
{
    return {x, y, 0.0};
}

arctype_record Arc(double start, double end)
{
    arctype_record arc;
    arc.cx = 1.0;
    arc.cy = 2.0;
    arc.radius = 3.0;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = start;
    arc.end_angle = end;
    return arc;
}

TEST(HostileValues, PolarPointsOfFarAnglesComeAtOnce)
{
    for (double a : kFarAngles) {
        rxyzcoord_record out;
        for (int mode : {0, 1})
            GetPolarPoint(mode, P(0, 0), 1.0, a, &out);
        if (std::isfinite(a)) {
            EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y)) << a;
            EXPECT_NEAR(std::hypot(out.x, out.y), 1.0, 1e-9) << a;
        }
        (void)ParameterToAngle(0, a);
    }
    // Within a few turns the result is what it always was.
    rxyzcoord_record out;
    GetPolarPoint(0, P(0, 0), 2.0, 450.0, &out);
    EXPECT_NEAR(out.x, 0.0, 1e-6);
    EXPECT_NEAR(out.y, 2.0, 1e-6);
}

TEST(HostileValues, ArcsWithFarAnglesAreBuiltMeasuredAndDrawnAtOnce)
{
    for (double a : kFarAngles) {
        for (const arctype_record& record : {Arc(a, 90.0), Arc(0.0, a), Arc(a, -a)}) {
            CTavArc arc(record);
            rxyzcoord_record out;
            arc.GetMinCorner(out);
            arc.GetMaxCorner(out);
            arc.GetMidPoint(out);
            arc.GetNearestKeyPoint(P(5, 5), out);
            arc.IsPointOn(P(4, 2));
        }
    }
}

std::vector<std::pair<const char*, std::function<std::unique_ptr<CTavEntity>()>>> Damaged()
{
    return {
        {"arc start angle 1e300", [] { return std::make_unique<CTavArc>(Arc(1e300, 90.0)); }},
        {"arc end angle -inf", [] { return std::make_unique<CTavArc>(Arc(0.0, -kInf)); }},
        {"arc radius NaN",
         [] {
             auto arc = std::make_unique<CTavArc>(Arc(0.0, 90.0));
             arctype_record r = arc->GetArcData();
             r.radius = kNaN;
             arc->SetArcData(r);
             return arc;
         }},
        {"line end NaN", [] { return std::make_unique<CTavLine>(P(0, 0), P(kNaN, 1)); }},
        {"point inf", [] { return std::make_unique<CTavPoint>(kInf, 0.0, 0.0); }},
        {"contour member NaN",
         [] {
             auto c = std::make_unique<CContour>();
             c->AppendLineFromPoints(P(0, 0), P(10, 0));
             c->AppendLineFromPoints(P(10, 0), P(kNaN, 5));
             return c;
         }},
    };
}

TEST(HostileValues, RecordsWithImpossibleNumbersFailToLoad)
{
    RegisterEntityClasses();
    RegisterContourClasses();
    for (const auto& [what, make] : Damaged()) {
        const std::unique_ptr<CTavEntity> entity = make();
        platform::Archive in(enttest::StoreObject(*entity));
        in.ReadOwnedObject<CTavEntity>();
        EXPECT_TRUE(in.Failed()) << what;
    }
    CPointList fitPoint;
    fitPoint.m_firstPoint = P(kNaN, 0);
    platform::Archive stored;
    fitPoint.Serialize(stored);
    platform::Archive in(stored.GetBuffer());
    CPointList loaded;
    loaded.Serialize(in);
    EXPECT_TRUE(in.Failed());
    // A sound arc of many turns is a drawing's own.
    EXPECT_NE(enttest::LoadObject<CTavArc>(enttest::StoreObject(CTavArc(Arc(-720.0, 720.0)))),
              nullptr);
}

TEST(HostileValues, TextWithFarAngleFailsToLoad)
{
    RegisterEntityClasses();
    CTavText text;
    text.SetAngle(1e300);
    platform::Archive in(enttest::StoreObject(text));
    in.ReadOwnedObject<CTavEntity>();
    EXPECT_TRUE(in.Failed());
}

// The crossing search of a contour with a coordinate that is not a number
// ends, and so do the offset and the loop removal that use it.
TEST(HostileValues, CrossingSearchOfANaNContourEnds)
{
    for (double bad : {kNaN, kInf}) {
        CContour contour;
        contour.AppendLineFromPoints(P(0, 0), P(10, 0));
        contour.AppendLineFromPoints(P(10, 0), P(bad, 5));
        contour.AppendLineFromPoints(P(bad, 5), P(0, 5));
        contour.AppendLineFromPoints(P(0, 5), P(5, -5));
        contour.FindSelfIntersections();
        EXPECT_LT(contour.GetMemberCount(), 40);
        contour.RemoveLoops();
        CContour offset;
        offset.Copy(contour);
        offset.OffsetWithCleanup(P(5, 10), 0.5, 1, 0, 1, 0);
        offset.OffsetForMachining(1, 0.1, 0.1, 0.4, -1);
    }
}

// Type codes outside int (and angles no drawing has) make a line
// unreadable, counted like every other unreadable line.
TEST(HostileValues, TextFileTypeCodesOutsideIntAreUnreadable)
{
    CEntityList list;
    std::istringstream in("1e10 0 0 1 1\n"
                          "1e20 0 0 1 1\n"
                          "-1e300 0 0 1 1\n"
                          "2 0 0 0 5 1e300 90\n"
                          "2 0 0 0 5 0 inf\n"
                          "1 0 0 nan 1\n"
                          "1 0 0 10 0\n");
    int skipped = -1;
    EXPECT_EQ(list.ReadProfileText(in, 0.0, 0.0, 1, &skipped), 1);
    EXPECT_EQ(skipped, 6);
    EXPECT_EQ(list.GetCount(), 1);
}

// The crafted files themselves, cut down to the bytes that matter.
TEST(HostileValues, CraftedFilesFailCleanly)
{
    RegisterEntityClasses();
    for (const char* name : {"arc_angle_1e300.bin", "line_nan.bin"}) {
        platform::Archive in(tavotest::ReadBytes(tavotest::DataDir() / "hostile" / name));
        EXPECT_EQ(in.ReadOwnedObject<CTavEntity>(), nullptr) << name;
        EXPECT_TRUE(in.Failed()) << name;
    }
    std::istringstream text(tavotest::ReadText(tavotest::DataDir() / "hostile" /
                                               "entity_type_codes.txt"));
    CEntityList list;
    int skipped = -1;
    EXPECT_EQ(list.ReadProfileText(text, 0.0, 0.0, 1, &skipped), 1);
    EXPECT_EQ(skipped, 3);
    EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace hostile_values_test
