// The job's one regeneration walk: a job read back generates nothing again
// that is valid; an edited operation is generated again with every
// operation behind it and none in front; each operation starts from the
// stock the one before it leaves, handed over by the walk and not through
// the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ReferenceJobs.h"
#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "job/JobToolpaths.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/framework/operations/OperationToolpathTrace.h"
#include "machining/motions/CSMComments.h"
#include "machining/motions/CSMEndOfOperation.h"
#include "machining/motions/CSMStartOfOperation.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "tools/model/CToolData.h"
#include "platform/base/MessageService.h"

namespace detail_JobRegeneration_test {

// A turned, grooved, threaded and parted shaft as the program leaves it on
// disk, read back into a job of its own.
class JobRegeneration : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterJobClasses();
        SetGeometryTolerance(0.001);
        CJob built;
        referencejobs::JobTarget target{built.Drawing(), built.WorkSetUp(), built.Operations()};
        referencejobs::BuildReferenceJobInto(referencejobs::TurnedShaftJob(), target);
        std::unique_ptr<CTavEntity> stock = built.Drawing().GetBlankContour()->Clone();
        stock->SetId(CEntityList::RESERVED_BLANK_ID);
        built.Drawing().Append(std::move(stock));
        ASSERT_EQ(referencejobs::PrepareForNCOutput(target), 1);
        const std::string path = (dir_.path() / "shaft.tav").string();
        ASSERT_EQ(built.WriteJobFile(path).status, JobFileResult::OK);
        ASSERT_EQ(job_.ReadJobFile(path).status, JobFileResult::OK);
        for (const auto& item : job_.Operations().GetSequence()) {
            if (auto* operation = dynamic_cast<CMachiningData*>(item.get());
                operation != nullptr && item->GetKind() == CMachiningBase::KIND_OPERATION)
                operations_.push_back(operation);
        }
        ASSERT_GE(operations_.size(), 4u);
    }

    std::vector<std::string> Traces() const
    {
        std::vector<std::string> traces;
        for (const CMachiningData* operation : operations_)
            traces.push_back(TraceOperationToolpaths(*operation));
        return traces;
    }

    std::vector<int> IdsFrom(std::size_t first) const
    {
        std::vector<int> ids;
        for (std::size_t i = first; i < operations_.size(); ++i)
            ids.push_back(operations_[i]->GetId());
        return ids;
    }

    tavotest::TempDir dir_;
    platform::ScopedRecordingMessages messages_;
    CJob job_;
    std::vector<CMachiningData*> operations_;
};

TEST_F(JobRegeneration, AJobReadBackGeneratesNothingAgainThatIsValid)
{
    for (const CMachiningData* operation : operations_)
        EXPECT_EQ(operation->GetValidationState(), 0) << operation->GetName();
    const std::vector<std::string> before = Traces();
    for (int upTo : {0, static_cast<int>(COperationList::APPEND), operations_.back()->GetId()}) {
        const RegenerationResult result = job_.RegenerateUpTo(upTo);
        EXPECT_TRUE(result.ok);
        EXPECT_TRUE(result.regenerated.empty()) << "up to " << upTo;
    }
    EXPECT_EQ(Traces(), before);
}

// An edit leaves its operation marked (as the commit of a redefinition
// does for the operations behind it); the walk, whether it runs to the end
// or from the edited item, generates that one and those behind it.
TEST_F(JobRegeneration, AnEditedOperationIsGeneratedAgainWithThoseBehindItOnly)
{
    const std::vector<std::string> before = Traces();
    for (std::size_t k = 0; k < operations_.size(); ++k) {
        SCOPED_TRACE(operations_[k]->GetName());
        operations_[k]->SetValidationState(1);
        const RegenerationResult marked = job_.RegenerateUpTo(0);
        EXPECT_TRUE(marked.ok);
        EXPECT_EQ(marked.regenerated, IdsFrom(k));
        const RegenerationResult from = job_.RegenerateFrom(operations_[k]->GetId());
        EXPECT_TRUE(from.ok);
        EXPECT_EQ(from.regenerated, IdsFrom(k));
        // The same values on the same stock give the same toolpaths.
        EXPECT_EQ(Traces(), before);
    }
}

