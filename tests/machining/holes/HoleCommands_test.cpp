// The hole commands driven step by step: the automatic axis hole, the
// question about omitted holes, the picks of patterns and holes, the sheet
// and the commit into the sequence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/objects/patterns/PPLineEq.h"
#include "geometry/objects/patterns/RegisterPatterns.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/HoleCommands.h"
#include "platform/base/MessageService.h"
#include "platform/base/Question.h"
#include "platform/base/StringTable.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_holeCommandsTest {

class FakeToolSheet : public CToolSheetRunner {
public:
    std::unique_ptr<CToolData> RunNewTool(const std::string&, int, int) override
    {
        ++calls;
        if (!answerOk)
            return nullptr;
        auto tool = std::make_unique<CToolDrill>();
        tool->dDiameter = 8.0;
        tool->dNoseAngle = 118.0;
        tool->dCutSpeedRough = 90.0;
        tool->dFeedRateRough = 0.1;
        return tool;
    }
    std::unique_ptr<CToolData> RunModifyTool(const std::string&, std::unique_ptr<CToolData> copy,
                                             int) override
    {
        ++calls;
        return answerOk ? std::move(copy) : nullptr;
    }
    bool answerOk = true;
    int calls = 0;
};

// The sheet keeps what it was opened with and sets the values a user would.
class FakeSheets : public CHoleSheets {
public:
    int EditHoleSheet(CMachHoleMachining& op, CToolData&, const HoleSheetArgs& a) override
    {
        ++opened;
        args = a;
        // Other kinds (a centre drill, say) are no drills: only a drill's fields are read.
        if (auto* drill = dynamic_cast<CMachDrill*>(&op)) {
            tipDepthOnOpen = drill->m_dToolTipDepth;
            safeApproachOnOpen = drill->m_dSafeApproach;
            if (setTipDepth > 0.0)
                drill->m_dToolTipDepth = setTipDepth;
        }
        return answerOk ? 1 : 0;
    }
    bool answerOk = true;
    int opened = 0;
    double setTipDepth = 6.0;
    double tipDepthOnOpen = -1.0;
    double safeApproachOnOpen = -1.0;
    HoleSheetArgs args;
};

class FakeHost : public CHoleCommandHost {
public:
    FakeHost()
    {
        RegisterPatternClasses();
        SetGeometryTolerance(0.001);
        defaults.CreateFactoryDefaults(0);
        // Programmed by radius: the holes off the axis are taken as picked
        // (a lathe set-up, by diameter, refuses them).
        setUp.m_nProgramMode = 0;
        drawing.ResetLayers();
        auto blank = std::make_unique<CContour>();
        blank->AppendLineFromPoints({2, 0, 0}, {2, 25, 0});
        blank->AppendLineFromPoints({2, 25, 0}, {-100, 25, 0});
        blank->AppendLineFromPoints({-100, 25, 0}, {-100, 0, 0});
        blank->SetLayerId(CEntityList::LAYER_BLANK);
        blank->SetId(5);
        drawing.Append(std::move(blank));
        auto line = std::make_unique<CTavLine>();
        line->SetLineData(-60, 40, 0, -20, 40, 0);
        line->SetId(6);
        line->SetLayerId(CEntityList::LAYER_CONSTRUCTION);
        drawing.Append(std::move(line));
        auto pattern = std::make_unique<CPointPatternLineEqual>();
        pattern->SetByCountAndPitch(3, 0.0, 10.0, {-50.0, 60.0, 0.0});
        pattern->GeneratePoints(0, 0xFFFFFF);
        pattern->SetId(7);
        pattern->SetLayerId(CEntityList::LAYER_CONSTRUCTION);
        patternEntity = pattern.get();
        drawing.Append(std::move(pattern));
    }
    CEntityList& Drawing() override { return drawing; }
    COperationList& Operations() override { return operations; }
    CWorkSetUp& WorkSetUp() override { return setUp; }
    CTavDefaultsList& Defaults() override { return defaults; }
    int InchUnits() const override { return 0; }
    double PickAperture() const override { return 1.0; }
    int CheckPartAndBlank() override { return 1; }
    CToolSheetRunner& ToolSheet() override { return toolSheet; }
    CHoleSheets& Sheets() override { return sheets; }
    void SetPrompt(unsigned id) override { prompts.push_back(id); }
    void SetInputMode(int mode) override { inputMode = mode; }
    int GetInputMode() const override { return inputMode; }
    void ShowMessageId(unsigned id) override { messages.push_back(id); }
    void ShowMessage(const std::string& text) override { texts.push_back(text); }
    bool Decide(const platform::Question& question) override
    {
        questions.push_back(question.stringId);
        lastQuestion = question;
        return answerYes;
    }
    void Done() override { ++done; }
    void Redraw() override { ++redraws; }
    void ShowNearestEntities(const std::vector<CTavEntity*>& candidates) override { listed = candidates; }
    void HideNearestEntities() override { listed.clear(); }
    CTavEntity* TakeChosenEntity() override
    {
        CTavEntity* taken = chosen;
        chosen = nullptr;
        return taken;
    }

