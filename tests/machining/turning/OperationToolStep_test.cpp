// The tool step shared by the turning and hole commands: which tool of the
// operation inserted after is taken over (the Select tool dialog's class
// rule), the modify forms, and Cancel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/framework/commands/OperationToolStep.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntGroove.h"

namespace detail_operationToolStepTest {

class CountingSheet : public CToolSheetRunner {
public:
    std::unique_ptr<CToolData> RunNewTool(const std::string&, int, int) override
    {
        ++newCalls;
        if (!answerOk)
            return nullptr;
        // Another tool than any the list holds: the same tool chosen again
        // would be the list's own.
        auto tool = std::make_unique<CToolExtZeza>();
        tool->strToolId = "Chosen in the sheet";
        return tool;
    }
    std::unique_ptr<CToolData> RunModifyTool(const std::string&, std::unique_ptr<CToolData> copy,
                                             int) override
    {
        ++modifyCalls;
        if (answerOk && modifyAnswer)
            return modifyAnswer();
        return answerOk ? std::move(copy) : nullptr;
    }
    bool answerOk = true;
    // The tool the user picks in the sheet instead of the one it shows.
    std::function<std::unique_ptr<CToolData>()> modifyAnswer;
    int newCalls = 0;
    int modifyCalls = 0;
};

// An operation list holding one operation that uses the tool.
struct OneOperation {
    explicit OneOperation(std::unique_ptr<CToolData> tool)
    {
        toolNumber = operations.AddTool(tool.release());
        auto op = std::make_unique<CMachSinglePass>();
        op->AssignToolNumber(toolNumber);
        operationId = operations.InsertOperation(std::move(op), COperationList::APPEND);
    }
    OperationToolStep InsertAfter(int command) const
    {
        OperationToolStep step;
        step.commandId = command;
        step.useCurrentTool = 1;
        step.insertPositionId = operationId;
        step.insertItemKind = 2;
        return step;
    }
    int Run(OperationToolStep& step)
    {
        const int command = step.commandId;
        return AcquireToolForOperation(operations, drawing, sheet, step, [command](const CToolData& t) {
            return ToolClassSuitsCommand(command, t);
        });
    }
    COperationList operations;
    CEntityList drawing;
    CountingSheet sheet;
    int toolNumber = 0;
    int operationId = 0;
};

}  // namespace detail_operationToolStepTest

