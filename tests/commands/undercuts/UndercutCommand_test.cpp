// The Undercut command and the modification of an undercut in a drawing:
// placed, listed, modified, undone, erased, saved and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/FakeHost.h"
#include "commands/ObjectModifiers.h"
#include "geometry/objects/undercuts/CTavUndercut.h"
#include "commands/undercuts/FakeUndercutDialogs.h"
#include "commands/undercuts/UndercutCommand.h"
#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace undercutcommand_test {

// The cast is unchecked, so pass lines and nothing else. %g drops trailing zeros and keeps six
// significant digits, which lets computed ends compare as plain text: 20.0000001 prints as 20.
std::string Ends(const CTavEntity* e)
{
    const auto* l = static_cast<const CTavLine*>(e);
    char buffer[120];
    std::snprintf(buffer, sizeof buffer, "%g %g %g %g", l->StartPoint().x, l->StartPoint().y,
                  l->EndPoint().x, l->EndPoint().y);
    return buffer;
}

// Returns the first match in list order. Undo of a modification puts another object in the
// undercut's place, so tests search again afterwards instead of relying on an earlier pointer.
CTavUndercut* FindUndercut(CEntityList& drawing, bool live = true)
{
    for (auto& e : drawing.Entities())
        if (auto* u = dynamic_cast<CTavUndercut*>(e.get()))
            if (!live || !u->IsDeleted())
                return u;
    return nullptr;
}

// The drawing holds one corner at (0, 10): a face line up to y 30 and a horizontal line out to x
// 50. Tests keep ids and look the lines up when needed.
class UndercutCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEntityClasses();
        RegisterContourClasses();
        RegisterUndercutClasses();
        faceId = host.drawing.AddLine({0, 10, 0}, {0, 30, 0});
        horizontalId = host.drawing.AddLine({0, 10, 0}, {50, 10, 0});
    }
    CTavEntity* Face() { return host.drawing.FindById(faceId); }
    CTavEntity* Horizontal() { return host.drawing.FindById(horizontalId); }

    // Runs the command with the chosen type; clicks go through the host.
    void Start(int button, int kind)
    {
        // The fake must have its type before Begin, which asks for it and picks the prompt by
        // kind. A failed ASSERT leaves this helper but not the calling test.
        dialogs.chooseButton = button;
        dialogs.chooseKind = kind;
        unsigned prompt = 0;
        ASSERT_EQ(undercutcommand::Begin(host, prompt), 1);
        EXPECT_EQ(prompt, kind == 1 ? 50024u : 40034u);
        host.Start(undercutcommand::kUndercut, &undercutcommand::Step);
    }

    FakeHost host;
    FakeUndercutDialogs dialogs;
    platform::ScopedRecordingMessages messages;
    int faceId = 0;
    int horizontalId = 0;
};

TEST_F(UndercutCommand, ShoulderPlacedUndoneRedoneAndErased)
{
    Start(6444, 1);
    // The leading 20 is the length taken from the horizontal line, whose start moves from x 0 to
    // 20. The face line keeps both ends because the undercut meets it at its foot.
    dialogs.answers.push_back({20, 0, 0, 45, 3, 34});
    // The click is 0.5 from the face line and 0.2 from the horizontal one, near enough to both, so
    // one click picks the pair.
    host.Dispatch({0.5, 10.2, 0}, 0);
    EXPECT_EQ(host.doneCount, 1);
    CTavUndercut* u = FindUndercut(host.drawing);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetQuadrant(), 0);
    EXPECT_EQ(u->GetFirstEntityId(), faceId);
    EXPECT_EQ(u->GetSecondEntityId(), horizontalId);
    EXPECT_EQ(u->GetMemberCount(), 3);
    // The click itself is stored, not the corner at y 10.
    EXPECT_EQ(u->GetReferencePoint().y, 10.2);
    EXPECT_EQ(Ends(Horizontal()), "20 10 50 10");
    EXPECT_EQ(Ends(Face()), "0 10 0 30");

    host.drawing.Undo(nullptr);
    // Undo marks the undercut deleted and leaves the object in place, so u stays usable through
    // redo, erase and the undo of that.
    EXPECT_EQ(u->IsDeleted(), 1);
    EXPECT_EQ(Ends(Horizontal()), "0 10 50 10");
    host.drawing.Redo(nullptr);
    EXPECT_EQ(u->IsDeleted(), 0);
    EXPECT_EQ(Ends(Horizontal()), "20 10 50 10");

    // Erasing the undercut gives the corner back; undoing the erase cuts again.
    host.drawing.AddToSelection(u, 0, nullptr);
    host.drawing.EraseSelected(20071);
    EXPECT_EQ(u->IsDeleted(), 1);
    EXPECT_EQ(Ends(Horizontal()), "0 10 50 10");
    host.drawing.Undo(nullptr);
    EXPECT_EQ(u->IsDeleted(), 0);
    EXPECT_EQ(Ends(Horizontal()), "20 10 50 10");
}

