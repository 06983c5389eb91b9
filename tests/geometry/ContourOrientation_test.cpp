// Orientation codes: how the code follows from the cut, the tool and
// the profile's ends; what each code does to a profile; the profile classes
// along the machining direction; quarter and half turns.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ContourTestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace contourorientation_test {

using contour_support::Pt;
using contour_support::ArcRec;
using contour_support::Polyline;
using contour_support::Vertices;

constexpr double kT = 1e-05;  // the geometry tolerance at start
using Cut = CContour::TurningCut;

struct CodeCase {
    const char* name;
    CContour::TurningCut cut;
    int position;
    rxyzcoord_record start, end;
    double angle;
    int hand;
    bool backBoring;
    int expected;  // 0: the code stays as it was
};

TEST(ContourOrientationCodes, ChosenFromCommandToolAndProfile)
{
    const rxyzcoord_record right = Pt(50, 10), left = Pt(0, 10);
    const rxyzcoord_record high = Pt(5, 40), low = Pt(5, 0);
    const CodeCase cases[] = {
        {"internal turn", Cut::Turn, 2, right, left, 0, 0, false, 102},
        {"internal back-boring turn", Cut::Turn, 2, right, left, 0, 0, true, 104},
        {"internal face", Cut::Face, 2, right, left, 0, 0, false, 106},
        {"internal back-boring face", Cut::Face, 2, right, left, 0, 0, true, 107},
        {"turn left hand", Cut::Turn, 1, right, left, 45, 0, false, 101},
        {"turn right hand", Cut::Turn, 1, right, left, -45, 1, false, 103},
        {"turn neutral towards the chuck", Cut::Turn, 1, right, left, 0, 2, false, 101},
        {"turn neutral same x", Cut::Turn, 1, Pt(5, 10), Pt(5, 0), 0, 2, false, 103},
        {"turn neutral x differing by exactly T", Cut::Turn, 1, Pt(kT, 10), Pt(0, 0), 0, 2, false, 0},
        {"along, zero angle, right", Cut::TurnAlong, 1, right, left, 0, 1, false, 103},
        {"along, negative angle, left", Cut::TurnAlong, 1, right, left, -30, 0, false, 106},
        {"along, negative angle, neutral down", Cut::FinishTurn, 1, high, low, -30, 2, false, 105},
        {"along, negative angle, neutral level", Cut::FinishTurn, 1, right, left, -30, 2, false, 106},
        {"along, positive angle, right", Cut::TurnAlong, 1, right, left, 30, 1, false, 107},
        {"along, positive angle, neutral level", Cut::FinishTurn, 1, right, left, 30, 2, false, 107},
        {"along, angle exactly T", Cut::FinishTurn, 1, right, left, kT, 0, false, 0},
        {"face, zero angle, left", Cut::Face, 1, high, low, 0, 0, false, 105},
        {"face, zero angle, neutral", Cut::Face, 1, Pt(0, 40), Pt(5, 0), 0, 2, false, 108},
        {"face, tiny negative angle counts", Cut::Face, 1, high, low, -1e-9, 0, false, 106},
        {"face, negative angle, neutral level", Cut::Face, 1, right, left, -5, 2, false, 106},
        {"face, negative angle, neutral rise of exactly T", Cut::Face, 1, Pt(0, kT), Pt(0, 0), -5, 2, false, 0},
        {"face along, angle exactly T is positive", Cut::FaceAlong, 1, high, low, kT, 0, false, 108},
        {"finish face, positive, neutral down", Cut::FinishFace, 1, high, low, 10, 2, false, 108},
        {"plain turn is not a contour command", Cut::PlainTurn, 1, right, left, 0, 0, false, 0},
        {"tool position 3", Cut::Turn, 3, right, left, 0, 0, false, 0},
        {"hand 3", Cut::Turn, 1, right, left, 0, 3, false, 0},
    };
    for (const CodeCase& k : cases) {
        CContour c;
        c.SetOrientationCode(999);
        const int code = c.ComputeOrientationCode(k.cut, k.position, k.start, k.end, k.angle,
                                                  k.hand, k.backBoring);
        const int expected = k.expected == 0 ? 999 : k.expected;
        EXPECT_EQ(code, expected) << k.name;
        EXPECT_EQ(c.GetOrientationCode(), expected) << k.name;
    }
}

