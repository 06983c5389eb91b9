// The bands a roughing level looks in hold exactly the members whose
// heights reach it, in contour order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/LevelBands.h"

namespace levelbands_test {

constexpr double kMargin = 0.01;

// The members a walk over both contours would pick for the level.
std::vector<const CTavEntity*> Walk(CContour& part, CContour& blank, double level)
{
    std::vector<const CTavEntity*> picked;
    for (CContour* contour : {&part, &blank})
        for (const auto& member : contour->GetMemberList().Entities()) {
            rxyzcoord_record lo{}, hi{};
            member->GetMinCorner(lo);
            member->GetMaxCorner(hi);
            if (level >= lo.y - kMargin && level <= hi.y + kMargin)
                picked.push_back(member.get());
        }
    return picked;
}

std::vector<const CTavEntity*> Banded(const LevelBands& bands, double level)
{
    std::vector<const CTavEntity*> picked;
    bands.ForEachReaching(level, [&](const LevelBands::Member& m) { picked.push_back(m.member); });
    return picked;
}

TEST(LevelBands, PickWhatAWalkOverEveryMemberPicks)
{
    ASSERT_LE(10.0 * GetGeometryTolerance(), kMargin);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> height(0.0, 50.0);
    std::uniform_real_distribution<double> rise(0.0, 3.0);
    // A profile of many short members, some flat, and a blank of a few tall
    // ones that reach every band.
    CContour part, blank;
    rxyzcoord_record at{0.0, 10.0, 0.0};
    for (int i = 0; i < 500; ++i) {
        const rxyzcoord_record next{at.x + 1.0, i % 3 == 0 ? at.y : at.y + rise(random) - 1.0, 0.0};
        part.GetMemberList().Entities().push_back(std::make_unique<CTavLine>(at, next));
        at = next;
    }
    blank.GetMemberList().Entities().push_back(std::make_unique<CTavLine>(at, rxyzcoord_record{at.x, 60.0, 0.0}));
    blank.GetMemberList().Entities().push_back(
        std::make_unique<CTavLine>(rxyzcoord_record{at.x, 60.0, 0.0}, rxyzcoord_record{0.0, 60.0, 0.0}));
    LevelBands bands;
    bands.Prepare(part, 1, blank, 2);
    std::vector<double> levels = {-100.0, -0.5, 9.99, 10.0, 60.0, 60.01, 60.02, 1e6};
    for (int i = 0; i < 300; ++i)
        levels.push_back(height(random));
    for (const auto& member : part.GetMemberList().Entities()) {
        rxyzcoord_record lo{}, hi{};
        member->GetMinCorner(lo);
        member->GetMaxCorner(hi);
        levels.push_back(lo.y - kMargin);
        levels.push_back(hi.y + kMargin);
    }
    for (double level : levels) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Banded(bands, level), Walk(part, blank, level));
    }
    // A member added since is seen at the next preparation.
    part.GetMemberList().Entities().push_back(
        std::make_unique<CTavLine>(rxyzcoord_record{0.0, 200.0, 0.0}, rxyzcoord_record{1.0, 200.0, 0.0}));
    bands.Prepare(part, 1, blank, 2);
    EXPECT_EQ(Banded(bands, 200.0), Walk(part, blank, 200.0));
    EXPECT_EQ(Banded(bands, 200.0).size(), 1u);
}

// The part members a walk over the part would pick for a plunge at x: a
// line by its ends, an arc by its whole circle, widened by the margin.
std::vector<const CTavEntity*> WalkAcross(CContour& part, double x, double margin)
{
    std::vector<const CTavEntity*> picked;
    for (const auto& member : part.GetMemberList().Entities()) {
        double low = 0.0, high = 0.0;
        if (member->GetType() == ENTITY_ARC) {
            const arctype_record& arc = static_cast<const CTavArc&>(*member).GetArcData();
            low = arc.cx - arc.radius;
            high = arc.cx + arc.radius;
        } else {
            rxyzcoord_record s{}, e{};
            member->GetStartPoint(s);
            member->GetEndPoint(e);
            low = std::min(s.x, e.x);
            high = std::max(s.x, e.x);
        }
        if (!(x < low - margin || x > high + margin))
            picked.push_back(member.get());
    }
    return picked;
}

