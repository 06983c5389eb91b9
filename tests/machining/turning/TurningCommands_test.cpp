// The turning operation commands driven step by step with picked points:
// the tool step, the picks of the section or region, the operation made
// with its defaults and dialog, and the commit into the sequence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/contour/PartBlank.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/TurningChainFixture.h"
#include "job/JobToolpaths.h"
#include "machining/framework/operations/OperationStock.h"
#include "machining/turning/TurningCommands.h"
#include "machining/turning/TurningDialogsByClass.h"
#include "machining/turning/TurningMotionTrace.h"
#include "platform/base/MessageService.h"

namespace detail_turningCommandsTest {

using namespace turning_test;

class FakeSheet : public CToolSheetRunner {
public:
    std::unique_ptr<CToolData> RunNewTool(const std::string& caption, int kind, int machine) override
    {
        ++newCalls;
        lastCaption = caption;
        lastKind = kind;
        lastMachine = machine;
        return answerOk ? ExternalTool(0.0, 1) : nullptr;
    }
    std::unique_ptr<CToolData> RunModifyTool(const std::string& caption,
                                             std::unique_ptr<CToolData> copy, int kind) override
    {
        ++modifyCalls;
        lastCaption = caption;
        lastKind = kind;
        if (!answerOk)
            return nullptr;
        copy->strToolId = "changed";
        return copy;
    }
    bool answerOk = true;
    int newCalls = 0;
    int modifyCalls = 0;
    int lastKind = 0;
    int lastMachine = 0;
    std::string lastCaption;
};

// The dialogs answer with the fixture's parameters (the points stay as
// the command picked them) and keep what they were opened with.
class FakeDialogs : public turning_test::TurningDialogsByClass {
public:
    int EditContourZezaDialog(CMachContourZeza& op, CToolData&, const TurningDialogArgs& a) override
    {
        return Answer("contour", op, a);
    }
    int EditPlainZezaDialog(CMachPlainZeza& op, CToolData&, const TurningDialogArgs& a) override
    {
        const int ok = Answer("plain", op, a);
        op.m_dFinishAllowanceX = 0.5;
        op.m_dFinishAllowanceZ = 0.2;
        return ok;
    }
    int EditMultipassDialog(CMachMultipass& op, CToolData&, const TurningDialogArgs& a) override
    {
        const int ok = Answer("multipass", op, a);
        op.m_dTotalDepth = 3.0;
        op.m_dDepthOfCut = 1.0;
        return ok;
    }
    int Answer(const std::string& kind, CMachContourZeza& op, const TurningDialogArgs& a)
    {
        opened.push_back(kind);
        args = a;
        sectionMembers = a.partSection != nullptr ? a.partSection->GetMemberCount() : -1;
        SetUpOperation(op, op.m_nOperationType, op.m_StartPoint, op.m_EndPoint);
        op.m_nPickedContourId = pickedOnOpen = op.m_nPickedContourId;
        return answerOk ? 1 : 0;
    }
    bool answerOk = true;
    std::vector<std::string> opened;
    TurningDialogArgs args;
    int sectionMembers = -1;
    int pickedOnOpen = 0;
};

class FakeHost : public CTurningCommandHost {
public:
    explicit FakeHost(std::unique_ptr<turning_test::Drawing> d) : drawing(std::move(d))
    {
        defaults.CreateFactoryDefaults(0);
    }
    CEntityList& Drawing() override { return drawing->list; }
    COperationList& Operations() override { return operations; }
    CWorkSetUp& WorkSetUp() override { return setUp; }
    CTavDefaultsList& Defaults() override { return defaults; }
    int InchUnits() const override { return 0; }
    double PickAperture() const override { return 1.0; }
    int CheckPartAndBlank() override { return partAndBlank; }
    CToolSheetRunner& ToolSheet() override { return sheet; }
    CTurningDialogs& Dialogs() override { return dialogs; }
    void SetPrompt(unsigned id) override { prompts.push_back(id); }
    void SetInputMode(int mode) override { inputMode = mode; }
    void MarkPoint(const rxyzcoord_record& p) override { marks.push_back(p); }
    void ShowMessageId(unsigned id) override { messages.push_back(id); }
    void Done() override { ++done; }
    void Redraw() override { ++redraws; }

