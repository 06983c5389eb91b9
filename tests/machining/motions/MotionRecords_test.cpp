/*
 * Checks single motion and modal records one at a time, without an operation list. A test sets the
 * fields of a record, gives motions their start position, generates the toolpath and then looks at
 * the CL records in the main list, the end point or the description. The order matters, since end
 * points, arc centres and relative coordinates are worked out from the start. The storage tests
 * write a record to an archive, read it into a new one and compare, which also shows which fields
 * are not stored.
 */
#include <clocale>
#include <cmath>

#include <gtest/gtest.h>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLCompensation.h"
#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLMiscFunction.h"
#include "machining/framework/cl/CCLSpindleSpeed.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMComments.h"
#include "machining/motions/CSMCompensationType.h"
#include "machining/motions/CSMFeedMode.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMNCBlock.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSMachiningPlane.h"
#include "machining/motions/RegisterMotionClasses.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"

namespace {

// Reduces the generated list to its type codes in order, so that one comparison checks both which
// records there are and how they follow each other.
std::vector<int> Types(const CSingleMotion& m) {
    std::vector<int> types;
    for (const auto& r : m.GetMainList()) types.push_back(r->GetType());
    return types;
}

// The record is not const because the same Serialize also reads; a default-made archive makes it
// write.
template <class T>
std::vector<unsigned char> Stored(T& record) {
    platform::Archive out;
    record.Serialize(out);
    return out.GetBuffer();
}

}  // namespace

TEST(SingleMotion, NewRecordsAndTheEndPointRule) {
    CSMFeedMotion feed;
    EXPECT_EQ(feed.GetInputMode(), 0);
    EXPECT_EQ(feed.NeedsRegeneration(), 1);
    EXPECT_EQ(feed.GetSubprogramItemNumber(), 0);
    EXPECT_EQ(feed.GetNCBlockNumber(), -1);
    EXPECT_EQ(feed.GetName(), "Feed");
    EXPECT_EQ(feed.GetKind(), 3);
    const double u = kUnsetCoordinate;
    // All cases start from (10, 20, 30). Mode 0 is absolute, 1 relative and 2 polar, with x as the
    // distance and y as the angle in degrees. An unset coordinate keeps the start's value.
    // Relative 5 gives x = 15; distance 10 at 90 degrees gives (10, 30), and at 0 degrees (20,
    // 20).
    struct Case {
        double x, y, z;
        int mode;
        rxyzcoord_record expected;
    } cases[] = {
        {u, u, u, 0, {10, 20, 30}},
        {5, u, u, 1, {15, 20, 30}},
        {10, 90, 0, 2, {10, 30, 30}},
        {10, 0, 0, 2, {20, 20, 30}},
    };
    for (const Case& c : cases) {
        feed.SetEndPoint(c.x, c.y, c.z, c.mode);
        const rxyzcoord_record e = feed.ComputeEndPoint(10, 20, 30);
        // Compared with a tolerance, as the cosine of 90 degrees does not come out as exactly 0.
        EXPECT_NEAR(e.x, c.expected.x, 1e-9);
        EXPECT_NEAR(e.y, c.expected.y, 1e-9);
        EXPECT_NEAR(e.z, c.expected.z, 1e-9);
    }
}

TEST(SingleMotion, FeedAndRapidGenerateTheirRecordsInOrder) {
    CWorkSetUp setUp;
    CToolpathContext context;
    context.workSetUp = &setUp;
    CSMFeedMotion feed;
    feed.SetCompensation(2);
    feed.SetEndPoint(10, 5, kUnsetCoordinate, 0);
    feed.SetCurrentPosition(rxyzcoord_record{0, 0, 0});
    EXPECT_EQ(feed.GenerateToolpath(context), 1);
    // The compensation (5) and the feed rate (3) come before the motion (13), so they are in force
    // when it starts. The casts below rely on this order.
    EXPECT_EQ(Types(feed), (std::vector<int>{5, 3, 13, 10}));
    // No feed rate was set on the motion, and the record still appears, carrying the unset value.
    EXPECT_EQ(static_cast<CCLFeedRate*>(feed.GetMainList().GetAt(1))->GetFeed(), kUnsetCoordinate);
    EXPECT_EQ(static_cast<CCLCompensation*>(feed.GetMainList().GetAt(0))->GetCompensation(), 2);
    // Generating also moves the tool position of the set-up to the end point.
    EXPECT_EQ(setUp.m_currentToolPosition.x, 10.0);
    EXPECT_EQ(setUp.m_currentToolPosition.y, 5.0);
    EXPECT_EQ(feed.NeedsRegeneration(), 0);

    CSMRapidMotion rapid;
    rapid.SetEndPoint(20, 45, 0, 2);
    rapid.SetCurrentPosition(rxyzcoord_record{0, 0, 0});
    rapid.GenerateToolpath(context);
    // A rapid has no feed rate record between the compensation and the motion.
    EXPECT_EQ(Types(rapid), (std::vector<int>{5, 14, 10}));
    // The motion is given distance 20 and angle 45, but the CL record holds them the other way
    // round.
    EXPECT_EQ(rapid.GetMainList().GetAt(1)->GetStoredPoint().x, 45.0);  // angle first
    EXPECT_EQ(rapid.GetMainList().GetAt(1)->GetStoredPoint().y, 20.0);
    rapid.BuildDescription(true);
    EXPECT_EQ(rapid.GetName(), "Rapid ( A = 45.00000, D = 20.00000 ) [Polar]");
}