std::vector<const CTavEntity*> BandedAcross(const LevelBands& bands, double x, double margin)
{
    std::vector<const CTavEntity*> picked;
    bands.ForEachAcross(x, margin, [&](const LevelBands::Member& m) { picked.push_back(m.member); });
    return picked;
}

TEST(LevelBands, PickAcrossTheLevelsWhatAWalkOverThePartPicks)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> along(-5.0, 260.0);
    struct Case {
        const char* name;
        void (*build)(CContour& part);
    };
    const Case cases[] = {
        // Short steps, each a diameter, a wall and a corner's arc.
        {"steps",
         [](CContour& part) {
             double z = 0.0, x = 5.0;
             for (int i = 0; i < 120; ++i) {
                 part.AppendLineFromPoints({z, x, 0.0}, {z - 1.5, x, 0.0});
                 part.AppendLineFromPoints({z - 1.5, x, 0.0}, {z - 1.5, x + 0.6, 0.0});
                 CTavArc arc({z - 1.5, x + 1.0, 0.0}, {z - 1.9, x + 1.0, 0.0}, {z - 1.9, x + 0.6, 0.0});
                 part.AppendArcCopy(arc);
                 z -= 1.9;
                 x += 1.0;
             }
         }},
        // A long diameter over all of them, walls of no width, a wide arc.
        {"long and upright",
         [](CContour& part) {
             part.AppendLineFromPoints({0.0, 30.0, 0.0}, {250.0, 30.0, 0.0});
             for (int i = 0; i < 100; ++i)
                 part.AppendLineFromPoints({250.0 - 2.5 * i, 30.0, 0.0}, {250.0 - 2.5 * i, 10.0 + i % 7, 0.0});
             part.AppendArc({125.0, 30.0, 0.0, 125.0, GL_ARC_UNIT_DEGREES, 0.0, 180.0});
         }},
        // Every member at one place across the levels.
        {"one face",
         [](CContour& part) {
             for (int i = 0; i < 40; ++i)
                 part.AppendLineFromPoints({7.0, 1.0 * i, 0.0}, {7.0, 1.0 * i + 1.0, 0.0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CContour part, blank;
        c.build(part);
        blank.AppendLineFromPoints({300.0, 0.0, 0.0}, {300.0, 300.0, 0.0});
        LevelBands bands;
        EXPECT_FALSE(bands.HoldsWholePart(part));
        bands.Prepare(part, 1, blank, 2);
        ASSERT_TRUE(bands.HoldsWholePart(part));
        EXPECT_TRUE(bands.HoldsWhole(blank, 2));
        EXPECT_FALSE(bands.HoldsWhole(blank, 1));
        std::vector<double> places = {-1e6, 1e6, 0.0, 7.0, 7.02, 6.98};
        for (int i = 0; i < 400; ++i)
            places.push_back(along(random));
        for (const auto& member : part.GetMemberList().Entities()) {
            rxyzcoord_record s{};
            member->GetStartPoint(s);
            for (double off : {-0.02, -0.01, 0.0, 0.01, 0.02})
                places.push_back(s.x + off);
        }
        for (double x : places)
            for (double margin : {0.0, 0.02}) {
                SCOPED_TRACE(x);
                ASSERT_EQ(BandedAcross(bands, x, margin), WalkAcross(part, x, margin));
            }
        // A member added since: the bands no longer stand for the part.
        part.AppendLineFromPoints({0.0, 0.0, 0.0}, {1.0, 0.0, 0.0});
        EXPECT_FALSE(bands.HoldsWholePart(part));
        bands.Clear();
        bands.Prepare(part, 1, blank, 2);
        EXPECT_TRUE(bands.HoldsWholePart(part));
    }
}

}  // namespace levelbands_test
