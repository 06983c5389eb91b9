#pragma once
// The bookkeeping that the simulation stepping, the machining time and the
// CL records' simulation steps share: toolpath colours, the spindle text,
// the coolant and spindle transitions of a tool, the thread form teeth, the
// chords of a circular motion and the dwell's information text.
#include <string>
#include <vector>

#include "core/PointRecord.h"

class CMachineTimeData;

namespace stepping {

// Toolpath colour index after a tool change: 1 .. 10, then 1 again.
int NextColourIndex(int index);

// "CSS" under constant surface speed, otherwise the spindle speed that the
// selector picks (1: the second speed, else the first), limited to the
// machine's maximum unless it uses a speed table, as a whole number.
std::string SpindleText(int constantSurfaceSpeed, double speed1, double speed2, int selector,
                        const CMachineTimeData& machine);

// Misc-function name ids of the transitions.
enum : int {
    kCoolantOn = 53007,
    kCoolantOff = 53008,
    kCoolantThroughOn = 53013,
    kCoolantThroughOff = 53014,
    kCoolantMist = 53025,
    kSpindleOnCcw = 25137,
    kSpindleOnCw = 25142,
    kSpindleStop = 25143,
};

// Coolant kinds 0 on, 1 through the tool, 2 mist, 3 off. Adds the times of
// the functions that take `state` to the tool's coolant (and off again when
// the tool turns it off after use) to `total`; updates `state`.
void AddCoolantTransition(int& state, int coolant, int offAfter, int lookupMode,
                          const CMachineTimeData& machine, double& total);

// Spindle directions 0 clockwise, 1 counter-clockwise, 2 stopped.
void AddSpindleTransition(int& state, int direction, int stopAfter, int lookupMode,
                          const CMachineTimeData& machine, double& total);

struct Segment {
    rxyzcoord_record a;
    rxyzcoord_record b;
};

// The teeth of a thread form from S to E: each tooth as two lines and their
// mirror images about the axis (y negated). A pitch that is not positive
// gives no teeth.
std::vector<Segment> ThreadFormTeeth(const rxyzcoord_record& start, const rxyzcoord_record& end,
                                     double pitch, double depth);

// The chords of a circular motion in solid mode: the points after the start
// up to the end, one per step of 360 / arcResolution degrees. Direction 2 is
// counter-clockwise, 1 clockwise; start equal to end is a full circle.
std::vector<rxyzcoord_record> CircularMotionChords(const rxyzcoord_record& start,
                                                   const rxyzcoord_record& centre,
                                                   const rxyzcoord_record& end, int direction,
                                                   int arcResolution, double tolerance);

// The information text of a dwell: name, seconds and label, three blanks apart.
std::string DwellInformationText(const std::string& name, double seconds,
                                 const std::string& secondsLabel);

}  // namespace stepping