TEST(SingleMotion, DescriptionsShowDiametersUnderAnyLocale) {
    CSMFeedMotion feed;
    feed.SetEndPoint(10, 12.5, 0, 0);
    feed.BuildDescription(true);
    // X shows the y coordinate and Z the x coordinate. With true, X is doubled to a diameter: 12.5
    // becomes 25. With false it stays 12.5, as checked below.
    EXPECT_EQ(feed.GetName(), "Feed ( X = 25.00000, Z = 10.00000,  ) [Absolute]");
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The German locale writes a decimal comma, and the description must still use a point. Its
    // name differs between systems, so two spellings are tried; where neither is installed this
    // part is left out.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.utf8")) {
        feed.BuildDescription(false);
        std::setlocale(LC_NUMERIC, previous.c_str());
        EXPECT_EQ(feed.GetName(), "Feed ( X = 12.50000, Z = 10.00000,  ) [Absolute]");
    }
    feed.SetEndPoint(kUnsetCoordinate, kUnsetCoordinate, 0, 1);
    feed.BuildDescription(true);
    EXPECT_EQ(feed.GetName(), "Feed ( X = , Z = ,  ) [Relative]");
    CSMCircularMotion arc;
    arc.SetArcInputType(CSMCircularMotion::kCentreEndCw);
    // A polar centre is shown angle first and its distance is not doubled, while the end point's X
    // is: 2 becomes 4.
    arc.SetCenter(10, 90, 0, 2);
    arc.SetEndPoint(5, 2, 0, 0);
    arc.BuildDescription(true);
    EXPECT_EQ(arc.GetName(),
              "CW Arc ( A = 90.00000, D = 10.00000 ) [Polar] ( X = 4.00000, Z = 5.00000 ) [Absolute]");
}

TEST(SingleMotion, ArcGeometry) {
    CToolpathContext context;
    CSMCircularMotion arc;
    // A quarter turn from (10, 0) about the origin ends at (0, -10) clockwise and at (0, 10)
    // counter-clockwise, so only the sign of y tells the two types apart.
    arc.SetArcInputType(CSMCircularMotion::kCentreAngleCw);
    arc.SetCenter(0, 0, 0, 0);
    arc.SetAngle(90);
    const rxyzcoord_record cw = arc.ComputeEndPoint(10, 0, 0);
    EXPECT_NEAR(cw.x, 0, 1e-9);
    EXPECT_NEAR(cw.y, -10, 1e-9);
    arc.SetArcInputType(CSMCircularMotion::kCentreAngleCcw);
    const rxyzcoord_record ccw = arc.ComputeEndPoint(10, 0, 0);
    EXPECT_NEAR(ccw.x, 0, 1e-9);
    EXPECT_NEAR(ccw.y, 10, 1e-9);

    CSMCircularMotion radius;
    radius.SetArcInputType(CSMCircularMotion::kEndRadiusCw);
    radius.SetEndPoint(10, 0, 0, 0);
    // The chord from (0, 0) to (10, 0) is exactly twice the radius. The arc is then a half circle
    // and its centre can only be the midpoint (5, 0).
    radius.SetRadius(5);
    radius.SetCurrentPosition(rxyzcoord_record{0, 0, 0});
    EXPECT_EQ(radius.GenerateToolpath(context), 1);
    EXPECT_NEAR(radius.GetCenter().x, 5, 1e-9);
    EXPECT_NEAR(radius.GetCenter().y, 0, 1e-9);

    CSMCircularMotion centreEnd;
    centreEnd.SetArcInputType(CSMCircularMotion::kCentreEndCw);
    // Mode 1 makes the centre relative to the start: 10 + 5 = 15. The CL record holds the resolved
    // point, so its mode is 0.
    centreEnd.SetCenter(5, 0, 0, 1);
    centreEnd.SetEndPoint(20, 0, 0, 0);
    centreEnd.SetCurrentPosition(rxyzcoord_record{10, 0, 0});
    centreEnd.GenerateToolpath(context);
    ASSERT_EQ(Types(centreEnd), (std::vector<int>{3, 15, 10}));
    const auto* cl = static_cast<const CCLCircular*>(centreEnd.GetMainList().GetAt(1));
    EXPECT_EQ(cl->GetCentre().x, 15.0);
    EXPECT_EQ(cl->GetCentreMode(), 0);
}