// A walk that ends in front of an item leaves the operations behind it
// marked as they were, for the next walk to take.
TEST_F(JobRegeneration, AWalkUpToAnItemLeavesTheOperationsBehindItMarked)
{
    const std::size_t k = 1;
    operations_[k]->SetValidationState(1);
    const int stop = operations_[k + 2]->GetId();
    EXPECT_EQ(job_.RegenerateUpTo(stop).regenerated,
              (std::vector<int>{operations_[k]->GetId(), operations_[k + 1]->GetId()}));
    EXPECT_EQ(operations_[k]->GetValidationState(), 0);
    EXPECT_EQ(job_.RegenerateUpTo(stop).regenerated, std::vector<int>{});
}

// The stock in front of each operation is the shape the operation before it
// leaves, the user's blank in front of the first; the walk never writes the
// drawing's blank, so an operation generated alone after the walk starts
// from the stock it is handed.
TEST_F(JobRegeneration, EachOperationStartsFromTheStockTheOneBeforeLeaves)
{
    const CContour* user = dynamic_cast<const CContour*>(job_.Drawing().GetReservedBlank());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(job_.StockBefore(operations_.front()->GetId()), user);
    for (std::size_t k = 1; k < operations_.size(); ++k)
        EXPECT_EQ(job_.StockBefore(operations_[k]->GetId()), &operations_[k - 1]->GetContour());
    EXPECT_EQ(job_.StockBefore(COperationList::APPEND), &operations_.back()->GetContour());

    // A drawing's blank changed behind the job's back does not reach the
    // operations: they take the stock from the walk.
    auto* shown = dynamic_cast<CContour*>(job_.Drawing().GetBlankContour());
    ASSERT_NE(shown, nullptr);
    const std::vector<std::string> before = Traces();
    shown->RemoveAllMembers();
    EXPECT_TRUE(job_.RegenerateFrom(operations_.front()->GetId()).ok);
    EXPECT_EQ(Traces(), before);

    // The drawing's blank shows the stock at an item when asked, and the
    // user's blank stays in its reserved copy.
    EXPECT_TRUE(job_.ShowStockBefore(operations_[2]->GetId()));
    EXPECT_EQ(shown->IsEqual(operations_[1]->GetContour()), 1);
    EXPECT_FALSE(job_.ShowStockBefore(operations_[2]->GetId()));
    EXPECT_TRUE(job_.ShowStockBefore(operations_.front()->GetId()));
    EXPECT_EQ(shown->IsEqual(*user), 1);
}

// An operation that cannot be generated any more keeps no toolpath and
// stays marked; the stock passes it unchanged and the walk goes on, except
// for the NC output, which ends there.
TEST_F(JobRegeneration, AFailedOperationStaysMarkedAndTheWalkGoesOn)
{
    CMachiningData& failing = *operations_[1];
    const int tool = failing.GetToolNumber();
    failing.AssignToolNumber(9876);  // no such tool in the job
    failing.SetValidationState(1);
    const RegenerationResult result = job_.RegenerateUpTo(0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.regenerated, IdsFrom(1));
    EXPECT_EQ(failing.GetValidationState(), 1);
    EXPECT_TRUE(failing.GetMainList().IsEmpty());
    EXPECT_EQ(operations_[2]->GetValidationState(), 0);
    EXPECT_EQ(GenerateOperationsForNCOutput(job_.Operations(), job_.WorkSetUp(), job_.Drawing()), 0);

    failing.AssignToolNumber(tool);
    EXPECT_EQ(job_.RegenerateUpTo(0).regenerated, IdsFrom(1));
    EXPECT_EQ(failing.GetValidationState(), 0);
    EXPECT_FALSE(failing.GetMainList().IsEmpty());
}

}  // namespace detail_JobRegeneration_test

