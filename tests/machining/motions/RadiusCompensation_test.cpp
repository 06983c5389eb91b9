#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CCRCMotions.h"
#include "machining/motions/CSMCompensationType.h"
#include "machining/motions/RadiusCompensation.h"

namespace detail_RadiusCompensation_test {

struct Step {
    int kind;  // 5 compensation (value = type), 13 feed, 14 rapid, 2 an operation (a cycle) where the tool stands
    double x, y, z;
    int value;
};

// Builds the sequence and generates it as the reader's validation does.
// Steps appended to a list go on from where its last item ended.
void Build(COperationList& list, const std::vector<Step>& steps, int option) {
    rxyzcoord_record position{0, 0, 0};
    if (!list.GetSequence().empty()) position = list.GetSequence().back()->GetCurrentPosition();
    for (const Step& s : steps) {
        if (s.kind == 2) {
            auto op = std::make_unique<CMachiningData>();
            op->SetStartPosition(position);
            op->SetCurrentPosition(position);
            list.InsertOperation(std::move(op), COperationList::APPEND);
            continue;
        }
        std::unique_ptr<CSingleMotion> m;
        if (s.kind == 5) {
            auto c = std::make_unique<CSMCompensationType>();
            c->SetCompensationType(s.value);
            c->SetOption(option);
            m = std::move(c);
        } else if (s.kind == 13) {
            auto f = std::make_unique<CSMFeedMotion>();
            f->SetFeedRate(0.2);
            m = std::move(f);
        } else {
            m = std::make_unique<CSMRapidMotion>();
        }
        m->SetEndPoint(s.x, s.y, s.z, CSingleMotion::kAbsolute);
        // Each step is its own NC line, counted from 1.
        m->SetNCBlockNumber(static_cast<int>(list.GetSequence().size()) + 1);
        m->SetCurrentPosition(position);
        CToolpathContext context;
        m->GenerateToolpath(context);
        position = m->GetCurrentPosition();
        list.InsertOperation(std::move(m), COperationList::APPEND);
    }
}

struct Made {
    int type;
    double x, y;
};

// The compensated records, in sequence order, with their end points.
std::vector<Made> Compensated(const COperationList& list) {
    std::vector<Made> out;
    for (const auto& item : list.GetSequence()) {
        const bool crc = dynamic_cast<CCRCSMFeedMotion*>(item.get()) || dynamic_cast<CCRCSMRapidMotion*>(item.get()) ||
                         dynamic_cast<CCRCSMCircularMotion*>(item.get());
        if (!crc) continue;
        EXPECT_NE(item->GetId(), 0);
        const auto& m = static_cast<const CSingleMotion&>(*item);
        out.push_back({m.GetMotionType(), m.GetEndPoint().x, m.GetEndPoint().y});
    }
    return out;
}

void ExpectMade(const std::vector<Made>& made, const std::vector<Made>& expected) {
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].type, expected[i].type) << i;
        EXPECT_NEAR(made[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(made[i].y, expected[i].y, 1e-9) << i;
    }
}

const std::vector<Step> kInsideCorner = {
    {5, 0, 0, 0, 0}, {13, 10, 0, 0, 0}, {13, 10, 10, 0, 0}, {5, 0, 0, 0, 2}, {14, 20, 20, 0, 0}};

}  // namespace detail_RadiusCompensation_test

using namespace detail_RadiusCompensation_test;

// The program runs once, as the control runs it: each block's compensated
// records stand in the place of its programmed motion, which leaves the
// sequence, and carry its NC line.
TEST(RadiusCompensation, StretchesBecomeCompensatedRecordsInThePlaceOfTheirMotions) {
    COperationList list;
    Build(list, kInsideCorner, 0);
    CRadiusCompensation run(nullptr);
    run.Apply(list);
    EXPECT_TRUE(run.Faults().empty());
    ExpectMade(Compensated(list), {{13, 0, 1}, {13, 9, 1}, {13, 9, 10}, {13, 10, 10}});
    const auto& seq = list.GetSequence();
    ASSERT_EQ(seq.size(), 7u);
    EXPECT_EQ(seq[0]->GetMotionType(), 5);
    const std::vector<int> lines = {1, 2, 2, 3, 3, 4, 5};
    for (std::size_t i = 0; i < seq.size(); ++i) EXPECT_EQ(seq[i]->GetNCBlockNumber(), lines[i]) << i;
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_NE(dynamic_cast<CCRCSMFeedMotion*>(seq[i].get()), nullptr) << i;
    EXPECT_EQ(seq[5]->GetMotionType(), 5);
    EXPECT_EQ(seq[6]->GetMotionType(), 14);
    EXPECT_EQ(dynamic_cast<CSingleMotion&>(*seq[4]).GetEndPoint().z, 0.0);  // back at the programmed point

    COperationList withOption;
    Build(withOption, kInsideCorner, 1);
    CRadiusCompensation(nullptr).Apply(withOption);
    ExpectMade(Compensated(withOption), {{13, 9, 1}, {13, 10, 10}});
}