TEST_F(UndercutCommand, ShoulderPickRefusals)
{
    Start(6444, 1);
    // 15 from the horizontal line and 25 from the face line. The step stays 0 after a refusal, so
    // the command goes on waiting for a pick.
    host.Dispatch({25, 25, 0}, 0);  // nothing near
    EXPECT_EQ(host.step, 0);
    host.Dispatch({0.3, 20, 0}, 0);  // only the face line near
    EXPECT_EQ(host.step, 0);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].text, platform::LoadString(40034));
    EXPECT_EQ(messages->shown()[1].text, platform::LoadString(40012));
    // Cancel in the parameter dialog: nothing changes, the command ends.
    host.Dispatch({0.5, 10.2, 0}, 0);
    EXPECT_EQ(FindUndercut(host.drawing), nullptr);
    EXPECT_EQ(Ends(Horizontal()), "0 10 50 10");
    EXPECT_EQ(host.doneCount, 1);
}

// The part was made of the same lines before the undercut was drawn on its
// corner: the part takes the undercut with them, in one undo step, so the
// part is what the drawing shows. It does so whatever the fillets: the
// undercut joins the part at the flank's top and at the face, and runs
// member after member between them (a fillet at the flank's foot leaves
// the flank running into the groove in the undercut itself).
class UndercutOnThePartsCorner : public UndercutCommand,
                                 public ::testing::WithParamInterface<std::pair<double, double>> {};

TEST_P(UndercutOnThePartsCorner, CutsThePartToo)
{
    const auto [r1, r2] = GetParam();
    auto part = std::make_unique<CContour>();
    // Six points give five lines, open along y 0. The second and third lie on the fixture's
    // horizontal and face lines, the second drawn the other way round.
    const std::vector<rxyzcoord_record> outline{{50, 0, 0}, {50, 10, 0}, {0, 10, 0}, {0, 30, 0}, {-20, 30, 0},
                                                {-20, 0, 0}};
    for (size_t i = 0; i + 1 < outline.size(); ++i)
        part->AddLine(CLineRecord{outline[i], outline[i + 1]}, 0, 1, 0);
    part->SetLayerId(CEntityList::LAYER_PART);
    // The contour is appended by hand, so the id counter has to move on too; otherwise the next
    // entity could get the same id.
    part->SetId(static_cast<int>(host.drawing.GetNextId()));
    host.drawing.SetNextId(host.drawing.GetNextId() + 1);
    auto* contour = static_cast<CContour*>(host.drawing.Append(std::move(part)));
    // Asks the entity for its end points instead of using Ends, because a member can be an
    // undercut as well as a line.
    auto ends = [](const CTavEntity& m) {
        rxyzcoord_record s{}, e{};
        m.GetStartPoint(s);
        m.GetEndPoint(e);
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%s %g,%g>%g,%g; ", m.GetType() == ENTITY_UNDERCUT ? "U" : "L", s.x,
                      s.y, e.x, e.y);
        return std::string(buffer);
    };
    auto members = [contour, &ends] {
        std::string out;
        // Deleted members may remain in the list after the cut or an undo, so leaving them out is
        // what makes the before and after texts comparable.
        for (auto& m : contour->GetMemberList().Entities())
            if (!m->IsDeleted())
                out += ends(*m);
        return out;
    };
    const std::string before = members();

    Start(6444, 1);
    dialogs.answers.push_back({20, r1, r2, 45, 3, 34});
    host.Dispatch({0.5, 10.2, 0}, 0);
    ASSERT_NE(FindUndercut(host.drawing), nullptr);
    // L1 20 from the face: the flank's top at Z20; the face keeps its foot.
    const std::string after = members();
    // The part runs along the horizontal from x 50 to 0, so that line now ends at 20 and the
    // undercut carries on from 20 to 0. The text is the same for every pair of radii.
    EXPECT_EQ(after, "L 50,0>50,10; L 50,10>20,10; U 20,10>0,10; L 0,10>0,30; L 0,30>-20,30; L -20,30>-20,0; ");
    // Inside the part's undercut each member starts where the one before ends.
    for (auto& m : contour->GetMemberList().Entities()) {
        auto* u = dynamic_cast<CTavUndercut*>(m.get());
        if (u == nullptr)
            continue;
        // Starts at the flank's top. After the loop previous holds the last member's end, which
        // has to be the face line's foot at (0, 10).
        rxyzcoord_record previous{20, 10, 0};
        for (auto& piece : u->GetMemberList().Entities()) {
            rxyzcoord_record s{}, e{};
            piece->GetStartPoint(s);
            piece->GetEndPoint(e);
            EXPECT_NEAR(s.x, previous.x, 1e-6) << ends(*piece);
            EXPECT_NEAR(s.y, previous.y, 1e-6) << ends(*piece);
            previous = e;
        }
        EXPECT_NEAR(previous.x, 0.0, 1e-6);
        EXPECT_NEAR(previous.y, 10.0, 1e-6);
    }

    host.drawing.Undo(nullptr);
    EXPECT_EQ(members(), before);
    host.drawing.Redo(nullptr);
    EXPECT_EQ(members(), after);
}