namespace detail_JobRegeneration_test {

struct SequenceItem {
    int id;
    std::string name;
    int tool;
    bool operator==(const SequenceItem& o) const { return id == o.id && name == o.name && tool == o.tool; }
};

std::vector<SequenceItem> Items(const CJob& job)
{
    std::vector<SequenceItem> items;
    for (const auto& item : job.Operations().GetSequence())
        items.push_back({item->GetId(), item->GetName(), item->GetToolNumber()});
    return items;
}

// Every step on the sequence is told to the listeners, leaves every
// operation with its toolpath on its new stock, and is undone to the
// sequence and the toolpaths it found.
TEST_F(JobRegeneration, EachSequenceStepIsToldAndUndone)
{
    auto second = job_.Operations().FindTool(operations_[0]->GetToolNumber())->Clone();
    const int secondTool = job_.Operations().AddTool(second.release());
    const int turn = operations_[0]->GetId();
    const int groove = operations_[2]->GetId();
    const int thread = operations_[3]->GetId();
    struct Step {
        const char* name;
        CJob::SequenceChange::Kind kind;
        int id;  // 0: the id the step returns
        std::function<int(CJob&)> run;
    };
    const std::vector<Step> steps = {
        {"insert", CJob::SequenceChange::INSERTED, 0,
         [&](CJob& job) {
             auto comment = std::make_unique<CSMComments>();
             comment->SetComment("CHECK THE GROOVE");
             return job.InsertOperation(std::move(comment), thread);
         }},
        {"delete", CJob::SequenceChange::DELETED, groove,
         [&](CJob& job) { return job.DeleteOperation(groove) ? groove : 0; }},
        {"move", CJob::SequenceChange::MOVED, groove,
         [&](CJob& job) { return job.MoveOperation(groove, turn) ? groove : 0; }},
        {"change tool", CJob::SequenceChange::TOOL_CHANGED, turn,
         [&](CJob& job) { return job.ChangeOperationTool(turn, secondTool) ? turn : 0; }},
    };
    const std::vector<SequenceItem> items = Items(job_);
    const std::vector<std::string> traces = Traces();
    std::vector<CJob::SequenceChange> told;
    const int key = job_.AddSequenceListener([&](const CJob::SequenceChange& c) { told.push_back(c); });
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        told.clear();
        const int id = step.run(job_);
        ASSERT_NE(id, 0);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, step.kind);
        EXPECT_EQ(told[0].id, step.id != 0 ? step.id : id);
        EXPECT_NE(Items(job_), items);
        for (const auto& item : job_.Operations().GetSequence()) {
            if (auto* operation = dynamic_cast<CMachiningData*>(item.get());
                operation != nullptr && item->GetKind() == CMachiningBase::KIND_OPERATION) {
                EXPECT_EQ(operation->GetValidationState(), 0) << operation->GetName();
                EXPECT_FALSE(operation->GetMainList().IsEmpty()) << operation->GetName();
            }
        }

        ASSERT_TRUE(job_.CanUndoSequenceChange());
        EXPECT_TRUE(job_.UndoSequenceChange());
        EXPECT_EQ(told.back().kind, CJob::SequenceChange::UNDONE);
        EXPECT_EQ(Items(job_), items);
        EXPECT_FALSE(job_.CanUndoSequenceChange());
        // The operations are the snapshot's, generated again.
        operations_.clear();
        for (const auto& item : job_.Operations().GetSequence())
            if (item->GetKind() == CMachiningBase::KIND_OPERATION)
                operations_.push_back(dynamic_cast<CMachiningData*>(item.get()));
        EXPECT_EQ(Traces(), traces);
    }
    job_.RemoveSequenceListener(key);
    told.clear();
    EXPECT_TRUE(job_.DeleteOperation(groove));
    EXPECT_TRUE(told.empty());
}

// A sequence changed behind the job's steps is never undone over: the
// step before that change can no longer be undone.
TEST_F(JobRegeneration, AStepIsNotUndoneOverAChangeMadeBesideTheJob)
{
    const std::vector<SequenceItem> items = Items(job_);
    ASSERT_TRUE(job_.DeleteOperation(operations_[2]->GetId()));
    job_.Operations().DeleteOperation(operations_[3]->GetId());
    EXPECT_FALSE(job_.CanUndoSequenceChange());
    EXPECT_FALSE(job_.UndoSequenceChange());
    EXPECT_EQ(Items(job_).size(), items.size() - 2);
}

