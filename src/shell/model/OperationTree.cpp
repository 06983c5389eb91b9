/*
 * Turns the machining sequence into the tree of the operation page and answers the page's clicks
 * on it. EntriesFromOperationList flattens the list into plain entries, a builder places them
 * between the work set-up and the end of program, and records lead from a sequence number to its
 * node. The number and kind packed into a node's data word are what ContextMenu decides on and
 * what the request functions take. Nodes refer to each other by index; indices hold while nodes
 * are added, but DeleteNode renumbers them.
 */
#include "shell/model/OperationTree.h"

#include <map>

#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/operations/CMachiningBase.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CSMCircularMotion.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace optree {

namespace detail_OperationTree {

// Number 3 with kind 2 gives 0x00030002, which Number() and Kind() take apart again. Both must fit
// in 16 bits: a larger kind would spill into the number.
constexpr std::uint32_t Data(int number, int kind)
{
    return (static_cast<std::uint32_t>(number) << 16) | static_cast<std::uint32_t>(kind);
}

int Lookup(const std::map<int, int>& table, int key)
{
    const auto it = table.find(key);
    return it == table.end() ? -1 : it->second;
}

// The state a builder carries from item to item.
struct Builder {
    OperationTree tree;
    int current = kEndOfProgramNumber;
    int parent = -1;     // where the next grouped motion goes
    int openGroup = 0;   // start motion of the open group, 0 none
    // Set by Place alone, so the geometry, parameter and tool children added directly to the tree
    // do not change it.
    int lastPlaced = -1;

    // Marks the item when its number is the insertion position, where 0 stands for the end of the
    // program. In tool order a heading carries the number of its first operation, so both get the
    // mark when that number is current.
    int Place(int where, const std::string& text, int image, int number, int kind)
    {
        const int node = tree.Add(where, text, image, Data(number, kind));
        if (number == current || (current == 0 && number == kEndOfProgramNumber))
            tree.SetMarked(node, true);
        lastPlaced = node;
        return node;
    }

    // The clearing is needed because a new OperationTree already holds its two fixed items, and
    // the end of program must come after the sequence. The set-up is added without Place, so a
    // current position of 0 does not mark it.
    void Begin()
    {
        tree.Clear();
        const int setUp = tree.Add(-1, platform::LoadString(25638), 87, 0);
        tree.AddRecord(kWorkSetUpNumber, setUp);
        parent = setUp;
        openGroup = 0;
    }

    void End()
    {
        const int end = Place(-1, platform::LoadString(25642), 88, kEndOfProgramNumber, kKindNode);
        tree.AddRecord(kEndOfProgramNumber, end);
    }

    // Both children repeat the operation's number, so a click on either leads to the same
    // operation; only the kind differs. They get no record of their own.
    void Children(int node, int number)
    {
        tree.Add(node, platform::LoadString(25635), 85, Data(number, kKindGeometry));
        tree.Add(node, platform::LoadString(25636), 86, Data(number, kKindParameters));
    }

    // Returns true when the motion leaves no group open.
    bool PlaceMotion(const SequenceEntry& e)
    {
        const int image = MotionImage(e.motionType, e.arcInput);
        int node = -1;
        if (e.motionType == COperationList::MOTION_START_OF_OPERATION) {
            // Opens a group: the start motion is a root and the motions after it go below it. The
            // end motion still belongs to the group, since openGroup is reset only after it is
            // placed. With start 5, motion 6 and end 7, item 5 is a root and 6 and 7 are its
            // children.
            openGroup = e.number;
            node = Place(-1, e.name, image, e.number, kKindMotion);
            parent = node;
        } else if (openGroup != 0) {
            node = Place(parent, e.name, image, e.number, kKindGroupedMotion);
        } else {
            node = Place(-1, e.name, image, e.number, kKindMotion);
        }
        tree.AddRecord(e.number, node);
        if (e.motionType == COperationList::MOTION_END_OF_OPERATION)
            openGroup = 0;
        return openGroup == 0;
    }
};

}  // namespace detail_OperationTree

// ---- the tree -------------------------------------------------------------------

OperationTree::OperationTree()
{
    // Without a sequence the insertion point can only be the end of the program, so that item
    // starts out marked.
    Clear();
    const int setUp = Add(-1, platform::LoadString(25638), 87, 0);
    AddRecord(kWorkSetUpNumber, setUp);
    const int end = Add(-1, platform::LoadString(25642), 88, detail_OperationTree::Data(kEndOfProgramNumber, 0));
    nodes_[static_cast<std::size_t>(end)].marked = true;
    AddRecord(kEndOfProgramNumber, end);
}

void OperationTree::Clear()
{
    nodes_.clear();
    roots_.clear();
    records_.clear();
}

