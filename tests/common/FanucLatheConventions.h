#pragma once
// A check of an NC program's words against the practice of a Fanuc lathe
// (G code system A, X as a diameter), as a machinist reads a program
// before running it:
// - the spindle runs (M03/M04 with an S in force) before any cut (G01, G02,
//   G03, G32 or a cycle) and after every tool change and spindle stop;
// - every G96 and G97 carries its S, and every new S goes out with the
//   G96/G97 it means;
// - every F word is above 0, and a feed move (G01, G02, G03) runs with a
//   feed in force;
// - a hole cycle (G83, G84, G85, G74 along the axis) goes below the stock's
//   face;
// - no block of bare axis words moves the tool to where it stands;
// - every T word names a tool of the turret and an offset that is not 00,
//   and one tool name keeps one T word through the program;
// - after every subprogram call, and at the start of every subprogram body,
//   the first motion states its G code and, when it is absolute, both X and Z;
//   after a G80 the first motion states its G code;
// - the tool leaves the stock (above its diameter or in front of its face)
//   before a tool change and before the return to the reference point;
// - the nose compensation (G41, G42) goes on with a linear move (G00, G01)
//   of its block, never in a cycle's block or its profile, and G40 ends it
//   before a tool change.
// Every fault is listed with its line.
#include <gtest/gtest.h>

#include <string>

namespace tavotest {

struct FanucLatheStock {
    int toolCount = 16;          // stations of the turret (the machine data's tool count)
    double diameter = 0.0;       // the stock's largest diameter
    double faceZ = 0.0;          // the stock's front face
};

::testing::AssertionResult FollowsFanucLatheConventions(const std::string& program, const FanucLatheStock& stock);

}  // namespace tavotest
