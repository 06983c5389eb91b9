#pragma once
// The record carried through a toolpath walk for the machining time and the
// simulation. The simulation engine sets it up and keeps it; the CL records
// read and update the fields below.
#include "opengl/GlRecords.h"

class CSimulationServices;
class CSubprogramTimeSource;

struct MotionState {
    double feedRate = 0.0;
    double spindleSpeed = 0.0;  // under constant surface speed: the maximum speed
    double surfaceSpeed = 0.0;
    int feedMode = 0;  // 0 per revolution, otherwise per minute
    rxyzcoord_record workOffset{0.0, 0.0, 0.0};
    rxyzcoord_record localOffset{0.0, 0.0, 0.0};
    double tableAngle = 0.0;
    int plane = 2;
    int inch = 0;
    int spindleMode = 0;  // 1 constant surface speed
    double totalTime = 0.0;
    double totalDistance = 0.0;
    int miscLookupMode = 3;  // 2 by name id, 3 by code

    // Set to 1 before a record is stepped; the state update clears it for
    // records that are not drawn.
    int drawFlag = 1;
    // The services of the simulation stepping and of the subprogram list;
    // none while only extents or end points are computed.
    CSimulationServices* simulation = nullptr;
    CSubprogramTimeSource* subprograms = nullptr;
};
