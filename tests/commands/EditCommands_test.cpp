// The edit commands driven step by step as the view drives them: picks,
// windows, the end of the selection, typed values and the questions.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "commands/CompletionTable.h"
#include "commands/ContourRadiusCommand.h"
#include "commands/EditCommands.h"
#include "commands/FilletChamferCommands.h"
#include "commands/LayerCopyCommands.h"
#include "commands/TransformCommands.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace edit_commands_test {

rxyzcoord_record P(double x, double y) { return {x, y, 0.0}; }

// Adds what the edit commands need beyond FakeHost: an answer to the layer question, set
// beforehand in chosenLayer, and a record of the ids reported as changed.
class EditHost : public FakeHost {
public:
    // A negative chosenLayer, the default, answers that no layer was chosen.
    int ChooseLayer(int commandId, int& layerId, int& useProperties) override
    {
        asked = commandId;
        layerId = chosenLayer;
        useProperties = 0;
        return chosenLayer >= 0 ? 1 : 0;
    }
    // The drawing owns the line. A deleted entity stays in its list with a flag set, so a test can
    // still ask the returned pointer IsDeleted afterwards.
    CTavLine* Line(double x1, double y1, double x2, double y2)
    {
        return drawing.AddLineOnLayer(P(x1, y1), P(x2, y2), 0, 0, 0);
    }
    // Expects 1, meaning a completion was found for the running command. A failed ASSERT here
    // leaves only this helper, and the calling test runs on.
    void EndSelection() { ASSERT_EQ(completions::EndSelection(*this, nullptr, false), 1); }

    // Keeps the last report only; an earlier one is overwritten.
    void EntitiesChanged(const std::vector<unsigned>& ids) override { changed = ids; }

    int asked = 0;
    int chosenLayer = -1;
    std::vector<unsigned> changed;
};

// The tolerance of 1e-4 leaves room for expected values written with four decimals.
void ExpectPoint(const rxyzcoord_record& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-4);
    EXPECT_NEAR(p.y, y, 1e-4);
}

TEST(EditCommands, EraseWindowLeavesReferencedObjectsAndEndSelectionErasesTheRest)
{
    platform::ScopedRecordingMessages messages;
    EditHost host;
    CTavLine* used = host.Line(0, 0, 10, 0);
    // A reference count above 0 is what keeps the erase command from taking the line.
    used->SetRefCount(1);
    CTavLine* free = host.Line(0, 5, 10, 5);
    host.Start(editcommands::kErase, editcommands::EraseStep);
    // Mode 3 makes the next two clicks the corners of a window. The window from (-1, -1) to (11,
    // 6) encloses both lines, but only the free one may be selected. Afterwards the mode is back
    // at 2 and the step at 0, ready for another pick.
    host.SetInputMode(3);
    host.Dispatch(P(-1, -1), 2);
    EXPECT_EQ(host.rubber, 4);
    host.Dispatch(P(11, 6), 2);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40604)});
    EXPECT_EQ(host.drawing.GetPickCount(), 1);
    EXPECT_EQ(host.step, 0);
    EXPECT_EQ(host.GetInputMode(), 2);
    host.EndSelection();
    EXPECT_EQ(free->IsDeleted(), 1);
    EXPECT_EQ(used->IsDeleted(), 0);
    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    EXPECT_EQ(host.command, editcommands::kErase) << "the command waits for the next selection";

    // A single click on the referenced line alone selects nothing.
    host.Dispatch(P(5, 0), 2);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40605));
    EXPECT_EQ(host.drawing.GetPickCount(), 0);
}

