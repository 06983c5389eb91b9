// Define groove and Delete groove on a part contour, the section analysis
// and the groove insertion that changes nothing when an end is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "PartContourHost.h"
#include "commands/GrooveCommands.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/GrooveSection.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/drawing/CShapeKind.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/MessageService.h"

namespace groove_commands_test {

// Shorthand for a point in the plane: z is fixed at 0.
rxyzcoord_record P(double x, double y) { return {x, y, 0.0}; }

// Stands in for the groove shape of the shapes library.
class GrooveStandIn : public CTavLine, public CMemberListHolder, public CShapeKind {
public:
    // The class info below carries this function as its factory, and GrooveHost registers that
    // info, so an object created through the registry entry "CTavGroove" is a GrooveStandIn.
    static platform::Object* Create() { return new GrooveStandIn; }
    static const platform::ClassInfo& Info()
    {
        // The name is the key that GrooveHost looks up before it registers the class, so the two
        // strings must stay the same.
        static const platform::ClassInfo info{"CTavGroove", 1, &GrooveStandIn::Create};
        return info;
    }
    const platform::ClassInfo& GetClassInfo() const override { return Info(); }
    int GetType() const override { return ENTITY_SHAPE; }
    int GetShapeSubType() const override { return SHAPE_GROOVE; }
    CEntityList& GetMemberList() override { return members; }
    int GetStartPoint(rxyzcoord_record& out) const override
    {
        return Ends(out, true);
    }
    int GetEndPoint(rxyzcoord_record& out) const override { return Ends(out, false); }
    // Takes the nearest member as the distance of the whole shape. A negative value means no
    // distance, both from a member and as the result: members giving -1, 0.4 and 0.2 yield 0.2,
    // and an empty shape yields -1.
    double DistanceTo(const rxyzcoord_record& p) const override
    {
        double best = -1.0;
        for (auto& m : members.Entities()) {
            const double d = m->DistanceTo(p);
            if (d >= 0.0 && (best < 0.0 || d < best))
                best = d;
        }
        return best;
    }
    // Joins the boxes of the members that report one. If none does, the result is 0 and both
    // corners keep what the caller had in them; z comes from the first box alone.
    int GetExtents(rxyzcoord_record& lower, rxyzcoord_record& upper) const override
    {
        int any = 0;
        for (auto& m : members.Entities()) {
            rxyzcoord_record lo{}, hi{};
            if (!m->GetExtents(lo, hi))
                continue;
            // The first box must replace the caller's corners, because their old content would
            // otherwise take part in the min and max below.
            if (!any) {
                lower = lo;
                upper = hi;
            }
            lower.x = std::min(lower.x, lo.x);
            lower.y = std::min(lower.y, lo.y);
            upper.x = std::max(upper.x, hi.x);
            upper.y = std::max(upper.y, hi.y);
            any = 1;
        }
        return any;
    }
    std::unique_ptr<CTavEntity> Clone() const override
    {
        // The members are cloned one by one in order, so the copy owns its own list and Ends gives
        // the same start and end for it.
        auto copy = std::make_unique<GrooveStandIn>();
        CopyCloneAttributes(*copy, true);
        for (auto& m : members.Entities())
            copy->members.Append(m->Clone());
        return copy;
    }
    // Relies on the members being stored in running order: the start is that of the first member
    // and the end that of the last. With no members it returns 0 and leaves the point untouched.
    int Ends(rxyzcoord_record& out, bool start) const
    {
        const auto& list = members.Entities();
        if (list.empty())
            return 0;
        return start ? list.front()->GetStartPoint(out) : list.back()->GetEndPoint(out);
    }
    CEntityList members;
};

// Supplies a part contour of five lines running from right to left at y = 10, with a notch between
// x = -10 and x = -15 that goes down to y = 5. The second, third and fourth lines are the near
// wall, the floor and the far wall of the notch.
class GrooveHost : public PartContourHost {
public:
    GrooveHost()
    {
        // The registry is global and outlives the host, and each test here that builds a
        // GrooveHost passes this point, so the class is registered only when it is not there yet.
        if (platform::ClassRegistry::Global().Find("CTavGroove") == nullptr)
            platform::ClassRegistry::Global().Register(GrooveStandIn::Info());
        auto c = std::make_unique<CContour>();
        const std::vector<rxyzcoord_record> points{P(0, 10), P(-10, 10), P(-10, 5), P(-15, 5),
                                                   P(-15, 10), P(-25, 10)};
        // Six points make five lines. Writing the bound as i + 1 < size keeps an empty list from
        // wrapping the unsigned size below zero.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            c->AddLine(CLineRecord{points[i], points[i + 1]}, 0, 1, 0);
        AddPart(std::move(c), 500);
    }
};

// Joins consecutive points with lines and leaves the contour open unless the last point repeats
// the first. Fewer than two points give a contour without members.
std::unique_ptr<CContour> Section(const std::vector<rxyzcoord_record>& points)
{
    auto c = std::make_unique<CContour>();
    for (size_t i = 0; i + 1 < points.size(); ++i)
        c->AddLine(CLineRecord{points[i], points[i + 1]}, 0, 1, 0);
    return c;
}

TEST(GrooveSection, ClassifiesOneRecessAndRefusesTheRest)
{
    SetTolerance(1e-05);
    // A refused section is expected to give -1 both as the result and as the kind. The fourth row
    // holds two notches side by side, which is one recess too many.
    struct Case {
        std::vector<rxyzcoord_record> points;
        int result;
        int kind;
    } cases[] = {
        {{P(0, 10), P(0, 5), P(-5, 5), P(-5, 10)}, 1, 0},               // notch from above
        {{P(-5, 5), P(-5, 10), P(0, 10), P(0, 5)}, 1, 1},               // the same upside down
        {{P(0, -5), P(-5, -5), P(-5, 0), P(0, 0)}, 1, 2},               // face notch, left first
        {{P(0, 10), P(0, 5), P(-5, 5), P(-5, 10), P(-10, 10), P(-10, 5), P(-15, 5), P(-15, 10)}, -1, -1},
        {{P(0, 10), P(0, 5), P(-5, 5)}, -1, -1},                         // no way back up
    };
    for (const Case& c : cases) {
        // 7 is none of the expected kinds, so the check on a refused section also proves that the
        // analysis wrote -1 instead of leaving the variable alone.
        int kind = 7;
        auto section = Section(c.points);
        EXPECT_EQ(c.result, AnalyseGrooveSection(*section, kind, 0));
        EXPECT_EQ(c.kind, kind);
    }
}

TEST(GrooveCommands, DefineGrooveOnANotchThenAgainIsRefusedAndUndoRestoresIt)
{
    platform::ScopedRecordingMessages messages;
    GrooveHost host;
    host.Start(groovecommands::kDefineGroove, groovecommands::DefineGrooveStep);
    // The two clicks fall on the walls of the notch, x = -10 and x = -15, at y = 8 between its
    // floor and its top.
    host.Dispatch(P(-10, 8), 2);
    EXPECT_EQ(50129u, host.bar.PromptId());
    // The answer has to be queued before the click, since the question comes up while Dispatch is
    // still running.
    messages->QueueAnswer(platform::IDYES);
    host.Dispatch(P(-15, 8), 2);
    // The two walls and the floor have been replaced by one shape, so five members become three.
    EXPECT_EQ((std::vector<int>{ENTITY_LINE, ENTITY_SHAPE, ENTITY_LINE}), host.LiveMemberTypes());
    EXPECT_EQ(1, host.doneCount);

    messages->clear();
    host.Start(groovecommands::kDefineGroove, groovecommands::DefineGrooveStep);
    // These clicks touch the plain lines on either side of the new groove, each 0.1 above y = 10,
    // so the groove lies between the picked objects.
    host.Dispatch(P(-5, 10.1), 2);
    host.Dispatch(P(-20, 10.1), 2);
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ("A groove already exists between the two selected objects", messages->shown()[0].text);
    EXPECT_NE(0u, messages->shown()[0].type & platform::MB_HELP);
    EXPECT_EQ(1, host.step);  // waits for the end object again

    // One undo is enough to bring back the five lines, which also shows that the refused second
    // run added no undo step of its own.
    host.drawing.Undo(nullptr);
    EXPECT_EQ(std::vector<int>(5, ENTITY_LINE), host.LiveMemberTypes());
}

TEST(GrooveCommands, DeleteGrooveIsOneUndoStep)
{
    platform::ScopedRecordingMessages messages;
    GrooveHost host;
    // Makes the groove directly, without the clicks of the command. The first point is the top of
    // the near wall and the second lies on the far wall.
    ASSERT_EQ(1, groovecommands::CreateGroove(host.drawing, P(-10, 10), P(-15, 8), nullptr, 1.0,
                                              500, 3, 1, 1));
    host.Start(groovecommands::kDeleteGroove, groovecommands::DeleteGrooveStep);
    host.Dispatch(P(-2, 10.1), 2);  // a plain line
    EXPECT_EQ((std::vector<std::string>{"Groove has not been selected"}), messages->texts());
    messages->clear();
    messages->QueueAnswer(platform::IDYES);
    // 0.1 above the floor of the groove at y = 5, whereas the click before it was on the line at y
    // = 10.
    host.Dispatch(P(-12, 5.1), 2);
    EXPECT_EQ(std::vector<int>(5, ENTITY_LINE), host.LiveMemberTypes());
    // A single undo must return the groove as one shape. Had the deletion been joined with the
    // creation, five lines would remain here.
    host.drawing.Undo(nullptr);
    EXPECT_EQ((std::vector<int>{ENTITY_LINE, ENTITY_SHAPE, ENTITY_LINE}), host.LiveMemberTypes());
}

TEST(GrooveCommands, InsertionWithAnEndMissingChangesNothing)
{
    GrooveHost host;
    // Counted after the host has set up its part, so that only the two insertions can change the
    // number.
    const int undoBefore = host.drawing.GetUndoCount();
    // The stop point (-12, 5) used with this groove lies inside the floor line, whose ends are
    // (-10, 5) and (-15, 5), so it matches no member end even though it is on the contour.
    auto groove = std::make_unique<GrooveStandIn>();
    // Start found, stop point on no member end.
    EXPECT_EQ(-1, InsertGrooveIntoContour(host.drawing, *host.part, nullptr, P(-10, 10), P(-12, 5),
                                          std::move(groove), 1));
    // Neither end found.
    EXPECT_EQ(-1, InsertGrooveIntoContour(host.drawing, *host.part, nullptr, P(3, 3), P(4, 4),
                                          std::make_unique<GrooveStandIn>(), 1));
    EXPECT_EQ(undoBefore, host.drawing.GetUndoCount());
    // Five separate lines show that the contour was not cut open at the start point that the first
    // call could find.
    EXPECT_EQ(std::vector<int>(5, ENTITY_LINE), host.LiveMemberTypes());
}

}  // namespace groove_commands_test
