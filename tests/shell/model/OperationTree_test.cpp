/*
 * Builds a small operation list, turns it into entries and checks the trees made from them, once
 * in operation order and once under tool headings. Trees are compared through their text trace, so
 * structure, numbering and the position of the mark are tested together. Later tests use such
 * trees to check deletion, context menus and the requests that menu choices, editing and selection
 * lead to. The last test leaves the tree out and changes tools in the list itself. The expected
 * numbers depend on the order in which the fixture appends its items.
 */
#include "shell/model/OperationToolChange.h"
#include "shell/model/OperationTree.h"

#include <gtest/gtest.h>

#include <memory>

#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolEndMill.h"

namespace detail_OperationTree_test {

// An operation whose type is set by the test. Tool number and tool id are given separately and
// nothing here compares them, so a caller has to pass a pair that belongs together, such as 5 with
// "DRILL 10".
class TreeTestOperation : public CMachiningData {
public:
    TreeTestOperation(int type, int tool, const std::string& name, const std::string& toolId)
        : m_type(type)
    {
        AssignToolNumber(tool);
        SetName(name);
        SetToolId(toolId);
    }
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return m_type; }
    int m_type;
};

// A single motion with a chosen motion type. Clone returns null, so this class does not suit a
// test that needs copies of its motions.
class TreeTestMotion : public CMachiningBase {
public:
    TreeTestMotion(int type, const std::string& name) : m_type(type) { SetName(name); }
    int GetKind() const override { return KIND_SINGLE_MOTION; }
    int GenerateToolpath(CToolpathContext&) override { return 1; }
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int GetMotionType() const override { return m_type; }
    int m_type;
};

// Operations 1 to 3 with tool 5 (a drill), a grouped block of motions, an
// operation with tool 7 (an end mill), an ungrouped rapid and one more
// operation with tool 7.
class OperationTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // AddTool gives the tool the number set just before it, so this call has to come first.
        // The operations below name 5 and 7 and would not match their tools if the order changed.
        list.SetNextToolNumber(5);
        auto* drill = new CToolDrill;
        drill->strToolId = "DRILL 10";
        list.AddTool(drill);
        list.SetNextToolNumber(7);
        auto* mill = new CToolEndMill;
        mill->strToolId = "MILL 20";
        list.AddTool(mill);
        Op(20082, 5, "Drilling", "DRILL 10");       // 1
        Op(20083, 5, "Peck drilling", "DRILL 10");  // 2
        Op(20086, 5, "Tapping", "DRILL 10");        // 3
        Op(20094, 7, "Face mill", "MILL 20");       // 4
    }
    void Op(int type, int tool, const char* name, const char* toolId)
    {
        // Appending keeps the numbers in step with the order of the calls: the four operations of
        // SetUp are 1 to 4, and the next item a test adds is 5, whether operation or motion.
        list.InsertOperation(std::make_unique<TreeTestOperation>(type, tool, name, toolId), COperationList::APPEND);
    }
    void Motion(int type, const char* name)
    {
        list.InsertOperation(std::make_unique<TreeTestMotion>(type, name), COperationList::APPEND);
    }
    COperationList list;
};

// A tree without operations still holds its start and its end, and the mark "***" stands on the
// end. Building from no entries has to give the same trace as the default constructor.
TEST_F(OperationTreeTest, FreshTreeHasTheTwoFixedItems)
{
    optree::OperationTree tree;
    EXPECT_EQ(tree.Trace(), "Worksetup [87] 0:0\n***End of Program [88] 9999:0\n");
    optree::OperationTree empty = optree::BuildTreeByTool({}, 9999);
    EXPECT_EQ(empty.Trace(), tree.Trace());
}