TEST(EditCommands, RadiusAndChamferByClicks)
{
    platform::ScopedRecordingMessages messages;
    {
        EditHost host;
        host.Line(20, 0, 0, 0);
        host.Line(0, 0, 0, 20);
        host.m_dFilletRadius = 5.0;
        host.Start(filletchamfer::kRadius, filletchamfer::RadiusStep);
        host.Dispatch(P(15, 0), 2);
        EXPECT_EQ(host.bar.PromptId(), 50030u);
        host.Dispatch(P(0, 15), 2);
        EXPECT_EQ(host.step, 0);
        EXPECT_EQ(host.bar.PromptId(), 50021u);
        const auto live = host.Live();
        ASSERT_EQ(live.size(), 3u);
        // Live() lists in creation order, so the new arc comes third, after the two lines; the
        // unchecked cast relies on that. A radius of 5 in the corner at the origin puts the centre
        // at (5, 5). The arc's ends are (0, 5), as 540 is 180 plus a full turn, and (5, 0) at 270.
        const arctype_record& arc = static_cast<CTavArc*>(live[2])->GetArcData();
        EXPECT_NEAR(arc.cx, 5.0, 1e-9);
        EXPECT_NEAR(arc.cy, 5.0, 1e-9);
        EXPECT_NEAR(arc.start_angle, 540.0, 1e-9);
        EXPECT_NEAR(arc.end_angle, 270.0, 1e-9);

        // A radius of 0 is refused at the second pick; the selection goes.
        host.m_dFilletRadius = 0.0;
        host.Dispatch(P(10, 0), 2);
        host.Dispatch(P(0, 10), 2);
        EXPECT_EQ(messages->texts().back(), platform::LoadString(40571));
        EXPECT_EQ(host.drawing.GetPickCount(), 0);
        EXPECT_EQ(host.step, 0);
    }
    {
        EditHost host;
        host.Line(20, 0, 0, 0);
        // The arc has its centre at (-10, 0) and radius 10, so at angle 0 it meets the line in the
        // origin.
        host.drawing.AddArcOnLayer(arctype_record{-10, 0, 0, 10, 1, 0, 90}, 0, 0, 0);
        host.m_nChamferType = 1;
        host.m_dChamferDistance1 = 5.0;
        host.m_dChamferDistance2 = 5.0;
        host.Start(filletchamfer::kChamfer, filletchamfer::ChamferStep);
        host.Dispatch(P(15, 0), 2);
        // This pick lies on the arc at 45 degrees: -10 + 7.0711 = -2.9289.
        host.Dispatch(P(-2.9289, 7.0711), 2);
        const auto live = host.Live();
        ASSERT_EQ(live.size(), 3u);
        ExpectPoint(StartOf(live[2]), 5, 0);
        // The chamfer distance is measured along the arc: 5 / 10 = 0.5 radians = 28.6479 degrees.
        // That gives the point (-10 + 10 cos, 10 sin) = (-1.2242, 4.7943), and the arc now starts
        // there.
        ExpectPoint(EndOf(live[2]), -1.2242, 4.7943);
        EXPECT_NEAR(static_cast<CTavArc*>(live[1])->GetArcData().start_angle, 28.6479, 1e-3);
        EXPECT_NEAR(static_cast<CTavArc*>(live[1])->GetArcData().end_angle, 90.0, 1e-9);
    }
}

TEST(EditCommands, TrimAgainstBoundariesUntilTheSecondEndOfSelection)
{
    platform::ScopedRecordingMessages messages;
    EditHost host;
    CTavLine* target = host.Line(0, 0, 10, 0);
    host.Line(3, -2, 3, 2);
    host.Start(editcommands::kTrim, editcommands::TrimStep);
    // The boundary is picked at y 1.5, well away from its crossing with the target at (3, 0), so
    // the click can only mean the boundary.
    host.Dispatch(P(3, 1.5), 2);
    EXPECT_EQ(host.drawing.GetPickCount(), 1);
    // The first end of selection closes the set of boundaries and moves on to trimming; the second
    // one, below, finishes the command. In between, the step stays at 1 so that one piece after
    // another can be clicked, and a click on nothing only gives a message.
    host.EndSelection();
    EXPECT_EQ(host.bar.PromptId(), 50009u);
    host.Dispatch(P(1, 0), 2);
    EXPECT_EQ(target->IsDeleted(), 1);
    EXPECT_EQ(host.step, 1);
    host.Dispatch(P(20, 20), 2);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40032));
    host.EndSelection();
    EXPECT_EQ(host.doneCount, 1);
}