INSTANTIATE_TEST_SUITE_P(Fillets, UndercutOnThePartsCorner,
                         ::testing::Values(std::make_pair(0.0, 0.0), std::make_pair(1.0, 0.0),
                                           std::make_pair(0.0, 1.0), std::make_pair(1.0, 1.5)));

TEST_F(UndercutCommand, QuadrantOneForAHorizontalLineRunningLeft)
{
    // The fixture's lines go, so the two id fields must be set again or Face and Horizontal would
    // look up the old ids.
    host.drawing.DeleteAll();
    faceId = host.drawing.AddLine({0, 10, 0}, {0, 30, 0});
    horizontalId = host.drawing.AddLine({0, 10, 0}, {-50, 10, 0});
    Start(6444, 1);
    dialogs.answers.push_back({20, 0, 0, 45, 3, 34});
    host.Dispatch({-0.5, 10.2, 0}, 0);
    CTavUndercut* u = FindUndercut(host.drawing);
    ASSERT_NE(u, nullptr);
    // Same upward face, but the other line runs towards -X: that makes quadrant 1, and the cut end
    // lies at -20.
    EXPECT_EQ(u->GetQuadrant(), 1);
    EXPECT_EQ(Ends(Horizontal()), "-20 10 -50 10");
}

// Calls the pick function directly with a tolerance of 2. Without the fixture it has to register
// the entity classes itself.
TEST(ShoulderLines, CornerKindFaceLineFirstAndRefusals)
{
    RegisterEntityClasses();
    struct Case {
        rxyzcoord_record a1, a2, b1, b2;  // the lines, as drawn
        rxyzcoord_record click;
        // For a corner on the axes the value starts at 0, plus 1 when the other line runs towards
        // -X and plus 2 when the face line runs down: down and left gives 3. The direction a line
        // was drawn in does not matter, as the third case shows with both lines ending at the
        // corner.
        int kind;             // -1: refused
        unsigned message;     // of a refusal
    } cases[] = {
        // Face upwards from the corner, the other line towards +X: the face
        // line comes first whichever line is nearer to the click.
        {{0, 10, 0}, {0, 30, 0}, {0, 10, 0}, {50, 10, 0}, {0.3, 10.2, 0}, 0, 0},
        {{0, 10, 0}, {0, 30, 0}, {0, 10, 0}, {50, 10, 0}, {0.2, 10.3, 0}, 0, 0},
        {{0, 30, 0}, {0, 10, 0}, {-50, 10, 0}, {0, 10, 0}, {-0.3, 10.2, 0}, 1, 0},
        {{0, 10, 0}, {0, -10, 0}, {0, 10, 0}, {50, 10, 0}, {0.3, 9.8, 0}, 2, 0},
        {{0, 10, 0}, {0, -10, 0}, {-50, 10, 0}, {0, 10, 0}, {-0.3, 9.8, 0}, 3, 0},
        // A right angle that does not stand on the axes.
        {{0, 0, 0}, {10, 10, 0}, {0, 0, 0}, {10, -10, 0}, {0.3, 0.1, 0}, -1, 40015},
        // A line along Y with an oblique one; two parallel lines.
        {{0, 0, 0}, {0, 20, 0}, {0, 0, 0}, {20, 10, 0}, {0.3, 0.3, 0}, -1, 40015},
        {{0, 0, 0}, {20, 0, 0}, {0, 0.5, 0}, {20, 0.5, 0}, {5, 0.25, 0}, -1, 40014},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        CEntityList drawing;
        drawing.ResetLayers();
        const int a = drawing.AddLine(c.a1, c.a2);
        const int b = drawing.AddLine(c.b1, c.b2);
        CTavLine* face = nullptr;
        CTavLine* other = nullptr;
        // 99 is not a valid kind; a refusal must leave it untouched.
        int kind = 99;
        const int found = undercutcommand::PickShoulderLines(drawing, c.click, 2.0, face, other, kind);
        const std::string where = std::to_string(c.click.x) + ", " + std::to_string(c.click.y);
        if (c.kind < 0) {
            EXPECT_EQ(found, 0) << where;
            EXPECT_EQ(kind, 99) << where;
            ASSERT_EQ(messages->shown().size(), 1u) << where;
            EXPECT_EQ(messages->last()->text, platform::LoadString(c.message)) << where;
            continue;
        }
        ASSERT_EQ(found, 1) << where;
        EXPECT_EQ(kind, c.kind) << where;
        ASSERT_NE(face, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(face->GetId(), a) << where;  // the line along Y
        EXPECT_EQ(other->GetId(), b) << where;
        EXPECT_TRUE(messages->shown().empty()) << where;
    }
}

TEST_F(UndercutCommand, SavedAndReadBack)
{
    Start(6452, 1);
    dialogs.answers.push_back({20, 2, 1, 3, 45, 3, 34});
    host.Dispatch({0.5, 10.2, 0}, 0);
    CTavUndercut* u = FindUndercut(host.drawing);
    ASSERT_NE(u, nullptr);
    platform::Archive out;
    host.drawing.Serialize(out);
    ASSERT_TRUE(out.Ok());
    CEntityList loaded;
    platform::Archive in(out.GetBuffer());
    loaded.Serialize(in);
    ASSERT_TRUE(in.Ok());
    CTavUndercut* back = FindUndercut(loaded);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->GetRuntimeClassName(), "CTavUndercutTypeA7");
    EXPECT_EQ(back->GetMemberCount(), u->GetMemberCount());
    EXPECT_EQ(back->GetFirstEntityId(), faceId);
    // In this type nothing is lost on saving: the seven parameters must come back equal, unlike
    // types that leave one out of the record.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(back->Parameter(i), u->Parameter(i));
}