TEST(RadiusCompensation, OutsideCornersGetAConnectingArc) {
    COperationList list;
    Build(list, {{5, 0, 0, 0, 0}, {13, 10, 0, 0, 0}, {13, 10, -10, 0, 0}, {5, 0, 0, 0, 2}}, 0);
    CRadiusCompensation(nullptr).Apply(list);
    ExpectMade(Compensated(list), {{13, 0, 1}, {13, 10, 1}, {15, 11, 0}, {13, 11, -10}, {13, 10, -10}});
    const auto* arc = dynamic_cast<CCRCSMCircularMotion*>(list.GetSequence()[3].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetDirection(), 1);
    EXPECT_EQ(arc->GetCenter().x, 10.0);
    EXPECT_EQ(arc->GetCenter().y, 0.0);
}

// A corner the outline turns by a hair (a line into one nearly in line
// with it, an arc meeting a line almost tangentially) is no corner to go
// round: an arc of it shorter than the geometry tolerance has its ends at
// one point for every later step, and the simulation went round it as a
// whole turn, a loop of the nose radius drawn where the nose never goes.
TEST(RadiusCompensation, ACornerArcShorterThanTheToleranceIsNoMotion) {
    const double before = GetGeometryTolerance();
    SetGeometryTolerance(0.001);
    COperationList list;
    Build(list, {{5, 0, 0, 0, 0}, {13, 10, 0, 0, 0}, {13, 20, -0.005, 0, 0}, {5, 0, 0, 0, 2}}, 0);
    CRadiusCompensation run(nullptr);
    run.Apply(list);
    SetGeometryTolerance(before);
    EXPECT_TRUE(run.Faults().empty());
    for (const auto& item : list.GetSequence())
        EXPECT_EQ(dynamic_cast<CCRCSMCircularMotion*>(item.get()), nullptr) << "an arc at Z" << item->GetCurrentPosition().x;
    const std::vector<Made> made = Compensated(list);
    ASSERT_EQ(made.size(), 4u);
    EXPECT_NEAR(made[1].x, 10.0, 1e-3);
    EXPECT_NEAR(made[1].y, 1.0, 1e-3);
    EXPECT_NEAR(made[2].x, 20.0, 1e-3);
}

TEST(RadiusCompensation, NothingCarriesOverFromAnEarlierRun) {
    CRadiusCompensation run(nullptr);
    // A plunge at the start of a stretch that never closes leaves a pending
    // start-up move behind.
    COperationList first;
    Build(first, {{5, 0, 0, 0, 0}, {13, 0, 0, -5, 0}, {13, 10, 0, -5, 0}}, 0);
    run.Apply(first);
    EXPECT_TRUE(Compensated(first).empty());

    COperationList second;
    Build(second, kInsideCorner, 0);
    run.Apply(second);
    ExpectMade(Compensated(second), {{13, 0, 1}, {13, 9, 1}, {13, 9, 10}, {13, 10, 10}});

    COperationList cancelOnly;
    Build(cancelOnly, {{5, 0, 0, 0, 2}, {13, 10, 0, 0, 0}}, 0);
    EXPECT_FALSE(CRadiusCompensation::SwitchesCompensationOn(cancelOnly));
    EXPECT_TRUE(CRadiusCompensation::SwitchesCompensationOn(second));
    run.Apply(cancelOnly);
    EXPECT_TRUE(Compensated(cancelOnly).empty());
}

