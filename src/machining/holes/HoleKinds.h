#pragma once
// What the hole library knows of each hole kind it owns: how to make its
// operation (the factory it hands to the kind's descriptor) and how the
// Machining menu's hole command runs it. The hole commands look the kind up
// here instead of branching per kind.
#include "machining/framework/kinds/OperationKinds.h"

namespace holekinds {

struct HoleKind {
    int kind = 0;
    opkind::OperationFactory factory;
    // The Machining menu has a hole command for the kind.
    bool command = false;
    // The kind's sheet is given the drawing's blank contour.
    bool sheetTakesBlank = false;
};

// The row of a hole kind; null for other numbers.
const HoleKind* Find(int kind);
// Hands the hole kinds' factories to their descriptors.
void RegisterFactories();

}  // namespace holekinds