TEST(SingleMotion, ArcsWithoutACentreAreRefused) {
    platform::ScopedRecordingMessages messages;
    CToolpathContext context;
    // The chord to (10, 10) is about 14.14 long, so the radius must be at least 7.07. Neither 0
    // nor 2 reaches that.
    for (double r : {0.0, 2.0}) {
        CSMCircularMotion arc;
        arc.SetArcInputType(CSMCircularMotion::kEndRadiusCcw);
        arc.SetEndPoint(10, 10, 0, 0);
        arc.SetRadius(r);
        arc.SetCurrentPosition(rxyzcoord_record{0, 0, 0});
        EXPECT_EQ(arc.GenerateToolpath(context), -8) << r;
        EXPECT_EQ(arc.GetMainList().GetCount(), 0u);
        // A radius that is too small would put a negative number under the square root, so the
        // refusal has to come before the centre is stored.
        EXPECT_FALSE(std::isnan(arc.GetCenter().x));
    }
    EXPECT_EQ(messages->shown().size(), 2u);
    // Half the chord is 5: a radius of 4.9 falls short, and 5.0 fits exactly, so the limit itself
    // is allowed.
    EXPECT_FALSE(CSMCircularMotion::EndAndRadiusFits({0, 0, 0}, {10, 0, 0}, 4.9));
    EXPECT_TRUE(CSMCircularMotion::EndAndRadiusFits({0, 0, 0}, {10, 0, 0}, 5.0));
}

TEST(SingleMotion, StorageAndCloning) {
    RegisterMotionClasses();
    CSMFeedMotion feed;
    feed.SetEndPoint(1.0, 2.0, 3.0, 1);
    feed.SetFeedRate(0.25);
    feed.SetId(7);
    feed.SetMiscFunction(8);
    feed.SetCompensation(2);
    feed.SetSubprogramItemNumber(4);
    feed.SetNCBlockNumber(12);
    const auto bytes = Stored(feed);
    // 32 bytes of doubles, the mode, the id, the name with its length byte and four more integers
    // make 61. A changed size means that existing archives no longer read.
    ASSERT_EQ(bytes.size(), 8u * 4 + 4 + 4 + 1 + 4 + 4 + 4 + 4);  // name "Feed" with a one-byte length
    EXPECT_EQ(bytes[36], 7);  // sequence id after the four doubles and the mode
    EXPECT_EQ(bytes[40], 4);  // the name's length
    CSMFeedMotion loaded;
    platform::Archive in(bytes);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetEndPoint().z, 3.0);
    EXPECT_EQ(loaded.GetInputMode(), 1);
    EXPECT_EQ(loaded.GetCompensation(), 2);
    // The block number 12 is not written, so a loaded motion has the -1 of a new one.
    EXPECT_EQ(loaded.GetNCBlockNumber(), -1);
    EXPECT_EQ(loaded.NeedsRegeneration(), 1);
    // Storing the loaded motion again must give the same bytes, which also covers the fields not
    // checked one by one.
    EXPECT_EQ(Stored(loaded), bytes);

    auto clone = feed.Clone();
    auto* copy = dynamic_cast<CSMFeedMotion*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNCBlockNumber(), 12);
    // A clone keeps the block number, unlike a stored copy, but not the id, so two records never
    // share one through cloning.
    EXPECT_EQ(copy->GetId(), 0);
    EXPECT_EQ(copy->GetName(), "Feed");
    EXPECT_EQ(copy->GetMotionFeedRate(), 0.25);

    CSMCircularMotion arc;
    arc.SetEndPoint(4, 5, 6, 0);
    const auto arcBytes = Stored(arc);
    EXPECT_EQ(arcBytes.size(), 8u * 7 + 4 * 5 + 1 + 8 + 4 + 4);
    CSMCircularMotion arcLoaded;
    platform::Archive arcIn(arcBytes);
    arcLoaded.Serialize(arcIn);
    // The z of 6 is not in the arc's record, so it comes back as 0 while y survives.
    EXPECT_EQ(arcLoaded.GetEndPoint().z, 0.0);
    EXPECT_EQ(arcLoaded.GetEndPoint().y, 5.0);
}