    std::vector<CTavEntity*> listed;
    CTavEntity* chosen = nullptr;
    CEntityList drawing;
    CTavEntity* patternEntity = nullptr;
    COperationList operations;
    CWorkSetUp setUp;
    CTavDefaultsList defaults;
    FakeToolSheet toolSheet;
    FakeSheets sheets;
    bool answerYes = false;
    platform::Question lastQuestion;
    int inputMode = 1;
    int done = 0;
    int redraws = 0;
    std::vector<unsigned> prompts;
    std::vector<unsigned> messages;
    std::vector<std::string> texts;
    std::vector<unsigned> questions;
};

// The view's dispatcher counts the step before it hands the point on.
void Click(CHoleCommands& c, double x, double y)
{
    ++c.m_nStep;
    c.OnStep({x, y, 0.0}, 2);
}

// A new operation from the menu with no hole picked: the selection ended
// at once, so the hole on the axis is the operation's.
void StartOnTheAxis(CHoleCommands& c, int command)
{
    c.Start(command);
    c.CompleteSelection();
}

CMachDrill* OnlyDrill(COperationList& list, std::size_t index = 0)
{
    if (list.GetSequence().size() <= index)
        return nullptr;
    return dynamic_cast<CMachDrill*>(list.GetSequence()[index].get());
}

}  // namespace detail_holeCommandsTest

