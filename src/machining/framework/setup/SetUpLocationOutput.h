#pragma once
// What the toolpath output of an operation writes for one machining
// location, resolved from the work set-up's lists.
#include <string>

struct SetUpLocationOutput {
    std::string name;
    int plane = 0;  // 0 XY, 1 YZ, 2 XZ
    bool hasTablePosition = false;
    double tableAngle = 0.0;
    double retractZ = 0.0;
    bool hasWorkOffset = false;
    int workOffset = 0;
    double workX = 0.0, workY = 0.0, workZ = 0.0;
    // A local coordinate record to output; (0, 0, 0) cancels an active one.
    bool hasLocalRecord = false;
    double localX = 0.0, localY = 0.0, localZ = 0.0;
    // Added to the operation's absolute coordinates (a local system that is
    // output as absolute coordinates).
    double offsetX = 0.0, offsetY = 0.0, offsetZ = 0.0;
};
