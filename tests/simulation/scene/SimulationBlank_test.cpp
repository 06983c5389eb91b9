/*
 * Checks how the simulation gets its stock: from a reserved blank built out of a diameter, length
 * and position, or from a contour turned into a closed section. The reserved blank lives in the
 * drawing beside the user's entities, so the cases watch the blank layer, the undo count and the
 * entity's identity. The resulting section is also handed to the solid cutter, whose area confirms
 * the shape.
 */
#include "simulation/scene/SimulationBlank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"

using namespace simulation;

namespace detail_simulationblank_test {

// The live entities of the blank layer.
int BlankLayerCount(CEntityList& drawing)
{
    int n = 0;
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted() && e->GetLayerId() == CEntityList::LAYER_BLANK)
            ++n;
    return n;
}

// An open contour of two lines, up the face at z 10 and along radius 30 to z -90. The id 7 lets a
// test recognise this very entity later.
std::unique_ptr<CContour> UserBlank()
{
    auto c = std::make_unique<CContour>();
    c->AddLine({{10, 0, 0}, {10, 30, 0}}, 0, 1, 0xFF);
    c->AddLine({{10, 30, 0}, {-90, 30, 0}}, 0, 1, 0xFF);
    c->SetLayerId(CEntityList::LAYER_BLANK);
    c->SetId(7);
    return c;
}

}  // namespace detail_simulationblank_test

using namespace detail_simulationblank_test;

TEST(SimulationBlank, DefaultBlankIsTheReservedBlankOnly)
{
    CEntityList drawing;
    // Building the reserved blank must not add a step to the user's undo list.
    const int undoBefore = drawing.GetUndoCount();
    ASSERT_TRUE(BuildReservedBlank(drawing, DefaultBlankStock()));
    CTavEntity* reserved = drawing.GetReservedBlank();
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(drawing.GetBlankContour(), nullptr) << "no blank of the user's appears";
    EXPECT_EQ(BlankLayerCount(drawing), 1);
    EXPECT_EQ(drawing.GetUndoCount(), undoBefore);

    const SectionPolygon section = SimulationStockSection(drawing, 0.001);
    // Diameter 100 and length 200 with the face at z 0, starting and ending on the axis.
    const SectionPolygon expected{{0, 0}, {0, 50}, {-200, 50}, {-200, 0}};
    ASSERT_EQ(section.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(section[i].z, expected[i].z) << i;
        EXPECT_DOUBLE_EQ(section[i].r, expected[i].r) << i;
    }

    // Built again from toolpath extents: the same entity takes the new shape.
    BlankStock stock;
    // The radius is the largest y, 40, giving diameter 80; the length is 4 - (-120) = 124 and the
    // face lies at the largest z side, 4.
    ASSERT_TRUE(BlankOfExtents({-120, -5, 0}, {4, 40, 0}, stock));
    EXPECT_DOUBLE_EQ(stock.diameter, 80.0);
    EXPECT_DOUBLE_EQ(stock.length, 124.0);
    EXPECT_DOUBLE_EQ(stock.position, 4.0);
    ASSERT_TRUE(BuildReservedBlank(drawing, stock));
    EXPECT_EQ(drawing.GetReservedBlank(), reserved);
    EXPECT_EQ(BlankLayerCount(drawing), 1);
    SolidCutter cutter;
    cutter.SetStock(SimulationStockSection(drawing, 0.001));
    EXPECT_NEAR(cutter.Area(), 40.0 * 124.0, 1e-6);
}

TEST(SimulationBlank, UsersBlankIsNeverReplaced)
{
    CEntityList drawing;
    drawing.Append(UserBlank());
    // The false result is the refusal: with a blank of the user's present, no reserved one is
    // created beside it.
    EXPECT_FALSE(BuildReservedBlank(drawing, DefaultBlankStock()));
    EXPECT_EQ(drawing.GetReservedBlank(), nullptr);
    ASSERT_NE(drawing.GetBlankContour(), nullptr);
    EXPECT_EQ(drawing.GetBlankContour()->GetId(), 7);
    EXPECT_EQ(BlankLayerCount(drawing), 1);
}

TEST(SimulationBlank, EmptyExtentsGiveNoBlank)
{
    BlankStock stock;
    // Minimum above maximum is how an extents box stands when no point has been added to it.
    EXPECT_FALSE(BlankOfExtents({99999.999, 99999.999, 99999.999}, {-99999.999, -99999.999, -99999.999}, stock));
    EXPECT_FALSE(BlankOfExtents({0, 0, 0}, {10, 0, 0}, stock)) << "no radius";
    EXPECT_FALSE(BuildReservedBlank(*std::make_unique<CEntityList>(), BlankStock{}));
}

TEST(SimulationBlank, SectionOfAContourWithAnArcClosesToTheAxis)
{
    CContour c;
    c.AddLine({{0, 20, 0}, {-10, 20, 0}}, 0, 1, 0);
    // Centre (-10, 30) and radius 10 put the 270 degree end at (-10, 20), where the line stops,
    // and the 180 degree end at (-20, 30).
    arctype_record arc;
    arc.cx = -10;
    arc.cy = 30;
    arc.radius = 10;
    arc.start_angle = 270;
    arc.end_angle = 180;
    c.AddArc(arc, 0, 1, 0);
    const SectionPolygon s = SectionOfContour(c, 0.001);
    // Five is the least: the axis start, both line ends, the arc's end and the closing axis point.
    // More come from the arc's chords.
    ASSERT_GE(s.size(), 5u);
    EXPECT_DOUBLE_EQ(s.front().z, 0.0);
    EXPECT_DOUBLE_EQ(s.front().r, 0.0);
    EXPECT_DOUBLE_EQ(s.back().r, 0.0);
    EXPECT_NEAR(s[s.size() - 2].z, -20.0, 1e-6);
    EXPECT_NEAR(s[s.size() - 2].r, 30.0, 1e-6);
    for (const SectionPoint& p : s)
        EXPECT_GE(p.r, -1e-9);
}