    std::unique_ptr<turning_test::Drawing> drawing;
    COperationList operations;
    CWorkSetUp setUp = MakeSetUp();
    CTavDefaultsList defaults;
    FakeSheet sheet;
    FakeDialogs dialogs;
    int partAndBlank = 1;
    int inputMode = -1;
    int done = 0;
    int redraws = 0;
    std::vector<unsigned> prompts;
    std::vector<unsigned> messages;
    std::vector<rxyzcoord_record> marks;
};

// The shaft fixture: blank radius 25 from Z 2 to -100; part (0,15)
// (-40,15) (-40,20) (-80,20).
std::unique_ptr<FakeHost> ShaftHost()
{
    SetGeometryTolerance(0.001);
    return std::make_unique<FakeHost>(std::unique_ptr<Drawing>(
        new Drawing({2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 15, 0},
                    {{-40, 15}, {-40, 20}, {-80, 20}})));
}

// The plain turning fixture: the same part closed down to the axis.
std::unique_ptr<FakeHost> ClosedShaftHost()
{
    SetGeometryTolerance(0.001);
    return std::make_unique<FakeHost>(std::unique_ptr<Drawing>(
        new Drawing({2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 0, 0},
                    {{0, 15}, {-40, 15}, {-40, 20}, {-80, 20}, {-80, 0}})));
}

// The view's dispatcher: one more step, then the step handler.
void Pick(CTurningCommands& commands, double x, double y)
{
    ++commands.m_nStep;
    commands.OnStep({x, y, 0.0}, 2);
}

CMachContourZeza* OnlyOperation(FakeHost& host)
{
    const auto& sequence = host.operations.GetSequence();
    return sequence.size() == 1 ? dynamic_cast<CMachContourZeza*>(sequence.front().get()) : nullptr;
}

TEST(TurningCommands, ContourTurnPicksTheSectionAndCommitsTheRoughingOfTheFixture)
{
    platform::ScopedRecordingMessages shown;
    auto host = ShaftHost();
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kContourTurn);
    EXPECT_EQ(host->sheet.newCalls, 1);
    EXPECT_EQ(host->sheet.lastCaption, "Select tool");
    EXPECT_EQ(host->sheet.lastKind, turningcmd::kContourTurn);
    EXPECT_EQ(host->sheet.lastMachine, 12);
    EXPECT_EQ(host->inputMode, 1);
    ASSERT_EQ(host->operations.GetTools().size(), 1u);
    EXPECT_EQ(host->prompts, std::vector<unsigned>({50119}));

    // A pick off the part is refused and asked again.
    Pick(commands, -50.0, 5.0);
    EXPECT_EQ(host->messages, std::vector<unsigned>({40453}));
    EXPECT_EQ(commands.m_nStep, 0);
    // The start is the nearer end of the member under the pick.
    Pick(commands, -3.0, 15.2);
    EXPECT_EQ(commands.m_nStep, 1);
    ASSERT_EQ(host->marks.size(), 1u);
    EXPECT_DOUBLE_EQ(host->marks[0].x, 0.0);
    EXPECT_DOUBLE_EQ(host->marks[0].y, 15.0);
    EXPECT_EQ(host->prompts.back(), 50120u);
    Pick(commands, -78.0, 20.3);

    EXPECT_EQ(host->messages.size(), 1u);
    EXPECT_TRUE(shown->texts().empty());
    EXPECT_EQ(host->dialogs.opened, std::vector<std::string>({"contour"}));
    EXPECT_EQ(host->dialogs.sectionMembers, 3);
    ASSERT_NE(host->dialogs.args.defaults, nullptr);
    EXPECT_EQ(host->dialogs.args.defaults->GetKind(), 73);
    EXPECT_EQ(host->dialogs.args.toolChangeBefore, 1);
    // The stock in front of the new operation: the blank, as nothing comes before it.
    ASSERT_NE(host->dialogs.args.blank, nullptr);
    EXPECT_EQ(host->dialogs.args.blank->IsEqual(*host->drawing->blank), 1);

