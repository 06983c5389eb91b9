/*
 * Builds point patterns of all eight kinds directly, without a dialog, and checks the holes they
 * produce, the pitches, counts and angles they derive, and the inputs they refuse. Most generation
 * tests follow the same order: a setter stores the parameters and answers 1, GeneratePoints fills
 * the member list, and ExpectHoles compares that list with worked positions. The later tests cover
 * a pattern as a drawing entity, meaning its answers to geometric queries, its transformations,
 * and the rows and tooltip it reports. The rules the dialogs use to propose a pitch or lock a
 * field are tested as plain functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "platform/base/Numbers.h"

#include "geometry/objects/patterns/PPArcEq.h"
#include "geometry/objects/patterns/PPArcUnEq.h"
#include "geometry/objects/patterns/PPCircle.h"
#include "geometry/objects/patterns/PPGrid.h"
#include "geometry/objects/patterns/PPLineEq.h"
#include "geometry/objects/patterns/PPLineUnEq.h"
#include "geometry/objects/patterns/PPParGram.h"
#include "geometry/objects/patterns/PPRandom.h"
#include "commands/patterns/PatternDialogRules.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/CTavPoint.h"

namespace detail_patternGenerationTest {

using Points = std::vector<std::pair<double, double>>;

// Returns x and y of the members in list order, which is the order of generation. It drops z, so a
// test that cares about height has to read the members itself. Every member must be a CTavPoint,
// as the result of the cast is used directly.
Points HolesOf(const CPointPattern& pattern)
{
    Points out;
    for (const auto& member : pattern.GetMemberList().Entities()) {
        const auto* point = dynamic_cast<const CTavPoint*>(member.get());
        out.emplace_back(point->GetPoint().x, point->GetPoint().y);
    }
    return out;
}

// The comparison goes by position, so a right set of holes in the wrong order fails. The size is
// asserted first because the loop indexes both lists. That assertion leaves only this helper, and
// the calling test carries on after it.
void ExpectHoles(const CPointPattern& pattern, const Points& expected)
{
    const Points got = HolesOf(pattern);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-6) << "hole " << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-6) << "hole " << i;
    }
}

const rxyzcoord_record kOrigin{0.0, 0.0, 0.0};

}  // namespace detail_patternGenerationTest

using namespace detail_patternGenerationTest;

TEST(PointPatternGeneration, GridRunsRowsInAlternatingDirection)
{
    CPointPatternGrid grid;
    // Three holes over a length of 20 have two gaps, so they stand 10 apart; two rows over a
    // breadth of 10 have one gap of 10. The second row starts above the end of the first, at x =
    // 20, and runs back to 0.
    ASSERT_EQ(grid.SetParameters(0.0, 90.0, 20.0, 10.0, 3, 2), 1);
    grid.SetStartPoint(kOrigin);
    grid.GeneratePoints(20032, 0xFF);
    ExpectHoles(grid, {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 10}});
}

TEST(PointPatternGeneration, ParallelogramWalksItsOutlineOnce)
{
    CPointPatternParallelogram par;
    // Three holes on each side would make nine in a full grid. Only the outline is drilled, so
    // (10, 10) is absent, and each corner counts once: 4 x 3 - 4 = 8 holes. The walk ends at (0,
    // 10), one step before the start.
    ASSERT_EQ(par.SetParameters(0.0, 90.0, 20.0, 20.0, 3, 3), 1);
    par.SetStartPoint(kOrigin);
    par.GeneratePoints(20031, 0xFF);
    ExpectHoles(par, {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {20, 20}, {10, 20}, {0, 20}, {0, 10}});
}

TEST(PointPatternGeneration, EqualLineByEachInputMode)
{
    CPointPatternLineEqual line;
    // Five holes have four gaps, so the pitch is 100 / 4 = 25 and the last hole lies exactly on
    // the end of the line.
    ASSERT_EQ(line.SetByCountAndLength(5, 0.0, 100.0, kOrigin), 1);
    line.GeneratePoints(0, 0xFF);
    ExpectHoles(line, {{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}});

    CPointPatternLineEqual byPitch;
    // 100 / 30 is 3.33: three whole pitches fit, and with the starting hole that makes four.
    ASSERT_EQ(byPitch.SetByPitchAndLength(30.0, 0.0, 100.0, kOrigin), 1);
    EXPECT_EQ(byPitch.GetCount(), 4);

    // 1.2 / 0.4 is just under 3 in floating point: the count must not be cut one short.
    CPointPatternLineEqual exact;
    ASSERT_EQ(exact.SetByPitchAndLength(0.4, 0.0, 1.2, kOrigin), 1);
    EXPECT_EQ(exact.GetCount(), 4);

    CPointPatternLineEqual byCount;
    // Here the length is the derived value: (3 - 1) x 10 = 20. The start point lies off the origin
    // and has a height, so the test also shows that all three coordinates are carried into the
    // holes.
    ASSERT_EQ(byCount.SetByCountAndPitch(3, 90.0, 10.0, rxyzcoord_record{1, 1, 5}), 1);
    EXPECT_DOUBLE_EQ(byCount.GetLength(), 20.0);
    byCount.GeneratePoints(0, 0xFF);
    ExpectHoles(byCount, {{1, 1}, {1, 11}, {1, 21}});
    // HolesOf leaves z out, so the height of each hole is compared here.
    for (const auto& m : byCount.GetMemberList().Entities())
        EXPECT_EQ(dynamic_cast<CTavPoint*>(m.get())->GetPoint().z, 5.0);
}

TEST(PointPatternGeneration, UnequalKinds)
{
    std::vector<double> pitches{10, 20, 5};
    CPointPatternLineUnEqual line;
    // With 1 as the last argument the caller's vector comes back empty. The arc below passes 0,
    // and its vector still holds four pitches afterwards. A caller that needs its list again has
    // to mind this argument.
    ASSERT_EQ(line.SetParameters(pitches, 90.0, kOrigin, 1), 1);
    EXPECT_TRUE(pitches.empty());
    line.GeneratePoints(0, 0xFF);
    // Each hole lies at the running sum of the pitches, 0, 10, 30 and 35, measured along the 90
    // degree direction and therefore on the y axis.
    ExpectHoles(line, {{0, 0}, {0, 10}, {0, 30}, {0, 35}});

    std::vector<double> none;
    CPointPatternLineUnEqual empty;
    // A line without pitches generates no hole at all, not even at its start point. The arc
    // without pitches further down differs: it gives one hole at its first angle.
    empty.SetParameters(none, 0.0, kOrigin, 0);
    empty.GeneratePoints(0, 0xFF);
    EXPECT_EQ(empty.GetMemberList().GetCount(), 0);

    std::vector<double> quarters{90, 90, 90, 90};
    CPointPatternArcUnEqual arc;
    // The four pitches add up to 360, so the fifth hole falls on the first. It is kept, and the
    // list holds five members with (10, 0) at both ends.
    ASSERT_EQ(arc.SetParameters(quarters, 0.0, 10.0, kOrigin, 0), 1);
    EXPECT_EQ(quarters.size(), 4u);
    arc.GeneratePoints(0, 0xFF);
    ExpectHoles(arc, {{10, 0}, {0, 10}, {-10, 0}, {0, -10}, {10, 0}});

    CPointPatternArcUnEqual single;
    single.SetParameters(none, 90.0, 5.0, kOrigin, 0);
    single.GeneratePoints(0, 0xFF);
    ExpectHoles(single, {{0, 5}});
}

TEST(PointPatternGeneration, CircleAndEqualArc)
{
    CPointPatternCircle circle;
    // 360 / 45 gives eight holes. A full circle has as many gaps as holes, so no extra one is
    // added as on an open line.
    ASSERT_EQ(circle.SetByAngularPitch(10.0, 45.0, 20.0, kOrigin), 1);
    EXPECT_EQ(circle.GetCount(), 8);
    circle.GeneratePoints(0, 0xFF);
    ASSERT_EQ(circle.GetMemberList().GetCount(), 8);

    CPointPatternCircle seven;
    ASSERT_EQ(seven.SetByNumberOfHoles(0.0, 7, 20.0, kOrigin), 1);
    EXPECT_NEAR(seven.GetPitch(), 360.0 / 7, 1e-12);
    CPointPatternCircle sixDecimals;
    // Seven pitches of 51.428571 make 359.999997, not quite a full turn. A pitch rounded to six
    // decimals must still be accepted and give seven holes.
    ASSERT_EQ(sixDecimals.SetByAngularPitch(0.0, 51.428571, 20.0, kOrigin), 1);
    EXPECT_EQ(sixDecimals.GetCount(), 7);

    CPointPatternArcEqual arc;
    // An arc is open, so four holes span three pitches and the last angle is 0 + 3 x 90 = 270.
    ASSERT_EQ(arc.SetByCountAndPitch(4, 90.0, 10.0, 0.0, kOrigin), 1);
    EXPECT_DOUBLE_EQ(arc.GetLastAngle(), 270.0);
    arc.GeneratePoints(0, 0xFF);
    ExpectHoles(arc, {{10, 0}, {0, 10}, {-10, 0}, {0, -10}});

    CPointPatternArcEqual wrapped;
    // The arc runs from 340 through 0 to 10 degrees. That sweep is 30 degrees, one pitch, hence
    // two holes; a plain subtraction of the angles would give -330.
    ASSERT_EQ(wrapped.SetByPitchAndLastAngle(30.0, 10.0, 10.0, 340.0, kOrigin), 1);
    EXPECT_EQ(wrapped.GetCount(), 2);

    CPointPatternArcEqual same;
    // Equal first and last angles mean a sweep of 0, not a full turn, so the pitch is 0 and the
    // setter still answers 1.
    ASSERT_EQ(same.SetByCountAndLastAngle(3, 40.0, 10.0, 40.0, kOrigin), 1);
    EXPECT_DOUBLE_EQ(same.GetPitch(), 0.0);
}

TEST(PointPatternGeneration, RandomPointTakesZZeroAndKeepsItsMemberOnRegenerate)
{
    // The height of 7 is dropped on construction. Generating and then regenerating must leave one
    // hole, not two, and the pattern answers 0 when asked for a centre.
    CPointPatternRandom random(rxyzcoord_record{3, 4, 7});
    EXPECT_EQ(random.GetPoint().z, 0.0);
    random.GeneratePoints(0, 0xFF);
    random.RegeneratePoints(0, 0xFF);
    ExpectHoles(random, {{3, 4}});
    rxyzcoord_record c;
    EXPECT_EQ(random.GetCentre(c), 0);
}

// Values that old files can carry reach the setters unchecked by any dialog.
TEST(PointPatternGeneration, SettersRefuseValuesThatGiveNoPattern)
{
    const double inf = std::numeric_limits<double>::infinity();
    CPointPatternCircle circle;
    EXPECT_EQ(circle.SetByAngularPitch(0.0, 0.0, 10.0, kOrigin), 0);
    EXPECT_EQ(circle.SetByAngularPitch(0.0, -5.0, 10.0, kOrigin), 0);
    // A pitch this small is positive, but 360 divided by it is about 3.6e302, far beyond what an
    // int count can hold, so the setter has to refuse it.
    EXPECT_EQ(circle.SetByAngularPitch(0.0, 1e-300, 10.0, kOrigin), 0);
    EXPECT_EQ(circle.SetByNumberOfHoles(0.0, 0, 10.0, kOrigin), 0);
    // No call on this circle succeeded, so the count is still that of a new object. For the circle
    // and the line this is 0, for the equal arc below it is -1.
    EXPECT_EQ(circle.GetCount(), 0);

    CPointPatternLineEqual line;
    // One hole leaves no gap to spread the length over: the pitch would be 10 / 0. The arc below
    // refuses a count of 1 with a last angle for the same reason.
    EXPECT_EQ(line.SetByCountAndLength(1, 0.0, 10.0, kOrigin), 0);
    EXPECT_EQ(line.SetByPitchAndLength(0.0, 0.0, 10.0, kOrigin), 0);
    EXPECT_EQ(line.SetByCountAndPitch(5, inf, 1.0, kOrigin), 0);
    EXPECT_EQ(line.GetCount(), 0);

    CPointPatternArcEqual arc;
    EXPECT_EQ(arc.SetByCountAndLastAngle(1, 90.0, 10.0, 0.0, kOrigin), 0);
    EXPECT_EQ(arc.SetByPitchAndLastAngle(0.0, 90.0, 10.0, 0.0, kOrigin), 0);
    EXPECT_EQ(arc.GetCount(), -1);

    CPointPatternGrid grid;
    EXPECT_EQ(grid.SetParameters(0.0, 90.0, 10.0, 10.0, 1, 3), 0);
    EXPECT_EQ(grid.SetParameters(0.0, 90.0, 10.0, 10.0, 3, 0), 0);
    // Generating after refused parameters must be harmless and leave the member list empty.
    grid.GeneratePoints(0, 0xFF);
    EXPECT_EQ(grid.GetMemberList().GetCount(), 0);
}

TEST(PointPatternEntity, AnswersOfEveryKind)
{
    std::vector<std::unique_ptr<CPointPattern>> kinds;
    // The order of these lines is part of the test: the pattern at index i must report kind i + 1,
    // from 1 for the equal line to 8 for the random point.
    kinds.push_back(std::make_unique<CPointPatternLineEqual>());
    kinds.push_back(std::make_unique<CPointPatternLineUnEqual>());
    kinds.push_back(std::make_unique<CPointPatternParallelogram>());
    kinds.push_back(std::make_unique<CPointPatternGrid>());
    kinds.push_back(std::make_unique<CPointPatternCircle>());
    kinds.push_back(std::make_unique<CPointPatternArcEqual>());
    kinds.push_back(std::make_unique<CPointPatternArcUnEqual>());
    kinds.push_back(std::make_unique<CPointPatternRandom>());
    CTavLine line(0, 0, 0, 10, 10, 0);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        CPointPattern& p = *kinds[i];
        // All kinds share one entity type, so only GetPatternKind tells them apart.
        EXPECT_EQ(p.GetType(), 0x2000);
        EXPECT_EQ(p.GetPatternKind(), static_cast<int>(i + 1));
        rxyzcoord_record q{1, 1, 0}, out;
        EXPECT_EQ(p.IsPointOn(q), 0);
        EXPECT_EQ(p.IsEndPoint(q, 1.0), 0);
        EXPECT_EQ(p.GetEndPoint(out), 0);
        EXPECT_EQ(p.SnapToEnd(q), 0);
        EXPECT_EQ(p.SnapToMid(q), 0);
        // No members: nothing to measure or pick.
        EXPECT_EQ(p.DistanceTo(q), 99999.999);
        EXPECT_EQ(p.GetMaxCorner(out), 0);
        EXPECT_EQ(p.EntityAt(q, 5.0), nullptr);
        // Hole points meet no line: the pattern reports none.
        p.GeneratePoints(0, 0xFF);
        rxyzcoord_record a, b;
        EXPECT_EQ(p.IntersectAt(a, b, &line, 0, nullptr), 0);
        EXPECT_EQ(p.IntersectNearest(a, &line), 0);
    }
}

TEST(PointPatternEntity, RotationTurnsAnglesOnlyOnClones)
{
    CPointPatternArcEqual arc;
    arc.SetByCountAndPitch(3, 30.0, 10.0, 0.0, kOrigin);
    arc.GeneratePoints(0, 0xFF);
    // The holes turn but the stored first angle stays 0, because this arc is not a clone. The
    // first hole moves from (10, 0) to 10 x sin 30 = 5 in y.
    arc.Rotate(0, 0, 0, 30.0);
    EXPECT_DOUBLE_EQ(arc.GetFirstAngle(), 0.0);
    EXPECT_NEAR(HolesOf(arc)[0].second, 5.0, 1e-9);

    auto clone = arc.Clone();
    auto& copy = dynamic_cast<CPointPatternArcEqual&>(*clone);
    // Cloning switches rotation tracking on and brings the three holes along. The same rotation
    // now adds 30 to both angles: first 0 to 30, last 60 to 90.
    EXPECT_EQ(copy.GetRotationTracking(), 1);
    EXPECT_EQ(copy.GetMemberList().GetCount(), 3);
    copy.Rotate(0, 0, 0, 30.0);
    EXPECT_DOUBLE_EQ(copy.GetFirstAngle(), 30.0);
    EXPECT_DOUBLE_EQ(copy.GetLastAngle(), 90.0);

    // Unlike a rotation, mirroring leaves the stored first angle alone even on a clone that tracks
    // rotation.
    copy.Mirror(0, 0, 0, 0.0);
    EXPECT_DOUBLE_EQ(copy.GetFirstAngle(), 30.0);

    CPointPatternCircle circle;
    circle.SetByNumberOfHoles(15.0, 4, 10.0, kOrigin);
    // The circle is scaled before it has any holes, so this changes the parameters alone. The
    // holes generated below use the new diameter of 20, which is why their radius is 10.
    circle.Scale(0, 0, 0, 2.0);
    EXPECT_DOUBLE_EQ(circle.GetDiameter(), 20.0);
    EXPECT_DOUBLE_EQ(circle.GetFirstAngle(), 15.0);

    circle.GeneratePoints(0, 0xFF);
    // Moving shifts the key point together with the holes already generated; the first one ends at
    // x = 5 + 10 x cos 15, about 14.66.
    circle.Move(5.0, 1.0);
    EXPECT_DOUBLE_EQ(circle.GetKeyPoint().x, 5.0);
    EXPECT_NEAR(HolesOf(circle).front().first, 5.0 + 10.0 * std::cos(15.0 * M_PI / 180.0), 1e-6);
}

TEST(PointPatternDialogRules, PitchProposals)
{
    double proposal = 0.0;
    // The result is 1 when the pitch fits, 0 when it does not and a proposal is written, and -1
    // for a pitch of 0. Thirteen pitches of 27.69 make 359.97, which leaves a gap, and the
    // proposal is twelve pitches of 30. Seven of 51.43 overshoot at 360.01, and the proposal is
    // six of 60.
    EXPECT_EQ(CirclePitchProposal(27.69, proposal), 0);
    EXPECT_EQ(platform::FormatC("%6.3lf", proposal), "30.000");
    EXPECT_EQ(CirclePitchProposal(51.43, proposal), 0);
    EXPECT_NEAR(proposal, 60.0, 1e-9);
    EXPECT_EQ(CirclePitchProposal(51.428571, proposal), 1);
    EXPECT_EQ(CirclePitchProposal(0.0, proposal), -1);

    EXPECT_EQ(LinePitchProposal(100.0, 10.0, proposal), 1);
    EXPECT_EQ(LinePitchProposal(1.2, 0.4, proposal), 1);
    // Three pitches of 30 fit into 100 and leave 10 over, so the proposal stretches those three to
    // 33.33. The arc does the same with its sweep.
    EXPECT_EQ(LinePitchProposal(100.0, 30.0, proposal), 0);
    EXPECT_NEAR(proposal, 100.0 / 3, 1e-9);

    EXPECT_EQ(ArcPitchProposal(0.0, 100.0, 30.0, proposal), 0);
    EXPECT_NEAR(proposal, 100.0 / 3, 1e-9);
    // A last angle below the first answers 2. The rule for the dialog is narrower than the setter
    // of the arc, which accepts a sweep through 0 degrees.
    EXPECT_EQ(ArcPitchProposal(30.0, 20.0, 10.0, proposal), 2);
    EXPECT_EQ(ArcPitchProposal(0.0, 90.0, 30.0, proposal), 1);
}

TEST(PointPatternDialogRules, TwoOfThreeFieldsDecideTheThird)
{
    struct Row {
        bool x, first, second, firstEnabled, secondEnabled;
    };
    // While the first flag is false both other fields stay enabled. Once it is true, whichever of
    // the two is filled disables the other, and with neither filled both remain open.
    const Row rows[] = {
        {false, true, true, true, true},
        {true, true, false, true, false},
        {true, false, true, false, true},
        {true, false, false, true, true},
    };
    for (const Row& r : rows) {
        // Both start as false, so an expected true can only come from the function writing it.
        bool a = false, b = false;
        DecideThirdField(r.x, r.first, r.second, a, b);
        EXPECT_EQ(a, r.firstEnabled);
        EXPECT_EQ(b, r.secondEnabled);
    }
}

namespace detail_patternGenerationTest {

// Stands in for the list page and stores what a pattern sends, by control id. A later write to the
// same id replaces the earlier one, while rows pile up until ResetList. It keeps only the address
// of the current member, so the pattern must outlive the comparison.
class RecordingPage : public CListPageInterface {
public:
    void EnableItem(int id, bool enable) override { enabled[id] = enable; }
    void SetItemText(int id, const std::string& text) override { texts[id] = text; }
    void ResetList(int listId) override { rows[listId].clear(); }
    int AddRow(int listId, const std::string& label, const std::string& value) override
    {
        // The new row's index is returned, counted from 0.
        rows[listId].emplace_back(label, value);
        return static_cast<int>(rows[listId].size()) - 1;
    }
    int GetDiameterFactor() const override { return 1; }
    void SetCurrentText(CTavText*) override {}
    void SetMemberWalk(const CEntityList& members, const CTavEntity& current, platform::COLORREF,
                       platform::DeviceContext*, platform::COLORREF) override
    {
        walkCount = members.GetCount();
        walkCurrent = &current;
    }

    int walkCount = 0;
    const CTavEntity* walkCurrent = nullptr;
    std::map<int, bool> enabled;
    std::map<int, std::string> texts;
    std::map<int, std::vector<std::pair<std::string, std::string>>> rows;
};

}  // namespace detail_patternGenerationTest

TEST(PointPatternEntity, ListPageShowsTheParametersAndThePickedHole)
{
    CPointPatternGrid grid;
    grid.SetParameters(0.0, 90.0, 20.0, 10.0, 3, 2);
    grid.SetStartPoint(kOrigin);
    grid.GeneratePoints(0, 0xFF);
    RecordingPage page;
    // The pick lies 0.1 from the hole at the origin, within the tolerance of 1, so the first of
    // the six holes becomes the current one.
    grid.FillListPage(page, "Layer 1", rxyzcoord_record{0.1, 0, 0}, 1.0, nullptr, 0xFF);
    EXPECT_EQ(page.texts[CListPageInterface::IDC_LIST_TITLE], "Point pattern - Grid");
    const auto& rows = page.rows[CListPageInterface::IDC_LIST_FIRST];
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], std::make_pair(std::string("Layer name"), std::string("Layer 1")));
    EXPECT_EQ(rows[1].second, "0.000000, 0.000000");
    EXPECT_EQ(rows[4], std::make_pair(std::string("Holes along length"), std::string("3")));
    // The first hole is picked: no previous member.
    EXPECT_FALSE(page.enabled[CListPageInterface::IDC_LIST_PREV]);
    EXPECT_TRUE(page.enabled[CListPageInterface::IDC_LIST_NEXT]);
    // Next and Prev walk the six holes from the picked one.
    EXPECT_EQ(page.walkCount, 6);
    // Asking the grid with the same point and tolerance must lead to the very same object, so
    // addresses are compared and not coordinates.
    EXPECT_EQ(page.walkCurrent, grid.EntityAt(rxyzcoord_record{0.1, 0, 0}, 1.0));

    CPointPatternRandom random(rxyzcoord_record{3, 4, 0});
    random.GeneratePoints(0, 0xFF);
    RecordingPage single;
    random.FillListPage(single, "L", rxyzcoord_record{3, 4, 0}, 1.0, nullptr, 0xFF);
    EXPECT_EQ(single.texts[CListPageInterface::IDC_LIST_TITLE], "Point pattern - Random");
    EXPECT_EQ(single.rows[CListPageInterface::IDC_LIST_FIRST].back(),
              std::make_pair(std::string("Random point"), std::string("3.000000, 4.000000")));
    // Reading an id that was never set yields false from the map, so this holds whether the
    // pattern disabled the second list or left it alone.
    EXPECT_FALSE(single.enabled[CListPageInterface::IDC_LIST_SECOND]);

    CTooltipFormat format;
    // The tooltip puts this text straight after its own label, so the blank has to be part of it
    // to give "Layer name L".
    format.layerText = " L";
    format.pickPoint = rxyzcoord_record{20, 10, 0};
    format.pickTolerance = 1.0;
    std::string text;
    grid.GetPropertyText(text, format);
    // Searching backwards from position 0 can only match at the very beginning, so this checks the
    // start of the text and leaves the rest open.
    EXPECT_EQ(text.rfind("Point pattern - Grid\n\nLayer name L\nStart point", 0), 0u);
    EXPECT_NE(text.find("Holes along length 3 \n"), std::string::npos);
}
