/*
 * Tests COperationList: the order and ids of its items, searches along the sequence, tool use
 * counts, subprograms, the archive form and the calls that go out to all operations. Two small
 * item classes stand for operations and single motions, and short helpers build them and read the
 * ids back in list order. Items get their ids from a counter when they are inserted, so the tests
 * refer to them by insertion order and not by place. The list takes over the items passed to it,
 * and the tests look them up again through FindOperation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "machining/framework/operations/CCuttingDataRecord.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/RegisterMachiningFrameworkClasses.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolChamferMill.h"
#include "tools/model/rotating/CToolDrill.h"

// An operation kind of the tests: stores its type after the common part.
class CTestListOperation : public CMachiningData {
    TAVO_DECLARE_SERIAL(CTestListOperation)
public:
    CTestListOperation() = default;
    // Tool number 0 stands for an operation without a tool, which is also the default of the Op
    // helper.
    CTestListOperation(int type, int tool) : m_type(type) { AssignToolNumber(tool); }
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return m_type; }
    void Serialize(platform::Archive& ar) override
    {
        // The common part comes first in both directions and the type after it. Loading must read
        // in the order of storing, or the type would be taken from the wrong bytes.
        CMachiningData::Serialize(ar);
        if (ar.IsStoring())
            ar.WriteInt32(m_type);
        else
            m_type = ar.ReadInt32();
    }
    void ComputeGraphValues(const CCuttingDataRecord& record) override
    {
        // Adding two record values lets one getter show that both were filled in.
        SetGraphValueA(record.value1 + record.value2);
        SetGraphValueB(record.value3);
    }
    int m_type = 20171;
};
// Operation classes share the schema of the common part they store first.
TAVO_IMPLEMENT_SERIAL(CTestListOperation, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

// A single motion of the tests: motion type, own number and feed.
class CTestListMotion : public CMachiningBase {
    TAVO_DECLARE_SERIAL(CTestListMotion)
public:
    CTestListMotion() = default;
    CTestListMotion(int type, int number, double feed = 0.0)
        : m_type(type), m_number(number), m_feed(feed)
    {
    }
    int GetKind() const override { return KIND_SINGLE_MOTION; }
    int GenerateToolpath(CToolpathContext&) override { return 1; }
    // Motions cannot be copied, so they do not suit a test in which the list has to duplicate its
    // items.
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int GetMotionType() const override { return m_type; }
    int GetItemNumber() const override { return m_number; }
    double GetMotionFeedRate() const override { return m_feed; }
    void Serialize(platform::Archive& ar) override
    {
        if (ar.IsStoring()) {
            // The base class is not called, so the motion stores its id itself. Without it the ids
            // would not survive the round trip, and lookups in the loaded list would miss the
            // motions.
            ar.WriteInt32(m_nId);
            ar.WriteInt32(m_type);
            ar.WriteInt32(m_number);
            ar.WriteDouble(m_feed);
        } else {
            m_nId = ar.ReadInt32();
            m_type = ar.ReadInt32();
            m_number = ar.ReadInt32();
            m_feed = ar.ReadDouble();
        }
    }
    int m_type = 14;
    int m_number = 0;
    double m_feed = 0.0;
};
// Plain schema 1: unlike the operation class, a motion does not store the versioned common part.
TAVO_IMPLEMENT_SERIAL(CTestListMotion, 1)

namespace detail_operationListTest {
// The defaults suit tests that care only about position and id; type and tool number are given
// where they matter.
std::unique_ptr<CMachiningBase> Op(int type = 20171, int tool = 0)
{
    return std::make_unique<CTestListOperation>(type, tool);
}
std::unique_ptr<CMachiningBase> Motion(int type, int number = 0, double feed = 0.0)
{
    return std::make_unique<CTestListMotion>(type, number, feed);
}
// Lists the ids in sequence order, so one comparison checks both which items are left and where
// they stand.
std::vector<int> Ids(const COperationList& list)
{
    std::vector<int> ids;
    for (const auto& item : list.GetSequence())
        ids.push_back(item->GetId());
    return ids;
}
// Returns a bare pointer because AddTool takes one; for ReplaceTool the callers wrap it in a
// unique_ptr. The hand is set to 1 so that a test can see it arrive in iToolHand.
CToolData* NewTool()
{
    auto* tool = new CToolChamferMill;
    tool->nHand = 1;
    return tool;
}
}  // namespace detail_operationListTest

TEST(OperationListInsert, PositionsAndIds)
{
    using namespace detail_operationListTest;
    // Each row replays insertions. With {9999, 9999, 1} items 1 and 2 are appended and item 3 goes
    // before id 1, which gives 3, 1, 2. With an unknown 77 as the fourth position, item 4 lands
    // before the last item and gives 1, 2, 4, 3.
    struct Case {
        const char* what;
        std::vector<int> before;  // insert positions of items 1, 2, 3 ...
        std::vector<int> order;
    } cases[] = {
        {"9999 and 0 append", {9999, 0, 9999}, {1, 2, 3}},
        {"before an id", {9999, 9999, 1}, {3, 1, 2}},
        {"before the middle", {9999, 9999, 2}, {1, 3, 2}},
        {"unknown id goes before the last", {9999, 9999, 9999, 77}, {1, 2, 4, 3}},
        {"unknown id into an empty list", {77, 9999}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COperationList list;
        // Ids count up with each insertion wherever the item lands, so after n insertions the next
        // id is n + 1.
        int expectedId = 1;
        for (int position : c.before)
            EXPECT_EQ(list.InsertOperation(Op(), position), expectedId++);
        EXPECT_EQ(Ids(list), c.order);
        EXPECT_EQ(list.GetNextSequenceId(), expectedId);
        EXPECT_EQ(list.IsModified(), 1);
    }
}

TEST(OperationListLookups, FindByIdAndNeighbours)
{
    using namespace detail_operationListTest;
    // The list is operation 1, motion 2, operation 3. In the searches below kind 2 matches the
    // operations, kind 3 the motion and kind 7 nothing.
    COperationList list;
    EXPECT_EQ(list.FindOperation(1), nullptr);
    list.InsertOperation(Op(), 9999);
    list.InsertOperation(Motion(14), 9999);
    list.InsertOperation(Op(), 9999);
    EXPECT_EQ(list.FindOperation(2)->GetId(), 2);
    // An unknown id finds nothing (not the last item).
    EXPECT_EQ(list.FindOperation(99), nullptr);
    const CMachiningBase* second = list.FindOperation(2);
    EXPECT_EQ(list.GetNextOperation(second)->GetId(), 3);
    EXPECT_EQ(list.GetPreviousOperation(second)->GetId(), 1);
    EXPECT_EQ(list.GetNextOperation(list.GetLastOperation()), nullptr);
    // Positions count from 1.
    EXPECT_EQ(list.GetItemPosition(second), 2);

    // The first argument is where the backward walk starts: -1 and 0 search from the end, an id
    // starts before that item, and the unknown 55 also falls back to the end.
    EXPECT_EQ(list.FindPrecedingItem(-1, 2)->GetId(), 3);
    EXPECT_EQ(list.FindPrecedingItem(0, 3)->GetId(), 2);
    EXPECT_EQ(list.FindPrecedingItem(3, 2)->GetId(), 1);
    EXPECT_EQ(list.FindPrecedingItem(55, 3)->GetId(), 2);
    // Another kind: the item where the walk ended.
    EXPECT_EQ(list.FindPrecedingItem(-1, 7)->GetId(), 1);
    // What comes back without a match depends on the start: -1 ends at the first item, 0 at the
    // last, and 2 at item 2 itself. A caller must therefore check the kind of the result and not
    // rely on null.
    EXPECT_EQ(list.FindPrecedingItem(0, 7)->GetId(), 3);
    EXPECT_EQ(list.FindPrecedingItem(2, 7)->GetId(), 2);
    EXPECT_EQ(list.FindNextItemOfKind(1, 2)->GetId(), 3);
    // The forward search does answer null when nothing follows.
    EXPECT_EQ(list.FindNextItemOfKind(3, 2), nullptr);
}

TEST(OperationListDelete, StartOfOperationTakesItsBlock)
{
    using namespace detail_operationListTest;
    COperationList list;
    list.InsertOperation(Op(), 9999);                                           // 1
    list.InsertOperation(Motion(COperationList::MOTION_START_OF_OPERATION), 9999);  // 2
    list.InsertOperation(Motion(14), 9999);                                     // 3
    list.InsertOperation(Motion(COperationList::MOTION_END_OF_OPERATION), 9999);    // 4
    list.InsertOperation(Motion(14), 9999);                                     // 5
    // The end mark belongs to the block but the start mark does not, so 3 and 4 are inside while 2
    // and 5 are outside.
    EXPECT_EQ(list.IsInOperationBlock(3), 1);
    EXPECT_EQ(list.IsInOperationBlock(4), 1);
    EXPECT_EQ(list.IsInOperationBlock(2), 0);
    EXPECT_EQ(list.IsInOperationBlock(5), 0);
    // The insertions have set the flag already; clearing it makes the deletion's own effect
    // visible.
    list.SetModified(0);
    // Deleting the start mark also removes 3 and its end mark 4. Operation 1 before the block and
    // motion 5 after it stay.
    EXPECT_EQ(list.DeleteOperation(2), 1);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 5}));
    EXPECT_EQ(list.IsModified(), 1);
    // An unknown id also returns 1 and changes nothing, so the result does not tell whether an
    // item was removed.
    EXPECT_EQ(list.DeleteOperation(42), 1);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 5}));
}

TEST(OperationListEndOfOperation, AddedOnlyWhenABlockIsOpen)
{
    using namespace detail_operationListTest;
    // The list creates the end mark by class name through the registry it is given. A local
    // registry lets the test supply its own motion under that name.
    platform::ClassRegistry registry;
    const platform::ClassInfo endInfo{
        "CSMEndOfOperation", 1, []() -> platform::Object* {
            return new CTestListMotion(COperationList::MOTION_END_OF_OPERATION, 0);
        }};
    registry.Register(endInfo);
    COperationList list;
    list.InsertOperation(Motion(COperationList::MOTION_START_OF_OPERATION), 9999);
    list.InsertOperation(Motion(14), 9999);
    list.AddEndOfOperationIfOpen(&registry);
    ASSERT_EQ(list.GetSequence().size(), 3u);
    EXPECT_EQ(list.GetLastOperation()->GetMotionType(), COperationList::MOTION_END_OF_OPERATION);
    // The end mark just added has closed the block, so a second call must add nothing.
    list.AddEndOfOperationIfOpen(&registry);
    EXPECT_EQ(list.GetSequence().size(), 3u);
}

TEST(OperationListTools, UseCountsAndDeletion)
{
    using namespace detail_operationListTest;
    COperationList list;
    CToolData* tool = NewTool();
    EXPECT_EQ(list.AddTool(tool), 1);
    // Adding the same pointer again returns the number it already has, and the next new tool still
    // gets 2.
    EXPECT_EQ(list.AddTool(tool), 1);  // the same object is not added twice
    EXPECT_EQ(tool->iToolHand, 1);
    CToolData* other = NewTool();
    EXPECT_EQ(list.AddTool(other), 2);

    // Inserting an operation with tool number 1 raises that tool's use count, and deleting the
    // operation lowers it again.
    const int id = list.InsertOperation(Op(20171, 1), 9999);
    EXPECT_EQ(tool->GetUseCount(), 1);
    // A tool in use is refused with 0, and so is an unknown number.
    EXPECT_EQ(list.DeleteTool(1), 0);
    EXPECT_EQ(list.DeleteTool(9), 0);
    list.DeleteOperation(id);
    EXPECT_EQ(tool->GetUseCount(), 0);
    EXPECT_EQ(list.DeleteTool(1), 1);
    EXPECT_EQ(list.FindTool(1), nullptr);
    // Removing tool 1 does not renumber tool 2, since operations refer to tools by number.
    EXPECT_EQ(list.FindTool(2), other);
}

TEST(OperationListTools, RecountStartsFromZero)
{
    using namespace detail_operationListTest;
    COperationList list;
    CToolData* tool = NewTool();
    list.AddTool(tool);
    list.InsertOperation(Op(20171, 1), 9999);
    list.InsertOperation(Motion(COperationList::MOTION_TOOL, 1), 9999);
    const int loaded = 5;  // a count the tool list came with
    // Overwrites the count that the two insertions produced. The recount must give 2, for the
    // operation and the tool motion, and not 5 + 2; repeating it must not add up to 4.
    tool->SetUseCount(&loaded);
    list.RecountToolUses();
    EXPECT_EQ(tool->GetUseCount(), 2);
    list.RecountToolUses();
    EXPECT_EQ(tool->GetUseCount(), 2);
}

TEST(OperationListTools, ToolInEffectAndReplacement)
{
    using namespace detail_operationListTest;
    // Records the messages for the length of the test so that the text of the last one can be
    // checked.
    platform::ScopedRecordingMessages messages;
    COperationList list;
    CToolData* first = NewTool();
    CToolData* second = NewTool();
    list.AddTool(first);
    list.AddTool(second);
    list.InsertOperation(Op(20171, 1), 9999);                        // 1
    list.InsertOperation(Motion(COperationList::MOTION_TOOL, 2), 9999);  // 2
    list.InsertOperation(Motion(14), 9999);                          // 3
    // Id 0 asks for the tool at the end of the list, and the tool motion 2 already counts for
    // itself. For the first item the answer is null although it carries tool 1, so callers must be
    // ready for null.
    EXPECT_EQ(list.GetToolAtOperation(0), second);
    EXPECT_EQ(list.GetToolAtOperation(2), second);
    EXPECT_EQ(list.GetToolAtOperation(1), nullptr);
    // Motion 3 names no tool of its own and takes the one set by motion 2.
    EXPECT_EQ(list.GetToolOfOperation(3, nullptr), second);
    // Tool 2 is in effect at the end of the list, so asking for it needs no change, while tool 1
    // does.
    EXPECT_EQ(list.IsToolChangeNeeded(2, 9999, nullptr), 0);
    EXPECT_EQ(list.IsToolChangeNeeded(1, 9999, nullptr), 1);
    EXPECT_EQ(list.GetFirstTool(), first);
    EXPECT_EQ(list.GetNextTool(list.FindOperation(1)), second);
    EXPECT_EQ(list.FindLastOperationOfType(20171, 1), list.FindOperation(1));
    EXPECT_EQ(list.FindLastOperationOfType(20171, 2), nullptr);

    auto replacement = std::unique_ptr<CToolData>(NewTool());
    // ReplaceTool finds the old tool by this number, so it must be set before the call.
    replacement->nToolNumber = 1;
    // The address is kept because the move empties the unique_ptr.
    CToolData* replaced = replacement.get();
    list.ReplaceTool(std::move(replacement));
    EXPECT_EQ(list.FindTool(1), replaced);
    // The new object has to show the use by operation 1, or the list could take it for unused and
    // let it be deleted.
    EXPECT_EQ(replaced->GetUseCount(), 1);
    auto stray = std::unique_ptr<CToolData>(NewTool());
    // No tool has number 8, so the call only leaves a message.
    stray->nToolNumber = 8;
    list.ReplaceTool(std::move(stray));
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_EQ(messages->last()->text, "Old tool not found in tool list");
}

TEST(OperationListQueries, FeedAndSpindleSpeedSpecified)
{
    using namespace detail_operationListTest;
    COperationList empty;
    EXPECT_EQ(empty.IsFeedRateSpecified(), 0);
    EXPECT_EQ(empty.IsSpindleSpeedSpecified(), 0);

    COperationList list;
    // Feed motions with a feed of 0.0 do not count as a feed rate, whereas the mere presence of a
    // spindle speed motion is enough for the speed.
    list.InsertOperation(Motion(COperationList::MOTION_FEED, 0, 0.0), 9999);
    list.InsertOperation(Motion(COperationList::MOTION_FEED_RATE), 9999);
    list.InsertOperation(Motion(COperationList::MOTION_SPINDLE_SPEED), 9999);
    EXPECT_EQ(list.IsFeedRateSpecified(), 0);
    EXPECT_EQ(list.IsSpindleSpeedSpecified(), 1);

    COperationList own;
    // A motion of another type counts too once it carries a feed of its own.
    own.InsertOperation(Motion(COperationList::MOTION_CIRCULAR, 0, 0.3), 9999);
    EXPECT_EQ(own.IsFeedRateSpecified(), 1);
}

TEST(OperationListArchive, RoundTripByteForByte)
{
    using namespace detail_operationListTest;
    RegisterMachiningFrameworkClasses();
    COperationList list;
    list.InsertOperation(Op(20171, 1), 9999);
    list.InsertOperation(Motion(13, 0, 0.2), 9999);
    list.InsertOperation(Op(20178, 2), 9999);
    list.InsertOperation(Op(20171, 1), 9999);
    // Leaves a gap, so the ids are 1, 2, 4 and the next is 5. The archive must keep both the gap
    // and the counter, so that an id is not given out twice.
    list.DeleteOperation(3);
    static_cast<CMachiningData*>(list.FindOperation(1))->SetName("Rough");

    platform::Archive ar;
    list.Serialize(ar);
    ASSERT_TRUE(ar.Ok());
    // The tail: next sequence id, next tool number, next subprogram id.
    const auto& bytes = ar.GetBuffer();
    ASSERT_GE(bytes.size(), 12u);
    // Three 32-bit integers, low byte first: 5, 1 and 1. The next tool number is still 1 because
    // no tool was added, although the operations name tools 1 and 2.
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 12, bytes.end()),
              (std::vector<unsigned char>{5, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));

    platform::Archive in(bytes);
    COperationList back;
    back.Serialize(in);
    ASSERT_TRUE(in.Ok()) << in.GetStatus() << " at " << in.GetPosition() << " of " << bytes.size();
    EXPECT_EQ(Ids(back), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(back.GetNextSequenceId(), 5);
    EXPECT_EQ(back.FindOperation(1)->GetName(), "Rough");
    EXPECT_EQ(static_cast<CMachiningData*>(back.FindOperation(4))->GetOperationType(), 20171);
    platform::Archive again;
    back.Serialize(again);
    // Storing the loaded list again and comparing all bytes also covers fields that are not
    // checked one by one above.
    EXPECT_EQ(again.GetBuffer(), bytes);

    // A damaged copy leaves the list as it was.
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 20);
    // The cut takes the 12-byte tail and eight bytes before it, so the load cannot complete.
    platform::Archive damaged(cut);
    COperationList untouched;
    untouched.Serialize(damaged);
    EXPECT_TRUE(damaged.Failed());
    EXPECT_TRUE(untouched.GetSequence().empty());
    // A failed load must not move the counter either; 1 is the value of a new list.
    EXPECT_EQ(untouched.GetNextSequenceId(), 1);
}

TEST(OperationListBroadcasts, DisplayFlagAndLocations)
{
    using namespace detail_operationListTest;
    COperationList list;
    // An empty list also answers 1, so the result does not say whether an operation was reached.
    EXPECT_EQ(list.SetDisplayFlag(3), 1);
    list.InsertOperation(Op(), 9999);
    list.InsertOperation(Motion(14), 9999);
    EXPECT_EQ(list.SetDisplayFlag(7), 1);
    auto* op = static_cast<CMachiningData*>(list.FindOperation(1));
    EXPECT_EQ(op->GetDisplayFlag(), 7);
    // Both lists contain the operation's id 1, but only the one with 7 matches: the display flag
    // is what is looked up.
    EXPECT_EQ(op->IsInIdList({1, 7}), 1);
    EXPECT_EQ(op->IsInIdList({1, 2}), 0);

    CWorkSetUp setUp;
    auto location = std::make_unique<CMachiningLocations>();
    location->m_strName = "XY";
    location->m_nAddToNewOperations = 1;
    const int id = setUp.m_machiningLocations.Add(std::move(location));
    // The second id belongs to no location in the set-up and must be skipped, so the operation
    // ends up with one entry.
    list.AddSelectedLocations(setUp, {id, id + 10});
    ASSERT_EQ(op->GetMachiningLocationIds().size(), 1u);
    EXPECT_EQ(op->GetMachiningLocationIds()[0]->m_nLocationId, id);
}

// The location sheet warns that a deleted location "will be removed from
// all operations": every operation must lose it, and only it.
TEST(OperationListBroadcasts, DeletedLocationsLeaveEveryOperation)
{
    using namespace detail_operationListTest;
    COperationList list;
    list.InsertOperation(Op(), 9999);
    list.InsertOperation(Motion(14), 9999);
    list.InsertOperation(Op(), 9999);
    list.InsertOperation(Op(), 9999);
    // The motion took id 2, so the three operations are 1, 3 and 4. The casts are unchecked and
    // hold only because these ids are operations.
    auto* first = static_cast<CMachiningData*>(list.FindOperation(1));
    auto* second = static_cast<CMachiningData*>(list.FindOperation(3));
    auto* third = static_cast<CMachiningData*>(list.FindOperation(4));
    // Location 4 is listed twice to show that both entries go, not just the first one found.
    first->SetMachiningLocationIds({4, 7, 4});
    second->SetMachiningLocationIds({7});
    third->SetMachiningLocationIds({5});
    // Starting from 0 makes it visible that only an operation that loses a location gets its state
    // changed.
    first->SetValidationState(0);
    third->SetValidationState(0);
    list.SetModified(0);

    // The result counts changed operations, not removed entries: the first loses two entries and
    // counts once, and 9 matches nothing.
    EXPECT_EQ(list.RemoveMachiningLocations({4, 9}), 1);
    ASSERT_EQ(first->GetMachiningLocationIds().size(), 1u);
    EXPECT_EQ(first->GetMachiningLocationIds()[0]->m_nLocationId, 7);
    EXPECT_EQ(first->GetValidationState(), 1);  // its location records must go too
    EXPECT_EQ(third->GetValidationState(), 0);
    EXPECT_EQ(list.IsModified(), 1);

    // Location 7 is left in the first two operations, which gives 2; the third keeps its 5.
    EXPECT_EQ(list.RemoveMachiningLocations({7}), 2);
    EXPECT_TRUE(first->GetMachiningLocationIds().empty());
    EXPECT_TRUE(second->GetMachiningLocationIds().empty());
    ASSERT_EQ(third->GetMachiningLocationIds().size(), 1u);

    // With nothing left to remove, the list must not be marked as modified.
    list.SetModified(0);
    EXPECT_EQ(list.RemoveMachiningLocations({7}), 0);
    EXPECT_EQ(list.IsModified(), 0);
}

TEST(OperationListBroadcasts, CuttingDataOfThePowerGraph)
{
    using namespace detail_operationListTest;
    COperationList list;
    auto* drill = new CToolDrill;
    drill->dDiameter = 8.0;
    drill->dNoseAngle = 118.0;
    list.AddTool(drill);
    auto* chamfer = new CToolChamferMill;
    chamfer->dChamferAngle = 90.0;
    list.AddTool(chamfer);
    list.InsertOperation(Op(20082, 1), 9999);
    list.InsertOperation(Op(20082, 2), 9999);
    // Tool number 0 finds no tool, so the graph values of this operation must stay at zero and not
    // take over those of the operation before.
    list.InsertOperation(Op(20082, 0), 9999);
    CCuttingDataRecord record;
    // One record serves all operations, with its values set from the tool of each in turn, while
    // 2.5 stays in it as the document value.
    list.PrepareCuttingData(record, 2.5);
    EXPECT_DOUBLE_EQ(record.documentValue, 2.5);
    // The test operation adds value1 and value2, so 98 fits the diameter 8 plus 90. The nose angle
    // 118 arrives separately as value3.
    EXPECT_DOUBLE_EQ(list.FindOperation(1)->GetGraphValueA(), 98.0);
    EXPECT_DOUBLE_EQ(list.FindOperation(1)->GetGraphValueB(), 118.0);
    EXPECT_DOUBLE_EQ(list.FindOperation(2)->GetGraphValueA(), 45.0 + 90.0);
    EXPECT_DOUBLE_EQ(list.FindOperation(3)->GetGraphValueA(), 0.0);  // no tool: untouched
}

namespace detail_operationListTest {
// A subprogram of motions as the operation list sees it.
class TestSubProgram : public CSubProgramEntry {
public:
    // The answers are fixed at construction: first tool number, then whether there is a feed rate
    // and a spindle speed.
    TestSubProgram(int firstTool, int feed, int speed)
        : m_firstTool(firstTool), m_feed(feed), m_speed(speed)
    {
    }
    int GetSubProgramId() const override { return m_id; }
    void SetSubProgramId(int id) override { m_id = id; }
    int GetKind() const override { return KIND_MOTIONS; }
    // Only counts the calls, so the test can tell that the list passed the request on exactly
    // once.
    void ClearOutputMarks() override { ++cleared; }
    int GetFirstToolNumber() const override { return m_firstTool; }
    int HasFeedRate() const override { return m_feed; }
    int HasSpindleSpeed() const override { return m_speed; }
    int cleared = 0;

private:
    // Stays -1 until the list assigns an id through SetSubProgramId.
    int m_id = -1;
    int m_firstTool;
    int m_feed;
    int m_speed;
};
}  // namespace detail_operationListTest

TEST(OperationListSubprograms, CallsAnswerForTheirSubprogram)
{
    using namespace detail_operationListTest;
    COperationList list;
    list.AddTool(NewTool());
    list.AddTool(NewTool());
    // This subprogram starts with tool 2 and has a feed rate but no spindle speed, so each answer
    // below can be traced to it.
    auto sub = std::make_unique<TestSubProgram>(2, 1, 0);
    // AddSubProgram takes ownership, so this pointer is usable only while the list holds the
    // subprogram.
    TestSubProgram* subprogram = sub.get();
    EXPECT_EQ(list.AddSubProgram(std::move(sub)), 1);
    EXPECT_EQ(list.AddSubProgram(std::make_unique<TestSubProgram>(0, 0, 0)), 2);
    EXPECT_EQ(list.FindSubProgram(1), subprogram);
    EXPECT_EQ(list.FindSubProgram(3), nullptr);

    // The number of a call motion is the id of the subprogram it calls, here 1.
    list.InsertOperation(Motion(COperationList::MOTION_SUBPROGRAM_CALL, 1), 9999);
    // The call has no tool of its own, so the answer is the subprogram's first tool. Feed and
    // spindle speed below are answered through the call in the same way.
    EXPECT_EQ(list.GetFirstTool(), list.FindTool(2));
    EXPECT_EQ(list.GetToolAtOperation(0), list.FindTool(2));
    EXPECT_EQ(list.IsFeedRateSpecified(), 1);
    EXPECT_EQ(list.IsSpindleSpeedSpecified(), 0);

    // An operation before the call takes its place in the walk from the end.
    list.InsertOperation(Op(20171, 1), 1);
    // The new operation has id 2 but stands before call 1. Its tool 1 now wins over the
    // subprogram's tool 2, although the call is still the last item.
    EXPECT_EQ(list.GetToolAtOperation(0), list.FindTool(1));

    list.ClearSubProgramMarks();
    EXPECT_EQ(subprogram->cleared, 1);
}