// A cycle's operation inside a stretch runs its own passes from the point
// the program sends the tool to: the motions before it end there, those
// after it start afresh from there, and nothing is joined across it. An
// approach and a way back alone around it run as programmed (they were
// joined into a loop of the nose radius at the cycle's start).
TEST(RadiusCompensation, NothingIsJoinedAcrossAnOperation) {
    COperationList alone;
    Build(alone, {{5, 0, 0, 0, 1}, {14, 10, 0, 0, 0}, {2, 0, 0, 0, 0}, {14, 0, 0, 0, 0}, {5, 0, 0, 0, 2}}, 0);
    CRadiusCompensation run(nullptr);
    run.Apply(alone);
    EXPECT_TRUE(run.Faults().empty());
    EXPECT_TRUE(Compensated(alone).empty());
    EXPECT_EQ(alone.GetSequence().size(), 5u);

    COperationList around;
    Build(around,
          {{5, 0, 0, 0, 0}, {13, 10, 0, 0, 0}, {13, 10, 10, 0, 0}, {2, 0, 0, 0, 0}, {13, 20, 10, 0, 0},
           {13, 20, 20, 0, 0}, {5, 0, 0, 0, 2}},
          0);
    run.Apply(around);
    EXPECT_TRUE(run.Faults().empty());
    ExpectMade(Compensated(around), {{13, 0, 1}, {13, 9, 1}, {13, 9, 10}, {13, 10, 10}, {13, 10, 11}, {13, 19, 11},
                                     {13, 19, 20}, {13, 20, 20}});
    // The operation stands between the records of the blocks before it
    // and those of the blocks after it.
    const auto& seq = around.GetSequence();
    const auto op = std::find_if(seq.begin(), seq.end(),
                                 [](const auto& item) { return dynamic_cast<CMachiningData*>(item.get()) != nullptr; });
    ASSERT_NE(op, seq.end());
    EXPECT_EQ(std::count_if(seq.begin(), op, [](const auto& item) {
                  return dynamic_cast<CCRCSMFeedMotion*>(item.get()) != nullptr;
              }),
              4);
}

