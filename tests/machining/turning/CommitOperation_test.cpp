// The commit of an operation defined in the view, and the tool step's
// selection of a new or changed tool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/contour/PartBlank.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationSequenceSteps.h"
#include "machining/framework/operations/OperationStock.h"
#include "machining/framework/commands/CommitOperation.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/framework/commands/OperationToolSelection.h"
#include "machining/turning/CMachThread.h"
#include "TurningChainFixture.h"
#include "tools/model/turning/CToolExtThread.h"
#include "platform/base/MessageService.h"

namespace detail_commitOperationTest {

using namespace turning_test;

// An operation whose generation records what it was given and leaves a
// one-line machined shape at the given radius.
class ProbeOperation : public CMachiningData {
public:
    explicit ProbeOperation(int result, double radius, bool* deleted = nullptr)
        : m_result(result), m_radius(radius), m_deleted(deleted)
    {
    }
    ~ProbeOperation() override
    {
        if (m_deleted != nullptr)
            *m_deleted = true;
    }
    int GetKind() const override { return KIND_OPERATION; }
    int GenerateToolpath(CToolpathContext& context) override
    {
        seen = context;
        stateDuring = GetValidationState();
        toolNumberDuring = GetToolNumber();
        if (const CContour* blank = GenerationStock(context)) {
            rxyzcoord_record p{};
            blank->GetStartPoint(p);
            blankRadiusDuring = p.y;
        }
        ++runs;
        GetContour().RemoveAllMembers();
        GetContour().AppendLineFromPoints({2, m_radius, 0}, {-100, m_radius, 0});
        return m_result;
    }
    CToolpathContext seen;
    int stateDuring = -1;
    int toolNumberDuring = -1;
    double blankRadiusDuring = -1.0;
    int runs = 0;

private:
    int m_result;
    double m_radius;
    bool* m_deleted;
};

struct Host : COperationCommitHost {
    void Done() override { ++done; }
    void Redraw() override { ++redraws; }
    void OperationInserted(CMachiningData&, CToolData&, int previous) override
    {
        previousTools.push_back(previous);
    }
    int done = 0;
    int redraws = 0;
    std::vector<int> previousTools;
};

struct Job {
    Drawing drawing{{2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 15, 0},
                    {{-40, 15}, {-40, 20}, {-80, 20}}};
    COperationList operations;
    CWorkSetUp setUp = MakeSetUp();
    Host host;
    CToolData* tool = nullptr;