// The drawing's Undo and Redo take the job's steps and the drawing's own
// in the order they were made, and pass over a step whose sequence was
// changed beside the job since.
TEST_F(JobRegeneration, TheDrawingsUndoAndRedoTakeTheJobsStepsInTurnWithItsOwn)
{
    CEntityList& drawing = job_.Drawing();
    const std::vector<SequenceItem> items = Items(job_);
    // A job read back has no history.
    ASSERT_EQ(drawing.GetUndoCount(), 0);
    const int groove = operations_[1]->GetId();
    // The sequence's items are made anew by each replay: ids stay.
    const int other = operations_[3]->GetId();
    ASSERT_TRUE(job_.DeleteOperation(groove));
    const std::vector<SequenceItem> deleted = Items(job_);
    // A line drawn after the delete.
    CTavLine* line = drawing.AddLineOnLayer({0, 40, 0}, {-10, 40, 0}, 20023, 1, -1);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(drawing.GetUndoCount(), 2);

    drawing.Undo(nullptr);
    EXPECT_TRUE(line->IsDeleted()) << "the line goes first";
    EXPECT_EQ(Items(job_), deleted);
    drawing.Undo(nullptr);
    EXPECT_EQ(Items(job_), items) << "then the delete";
    const auto* back = dynamic_cast<const CMachiningData*>(job_.Operations().FindOperation(groove));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->GetMainList().IsEmpty()) << "generated again";

    drawing.Redo(nullptr);
    EXPECT_EQ(Items(job_), deleted);
    EXPECT_TRUE(line->IsDeleted());
    drawing.Redo(nullptr);
    EXPECT_FALSE(line->IsDeleted());

    // Changed beside the job: the delete can no longer be undone; Undo
    // passes over it.
    drawing.Undo(nullptr);
    job_.Operations().DeleteOperation(other);
    const std::vector<SequenceItem> changed = Items(job_);
    drawing.Undo(nullptr);
    EXPECT_EQ(Items(job_), changed);
    EXPECT_EQ(drawing.GetUndoCount(), 0);
}