// No hole picked: the hole on the axis is the operation's, and there is no
// hole to leave out, so nothing is asked before the sheet.
TEST(HoleCommands, TheAxisHoleAloneOpensTheSheetWithoutAQuestionAndIsCommitted)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    CHoleCommands c(host);
    c.Start(holecmd::kDrilling);
    // After the tool the holes are picked.
    EXPECT_EQ(host.prompts.back(), 50102u);
    EXPECT_EQ(host.inputMode, 2);
    EXPECT_TRUE(host.questions.empty());
    c.CompleteSelection();
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(host.sheets.opened, 1);
    EXPECT_EQ(host.sheets.args.commandId, holecmd::kDrilling);
    EXPECT_NE(host.sheets.args.blank, nullptr);
    // A tool no drilling operation uses: the defaults of kind 62.
    EXPECT_EQ(host.sheets.tipDepthOnOpen, 0.0);
    EXPECT_EQ(host.sheets.safeApproachOnOpen,
              static_cast<CTavDrillDefaults*>(host.defaults.FindDefaults(62))->m_dSafeApproach);
    CMachDrill* drill = OnlyDrill(host.operations);
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->GetName(), "Drill");
    ASSERT_EQ(drill->GetSelectedEntities().size(), 1u);
    CTavEntity* axisHole = host.drawing.FindById(drill->GetSelectedEntities()[0]->GetEntityId());
    ASSERT_NE(axisHole, nullptr);
    EXPECT_EQ(axisHole->IsHidden(), 1);
    EXPECT_EQ(axisHole->GetRefCount(), 1);
    EXPECT_TRUE(c.m_selectedEntities.empty());
    EXPECT_TRUE(c.m_omittedEntities.empty());
    EXPECT_TRUE(c.m_idList.empty());
    EXPECT_EQ(c.m_nCommand, -1);
    EXPECT_GT(host.done, 0);
    // The drawing's blank is the operation's contour after the commit.
    auto* blank = dynamic_cast<CContour*>(host.drawing.GetBlankContour());
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->GetMemberList().GetCount(), drill->GetContour().GetMemberList().GetCount());
    // The hole operation leaves the stock as it was: the blank is not lost.
    EXPECT_EQ(blank->GetMemberList().GetCount(), 3);

    // The next drilling operation with the same tool starts from this one.
    c.m_bUseCurrentTool = 1;
    c.m_nInsertPositionId = drill->GetId();
    c.m_nInsertItemKind = 2;
    host.sheets.setTipDepth = 0.0;
    StartOnTheAxis(c, holecmd::kDrilling);
    EXPECT_EQ(host.toolSheet.calls, 1);
    EXPECT_EQ(host.sheets.tipDepthOnOpen, 6.0);
    EXPECT_EQ(host.operations.GetSequence().size(), 2u);
}

// A pattern of several holes picked: the end of the selection asks whether
// to leave some out; Yes waits for them.
TEST(HoleCommands, YesWaitsForOmissionsThenTheSheetTakesThem)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    host.answerYes = true;
    CHoleCommands c(host);
    c.Start(holecmd::kDrilling);
    Click(c, -50.0, 60.0);
    c.CompleteSelection();
    EXPECT_EQ(host.questions, std::vector<unsigned>{40247});
    EXPECT_EQ(host.lastQuestion.text, platform::LoadString(40247));
    EXPECT_EQ(host.lastQuestion.type, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(host.sheets.opened, 0);
    EXPECT_EQ(host.prompts.back(), 50101u);
    EXPECT_EQ(c.m_nStep, 2);
    // A click on a line is no pattern: the message and the same pick again.
    Click(c, -40.0, 40.0);
    EXPECT_EQ(host.messages, std::vector<unsigned>{40248});
    EXPECT_EQ(c.m_nStep, 2);
    // The second hole of the pattern is left out.
    Click(c, -40.0, 60.0);
    EXPECT_EQ(c.m_nStep, 2);
    ASSERT_EQ(c.m_omittedEntities.size(), 1u);
    EXPECT_EQ(c.m_omittedEntities[0]->GetEntityId(), 7);
    c.CompleteSelection();
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.sheets.opened, 1);
    CMachDrill* drill = OnlyDrill(host.operations);
    ASSERT_NE(drill, nullptr);
    ASSERT_EQ(drill->GetOmittedEntities().size(), 1u);
    EXPECT_EQ(drill->GetOmittedEntities()[0]->GetOmittedIds().size(), 1u);
}

TEST(HoleCommands, CancelInTheSheetEndsWithoutAnOperation)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    host.sheets.answerOk = false;
    CHoleCommands c(host);
    StartOnTheAxis(c, holecmd::kCenterDrilling);
    EXPECT_TRUE(host.operations.GetSequence().empty());
    EXPECT_EQ(c.m_nCommand, -1);
    // The centre drilling sheet checks its work face against the stock, as
    // every lathe hole sheet does.
    EXPECT_NE(host.sheets.args.blank, nullptr);
    EXPECT_TRUE(c.m_selectedEntities.empty());
}