TEST(OperationToolStep, TheToolInsertedAfterIsTakenOverWhenItsClassSuitsTheCommand)
{
    using namespace detail_operationToolStepTest;
    struct Case {
        const char* name;
        int command;
        std::unique_ptr<CToolData> (*make)();
        bool takenOver;
    };
    const Case cases[] = {
        {"external groove tool, radial grooving", 20176, [] { return std::unique_ptr<CToolData>(new CToolExtGroove); }, true},
        {"internal groove tool, parting", 20233, [] { return std::unique_ptr<CToolData>(new CToolIntGroove); }, true},
        {"thread tool, threading", 20178, [] { return std::unique_ptr<CToolData>(new CToolExtThread); }, true},
        {"turning tool, contour turning", 20208, [] { return std::unique_ptr<CToolData>(new CToolExtZeza); }, true},
        {"groove tool, contour turning", 20208, [] { return std::unique_ptr<CToolData>(new CToolExtGroove); }, false},
        {"turning tool, threading", 20178, [] { return std::unique_ptr<CToolData>(new CToolExtZeza); }, false},
        {"drill, drilling", 20082, [] { return std::unique_ptr<CToolData>(new CToolDrill); }, true},
        {"boring bar, boring", 20087, [] { return std::unique_ptr<CToolData>(new CToolBore); }, true},
        {"drill, boring", 20087, [] { return std::unique_ptr<CToolData>(new CToolDrill); }, false},
        {"drill, radial grooving", 20176, [] { return std::unique_ptr<CToolData>(new CToolDrill); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneOperation list(c.make());
        OperationToolStep step = list.InsertAfter(c.command);
        EXPECT_EQ(list.Run(step), toolstep::kContinue);
        EXPECT_EQ(list.sheet.newCalls, c.takenOver ? 0 : 1);
        EXPECT_EQ(step.toolNumber == list.toolNumber, c.takenOver);
    }
}

TEST(OperationToolStep, InsertAtTheEndOrAfterAMotionAsksTheSheet)
{
    using namespace detail_operationToolStepTest;
    for (int kind : {2, 3}) {
        OneOperation list(std::make_unique<CToolExtZeza>());
        OperationToolStep step = list.InsertAfter(20208);
        step.insertItemKind = kind;
        if (kind == 2)
            step.insertPositionId = COperationList::APPEND;
        EXPECT_EQ(list.Run(step), toolstep::kContinue);
        EXPECT_EQ(list.sheet.newCalls, 1);
        EXPECT_EQ(step.toolChosen, 1);
    }
}

TEST(OperationToolStep, ModifyFormsKeepReselectOrCancel)
{
    using namespace detail_operationToolStepTest;
    OneOperation list(std::make_unique<CToolExtZeza>());
    const CMachiningBase* op = list.operations.FindOperation(list.operationId);

    // Re-picking the geometry keeps the tool without asking.
    OperationToolStep keep;
    keep.commandId = 20208;
    keep.modifying = 1;
    keep.modifiedOperation = op;
    keep.selectionMode = 1;
    keep.toolNumber = -5;
    EXPECT_EQ(list.Run(keep), toolstep::kContinue);
    EXPECT_EQ(keep.toolNumber, -5);
    EXPECT_EQ(list.sheet.newCalls + list.sheet.modifyCalls, 0);

    // Mode 3 opens the sheet on the operation's tool and asks for the commit.
    OperationToolStep reselect = keep;
    reselect.selectionMode = 3;
    EXPECT_EQ(list.Run(reselect), toolstep::kCommitModified);
    EXPECT_EQ(list.sheet.modifyCalls, 1);
    EXPECT_NE(list.operations.FindTool(reselect.toolNumber), nullptr);

    // Cancel ends the command and reports that no tool was chosen.
    list.sheet.answerOk = false;
    OperationToolStep cancelled = reselect;
    cancelled.toolChosen = 1;
    EXPECT_EQ(list.Run(cancelled), toolstep::kCancelled);
    EXPECT_EQ(cancelled.toolChosen, 0);
}

// A tool picked for an operation replaces the job's tool at its number; the
// replaced tool comes back when the operation is refused with the new one.
// A picked tool that the job has at another station already is that one:
// the operation takes its number and no second station holds the same tool.
TEST(OperationToolStep, AToolPickedForAnOperationIsPutBackOrTakenFromItsStation)
{
    using namespace detail_operationToolStepTest;
    const auto named = [](const char* id) {
        auto tool = std::make_unique<CToolExtZeza>();
        tool->strToolId = id;
        return tool;
    };
    OneOperation list(named("VNMG 35"));
    const int library = list.operations.AddTool(named("Library 80").release());
    ASSERT_NE(library, list.toolNumber);
    OperationToolStep base;
    base.commandId = 20208;
    base.modifying = 1;
    base.modifiedOperation = list.operations.FindOperation(list.operationId);
    base.selectionMode = 3;

    list.sheet.modifyAnswer = [&named] { return named("Other 55"); };
    OperationToolStep other = base;
    ASSERT_EQ(list.Run(other), toolstep::kCommitModified);
    EXPECT_EQ(other.toolNumber, list.toolNumber);
    EXPECT_EQ(list.operations.FindTool(list.toolNumber)->strToolId, "Other 55");
    ASSERT_NE(other.replacedTool, nullptr);
    EXPECT_EQ(other.replacedTool->strToolId, "VNMG 35");
    PutBackReplacedTool(list.operations, other.replacedTool);
    EXPECT_EQ(list.operations.FindTool(list.toolNumber)->strToolId, "VNMG 35");
    EXPECT_EQ(list.operations.GetTools().size(), 2u);

    list.sheet.modifyAnswer = [&named] { return named("Library 80"); };
    OperationToolStep same = base;
    ASSERT_EQ(list.Run(same), toolstep::kCommitModified);
    EXPECT_EQ(same.toolNumber, library);
    EXPECT_EQ(same.replacedTool, nullptr);
    EXPECT_EQ(list.operations.FindTool(list.toolNumber)->strToolId, "VNMG 35");
    EXPECT_EQ(list.operations.GetTools().size(), 2u);
}