    CMachContourZeza* op = OnlyOperation(*host);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetOperationType(), turningcmd::kContourTurn);
    EXPECT_EQ(op->m_nPickedContourId, 7);
    EXPECT_DOUBLE_EQ(op->m_StartPoint.x, 0.0);
    EXPECT_DOUBLE_EQ(op->m_StartPoint.y, 15.0);
    EXPECT_DOUBLE_EQ(op->m_EndPoint.x, -80.0);
    EXPECT_DOUBLE_EQ(op->m_EndPoint.y, 20.0);
    const int toolNumber = host->operations.GetTools().front()->nToolNumber;
    EXPECT_EQ(op->GetToolNumber(), toolNumber);

    const CCLRecordList& list = op->GetMainList();
    ASSERT_GE(list.GetCount(), 3u);
    EXPECT_EQ(list.GetAt(0)->GetType(), 14);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetStoredPoint().x, 3.0);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetStoredPoint().y, 26.0);
    auto* change = dynamic_cast<const CCLToolChange*>(list.GetAt(1));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetToolNumber(), toolNumber);
    EXPECT_EQ(list.GetAt(2)->GetType(), 13);
    EXPECT_DOUBLE_EQ(list.GetAt(2)->GetStoredPoint().y, 23.0);
    EXPECT_DOUBLE_EQ(op->m_dSpindleSpeed1, 1592.0);
    EXPECT_DOUBLE_EQ(op->m_dSpindleSpeed2, 1910.0);

    // The machined shape is the stock behind the operation; the drawing's
    // blank stays the user's. The command has ended.
    CContour* blank = host->drawing->blank;
    EXPECT_EQ(StockBefore(host->operations, host->drawing->list, COperationList::APPEND), &op->GetContour());
    EXPECT_NE(blank->GetMemberCount(), op->GetContour().GetMemberCount());
    EXPECT_EQ(commands.m_nCommand, -1);
    EXPECT_EQ(commands.m_nLastCommand, turningcmd::kContourTurn);
    EXPECT_GE(host->done, 1);
}

TEST(TurningCommands, ASecondEndPickAfterARefusalStillKeepsTheStart)
{
    auto host = ShaftHost();
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kContourFace);
    Pick(commands, -3.0, 15.2);
    Pick(commands, -60.0, 5.0);  // nowhere: asked again
    EXPECT_EQ(host->messages, std::vector<unsigned>({40453}));
    EXPECT_EQ(commands.m_nStep, 1);
    EXPECT_TRUE(host->dialogs.opened.empty());
    Pick(commands, -78.0, 20.3);
    EXPECT_EQ(host->dialogs.opened.size(), 1u);
    EXPECT_EQ(host->dialogs.args.defaults->GetKind(), 74);
}

