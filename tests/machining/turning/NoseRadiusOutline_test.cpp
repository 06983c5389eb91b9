// The outline a finishing pass is written on under G41/G42: where an
// element is too short for the nose in an inside corner, a control's offset
// of it runs backwards (its interference alarm); the stretch is written as
// the arc the nose runs round there, a little wider than the nose, and the
// rest as drawn. The profiles run towards -Z over the part with the nose
// above them, on the right of their way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/NoseRadiusOutline.h"
#include "machining/turning/TurningOperationSupport.h"

namespace detail_NoseRadiusOutline_test {

using turning_test::MakeContour;
using turning_test::Step;

struct Row {
    const char* name;
    rxyzcoord_record start;
    std::vector<Step> steps;
    double nose;
    int bridges;  // the stretches replaced
};

std::string Describe(const CContour& c)
{
    std::string out;
    for (const auto& m : c.GetMemberList().Entities()) {
        rxyzcoord_record s{}, e{};
        m->GetStartPoint(s);
        m->GetEndPoint(e);
        char text[160];
        std::snprintf(text, sizeof text, "%s (%.3f, %.3f) -> (%.3f, %.3f)\n",
                      m->GetType() == ENTITY_ARC ? "arc " : "line", s.x, s.y, e.x, e.y);
        out += text;
    }
    return out;
}

}  // namespace detail_NoseRadiusOutline_test

using namespace detail_NoseRadiusOutline_test;

TEST(NoseRadiusOutline, AStretchTheNoseCannotFollowBecomesTheArcItRunsRoundTheRestStaysAsDrawn)
{
    const std::vector<Row> rows = {
        // The undercut's walls leaned by the gouge rework, a flat of 0.167
        // left between them at the bottom (a 35 degree insert, R0.4).
        {"leaned undercut", {0, 20, 0},
         {{-50, 20}, {-50.517, 18.5}, {-50.684, 18.5}, {-51.2, 20}, {-70, 20}}, 0.4, 1},
        // A groove's front wall leaned to its back wall, which stands 0.33
        // high there: shorter than the nose, an outside corner at its top.
        {"leaned groove", {0, 20, 0}, {{-32, 20}, {-34.5, 19.671}, {-34.5, 20}, {-45, 20}}, 0.4, 1},
        // A groove 0.6 wide under a nose 0.8 across: it rests on both edges.
        {"narrow groove", {0, 20, 0}, {{-10, 20}, {-10, 19}, {-10.6, 19}, {-10.6, 20}, {-20, 20}}, 0.4, 1},
        // A fillet of R0.2 under a nose of R0.8.
        {"small fillet", {0, 15, 0}, {{-20, 15}, {-20.2, 15.2, true, -20, 15.2, true}, {-20.2, 20}, {-40, 20}}, 0.8, 1},
        // A step of 0.1 up a shoulder: the nose rolls from its edge to the
        // wall above it and never touches the land.
        {"short step", {0, 15, 0}, {{-20, 15}, {-20, 18}, {-20.1, 18}, {-20.1, 20}, {-40, 20}}, 0.8, 1},
        // What a control follows as drawn: a square shoulder, a chamfer, a
        // fillet wider than the nose, the top of a rib 0.1 wide between two
        // outside corners.
        {"shoulder and chamfer", {0, 15, 0}, {{-20, 15}, {-20, 19}, {-21, 20}, {-40, 20}}, 0.8, 0},
        {"wide fillet", {0, 15, 0}, {{-20, 15}, {-21, 16, true, -20, 16, true}, {-21, 20}, {-40, 20}}, 0.8, 0},
        {"narrow rib", {0, 15, 0}, {{-10, 15}, {-10, 20}, {-10.1, 20}, {-10.1, 15}, {-20, 15}}, 0.8, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto drawn = MakeContour(row.start, row.steps);
        const double before = turning_ops::CompensationRunsBack(*drawn, row.nose);
        EXPECT_EQ(before > 0.0, row.bridges > 0) << before;
        CContour outline(*drawn);
        EXPECT_EQ(turning_ops::MakeOutlineTheNoseFollows(outline, row.nose), row.bridges);
        EXPECT_EQ(turning_ops::CompensationRunsBack(outline, row.nose), 0.0) << Describe(outline);
        if (row.bridges == 0) {
            EXPECT_EQ(outline.IsEqual(*drawn), 1) << Describe(outline);
            continue;
        }
        // The outline starts and ends as drawn and keeps every corner the
        // nose reaches; each arc it adds is a little wider than the nose,
        // its centre where the nose touches the profile and nowhere nearer.
        const std::vector<turning_ops::Chord> chords = turning_ops::ContourChords(*drawn);
        const auto from = gouge_points::Points(*drawn), to = gouge_points::Points(outline);
        EXPECT_TRUE(IsSamePoint(from.front(), to.front(), 1e-9));
        EXPECT_TRUE(IsSamePoint(from.back(), to.back(), 1e-9));
        int arcs = 0;
        for (const auto& m : outline.GetMemberList().Entities()) {
            if (m->GetType() != ENTITY_ARC)
                continue;
            const auto& arc = static_cast<const CTavArc&>(*m);
            if (std::fabs(arc.GetRadius() - 1.05 * row.nose) > 1e-9)
                continue;
            ++arcs;
            const rxyzcoord_record centre{arc.GetArcData().cx, arc.GetArcData().cy, 0.0};
            EXPECT_NEAR(turning_ops::DistanceToChords(centre, chords), arc.GetRadius(), 1e-4);
            EXPECT_EQ(arc.GetOrientation(), CTavArc::CLOCKWISE);
        }
        EXPECT_EQ(arcs, row.bridges) << Describe(outline);
        // What the nose cannot reach lies under the outline: no point of it
        // is inside the part (the profile closed down to the axis).
        std::vector<turning_ops::Chord> part = chords;
        const rxyzcoord_record first = from.front(), last = from.back();
        part.push_back({last, {last.x, 0.0, 0.0}});
        part.push_back({{last.x, 0.0, 0.0}, {first.x, 0.0, 0.0}});
        for (const auto& [a, b] : turning_ops::ContourChords(outline))
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                const rxyzcoord_record p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0};
                EXPECT_LE(turning_ops::DepthInside(part, p), 1e-6) << p.x << ", " << p.y;
            }
    }
}
