// Undo and redo of the drawing: creation, erasure (with the neighbours an
// undercut gives back), transforms that swap ids, edits in place, layer
// changes, and a redo list that never outlives a new command.
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CUndoRecord.h"

#include <gtest/gtest.h>

#include <memory>

#include "DrawingTestSupport.h"
#include "geometry/entities/CTavLine.h"

namespace undo_test {

using drawing_test::P;

constexpr int kLinePointPoint = 20041;
constexpr int kErase = 20071;
constexpr int kMove = 20075;
constexpr int kTrim = 20073;
constexpr int kModify = 20124;

class Undo : public ::testing::Test {
protected:
    void SetUp() override { list.ResetLayers(); }

    CTavLine* Draw(double x1, double y1, double x2, double y2)
    {
        return list.AddLineOnLayer(P(x1, y1), P(x2, y2), kLinePointPoint, 1, 0);
    }

    CEntityList list;
};

TEST_F(Undo, DrawUndoRedoUsesOneRecord)
{
    CTavLine* line = Draw(0, 0, 10, 0);
    ASSERT_EQ(list.GetUndoCount(), 1);
    list.Undo(nullptr);
    EXPECT_EQ(line->IsDeleted(), 1);
    EXPECT_EQ(list.NeedsRebuild(), 1);
    EXPECT_EQ(list.GetRedoCount(), 1);
    list.Redo(nullptr);
    EXPECT_EQ(line->IsDeleted(), 0);
    EXPECT_EQ(list.GetUndoCount(), 1);
    EXPECT_EQ(list.GetRedoCount(), 0);
}

TEST_F(Undo, EmptyListsOnlyMarkTheDisplayList)
{
    list.Undo(nullptr);
    EXPECT_EQ(list.NeedsRebuild(), 1);
    list.Redo(nullptr);
    EXPECT_EQ(list.GetUndoCount(), 0);
}

TEST_F(Undo, EraseTwoUndoRedo)
{
    CTavLine* a = Draw(0, 0, 10, 0);
    CTavLine* b = Draw(0, 5, 10, 5);
    list.GetPickList() = {a, b};
    a->SetSelected(1);
    b->SetSelected(1);
    EXPECT_EQ(list.EraseSelected(kErase), 0);
    EXPECT_EQ(a->IsDeleted(), 1);
    EXPECT_EQ(b->IsDeleted(), 1);
    EXPECT_EQ(list.GetPickCount(), 0);
    list.Undo(nullptr);
    EXPECT_EQ(a->IsDeleted() + b->IsDeleted(), 0);
    list.Redo(nullptr);
    EXPECT_EQ(a->IsDeleted() + b->IsDeleted(), 2);
}

// A new command starts a new history branch: the old redo steps are gone.
TEST_F(Undo, NewRecordEmptiesTheRedoList)
{
    CTavLine* first = Draw(0, 0, 10, 0);
    list.Undo(nullptr);
    CTavLine* second = Draw(0, 5, 10, 5);
    EXPECT_EQ(list.GetRedoCount(), 0);
    list.Redo(nullptr);
    EXPECT_EQ(first->IsDeleted(), 1) << "the undone line stays undone";
    EXPECT_EQ(second->IsDeleted(), 0);
}

// Move keeps the id that machining refers to on the live entity.
TEST_F(Undo, MoveSwapsIdsBackAndForth)
{
    CTavLine* original = Draw(0, 0, 10, 0);
    const int usedId = original->GetId();
    original->AddRef();
    std::unique_ptr<CTavEntity> moved = original->Clone();
    moved->Move(0, 5);
    CTavEntity* copy = list.Append(std::move(moved));
    copy->SetRefCount(0);
    const int keptId = static_cast<int>(list.GetNextId());
    list.SetNextId(list.GetNextId() + 1);
    CUndoRecord* record = list.BeginUndo(kMove);
    original->SetId(keptId);
    original->SetDeleted(1);
    copy->SetId(usedId);
    copy->SetDeleted(0);
    record->CreatePointList(usedId, P(0, 0), P(0, 0), keptId);

    std::vector<unsigned> affected;
    list.Undo(&affected);
    EXPECT_EQ(original->GetId(), usedId);
    EXPECT_EQ(original->IsDeleted(), 0);
    EXPECT_EQ(copy->GetId(), keptId);
    EXPECT_EQ(copy->IsDeleted(), 1);
    EXPECT_EQ(list.FindById(usedId), original);
    list.Redo(&affected);
    EXPECT_EQ(list.FindById(usedId), copy);
    EXPECT_EQ(copy->IsDeleted(), 0);
    EXPECT_EQ(original->IsDeleted(), 1);
}

TEST_F(Undo, TrimRestoresTheOriginal)
{
    CTavLine* original = Draw(0, 0, 10, 0);
    CTavLine* piece = list.AddLineOnLayer(P(0, 0), P(6, 0), 0, 0, 0);
    CUndoRecord* record = list.BeginUndo(kTrim);
    record->AddId(original, 1);
    record->AddId2(piece, 0);
    list.Undo(nullptr);
    EXPECT_EQ(original->IsDeleted(), 0);
    EXPECT_EQ(piece->IsDeleted(), 1);
    list.Redo(nullptr);
    EXPECT_EQ(original->IsDeleted(), 1);
    EXPECT_EQ(piece->IsDeleted(), 0);
}

TEST_F(Undo, ModifyPutsSavedLineEndsBack)
{
    CTavLine* line = Draw(0, 0, 10, 0);
    CUndoRecord* record = list.BeginUndo(kModify);
    record->CreatePointList(line->GetId(), P(10, 0), P(12, 3), 2);
    line->SetPoint(2, 12, 3, 0);
    list.Undo(nullptr);
    EXPECT_DOUBLE_EQ(line->EndPoint().x, 10);
    EXPECT_DOUBLE_EQ(line->EndPoint().y, 0);
    list.Redo(nullptr);
    EXPECT_DOUBLE_EQ(line->EndPoint().x, 12);
    EXPECT_DOUBLE_EQ(line->EndPoint().y, 3);
}

// Entities of a deleted layer are gone for good; their records skip them
// and the rest of the history still works.
TEST_F(Undo, LayerChangesKeepTheHistoryUsable)
{
    const int extra = list.AddLayer("Extra", 1, 1, 0x00FF00, 0, 1, 0xFF0000);
    CTavLine* onExtra = Draw(0, 0, 10, 0);
    EXPECT_EQ(onExtra->GetLayerId(), extra);
    EXPECT_EQ(onExtra->GetColor(), 0x00FF00u);
    list.SetCurrentLayer(CEntityList::LAYER_CONSTRUCTION);
    CTavLine* onConstruction = Draw(0, 5, 10, 5);
    const int extraId = onExtra->GetId();
    list.DeleteLayer(extra);
    EXPECT_EQ(list.FindById(extraId), nullptr);
    list.Undo(nullptr);
    EXPECT_EQ(onConstruction->IsDeleted(), 1);
    list.Undo(nullptr);  // the line of the deleted layer: nothing left to flip
    EXPECT_EQ(list.GetRedoCount(), 2);
    list.Redo(nullptr);
    list.Redo(nullptr);
    EXPECT_EQ(onConstruction->IsDeleted(), 0);
    EXPECT_EQ(list.GetUndoCount(), 2);
}

// An erased single undercut gives its corner back to the two lines; undo
// must take the lines back to where the undercut had cut them.
TEST_F(Undo, ErasedUndercutNeighboursComeBackOnUndo)
{
    CTavLine* down = Draw(10, 0, 10, 3);  // a: cut back from (10, 5)
    CTavLine* along = Draw(0, 5, 8, 5);   // b: cut back from (10, 5)
    auto undercut = std::make_unique<drawing_test::FakeUndercut>(P(8, 5), P(10, 3));
    undercut->links[0] = down->GetId();
    undercut->links[1] = along->GetId();
    undercut->cornerCase = 3;
    auto* cut = undercut.get();
    list.AddEntityOnLayer(std::move(undercut), 0, 0, 0, 0);
    cut->SetSelected(1);
    list.GetPickList() = {cut};

    list.EraseSelected(kErase);
    EXPECT_EQ(cut->IsDeleted(), 1);
    EXPECT_DOUBLE_EQ(along->EndPoint().x, 10);
    EXPECT_DOUBLE_EQ(down->EndPoint().y, 5);

    list.Undo(nullptr);
    EXPECT_EQ(cut->IsDeleted(), 0);
    EXPECT_DOUBLE_EQ(along->EndPoint().x, 8);
    EXPECT_DOUBLE_EQ(down->EndPoint().y, 3);
    EXPECT_DOUBLE_EQ(down->StartPoint().y, 0);
    list.Redo(nullptr);
    EXPECT_EQ(cut->IsDeleted(), 1);
    EXPECT_DOUBLE_EQ(along->EndPoint().x, 10);
    EXPECT_DOUBLE_EQ(down->EndPoint().y, 5);
}

// a runs down from (10, 3) to (10, 0), b left from (8, 5) to (0, 5); the
// corner case picks which end of each moves to the corner (10, 5).
TEST(RestoreCornerLines, CornerCases)
{
    struct Case {
        int corner;
        int bIndex;  // x of b that becomes 10
        int aIndex;  // y of a that becomes 5
    };
    for (const Case& c : {Case{0, 3, 4}, Case{1, 0, 4}, Case{2, 3, 1}, Case{3, 0, 1}}) {
        double a[6] = {10, 3, 0, 10, 0, 0};
        double b[6] = {8, 5, 0, 0, 5, 0};
        EXPECT_EQ(RestoreCornerLines(a, b, c.corner), 1);
        EXPECT_DOUBLE_EQ(b[c.bIndex], 10) << c.corner;
        EXPECT_DOUBLE_EQ(a[c.aIndex], 5) << c.corner;
        EXPECT_DOUBLE_EQ(b[3 - c.bIndex], c.bIndex == 0 ? 0 : 8) << c.corner;
    }
    double a[6] = {10, 3, 0, 10, 0, 0};
    double b[6] = {8, 5, 0, 0, 5, 0};
    RestoreCornerLines(a, b, 4);
    EXPECT_DOUBLE_EQ(a[1], 3);
    EXPECT_DOUBLE_EQ(b[0], 8);
}

TEST_F(Undo, ErasedDoubleUndercutSwapsItsLinkedEntities)
{
    CTavLine* first = Draw(0, 0, 1, 0);
    CTavLine* second = Draw(1, 0, 2, 0);
    CTavLine* hidden = Draw(0, 0, 2, 0);
    hidden->SetDeleted(1);
    auto undercut = std::make_unique<drawing_test::FakeUndercut>(P(0, 0), P(2, 0));
    undercut->family = 2;
    undercut->fields[0] = 1;
    undercut->links[0] = first->GetId();
    undercut->links[1] = second->GetId();
    undercut->links[2] = hidden->GetId();
    auto* cut = undercut.get();
    list.AddEntityOnLayer(std::move(undercut), 0, 0, 0, 0);
    cut->SetSelected(1);
    list.GetPickList() = {cut};
    list.EraseSelected(kErase);
    EXPECT_EQ(first->IsDeleted() + second->IsDeleted(), 2);
    EXPECT_EQ(hidden->IsDeleted(), 0);
    list.Undo(nullptr);
    EXPECT_EQ(first->IsDeleted() + second->IsDeleted(), 0);
    EXPECT_EQ(hidden->IsDeleted(), 1);
    EXPECT_EQ(cut->IsDeleted(), 0);
}

// Define blank replaces the blank and its reserved copy; both copies carry
// the reserved id, and undo must bring back the old one, not erase it.
TEST_F(Undo, DefineBlankUndoTellsTheTwoReservedCopiesApart)
{
    constexpr int kDefineBlank = 20116;
    constexpr int kReserved = 99999;
    auto oldCopy = std::make_unique<CTavLine>(P(0, 0), P(10, 0));
    oldCopy->SetId(kReserved);
    CTavEntity* oldEntity = list.Append(std::move(oldCopy));
    auto newCopy = std::make_unique<CTavLine>(P(0, 5), P(10, 5));
    newCopy->SetId(kReserved);

    CUndoRecord* record = list.BeginUndo(kDefineBlank);
    record->AddId(oldEntity, 1);
    CTavEntity* newEntity = list.Append(std::move(newCopy));
    record->AddId2(newEntity, 0);

    list.Undo(nullptr);
    EXPECT_EQ(oldEntity->IsDeleted(), 0);
    EXPECT_NE(newEntity->IsDeleted(), 0);
    list.Redo(nullptr);
    EXPECT_NE(oldEntity->IsDeleted(), 0);
    EXPECT_EQ(newEntity->IsDeleted(), 0);
}

}  // namespace undo_test