namespace detail_RadiusCompensation_test {

double SegmentDistance(double px, double py, const Step& a, const Step& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// How far the nose (radius 1, centred on the compensated path) reaches
// into the programmed outline along its straight feeds, leaving out the
// start-up from the outline and, when the stretch was cancelled, the way
// back onto it: the most that any point of the path comes nearer to the
// outline than the radius.
double DeepestGouge(const COperationList& list, const std::vector<Step>& outline, bool cancelled) {
    double deepest = 0.0;
    std::vector<const CSingleMotion*> path;
    for (const auto& item : list.GetSequence())
        if (dynamic_cast<const CCRCSMFeedMotion*>(item.get()) || dynamic_cast<const CCRCSMCircularMotion*>(item.get()))
            path.push_back(static_cast<const CSingleMotion*>(item.get()));
    if (cancelled && !path.empty()) path.pop_back();
    rxyzcoord_record at{0, 0, 0};
    bool started = false;
    for (const CSingleMotion* item : path) {
        const auto* feed = dynamic_cast<const CCRCSMFeedMotion*>(item);
        const rxyzcoord_record end = item->GetEndPoint();
        if (started && feed != nullptr) {
            for (int k = 0; k <= 200; ++k) {
                const double px = at.x + (end.x - at.x) * k / 200.0, py = at.y + (end.y - at.y) * k / 200.0;
                double nearest = 1e9;
                for (std::size_t i = 1; i < outline.size(); ++i)
                    nearest = std::min(nearest, SegmentDistance(px, py, outline[i - 1], outline[i]));
                deepest = std::max(deepest, 1.0 - nearest);
            }
        }
        started = true;
        at = end;
    }
    return deepest;
}

struct ShortElementCase {
    const char* name;
    int side;                   // 0 left (G41), 1 right (G42)
    std::vector<Step> outline;  // the programmed feeds, from the start-up's end
    int faultAt;                // index in outline of the element a control stops at, -1 none
};

// Outlines of finishing passes in the plane (x along Z, y the radius),
// scaled so that the nose radius is 1 (the compensation radius without a
// tool): a bore's circlip groove under G41 and an undercut on a shaft
// under G42, both from NC that a post wrote with a nose radius of 0.4; and
// corners whose short element a nose can still follow.
const ShortElementCase kShortElements[] = {
    // Bore Ø24 to Z-32, leaned up to Ø24.658 at Z-34.5, then straight down
    // 0.33 on the diameter to Ø24: an inside corner into an element
    // shorter than the nose and an outside one out of it.
    {"circlip groove", 0,
     {{13, 0, 30, 0, 0}, {13, -80, 30, 0, 0}, {13, -86.25, 30.8225, 0, 0}, {13, -86.25, 30, 0, 0},
      {13, -112.5, 30, 0, 0}},
     3},
    // Ø40 to Z-50, down to Ø37 at Z-50.517, 0.167 along it, up to Ø40 at
    // Z-51.2: an element shorter than the nose between two inside corners.
    {"undercut", 1,
     {{13, -25, 50, 0, 0}, {13, -125, 50, 0, 0}, {13, -126.2925, 46.25, 0, 0}, {13, -126.71, 46.25, 0, 0},
      {13, -128, 50, 0, 0}, {13, -170, 50, 0, 0}},
     3},
    // The same undercut 2.5 long at its bottom: the nose reaches it.
    {"wide undercut", 1,
     {{13, -25, 50, 0, 0}, {13, -125, 50, 0, 0}, {13, -126.2925, 46.25, 0, 0}, {13, -128.7925, 46.25, 0, 0},
      {13, -130.085, 50, 0, 0}, {13, -170, 50, 0, 0}},
     -1},
    // An element half the nose long between two shallow inside corners
    // (20 degrees each): the offsets are cut back less than it is long.
    {"two shallow inside corners", 0,
     {{13, 0, 30, 0, 0}, {13, -20, 30, 0, 0}, {13, -20.46985, 29.82899, 0, 0}, {13, -28.13029, 23.40111, 0, 0}},
     -1},
};

}  // namespace detail_RadiusCompensation_test

// A control joins offsets in an inside corner where they meet: an element
// whose offset would then run backwards is its interference alarm, said at
// the element's line, and nothing of it or after it is run; the nose never
// cuts into the outline on the way there.
TEST(RadiusCompensation, ShortElementsInInsideCornersAreTheControlsAlarmNotAGouge) {
    for (const ShortElementCase& c : kShortElements) {
        SCOPED_TRACE(c.name);
        std::vector<Step> steps = {{14, c.outline[0].x, c.outline[0].y, 0, 0}, {5, 0, 0, 0, c.side}};
        for (std::size_t i = 1; i < c.outline.size(); ++i) steps.push_back(c.outline[i]);
        steps.push_back({5, 0, 0, 0, 2});
        steps.push_back({14, 0, 100, 0, 0});
        COperationList list;
        Build(list, steps, 1);
        CRadiusCompensation run(nullptr);
        run.Apply(list);
        EXPECT_LT(DeepestGouge(list, c.outline, c.faultAt < 0), 1e-6) << "the nose cuts into the outline";
        if (c.faultAt < 0) {
            EXPECT_TRUE(run.Faults().empty()) << run.Faults().front().text;
            EXPECT_EQ(list.GetSequence().back()->GetMotionType(), 14);
            continue;
        }
        // The outline's element i is the step i + 1 of the program: line i + 2.
        const int line = c.faultAt + 2;
        ASSERT_EQ(run.Faults().size(), 1u);
        EXPECT_EQ(run.Faults()[0].line, line);
        EXPECT_NE(run.Faults()[0].text.find("runs backwards"), std::string::npos) << run.Faults()[0].text;
        for (const auto& item : list.GetSequence()) EXPECT_LT(item->GetNCBlockNumber(), line);
        EXPECT_FALSE(Compensated(list).empty()) << "the path up to the alarm is run";
    }
}

// A concave arc smaller than the nose is the same alarm, at the arc's line.
TEST(RadiusCompensation, AConcaveArcSmallerThanTheNoseIsTheControlsAlarm) {
    COperationList list;
    Build(list, {{5, 0, 0, 0, 0}, {13, 10, 0, 0, 0}}, 1);
    auto arc = std::make_unique<CSMCircularMotion>();
    // Left of the tool, counter-clockwise, radius 0.5: the nose (1) cannot enter it.
    arc->SetCenter(10, 0.5, 0, CSingleMotion::kAbsolute);
    arc->SetEndPoint(10, 1, 0, CSingleMotion::kAbsolute);
    arc->SetArcInputType(CSMCircularMotion::kCentreEndCcw);
    arc->SetDirection(2);
    arc->SetNCBlockNumber(3);
    arc->SetCurrentPosition(list.GetSequence().back()->GetCurrentPosition());
    CToolpathContext context;
    arc->GenerateToolpath(context);
    list.InsertOperation(std::move(arc), COperationList::APPEND);
    Build(list, {{13, 0, 1, 0, 0}, {5, 0, 0, 0, 2}}, 1);
    CRadiusCompensation run(nullptr);
    run.Apply(list);
    ASSERT_EQ(run.Faults().size(), 1u);
    EXPECT_EQ(run.Faults()[0].line, 3);
    EXPECT_NE(run.Faults()[0].text.find("smaller than the nose radius 1"), std::string::npos) << run.Faults()[0].text;
    ASSERT_EQ(list.GetSequence().size(), 1u) << "nothing of the stretch before its start-up is run";
}