// Returns the new node's index. A parent of 0 or more must already be in the tree; a negative one
// makes a root. The parent is reached by index after push_back because a growing vector may move
// its nodes.
int OperationTree::Add(int parent, const std::string& text, int image, std::uint32_t data)
{
    const int index = static_cast<int>(nodes_.size());
    TreeNode node;
    node.text = text;
    node.image = image;
    node.data = data;
    node.parent = parent;
    nodes_.push_back(std::move(node));
    if (parent < 0)
        roots_.push_back(index);
    else
        nodes_[static_cast<std::size_t>(parent)].children.push_back(index);
    return index;
}

// The first matching record wins. Since 0 is turned into the end of program, the work set-up's own
// record is not reachable here.
int OperationTree::FindByNumber(int number) const
{
    if (number == 0)
        number = kEndOfProgramNumber;
    for (const TreeRecord& r : records_)
        if (r.number == number && r.node >= 0)
            return r.node;
    return -1;
}

// Clears every mark first, so a number without a record leaves the tree with no mark at all.
void OperationTree::MoveMark(int number)
{
    for (TreeNode& n : nodes_)
        n.marked = false;
    const int node = FindByNumber(number);
    if (node >= 0)
        nodes_[static_cast<std::size_t>(node)].marked = true;
}

void OperationTree::Collect(int index, std::vector<int>& out) const
{
    out.push_back(index);
    for (int child : nodes_[static_cast<std::size_t>(index)].children)
        Collect(child, out);
}

// Nodes are stored without gaps, so a deletion shifts the later ones and every stored index must
// be translated. Deleting node 1 with children 2 and 3 out of 0 to 5 turns 4 into 2 and 5 into 3.
// Indices a caller held before the call are no longer valid; an index out of range changes
// nothing.
void OperationTree::DeleteNode(int index)
{
    if (index < 0 || index >= static_cast<int>(nodes_.size()))
        return;
    std::vector<int> gone;
    Collect(index, gone);
    std::vector<bool> removed(nodes_.size(), false);
    for (int g : gone)
        removed[static_cast<std::size_t>(g)] = true;
    // Renumber the nodes that stay.
    std::vector<int> newIndex(nodes_.size(), -1);
    std::vector<TreeNode> kept;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (removed[i])
            continue;
        newIndex[i] = static_cast<int>(kept.size());
        kept.push_back(nodes_[i]);
    }
    for (TreeNode& n : kept) {
        // The parent of a node that stays also stays, because a deleted node takes all its
        // descendants along, so the new index here is not -1.
        n.parent = n.parent >= 0 ? newIndex[static_cast<std::size_t>(n.parent)] : -1;
        std::vector<int> children;
        for (int c : n.children)
            if (newIndex[static_cast<std::size_t>(c)] >= 0)
                children.push_back(newIndex[static_cast<std::size_t>(c)]);
        n.children = std::move(children);
    }
    std::vector<int> roots;
    for (int r : roots_)
        if (newIndex[static_cast<std::size_t>(r)] >= 0)
            roots.push_back(newIndex[static_cast<std::size_t>(r)]);
    std::vector<TreeRecord> records;
    // Records without a node are dropped as well, along with those of deleted nodes.
    for (const TreeRecord& r : records_)
        if (r.node >= 0 && newIndex[static_cast<std::size_t>(r.node)] >= 0)
            records.push_back({r.number, newIndex[static_cast<std::size_t>(r.node)]});
    nodes_ = std::move(kept);
    roots_ = std::move(roots);
    records_ = std::move(records);
}

std::string OperationTree::Trace() const
{
    std::string out;
    struct Frame {
        int node;
        int depth;
    };
    // An explicit stack gives the order of a recursive walk. Roots and children are pushed in
    // reverse so that the first one is popped, and printed, first.
    std::vector<Frame> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        stack.push_back({*it, 0});
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        const TreeNode& n = nodes_[static_cast<std::size_t>(f.node)];
        out += std::string(static_cast<std::size_t>(f.depth) * 2, ' ') + n.ShownText() + " [" +
               std::to_string(n.image) + "] " + std::to_string(n.Number()) + ":" + std::to_string(n.Kind()) + "\n";
        for (auto it = n.children.rbegin(); it != n.children.rend(); ++it)
            stack.push_back({*it, f.depth + 1});
    }
    return out;
}

// ---- images ---------------------------------------------------------------------------

int OperationImage(int operationType)
{
    const opkind::Descriptor* kind = opkind::Find(operationType);
    return kind != nullptr ? kind->treeIcon : -1;
}

int ToolImage(int toolClass)
{
    static const std::map<int, int> table = {
        {1, 57},  {2, 58},  {3, 64},  {4, 65},  {5, 62},  {6, 66},  {7, 59},  {8, 61},  {10, 60},
        {11, 67}, {12, 69}, {13, 68}, {14, 73}, {15, 72}, {16, 74}, {17, 71}, {18, 70}, {19, 75},
        {20, 76}, {21, 77}, {22, 78}, {23, 81}, {24, 79}, {25, 80}, {26, 82}, {27, 83}, {28, 84}};
    return detail_OperationTree::Lookup(table, toolClass);
}