TEST(EditCommands, BreakOfACircleWantsTwoDifferentPoints)
{
    platform::ScopedRecordingMessages messages;
    EditHost host;
    host.drawing.AddArcOnLayer(arctype_record{0, 0, 0, 10, 1, 0, 360}, 0, 0, 0);
    host.Start(editcommands::kBreak, editcommands::BreakStep);
    host.Dispatch(P(10, 0), 2);
    EXPECT_EQ(host.bar.PromptId(), 50010u);
    host.Dispatch(P(10, 0), 1);
    EXPECT_EQ(host.bar.PromptId(), 50011u);
    // Dispatch has already counted this click as step 3. The refusal of two equal points has to
    // set the step back to 2, so that the next click is again taken as the second point and the
    // first one is kept.
    host.Dispatch(P(10, 0), 1);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40768));
    EXPECT_EQ(host.step, 2);
    host.Dispatch(P(0, 10), 1);
    // The points at 0 and 90 degrees split the circle into two arcs, and nothing is lost between
    // them.
    EXPECT_EQ(host.Live().size(), 2u);
    EXPECT_EQ(host.step, 0);
    EXPECT_EQ(host.bar.PromptId(), 50012u);
}

TEST(EditCommands, MirrorAndRotateAskToRetainTheOriginals)
{
    platform::ScopedRecordingMessages messages;
    EditHost host;
    CTavLine* line = host.Line(5, 12, 6, 12);
    host.Start(transformcommands::kMirror, transformcommands::MirrorStep);
    host.Dispatch(P(5.5, 12), 2);
    host.EndSelection();
    EXPECT_EQ(host.bar.PromptId(), 50040u);
    host.Dispatch(P(0, 10), 2);
    // The question is asked inside the next Dispatch, so its answer has to be queued before that
    // call. No deletes the original and leaves just the image: mirrored in the line y = 10, y 12
    // becomes 8.
    messages->QueueAnswer(platform::IDNO);
    host.Dispatch(P(10, 10), 2);
    EXPECT_EQ(line->IsDeleted(), 1);
    ASSERT_EQ(host.Live().size(), 1u);
    ExpectPoint(StartOf(host.Live()[0]), 5, 8);
    EXPECT_EQ(host.doneCount, 1);

    CTavLine* spoke = host.Line(0, 0, 10, 0);
    host.Start(transformcommands::kRotate, transformcommands::RotateStep);
    host.Dispatch(P(5, 0), 2);
    host.EndSelection();
    host.Dispatch(P(0, 0), 2);
    // A typed angle arrives in x, with kind 1. A full turn is refused and the command keeps
    // waiting, so the 90 that follows needs no new centre.
    host.Dispatch(P(360, 0), 1);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40553));
    messages->QueueAnswer(platform::IDYES);
    host.Dispatch(P(90, 0), 1);
    EXPECT_EQ(spoke->IsDeleted(), 0);
    ExpectPoint(EndOf(host.Live().back()), 0, 10);
    // Undo takes away the rotated copy only. The original, retained with Yes, is then the last
    // live entity again.
    host.drawing.Undo(nullptr);
    EXPECT_EQ(host.Live().back(), spoke);
}

TEST(EditCommands, MovingAReferencedObjectTellsItsOperations)
{
    platform::ScopedRecordingMessages messages;
    EditHost host;
    CTavLine* used = host.Line(0, 0, 10, 0);
    used->SetRefCount(1);
    const unsigned id = static_cast<unsigned>(used->GetId());
    host.Start(transformcommands::kMove, transformcommands::MoveStep);
    host.Dispatch(P(5, 0), 2);
    host.EndSelection();
    host.Dispatch(P(0, 0), 1);
    host.Dispatch(P(0, 5), 1);
    EXPECT_EQ(host.changed, std::vector<unsigned>{id});
    // The move puts a new object in the drawing under the old id and carries the reference count
    // over. Anything that refers to the line has to go by its id, because the old pointer no
    // longer leads to the live one.
    CTavEntity* moved = host.drawing.FindById(static_cast<int>(id));
    ASSERT_NE(moved, used);
    EXPECT_EQ(moved->GetRefCount(), 1);

    // Erase still refuses the moved object.
    host.Start(editcommands::kErase, editcommands::EraseStep);
    host.Dispatch(P(5, 5), 2);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40605));
}