// The axis hole of a new operation enters the drawing with the operation:
// a command left before it is made (Cancel in the sheet; Esc, which ends
// the command, at the omission pick) leaves no hidden hole behind.
TEST(HoleCommands, ACommandLeftBeforeItsOperationLeavesTheDrawingAsItWas)
{
    using namespace detail_holeCommandsTest;
    struct Case {
        const char* how;
        bool omit;        // Yes to the question of omissions
        bool sheetOk;
    };
    for (const Case& k : {Case{"Cancel in the sheet", false, false}, Case{"Esc at the omissions", true, true}}) {
        SCOPED_TRACE(k.how);
        FakeHost host;
        host.answerYes = k.omit;
        host.sheets.answerOk = k.sheetOk;
        const int entities = host.drawing.GetCount();
        const unsigned nextId = host.drawing.GetNextId();
        CHoleCommands c(host);
        if (k.omit) {
            // Only a picked pattern of several holes has holes to leave out.
            c.Start(holecmd::kDrilling);
            Click(c, -50.0, 60.0);
            c.CompleteSelection();
            c.OnEnded();  // the view's Esc
        } else {
            StartOnTheAxis(c, holecmd::kDrilling);
        }
        EXPECT_TRUE(host.operations.GetSequence().empty());
        EXPECT_EQ(host.drawing.GetCount(), entities);
        EXPECT_EQ(host.drawing.GetNextId(), nextId);

        // The next command starts afresh: its operation gets one axis hole.
        host.answerYes = false;
        host.sheets.answerOk = true;
        StartOnTheAxis(c, holecmd::kDrilling);
        CMachDrill* drill = OnlyDrill(host.operations);
        ASSERT_NE(drill, nullptr);
        ASSERT_EQ(drill->GetSelectedEntities().size(), 1u);
        EXPECT_EQ(host.drawing.GetCount(), entities + 1);
    }
}

TEST(HoleCommands, RepickingKeepsValuesAndPlaceAndMovesTheReferences)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    CHoleCommands c(host);
    StartOnTheAxis(c, holecmd::kDrilling);
    CMachDrill* drill = OnlyDrill(host.operations);
    ASSERT_NE(drill, nullptr);
    const int axisId = drill->GetSelectedEntities()[0]->GetEntityId();
    drill->m_dToolTipDepth = 9.0;
    const int opId = drill->GetId();

    host.messages.clear();
    c.StartModify(*drill, opId, 1);
    EXPECT_EQ(host.prompts.back(), 50102u);
    EXPECT_EQ(c.m_nStep, 0);
    Click(c, -40.0, 40.0);  // a line
    Click(c, 0.0, -80.0);   // nothing
    EXPECT_EQ((std::vector<unsigned>{40248, 40032}), host.messages);
    Click(c, -40.0, 60.0);  // the pattern
    ASSERT_EQ(c.m_selectedEntities.size(), 1u);
    EXPECT_EQ(c.m_nStep, 0);

    // A window holding no pattern.
    host.inputMode = 3;
    Click(c, 200.0, 200.0);
    EXPECT_EQ(host.prompts.back(), 50005u);
    Click(c, 210.0, 210.0);
    EXPECT_EQ(host.messages.back(), 40032u);
    EXPECT_EQ(host.prompts.back(), 50017u);
    EXPECT_EQ(host.inputMode, 2);
    EXPECT_EQ(c.m_nStep, 0);

    c.CompleteSelection();
    EXPECT_EQ(host.sheets.opened, 1);  // no sheet in re-picking
    ASSERT_EQ(host.operations.GetSequence().size(), 1u);
    EXPECT_EQ(OnlyDrill(host.operations), drill);
    EXPECT_EQ(drill->m_dToolTipDepth, 9.0);
    ASSERT_EQ(drill->GetSelectedEntities().size(), 1u);
    EXPECT_EQ(drill->GetSelectedEntities()[0]->GetEntityId(), 7);
    EXPECT_EQ(host.drawing.FindById(axisId)->GetRefCount(), 0);
    EXPECT_EQ(host.patternEntity->GetRefCount(), 1);
}