int MotionImage(int motionType, int arcInput)
{
    // Type 15 is drawn by the way its arc was given: input 23 gives image 36, and an input outside
    // the table, such as the default 0, gives 42. Other types ignore arcInput.
    if (motionType == 15) {
        static const std::map<int, int> arcs = {{21, 38}, {22, 37}, {23, 36}, {24, 41}, {25, 40}, {26, 39}};
        const int image = detail_OperationTree::Lookup(arcs, arcInput);
        return image < 0 ? 42 : image;
    }
    static const std::map<int, int> table = {
        {0, 50},  {33, 50}, {1, 42},  {3, 43},  {4, 44},  {5, 45},  {6, 46},  {7, 51},  {8, 52},
        {10, 53}, {11, 55}, {12, 56}, {13, 35}, {14, 34}, {32, 47}, {34, 49}, {35, 48}};
    return detail_OperationTree::Lookup(table, motionType);
}

// ---- builders -----------------------------------------------------------------------

OperationTree BuildTreeByOperation(const std::vector<SequenceEntry>& sequence, int current)
{
    using namespace detail_OperationTree;
    // Each operation becomes a root in sequence order, with its geometry, parameters and tool
    // below it.
    Builder b;
    b.current = current;
    b.Begin();
    for (const SequenceEntry& e : sequence) {
        if (!e.isOperation) {
            b.PlaceMotion(e);
            continue;
        }
        const int node = b.Place(-1, e.name, OperationImage(e.operationType), e.number, kKindNode);
        b.tree.AddRecord(e.number, node);
        b.Children(node, e.number);
        // An operation whose tool is not in the list shows its kept identifier.
        b.tree.Add(node, e.toolFound ? e.toolText : e.keptToolId, e.toolFound ? ToolImage(e.toolClass) : -1,
                   Data(e.number, kKindTool));
        // Takes effect only while a motion group is open: the grouped motions that follow then go
        // below this operation instead of the start motion.
        b.parent = node;
    }
    b.End();
    // The move is written out because returning a member of a local object would otherwise copy
    // it.
    return std::move(b.tree);
}

OperationTree BuildTreeByTool(const std::vector<SequenceEntry>& sequence, int current)
{
    using namespace detail_OperationTree;
    // Operations are gathered below a tool heading as long as the tool stays the same and no
    // ungrouped motion comes between. Operations 1 and 2 with tool 5, a single motion 3 and
    // operation 4 with tool 5 give a heading with 1 and 2, the motion as a root, then a second
    // heading with 4.
    Builder b;
    b.current = current;
    b.Begin();
    int lastTool = 0;
    int heading = -1;
    bool groupedSinceHeading = false;
    for (const SequenceEntry& e : sequence) {
        if (!e.isOperation) {
            // With no group open the motion stands at the root or has just closed a group, so the
            // next operation with a nonzero tool number needs a new heading to keep the sequence
            // order visible.
            if (b.PlaceMotion(e))
                lastTool = 0;
            if (b.tree.Node(b.lastPlaced).Kind() == kKindGroupedMotion)
                groupedSinceHeading = true;
            continue;
        }
        // The test on heading covers a first operation with tool number 0, which equals the
        // starting value of lastTool.
        if (e.toolNumber != lastTool || heading < 0) {
            // An operation that keeps no identifier shows its tool's.
            const std::string& text = e.keptToolId.empty() ? e.toolText : e.keptToolId;
            // The heading borrows the number of its first operation but gets no record, so
            // FindByNumber leads to the operation and not to the heading.
            heading = b.Place(-1, text, e.toolFound ? ToolImage(e.toolClass) : -1, e.number, kKindTool);
            lastTool = e.toolNumber;
            b.parent = heading;
            groupedSinceHeading = false;
        }
        // Under the heading, or under the item placed last when a grouped
        // motion came after the heading.
        const int where = groupedSinceHeading ? b.lastPlaced : heading;
        // Placing the operation also makes it lastPlaced, so while groupedSinceHeading stays true
        // the next operation under this heading goes below this one.
        const int node = b.Place(where, e.name, OperationImage(e.operationType), e.number, kKindNode);
        b.tree.AddRecord(e.number, node);
        b.Children(node, e.number);
    }
    b.End();
    return std::move(b.tree);
}

