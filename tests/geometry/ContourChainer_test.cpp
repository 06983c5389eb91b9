// The contour chainer: piece searches, Interactive contour with its walkers,
// branch following and snapshots, and Auto contour.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"

namespace contour_chainer_tests {

using drawing_test::P;

struct Segment {
    rxyzcoord_record a, b;
};

// The chain as text, one "x1,y1>x2,y2" (lines) or "arc cx,cy r s..e o" per member.
std::string Describe(const CTavEntity& e)
{
    // Every entity that is not a line is cast to an arc with no run-time check, so this helper may
    // only be given lines and arcs, the two kinds these tests draw.
    char buffer[160];
    if (e.GetType() == ENTITY_LINE) {
        const auto& l = static_cast<const CTavLine&>(e);
        std::snprintf(buffer, sizeof buffer, "%g,%g>%g,%g", l.StartPoint().x, l.StartPoint().y,
                      l.EndPoint().x, l.EndPoint().y);
    } else {
        const auto& a = static_cast<const CTavArc&>(e);
        const arctype_record& r = a.GetArcData();
        // Angles are rounded to a thousandth of a degree because %g prints a tiny residue such as
        // 3e-10 as it stands, which would spoil the text comparison; rounded, it reads 0. The
        // number after "o" is the travel direction: 2 runs from the start angle to the end angle,
        // 1 the other way.
        std::snprintf(buffer, sizeof buffer, "arc %g,%g r%g %g..%g o%d", r.cx, r.cy, r.radius,
                      std::round(r.start_angle * 1000) / 1000, std::round(r.end_angle * 1000) / 1000,
                      a.GetOrientation());
    }
    return buffer;
}

std::string LineText(const CLineData& l)
{
    char buffer[120];
    std::snprintf(buffer, sizeof buffer, "%g,%g>%g,%g", l.start.x, l.start.y, l.end.x, l.end.y);
    return buffer;
}

// Each test gets its own fixture and so its own drawing and chainer, but the two tolerances are
// reached through free functions and outlive the test. They are therefore saved on entry and put
// back on exit.
class ChainerTest : public ::testing::Test {
public:
    void SetUp() override
    {
        m_saved = GetGeometryTolerance();
        m_savedChaining = GetChainingTolerance();
        // The two tolerances differ by a factor of ten on purpose: a gap of 5e-5 is too wide for
        // two points to count as the same at 1e-5, yet still chains at 1e-4. The small-gap test
        // depends on that interval.
        SetGeometryTolerance(1e-05);
        SetChainingTolerance(0.0001);
        // The default layers are created before one of them is made current and before any helper
        // draws on the construction layer.
        m_drawing.GetLayerTable().CreateDefaultLayers();
        m_drawing.SetCurrentLayer(CEntityList::LAYER_CONSTRUCTION);
    }
    void TearDown() override
    {
        SetGeometryTolerance(m_saved);
        SetChainingTolerance(m_savedChaining);
    }

    CTavEntity* Line(double x1, double y1, double x2, double y2)
    {
        return m_drawing.AddLineOnLayer(P(x1, y1), P(x2, y2), 0, 0, CEntityList::LAYER_CONSTRUCTION);
    }
    CTavEntity* Arc(double cx, double cy, double r, double a0, double a1)
    {
        return m_drawing.AddArcOnLayer(drawing_test::Arc(cx, cy, r, a0, a1), 0, 0,
                                       CEntityList::LAYER_CONSTRUCTION);
    }
    // InteractiveContour and AutoContour are handed only the drawing, so tests read the chain and
    // candidates they leave behind through the chainer that belongs to that same drawing.
    CContourChainer& Chainer() { return GetChainerOf(m_drawing); }
    // Step 1 starts a new chain at the picked entity and step 2 continues through one of the
    // offered candidates. The aperture is how far the pick may lie from what it is meant to hit.
    int Pick(double x, double y, int step, double aperture = 1.0)
    {
        return InteractiveContour(m_drawing, P(x, y), &m_dc, aperture, step);
    }
    std::vector<std::string> ChainText()
    {
        std::vector<std::string> out;
        for (auto& e : Chainer().GetChain())
            out.push_back(Describe(*e));
        return out;
    }
    std::vector<std::string> CandidateText()
    {
        std::vector<std::string> out;
        for (auto& c : Chainer().GetCandidates())
            out.push_back(Describe(*c.entity));
        return out;
    }

