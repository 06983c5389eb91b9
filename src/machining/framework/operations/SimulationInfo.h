#pragma once
// The values the simulation stepping hands to the simulation page, one field
// code at a time, and a motion the view draws. Both are plain values: the
// worker fills them and the user-interface thread shows them later.
#include <string>

#include "opengl/GlRecords.h"

class CCLRecord;

// Field codes of the simulation page.
enum SimulationInfoCode : int {
    SIM_INFO_ACTIVATE = 1,
    SIM_INFO_LOCATION = 2,
    SIM_INFO_WORK_OFFSET = 3,
    SIM_INFO_LOCAL_OFFSET = 4,
    SIM_INFO_NC_TOOL = 5,
    SIM_INFO_TOOL_ID = 6,
    SIM_INFO_CUTTER_SIZE = 7,
    SIM_INFO_POSITION = 8,
    SIM_INFO_TABLE_ANGLE = 9,
    SIM_INFO_SPINDLE = 10,
    SIM_INFO_FEED = 11,
    SIM_INFO_TIME = 12,
    SIM_INFO_SECOND_TIME = 13,
    SIM_INFO_RESET = 15,
    SIM_INFO_TOOL_NUMBER = 16,
    SIM_INFO_COOLANT = 17,
};

struct SimulationInfo {
    int code = 0;
    // Location name, tool id, NC tool text, a motion's name or a dwell text.
    std::string text;
    // Offsets and positions.
    rxyzcoord_record point{0.0, 0.0, 0.0};
    // Spindle speed and surface speed; feed and feed mode; times; the table
    // angle or the cutter size in the first.
    double value1 = 0.0;
    double value2 = 0.0;
    // Tool number, coolant 0 .. 2, feed mode.
    int number = 0;
};

// One motion as the view draws it: a straight segment from `from` to `to`
// (arcs arrive as their chords in solid mode, whole in line mode with the
// record). Kinds: 13 feed, 14 rapid, 36 thread form.
struct SimulatedMotion {
    const CCLRecord* record = nullptr;  // owned by its toolpath, valid while it is stepped
    rxyzcoord_record from{0.0, 0.0, 0.0};
    rxyzcoord_record to{0.0, 0.0, 0.0};
    int kind = 13;
    int colourIndex = 1;
    long index = 0;  // the motion's number in the run, from 0
};