// Copies what the builders need, so they work without the operation classes. Entries keep the
// order of the list.
std::vector<SequenceEntry> EntriesFromOperationList(const COperationList& list)
{
    std::vector<SequenceEntry> out;
    out.reserve(list.GetSequence().size());
    for (const auto& item : list.GetSequence()) {
        SequenceEntry e;
        e.number = item->GetId();
        e.name = item->GetName();
        e.isOperation = item->GetKind() == CMachiningBase::KIND_OPERATION;
        if (e.isOperation) {
            e.operationType = item->GetItemNumber();
            // The item number serves as the type only for operations that are not CMachiningData.
            if (const auto* data = dynamic_cast<const CMachiningData*>(item.get()))
                e.operationType = data->GetOperationType();
            e.toolNumber = item->GetToolNumber();
            e.keptToolId = item->GetToolId();
            // For a tool missing from the list toolFound stays false and the text empty; the
            // builders then fall back on the kept identifier and show no image.
            if (const CToolData* tool = list.FindTool(e.toolNumber)) {
                e.toolFound = true;
                e.toolText = tool->GetToolId();
                e.toolClass = tool->GetToolClass();
            }
        } else {
            e.motionType = item->GetMotionType();
            if (const auto* arc = dynamic_cast<const CSMCircularMotion*>(item.get()))
                e.arcInput = arc->GetArcInputType();
        }
        out.push_back(std::move(e));
    }
    return out;
}

// ---- menu and requests ------------------------------------------------------------

std::vector<MenuEntry> ContextMenu(const OperationTree& tree, int selected, bool viewExists, int mode,
                                   bool byTool, int motionType)
{
    std::vector<MenuEntry> out;
    if (selected < 0 || selected >= static_cast<int>(tree.Nodes().size()))
        return out;
    // Commands are greyed when a view exists but is not in mode 1; with no view at all they stay
    // enabled.
    const bool grey = viewExists && mode != 1;
    const TreeNode& n = tree.Node(selected);
    const int number = n.Number();
    const int kind = n.Kind();
    // The end of program can only be inserted before, so the other commands are listed but
    // disabled. It is tested ahead of the kind, as its kind is that of an operation.
    if (number == kEndOfProgramNumber) {
        return {{kCmdEdit, false}, {kCmdDelete, false}, {kCmdInsert, !grey}, {kCmdChangeTool, false},
                {kCmdShowTool, false}};
    }
    if (number == kWorkSetUpNumber)
        return {{kCmdEdit, !grey}};
    if (motionType >= 0) {
        if (motionType == COperationList::MOTION_END_OF_OPERATION)
            return {{kCmdInsert, !grey}};
        return {{kCmdEdit, !grey}, {kCmdDelete, !grey}, {kCmdInsert, !grey}};
    }
    if (kind == kKindNode) {
        // An item with children offers no Edit of its own; geometry, parameters and tool are
        // edited through the child items.
        if (!n.children.empty())
            return {{kCmdDelete, !grey}, {kCmdInsert, !grey}};
        return {{kCmdEdit, true}, {kCmdDelete, true}, {kCmdInsert, true}, {kCmdChangeTool, true}, {kCmdShowTool, true}};
    }
    out.push_back({kCmdEdit, !grey});
    if (kind == kKindTool) {
        // Only in tool order is a tool item a root. Such a heading also offers Insert, which is
        // not greyed by the mode; in operation order the tool item lies below its operation and
        // has none.
        const bool heading = byTool && n.parent < 0;
        if (heading)
            out.push_back({kCmdInsert, true});
        out.push_back({kCmdChangeTool, !grey});
        out.push_back({kCmdShowTool, !grey});
    }
    return out;
}

// Answers with message 0, so nothing is sent, outside mode 1 and for an operation's own node.
// Number 0 is the work set-up, whose locations have a message of their own. Number 3 with the tool
// kind gives message 1125 with parameters 3 and 3.
PageRequest EditRequest(int number, int kind, int mode)
{
    if (mode != 1)
        return {};
    if (number == 0)
        return kind == kKindLocations ? PageRequest{kWmUser + 125, 0, 4, false} : PageRequest{kWmUser + 104, 0, kind, false};
    if (kind == kKindNode)
        return {};
    return {kWmUser + 101, number, kind, false};
}

PageRequest SelectionRequest(int number, int kind, int mode)
{
    if (mode != 1)
        return {};
    return {kWmUser + 118, number, kind, false};
}

// These requests are posted, unlike those for editing and selection. The mode is not checked here,
// since ContextMenu does the greying. Edit falls to the default and sends nothing, as it goes
// through EditRequest.
PageRequest MenuRequest(int command, int number, int kind)
{
    switch (command) {
    case kCmdDelete: return {kWmUser + 102, number, kind, true};
    case kCmdInsert: return {kWmUser + 103, number, kind, true};
    case kCmdChangeTool: return {kWmUser + 105, number, kind, true};
    case kCmdShowTool: return {kWmUser + 106, number, kind, true};
    default: return {};
    }
}

}  // namespace optree