TEST(ContourOrientationCodes, ApplyMovesTheProfileIntoTheCanonicalFrame)
{
    CContour c(105);
    Polyline(c, {Pt(0, 0), Pt(10, 0), Pt(10, 5)});
    EXPECT_EQ(c.ApplyOrientation(1), 1);
    const auto v = Vertices(c);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_DOUBLE_EQ(v[0].x, 5.0);
    EXPECT_DOUBLE_EQ(v[0].y, 10.0);
    EXPECT_DOUBLE_EQ(v[1].x, 0.0);
    EXPECT_DOUBLE_EQ(v[1].y, 10.0);
    EXPECT_DOUBLE_EQ(v[2].x, 0.0);
    EXPECT_DOUBLE_EQ(v[2].y, 0.0);
    EXPECT_EQ(c.GetOrientationCode(), 105);  // the code is kept
}

// Applying a code and then its inverse gives the profile back. An arc keeps
// its sense throughout: a mirror code swaps it, and reversing the chain,
// which every mirror code does, swaps it back.
TEST(ContourOrientationCodes, ApplyAndBackForEveryCode)
{
    for (int code = 100; code <= 109; ++code) {
        SCOPED_TRACE(code);
        CContour c(code);
        Polyline(c, {Pt(0, 0), Pt(0, 10), Pt(20, 10)});
        c.AppendArc(ArcRec(20, 15, 5, 270, 360));  // up to (25, 15)
        c.AppendLineFromPoints(Pt(25, 15), Pt(40, 15));
        const auto before = Vertices(c);
        c.ApplyOrientation(1);
        bool arcFound = false;
        for (const auto& e : c.GetMemberList().Entities())
            if (e->GetType() == ENTITY_ARC) {
                arcFound = true;
                EXPECT_EQ(static_cast<const CTavArc&>(*e).GetOrientation(), 2);
            }
        EXPECT_TRUE(arcFound);
        EXPECT_EQ(c.IsChained(), 1);
        c.ApplyOrientation(2);
        const auto after = Vertices(c);
        ASSERT_EQ(after.size(), before.size());
        // A mirror code reverses the chain each way, so it runs as before.
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 1e-7);
            EXPECT_NEAR(after[i].y, before[i].y, 1e-7);
        }
    }
}

TEST(ContourProfileClass, Walks)
{
    CContour whole;  // empty: no continuation
    struct Case {
        const char* name;
        int code;
        std::vector<rxyzcoord_record> points;
        double angle;
        int expected;
    };
    const Case cases[] = {
        {"rotated tool", 101, {Pt(0, 0), Pt(0, 10)}, 5.0, 1},
        {"empty profile", 101, {}, 0.0, -1},
        {"all level", 101, {Pt(0, 0), Pt(10, 0.0005), Pt(20, 0)}, 0.0, 1},
        {"climbing steadily", 101, {Pt(0, 0), Pt(0, 10), Pt(10, 10), Pt(10, 20)}, 0.0, 0},
        {"falling first", 101, {Pt(0, 10), Pt(0, 0)}, 0.0, 1},
        {"turning back later", 101, {Pt(0, 0), Pt(0, 10), Pt(10, 5)}, 0.0, 2},
        {"counting: rising first", 103, {Pt(0, 0), Pt(0, 10)}, 0.0, 1},
        {"counting: falling steadily", 108, {Pt(0, 10), Pt(0, 5), Pt(5, 5)}, 0.0, 0},
        {"counting: falling, rising, level", 103, {Pt(0, 10), Pt(0, 5), Pt(0, 8), Pt(5, 8)}, 0.0, 2},
        {"falling normal: rising after one fall", 104, {Pt(0, 10), Pt(0, 5), Pt(0, 8)}, 0.0, 1},
        {"falling normal: rising after two falls", 107, {Pt(0, 10), Pt(0, 5), Pt(0, 2), Pt(0, 8)}, 0.0, 2},
        {"unknown code", 109, {Pt(0, 0), Pt(0, 10)}, 0.0, -1},
    };
    for (const Case& k : cases) {
        CContour p(k.code);
        Polyline(p, k.points);
        EXPECT_EQ(p.ClassifyProfile(whole, k.angle), k.expected) << k.name;
    }
}

TEST(ContourProfileClass, SingleArc)
{
    CContour whole;
    CContour lowerHalf(101);
    lowerHalf.AppendArc(ArcRec(0, 0, 10, 180, 360));  // dips below both ends
    EXPECT_EQ(lowerHalf.ClassifyProfile(whole, 0.0), 1);
    CContour quarter(101);
    quarter.AppendArc(ArcRec(0, 0, 10, 270, 360));  // climbs from its lowest point
    EXPECT_EQ(quarter.ClassifyProfile(whole, 0.0), 0);
    CContour other(110);
    other.AppendArc(ArcRec(0, 0, 10, 270, 360));
    EXPECT_EQ(other.ClassifyProfile(whole, 0.0), -1);
}