    Job()
    {
        auto t = ExternalTool(0.0, 1);
        t->strToolId = "T-EXT";
        tool = t.get();
        operations.AddTool(t.release());
    }
    OperationCommitState State(int insertAt = 9999)
    {
        OperationCommitState s;
        s.operations = &operations;
        s.workSetUp = &setUp;
        s.drawing = &drawing.list;
        s.insertPositionId = insertAt;
        return s;
    }
    // The start radius of the stock in front of item `id` (APPEND: behind
    // the last operation).
    double BlankRadius(int id = COperationList::APPEND)
    {
        rxyzcoord_record p{};
        if (const CContour* stock = StockBefore(operations, drawing.list, id))
            stock->GetStartPoint(p);
        return p.y;
    }
};

TEST(CommitOperation, ANewOperationIsGeneratedForDisplayAndAppendedOnce)
{
    Job job;
    auto op = std::make_unique<ProbeOperation>(1, 22.0);
    ProbeOperation* probe = op.get();
    OperationCommitState state = job.State();
    ASSERT_EQ(CommitOperation(state, job.host, std::move(op), nullptr, job.tool), 1);
    ASSERT_EQ(job.operations.GetSequence().size(), 1u);
    EXPECT_EQ(job.operations.GetSequence().front().get(), probe);
    EXPECT_EQ(probe->runs, 1);
    EXPECT_EQ(probe->seen.tool, job.tool);
    EXPECT_EQ(probe->seen.workSetUp, &job.setUp);
    EXPECT_EQ(probe->seen.drawing, &job.drawing.list);
    EXPECT_EQ(probe->seen.mode, 4);
    EXPECT_EQ(probe->seen.flag, 1);  // the first use of the tool needs its change
    EXPECT_EQ(probe->stateDuring, 1);
    // The tool change records it writes name its tool.
    EXPECT_EQ(probe->toolNumberDuring, job.tool->nToolNumber);
    EXPECT_EQ(probe->GetValidationState(), 0);
    EXPECT_EQ(probe->GetToolNumber(), job.tool->nToolNumber);
    EXPECT_EQ(probe->GetToolId(), "T-EXT");
    EXPECT_DOUBLE_EQ(job.BlankRadius(), 22.0);
    EXPECT_EQ(job.host.done, 1);
    EXPECT_EQ(job.host.previousTools, std::vector<int>({0}));

    // The same tool again: no tool change before the second operation.
    auto second = std::make_unique<ProbeOperation>(1, 21.0);
    ProbeOperation* secondProbe = second.get();
    ASSERT_EQ(CommitOperation(state, job.host, std::move(second), nullptr, job.tool), 1);
    EXPECT_EQ(secondProbe->seen.flag, 0);
    EXPECT_EQ(job.operations.GetSequence().size(), 2u);
}

TEST(CommitOperation, AFailedGenerationDeletesTheNewOperationAndChangesNothing)
{
    Job job;
    bool deleted = false;
    OperationCommitState state = job.State();
    EXPECT_EQ(CommitOperation(state, job.host,
                              std::make_unique<ProbeOperation>(0, 22.0, &deleted), nullptr,
                              job.tool),
              0);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(job.operations.GetSequence().empty());
    EXPECT_DOUBLE_EQ(job.BlankRadius(), 0.0);
    EXPECT_EQ(job.host.done, 1);

    // Without a tool the command only ends.
    deleted = false;
    EXPECT_EQ(CommitOperation(state, job.host,
                              std::make_unique<ProbeOperation>(1, 22.0, &deleted), nullptr,
                              nullptr),
              0);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(job.operations.GetSequence().empty());
    EXPECT_EQ(job.host.done, 2);

    // A modified operation whose generation with another tool fails keeps
    // its own tool, and no toolpath: it stays marked to be generated, so
    // that no walk and no NC output takes it for a generated one (it was
    // marked valid with an empty toolpath, and the NC program wrote its
    // cycle without approach or spindle start).
    ProbeOperation modified(0, 22.0);
    modified.AssignToolNumber(7);
    modified.AddRapidXZ(5.0, 30.0);
    modified.SetValidationState(0);
    OperationCommitState modify = job.State();
    modify.modifyOperation = 1;
    modify.modifyMode = 3;
    EXPECT_EQ(CommitOperation(modify, job.host, nullptr, &modified, job.tool), 0);
    EXPECT_EQ(modified.toolNumberDuring, job.tool->nToolNumber);
    EXPECT_EQ(modified.GetToolNumber(), 7);
    EXPECT_EQ(modified.GetValidationState(), 1);
    EXPECT_EQ(modified.GetMainList().GetCount(), 0u);
}

TEST(CommitOperation, AnOperationInsertedBeforeAnotherStartsFromTheStockInFrontOfIt)
{
    Job job;
    OperationCommitState append = job.State();
    ASSERT_EQ(CommitOperation(append, job.host, std::make_unique<ProbeOperation>(1, 22.0),
                              nullptr, job.tool),
              1);
    ASSERT_EQ(CommitOperation(append, job.host, std::make_unique<ProbeOperation>(1, 20.0),
                              nullptr, job.tool),
              1);
    const int secondId = job.operations.GetSequence()[1]->GetId();
    EXPECT_DOUBLE_EQ(job.BlankRadius(), 20.0);

    auto inserted = std::make_unique<ProbeOperation>(1, 21.0);
    ProbeOperation* probe = inserted.get();
    OperationCommitState before = job.State(secondId);
    ASSERT_EQ(CommitOperation(before, job.host, std::move(inserted), nullptr, job.tool), 1);
    // It was generated on the first operation's shape and went in between.
    EXPECT_DOUBLE_EQ(probe->blankRadiusDuring, 22.0);
    ASSERT_EQ(job.operations.GetSequence().size(), 3u);
    EXPECT_EQ(job.operations.GetSequence()[1].get(), probe);
    EXPECT_EQ(probe->seen.flag, 0);
}

// The job's steps as a host hands them over: a new operation enters the
// sequence through them (so that Edit/Undo takes it back), generated for
// its place; nothing else of the commit changes the sequence after it.
class RecordingSteps : public COperationSequenceSteps {
public:
    explicit RecordingSteps(COperationList& list) : list_(list) {}
    int InsertOperation(std::unique_ptr<CMachiningBase> item, int beforeId, GenerationMessages* messages) override
    {
        const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
        states.push_back(operation != nullptr ? operation->GetValidationState() : -1);
        positions.push_back(beforeId);
        quiet = messages != nullptr;
        const int id = list_.InsertOperation(std::move(item), beforeId);
        snapshot = list_.SequenceSnapshot();
        return id;
    }
    std::vector<int> states;
    std::vector<int> positions;
    bool quiet = false;
    std::vector<unsigned char> snapshot;

private:
    COperationList& list_;
};

struct StepsHost : Host {
    explicit StepsHost(COperationList& list) : steps(list) {}
    COperationSequenceSteps* SequenceSteps() override { return &steps; }
    RecordingSteps steps;
};

TEST(CommitOperation, ANewOperationEntersTheSequenceThroughTheJobsStepsWhenTheHostHasThem)
{
    Job job;
    StepsHost host(job.operations);
    OperationCommitState append = job.State();
    ASSERT_EQ(CommitOperation(append, host, std::make_unique<ProbeOperation>(1, 22.0), nullptr, job.tool), 1);
    ASSERT_EQ(CommitOperation(append, host, std::make_unique<ProbeOperation>(1, 20.0), nullptr, job.tool), 1);
    const int secondId = job.operations.GetSequence()[1]->GetId();
    OperationCommitState before = job.State(secondId);
    ASSERT_EQ(CommitOperation(before, host, std::make_unique<ProbeOperation>(1, 21.0), nullptr, job.tool), 1);

    EXPECT_EQ(host.steps.positions, std::vector<int>({9999, 9999, secondId}));
    EXPECT_EQ(host.steps.states, std::vector<int>({0, 0, 0})) << "handed over generated";
    EXPECT_TRUE(host.steps.quiet);
    ASSERT_EQ(job.operations.GetSequence().size(), 3u);
    EXPECT_EQ(host.steps.snapshot, job.operations.SequenceSnapshot()) << "changed behind the step";
    EXPECT_EQ(host.done, 3);
    EXPECT_EQ(host.previousTools.size(), 3u);
    // A failed generation hands nothing over.
    ASSERT_EQ(CommitOperation(append, host, std::make_unique<ProbeOperation>(0, 19.0), nullptr, job.tool), 0);
    EXPECT_EQ(host.steps.positions.size(), 3u);
}

// ---- the tool step's sheet ----------------------------------------------------------

class Sheet : public CToolSheetRunner {
public:
    std::unique_ptr<CToolData> RunNewTool(const std::string&, int, int) override
    {
        ++calls;
        return ok ? ExternalTool(0.4, 1) : nullptr;
    }
    std::unique_ptr<CToolData> RunModifyTool(const std::string&, std::unique_ptr<CToolData> copy,
                                             int) override
    {
        ++calls;
        if (!ok)
            return nullptr;
        copy->strToolId = "changed";
        return copy;
    }
    bool ok = true;
    int calls = 0;
};

TEST(OperationToolSelection, NewToolAndCancel)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        Job job;
        Sheet sheet;
        sheet.ok = ok;
        int command = 20208;
        ToolSelectionState state;
        state.operations = &job.operations;
        state.drawing = &job.drawing.list;
        state.currentCommand = &command;
        std::unique_ptr<CToolData> newTool;
        CToolData* chosen = SelectToolForOperation(sheet, state, nullptr, 20208, newTool);
        EXPECT_EQ(command, 20191);
        EXPECT_EQ(state.toolChosen, ok ? 1 : 0);
        EXPECT_EQ(chosen != nullptr, ok);
        EXPECT_EQ(chosen, newTool.get());
        // The caller enters a new tool itself.
        EXPECT_EQ(job.operations.GetTools().size(), 1u);
    }
}

