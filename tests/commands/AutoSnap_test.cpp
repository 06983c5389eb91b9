/*
 * Checks which point FindAutoSnapPoint takes for a click, and of which kind, under different snap
 * settings, on a drawing that is new for each case.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "commands/AutoSnap.h"

namespace {

struct SnapCase {
    const char* name;
    bool withLines;
    int end, mid, grid;
    double aperture, gridSpacing;
    rxyzcoord_record click;
    int found;
    rxyzcoord_record expected;
    int kind;
};

}  // namespace

TEST(AutoSnap, EndMidIntersectionAndGridByTheSettings)
{
    // The aperture does not limit the way to the midpoint: the click at (1, 0.1) is 4 from (5, 0)
    // with an aperture of 1, but only 0.1 from the line. The grid point is limited: (15, 20) goes
    // to (20, 20), 5 away, which an aperture of 10 allows and 1 does not.
    const SnapCase cases[] = {
        {"end nearer", true, 1, 1, 0, 1.0, 10, {1, 0.1, 0}, 1, {0, 0, 0}, autosnap::kEnd},
        {"mid when end off", true, 0, 1, 0, 1.0, 10, {1, 0.1, 0}, 1, {5, 0, 0}, autosnap::kMid},
        {"crossing", true, 0, 0, 0, 1.0, 10, {10.2, 0.2, 0}, 1, {10, 0, 0}, autosnap::kIntersection},
        {"grid only", false, 1, 1, 1, 10.0, 10, {15, 20, 0}, 1, {20, 20, 0}, autosnap::kEnd},
        {"grid too far", false, 1, 1, 1, 1.0, 10, {15, 20, 0}, 0, {0, 0, 0}, 0},
    };
    for (const SnapCase& c : cases) {
        FakeHost host;
        if (c.withLines) {
            host.drawing.AddLineOnLayer({0, 0, 0}, {10, 0, 0}, 0, 0, 0);
            host.drawing.AddLineOnLayer({10, -10, 0}, {10, 10, 0}, 0, 0, 0);
        }
        CCommandHost::SnapSettings s;
        s.end = c.end;
        s.mid = c.mid;
        s.grid = c.grid;
        s.aperture = c.aperture;
        s.gridSpacing = c.gridSpacing;
        rxyzcoord_record out{};
        int kind = 0;
        EXPECT_EQ(autosnap::FindAutoSnapPoint(host.drawing, s, c.click, out, kind), c.found) << c.name;
        if (c.found == 0)
            continue;
        EXPECT_NEAR(out.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(out.y, c.expected.y, 1e-9) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

TEST(AutoSnap, NothingWhenTheSnapIsOff)
{
    FakeHost host;
    host.drawing.AddLineOnLayer({0, 0, 0}, {10, 0, 0}, 0, 0, 0);
    CCommandHost::SnapSettings s;
    // Must give 0 even though the click lies on the line.
    s.snap = 0;
    rxyzcoord_record out{};
    int kind = 0;
    EXPECT_EQ(autosnap::FindAutoSnapPoint(host.drawing, s, {1, 0, 0}, out, kind), 0);
}
