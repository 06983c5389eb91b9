// The contour, Part and Blank commands driven as the view drives them, with
// the questions answered through the recording message service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "commands/ContourCommands.h"
#include "geometry/contour/Contour.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"

namespace contour_commands_test {

namespace cc = contourcommands;

rxyzcoord_record P(double x, double y) { return {x, y, 0.0}; }

// Receives what the contour commands report to the rest of the program and notes it for the tests.
class RecordingHooks : public cc::CContourCommandHooks {
public:
    void SetPartContourId(int id) override { partIds.push_back(id); }
    void ValidateToolMotions() override { ++validations; }
    std::vector<int> partIds;
    int validations = 0;
};

// Lives with its own hooks: they are installed when the host is created, and the host created last
// receives the calls.
class ContourHost : public FakeHost {
public:
    ContourHost()
    {
        cc::SetContourCommandHooks(&hooks);
        drawing.SetCurrentLayer(CEntityList::LAYER_CONSTRUCTION);
        snaps.aperture = 1.0;
        // The tolerances are set through free functions and not kept in the host, so each host
        // sets them again rather than rely on what ran before.
        SetGeometryTolerance(1e-05);
        SetChainingTolerance(0.0001);
    }
    // The hooks are a member, so they must be taken out before the host's memory goes.
    ~ContourHost() override { cc::SetContourCommandHooks(nullptr); }
    CTavLine* Line(double x1, double y1, double x2, double y2)
    {
        return drawing.AddLineOnLayer(P(x1, y1), P(x2, y2), 0, 0, CEntityList::LAYER_CONSTRUCTION);
    }
    // Makes a contour through the points, one line for each neighbouring pair: three points give
    // two members. It appends straight to the drawing, without a command.
    CContour* Contour(int layer, const std::vector<rxyzcoord_record>& points)
    {
        auto c = std::make_unique<CContour>();
        for (size_t i = 0; i + 1 < points.size(); ++i)
            c->AddLine(CLineRecord{points[i], points[i + 1]}, 0, 1, 0);
        c->SetLayerId(layer);
        // Takes the drawing's next id and moves the counter on, so that two contours made here do
        // not share one.
        c->SetId(static_cast<int>(drawing.GetNextId()));
        drawing.SetNextId(drawing.GetNextId() + 1);
        return static_cast<CContour*>(drawing.Append(std::move(c)));
    }
    std::vector<CTavEntity*> LiveOnLayer(int layer)
    {
        std::vector<CTavEntity*> out;
        for (auto* e : Live())
            if (e->GetLayerId() == layer)
                out.push_back(e);
        return out;
    }
    RecordingHooks hooks;
};

// Writes each member as x,y>x,y from start to end, in the order of the contour. %g keeps six
// significant digits, so rounding noise does not spoil the comparison of texts.
std::vector<std::string> Members(CTavEntity* contour)
{
    std::vector<std::string> out;
    for (auto& m : static_cast<CContour*>(contour)->GetMemberList().Entities()) {
        rxyzcoord_record s{}, e{};
        m->GetStartPoint(s);
        m->GetEndPoint(e);
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%g,%g>%g,%g", s.x, s.y, e.x, e.y);
        out.push_back(buffer);
    }
    return out;
}

TEST(ContourCommands, DefineBlankReplacesTheFormerBlankAndUndoBringsItBack)
{
    ContourHost host;
    CContour* former = host.Contour(CEntityList::LAYER_BLANK, {P(0, 0), P(0, 10), P(-50, 10)});
    ASSERT_EQ(1, cc::DefineStandardBlank(host.drawing, 10, 50, 0));  // a reserved copy exists now
    const int formerId = former->GetId();
    (void)formerId;
    const std::vector<CTavEntity*> before = host.LiveOnLayer(CEntityList::LAYER_BLANK);
    // The contour drawn first is gone already: only the blank just made and its reserved copy are
    // left.
    ASSERT_EQ(2u, before.size());

    ASSERT_EQ(1, cc::DefineStandardBlank(host.drawing, 60, 100, 2));
    const std::vector<CTavEntity*> blank = host.LiveOnLayer(CEntityList::LAYER_BLANK);
    ASSERT_EQ(2u, blank.size());
    // The two are told apart by the id; their order in the list is not relied on.
    CTavEntity* made = blank[0]->GetId() == CEntityList::RESERVED_BLANK_ID ? blank[1] : blank[0];
    CTavEntity* reserved = blank[0]->GetId() == CEntityList::RESERVED_BLANK_ID ? blank[0] : blank[1];
    // Diameter 60, length 100, front face at 2: the profile goes up the face to the radius 30 and
    // back to 2 - 100 = -98.
    EXPECT_EQ((std::vector<std::string>{"2,0>2,30", "2,30>-98,30"}), Members(made));
    EXPECT_EQ(Members(made), Members(reserved));
    EXPECT_EQ(0, static_cast<CContour*>(made)->IsClosed());

    host.drawing.Undo(nullptr);
    // Pointers are compared: Undo has to bring back the very same objects, not equal ones.
    EXPECT_EQ(before, host.LiveOnLayer(CEntityList::LAYER_BLANK));
    host.drawing.Redo(nullptr);
    EXPECT_EQ(blank, host.LiveOnLayer(CEntityList::LAYER_BLANK));
    EXPECT_EQ(0, cc::DefineStandardBlank(host.drawing, 0, 100, 2));
}

// Every blank made leaves its reserved copy (one number for all of them)
// erased behind it: each Undo and Redo through three blanks and Delete
// blank shows the blank of that step with its own copy.
TEST(ContourCommands, UndoAndRedoThroughBlanksGiveEachBlankItsOwnReservedCopy)
{
    ContourHost host;
    // steps[0] is the layer before the first blank, steps[1] to steps[3] follow the three blanks,
    // and steps[4] is the layer emptied by Delete blank.
    std::vector<std::vector<CTavEntity*>> steps{host.LiveOnLayer(CEntityList::LAYER_BLANK)};
    for (double diameter : {20.0, 40.0, 60.0}) {
        ASSERT_EQ(1, cc::DefineStandardBlank(host.drawing, diameter, 100, 0));
        steps.push_back(host.LiveOnLayer(CEntityList::LAYER_BLANK));
        ASSERT_EQ(2u, steps.back().size());
        EXPECT_EQ(Members(steps.back()[0]), Members(steps.back()[1]));
    }
    ASSERT_NE(nullptr, cc::DeleteBlank(host.drawing));
    steps.push_back(host.LiveOnLayer(CEntityList::LAYER_BLANK));
    EXPECT_TRUE(steps.back().empty());
    // Each command is one undo step: from index 4 the first Undo must show steps[3], the last one
    // steps[0].
    for (std::size_t step = steps.size() - 1; step > 0; --step) {
        host.drawing.Undo(nullptr);
        EXPECT_EQ(steps[step - 1], host.LiveOnLayer(CEntityList::LAYER_BLANK)) << "undone to step " << step - 1;
    }
    for (std::size_t step = 1; step < steps.size(); ++step) {
        host.drawing.Redo(nullptr);
        EXPECT_EQ(steps[step], host.LiveOnLayer(CEntityList::LAYER_BLANK)) << "redone to step " << step;
    }
}

TEST(ContourCommands, DeletePartIsUndoneAndTheOperationsLoseTheNumber)
{
    platform::ScopedRecordingMessages messages;
    ContourHost host;
    CContour* part = host.Contour(CEntityList::LAYER_PART, {P(0, 0), P(0, 10), P(-20, 10)});
    // Queued beforehand, because the question is asked and answered inside the call.
    messages->QueueAnswer(platform::IDYES);
    ASSERT_EQ(1, cc::AskAndDeletePart(host));
    EXPECT_TRUE(host.LiveOnLayer(CEntityList::LAYER_PART).empty());
    // The hook is called once, with 0, which takes the place of the deleted part's number.
    EXPECT_EQ(std::vector<int>{0}, host.hooks.partIds);
    host.drawing.Undo(nullptr);
    EXPECT_EQ(std::vector<CTavEntity*>{part}, host.LiveOnLayer(CEntityList::LAYER_PART));
    // No keeps the part.
    messages->QueueAnswer(platform::IDNO);
    EXPECT_EQ(0, cc::AskAndDeletePart(host));
    EXPECT_EQ(1u, host.LiveOnLayer(CEntityList::LAYER_PART).size());
}

TEST(ContourCommands, AutoContourMakesTheContourOrRefusesAClosedChain)
{
    platform::ScopedRecordingMessages messages;
    ContourHost host;
    // Two lines meeting at (10, 0), with free ends at (0, 10) and (20, 10): an open chain, and the
    // click is near the first line.
    host.Line(0, 10, 10, 0);
    host.Line(10, 0, 20, 10);
    host.Start(cc::kAutoContour, cc::AutoContourStep);
    messages->QueueAnswer(platform::IDYES);
    host.Dispatch(P(1, 9), 2);
    EXPECT_EQ(1, host.doneCount);
    std::vector<CTavEntity*> contours;
    for (auto* e : host.Live())
        if (e->GetType() == ENTITY_CONTOUR)
            contours.push_back(e);
    ASSERT_EQ(1u, contours.size());
    // The contour builder orders the members its own way.
    EXPECT_EQ((std::vector<std::string>{"20,10>10,0", "10,0>0,10"}), Members(contours[0]));

    // From here on the hooks of square are the installed ones, so the first host is not used any
    // more.
    ContourHost square;
    // Four lines that close at (0, 0): accepted neither as a part nor as a blank.
    square.Line(0, 0, 10, 0);
    square.Line(10, 0, 10, 5);
    square.Line(10, 5, 0, 5);
    square.Line(0, 5, 0, 0);
    square.hooks.m_nContourTarget = cc::TARGET_PART;
    square.Start(cc::kAutoContour, cc::AutoContourStep);
    messages->clear();
    square.Dispatch(P(2, 0.1), 2);
    // The refusal says how a part is drawn.
    ASSERT_EQ(messages->texts().size(), 1u);
    // rfind with position 0 asks whether the text begins with these words; what follows them is
    // left open.
    EXPECT_EQ(messages->texts()[0].rfind("Improper part shape\nA part is an open profile.", 0), 0u)
        << messages->texts()[0];
    // The refusal also resets the target, so it is set again before the blank is tried.
    EXPECT_EQ(cc::TARGET_CONTOUR, square.hooks.m_nContourTarget);
    EXPECT_TRUE(square.LiveOnLayer(CEntityList::LAYER_PART).empty());
    // A closed tube blank says how a blank with a bore is drawn as well.
    square.hooks.m_nContourTarget = cc::TARGET_BLANK;
    square.Start(cc::kAutoContour, cc::AutoContourStep);
    messages->clear();
    square.Dispatch(P(2, 0.1), 2);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0].rfind("Improper blank shape\nA blank is an open profile.", 0), 0u)
        << messages->texts()[0];
    EXPECT_NE(messages->texts()[0].find("without the face at the chuck"), std::string::npos);
    EXPECT_TRUE(square.LiveOnLayer(CEntityList::LAYER_BLANK).empty());
    // Nothing under the click.
    messages->clear();
    square.Start(cc::kAutoContour, cc::AutoContourStep);
    square.Dispatch(P(50, 50), 2);
    EXPECT_EQ((std::vector<std::string>{"No object found"}), messages->texts());
    EXPECT_EQ(0, square.step);
}