TEST_F(UndercutCommand, ListedAndToolTip)
{
    // Stands in for the list page: keeps the title, the rows of the first list and the button
    // states, and notes where a member walk would begin.
    struct Page : CListPageInterface {
        void EnableItem(int id, bool enable) override { enabled[id] = enable; }
        void SetItemText(int id, const std::string& text) override
        {
            if (id == IDC_LIST_TITLE)
                title = text;
        }
        void ResetList(int) override {}
        int AddRow(int list, const std::string& label, const std::string& value) override
        {
            if (list == IDC_LIST_FIRST)
                rows.push_back(label + "=" + value);
            return 0;
        }
        int GetDiameterFactor() const override { return 1; }
        void SetCurrentText(CTavText*) override {}
        void SetMemberWalk(const CEntityList& members, const CTavEntity& current, platform::COLORREF,
                           platform::DeviceContext*, platform::COLORREF) override
        {
            walked = members.GetCount();
            walkedFrom = &current;
        }
        std::vector<std::string> rows;
        std::string title;
        std::map<int, bool> enabled;
        int walked = 0;
        const CTavEntity* walkedFrom = nullptr;
    } page;
    Start(6325, 1);
    dialogs.answers.push_back({9, 2, 45, 3, 34});
    host.Dispatch({0.5, 10.2, 0}, 0);
    CTavUndercut* u = FindUndercut(host.drawing);
    ASSERT_NE(u, nullptr);
    // The point lies on a member that is not the first, within the 0.1 tolerance, so the walk has
    // to start from there.
    u->FillListPage(page, "Part", {3.4142, 7.5858, 0}, 0.1, nullptr, 0xFF);
    EXPECT_EQ(page.title, "Undercut");
    // L1 of 9 has no row here, although the tooltip below shows it. Values have six decimals on
    // the page, while the tooltip uses the format it is given.
    EXPECT_EQ(page.rows, (std::vector<std::string>{"Layer name=Part", "Undercut type=S3",
                                                   "R1=2.000000", "A1=45.000000",
                                                   "D1=3.000000", "D2=34.000000"}));
    // The member under the point is where Next and Prev walk the members from.
    EXPECT_EQ(page.walked, u->GetMemberCount());
    ASSERT_NE(page.walkedFrom, nullptr);
    EXPECT_NE(page.walkedFrom, u->GetFirstMember());
    EXPECT_TRUE(page.enabled[CListPageInterface::IDC_LIST_PREV]);
    // Nothing under the point: no walk, and neither button offered.
    page.walked = 0;
    u->FillListPage(page, "Part", {40, 40, 0}, 0.1, nullptr, 0xFF);
    EXPECT_EQ(page.walked, 0);
    EXPECT_FALSE(page.enabled[CListPageInterface::IDC_LIST_NEXT]);
    EXPECT_FALSE(page.enabled[CListPageInterface::IDC_LIST_PREV]);
    CTooltipFormat format;
    format.valueFormat = "%.1f";
    format.pointFormat = "%.1f, %.1f";
    format.layerText = " Part";
    format.pickPoint = {0, 9.5, 0};
    format.pickTolerance = 0.1;
    std::string text;
    u->GetPropertyText(text, format);
    const std::string head =
        "Undercut\n\nLayer name Part\nUndercut type S3\nStart point10.2, 0.0\nL19.0\nR12.0\n"
        "A145.0\nD13.0\nD234.0\n\n";
    // Label and value are joined without a space: L19.0 is L1 with 9.0 and D234.0 is D2 with 34.0.
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_GT(text.size(), head.size());  // the member's own text follows
}