TEST(EditCommands, ScaleTakesOnlyATypedFactor)
{
    platform::ScopedRecordingMessages messages;
    EditHost host;
    host.Line(1, 1, 2, 1);
    host.Start(transformcommands::kScale, transformcommands::ScaleStep);
    host.SetInputMode(3);
    host.Dispatch(P(0, 0), 2);
    host.Dispatch(P(3, 3), 2);
    host.EndSelection();
    host.Dispatch(P(0, 0), 2);
    // A clicked point (kind 2) is no factor and gets a message. The tiny typed factor of 0.000001
    // is not applied either: the step stays at 3, and the end points below come from the factor 2
    // alone, so (2, 1) goes to (4, 2).
    host.Dispatch(P(4, 4), 2);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40073));
    host.Dispatch(P(0.000001, 0), 1);
    EXPECT_EQ(host.step, 3);
    host.Dispatch(P(2, 0), 1);
    ASSERT_EQ(host.Live().size(), 1u);
    ExpectPoint(StartOf(host.Live()[0]), 2, 2);
    ExpectPoint(EndOf(host.Live()[0]), 4, 2);
}

TEST(EditCommands, UndoOfCopyToLayerTakesTheCopiesBack)
{
    platform::ScopedRecordingMessages messages;
    EditHost host;
    CTavLine* line = host.Line(0, 0, 10, 0);
    host.Start(layercopy::kCopyToLayer, layercopy::CopyToLayerStep);
    host.Dispatch(P(5, 0), 2);
    // Only the fixed layers: nothing to copy into.
    host.EndSelection();
    EXPECT_EQ(messages->texts().back(), platform::LoadString(50149));
    EXPECT_EQ(host.doneCount, 1);

    host.chosenLayer = host.drawing.AddLayer("Copies", 0, 1, 0x00FF00, 0, 1, 0x00FF00);
    // The second run has to start with nothing selected, so that its single click makes up the
    // whole selection and exactly one copy is added.
    host.drawing.ClearSelection(0);
    host.Start(layercopy::kCopyToLayer, layercopy::CopyToLayerStep);
    host.Dispatch(P(5, 0), 2);
    host.EndSelection();
    EXPECT_EQ(host.asked, layercopy::kCopyToLayer);
    ASSERT_EQ(host.Live().size(), 2u);
    EXPECT_EQ(host.Live()[1]->GetLayerId(), host.chosenLayer);
    host.drawing.Undo(nullptr);
    ASSERT_EQ(host.Live().size(), 1u);
    EXPECT_EQ(host.Live()[0], line);
}

// Text that cannot be read and empty text both give 0.0, the same as a typed 0, so a caller cannot
// tell them apart by the result.
TEST(EditCommands, DialogTextsReadAsNumbersOrExpressions)
{
    EXPECT_EQ(filletchamfer::ReadOptionText("abc"), 0.0);
    EXPECT_EQ(filletchamfer::ReadOptionText(""), 0.0);
    EXPECT_DOUBLE_EQ(filletchamfer::ReadOptionText("2*3"), 6.0);
    EXPECT_DOUBLE_EQ(filletchamfer::ReadOptionText("-2.5"), -2.5);
    EXPECT_DOUBLE_EQ(filletchamfer::ReadOptionText("1.25"), 1.25);
}