TEST(ContourCommands, InteractiveContourAsksTwiceAndNoStepsTheChainBack)
{
    platform::ScopedRecordingMessages messages;
    ContourHost host;
    // The chain forks at (10, 0): one line goes on to (5, 8) and another to (20, 0), so the first
    // pick leaves a choice to the user.
    host.Line(0, 0, 10, 0);
    host.Line(10, 0, 5, 8);
    host.Line(5, 8, -10, 8);
    host.Line(10, 0, 20, 0);
    host.Start(cc::kInteractiveContour, cc::InteractiveContourStep);
    host.Dispatch(P(5, 0.1), 2);
    EXPECT_EQ(50022u, host.bar.PromptId());
    EXPECT_TRUE(messages->texts().empty());
    // A click away from the candidates.
    host.Dispatch(P(2, 0.3), 2);
    // The click is near only the line that is already in the chain.
    EXPECT_EQ((std::vector<std::string>{"Contour is not continuous. Select one of the highlighted objects."}),
              messages->texts());
    EXPECT_EQ(1, host.step);
    // Completing pick, answered No: the chain steps back.
    messages->clear();
    messages->QueueAnswer(platform::IDNO);
    host.Dispatch(P(7.5, 4.0), 2);
    EXPECT_EQ(1u, GetChainerOf(host.drawing).GetChain().size());
    // Again, answered Yes twice: the contour is made.
    messages->clear();
    // Two answers, since the question comes twice and each one uses up an answer.
    messages->QueueAnswer(platform::IDYES);
    messages->QueueAnswer(platform::IDYES);
    host.Dispatch(P(7.5, 4.0), 2);
    EXPECT_EQ((std::vector<std::string>{"Do you want to save it as a contour?",
                                        "Do you want to save it as a contour?"}),
              messages->texts());
    int contours = 0;
    for (auto* e : host.Live())
        contours += e->GetType() == ENTITY_CONTOUR;
    EXPECT_EQ(1, contours);
}

