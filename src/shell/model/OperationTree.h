#pragma once
// The machining sequence as the operation page shows it: a tree of items
// with their texts, images and data words ((number << 16) | kind), built in
// operation order or tool by tool, the "***" mark on the insertion point,
// the context menu's entries and the requests the page sends the view. No
// widgets: the page copies the tree into its tree control.
#include <cstdint>
#include <string>
#include <vector>

class COperationList;

namespace optree {

constexpr int kWorkSetUpNumber = 0;
constexpr int kEndOfProgramNumber = 9999;
constexpr const char* kMark = "***";

// Item kinds of the data word.
enum : int {
    kKindNode = 0, kKindGeometry = 1, kKindParameters = 2, kKindTool = 3,
    kKindLocations = 4, kKindMotion = 6, kKindGroupedMotion = 7,
};

// What the builders need of one item of the machining sequence.
struct SequenceEntry {
    int number = 0;
    bool isOperation = false;
    std::string name;
    // Operations: the command id that made it, the tool number, the text and
    // class of that tool in the document's tool list (found false when the
    // list does not hold it), and the tool identifier the operation keeps.
    int operationType = -1;
    int toolNumber = 0;
    bool toolFound = false;
    std::string toolText;
    int toolClass = 0;
    std::string keptToolId;
    // Single motions: the motion type and, for circular motions, how the
    // arc was given.
    int motionType = -1;
    int arcInput = 0;
};

struct TreeNode {
    std::string text;  // without the mark
    int image = -1;
    std::uint32_t data = 0;
    int parent = -1;
    std::vector<int> children;
    bool marked = false;

    int Number() const { return static_cast<int>(data >> 16); }
    int Kind() const { return static_cast<int>(data & 0xFFFF); }
    std::string ShownText() const { return marked ? kMark + text : text; }
};

// A sequence position and the node that stands for it.
struct TreeRecord {
    int number = 0;
    int node = -1;
};

class OperationTree {
public:
    // The two fixed items: "Worksetup" and the marked "End of Program".
    OperationTree();

    const std::vector<TreeNode>& Nodes() const { return nodes_; }
    const std::vector<int>& Roots() const { return roots_; }
    const std::vector<TreeRecord>& Records() const { return records_; }
    const TreeNode& Node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }

    // The node of a sequence number (0 is taken as 9999); -1 when none.
    int FindByNumber(int number) const;
    // Moves the "***" mark to the item of the number.
    void MoveMark(int number);
    // Removes a node with its children and the records that point at them.
    void DeleteNode(int index);
    // One line a node, indented two blanks a level: "text [image] number:kind".
    std::string Trace() const;

    // Building.
    void Clear();
    int Add(int parent, const std::string& text, int image, std::uint32_t data);
    void AddRecord(int number, int node) { records_.push_back({number, node}); }
    void SetMarked(int node, bool marked) { nodes_[static_cast<std::size_t>(node)].marked = marked; }

private:
    void Collect(int index, std::vector<int>& out) const;
    std::vector<TreeNode> nodes_;
    std::vector<int> roots_;
    std::vector<TreeRecord> records_;
};

// The images of bitmap 1073; -1 for values without one.
int OperationImage(int operationType);
int ToolImage(int toolClass);
int MotionImage(int motionType, int arcInput);

// The builders: `current` is the view's insertion position.
OperationTree BuildTreeByOperation(const std::vector<SequenceEntry>& sequence, int current);
OperationTree BuildTreeByTool(const std::vector<SequenceEntry>& sequence, int current);
// The builders' input from the document's operation list.
std::vector<SequenceEntry> EntriesFromOperationList(const COperationList& list);

// ---- the page's menu and requests ----------------------------------------------
enum : int { kCmdEdit = 20305, kCmdDelete = 20306, kCmdInsert = 20307, kCmdChangeTool = 20316, kCmdShowTool = 20354 };

struct MenuEntry {
    int command = 0;
    bool enabled = true;
};

// The entries of the context menu for the selected node (-1: none, no menu),
// for a view in `mode` (viewExists false: no view), in tool order or not;
// `motionType` is the motion type when the item is a single motion, else -1.
std::vector<MenuEntry> ContextMenu(const OperationTree& tree, int selected, bool viewExists, int mode,
                                   bool byTool, int motionType);

// The private messages (WM_USER + n) of the page.
constexpr int kWmUser = 0x0400;
struct PageRequest {
    int message = 0;  // 0: nothing is sent
    int wParam = 0;
    int lParam = 0;
    bool post = false;
};
// Edit (or a double click) on the item of (number, kind) while the view is in `mode`.
PageRequest EditRequest(int number, int kind, int mode);
// The selection changed: the toolpath preview request in the Machining mode.
PageRequest SelectionRequest(int number, int kind, int mode);
// The menu commands Delete, Insert, Change tool and Show tool.
PageRequest MenuRequest(int command, int number, int kind);

}  // namespace optree
