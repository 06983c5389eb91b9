#pragma once
// Plane lines and arcs offset to one side of their direction, and the joint
// of two consecutive offset elements, for the radius compensation of
// interpreted motions.
#include <optional>

#include "core/PointRecord.h"

namespace compensation {

struct Element {
    bool arc = false;
    rxyzcoord_record start{0, 0, 0};
    rxyzcoord_record end{0, 0, 0};
    rxyzcoord_record centre{0, 0, 0};  // arcs
    double radius = 0.0;                // arcs
    int orientation = 2;                // arcs: 1 clockwise, 2 counter-clockwise
};

// The element offset by distance to the side (0 left, 1 right of its
// direction); none for a line without length or an arc that would vanish.
std::optional<Element> OffsetElement(const Element& element, int side, double distance);

enum class JoinResult {
    Joined,
    // A line without length or an arc without radius: nothing to offset.
    NoOffset,
    // The nose cannot follow the corner: a concave arc smaller than the
    // distance, or an inside corner whose offsets never meet. A control
    // stops there with its interference alarm.
    Interference
};

// Offsets both elements (the first ends where the second starts) and joins
// them as a control does. In an inside corner (the path turns towards the
// side of the tool) the offsets are cut back, or lengthened, to where their
// carriers meet, wherever that is: an element shorter than the distance may
// so end before it starts (see RunsBackwards). Round an outside corner each
// keeps its own offset end and start, and, when they differ, a connecting
// arc of the distance around the corner is handed out.
JoinResult JoinOffsetElements(Element& first, Element& second, int side, double distance,
                              std::optional<Element>& connection);

// Whether the offset of programmed, from start to end (both on its offset
// carrier), runs against the programmed direction: the tool would cut back
// along it. A control alarms on it.
bool RunsBackwards(const Element& programmed, const rxyzcoord_record& start, const rxyzcoord_record& end);

}  // namespace compensation