TEST(ModalRecords, DescriptionsAndRecords) {
    CToolpathContext context;
    CSMSpindleSpeed speed;
    speed.SetSpeed(1200);
    speed.SetDirection(1);
    // Kept but not shown until constant cutting speed is switched on below.
    speed.SetCuttingSpeed(150);
    speed.BuildDescription(false);
    EXPECT_EQ(speed.GetName(), "Spindle speed ( S = 1200.00000) [CCW]");
    // G96: the cutting speed, and the speed as the limit it is.
    speed.SetConstantCuttingSpeed(1);
    speed.BuildDescription(false);
    EXPECT_EQ(speed.GetName(), "Spindle speed ( V = 150.00000, S max = 1200.00000) [CCW]");
    speed.SetConstantCuttingSpeed(0);
    // Direction 2 is a stop, and the description then leaves out the speeds although they are
    // still set.
    speed.SetDirection(2);
    speed.BuildDescription(false);
    EXPECT_EQ(speed.GetName(), "Spindle speed [Stop]");
    EXPECT_EQ(speed.GenerateToolpath(context), 1);
    EXPECT_EQ(Types(speed), (std::vector<int>{1}));

    CSMFeedMode mode;
    mode.SetFeedMode(1);
    mode.BuildDescription(false);
    EXPECT_EQ(mode.GetName(), "Feed mode ( per min )");
    mode.GenerateToolpath(context);
    // Here the type 10 record comes first; in the motions above it comes last.
    EXPECT_EQ(Types(mode), (std::vector<int>{10, 4}));

    CSMachiningPlane plane;
    plane.SetPlane(2);
    plane.BuildDescription(false);
    EXPECT_EQ(plane.GetName(), "Machining plane ( XZ )");
    plane.GenerateToolpath(context);
    EXPECT_EQ(Types(plane), (std::vector<int>{10, 9}));
    // Generation does not clear the flag for a plane, whereas it does for a feed.
    EXPECT_EQ(plane.NeedsRegeneration(), 1);

    CSMCompensationType compensation;
    compensation.SetCompensationType(1);
    compensation.BuildDescription(false);
    EXPECT_EQ(compensation.GetName(), "Tool compensation ( Right )");

    CSMFeedRate rate;
    rate.SetFeedRate(0.2);
    rate.BuildDescription(false);
    EXPECT_EQ(rate.GetName(), "Feed rate ( F = 0.20000 )");

    CSMNCBlock block;
    block.SetText("G04 X1");
    block.BuildDescription(false);
    EXPECT_EQ(block.GetName(), "NC block ( G04 X1 )");

    CSMToolOffSetNum tool;
    tool.SetToolPosition(3);
    tool.SetLengthOffset(3);
    tool.SetDiameterOffset(13);
    tool.BuildDescription(false);
    EXPECT_EQ(tool.GetName(), "Tool change ( T = 3, L = 3, D = 13 )");
    // A tool change generates nothing by itself: it returns 0, leaves the list empty and still
    // asks for regeneration.
    EXPECT_EQ(tool.GenerateToolpath(context), 0);
    EXPECT_EQ(tool.GetMainList().GetCount(), 0u);
    EXPECT_EQ(tool.NeedsRegeneration(), 1);
}

TEST(ModalRecords, StoredFieldsComeBack) {
    CSMComments comment;
    comment.SetComment("Roughing");
    comment.SetId(3);
    comment.SetSubprogramItemNumber(2);
    const auto bytes = Stored(comment);
    CSMComments loaded;
    platform::Archive in(bytes);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetComment(), "Roughing");
    EXPECT_EQ(loaded.GetId(), 3);
    EXPECT_EQ(loaded.GetSubprogramItemNumber(), 2);

    CSMToolOffSetNum tool;
    tool.SetToolNumber(4);
    tool.SetToolPosition(3);
    tool.SetMiscFunction(9);
    const auto toolBytes = Stored(tool);
    // Five integers, the name with its length byte and one more integer: 20 + 12 + 4 = 36 bytes.
    EXPECT_EQ(toolBytes.size(), 4u * 5 + 1 + 11 + 4);  // "Tool change" with a one-byte length
    auto clone = tool.Clone();
    // Number and position differ on purpose: the item number seen through the base class is the
    // tool number 4, not the position 3.
    EXPECT_EQ(clone->GetItemNumber(), 4);
}