TEST_F(OperationTreeTest, ByOperationAndByTool)
{
    // Types 11 and 12 enclose the rapid, so the three motions become one block: the start is the
    // parent and the other two are its children. They use up numbers 5 to 7, which makes the next
    // operation 8.
    Motion(11, "Start of operation");  // 5
    Motion(14, "Rapid X10 Z2");        // 6
    Motion(12, "End of operation");    // 7
    Op(20094, 7, "Face mill 2", "MILL 20");  // 8
    const auto entries = optree::EntriesFromOperationList(list);
    ASSERT_EQ(entries.size(), 8u);

    // The second argument is the number of the item that gets the mark: 2 puts "***" on Peck
    // drilling, while 9999 below puts it on the end of the program.
    const optree::OperationTree byOperation = optree::BuildTreeByOperation(entries, 2);
    // A trace line reads text, a number in brackets, then the operation number and the kind of
    // line, with two spaces of indent a level. For example, "2:3" is the tool line of operation 2,
    // after its geometry 2:1 and parameters 2:2.
    EXPECT_EQ(byOperation.Trace(),
              "Worksetup [87] 0:0\n"
              "Drilling [90] 1:0\n  Geometry [85] 1:1\n  Machining parameters [86] 1:2\n  DRILL 10 [58] 1:3\n"
              "***Peck drilling [91] 2:0\n  Geometry [85] 2:1\n  Machining parameters [86] 2:2\n  DRILL 10 [58] 2:3\n"
              "Tapping [93] 3:0\n  Geometry [85] 3:1\n  Machining parameters [86] 3:2\n  DRILL 10 [58] 3:3\n"
              "Face mill [11] 4:0\n  Geometry [85] 4:1\n  Machining parameters [86] 4:2\n  MILL 20 [68] 4:3\n"
              "Start of operation [55] 5:6\n  Rapid X10 Z2 [34] 6:7\n  End of operation [56] 7:7\n"
              "Face mill 2 [11] 8:0\n  Geometry [85] 8:1\n  Machining parameters [86] 8:2\n  MILL 20 [68] 8:3\n"
              "End of Program [88] 9999:0\n");

    // In tool order the tool line moves from child to heading and carries the number of the first
    // operation under it: 1:3 stands over operations 1 to 3. The motion block ends the run of tool
    // 7, so operation 8 gets a second MILL 20 heading.
    const optree::OperationTree byTool = optree::BuildTreeByTool(entries, 9999);
    EXPECT_EQ(byTool.Trace(),
              "Worksetup [87] 0:0\n"
              "DRILL 10 [58] 1:3\n"
              "  Drilling [90] 1:0\n    Geometry [85] 1:1\n    Machining parameters [86] 1:2\n"
              "  Peck drilling [91] 2:0\n    Geometry [85] 2:1\n    Machining parameters [86] 2:2\n"
              "  Tapping [93] 3:0\n    Geometry [85] 3:1\n    Machining parameters [86] 3:2\n"
              "MILL 20 [68] 4:3\n"
              "  Face mill [11] 4:0\n    Geometry [85] 4:1\n    Machining parameters [86] 4:2\n"
              "Start of operation [55] 5:6\n  Rapid X10 Z2 [34] 6:7\n  End of operation [56] 7:7\n"
              "MILL 20 [68] 8:3\n"
              "  Face mill 2 [11] 8:0\n    Geometry [85] 8:1\n    Machining parameters [86] 8:2\n"
              "***End of Program [88] 9999:0\n");
    // Records in sequence order; 0 looks up the end of the program.
    ASSERT_EQ(byTool.Records().size(), 10u);
    // The ten records are the start, the eight entries and the end. Headings and detail lines add
    // none, so up to 8 the index equals the number.
    EXPECT_EQ(byTool.Records().front().number, 0);
    EXPECT_EQ(byTool.Records()[5].number, 5);
    EXPECT_EQ(byTool.FindByNumber(0), byTool.FindByNumber(9999));
}

TEST_F(OperationTreeTest, MarkMovesAndDeletionTakesChildrenAndRecords)
{
    optree::OperationTree tree = optree::BuildTreeByOperation(optree::EntriesFromOperationList(list), 9999);
    // The mark starts on 9999. Moving it must also clear the old place, or two lines would carry
    // "***".
    tree.MoveMark(3);
    EXPECT_NE(tree.Trace().find("***Tapping"), std::string::npos);
    EXPECT_EQ(tree.Trace().find("***End"), std::string::npos);
    const std::size_t before = tree.Nodes().size();
    // Four nodes go: operation 2 and its three detail lines. Number 3 is looked up afresh
    // afterwards, since an index taken before the deletion need not hold.
    tree.DeleteNode(tree.FindByNumber(2));
    EXPECT_EQ(tree.Nodes().size(), before - 4);
    EXPECT_EQ(tree.FindByNumber(2), -1);
    EXPECT_EQ(tree.Node(tree.FindByNumber(3)).text, "Tapping");
    EXPECT_EQ(tree.Node(tree.FindByNumber(3)).children.size(), 3u);
}