    CEntityList m_drawing;
    drawing_test::RecordingDC m_dc;
    drawing_test::UnitView m_view;
    // Declared after m_view, so it is built once the view exists and destroyed before the view
    // goes.
    CActiveEntityViewScope m_viewScope{&m_view};
    double m_saved = 0.0;
    double m_savedChaining = 0.0;
};

// ---- piece searches ----------------------------------------------------------------

TEST_F(ChainerTest, LinePieceAndNeighboursBetweenCrossings)
{
    CTavEntity* line = Line(0, 0, 30, 0);
    Line(10, -5, 10, 5);
    Line(20, -5, 20, 5);
    CContourChainer& c = Chainer();
    c.SetOwner(&m_drawing);
    CLineData piece, n1, n2;
    // Seeded with a value the search does not produce here, so the later check proves that the
    // count was really written.
    int count = 7;
    const CLineData whole{P(0, 0), P(30, 0)};
    // The pick at x = 15 lies between the cuts at 10 and 20, which bound the piece. Each neighbour
    // is returned running from an outer end of the line towards its cut: 0 to 10 and 30 to 20.
    EXPECT_EQ(3, c.FindLinePiece(whole, line->GetId(), P(15, 0), 0, piece, n1, n2, count));
    EXPECT_EQ("20,0>10,0", LineText(piece));
    EXPECT_EQ(2, count);
    EXPECT_EQ("0,0>10,0", LineText(n1));
    EXPECT_EQ("30,0>20,0", LineText(n2));

    // Nothing splits a lone line: the whole line, and the count is written as 0.
    CTavEntity* lone = Line(0, 50, 10, 50);
    count = 7;
    EXPECT_EQ(1, c.FindLinePiece(CLineData{P(0, 50), P(10, 50)}, lone->GetId(), P(5, 50), 0, piece,
                                 n1, n2, count));
    EXPECT_EQ("0,50>10,50", LineText(piece));
    EXPECT_EQ(0, count);
}

TEST_F(ChainerTest, ArcPieceThroughZeroDegrees)
{
    // The arc sweeps 120 degrees from 300 through 0 to 60, so its end angle is numerically smaller
    // than its start. A plain comparison of angles would place neither the cut at 10 degrees nor
    // the pick at 340 correctly.
    CTavEntity* arc = Arc(0, 0, 10, 300, 60);
    const double a = 10.0 * 3.141592653589793 / 180.0;
    Line(0, 0, 20 * std::cos(a), 20 * std::sin(a));
    CContourChainer& c = Chainer();
    c.SetOwner(&m_drawing);
    arctype_record piece{}, n1{}, n2{};
    int count = 0;
    const double p = 340.0 * 3.141592653589793 / 180.0;
    // The result 3 is not the number of neighbours: it is 3 here with a count of 1, and also 3 for
    // the line cut twice, where the count is 2.
    EXPECT_EQ(3, c.FindArcPiece(static_cast<CTavArc*>(arc)->GetArcData(), arc->GetId(),
                                P(10 * std::cos(p), 10 * std::sin(p)), 0, piece, n1, n2, count));
    EXPECT_NEAR(300.0, piece.start_angle, 1e-6);
    // The end may come back as 10 or as 370, since the piece passes zero; fmod accepts both.
    EXPECT_NEAR(10.0, std::fmod(piece.end_angle, 360.0), 1e-6);
    ASSERT_EQ(1, count);
    EXPECT_NEAR(10.0, n1.start_angle, 1e-6);
    EXPECT_NEAR(60.0, n1.end_angle, 1e-6);
}

// A full circle has no ends of its own, so one cut alone cannot divide it. The picked point serves
// as the second divider: a cut at 0 and a pick at 180 degrees give the halves 0 to 180 and 180 to
// 360.
TEST_F(ChainerTest, CircleCutOnceAtThePointGivesNoWholeCirclePieces)
{
    CTavEntity* circle = Arc(0, 0, 10, 0, 360);
    Line(10, 0, 20, 0);  // meets the circle at (10, 0) only
    CContourChainer& c = Chainer();
    c.SetOwner(&m_drawing);
    arctype_record piece{}, n1{}, n2{};
    int count = 0;
    const arctype_record whole = static_cast<CTavArc*>(circle)->GetArcData();
    // P away from the cut: the two arcs between them.
    EXPECT_EQ(-1, c.FindCirclePiece(whole, circle->GetId(), P(-10, 0), piece, n1, n2, count));
    EXPECT_EQ(2, count);
    EXPECT_NEAR(0.0, n1.start_angle, 1e-6);
    EXPECT_NEAR(180.0, n1.end_angle, 1e-6);
    // P on the cut itself: the cut is dropped, nothing remains to split.
    count = 5;
    // When pick and cut coincide the outcome matches that of an uncut line: result 1 and a count
    // of 0, overwriting the 5 set before.
    EXPECT_EQ(1, c.FindCirclePiece(whole, circle->GetId(), P(10, 0), piece, n1, n2, count));
    EXPECT_EQ(0, count);
}

// ---- Interactive contour ---------------------------------------------------------------

TEST_F(ChainerTest, LoneLineIsACompleteChainAndBadStepsAreRefused)
{
    Line(0, 0, 10, 0);
    // Both refused calls aim exactly at the line, so only the step number can be the cause of the
    // refusal.
    EXPECT_EQ(CHAIN_BAD_STEP, Pick(5, 0, 0));
    EXPECT_EQ(CHAIN_BAD_STEP, Pick(5, 0, 3));
    EXPECT_EQ(CHAIN_NOTHING_PICKED, Pick(50, 50, 1));
    // The pick is 0.2 off the line, inside the aperture of 1.0. Both ends are free, so there is
    // nothing to offer and the chain is complete at once.
    EXPECT_EQ(CHAIN_COMPLETE, Pick(5, 0.2, 1));
    EXPECT_EQ((std::vector<std::string>{"0,0>10,0"}), ChainText());
}

TEST_F(ChainerTest, ForkOffersEachWayAndClosingOnTheFirstMemberCompletes)
{
    Line(0, 0, 10, 0);   // picked first
    Line(10, 0, 5, 8);   // the triangle's second side
    Line(5, 8, 0, 0);    // closes on the first line's other end
    Line(10, 0, 20, 0);  // a second way on at (10, 0)
    EXPECT_EQ(CHAIN_CANDIDATES, Pick(5, 0.1, 1));
    EXPECT_EQ((std::vector<std::string>{"10,0>0,0"}), ChainText());
    // Candidates are gathered at both ends of the picked line: two at (10, 0) and the triangle's
    // third side at (0, 0).
    EXPECT_EQ(3u, Chainer().GetCandidates().size());
    // Kept to show that a refused pick changes nothing. The spot (2, 0.3) is only 0.3 from the
    // chained line but about 1.54 from the nearest candidate, which is outside the aperture.
    const std::vector<std::string> firstCandidates = CandidateText();
    // A spot beside every candidate.
    EXPECT_EQ(CHAIN_NOT_A_CANDIDATE, Pick(2, 0.3, 2));
    EXPECT_EQ(firstCandidates, CandidateText());

    // The pick is the midpoint of the second side. From (5, 8) there is a single way on, so the
    // third side is followed without another pick, and its arrival at the first member's free end
    // closes the chain.
    EXPECT_EQ(CHAIN_COMPLETE, Pick(7.5, 4.0, 2));
    EXPECT_EQ((std::vector<std::string>{"10,0>0,0", "10,0>5,8", "5,8>0,0"}), ChainText());

    // Undo steps back to the chain and candidates of the first pick, used ids included.
    Chainer().PopSnapshot();
    // One undo removes two members, because a snapshot covers a whole pick together with
    // everything followed from it.
    EXPECT_EQ((std::vector<std::string>{"10,0>0,0"}), ChainText());
    EXPECT_EQ(firstCandidates, CandidateText());
    EXPECT_EQ(1u, Chainer().GetUsedIds().size());
    // The first pick itself cannot be stepped back.
    Chainer().PopSnapshot();
    EXPECT_EQ(1u, Chainer().GetChain().size());
}

// The drawing is a tail leading into a square at (0, 0), with a branch leaving the square at (0,
// 10). The chain can therefore come back to a point it has already passed that is not its start,
// which is a different outcome from closing.
TEST_F(ChainerTest, RunningIntoAnEarlierMemberGivesNineAndOneUndoTakesOnlyThatPick)
{
    Line(0, -20, 0, -10);
    Line(0, -10, 0, 0);
    Line(0, 0, 10, 0);
    Line(10, 0, 10, 10);
    Line(10, 10, 0, 10);
    Line(0, 10, 0, 0);
    Line(0, 10, -10, 10);
    EXPECT_EQ(CHAIN_CANDIDATES, Pick(0.1, -15, 1));
    EXPECT_EQ(2u, Chainer().GetChain().size());  // the single way on was followed
    EXPECT_EQ(CHAIN_CANDIDATES, Pick(5, 0.1, 2));
    // This pick adds three sides, along the bottom, up the right and back along the top, and stops
    // at (0, 10), where two ways are open again: 2 + 3 = 5.
    EXPECT_EQ(5u, Chainer().GetChain().size());
    const std::vector<std::string> chainBefore = ChainText();
    const std::vector<std::string> candidatesBefore = CandidateText();
    const std::vector<unsigned> usedBefore = Chainer().GetUsedIds();
    // The last side ends at (0, 0), the joint between the second and third members. The side is
    // still added to the chain, and the result reports the collision.
    EXPECT_EQ(CHAIN_RUNS_INTO_ITSELF, Pick(0.1, 5, 2));
    EXPECT_EQ(6u, Chainer().GetChain().size());
    Chainer().PopSnapshot();
    EXPECT_EQ(chainBefore, ChainText());
    EXPECT_EQ(candidatesBefore, CandidateText());
    // The used ids must go back with the chain, or the side just removed would still count as
    // taken.
    EXPECT_EQ(usedBefore, Chainer().GetUsedIds());
}

TEST_F(ChainerTest, SmallGapAtTheStartClosesTheChainInsteadOfChainingTheFirstLineAgain)
{
    Line(0, 0, 10, 0);
    Line(10, 0, 5, 8);
    Line(5, 8, 0.00005, 0);  // ends 5e-5 from the first line's start
    ASSERT_EQ(CHAIN_CANDIDATES, Pick(5, 0.1, 1));
    EXPECT_EQ(CHAIN_COMPLETE, Pick(7.5, 4.0, 2));
    // A fourth member here would mean that the 5e-5 gap was missed and the first line was picked
    // up a second time.
    EXPECT_EQ(3u, Chainer().GetChain().size());
}

TEST_F(ChainerTest, CandidateNearACrossingContinuesFromItsOwnEntity)
{
    Line(0, 0, 10, 0);
    Line(5, -5, 5, 5);
    // The crossing at (5, 0) splits both lines, so the first pick takes only the left half of the
    // horizontal one and three pieces are offered at the crossing.
    ASSERT_EQ(CHAIN_CANDIDATES, Pick(2, 0.1, 1));
    EXPECT_EQ((std::vector<std::string>{"5,0>0,0"}), ChainText());
    // Nearest drawing entity: the horizontal line; nearest candidate: the
    // upper half of the vertical one.
    EXPECT_EQ(CHAIN_COMPLETE, Pick(4.6, 0.35, 2));
    EXPECT_EQ((std::vector<std::string>{"5,0>0,0", "5,0>5,5"}), ChainText());
}

// ---- the walk from an arc ------------------------------------------------------------------

TEST_F(ChainerTest, CirclePiecesAtTwoSplitPointsOfACircleCutThreeTimes)
{
    Arc(0, 0, 10, 0, 360);
    CTavEntity* circle = Arc(10, 0, 10, 0, 360);  // cut at 120 and 240 degrees
    Line(18, 0, 25, 0);                            // and at 0 degrees
    CContourChainer& c = Chainer();
    c.SetOwner(&m_drawing);
    // The circles have equal radii and centres 10 apart, so they meet at x = 5 and a height of 10
    // * sin(60) = 8.66 above and below the axis.
    const double h = 10.0 * std::sin(3.141592653589793 / 3.0);
    arctype_record piece{}, p2{}, p3{}, p4{};
    int count = 0;
    EXPECT_EQ(3, c.FindCirclePiecesAt(static_cast<CTavArc*>(circle)->GetArcData(), circle->GetId(),
                                      P(5, h), P(5, -h), piece, p2, p3, p4, count));
    // Three cuts make three pieces, yet four are reported: the piece from 120 to 240 touches both
    // points and is returned once for each.
    EXPECT_EQ(4, count);
    // The piece and piece 4 lie next to the leaving point, pieces 2 and 3
    // next to the arriving one.
    EXPECT_EQ("arc 10,0 r10 240..0 o2|arc 10,0 r10 120..240 o2|arc 10,0 r10 0..120 o2|"
              "arc 10,0 r10 120..240 o2",
              Describe(CTavArc(piece)) + "|" + Describe(CTavArc(p4)) + "|" +
                      Describe(CTavArc(p2)) + "|" + Describe(CTavArc(p3)));
}

TEST_F(ChainerTest, ArcWalkOffersTheLinePiecesAroundAnArcEndOfADoubleCrossing)
{
    // The line at height 5 meets the radius 10 arc where the sine is 0.5, so at x = 8.66 and x =
    // -8.66. A pick at the top takes the part between, and the arc's own remainders are offered
    // first.
    Arc(0, 0, 10, 0, 180);
    Line(-20, 5, 20, 5);  // crosses the arc at 30 and 150 degrees
    EXPECT_EQ(CHAIN_CANDIDATES, Pick(0, 10.1, 1));
    EXPECT_EQ((std::vector<std::string>{"arc 0,0 r10 30..150 o2"}), ChainText());
    // At the arc's start: the line on beyond it, and the chord between the
    // two crossings, travelled from the arc's other end.
    EXPECT_EQ((std::vector<std::string>{"arc 0,0 r10 0..30 o2", "arc 0,0 r10 150..180 o2",
                                        "8.66025,5>20,5", "-8.66025,5>8.66025,5"}),
              CandidateText());
}

TEST_F(ChainerTest, ArcWalkOffersEveryPieceOfACircleMetAtBothEnds)
{
    // The circles cross at 60 and 300 degrees of the first one, so the pick on its left takes 60
    // to 300. The middle piece of the second circle touches both of those ends but is listed once.
    Arc(0, 0, 10, 0, 360);
    Arc(10, 0, 10, 0, 360);
    Line(18, 0, 25, 0);
    EXPECT_EQ(CHAIN_CANDIDATES, Pick(-10.1, 0, 1));
    // The second circle's three pieces, the one beyond the line's cut too.
    EXPECT_EQ((std::vector<std::string>{"arc 0,0 r10 300..60 o2", "arc 10,0 r10 240..0 o2",
                                        "arc 10,0 r10 120..240 o2", "arc 10,0 r10 0..120 o2"}),
              CandidateText());
}

TEST_F(ChainerTest, ArcPickedAgainstItsAngleKeepsItsTravel)
{
    // The line is drawn towards the joint at (10, 0), so the chain leaves it there and enters the
    // arc at its start angle. The extra line at the joint keeps the arc from being followed before
    // the second pick.
    Line(20, 0, 10, 0);
    Arc(0, 0, 10, 0, 90);   // from (10, 0) to (0, 10)
    Line(10, 0, 10, -10);   // a second way on at (10, 0)
    ASSERT_EQ(CHAIN_CANDIDATES, Pick(15, 0.1, 1));
    const double a = 45.0 * 3.141592653589793 / 180.0;
    Pick(10 * std::cos(a), 10 * std::sin(a), 2);
    ASSERT_EQ(2u, Chainer().GetChain().size());
    const auto& arc = static_cast<const CTavArc&>(*Chainer().GetChain()[1]);
    // Travelled from (10, 0) at 0 degrees: start angle to end angle.
    EXPECT_EQ(2, arc.GetOrientation());
    EXPECT_TRUE(IsSamePoint(arc.StartPoint(), P(10, 0), 1e-6));
}

TEST_F(ChainerTest, ArcTravelledFromItsEndAngleIsOrientedBackwards)
{
    // The mirror case of the test before: the joint is now at the arc's end angle, so the member
    // must be stored with orientation 1 and report (0, 10) as its start point.
    Line(-20, 10, 0, 10);
    Arc(0, 0, 10, 0, 90);  // reached at (0, 10), its end angle
    Line(0, 10, 0, 20);
    ASSERT_EQ(CHAIN_CANDIDATES, Pick(-15, 10.1, 1));
    const double a = 45.0 * 3.141592653589793 / 180.0;
    Pick(10 * std::cos(a), 10 * std::sin(a), 2);
    ASSERT_EQ(2u, Chainer().GetChain().size());
    const auto& arc = static_cast<const CTavArc&>(*Chainer().GetChain()[1]);
    EXPECT_EQ(1, arc.GetOrientation());
    // StartPoint follows the travel direction and not the start angle, which for this arc lies at
    // (10, 0).
    EXPECT_TRUE(IsSamePoint(arc.StartPoint(), P(0, 10), 1e-6));
}

// A follow that recursed once per piece would overflow this small stack.
TEST_F(ChainerTest, LongPolylineIsFollowedCompletelyOnASmallStack)
{
    const int n = 1500;
    // A zigzag in which each line ends where the next begins: (0, 0) to (1, 0.5), then (1, 0.5) to
    // (2, 0). With no forks, one pick has to collect all 1500.
    for (int i = 0; i < n; ++i)
        Line(i, (i % 2) * 0.5, i + 1, ((i + 1) % 2) * 0.5);
    // A pthread body receives a single pointer, so the fixture and the slot for the result travel
    // together. The job lives on this stack frame and must outlive the thread, which the join
    // below ensures.
    struct Job {
        ChainerTest* self;
        int result = 0;
    } job{this};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // pthread_create expects.
    auto body = [](void* arg) -> void* {
        auto* j = static_cast<Job*>(arg);
        j->result = j->self->Pick(0.1, 0.05, 1);
        return nullptr;
    };
    ASSERT_EQ(0, pthread_create(&thread, &attr, body, &job));
    // The result is written by the other thread and may only be read after this join.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(CHAIN_COMPLETE, job.result);
    EXPECT_EQ(static_cast<size_t>(n), Chainer().GetChain().size());
}

TEST_F(ChainerTest, FeedbackDrawsChainBlueCandidatesRedWithGreenArrows)
{
    Line(0, 0, 10, 0);
    Line(10, 0, 10, 10);
    Line(10, 0, 20, 0);
    ASSERT_EQ(CHAIN_CANDIDATES, Pick(5, 0.1, 1));
    // A fresh recorder, so that the counts below cover the feedback alone and nothing the pick may
    // have drawn on m_dc.
    drawing_test::RecordingDC dc;
    Chainer().DrawFeedback(&dc);
    int blue = 0, red = 0, green = 0;
    for (const platform::Pen& pen : dc.pens) {
        // Each comparison adds 0 or 1, so the sums count the pens recorded in each colour.
        blue += pen.color == platform::RGB(0, 0, 255);
        red += pen.color == platform::RGB(255, 0, 0);
        green += pen.color == platform::RGB(0, 255, 0);
    }
    EXPECT_EQ(1, blue);
    EXPECT_EQ(2, red);
    EXPECT_EQ(2, green);
    // One stroke for the chained line, one for each of the two candidates and two for each of
    // their arrows: 7.
    EXPECT_EQ(1 + 2 + 2 * 2, dc.lines);
    // An empty chainer draws nothing.
    Chainer().Clear();
    drawing_test::RecordingDC empty;
    Chainer().DrawFeedback(&empty);
    EXPECT_EQ(0, empty.lines);
}

// ---- Auto contour ---------------------------------------------------------------------

TEST_F(ChainerTest, AutoContourLaysAVeeFromThePickedEnd)
{
    Line(0, 10, 10, 0);
    Line(10, 0, 20, 10);
    // The pick at (1, 9) is near (0, 10), so the chain starts from that end and runs away from it.
    // It ends at (20, 10), where nothing continues.
    EXPECT_EQ(CHAIN_COMPLETE, AutoContour(m_drawing, P(1, 9), &m_dc, 1.0, 1, 3));
    EXPECT_EQ((std::vector<std::string>{"0,10>10,0", "10,0>20,10"}), ChainText());
}

TEST_F(ChainerTest, AutoContourForkTakesDrawingOrderAndSkipsRepeatsAndPartLayer)
{
    Line(0, 0, 10, 0);
    Line(10, 0, 20, 5);   // first in drawing order at (10, 0)
    Line(10, 0, 20, -5);
    Line(0, 0, 10, 0);    // repeats the picked line
    m_drawing.AddLineOnLayer(P(20, 5), P(30, 5), 0, 0, CEntityList::LAYER_PART);
    // Auto contour does not stop at the fork to offer candidates: the line drawn first wins. The
    // repeated line is not chained, and the chain ends at (20, 5) although a part-layer line
    // starts there.
    EXPECT_EQ(CHAIN_COMPLETE, AutoContour(m_drawing, P(1, 0.1), &m_dc, 1.0, 1, 3));
    EXPECT_EQ((std::vector<std::string>{"0,0>10,0", "10,0>20,5"}), ChainText());
    // Only the part-layer line passes through (25, 5); the nearest construction line ends 5 away,
    // so there is nothing to pick.
    EXPECT_EQ(CHAIN_NOTHING_PICKED, AutoContour(m_drawing, P(25, 5), &m_dc, 1.0, 1, 3));
}

TEST_F(ChainerTest, AutoContourOnARectangleChainsFourAndTheShapeIsRefused)
{
    Line(0, 0, 10, 0);
    Line(10, 0, 10, 5);
    Line(10, 5, 0, 5);
    Line(0, 5, 0, 0);
    ASSERT_EQ(CHAIN_COMPLETE, AutoContour(m_drawing, P(2, 0.1), &m_dc, 1.0, 1, 3));
    EXPECT_EQ(4u, Chainer().GetChain().size());
    std::vector<unsigned> asked;
    // The callback records every prompt and answers yes, so the 0 returned is not caused by the
    // user declining. The exact comparison below also shows that only one prompt was raised.
    const int id = MakeShapeFromChain(m_drawing, Chainer().GetChainEntities(), 20109, 0, 1, 0, 3,
                                      [&](const CGeometryPrompt& p) {
                                          asked.push_back(p.id);
                                          return platform::IDYES;
                                      });
    EXPECT_EQ(0, id);
    EXPECT_EQ(std::vector<unsigned>{40824}, asked);
}

TEST_F(ChainerTest, AutoContourArcReachedAtItsEndIsTurnedOver)
{
    Line(20, 10, 0, 10);
    Arc(0, 0, 10, 0, 90);
    // The pick near (20, 10) makes the chain run left and reach the arc at its 90 degree end, so
    // Auto contour has to turn it as the interactive walk does.
    ASSERT_EQ(CHAIN_COMPLETE, AutoContour(m_drawing, P(19, 10.1), &m_dc, 1.0, 1, 3));
    ASSERT_EQ(2u, Chainer().GetChain().size());
    const auto& arc = static_cast<const CTavArc&>(*Chainer().GetChain()[1]);
    EXPECT_EQ(1, arc.GetOrientation());
    EXPECT_TRUE(IsSamePoint(arc.StartPoint(), P(0, 10), 1e-6));
}

}  // namespace contour_chainer_tests