// An open L picked on its first leg, taken as closed by its chord: the
// circle outside the corner rounds its one corner off; the circle inside has
// no corner to round, which is said instead of adding an unchanged copy.
TEST(EditCommands, ContourRadiusRoundsTheCornerOfAnOpenProfile)
{
    platform::ScopedRecordingMessages messages;
    for (const double side : {6.0, -6.0}) {
        SCOPED_TRACE(side);
        EditHost host;
        auto contour = std::make_unique<CContour>();
        contour->AppendLineFromPoints(P(0, 0), P(0, 20));
        contour->AppendLineFromPoints(P(0, 20), P(-30, 20));
        host.drawing.AddEntityOnLayer(std::move(contour), 0, 0xFFFFFF, 0, 0);
        host.Start(contourradius::kContourRadius, contourradius::ContourRadiusStep);
        host.Dispatch(P(0.5, 10), 2);
        host.Dispatch(P(3, 0), 1);
        ASSERT_EQ(host.m_tempEntities.GetCount(), 2);
        // The recorder is shared by both passes of the loop, so the messages of this side pick are
        // counted from here.
        const std::size_t before = messages->texts().size();
        host.Dispatch(P(side, 10), 2);
        EXPECT_EQ(host.doneCount, 1);
        if (side > 0) {
            ASSERT_EQ(host.Live().size(), 2u);
            auto* rounded = static_cast<CContour*>(host.Live()[1]);
            // Two legs and the arc between them; the closing chord is not added as a member.
            EXPECT_EQ(rounded->GetMemberCount(), 3) << "the corner rounded";
            EXPECT_EQ(messages->texts().size(), before);
        } else {
            EXPECT_EQ(host.Live().size(), 1u) << "an unchanged copy";
            ASSERT_EQ(messages->texts().size(), before + 1);
            EXPECT_EQ(messages->texts().back(), platform::LoadString(46220));
        }
    }
}

}  // namespace edit_commands_test

namespace edit_commands_test {

TEST(EditCommands, ContourRadiusAddsARoundedCopyOnTheChosenSide)
{
    platform::ScopedRecordingMessages messages;
    EditHost host;
    auto contour = std::make_unique<CContour>();
    contour->AppendLineFromPoints(P(0, 0), P(20, 0));
    contour->AppendLineFromPoints(P(20, 0), P(0, 20));
    contour->AppendLineFromPoints(P(0, 20), P(0, 0));
    host.drawing.AddEntityOnLayer(std::move(contour), 0, 0xFFFFFF, 0, 0);
    host.Start(contourradius::kContourRadius, contourradius::ContourRadiusStep);
    host.Dispatch(P(30, 30), 2);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40032));
    host.Dispatch(P(10, 0.5), 2);
    EXPECT_TRUE(host.bar.ValueMode());
    EXPECT_EQ(host.bar.PromptId(), 50002u);
    // The typed 0 is taken as it is and still puts two temporary circles up for the choice of
    // side. Both side picks are then refused with different messages, the step stays at 2, and no
    // undo step may come of it.
    host.Dispatch(P(0, 0), 1);  // a radius of 0 is refused only at the side
    ASSERT_EQ(host.m_tempEntities.GetCount(), 2);
    host.Dispatch(P(15, 15), 2);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40170));
    host.Dispatch(P(10, 0.1), 2);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40241));
    EXPECT_EQ(host.step, 2);
    EXPECT_EQ(host.drawing.GetUndoCount(), 0);

    // Start resets the step but does not clean up after the abandoned run, whose temporary circles
    // are still there. The count of 0 at the end therefore covers those as well.
    host.Start(contourradius::kContourRadius, contourradius::ContourRadiusStep);
    host.Dispatch(P(10, 0.5), 2);
    host.Dispatch(P(1, 0), 1);
    host.Dispatch(P(10, -2), 2);  // the circle outside: side code 3
    EXPECT_EQ(host.doneCount, 1);
    EXPECT_EQ(host.m_tempEntities.GetCount(), 0);
    ASSERT_EQ(host.Live().size(), 2u);
    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    auto* rounded = static_cast<CContour*>(host.Live()[1]);
    // Three edges and three arcs.
    EXPECT_EQ(rounded->GetMemberCount(), 6) << "the three corners rounded";
    host.drawing.Undo(nullptr);
    EXPECT_EQ(host.Live().size(), 1u);
}

}  // namespace edit_commands_test