TEST_F(OperationTreeTest, ContextMenuAndRequests)
{
    const optree::OperationTree tree = optree::BuildTreeByTool(optree::EntriesFromOperationList(list), 9999);
    using optree::MenuEntry;
    // Writes a menu as command numbers in order, with "+" for enabled and "-" for disabled, so one
    // string checks content, order and state.
    auto ids = [](const std::vector<MenuEntry>& m) {
        std::string out;
        for (const MenuEntry& e : m)
            out += std::to_string(e.command) + (e.enabled ? "+ " : "- ");
        return out;
    };
    EXPECT_EQ(ids(optree::ContextMenu(tree, tree.FindByNumber(9999), true, 1, true, -1)),
              "20305- 20306- 20307+ 20316- 20354- ");
    EXPECT_EQ(ids(optree::ContextMenu(tree, tree.Roots().front(), true, 0, true, -1)), "20305- ");
    // The tool heading in tool order: Edit, Insert, Change tool, Show tool.
    EXPECT_EQ(ids(optree::ContextMenu(tree, tree.FindByNumber(1) /*operation node*/, true, 1, true, -1)),
              "20306+ 20307+ ");
    // The heading and its first operation share number 1, and FindByNumber returns the operation.
    // The heading is therefore reached as its parent.
    EXPECT_EQ(ids(optree::ContextMenu(tree, tree.Node(tree.FindByNumber(1)).parent, true, 1, true, -1)),
              "20305+ 20307+ 20316+ 20354+ ");
    EXPECT_TRUE(optree::ContextMenu(tree, -1, true, 1, true, -1).empty());

    const int user = optree::kWmUser;
    // Message 0 means that there is nothing to request, and lParam is then not compared. Kind 2 of
    // operation 3 gives message 101 above the user base with the kind as lParam, whereas kind 0
    // gives none, nor does kind 1 in modes 0 and 2.
    struct Case {
        int number, kind, mode, message, lParam;
    } cases[] = {{0, 0, 1, user + 104, 0}, {0, 4, 1, user + 125, 4}, {3, 2, 1, user + 101, 2},
                 {3, 0, 1, 0, 0},          {3, 1, 0, 0, 0},          {3, 1, 2, 0, 0}};
    for (const Case& c : cases) {
        const optree::PageRequest r = optree::EditRequest(c.number, c.kind, c.mode);
        EXPECT_EQ(r.message, c.message) << c.number << ":" << c.kind << " mode " << c.mode;
        if (c.message != 0) {
            EXPECT_EQ(r.lParam, c.lParam);
        }
    }
    EXPECT_EQ(optree::SelectionRequest(3, 0, 2).message, 0);
    EXPECT_EQ(optree::SelectionRequest(3, 0, 1).message, user + 118);
    const optree::PageRequest del = optree::MenuRequest(optree::kCmdDelete, 3, 0);
    EXPECT_EQ(del.message, user + 102);
    EXPECT_TRUE(del.post);
}

TEST_F(OperationTreeTest, ChangeToolInToolOrderChangesTheRunOfTheOldTool)
{
    EXPECT_EQ(operationrequests::CountOperationsWithTool(list, 5), 3);
    auto* fresh = new CToolDrill;
    fresh->strToolId = "DRILL 12";
    list.SetNextToolNumber(9);
    const int number = list.AddTool(fresh);
    EXPECT_EQ(number, 9);
    // The result is the number of operations changed. With true, naming operation 1 takes 2 and 3
    // along, as they share tool 5; the use counts below have to move with them, from 5 to 9.
    EXPECT_EQ(list.GiveOperationTool(1, number, true), 3);
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(list.FindOperation(id)->GetToolNumber(), 9) << id;
        EXPECT_EQ(list.FindOperation(id)->GetToolId(), "DRILL 12") << id;
    }
    EXPECT_EQ(list.FindOperation(4)->GetToolNumber(), 7);
    EXPECT_EQ(list.FindTool(9)->GetUseCount(), 3);
    EXPECT_EQ(list.FindTool(5)->GetUseCount(), 0);

    // Operation order: only the chosen operation.
    auto* other = new CToolEndMill;
    other->strToolId = "MILL 8";
    list.SetNextToolNumber(11);
    // All three operations now use tool 9, yet with false the change stops at operation 2.
    EXPECT_EQ(list.GiveOperationTool(2, list.AddTool(other), false), 1);
    EXPECT_EQ(list.FindOperation(1)->GetToolNumber(), 9);
    EXPECT_EQ(list.FindOperation(2)->GetToolNumber(), 11);
    EXPECT_EQ(list.FindOperation(3)->GetToolNumber(), 9);
    // Not an operation, or not a tool of the list: nothing changed.
    EXPECT_EQ(list.GiveOperationTool(99, 9, true), 0);
    EXPECT_EQ(list.GiveOperationTool(1, 42, true), 0);
    EXPECT_EQ(list.FindOperation(1)->GetToolNumber(), 9);
}

}  // namespace detail_OperationTree_test