TEST_F(UndercutCommand, ModifiedWithUndoOfParametersAndLineEnds)
{
    Start(6444, 1);
    dialogs.answers.push_back({20, 0, 0, 45, 3, 34});
    host.Dispatch({0.5, 10.2, 0}, 0);
    CTavUndercut* u = FindUndercut(host.drawing);
    ASSERT_NE(u, nullptr);
    RegisterUndercutModifiers();
    ASSERT_EQ(modifyobject::FindModifier(u), &undercutcommand::ModifyUndercut);
    // A contour of Define undercut shares the type code, not the class.
    CContourUndercut defined;
    EXPECT_NE(modifyobject::FindModifier(&defined), &undercutcommand::ModifyUndercut);
    // Puts the host where it would be once an object has been picked; ModifyUndercut is then
    // called directly instead of through a click.
    host.Start(undercutcommand::kModifyObject, nullptr);
    host.step = 1;
    dialogs.answers.push_back({10, 0, 0, 45, 2, 36});
    undercutcommand::ModifyUndercut(host, u, {0, 0, 0}, nullptr, 0);
    // The line grows back: with L1 10 instead of 20 its start returns from x 20 to 10.
    EXPECT_EQ(Ends(Horizontal()), "10 10 50 10");
    EXPECT_EQ(u->Parameter(0), 10.0);
    // Undo brings the old undercut and the old line ends back.
    host.drawing.Undo(nullptr);
    CTavUndercut* now = FindUndercut(host.drawing);
    ASSERT_NE(now, nullptr);
    // The old state comes back as a separate object, so u is no longer the live undercut until
    // Redo. Code that holds a pointer across Undo has to look it up again.
    EXPECT_NE(now, u);
    EXPECT_EQ(now->Parameter(0), 20.0);
    EXPECT_EQ(now->GetMemberCount(), 3);
    EXPECT_EQ(Ends(Horizontal()), "20 10 50 10");
    host.drawing.Redo(nullptr);
    EXPECT_EQ(FindUndercut(host.drawing), u);
    EXPECT_EQ(Ends(Horizontal()), "10 10 50 10");
}

