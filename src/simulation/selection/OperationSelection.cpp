/*
 * Turns a flat operation sequence into a check-box tree, lets clicks change the checks, and writes
 * the checks back to the sequence as active flags. Both fill methods rebuild m_roots from scratch;
 * Click and CheckAll edit the nodes in place, and Apply matches nodes to items by id. A refill
 * destroys the old nodes, so a node reference taken from Roots must not be kept across one. The
 * plane and angle functions at the end hold no state and work only on the lists passed in.
 */
#include "simulation/selection/OperationSelection.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/base/ErrorLog.h"

namespace simulation {

namespace detail_OperationSelection {

// Key 15 is absent on purpose of the lookup order: GetTreeImageIndex handles it through
// CircularImages before it comes here. Keys 0 and 33 share image 50.
const std::map<int, int>& MotionImages() {
    static const std::map<int, int> images{
        {14, 34}, {13, 35}, {1, 42},  {3, 43},  {4, 44},  {5, 45},  {6, 46},  {32, 47}, {35, 48},
        {34, 49}, {0, 50},  {33, 50}, {7, 51},  {8, 52},  {10, 53}, {11, 55}, {12, 56}};
    return images;
}

const std::map<int, int>& CircularImages() {
    static const std::map<int, int> images{{23, 36}, {22, 37}, {21, 38}, {26, 39}, {25, 40}, {24, 41}};
    return images;
}

const std::map<int, int>& ToolImages() {
    static const std::map<int, int> images{
        {1, 57},  {2, 58},  {7, 59},  {10, 60}, {8, 61},  {5, 62},  {3, 64},  {4, 65},  {6, 66},
        {11, 67}, {13, 68}, {12, 69}, {18, 70}, {17, 71}, {15, 72}, {14, 73}, {16, 74}, {19, 75},
        {20, 76}, {21, 77}, {22, 78}, {24, 79}, {25, 80}, {23, 81}, {26, 82}, {27, 83}, {28, 84}};
    return images;
}

// No table stores a negative image, so -1 can only mean that the key is missing.
int Lookup(const std::map<int, int>& table, int key) {
    const auto it = table.find(key);
    return it == table.end() ? -1 : it->second;
}

int ImageOf(const SequenceItem& item) {
    return item.kind == kItemOperation ? item.image : GetTreeImageIndex(item.kind, item.key, item.circularInputType);
}

// Depth first, each parent before its children. The callback may change a node but must not add or
// remove nodes, since that would invalidate the loop over the vector being walked.
void ForEach(const std::vector<std::unique_ptr<SelectionNode>>& nodes,
             const std::function<void(SelectionNode&)>& f) {
    for (const auto& n : nodes) {
        f(*n);
        ForEach(n->children, f);
    }
}

}  // namespace detail_OperationSelection

int GetTreeImageIndex(int kind, int key, int circularInputType) {
    using namespace detail_OperationSelection;
    switch (kind) {
    case kItemTool: return Lookup(ToolImages(), key);
    case kItemSingleMotion:
        // Input type 23 gives image 36. A type outside the table, such as the default 0, falls
        // back to 42, the image that motion key 1 also has.
        if (key == 15) {
            const int image = Lookup(CircularImages(), circularInputType);
            return image < 0 ? 42 : image;
        }
        return Lookup(MotionImages(), key);
    default: return -1;
    }
}

void OperationSelectionTree::FillOperationWise(const std::vector<SequenceItem>& sequence,
                                               bool allSelected) {
    m_roots.clear();
    // Plain pointers to nodes owned by the tree. They stay valid when a vector grows, because only
    // the unique_ptr moves and not the node it holds.
    SelectionNode* group = nullptr;
    SelectionNode* previous = nullptr;
    for (const SequenceItem& item : sequence) {
        auto node = std::make_unique<SelectionNode>();
        node->text = item.name;
        node->image = detail_OperationSelection::ImageOf(item);
        node->data = item.id;
        node->checked = item.active != 0;
        SelectionNode* added = node.get();
        // An operation goes to the root but does not close an open group, so motions after it
        // still join that group until key 12 arrives.
        if (item.kind == kItemOperation) {
            m_roots.push_back(std::move(node));
        } else if (item.key == 11) {
            m_roots.push_back(std::move(node));
            group = added;
        } else if (group != nullptr) {
            group->children.push_back(std::move(node));
            // The closing motion is stored in the group before the group is closed. Motion keys
            // 11, 5, 12, 5 therefore give two roots: the 11 with children 5 and 12, then the last
            // 5 alone.
            if (item.key == 12) group = nullptr;
        } else {
            m_roots.push_back(std::move(node));
        }
        if (previous) previous->expanded = true;
        previous = added;
    }
    // The loop expands each node only when the next item has been placed, so the last one is left
    // for here. An empty sequence leaves the pointer null.
    if (previous) previous->expanded = true;
    // This only ever adds checks: when allSelected is false, the checks taken from the active
    // flags stay.
    if (allSelected) CheckAll(true);
}

void OperationSelectionTree::FillToolWise(const std::vector<SequenceItem>& sequence,
                                          const std::vector<SelectionTool>& tools,
                                          bool allSelected) {
    m_roots.clear();
    SelectionNode* group = nullptr;
    SelectionNode* toolNode = nullptr;
    bool anyOperation = false;
    int previousTool = 0;
    for (const SequenceItem& item : sequence) {
        auto node = std::make_unique<SelectionNode>();
        node->text = item.name;
        node->image = detail_OperationSelection::ImageOf(item);
        node->data = item.id;
        node->checked = item.active != 0;
        node->expanded = true;
        SelectionNode* added = node.get();
        if (item.kind == kItemOperation) {
            // A tool that comes back later gets a second node: tools 1, 1, 2, 1 give three tool
            // nodes. The anyOperation test is needed because previousTool starts at 0; without it
            // a first operation with tool number 0 would find toolNode still null.
            if (!anyOperation || item.toolNumber != previousTool) {
                auto tool = std::make_unique<SelectionNode>();
                const SelectionTool* found = nullptr;
                // The first tool with the number wins. When none matches, the node is still made,
                // with image -1 and data 0.
                for (const SelectionTool& t : tools)
                    if (t.toolNumber == item.toolNumber) {
                        found = &t;
                        break;
                    }
                tool->text = item.toolName;
                tool->image = found ? GetTreeImageIndex(kItemTool, found->classCode) : -1;
                tool->data = found ? found->id : 0;
                tool->sequenceItem = false;
                tool->expanded = true;
                toolNode = tool.get();
                m_roots.push_back(std::move(tool));
            }
            anyOperation = true;
            previousTool = item.toolNumber;
            // Motions leave previousTool alone, so an operation that follows them with the same
            // tool joins the earlier tool node, and the tree order can differ from the sequence
            // order.
            toolNode->children.push_back(std::move(node));
            toolNode->checked = true;
            // The tool's check is worked out again over all its operations after each addition, so
            // one inactive operation leaves the tool unchecked.
            for (const auto& child : toolNode->children) toolNode->checked &= child->checked;
        } else if (item.key == 11) {
            m_roots.push_back(std::move(node));
            group = added;
        } else if (group != nullptr) {
            group->children.push_back(std::move(node));
            if (item.key == 12) group = nullptr;
        } else {
            m_roots.push_back(std::move(node));
        }
    }
    if (allSelected) CheckAll(true);
}

void OperationSelectionTree::Click(SelectionNode& node, TreeHit hit) {
    switch (hit) {
    case TreeHit::CheckBox:
        node.checked = !node.checked;
        // Children take the node's new value instead of toggling, so a mixed set becomes uniform.
        // Toggling a child does not recompute its parent's check.
        for (auto& child : node.children) child->checked = node.checked;
        break;
    case TreeHit::ExpandButton:
        node.expanded = !node.expanded;
        break;
    default:
        break;
    }
}

void OperationSelectionTree::CheckAll(bool checked) {
    detail_OperationSelection::ForEach(m_roots, [checked](SelectionNode& n) { n.checked = checked; });
}

void OperationSelectionTree::Apply(std::vector<SequenceItem>& sequence, bool& allSelected,
                                   int& firstSelectedId) const {
    // With an empty tree nothing is written, so allSelected and firstSelectedId keep the caller's
    // values.
    if (m_roots.empty()) return;
    allSelected = true;
    std::map<int, bool> checks;
    detail_OperationSelection::ForEach(m_roots, [&](SelectionNode& n) {
        // Skipping tool nodes also keeps an unchecked tool from clearing allSelected.
        if (!n.sequenceItem) return;
        checks[n.data] = n.checked;
        if (!n.checked) allSelected = false;
    });
    for (SequenceItem& item : sequence) {
        const auto it = checks.find(item.id);
        // Items without a node keep their flag, which matters when the tree was filled from only
        // part of the sequence.
        if (it != checks.end()) item.active = it->second ? 1 : 0;
    }
    // Runs after the flags are updated. With ids 7, 8, 9 and only 8 active the result is 8; with 7
    // active it is 0, not 7.
    for (size_t i = 0; i < sequence.size(); ++i)
        if (sequence[i].active == 1) {
            firstSelectedId = i == 0 ? 0 : sequence[i].id;
            break;
        }
}

std::vector<SelectionTablePosition> TablePositionsOfPlane(
    int plane, const std::vector<SelectionLocation>& locations,
    const std::vector<SelectionTablePosition>& positions)
{
    std::vector<SelectionTablePosition> out;
    // Two locations that refer to the same table position add it twice; duplicates are not
    // removed.
    for (const SelectionLocation& location : locations) {
        if (location.plane != plane)
            continue;
        const auto found = std::find_if(positions.begin(), positions.end(),
                                        [&](const SelectionTablePosition& p) {
                                            return p.id == location.tablePositionId;
                                        });
        if (found == positions.end()) {
            platform::WriteErrorLog("SimSelectOprnsDlg", __LINE__, "error here.");
            continue;
        }
        out.push_back(*found);
    }
    return out;
}

bool ItemInPlaneAndAngle(const SequenceItem& item, int plane, double angle)
{
    const bool inPlane = std::find(item.planes.begin(), item.planes.end(), plane) != item.planes.end();
    // Plane and angle are looked up independently, so they need not come from the same record.
    // Angles are compared as plain numbers: 0 and 360 do not match. An empty list of either kind
    // rejects the item.
    const bool atAngle = std::any_of(item.tableAngles.begin(), item.tableAngles.end(),
                                     [&](double a) { return std::fabs(a - angle) <= 1e-5; });
    return inPlane && atAngle;
}

// The result holds copies, so flags changed in it do not reach the original sequence.
std::vector<SequenceItem> ItemsInPlaneAndAngle(const std::vector<SequenceItem>& sequence, int plane,
                                               double angle)
{
    std::vector<SequenceItem> out;
    for (const SequenceItem& item : sequence)
        if (ItemInPlaneAndAngle(item, plane, angle))
            out.push_back(item);
    return out;
}

}  // namespace simulation