// Each way out before the commit leaves the sequence as it was.
TEST(TurningCommands, CancelsAndMissingShapesCreateNothing)
{
    struct Case {
        const char* name;
        int partAndBlank;
        bool sheetOk;
        bool dialogOk;
        std::vector<unsigned> messages;
        int sheetCalls;
        int dialogs;
    };
    const Case cases[] = {
        {"no part", 0, true, true, {40522}, 0, 0},
        {"no blank", -1, true, true, {40523}, 0, 0},
        {"sheet cancelled", 1, false, true, {}, 1, 0},
        {"dialog cancelled", 1, true, false, {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = ShaftHost();
        host->partAndBlank = c.partAndBlank;
        host->sheet.answerOk = c.sheetOk;
        host->dialogs.answerOk = c.dialogOk;
        const int blankMembers = host->drawing->blank->GetMemberCount();
        CTurningCommands commands(*host);
        commands.Start(turningcmd::kContourTurn);
        if (commands.m_nCommand != -1) {
            Pick(commands, -3.0, 15.2);
            Pick(commands, -78.0, 20.3);
        }
        EXPECT_EQ(host->messages, c.messages);
        EXPECT_EQ(host->sheet.newCalls, c.sheetCalls);
        EXPECT_EQ(static_cast<int>(host->dialogs.opened.size()), c.dialogs);
        EXPECT_TRUE(host->operations.GetSequence().empty());
        EXPECT_EQ(host->drawing->blank->GetMemberCount(), blankMembers);
        EXPECT_EQ(commands.m_nCommand, -1);
    }
}

TEST(TurningCommands, TheCurrentToolAtTheInsertPositionSkipsTheSheet)
{
    auto host = ShaftHost();
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kContourTurn);
    Pick(commands, -3.0, 15.2);
    Pick(commands, -78.0, 20.3);
    ASSERT_NE(OnlyOperation(*host), nullptr);
    const int id = OnlyOperation(*host)->GetId();
    commands.m_bUseCurrentTool = 1;
    commands.m_nInsertPositionId = id;
    commands.Start(turningcmd::kContourTurnAlongPart);
    EXPECT_EQ(host->sheet.newCalls, 1);
    EXPECT_EQ(commands.m_nCurrentToolNumber, OnlyOperation(*host)->GetToolNumber());
}

TEST(TurningCommands, AlongPartMakesAMultipassWithItsDialogAndDefaults)
{
    auto host = ShaftHost();
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kContourTurnAlongPart);
    Pick(commands, -3.0, 15.2);
    Pick(commands, -78.0, 20.3);
    EXPECT_EQ(host->dialogs.opened, std::vector<std::string>({"multipass"}));
    EXPECT_EQ(host->dialogs.args.defaults->GetKind(), 77);
    auto* op = dynamic_cast<CMachMultipass*>(OnlyOperation(*host));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetOperationType(), turningcmd::kContourTurnAlongPart);
    EXPECT_EQ(op->RoughingOffsets(), std::vector<double>({2.0, 1.0, 0.0}));
    EXPECT_GT(op->GetMainList().GetCount(), 0u);
    EXPECT_TRUE(host->messages.empty());
}

TEST(TurningCommands, PlainTurnPicksItsRegionOnThePartAndShowsItsSizes)
{
    platform::ScopedRecordingMessages shown;
    auto host = ClosedShaftHost();
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kPlainTurn);
    EXPECT_EQ(host->prompts, std::vector<unsigned>({50122}));
    Pick(commands, -60.0, 10.0);  // inside the part, on nothing
    EXPECT_EQ(host->messages, std::vector<unsigned>({40549}));
    Pick(commands, 0.0, 13.0);
    EXPECT_EQ(host->prompts.back(), 50123u);
    Pick(commands, -40.0, 16.0);
    EXPECT_EQ(host->dialogs.opened, std::vector<std::string>({"plain"}));
    EXPECT_EQ(host->dialogs.args.defaults->GetKind(), 80);
    EXPECT_DOUBLE_EQ(host->dialogs.args.availableX, 10.0);
    EXPECT_DOUBLE_EQ(host->dialogs.args.availableZ, 42.0);
    auto* op = dynamic_cast<CMachPlainZeza*>(OnlyOperation(*host));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->m_nStartOnPart, 1);
    EXPECT_EQ(op->m_nEndOnPart, 1);
    EXPECT_DOUBLE_EQ(op->m_StartPoint.x, 0.0);
    EXPECT_DOUBLE_EQ(op->m_StartPoint.y, 15.0);
    EXPECT_DOUBLE_EQ(op->m_EndPoint.x, -40.0);
    EXPECT_DOUBLE_EQ(op->m_EndPoint.y, 15.0);
    EXPECT_DOUBLE_EQ(op->m_CornerPoint.x, -40.0);
    EXPECT_DOUBLE_EQ(op->m_CornerPoint.y, 15.0);
    EXPECT_GT(op->GetMainList().GetCount(), 0u);
    EXPECT_EQ(host->messages.size(), 1u);
    EXPECT_TRUE(shown->texts().empty());
}

