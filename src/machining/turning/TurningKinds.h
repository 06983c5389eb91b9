#pragma once
// What the turning library knows of each turning kind, in one row per kind:
// how to make its operation and its defaults (the factory it hands to the
// kind's descriptor, whose classes it also registers for the job file), the
// picking steps its command runs and the operation class its dialog edits.
// The turning commands look the kind up here instead of branching per kind;
// the kind's menu item and dialog are the row of the turning ui library.
#include "geometry/math/MathTypes.h"
#include "machining/framework/kinds/OperationKinds.h"

class CMachiningData;
class CTurningCommands;

namespace turningkinds {

// A picking step family of the turning commands (contour section, plain
// region, thread line, groove, parting Z).
using Steps = void (CTurningCommands::*)(const rxyzcoord_record& point);

struct TurningKind {
    int kind = 0;
    opkind::OperationFactory factory;
    Steps steps = nullptr;
    // True when the kind's dialog edits the operation: it is of the class
    // the dialog edits.
    bool (*edits)(CMachiningData& operation) = nullptr;
};

// The row of a turning kind; null for other numbers.
const TurningKind* Find(int kind);
// Hands the turning kinds' factories and drawing to their descriptors and
// registers the classes they make; the number of operation classes.
int RegisterFactories();

}  // namespace turningkinds