// A profile that falls steadily for code 104 but stops where the whole
// contour goes on rising is not the whole way down.
TEST(ContourProfileClass, ContinuationOfTheWholeContour)
{
    CContour whole;
    Polyline(whole, {Pt(0, 20), Pt(0, 10), Pt(10, 10), Pt(10, 15), Pt(20, 15), Pt(20, 0)});
    CContour profile(104);
    Polyline(profile, {Pt(0, 20), Pt(0, 10)});
    EXPECT_EQ(profile.ClassifyProfile(whole, 0.0), 1);
    CContour down;
    Polyline(down, {Pt(0, 20), Pt(0, 10), Pt(10, 10), Pt(10, 5), Pt(20, 5), Pt(20, 0)});
    EXPECT_EQ(profile.ClassifyProfile(down, 0.0), 0);
}

// The codes that test the upper corner: the continuation is looked at only
// while the profile's end is not already at the top (101) or the right end
// (102) of the whole contour.
TEST(ContourProfileClass, ContinuationAgainstTheUpperCorner)
{
    struct Case {
        int code;
        std::vector<rxyzcoord_record> profile;
        std::vector<rxyzcoord_record> whole;
        int expected;
    } cases[] = {
        // Rising on after a level member: a pocket behind the step.
        {101, {Pt(0, 0), Pt(0, 10)}, {Pt(0, 0), Pt(0, 10), Pt(10, 10), Pt(10, 20), Pt(20, 20)}, 1},
        // Falling after the level member.
        {101, {Pt(0, 0), Pt(0, 10)}, {Pt(0, 0), Pt(0, 10), Pt(10, 10), Pt(10, 5), Pt(20, 5)}, 0},
        // The profile ends at the top of the whole contour.
        {101, {Pt(0, 0), Pt(0, 10)}, {Pt(0, 0), Pt(0, 10), Pt(10, 10), Pt(10, 8), Pt(20, 8)}, 0},
        {102, {Pt(0, 0), Pt(0, 10)}, {Pt(0, 0), Pt(0, 10), Pt(10, 10), Pt(10, 20), Pt(20, 20)}, 1},
        {102, {Pt(0, 0), Pt(0, 10)}, {Pt(0, 0), Pt(0, 10), Pt(10, 10), Pt(10, 5), Pt(20, 5)}, 0},
        // At the right end: the rising continuation is not looked at.
        {102, {Pt(0, 0), Pt(20, 10)}, {Pt(0, 0), Pt(20, 10), Pt(20, 20), Pt(15, 30)}, 0},
    };
    for (const Case& c : cases) {
        CContour whole;
        Polyline(whole, c.whole);
        CContour profile(c.code);
        Polyline(profile, c.profile);
        EXPECT_EQ(profile.ClassifyProfile(whole, 0.0), c.expected) << c.code << " case "
                                                                    << (&c - cases);
    }
}

TEST(ContourOrientationCodes, QuarterAndHalfTurns)
{
    CContour c;
    c.AppendLineFromPoints(Pt(1, 2), Pt(3, 4));
    c.AppendArc(ArcRec(1, 0, 2, 300, 330));
    c.RotateQuarterTurns(1, 2);
    auto* line = static_cast<CTavLine*>(c.GetFirstMember());
    EXPECT_DOUBLE_EQ(line->StartPoint().x, -2.0);
    EXPECT_DOUBLE_EQ(line->StartPoint().y, 1.0);
    auto* arc = static_cast<CTavArc*>(c.GetLastMember());
    EXPECT_NEAR(arc->GetStartAngle(), 30.0, 1e-9);
    EXPECT_NEAR(arc->GetEndAngle(), 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(arc->GetArcData().cx, 0.0);
    EXPECT_DOUBLE_EQ(arc->GetArcData().cy, 1.0);

    c.RotateQuarterTurns(1, 1);  // half turn
    EXPECT_DOUBLE_EQ(line->StartPoint().x, 2.0);
    EXPECT_DOUBLE_EQ(line->StartPoint().y, -1.0);
    EXPECT_NEAR(arc->GetStartAngle(), 210.0, 1e-9);
    c.RotateQuarterTurns(1, 3);  // a quarter turn the other way
    EXPECT_DOUBLE_EQ(line->StartPoint().x, -1.0);
    EXPECT_DOUBLE_EQ(line->StartPoint().y, -2.0);
    EXPECT_NEAR(arc->GetStartAngle(), 120.0, 1e-9);
}

}  // namespace contourorientation_test