TEST(ContourCommands, ExplodeCopiesTheMembersAndOneUndoRestoresTheContour)
{
    ContourHost host;
    // Four points give three lines, which replace the contour and keep its layer.
    CContour* contour = host.Contour(CEntityList::LAYER_CONSTRUCTION, {P(0, 0), P(10, 0), P(10, 5), P(0, 5)});
    ASSERT_EQ(1, cc::ExplodeEntity(host.drawing, contour));
    std::vector<CTavEntity*> live = host.Live();
    ASSERT_EQ(3u, live.size());
    for (auto* e : live) {
        EXPECT_EQ(ENTITY_LINE, e->GetType());
        EXPECT_EQ(CEntityList::LAYER_CONSTRUCTION, e->GetLayerId());
        EXPECT_EQ(1, e->GetLineWidth());
    }
    host.drawing.Undo(nullptr);
    EXPECT_EQ(std::vector<CTavEntity*>{contour}, host.Live());

    CContour* part = host.Contour(CEntityList::LAYER_PART, {P(0, 0), P(10, 0)});
    // 1 is the code for done. 6 covers both a contour on the part layer and an entity that is no
    // contour, and 4 a contour whose reference count is 1.
    EXPECT_EQ(6, cc::ExplodeEntity(host.drawing, part));
    contour->SetRefCount(1);
    EXPECT_EQ(4, cc::ExplodeEntity(host.drawing, contour));
    EXPECT_EQ(6, cc::ExplodeEntity(host.drawing, host.Line(0, 0, 1, 1)));
}

TEST(ContourCommands, OffsetOfACircleInwardsByItsRadiusIsRefused)
{
    ContourHost host;
    auto circle = std::make_unique<CContour>();
    arctype_record arc{};
    // arc{} leaves the centre at (0, 0), so the click at (1, 0) lies inside and the offset by 5
    // would shrink the radius to 5 - 5 = 0.
    arc.radius = 5;
    arc.unit = 1;
    arc.start_angle = 0;
    arc.end_angle = 360;
    circle->AddArc(arc, 0, 1, 0);
    circle->SetId(50);
    CTavEntity* c = host.drawing.Append(std::move(circle));
    // OffsetContour gets no contour as an argument; it works on the picked one.
    host.drawing.GetPickList().push_back(c);
    EXPECT_EQ(2, cc::OffsetContour(host.drawing, P(1, 0), 5.0, 1));
    EXPECT_EQ(1u, host.Live().size());
}

}  // namespace contour_commands_test