TEST(TurningCommands, PlainFacePicksOnTheBlankFirstAndRunsFromTheAxisOut)
{
    auto host = ClosedShaftHost();
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kPlainFace);
    EXPECT_EQ(host->prompts, std::vector<unsigned>({50148}));
    // The blank's top corner first, then the part's face near the axis:
    // the two are exchanged so that the region runs from the axis out.
    Pick(commands, 1.0, 25.0);
    EXPECT_EQ(host->prompts[1], 50147u);
    Pick(commands, 0.0, 1.0);
    ASSERT_EQ(host->dialogs.opened.size(), 1u);
    EXPECT_EQ(host->dialogs.args.defaults->GetKind(), 79);
    auto* op = dynamic_cast<CMachPlainZeza*>(OnlyOperation(*host));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetOperationType(), turningcmd::kPlainFace);
    EXPECT_DOUBLE_EQ(op->m_StartPoint.y, 0.0);
    EXPECT_EQ(op->m_nStartOnPart, 1);
    EXPECT_DOUBLE_EQ(op->m_EndPoint.x, 2.0);
    EXPECT_DOUBLE_EQ(op->m_EndPoint.y, 25.0);
    EXPECT_EQ(op->m_nEndOnPart, 0);
    EXPECT_DOUBLE_EQ(op->m_CornerPoint.y, 0.0);
}

// A tube: blank Ø60/Ø20 from Z1, drawn open at its back; the part's face
// at Z0 runs from a chamfered bore (Ø28.4 at Z-1, Ø30.4 at the face) out
// to a chamfer at Ø56. Picked on the blank's corner Ø60 Z1 and at Ø20 Z0
// (both on the blank: its end face and its bore), the region's corner
// was taken at the face's Z0 at the blank's bore, where the part does not
// reach. The bore nearest that corner ends at the chamfer's foot at Z-1:
// taken as the limit, the face went on to a second level across the
// whole face at Z-1 (X64. Z-1. / G01 X18.). The corner is the face's own
// point; the face stops at Z0 with its allowance, and the dialog hears of
// 1 mm of stock.
TEST(TurningCommands, APlainFaceOnATubeStopsAtThePartsFace)
{
    SetGeometryTolerance(0.001);
    auto host = std::make_unique<FakeHost>(std::unique_ptr<Drawing>(new Drawing(
        {-70, 0, 0}, {{-70, 10}, {1, 10}, {1, 30}, {-70, 30}}, {-60, 10, 0},
        {{-45, 10}, {-45, 12}, {-20, 12}, {-20, 15.5}, {-16, 15.5}, {-16, 14.2}, {-1, 14.2}, {0, 15.2},
         {0, 28}, {-1, 29}, {-60, 29}})));
    platform::ScopedRecordingMessages shown;
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kPlainFace);
    Pick(commands, 1.0, 30.0);
    Pick(commands, 0.0, 10.0);
    ASSERT_EQ(host->dialogs.opened.size(), 1u);
    EXPECT_DOUBLE_EQ(host->dialogs.args.availableZ, 1.0);
    EXPECT_DOUBLE_EQ(host->dialogs.args.availableX, 20.0);
    auto* op = dynamic_cast<CMachPlainZeza*>(OnlyOperation(*host));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->m_nStartOnPart, 0);
    EXPECT_EQ(op->m_nEndOnPart, 0);
    // The corner is the face's point nearest the bore.
    EXPECT_DOUBLE_EQ(op->m_CornerPoint.x, 0.0);
    EXPECT_DOUBLE_EQ(op->m_CornerPoint.y, 15.2);
    const std::vector<Motion> moves = OfType(Motions(op->GetMainList()), {CL_LINEAR});
    ASSERT_FALSE(moves.empty()) << shown->texts().size();
    double deepest = 1e9, innermost = 1e9;
    for (const Motion& m : moves) {
        deepest = std::min(deepest, m.x);
        innermost = std::min(innermost, m.y);
    }
    // The tool has no nose radius: its tip runs on the face's allowance,
    // down to the blank's bore with the allowance on the diameter.
    EXPECT_NEAR(deepest, op->m_dFinishAllowanceZ, 1e-6);
    EXPECT_NEAR(innermost, 10.0 + op->m_dFinishAllowanceX, 1e-6);
    EXPECT_TRUE(shown->texts().empty()) << shown->texts().front();
}