namespace undo_test {

TEST_F(Undo, GrooveRecordsReplayInsideTheContour)
{
    auto contour = std::make_unique<drawing_test::FakeHolder>(ENTITY_CONTOUR);
    CEntityList& members = contour->members;
    const int oldId = members.AddLine(P(0, 0), P(10, 0));
    const int newId = members.AddLine(P(0, 0), P(5, 0));
    members.FindById(oldId)->SetDeleted(1);
    const int contourId = list.AddEntityOnLayer(std::move(contour), 0, 0, 0, 0);
    CUndoRecord* record = list.BeginUndo(20265);
    record->CreateIdRecord(contourId);
    // The member ids live in the contour's own list, not in the drawing.
    record->AddId(members.FindById(oldId), 1, 1);
    record->AddId2(members.FindById(newId), 0, 1);
    list.Undo(nullptr);
    EXPECT_EQ(members.FindById(oldId)->IsDeleted(), 0);
    EXPECT_EQ(members.FindById(newId)->IsDeleted(), 1);
    list.Redo(nullptr);
    EXPECT_EQ(members.FindById(oldId)->IsDeleted(), 1);
    EXPECT_EQ(members.FindById(newId)->IsDeleted(), 0);
}

TEST_F(Undo, UnknownCommandsReplayNothing)
{
    CTavLine* line = Draw(0, 0, 1, 0);
    CUndoRecord* record = list.BeginUndo(12345);
    record->AddId(line, 0);
    list.Undo(nullptr);
    EXPECT_EQ(line->IsDeleted(), 0);
    EXPECT_EQ(list.GetRedoCount(), 1);
}

}  // namespace undo_test
