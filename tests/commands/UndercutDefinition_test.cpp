// Define undercut and Delete undercut on a part contour: the refusals of
// each pick, the undercut member that replaces the stretch, and Undo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartContourHost.h"
#include "commands/UndercutDefinition.h"
#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "platform/base/MessageService.h"

namespace undercut_definition_test {

namespace ud = undercutdefinition;

rxyzcoord_record P(double x, double y) { return {x, y, 0.0}; }

// (0, 10)-(-10, 10), arc (-10, 10)-(-20, 10) dipping to y 5, then
// (-20, 10)-(-20, 5)-(-30, 5)-(-30, 10)-(-40, 10).
class UndercutHost : public PartContourHost {
public:
    // Builds the contour as one unbroken chain in which each member starts where the one before it
    // ends. The undercut picks rely on these shared corners.
    UndercutHost()
    {
        auto c = std::make_unique<CContour>();
        c->AddLine(CLineRecord{P(0, 10), P(-10, 10)}, 0, 1, 0);
        arctype_record arc{};
        arc.cx = -15.0;
        arc.cy = 10.0;
        arc.radius = 5.0;
        arc.start_angle = 180.0;
        arc.end_angle = 360.0;
        c->AddArc(arc, 0, 1, 0);
        // From 180 to 360 degrees the arc would run from (-20, 10) to (-10, 10), against the
        // contour. Turning it clockwise makes it start at (-10, 10), where the first line ends.
        // The cast holds because the arc is the member added last.
        static_cast<CTavArc&>(*c->GetMemberList().Entities().back()).SetOrientation(CTavArc::CLOCKWISE);
        const std::vector<rxyzcoord_record> pts{P(-20, 10), P(-20, 5), P(-30, 5), P(-30, 10),
                                                P(-40, 10)};
        // Five corner points give four lines, so the contour has six members in all.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            c->AddLine(CLineRecord{pts[i], pts[i + 1]}, 0, 1, 0);
        // The number 700 is how CreateUndercut finds this part later on.
        AddPart(std::move(c), 700);
    }
};

// The members of the untouched contour in order. A refusal, an answer of No or an undo has to end
// at this list again.
const std::vector<int> kPlain{ENTITY_LINE, ENTITY_ARC, ENTITY_LINE, ENTITY_LINE, ENTITY_LINE,
                              ENTITY_LINE};

TEST(UndercutDefinition, RefusalsOfEachPickLeaveTheStepToRepeat)
{
    platform::ScopedRecordingMessages messages;
    UndercutHost host;
    host.Start(ud::kDefineUndercut, ud::DefineUndercutStep);
    host.Dispatch(P(50, 50), 2);  // beside the part
    EXPECT_EQ(0, host.step);
    // A pick stands for the nearer end of the member it hits. This one is accepted as the start
    // corner and moves on to the prompt for the other end.
    host.Dispatch(P(-22, 5.1), 2);  // (-20, 5)-(-30, 5), nearer (-20, 5)
    EXPECT_EQ(50134u, host.bar.PromptId());
    // This is the other end of the same line, so the stretch would be one straight line, which is
    // refused. The start corner is kept and only the second pick is repeated.
    host.Dispatch(P(-28, 5.1), 2);  // the same line
    EXPECT_EQ(1, host.step);
    host.Dispatch(P(60, 60), 2);  // beside the part
    EXPECT_EQ(1, host.step);
    EXPECT_EQ((std::vector<std::string>{"Selected point is not on the part",
                                        "A line cannot be defined as an undercut.",
                                        "Selected point is not on the part"}),
              messages->texts());
    EXPECT_EQ(kPlain, host.LiveMemberTypes());
}

TEST(UndercutDefinition, StretchBecomesOneUndercutMemberAndUndoRestoresIt)
{
    platform::ScopedRecordingMessages messages;
    UndercutHost host;
    host.Start(ud::kDefineUndercut, ud::DefineUndercutStep);
    host.Dispatch(P(-20.1, 8), 2);   // (-20, 10)-(-20, 5), nearer (-20, 10)
    // The question is asked inside the next Dispatch, so the answer has to be queued before it.
    messages->QueueAnswer(platform::IDYES);
    host.Dispatch(P(-30.1, 8), 2);   // (-30, 5)-(-30, 10), nearer (-30, 10)
    EXPECT_EQ((std::vector<std::string>{"Create undercut ?"}), messages->texts());
    // The three lines between the two corners give way to one undercut, which takes the contour
    // from six live members to four.
    EXPECT_EQ((std::vector<int>{ENTITY_LINE, ENTITY_ARC, ENTITY_UNDERCUT, ENTITY_LINE}),
              host.LiveMemberTypes());
    CTavEntity* undercut = nullptr;
    // Deleted members can still be in the list, so they are passed over in the search.
    for (auto& m : host.part->GetMemberList().Entities())
        if (!m->IsDeleted() && m->GetType() == ENTITY_UNDERCUT)
            undercut = m.get();
    ASSERT_NE(nullptr, undercut);
    // The undercut carries the three replaced lines as members of its own.
    EXPECT_EQ(3, static_cast<CContourUndercut*>(undercut)->GetMemberList().GetCount());
    EXPECT_EQ(1, host.doneCount);

    // An undercut member cannot start another one.
    messages->clear();
    host.Start(ud::kDefineUndercut, ud::DefineUndercutStep);
    // The floor line at y 5 now belongs to the undercut, so a pick on it hits the undercut member.
    host.Dispatch(P(-25, 5.1), 2);
    EXPECT_EQ((std::vector<std::string>{"Invalid selection. Undercut has already been defined"}),
              messages->texts());

    // One Undo takes back the whole replacement, bringing back the three lines and removing the
    // undercut together.
    host.drawing.Undo(nullptr);
    EXPECT_EQ(kPlain, host.LiveMemberTypes());
}

TEST(UndercutDefinition, OneArcIsAnUndercutAndNoKeepsThePart)
{
    platform::ScopedRecordingMessages messages;
    UndercutHost host;
    // Both points are about 5.02 from the arc's centre (-15, 10), so they hit the arc. Each is
    // close to one of its ends.
    const rxyzcoord_record nearStart{-10.4, 8.0, 0.0}, nearEnd{-19.6, 8.0, 0.0};
    host.Start(ud::kDefineUndercut, ud::DefineUndercutStep);
    host.Dispatch(nearStart, 2);
    messages->QueueAnswer(platform::IDNO);
    host.Dispatch(nearEnd, 2);
    EXPECT_EQ(kPlain, host.LiveMemberTypes());
    // Answering No still ends the command; only the contour is left as it was.
    EXPECT_EQ(1, host.doneCount);

    host.Start(ud::kDefineUndercut, ud::DefineUndercutStep);
    // The picks now come in the opposite order, against the direction of the contour, and still
    // give a valid stretch.
    host.Dispatch(nearEnd, 2);
    messages->QueueAnswer(platform::IDYES);
    host.Dispatch(nearStart, 2);
    // A single arc is enough for an undercut, unlike a single line. The member count stays at six
    // because one member replaces one.
    EXPECT_EQ((std::vector<int>{ENTITY_LINE, ENTITY_UNDERCUT, ENTITY_LINE, ENTITY_LINE,
                                ENTITY_LINE, ENTITY_LINE}),
              host.LiveMemberTypes());
}

TEST(UndercutDefinition, DeleteUndercutRefusesPlainMembersAndIsOneUndoStep)
{
    platform::ScopedRecordingMessages messages;
    UndercutHost host;
    // Makes the undercut directly from its two corners, without picks or a question, so the
    // recorded messages belong to the delete command alone.
    ASSERT_EQ(1, ud::CreateUndercut(host.drawing, 700, P(-20, 10), P(-30, 10), nullptr));
    // Neither end reached: nothing changes.
    EXPECT_EQ(0, ud::CreateUndercut(host.drawing, 700, P(-1, 10), P(-40, 10), nullptr));
    host.Start(ud::kDeleteUndercut, ud::DeleteUndercutStep);
    host.Dispatch(P(-35, 10.1), 2);  // a plain line
    EXPECT_EQ((std::vector<std::string>{"Invalid selection.The selected object is not an undercut."}),
              messages->texts());
    EXPECT_EQ(0, host.step);
    messages->clear();
    messages->QueueAnswer(platform::IDYES);
    // A pick on any line inside the undercut stands for the undercut as a whole.
    host.Dispatch(P(-25, 5.1), 2);
    EXPECT_EQ((std::vector<std::string>{"Delete Undercut ?"}), messages->texts());
    EXPECT_EQ(kPlain, host.LiveMemberTypes());
    // This brings back the undercut, not the contour as it was before the undercut was made, so
    // the deletion is an undo step of its own.
    host.drawing.Undo(nullptr);
    EXPECT_EQ((std::vector<int>{ENTITY_LINE, ENTITY_ARC, ENTITY_UNDERCUT, ENTITY_LINE}),
              host.LiveMemberTypes());
}

}  // namespace undercut_definition_test