TEST(HoleCommands, AClickOnAnOmittedHoleSelectsItAgain)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    CHoleCommands c(host);
    StartOnTheAxis(c, holecmd::kDrilling);
    CMachDrill* drill = OnlyDrill(host.operations);
    ASSERT_NE(drill, nullptr);
    c.StartModify(*drill, drill->GetId(), 1);
    Click(c, -50.0, 60.0);  // selects the pattern
    c.m_nStep = 2;
    Click(c, -30.0, 60.0);  // step 3: leaves the third hole out
    ASSERT_EQ(c.m_omittedEntities.size(), 1u);
    ASSERT_EQ(c.m_omittedEntities[0]->GetOmittedIds().size(), 1u);
    c.m_nStep = 0;
    Click(c, -30.0, 60.0);  // the pattern is selected: the hole comes back
    EXPECT_TRUE(c.m_omittedEntities[0]->GetOmittedIds().empty());
}

TEST(HoleCommands, RedefiningValuesOrToolReplacesTheOperationInPlace)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    CHoleCommands c(host);
    StartOnTheAxis(c, holecmd::kDrilling);
    CMachDrill* drill = OnlyDrill(host.operations);
    ASSERT_NE(drill, nullptr);

    // The values: the sheet opens on the operation and the sequence keeps one item.
    host.sheets.setTipDepth = 11.0;
    c.StartModify(*drill, drill->GetId(), 2);
    EXPECT_EQ(host.sheets.opened, 2);
    EXPECT_EQ(host.toolSheet.calls, 1);
    ASSERT_EQ(host.operations.GetSequence().size(), 1u);
    EXPECT_EQ(OnlyDrill(host.operations), drill);
    EXPECT_EQ(drill->m_dToolTipDepth, 11.0);
    EXPECT_EQ(c.m_nCommand, -1);

    // The tool: the tool sheet opens on the operation's tool, no value sheet.
    c.StartModify(*drill, drill->GetId(), 3);
    EXPECT_EQ(host.toolSheet.calls, 2);
    EXPECT_EQ(host.sheets.opened, 2);
    ASSERT_EQ(host.operations.GetSequence().size(), 1u);
    EXPECT_NE(host.operations.FindTool(drill->GetToolNumber()), nullptr);
    EXPECT_EQ(c.m_nCommand, -1);

    // Cancel in the tool sheet ends the command and keeps the tool.
    host.toolSheet.answerOk = false;
    const int toolNow = drill->GetToolNumber();
    const int doneBefore = host.done;
    c.StartModify(*drill, drill->GetId(), 3);
    EXPECT_EQ(drill->GetToolNumber(), toolNow);
    EXPECT_EQ(c.m_nCommand, -1);
    EXPECT_EQ(host.done, doneBefore + 1);
}

TEST(HoleCommands, SeveralPatternsUnderTheCursorAreListedAndTheChoiceComesWithTheNextPick)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    // A second pattern whose first hole lies on the first pattern's second hole.
    auto other = std::make_unique<CPointPatternLineEqual>();
    other->SetByCountAndPitch(2, 90.0, 10.0, {-40.0, 60.0, 0.0});
    other->GeneratePoints(0, 0xFFFFFF);
    other->SetId(8);
    other->SetLayerId(CEntityList::LAYER_CONSTRUCTION);
    CTavEntity* second = other.get();
    host.drawing.Append(std::move(other));
    CHoleCommands c(host);
    StartOnTheAxis(c, holecmd::kDrilling);
    CMachDrill* drill = OnlyDrill(host.operations);
    ASSERT_NE(drill, nullptr);
    c.StartModify(*drill, drill->GetId(), 1);

    Click(c, -40.0, 60.0);
    EXPECT_EQ(host.listed.size(), 2u);
    EXPECT_TRUE(c.m_selectedEntities.empty());
    EXPECT_EQ(c.m_nStep, 0);
    EXPECT_TRUE(host.messages.empty());

    // The user chose the second pattern: the next call takes it.
    host.chosen = second;
    Click(c, -40.0, 70.0);
    ASSERT_EQ(c.m_selectedEntities.size(), 1u);
    EXPECT_EQ(c.m_selectedEntities[0]->GetEntityId(), 8);
    EXPECT_TRUE(host.listed.empty());

    // One pattern alone is taken at once.
    Click(c, -50.0, 60.0);
    ASSERT_EQ(c.m_selectedEntities.size(), 2u);
    EXPECT_EQ(c.m_selectedEntities[1]->GetEntityId(), 7);
}

