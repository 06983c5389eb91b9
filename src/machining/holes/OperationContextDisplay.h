#pragma once
// What the main view shows of the item selected in the operation tree in
// Machining mode: the clearance lines and set-up positions for the whole
// job; for a machining operation or a single motion the blank as it stands
// before the item, the item's tool and (single motion) its start point. The
// view keeps the state and its repaint draws from it; the operation tree
// calls ShowOperationContext through the view.
//
// The state names the item by its sequence id only: the job replaces an
// operation and its tool whenever it regenerates or redefines them, and
// deletes them at the user's word, so a pointer kept from the selection
// would outlive what it points to. FindShownItem looks the item up in the
// job's list at each use.
#include <functional>

#include "geometry/contour/Contour.h"
#include "geometry/math/MathTypes.h"

class CEntityList;
class CMachiningBase;
class CMachiningData;
class COpenGL;
class COperationList;
class CToolData;
class CWorkSetUp;

struct OperationContextState {
    // -1 none, 0 the whole job, otherwise the sequence id of the item.
    int shownItem = -1;
    // 2 machining operation, 3 single motion.
    int shownKind = 0;
    CContour shownBlank;
    // The start point of a shown single motion (the view's first marked point).
    rxyzcoord_record markedPoint{0.0, 0.0, 0.0};
    int markedPointSet = 0;
};

// The shown item as it stands in the job's list now: a machining operation
// or a single motion (at most one of them), with the tool in effect; all
// null when the state shows no item or the job no longer holds it.
struct ShownItem {
    CMachiningData* operation = nullptr;
    CMachiningBase* motion = nullptr;
    CToolData* tool = nullptr;
};

struct OperationContextDocument {
    CEntityList* drawing = nullptr;
    COperationList* operations = nullptr;
    const CWorkSetUp* workSetUp = nullptr;
    // The message of a single motion with no tool in effect (40765).
    std::function<void(unsigned stringId)> showMessage;
};

namespace operationcontext {
constexpr int kAllItems = 9999;
constexpr int kNoItem = -1;
constexpr int kWholeJob = 0;
constexpr unsigned kNoToolForMotion = 40765;
// The tool change position and the simulation's other start position of
// the set-up as (Z, diameter).
rxyzcoord_record ToolChangePosition(const CWorkSetUp& setUp);
rxyzcoord_record SecondToolPosition(const CWorkSetUp& setUp);
}  // namespace operationcontext

// The handler of the tree's selection (itemId, toolpathMode: the view is in
// the Toolpath working mode). Returns 1 when the view is to be repainted.
// gl (may be null) receives the Part and Blank contours of the id 9999 and
// the clearance lines of the whole job at once.
int ShowOperationContext(OperationContextState& state, const OperationContextDocument& document,
                         int itemId, int toolpathMode, COpenGL* gl);

// The state's item looked up in the list (which may be null).
ShownItem FindShownItem(const OperationContextState& state, const COperationList* list);

// Whether the shown item is a hole operation that draws the entity (one
// of its picked point patterns) itself: the scene leaves that one out, so
// the holes are not drawn twice over their marks.
bool ShownItemDrawsEntity(const ShownItem& shown, int entityId);

// The Part and Blank contours with their mirror images and, for the whole
// job, the grey dashed clearance lines 100 units beyond the world window at
// both ends, then the two set-up position markers.
void DrawClearanceLines(COpenGL& gl, const OperationContextState& state,
                        const OperationContextDocument& document);

// A shown hole operation: the blank before it with the operation's own
// shape, its tool at the approach point and its picked holes. Other items
// draw nothing here.
void DrawShownHoleOperation(COpenGL& gl, OperationContextState& state, const ShownItem& shown,
                            CEntityList& drawing);
