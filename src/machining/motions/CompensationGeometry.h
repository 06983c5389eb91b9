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

// Offsets both elements (the first ends where the second starts); where the
// offsets meet, the first ends and the second starts at the meeting point;
// otherwise each keeps its own offset end and start and, when they differ,
// a connecting arc of the distance around the corner is handed out. False
// when either element cannot be offset.
bool JoinOffsetElements(Element& first, Element& second, int side, double distance,
                        std::optional<Element>& connection);

}  // namespace compensation