// A new operation's holes are the patterns picked after the tool: they take
// the place of the hole on the axis, which then never enters the drawing.
// On a lathe set-up (X by diameter) a pattern with a hole off the turning
// axis is refused at its pick, by click or window, with its place; a
// pattern on the axis is taken.
TEST(HoleCommands, PickedPatternsAreTheNewOperationsHolesAndALatheTakesThemOnTheAxisOnly)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    host.drawing.AddPointPattern({0.0, 0.0, 0.0}, 0.0, CEntityList::LAYER_CONSTRUCTION)->SetId(8);
    const int entities = host.drawing.GetCount();

    {
        SCOPED_TRACE("radius set-up: the pattern off the axis is taken");
        CHoleCommands c(host);
        c.Start(holecmd::kDrilling);
        Click(c, -40.0, 60.0);
        c.CompleteSelection();
        CMachDrill* drill = OnlyDrill(host.operations);
        ASSERT_NE(drill, nullptr);
        ASSERT_EQ(drill->GetSelectedEntities().size(), 1u);
        EXPECT_EQ(drill->GetSelectedEntities()[0]->GetEntityId(), 7);
        EXPECT_EQ(host.drawing.GetCount(), entities) << "no hole on the axis added";
        EXPECT_EQ(host.patternEntity->GetRefCount(), 1);
    }
    host.setUp.m_nProgramMode = 1;
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "lathe, window" : "lathe, click");
        host.texts.clear();
        CHoleCommands c(host);
        c.Start(holecmd::kDrilling);
        if (window) {
            host.inputMode = 3;
            Click(c, -60.0, -5.0);
            Click(c, 5.0, 65.0);
        } else {
            Click(c, -40.0, 60.0);
            Click(c, 0.0, 0.0);
        }
        ASSERT_EQ(host.texts.size(), 1u);
        EXPECT_NE(host.texts[0].find("The hole at Z-50 X120 lies off the turning axis"), std::string::npos)
            << host.texts[0];
        ASSERT_EQ(c.m_selectedEntities.size(), 1u);
        EXPECT_EQ(c.m_selectedEntities[0]->GetEntityId(), 8);
        c.CompleteSelection();
        CMachDrill* drill = OnlyDrill(host.operations, host.operations.GetSequence().size() - 1);
        ASSERT_NE(drill, nullptr);
        ASSERT_EQ(drill->GetSelectedEntities().size(), 1u);
        EXPECT_EQ(drill->GetSelectedEntities()[0]->GetEntityId(), 8);
    }
}

