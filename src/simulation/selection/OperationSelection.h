#pragma once
// The model behind the operation selection for simulation: the tree of the
// operation sequence with a check per item, the tree images, the rule of the
// check-box tree (only a hit on an item's check box passes its check to its
// direct children) and what OK stores.
#include <memory>
#include <string>
#include <vector>

namespace simulation {

enum : int { kItemTool = 1, kItemOperation = 2, kItemSingleMotion = 3 };

// Image index of a tree item: `key` is the motion type of a single motion
// or the class code of a tool; the input type picks the image of a circular
// single motion. -1: no image. Operations bring their image along.
int GetTreeImageIndex(int kind, int key, int circularInputType = 0);

// One item of the operation sequence as the tree needs it.
struct SequenceItem {
    int id = 0;
    int kind = kItemOperation;
    int key = 0;  // command of an operation, motion type of a single motion
    int circularInputType = 0;
    std::string name;
    int active = 1;
    int toolNumber = 0;    // the tool the item uses
    std::string toolName;  // the tool name the item stores
    // The machining planes (0 xy, 1 yz, 2 xz) and table angles that the
    // item's CL records name (plane and table rotation records).
    std::vector<int> planes;
    std::vector<double> tableAngles;
    // The picture of an operation, by its kind (the caller looks it up); -1 none.
    int image = -1;
};

// A table position of the work set-up and a machining location (its plane
// and the table position it refers to), as the plane and table controls of
// the selection need them.
struct SelectionTablePosition {
    int id = 0;
    double angle = 0.0;
};
struct SelectionLocation {
    int plane = 0;  // 0 xy, 1 yz, 2 xz
    int tablePositionId = 0;
};

// The table positions that the locations of `plane` refer to, in the order
// of the locations. A location whose table position is missing is left out
// and logged ("error here.", source "SimSelectOprnsDlg").
std::vector<SelectionTablePosition> TablePositionsOfPlane(
    int plane, const std::vector<SelectionLocation>& locations,
    const std::vector<SelectionTablePosition>& positions);

// The items a chosen plane and table angle keep: an item whose records name
// that plane and that angle (tolerance 1e-5 degrees).
bool ItemInPlaneAndAngle(const SequenceItem& item, int plane, double angle);
std::vector<SequenceItem> ItemsInPlaneAndAngle(const std::vector<SequenceItem>& sequence, int plane,
                                               double angle);

// A tool of the document's tool list as the tool-wise tree needs it.
struct SelectionTool {
    int toolNumber = 0;
    int id = 0;
    int classCode = 0;
};

struct SelectionNode {
    std::string text;
    int image = -1;
    int data = 0;  // sequence id
    bool checked = false;
    bool expanded = false;
    // False for a tool's node of the tool-wise tree: its data is a tool id,
    // which must never set the active flag of an item with the same id.
    bool sequenceItem = true;
    std::vector<std::unique_ptr<SelectionNode>> children;
};

// Where a click fell on an item.
enum class TreeHit { None, Label, CheckBox, ExpandButton };

class OperationSelectionTree {
public:
    // Operation-wise: operations at the root; a start-of-operation motion (11)
    // opens a group that holds the following single motions up to and
    // including the end-of-operation motion (12).
    void FillOperationWise(const std::vector<SequenceItem>& sequence, bool allSelected);
    // Tool-wise: a root node per change of tool number between operations
    // (the tool's image, the name the operation stores, the tool's id), the
    // operations under it; single motions as in the operation-wise tree.
    void FillToolWise(const std::vector<SequenceItem>& sequence,
                      const std::vector<SelectionTool>& tools, bool allSelected);

    const std::vector<std::unique_ptr<SelectionNode>>& Roots() const { return m_roots; }
    bool Empty() const { return m_roots.empty(); }

    // A click on `node`: the check box toggles it and gives its direct
    // children its new check; a click on the expand button toggles the
    // expansion only; a label click only selects.
    void Click(SelectionNode& node, TreeHit hit);
    void CheckAll(bool checked);

    // OK: each item's check becomes its active flag. `allSelected` becomes
    // false when any item is unchecked; `firstSelectedId` 0 when the first
    // active item is the first of the sequence, its id otherwise, unchanged
    // when none is active.
    void Apply(std::vector<SequenceItem>& sequence, bool& allSelected, int& firstSelectedId) const;

private:
    std::vector<std::unique_ptr<SelectionNode>> m_roots;
};

}  // namespace simulation