TEST(OperationToolSelection, AChangedToolTakesTheOldOnesPlaceAndCancelKeepsIt)
{
    Job job;
    Sheet sheet;
    ToolSelectionState state;
    state.operations = &job.operations;
    state.drawing = &job.drawing.list;
    std::unique_ptr<CToolData> newTool;
    const int number = job.tool->nToolNumber;
    CToolData* chosen = SelectToolForOperation(sheet, state, job.tool, 20208, newTool);
    EXPECT_EQ(newTool, nullptr);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(state.toolChosen, 1);
    EXPECT_EQ(job.operations.FindTool(number), chosen);
    EXPECT_EQ(chosen->strToolId, "changed");
    EXPECT_EQ(job.operations.GetTools().size(), 1u);

    sheet.ok = false;
    CToolData* kept = SelectToolForOperation(sheet, state, chosen, 20208, newTool);
    EXPECT_EQ(kept, chosen);
    EXPECT_EQ(state.toolChosen, 0);
    EXPECT_EQ(job.operations.FindTool(number), chosen);
}

// A changed tool whose original is not in the list: the old tool stays in
// use and is returned alive (the new one would otherwise be dropped while
// the caller still held it).
TEST(OperationToolSelection, AChangedToolWithoutItsOriginalInTheListKeepsTheOldTool)
{
    platform::ScopedRecordingMessages shown;
    Job job;
    Sheet sheet;
    auto outside = ExternalTool(0.0, 1);
    outside->nToolNumber = 42;
    ToolSelectionState state;
    state.operations = &job.operations;
    state.drawing = &job.drawing.list;
    std::unique_ptr<CToolData> newTool;
    CToolData* chosen = SelectToolForOperation(sheet, state, outside.get(), 20208, newTool);
    EXPECT_EQ(chosen, outside.get());
    EXPECT_EQ(state.toolChosen, 0);
    EXPECT_EQ(shown->texts(), std::vector<std::string>({"Old tool not found in tool list"}));
    EXPECT_EQ(job.operations.GetTools().size(), 1u);
}