TEST(TurningCommands, RegionCornerClosesTheRegionOnThePart)
{
    SetGeometryTolerance(0.001);
    auto part = turning_test::Chain({{0, 0, 0}, {0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}});
    const rxyzcoord_record a{2, 25, 0}, b{-60, 25, 0};
    rxyzcoord_record c = FindRegionCorner(*part, a, b, 2);
    EXPECT_DOUBLE_EQ(c.x, -60.0);
    EXPECT_DOUBLE_EQ(c.y, 20.0);
    c = FindRegionCorner(*part, {2, 25, 0}, {-30, 25, 0}, 2);
    EXPECT_DOUBLE_EQ(c.y, 15.0);
    c = FindRegionCorner(*part, {2, 25, 0}, {2, 5, 0}, 1);
    EXPECT_DOUBLE_EQ(c.x, 0.0);
    EXPECT_DOUBLE_EQ(c.y, 5.0);
}


// After the commit a display request finds the toolpath valid and keeps
// it; forced runs build it again, the same each time.
TEST(TurningCommands, TwoDisplayRequestsGenerateOnceAndTwoForcedRunsGiveEqualLists)
{
    struct Case {
        int command;
        double x1, y1, x2, y2;
        bool closedPart;
    };
    const Case cases[] = {
        {turningcmd::kContourTurn, -3.0, 15.2, -78.0, 20.3, false},
        {turningcmd::kContourTurnAlongPart, -3.0, 15.2, -78.0, 20.3, false},
        {turningcmd::kPlainTurn, 0.0, 13.0, -40.0, 16.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto host = c.closedPart ? ClosedShaftHost() : ShaftHost();
        const CContour stock(*host->drawing->blank);
        CTurningCommands commands(*host);
        commands.Start(c.command);
        Pick(commands, c.x1, c.y1);
        Pick(commands, c.x2, c.y2);
        CMachContourZeza* op = OnlyOperation(*host);
        ASSERT_NE(op, nullptr);
        // As the sequence's validation does: the stock in front of it.
        SetBlankContour(host->drawing->list, stock);
        CToolData* tool = host->operations.FindTool(op->GetToolNumber());
        GenerationContext context{tool, &host->setUp, &host->drawing->list, 4, 0};
        ASSERT_GT(op->GetMainList().GetCount(), 0u);
        const CCLRecord* first = op->GetMainList().GetAt(0);
        const std::string committed = TraceCLRecords(op->GetMainList());
        for (int i = 0; i < 2; ++i) {
            op->GenerateToolpath(context);
            EXPECT_EQ(op->GetMainList().GetAt(0), first);
        }
        std::string traces[2];
        for (std::string& trace : traces) {
            op->SetValidationState(1);
            ASSERT_EQ(op->GenerateToolpath(context), 1);
            trace = TraceCLRecords(op->GetMainList());
        }
        EXPECT_EQ(traces[0], traces[1]);
        EXPECT_EQ(traces[0], committed);
    }
}


struct RecordedMessages : GenerationMessages {
    void Report(const std::string& text, unsigned, int help) override
    {
        texts.push_back(text);
        helps.push_back(help);
    }
    std::vector<std::string> texts;
    std::vector<int> helps;
};

// The run for NC output asks each operation for mode 5 on the stock before
// it; a generation's failure goes to the context's messages, not to
// a message box.
TEST(TurningCommands, TheRunForNCOutputGeneratesInModeFiveAndReportsThroughTheContext)
{
    platform::ScopedRecordingMessages shown;
    auto host = ShaftHost();
    const CContour stock(*host->drawing->blank);
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kContourTurn);
    Pick(commands, -3.0, 15.2);
    Pick(commands, -78.0, 20.3);
    CMachContourZeza* op = OnlyOperation(*host);
    ASSERT_NE(op, nullptr);
    const std::string display = TraceCLRecords(op->GetMainList());
    SetBlankContour(host->drawing->list, stock);

    RecordedMessages messages;
    EXPECT_EQ(GenerateOperationsForNCOutput(host->operations, host->setUp, host->drawing->list,
                                            &messages),
              1);
    // Without nose radius compensation in the control the display
    // toolpath serves the NC output as it is.
    EXPECT_EQ(TraceCLRecords(op->GetMainList()), display);
    EXPECT_TRUE(messages.texts.empty());
    // Without a reserved copy the drawing's blank is the user's own: the run
    // hands the stock to the operations and leaves it alone.
    EXPECT_NE(host->drawing->blank->GetMemberCount(), op->GetContour().GetMemberCount());

    // A start that is no longer on the part: the section cannot be taken.
    SetBlankContour(host->drawing->list, stock);
    op->m_StartPoint = {-10.0, 30.0, 0.0};
    op->SetValidationState(1);
    EXPECT_EQ(GenerateOperationsForNCOutput(host->operations, host->setUp, host->drawing->list,
                                            &messages),
              0);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("Contour turn"), std::string::npos);
    EXPECT_TRUE(shown->texts().empty());
}


