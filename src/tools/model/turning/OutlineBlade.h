#pragma once
// The outlines of the threading and grooving tools: a thread form or a
// grooving blade at the tip and the holder behind it. Each takes the tool's
// values (copied) and fills a construction kit; the tool commits it and
// applies its mirrors. The reference point is part of the kit.
#include "tools/model/turning/TurningOutline.h"

struct CThreadOutlineValues {
    double TA = 0.0;  // thread angle, degrees
    double MD = 0.0;  // maximum thread depth
    double HW = 0.0;  // holder width (internal: bar diameter)
    double HL = 0.0;  // holder length
    double TO = 0.0;  // internal: tip offset above the bar's axis
    int hand = 0;     // 1 right, else left
};

// External: the form points down from a shank that runs in +y.
void ExtThreadOutline(const CThreadOutlineValues& v, CTurningOutline& o);
// Internal: the form stands on the bar's head, the bar runs in +x.
void IntThreadOutline(const CThreadOutlineValues& v, CTurningOutline& o);

struct CGrooveOutlineValues {
    double W = 0.0;   // tip width
    double HW = 0.0;  // holder width (internal: bar diameter)
    double HL = 0.0;  // holder length
    double D = 0.0;   // maximum cutting depth
    double R = 0.0;   // corner radius (the kit's nose radius)
    double TO = 0.0;  // internal: tip offset
    int K = 0;        // reference corner
    int hand = 0;
    int turret = 1;   // 0 front
};

void ExtGrooveLeftHand(const CGrooveOutlineValues& v, CTurningOutline& o);
void ExtGrooveRightHand(const CGrooveOutlineValues& v, CTurningOutline& o);
void IntGrooveOutline(const CGrooveOutlineValues& v, CTurningOutline& o);
void FaceGrooveRightFace(const CGrooveOutlineValues& v, CTurningOutline& o);
void FaceGrooveLeftFace(const CGrooveOutlineValues& v, CTurningOutline& o);
