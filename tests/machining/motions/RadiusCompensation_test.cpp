#include <gtest/gtest.h>

#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CCRCMotions.h"
#include "machining/motions/CSMCompensationType.h"
#include "machining/motions/RadiusCompensation.h"

namespace detail_RadiusCompensation_test {

struct Step {
    int kind;  // 5 compensation (value = type), 13 feed, 14 rapid
    double x, y, z;
    int value;
};

// Builds the sequence and generates it as the reader's validation does.
void Build(COperationList& list, const std::vector<Step>& steps, int option) {
    rxyzcoord_record position{0, 0, 0};
    for (const Step& s : steps) {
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

TEST(RadiusCompensation, StretchesBecomeCompensatedRecordsAfterTheirCancel) {
    COperationList list;
    Build(list, kInsideCorner, 0);
    CRadiusCompensation run(nullptr);
    run.Apply(list);
    ExpectMade(Compensated(list), {{13, 0, 1}, {13, 9, 1}, {13, 9, 10}, {13, 10, 10}});
    // They follow the cancel record, before the rapid that came after it.
    const auto& seq = list.GetSequence();
    ASSERT_EQ(seq.size(), 9u);
    EXPECT_EQ(seq[3]->GetMotionType(), 5);
    EXPECT_NE(dynamic_cast<CCRCSMFeedMotion*>(seq[4].get()), nullptr);
    EXPECT_EQ(seq[8]->GetMotionType(), 14);
    EXPECT_EQ(dynamic_cast<CSingleMotion&>(*seq[7]).GetEndPoint().z, 0.0);  // back at the programmed point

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
    const auto* arc = dynamic_cast<CCRCSMCircularMotion*>(list.GetSequence()[6].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetDirection(), 1);
    EXPECT_EQ(arc->GetCenter().x, 10.0);
    EXPECT_EQ(arc->GetCenter().y, 0.0);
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
    run.Apply(cancelOnly);
    EXPECT_TRUE(Compensated(cancelOnly).empty());
}