// Every step on the sequence (insert, delete, move, change tool) joins the
// drawing's history: its Undo gives back the sequence, the tools' uses and
// the toolpaths the step found, every operation valid again; its Redo makes
// the step again.
TEST_F(JobRegeneration, EveryStepIsTakenBackByTheDrawingsUndoAndMadeAgainByItsRedo)
{
    CEntityList& drawing = job_.Drawing();
    auto second = job_.Operations().FindTool(operations_[0]->GetToolNumber())->Clone();
    const int secondTool = job_.Operations().AddTool(second.release());
    // A clone carries its original's count; nothing uses the new tool yet.
    job_.Operations().RecountToolUses();
    const int turn = operations_[0]->GetId();
    const int groove = operations_[2]->GetId();
    const int thread = operations_[3]->GetId();
    struct Step {
        const char* name;
        std::function<bool(CJob&)> run;
    };
    const std::vector<Step> steps = {
        {"insert",
         [&](CJob& job) {
             auto comment = std::make_unique<CSMComments>();
             comment->SetComment("CHECK THE GROOVE");
             return job.InsertOperation(std::move(comment), thread) != 0;
         }},
        {"delete", [&](CJob& job) { return job.DeleteOperation(groove); }},
        {"move", [&](CJob& job) { return job.MoveOperation(groove, turn); }},
        {"change tool", [&](CJob& job) { return job.ChangeOperationTool(turn, secondTool); }},
        {"change the old tool's run",
         [&](CJob& job) {
             return job.ChangeOperationTool(turn, secondTool, CJob::ToolChangeReach::RUN_OF_OLD_TOOL);
         }},
    };
    const auto uses = [this] {
        std::vector<int> counts;
        for (const auto& tool : job_.Operations().GetTools())
            counts.push_back(tool->GetUseCount());
        return counts;
    };
    const auto allValid = [this] {
        for (const auto& item : job_.Operations().GetSequence()) {
            const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
            if (operation != nullptr && item->GetKind() == CMachiningBase::KIND_OPERATION &&
                (operation->GetValidationState() != 0 || operation->GetMainList().IsEmpty()))
                return false;
        }
        return true;
    };
    const auto traces = [this] {
        std::vector<std::string> all;
        for (const auto& item : job_.Operations().GetSequence())
            if (const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
                operation != nullptr && item->GetKind() == CMachiningBase::KIND_OPERATION)
                all.push_back(TraceOperationToolpaths(*operation));
        return all;
    };
    const std::vector<SequenceItem> items = Items(job_);
    const std::vector<int> usesBefore = uses();
    ASSERT_GT(usesBefore.front(), 0) << "a job read back counts its tools' uses";
    const std::vector<std::string> tracesBefore = traces();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int history = drawing.GetUndoCount();
        ASSERT_TRUE(step.run(job_));
        ASSERT_EQ(drawing.GetUndoCount(), history + 1);
        const std::vector<SequenceItem> done = Items(job_);
        const std::vector<int> usesDone = uses();
        const std::vector<std::string> tracesDone = traces();
        ASSERT_NE(done, items);

        job_.Operations().SetModified(0);
        drawing.Undo(nullptr);
        EXPECT_EQ(Items(job_), items);
        EXPECT_EQ(uses(), usesBefore);
        EXPECT_TRUE(allValid());
        EXPECT_EQ(traces(), tracesBefore);
        EXPECT_EQ(job_.Operations().IsModified(), 1) << "the NC program no longer follows the job";

        drawing.Redo(nullptr);
        EXPECT_EQ(Items(job_), done);
        EXPECT_EQ(uses(), usesDone);
        EXPECT_TRUE(allValid());
        EXPECT_EQ(traces(), tracesDone);
        drawing.Undo(nullptr);
        ASSERT_EQ(Items(job_), items);
    }

    // A tool that left the job's tools after the Undo (Remove tool takes an
    // unused one): the Redo that would give it back to the operation is
    // passed over.
    auto fresh = job_.Operations().FindTool(secondTool)->Clone();
    const int freshTool = job_.Operations().AddTool(fresh.release());
    ASSERT_TRUE(job_.ChangeOperationTool(turn, freshTool));
    drawing.Undo(nullptr);
    EXPECT_GT(job_.Operations().GetNextToolNumber(), freshTool) << "the next new tool would take its number";
    ASSERT_EQ(job_.Operations().DeleteTool(freshTool), 1);
    drawing.Redo(nullptr);
    EXPECT_EQ(Items(job_), items);
    EXPECT_TRUE(allValid());
}

// A subprogram counts the calls the sequence holds: a call deleted with the
// operation block it stands in gives its use back, the block's Undo takes it
// again and Redo gives it back again; a job read from its file counts them.
TEST_F(JobRegeneration, ASubprogramsUsesFollowTheUndoAndRedoOfTheCallsItsSequenceHolds)
{
    COperationList& list = job_.Operations();
    auto owned = std::make_unique<CSubProgramMotions>("FACE");
    CSubProgramMotions& subprogram = *owned;
    const int subprogramId = list.AddSubProgram(std::move(owned));
    const int block = job_.InsertOperation(std::make_unique<CSMStartOfOperation>(), COperationList::APPEND);
    auto call = std::make_unique<CSubprogramCall>();
    call->SetSubProgramId(subprogramId);
    call->SetOperationList(&list);
    ASSERT_NE(job_.InsertOperation(std::move(call), COperationList::APPEND), 0);
    ASSERT_NE(job_.InsertOperation(std::make_unique<CSMEndOfOperation>(), COperationList::APPEND), 0);
    list.RecountSubProgramUses();
    ASSERT_EQ(subprogram.GetUseCount(), 1);

    ASSERT_TRUE(job_.DeleteOperation(block));
    EXPECT_EQ(subprogram.GetUseCount(), 0);
    job_.Drawing().Undo(nullptr);
    EXPECT_EQ(subprogram.GetUseCount(), 1) << "Undo of the delete";
    job_.Drawing().Redo(nullptr);
    EXPECT_EQ(subprogram.GetUseCount(), 0) << "Redo of the delete";
    job_.Drawing().Undo(nullptr);
    ASSERT_EQ(subprogram.GetUseCount(), 1);

    const std::string path = (dir_.path() / "called.tav").string();
    ASSERT_EQ(job_.WriteJobFile(path).status, JobFileResult::OK);
    CJob read;
    ASSERT_TRUE(read.ReadJobFile(path).Read());
    auto* readSubprogram = dynamic_cast<CSubProgram*>(read.Operations().FindSubProgram(subprogramId));
    ASSERT_NE(readSubprogram, nullptr);
    EXPECT_EQ(readSubprogram->GetUseCount(), 1) << "a job read back";
}

}  // namespace detail_JobRegeneration_test