TEST_F(UndercutCommand, ModifyRefusedWhenAnAdjoiningLineIsErased)
{
    Start(6444, 1);
    dialogs.answers.push_back({20, 0, 0, 45, 3, 34});
    host.Dispatch({0.5, 10.2, 0}, 0);
    CTavUndercut* u = FindUndercut(host.drawing);
    Face()->SetDeleted(1);
    host.Start(undercutcommand::kModifyObject, nullptr);
    host.step = 1;
    undercutcommand::ModifyUndercut(host, u, {0, 0, 0}, nullptr, 0);
    // No answer is queued, so a cancelled dialog would leave the parameters alone too; the message
    // is what shows the refusal.
    EXPECT_EQ(messages->last()->text, platform::LoadString(40018));
    EXPECT_EQ(host.step, 0);
    EXPECT_EQ(u->Parameter(0), 20.0);
}

TEST_F(UndercutCommand, ShoulderFallbackTakesLiveLinesOnly)
{
    Start(6444, 1);
    dialogs.answers.push_back({20, 0, 0, 45, 3, 34});
    host.Dispatch({0.5, 10.2, 0}, 0);
    CTavUndercut* u = FindUndercut(host.drawing);
    // The stored ids name nothing; an erased line and a point-like arc end at
    // the undercut's ends as well, the live lines are found behind them.
    u->SetEntityIds(900, 901, 0);
    // Ends at the corner like the face line does, but is erased. Moving it to the front of the
    // list makes a search in list order meet it first. The splice relinks the node, so pointers to
    // entities stay valid.
    const int erased = host.drawing.AddLine({0, 10, 0}, {-5, 10, 0});
    host.drawing.FindById(erased)->SetDeleted(1);
    host.drawing.Entities().splice(host.drawing.Entities().begin(), host.drawing.Entities(),
                                   std::prev(host.drawing.Entities().end()));
    host.Start(undercutcommand::kModifyObject, nullptr);
    host.step = 1;
    dialogs.answers.push_back({10, 0, 0, 45, 2, 36});
    undercutcommand::ModifyUndercut(host, u, {0, 0, 0}, nullptr, 0);
    EXPECT_EQ(u->GetFirstEntityId(), faceId);
    EXPECT_EQ(u->GetSecondEntityId(), horizontalId);
    EXPECT_EQ(Ends(Horizontal()), "10 10 50 10");
}

// Replaces the corner with one line drawn from x 100 to 0 at y 20. The base SetUp is not called,
// so faceId and horizontalId stay 0 and Face and Horizontal have nothing to find.
class UndercutDiameterCommand : public UndercutCommand {
protected:
    void SetUp() override
    {
        RegisterEntityClasses();
        RegisterContourClasses();
        RegisterUndercutClasses();
        lineId = host.drawing.AddLine({100, 20, 0}, {0, 20, 0});
    }
    int lineId = 0;
};

TEST_F(UndercutDiameterCommand, SplitLinePlacedUndoneAndErased)
{
    Start(6455, 2);
    // This kind takes two clicks: the first picks the line, the second sets the place on it.
    host.Dispatch({30, 20.5, 0}, 0);
    EXPECT_EQ(host.doneCount, 0);
    EXPECT_EQ(host.bar.PromptId(), 50023u);
    // 5 from the line. The refusal keeps the command on the second click, so the next try can
    // succeed.
    host.Dispatch({60, 25, 0}, 0);  // too far from the line
    EXPECT_EQ(messages->last()->text, platform::LoadString(40046));
    dialogs.answers.push_back({10, 0, 0, 0, 0, 3, 34});
    dialogs.codes.push_back(3);
    host.Dispatch({60, 20.5, 0}, 0);
    CTavUndercut* u = FindUndercut(host.drawing);
    ASSERT_NE(u, nullptr);
    CTavEntity* line = host.drawing.FindById(lineId);
    EXPECT_EQ(line->IsDeleted(), 1);
    // The picked line stays in the drawing marked deleted, and its id is kept so that erasing the
    // undercut can bring it back.
    EXPECT_EQ(u->GetReplacedEntityId(), lineId);
    CTavEntity* a = host.drawing.FindById(u->GetFirstEntityId());
    CTavEntity* b = host.drawing.FindById(u->GetSecondEntityId());
    ASSERT_TRUE(a && b);
    // Width 10 from the click at x 60 gives a groove from 60 to 50. Both pieces run from an outer
    // end of the line towards the groove, so the second one starts at 0 and ends at 50.
    EXPECT_EQ(Ends(a), "100 20 60 20");
    EXPECT_EQ(Ends(b), "0 20 50 20");
    host.drawing.Undo(nullptr);
    EXPECT_EQ(line->IsDeleted(), 0);
    EXPECT_EQ(a->IsDeleted(), 1);
    EXPECT_EQ(u->IsDeleted(), 1);
    host.drawing.Redo(nullptr);
    EXPECT_EQ(line->IsDeleted(), 1);
    // Erasing the undercut brings the picked line back.
    host.drawing.AddToSelection(u, 0, nullptr);
    host.drawing.EraseSelected(20071);
    EXPECT_EQ(line->IsDeleted(), 0);
    EXPECT_EQ(line->IsHidden(), 0);
    EXPECT_EQ(a->IsDeleted(), 1);
    EXPECT_EQ(b->IsDeleted(), 1);
}