// The operation tree's modify requests: values (mode 2) open the dialog on
// the stored section without picks; tool (mode 3) changes the tool and
// commits at once. The operation keeps its place in the sequence.
TEST(TurningCommands, ModifyingAnOperationKeepsItsPlace)
{
    auto host = ShaftHost();
    const CContour stock(*host->drawing->blank);
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kContourTurn);
    Pick(commands, -3.0, 15.2);
    Pick(commands, -78.0, 20.3);
    CMachContourZeza* op = OnlyOperation(*host);
    ASSERT_NE(op, nullptr);

    for (const int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        SetBlankContour(host->drawing->list, stock);
        host->dialogs.opened.clear();
        const int sheetCalls = host->sheet.modifyCalls + host->sheet.newCalls;
        commands.m_bModifyOperation = 1;
        commands.m_pModifiedOperation = op;
        commands.m_nModifiedOperationId = op->GetId();
        commands.m_nSelectionMode = mode;
        op->SetValidationState(1);
        commands.Start(turningcmd::kContourTurn);
        if (mode == 2) {
            EXPECT_EQ(host->sheet.modifyCalls + host->sheet.newCalls, sheetCalls);
            Pick(commands, 0.0, 0.0);  // any point: the section is the stored one
            EXPECT_EQ(host->dialogs.opened, std::vector<std::string>({"contour"}));
            EXPECT_EQ(host->dialogs.args.editing, 1);
        } else {
            EXPECT_EQ(host->sheet.modifyCalls, 1);
            EXPECT_TRUE(host->dialogs.opened.empty());
            EXPECT_EQ(host->operations.FindTool(op->GetToolNumber())->strToolId, "changed");
        }
        EXPECT_EQ(OnlyOperation(*host), op);
        EXPECT_EQ(commands.m_nCommand, -1);
        EXPECT_GT(op->GetMainList().GetCount(), 0u);
        EXPECT_DOUBLE_EQ(op->m_EndPoint.x, -80.0);
    }
}

// A redefinition whose operation is not of the class the command's dialog
// edits (a contour turn under the along-part command) ends the command
// without the dialog and leaves the operation as it was.
TEST(TurningCommands, ARedefinitionOfAnotherClassEndsWithoutTheDialog)
{
    auto host = ShaftHost();
    CTurningCommands commands(*host);
    commands.Start(turningcmd::kContourTurn);
    Pick(commands, -3.0, 15.2);
    Pick(commands, -78.0, 20.3);
    CMachContourZeza* op = OnlyOperation(*host);
    ASSERT_NE(op, nullptr);
    const double depth = op->m_dDepthOfCut;
    for (const int command : {turningcmd::kContourTurnAlongPart, turningcmd::kFinishTurn}) {
        SCOPED_TRACE(command);
        host->dialogs.opened.clear();
        commands.m_bModifyOperation = 1;
        commands.m_pModifiedOperation = op;
        commands.m_nModifiedOperationId = op->GetId();
        commands.m_nSelectionMode = 2;
        commands.Start(command);
        Pick(commands, 0.0, 0.0);
        EXPECT_TRUE(host->dialogs.opened.empty());
        EXPECT_EQ(commands.m_nCommand, -1);
        EXPECT_EQ(OnlyOperation(*host), op);
        EXPECT_EQ(op->m_dDepthOfCut, depth);
    }
}

}  // namespace detail_turningCommandsTest
