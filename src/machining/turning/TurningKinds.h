#pragma once
// What the turning library knows of each turning kind: how to make its
// operation (the factory it hands to the kind's descriptor), the picking
// steps its command runs and the dialog that edits its operation. The
// turning commands look the kind up here instead of branching per kind.
#include "geometry/math/MathTypes.h"
#include "machining/framework/kinds/OperationKinds.h"

class CMachiningData;
class CToolData;
class CTurningCommands;
class CTurningDialogs;
struct TurningDialogArgs;

namespace turningkinds {

// A picking step family of the turning commands (contour section, plain
// region, thread line, groove, parting Z).
using Steps = void (CTurningCommands::*)(const rxyzcoord_record& point);

// The operation dialog of a kind.
struct Dialog {
    // True when the dialog edits the operation: it is of the dialog's class.
    bool (*edits)(CMachiningData& operation) = nullptr;
    // The dialog on the operation, through the host's dialogs; 1 OK, 0 Cancel.
    int (*open)(CTurningDialogs& dialogs, CMachiningData& operation, CToolData& tool,
                const TurningDialogArgs& args) = nullptr;
};

struct TurningKind {
    int kind = 0;
    opkind::OperationFactory factory;
    Steps steps = nullptr;
    Dialog dialog;
};

// The row of a turning kind; null for other numbers.
const TurningKind* Find(int kind);
// Hands the turning kinds' factories to their descriptors.
void RegisterFactories();

}  // namespace turningkinds