// On a lathe set-up the operation's one hole is its hole on the axis: a
// second pattern on the axis, by click or in the window with the first, is
// refused at its pick with its place, and the operation keeps the first.
TEST(HoleCommands, ALatheTakesOneHoleOnTheAxis)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    host.setUp.m_nProgramMode = 1;
    host.drawing.AddPointPattern({0.0, 0.0, 0.0}, 0.0, CEntityList::LAYER_CONSTRUCTION)->SetId(8);
    host.drawing.AddPointPattern({-20.0, 0.0, 0.0}, 0.0, CEntityList::LAYER_CONSTRUCTION)->SetId(9);
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "click");
        host.texts.clear();
        CHoleCommands c(host);
        c.Start(holecmd::kDrilling);
        if (window) {
            host.inputMode = 3;
            Click(c, -25.0, -5.0);
            Click(c, 5.0, 5.0);
        } else {
            Click(c, 0.0, 0.0);
            Click(c, -20.0, 0.0);
        }
        ASSERT_EQ(host.texts.size(), 1u) << ::testing::PrintToString(host.texts);
        EXPECT_NE(host.texts[0].find("The hole at Z-20 X0 would be a second hole on the turning axis"),
                  std::string::npos)
            << host.texts[0];
        ASSERT_EQ(c.m_selectedEntities.size(), 1u);
        EXPECT_EQ(c.m_selectedEntities[0]->GetEntityId(), 8);
    }
}

// On a lathe set-up a window around the one hole on the axis of a pattern
// whose other holes lie off it takes that hole alone: the pattern is picked
// with its other holes left out, and the operation drills the one hole. A
// window round holes off the axis is refused with the place of the first.
TEST(HoleCommands, ALatheWindowRoundOneHoleOfAPatternTakesThatHoleAlone)
{
    using namespace detail_holeCommandsTest;
    FakeHost host;
    host.setUp.m_nProgramMode = 1;
    auto radial = std::make_unique<CPointPatternLineEqual>();
    ASSERT_EQ(radial->SetByCountAndPitch(3, 90.0, 10.0, {-30.0, 0.0, 0.0}), 1);
    radial->GeneratePoints(0, 0xFFFFFF);
    radial->SetId(12);
    radial->SetLayerId(CEntityList::LAYER_CONSTRUCTION);
    CTavEntity* pattern = host.drawing.Append(std::move(radial));
    std::vector<rxyzcoord_record> at;
    CMachHoleMachining::ForEachMember(*pattern, [&at](CTavEntity&, const rxyzcoord_record& p) { at.push_back(p); });
    ASSERT_EQ(at.size(), 3u);
    ASSERT_NEAR(at[0].y, 0.0, 1e-9);
    ASSERT_NEAR(at[1].y, 10.0, 1e-9);

    {
        SCOPED_TRACE("a window round holes off the axis");
        host.texts.clear();
        CHoleCommands c(host);
        c.Start(holecmd::kDrilling);
        host.inputMode = 3;
        Click(c, -35.0, 5.0);
        Click(c, -25.0, 25.0);
        ASSERT_EQ(host.texts.size(), 1u) << ::testing::PrintToString(host.texts);
        EXPECT_NE(host.texts[0].find("lies off the turning axis"), std::string::npos) << host.texts[0];
        EXPECT_TRUE(c.m_selectedEntities.empty());
        c.OnEnded();
    }
    host.texts.clear();
    CHoleCommands c(host);
    c.Start(holecmd::kDrilling);
    host.inputMode = 3;
    Click(c, -35.0, -5.0);
    Click(c, -25.0, 5.0);
    EXPECT_TRUE(host.texts.empty()) << ::testing::PrintToString(host.texts);
    ASSERT_EQ(c.m_selectedEntities.size(), 1u);
    EXPECT_EQ(c.m_selectedEntities[0]->GetEntityId(), 12);
    c.CompleteSelection();
    CMachDrill* drill = OnlyDrill(host.operations, host.operations.GetSequence().size() - 1);
    ASSERT_NE(drill, nullptr);
    ASSERT_EQ(drill->GetSelectedEntities().size(), 1u);
    EXPECT_EQ(drill->GetSelectedEntities()[0]->GetEntityId(), 12);
    ASSERT_EQ(drill->GetOmittedEntities().size(), 1u);
    EXPECT_EQ(drill->GetOmittedEntities()[0]->GetOmittedIds().size(), 2u);
    rxyzcoord_record off{};
    EXPECT_FALSE(drill->FindHoleOffTurningAxis(host.drawing, off)) << "a hole off the axis is drilled";
}
