// The bands a roughing level looks in hold exactly the members whose
// heights reach it, in contour order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry/contour/Contour.h"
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

}  // namespace levelbands_test