TEST_F(UndercutDiameterCommand, NoPieceKeepsThePickedLinesId)
{
    // R at the line's end and a groove longer than the line: no piece.
    host.drawing.DeleteAll();
    lineId = host.drawing.AddLine({0, 20, 0}, {10, 20, 0});
    Start(6327, 2);
    host.Dispatch({5, 20.2, 0}, 0);
    // A groove of 20 from x 10 reaches to -10, past the line's other end at 0, so nothing remains
    // to keep.
    dialogs.answers.push_back({20, 20, 0});
    host.Dispatch({10, 20.2, 0}, 0);
    CTavUndercut* u = FindUndercut(host.drawing);
    ASSERT_NE(u, nullptr);
    int trim = 0, pieces = 0;
    u->GetLinkFields(trim, pieces);
    EXPECT_EQ(pieces, 0);
    // With no pieces the two adjoining ids fall back to the picked line itself.
    EXPECT_EQ(u->GetFirstEntityId(), lineId);
    EXPECT_EQ(u->GetSecondEntityId(), lineId);
    EXPECT_EQ(u->GetReplacedEntityId(), lineId);
    host.drawing.AddToSelection(u, 0, nullptr);
    host.drawing.EraseSelected(20071);
    EXPECT_EQ(host.drawing.FindById(lineId)->IsDeleted(), 0);
}

TEST_F(UndercutDiameterCommand, OnePieceModificationMovesTheLineEndWithUndo)
{
    // R at the line's forward end: one piece, the line cut back to the
    // groove's far end. A narrower groove moves that end; undo restores all.
    host.drawing.DeleteAll();
    lineId = host.drawing.AddLine({0, 20, 0}, {100, 20, 0});
    Start(6458, 2);
    host.Dispatch({50, 20.2, 0}, 0);
    dialogs.answers.push_back({20, 3, 3, 34});
    dialogs.codes.push_back(3);
    host.Dispatch({100, 20.2, 0}, 0);
    CTavUndercut* u = FindUndercut(host.drawing);
    ASSERT_NE(u, nullptr);
    CTavEntity* line = host.drawing.FindById(lineId);
    // 100 less 20 leaves the end at 80. The picked line itself is shortened here rather than
    // replaced by pieces, which is why its id is the first entity id.
    EXPECT_EQ(Ends(line), "0 20 80 20");
    EXPECT_EQ(u->GetFirstEntityId(), lineId);
    host.Start(undercutcommand::kModifyObject, nullptr);
    host.step = 1;
    dialogs.answers.push_back({10, 3, 3, 34});
    dialogs.codes.push_back(3);
    undercutcommand::ModifyUndercut(host, u, {0, 0, 0}, nullptr, 0);
    EXPECT_EQ(u->Parameter(0), 10.0);
    EXPECT_EQ(Ends(line), "0 20 90 20");
    host.drawing.Undo(nullptr);
    CTavUndercut* now = FindUndercut(host.drawing);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Parameter(0), 20.0);
    EXPECT_EQ(Ends(line), "0 20 80 20");
}

}  // namespace undercutcommand_test