// The stock passes through the generations, never through the drawing: a
// tool sheet cancelled while an operation is edited leaves the stock in
// front of it and the drawing's blank as they were.
TEST(OperationToolSelection, CancelWhileEditingLeavesTheStockBeforeTheOperation)
{
    Job job;
    OperationCommitState append = job.State();
    ASSERT_EQ(CommitOperation(append, job.host, std::make_unique<ProbeOperation>(1, 22.0),
                              nullptr, job.tool),
              1);
    ASSERT_EQ(CommitOperation(append, job.host, std::make_unique<ProbeOperation>(1, 20.0),
                              nullptr, job.tool),
              1);
    Sheet sheet;
    sheet.ok = false;
    ToolSelectionState state;
    state.operations = &job.operations;
    state.drawing = &job.drawing.list;
    state.editingOperation = 1;
    state.editedOperationId = job.operations.GetSequence()[1]->GetId();
    std::unique_ptr<CToolData> newTool;
    SelectToolForOperation(sheet, state, job.tool, 20208, newTool);
    EXPECT_DOUBLE_EQ(job.BlankRadius(state.editedOperationId), 22.0);
    rxyzcoord_record shown{};
    job.drawing.blank->GetStartPoint(shown);
    EXPECT_DOUBLE_EQ(shown.y, 0.0);
}

}  // namespace detail_commitOperationTest

// A new operation's values tried before its dialog closes: a thread whose
// exit runs into the shoulder is refused with its message and the string id
// by which the dialog focuses its field; one stopping short is accepted
// without a word (the commit shows its messages). Neither touches the
// sequence.
TEST(CommitOperation, TheTrialOfANewThreadRefusesOneRunningIntoTheShoulder)
{
    SetGeometryTolerance(0.001);
    const turning_test::Points part{{0, 0, 0},   {0, 10, 0},  {-20, 10, 0},
                                    {-20, 15, 0}, {-40, 15, 0}, {-40, 0, 0}};
    CEntityList drawing;
    turning_test::AppendBlankAndPart(drawing, part, part);
    COperationList list;
    CWorkSetUp setUp = turning_test::MakeSetUp();
    OperationCommitState state;
    state.operations = &list;
    state.workSetUp = &setUp;
    state.drawing = &drawing;
    CToolExtThread tool;
    tool.nToolNumber = 5;
    tool.dThreadAngle = 60.0;
    tool.dMaxThreadDepth = 2.0;
    tool.dShankWidth = 20.0;
    tool.dShankLength = 100.0;
    tool.nTurretPosition = 1;
    struct Case {
        double exit;
        int refusal;
    };
    for (const Case c : {Case{3.0, 45970}, Case{-1.5, 0}}) {
        SCOPED_TRACE(c.exit);
        platform::ScopedRecordingMessages messages;
        CMachThread op;
        op.SetName("External thread");
        op.m_nPickedObjectId = 7;
        op.ptFirstPick = {0, 10, 0};
        op.ptSecondPick = {-20, 10, 0};
        op.dThreadPitch = 1.5;
        op.dThreadDepth = 0.92;
        op.nNumberOfStarts = 1;
        op.nCuttingPasses = 8;
        op.nIdlePasses = 1;
        op.dEntryDistance = 3.0;
        op.dExitDistance = c.exit;
        op.dSafeApproach = 1.0;
        op.nThreadHand = 1;
        op.dCuttingSpeed = 100.0;
        op.AssignToolNumber(9);
        EXPECT_EQ(TryOperation(state, op, tool), c.refusal);
        EXPECT_EQ(messages->texts().size(), c.refusal != 0 ? 1u : 0u);
        EXPECT_TRUE(list.GetSequence().empty());
        EXPECT_EQ(op.GetToolNumber(), 9) << "the trial keeps the operation's tool";
    }
}
