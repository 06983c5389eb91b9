#pragma once
// The outline builders of the internal turning tool (boring bar) and of the
// back boring tool. Each takes the tool's values (copied, never written
// back) and fills a construction kit; the tool commits it and applies its
// hand mirrors.
//
// Frame: x axial, y radial, O = (0, 0) the insert's sharp cutting corner;
// the bar runs along +x, its axis TO below O.
#include "tools/model/turning/TurningOutline.h"

struct CIntOutlineValues {
    double HD = 0.0;  // bar diameter
    double HL = 0.0;  // bar length
    double AA = 0.0;  // approach angle, degrees
    double LE = 0.0;  // cutting edge length (the round insert's radius)
    double NA = 0.0;  // nose angle, degrees
    double NR = 0.0;  // nose radius
    double TO = 0.0;  // tip offset above the bar's axis
    int shape = -1;   // insert shape code
};

using IntOutlineBuilder = void (*)(const CIntOutlineValues&, CTurningOutline&);

// The constructions; several bar styles share one.
void IntRhombicLowerAA(const CIntOutlineValues& v, CTurningOutline& o);    // B1 at H1.x + LE
void IntRhombicLowerAA06(const CIntOutlineValues& v, CTurningOutline& o);  // B1 at H1.x + 0.6 LE
void IntRhombicLower270(const CIntOutlineValues& v, CTurningOutline& o);   // style K, C insert
void IntRhombicJ(const CIntOutlineValues& v, CTurningOutline& o);
void IntTriangle(const CIntOutlineValues& v, CTurningOutline& o);
void IntTriangleK(const CIntOutlineValues& v, CTurningOutline& o);
void IntTriangleU(const CIntOutlineValues& v, CTurningOutline& o);
void IntSquare(const CIntOutlineValues& v, CTurningOutline& o);
void IntTrigon(const CIntOutlineValues& v, CTurningOutline& o);
void IntRound(const CIntOutlineValues& v, CTurningOutline& o);

struct CBackBoreOutlineValues {
    double HD = 0.0;  // bar diameter
    double HL = 0.0;  // bar length
    double AA = 0.0;  // approach angle, degrees
    double LE = 0.0;  // cutting edge length (the round insert's radius)
    double NA = 0.0;  // nose angle, degrees
    double NR = 0.0;  // nose radius
    double TD = 0.0;  // tip distance from the bar's front end
    double TO = 0.0;  // tip offset above the bar's axis
    int shape = -1;   // insert shape code
};

using BackBoreOutlineBuilder = void (*)(const CBackBoreOutlineValues&, CTurningOutline&);

void BackBoreRhombicC(const CBackBoreOutlineValues& v, CTurningOutline& o);
void BackBoreRhombicDV(const CBackBoreOutlineValues& v, CTurningOutline& o);
void BackBoreSquare(const CBackBoreOutlineValues& v, CTurningOutline& o);
void BackBoreTriangle(const CBackBoreOutlineValues& v, CTurningOutline& o);
void BackBoreTrigon(const CBackBoreOutlineValues& v, CTurningOutline& o);
void BackBoreRound(const CBackBoreOutlineValues& v, CTurningOutline& o);