namespace detail_JobRegeneration_test {

// A tube faced and turned with one insert, then bored with a bar, as its
// program is made: the turning is compensated by the control, so the
// program's walk generates it again, while the facing (compensated by the
// program) keeps its toolpath. The turning still starts where the facing
// ends, not where the bore's toolpath left the tool when the job was last
// generated: with no tool change between them it has no other way in
// (from the bore's end the rapids' guard took the insert up out of the
// stock at feed, a move of the program across the part).
TEST(JobOutputWalk, AnOperationGeneratedForTheProgramStartsWhereTheOneBeforeItEnds)
{
    RegisterJobClasses();
    SetGeometryTolerance(0.001);
    platform::ScopedRecordingMessages messages;
    CJob job;
    referencejobs::JobTarget target{job.Drawing(), job.WorkSetUp(), job.Operations()};
    const referencejobs::ReferenceJobRow* row = nullptr;
    for (const referencejobs::ReferenceJobRow& r : referencejobs::ReferenceJobTable())
        row = r.name == std::string("stepped_bore_tube") ? &r : row;
    ASSERT_NE(row, nullptr);
    referencejobs::BuildReferenceJobInto(*row, target);
    std::unique_ptr<CTavEntity> stock = job.Drawing().GetBlankContour()->Clone();
    stock->SetId(CEntityList::RESERVED_BLANK_ID);
    job.Drawing().Append(std::move(stock));
    std::vector<CMachContourZeza*> operations;
    for (const auto& item : job.Operations().GetSequence())
        if (auto* operation = dynamic_cast<CMachContourZeza*>(item.get()))
            operations.push_back(operation);
    ASSERT_GE(operations.size(), 3u);
    CMachContourZeza& face = *operations[0];
    CMachContourZeza& outside = *operations[1];
    ASSERT_EQ(face.GetToolNumber(), outside.GetToolNumber());
    ASSERT_EQ(face.m_nNoseRadiusCompensation, 2);
    outside.m_nNoseRadiusCompensation = 1;

    ASSERT_EQ(referencejobs::PrepareForNCOutput(target), 1) << ::testing::PrintToString(messages->texts());
    const rxyzcoord_record faceEnd = face.GetCurrentPosition();
    const rxyzcoord_record boreEnd = operations.back()->GetCurrentPosition();
    ASSERT_GT(std::hypot(faceEnd.x - boreEnd.x, faceEnd.y - boreEnd.y), 1.0);
    const rxyzcoord_record start = outside.GetStartPosition();
    EXPECT_NEAR(start.x, faceEnd.x, 1e-9) << "Z" << start.x << " X" << 2.0 * start.y;
    EXPECT_NEAR(start.y, faceEnd.y, 1e-9) << "Z" << start.x << " X" << 2.0 * start.y;
    // Its first motion is the approach's rapid, no feed.
    const CCLRecordList& list = outside.GetMainList();
    std::size_t first = 0;
    while (first < list.GetCount() && list.GetAt(first)->GetType() != CL_RAPID &&
           list.GetAt(first)->GetType() != CL_LINEAR && list.GetAt(first)->GetType() != CL_CIRCULAR)
        ++first;
    ASSERT_LT(first, list.GetCount());
    EXPECT_EQ(list.GetAt(first)->GetType(), CL_RAPID);
}

}  // namespace detail_JobRegeneration_test
