#pragma once
// What a threading operation tells the simulation to draw its thread form:
// the thread's start and end on its root line (where the last pass leaves
// the material: the minor diameter outside, the major inside), its pitch
// and its depth.
// An operation that cuts a thread derives from it besides its operation
// class; the simulation finds it by a cast.
#include "core/PointRecord.h"

struct ThreadFormValues {
    rxyzcoord_record start{0.0, 0.0, 0.0};
    rxyzcoord_record end{0.0, 0.0, 0.0};
    double pitch = 0.0;
    double depth = 0.0;  // positive: the crests lie outward of the root line
};

class CThreadFormSource {
public:
    virtual ~CThreadFormSource() = default;
    // False when the operation has no thread to show.
    virtual bool GetThreadForm(ThreadFormValues& values) const = 0;
};
