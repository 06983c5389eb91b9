/*
 * Checks the motion records that control a program, the subprograms that group motions, and the
 * helpers that shift, offset or stretch a contour. Records are filled through setters, then asked
 * for their description and toolpath records, or written to an archive in memory and read into a
 * second object. A subprogram call finds its motions by number in an operation list and
 * regenerates them from its own current position, so the list must be filled and attached first.
 * Tests that read stored objects back by class register the motion classes beforehand.
 */
#include <gtest/gtest.h>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavLine.h"
#include "machining/framework/cl/CCLCompensatedLinear.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CCRCMotions.h"
#include "machining/motions/CEndOfSubprogram.h"
#include "machining/motions/CSMEndOfOperation.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMLocalCoordSystem.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMStartOfOperation.h"
#include "machining/motions/CSMTableRotation.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSMWorkCoordSystem.h"
#include "machining/motions/CSMiscFunction.h"
#include "machining/motions/CStartOfSubprogram.h"
#include "machining/motions/CSubProgramHoles.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "machining/motions/ContourShift.h"
#include "machining/motions/RegisterMotionClasses.h"
#include "platform/base/Archive.h"

namespace detail_ControlRecords_test {

// Writes only the body of the record, without class tag or schema. The record is not const because
// the same Serialize also reads, depending on the archive it gets.
template <class T>
std::vector<unsigned char> StoredBytes(T& record) {
    platform::Archive out;
    record.Serialize(out);
    return out.GetBuffer();
}

// A failed ASSERT leaves only this helper, not the calling test, so the checks after the call
// still run.
template <class T>
void LoadBytes(T& record, const std::vector<unsigned char>& bytes) {
    platform::Archive in(bytes);
    record.Serialize(in);
    ASSERT_FALSE(in.Failed());
}

// Without a third argument the motion has no feed rate of its own, a difference that the
// prerequisite queries depend on.
std::unique_ptr<CSMFeedMotion> Feed(double x, double y, double feed = kUnsetCoordinate) {
    auto m = std::make_unique<CSMFeedMotion>();
    m->SetEndPoint(x, y, 0, CSingleMotion::kAbsolute);
    m->SetFeedRate(feed);
    return m;
}

}  // namespace detail_ControlRecords_test

using namespace detail_ControlRecords_test;

TEST(ControlRecords, DescriptionsAndCLRecords) {
    CToolpathContext context;
    CSMTableRotation table;
    table.SetAngle(90);
    table.SetRetractZ(50);
    // The name is put together from the values at this call, so it comes after the setters.
    // Numbers are written with five decimals.
    table.BuildDescription(false);
    EXPECT_EQ(table.GetName(), "Table rotation ( Angle = 90.00000, Z = 50.00000 )");
    EXPECT_EQ(table.GenerateToolpath(context), 1);
    ASSERT_EQ(table.GetMainList().GetCount(), 1u);
    EXPECT_EQ(table.GetMainList().begin()->get()->GetType(), 32);

    CSMLocalCoordSystem local;
    // An unset coordinate leaves its place in the text blank, while a zero is written out as
    // 0.00000.
    local.SetEndPoint(kUnsetCoordinate, 5, 0, 0);
    local.BuildDescription(true);  // shown as stored, never doubled
    EXPECT_EQ(local.GetName(), "Local coordinate system ( X = , Y = 5.00000, Z = 0.00000,  )");

    CSMWorkCoordSystem work;
    work.SetNumber(54);
    work.BuildDescription(false);
    EXPECT_EQ(work.GetName(), "Work coordinate system ( 54 )");
    work.GenerateToolpath(context);
    EXPECT_EQ(work.GetMainList().begin()->get()->GetType(), 34);

    CSMiscFunction misc;
    misc.SetFunction(8);
    // The lookup turns the function number into its text. A number without a text, such as 99
    // below, leaves the brackets with only their two blanks.
    misc.BuildDescriptionWith([](int n) { return n == 8 ? std::string("Coolant on") : std::string(); });
    EXPECT_EQ(misc.GetName(), "Miscellaneous function ( Coolant on )");
    misc.SetFunction(99);
    misc.BuildDescription(false);
    EXPECT_EQ(misc.GetName(), "Miscellaneous function (  )");

    CSMStartOfOperation start;
    // Until a name is given and the description rebuilt, the record shows its general title.
    EXPECT_EQ(start.GetName(), "Start of single motions");
    start.SetOperationName("Deburr");
    start.BuildDescription(false);
    EXPECT_EQ(start.GetName(), "Deburr");
    start.GenerateToolpath(context);
    EXPECT_EQ(start.GetMainList().begin()->get()->GetType(), 11);

    CSMEndOfOperation end;
    EXPECT_EQ(end.GetName(), "End of operation");
    end.SetCurrentPosition(rxyzcoord_record{1, 2, 3});
    // Returning 1 does not mean that a record was made. The end of an operation only takes the
    // current position as its start and leaves its list empty.
    EXPECT_EQ(end.GenerateToolpath(context), 1);
    EXPECT_EQ(end.GetStartPosition().y, 2.0);
    EXPECT_EQ(end.GetMainList().GetCount(), 0u);

    CStartOfSubprogram open;
    CEndOfSubprogram close;
    // The marks around a subprogram produce nothing themselves and say so with 0, unlike the end
    // of an operation above.
    EXPECT_EQ(open.GenerateToolpath(context), 0);
    EXPECT_EQ(close.GenerateToolpath(context), 0);
    EXPECT_EQ(open.GetMotionType(), 19);
    EXPECT_EQ(close.GetMotionType(), 20);
}

TEST(ControlRecords, StoredRecordsAndSchemas) {
    RegisterMotionClasses();
    CSMiscFunction misc;
    misc.SetFunction(8);
    misc.SetMachineDependent(1);
    misc.SetId(5);
    const auto bytes = StoredBytes(misc);
    // function, id, name "Miscellaneous function" (22), item, flag
    const std::vector<unsigned char> expected = [] {
        // Integers take four bytes with the lowest first, so function 8 becomes 8, 0, 0, 0. The
        // name is led by its length in a single byte, 22.
        std::vector<unsigned char> b = {8, 0, 0, 0, 5, 0, 0, 0, 22};
        for (char c : std::string("Miscellaneous function")) b.push_back(static_cast<unsigned char>(c));
        for (int i = 0; i < 4; ++i) b.push_back(0);
        b.insert(b.end(), {1, 0, 0, 0});
        return b;
    }();
    EXPECT_EQ(bytes, expected);

    // Through the object format: schema 2 brings the flag, schema 1 does not.
    platform::Archive out;
    // Unlike StoredBytes, this puts the class and its schema before the body, which lets the
    // reader choose the right layout.
    out.WriteObject(&misc);
    std::vector<unsigned char> objectBytes = out.GetBuffer();
    {
        platform::Archive in(objectBytes);
        auto loaded = in.ReadOwnedObject<CSMiscFunction>();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetMachineDependent(), 1);
    }
    // The schema word follows the new-class tag; a schema 1 record ends before the flag.
    std::vector<unsigned char> oldBytes(objectBytes.begin(), objectBytes.end() - 4);
    const std::size_t schemaAt = 2;
    // Makes sure that offset 2, behind the two bytes of the tag, really holds the schema before it
    // is overwritten. Otherwise a changed format would let the test alter some other byte.
    ASSERT_EQ(oldBytes[schemaAt], 2);
    oldBytes[schemaAt] = 1;
    {
        platform::Archive in(oldBytes);
        auto loaded = in.ReadOwnedObject<CSMiscFunction>();
        ASSERT_TRUE(loaded);
        // The last four bytes were cut off along with the flag, so the schema 1 reader must not
        // ask for them. The flag stays 0 and the function is still read correctly.
        EXPECT_EQ(loaded->GetMachineDependent(), 0);
        EXPECT_EQ(loaded->GetFunction(), 8);
    }

    CStartOfSubprogram open;
    open.SetId(9);
    // The start mark writes nothing, not even the id it was just given, so that id does not
    // survive storing.
    EXPECT_TRUE(StoredBytes(open).empty());

    CSMWorkCoordSystem work;
    work.SetNumber(54);
    work.SetEndPoint(1, 2, 3, 0);
    CSMWorkCoordSystem workLoaded;
    LoadBytes(workLoaded, StoredBytes(work));
    EXPECT_EQ(workLoaded.GetNumber(), 54);
    EXPECT_EQ(workLoaded.GetEndPoint().z, 3.0);
    // A loaded motion asks to be regenerated, so its toolpath must be generated again before use.
    EXPECT_EQ(workLoaded.NeedsRegeneration(), 1);

    CSubprogramCall call;
    call.SetSubProgramId(3);
    call.SetNumberOfCalls(2);
    CSubprogramCall callLoaded;
    LoadBytes(callLoaded, StoredBytes(call));
    EXPECT_EQ(callLoaded.GetSubProgramId(), 3);
    EXPECT_EQ(callLoaded.GetNumberOfCalls(), 2);
}

TEST(ControlRecords, CompensatedMotionsCarryTheProgrammedEnd) {
    CToolpathContext context;
    CCRCSMFeedMotion feed;
    feed.SetEndPoint(10, 5, kUnsetCoordinate, 0);
    // The programmed Y of 4.6 differs from the end point's 5, so the check below can tell which of
    // the two points the record carries.
    feed.SetProgrammedEndPoint(rxyzcoord_record{10, 4.6, kUnsetCoordinate});
    feed.SetCompensation(1);
    feed.SetCurrentPosition(rxyzcoord_record{0, 0, 0});
    feed.GenerateToolpath(context);
    const CCLCompensatedLinear* linear = nullptr;
    // The pointer found here belongs to the motion's own list and is good only until that list is
    // generated again.
    for (const auto& r : feed.GetMainList())
        if (auto* l = dynamic_cast<const CCLCompensatedLinear*>(r.get())) linear = l;
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->GetCompensatedPoint().y, 4.6);

    auto clone = feed.Clone();
    // The copy goes by the plain motion's class name but keeps the compensation side.
    EXPECT_EQ(std::string(clone->GetRuntimeClassName()), "CSMFeedMotion");
    EXPECT_EQ(dynamic_cast<CSMFeedMotion&>(*clone).GetCompensation(), 1);
    // Stored as the plain motion; loaded, the programmed end is unset.
    CCRCSMFeedMotion loaded;
    LoadBytes(loaded, StoredBytes(feed));
    EXPECT_EQ(loaded.GetProgrammedEndPoint().x, kUnsetCoordinate);
}

TEST(Subprograms, CallsRegenerateTheirMotionsFromTheCallPoint) {
    COperationList list;
    auto sub = std::make_unique<CSubProgramMotions>("Groove");
    // The pointer is taken before ownership moves to the list, so the test can still look at the
    // motions that the call regenerates.
    CSubProgramMotions* motions = sub.get();
    motions->AddMotion(Feed(10, 5));
    // The 0 does not put this motion in front. The checks below show that the move to Y 5 runs
    // first and that the tool ends at Y 0.
    motions->AddMotion(Feed(10, 0), 0);
    EXPECT_EQ(list.AddSubProgram(std::move(sub)), 1);

    CSubprogramCall call;
    call.SetSubProgramId(1);
    // The call stores only a number. Without the list it could not find the name Groove for its
    // description, nor the motions to regenerate.
    call.SetOperationList(&list);
    call.BuildDescription(false);
    EXPECT_EQ(call.GetName(), "Subprogram Call (Groove)");
    CWorkSetUp setUp;
    CToolpathContext context;
    context.workSetUp = &setUp;
    // Any value would do here. The check after the call shows that generating the subprogram
    // leaves the caller's mode as it was.
    context.mode = 4;
    call.SetCurrentPosition(rxyzcoord_record{20, 20, 0});
    EXPECT_EQ(call.GenerateToolpath(context), 1);
    EXPECT_EQ(context.mode, 4);
    // The call itself holds one record. The records of the subprogram's motions stay with those
    // motions and are not copied into it.
    ASSERT_EQ(call.GetMainList().GetCount(), 1u);
    EXPECT_NE(dynamic_cast<const CSubProgCall*>(call.GetMainList().begin()->get()), nullptr);
    EXPECT_EQ(motions->GetMotions()[1]->GetStartPosition().y, 5.0);  // starts at the first's end
    // The work setup is moved on to the end of the last motion, 10 and 0, so whatever follows the
    // call starts from there.
    EXPECT_EQ(setUp.GetCurrentToolPosition().x, 10.0);
    EXPECT_EQ(setUp.GetCurrentToolPosition().y, 0.0);

    CSubprogramCall lost;
    // No subprogram has the number 7. The call then returns 0 and makes no record.
    lost.SetSubProgramId(7);
    lost.SetOperationList(&list);
    EXPECT_EQ(lost.GenerateToolpath(context), 0);
    EXPECT_EQ(lost.GetMainList().GetCount(), 0u);
}

// The queries ask what is given before it is needed. A tool must come before the first motion, so
// one after a rapid counts as 0. A spindle speed may still follow a rapid but not a feed motion. A
// feed motion with its own rate counts as specifying it, whereas a feed rate record after a motion
// without one comes too late.
TEST(Subprograms, PrerequisiteQueries) {
    struct Case {
        std::vector<int> types;  // 6 tool 5, 1 speed, 3 feed rate, 13 feed (own feed), 14 rapid, 15 unset-feed feed
        int tool, speed, feed;
    } cases[] = {
        {{14, 6}, 0, 0, 0},
        {{6, 14}, 5, 0, 0},
        {{14, 1}, 0, 1, 0},
        {{13, 1}, 0, 0, 1},
        {{15, 3}, 0, 0, 0},
        {{}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CSubProgramMotions sub("S");
        for (int t : c.types) {
            if (t == 6) {
                auto tool = std::make_unique<CSMToolOffSetNum>();
                tool->SetToolNumber(5);
                sub.AddMotion(std::move(tool));
            } else if (t == 1) {
                sub.AddMotion(std::make_unique<CSMSpindleSpeed>());
            } else if (t == 3) {
                sub.AddMotion(std::make_unique<CSMFeedRate>());
            } else if (t == 13) {
                sub.AddMotion(Feed(1, 1, 0.2));
            } else if (t == 15) {
                sub.AddMotion(Feed(1, 1));
            } else {
                auto rapid = std::make_unique<CSMRapidMotion>();
                sub.AddMotion(std::move(rapid));
            }
        }
        EXPECT_EQ(sub.GetToolNumber(), c.tool) << c.types.size();
        EXPECT_EQ(sub.IsSpindleSpeedSpecified(), c.speed) << c.types.size();
        EXPECT_EQ(sub.IsFeedRateSpecified(), c.feed) << c.types.size();
    }
}

TEST(Subprograms, NumberingUseCountsAndStorage) {
    RegisterMotionClasses();
    COperationList list;
    for (const char* name : {"A", "B", "C"}) list.AddSubProgram(std::make_unique<CSubProgramMotions>(name));
    // Removes B, which had number 2. The next subprogram gets 4, not the free 2 and not the count
    // plus one, so a call that still refers to 2 finds nothing and never a different subprogram.
    list.GetSubPrograms().erase(list.GetSubPrograms().begin() + 1);
    EXPECT_EQ(list.AddSubProgram(std::make_unique<CSubProgramMotions>("D")), 4);
    EXPECT_EQ(list.FindSubProgram(2), nullptr);

    CSubProgram plain("P");
    // The use count does not go below zero, so one decrement too many does not upset the increment
    // that follows.
    plain.DecrementUseCount();
    EXPECT_EQ(plain.GetUseCount(), 0);
    plain.IncrementUseCount();
    EXPECT_EQ(plain.IsUsed(), 1);

    // Hole subprograms store their second text only after a name.
    CSubProgramHoles unnamed;
    const auto holeBytes = StoredBytes(unnamed);
    // The sum is 17 bytes. A second text would add at least its length byte, so this size proves
    // that it is left out when the name is empty.
    EXPECT_EQ(holeBytes.size(), 1u + 4 + 4 + 2 + 2 + 4);  // empty name, stored int, id, two short counts, use count
    CSubProgramHoles named("H");
    // The entity is stored behind the texts. If writing and reading disagreed about the optional
    // text, the 12 would be read from the wrong place.
    named.GetSelected().push_back(std::make_unique<CSelectedEntity>(12, 1));
    CSubProgramHoles namedLoaded;
    LoadBytes(namedLoaded, StoredBytes(named));
    EXPECT_EQ(namedLoaded.GetName(), "H");
    ASSERT_EQ(namedLoaded.GetSelected().size(), 1u);
    EXPECT_EQ(namedLoaded.GetSelected()[0]->GetEntityId(), 12);

    CSubProgramMotions motions("Groove");
    motions.AddMotion(Feed(3, 4));
    motions.IncrementUseCount();
    CSubProgramMotions motionsLoaded;
    LoadBytes(motionsLoaded, StoredBytes(motions));
    EXPECT_EQ(motionsLoaded.GetName(), "Groove");
    EXPECT_EQ(motionsLoaded.GetUseCount(), 1);
    // The single motion has item number 1, and the next number is 2 after loading, so motions
    // added later do not repeat a number in use.
    EXPECT_EQ(motionsLoaded.GetNextItemNumber(), 2);
    ASSERT_EQ(motionsLoaded.GetMotions().size(), 1u);
    EXPECT_EQ(motionsLoaded.FindMotion(1), motionsLoaded.GetMotions()[0].get());
    // The last motion has no successor, and the answer is then null.
    EXPECT_EQ(motionsLoaded.GetNextMotion(motionsLoaded.GetMotions()[0].get()), nullptr);
}

TEST(ContourHelpers, ShiftAndOffset) {
    // Both lines are shifted by 1 and 2. The level one keeps its far end at X -50 and only rises
    // to 12, while the sloping one moves as a whole, from -50, 20 to -49, 22.
    struct Case {
        rxyzcoord_record end;
        rxyzcoord_record expectedStart, expectedEnd;
    } cases[] = {
        {{-50, 10, 0}, {1, 12, 0}, {-50, 12, 0}},
        {{-50, 20, 0}, {1, 12, 0}, {-49, 22, 0}},
    };
    for (const Case& c : cases) {
        CContour contour;
        contour.AddLine(CLineRecord{{0, 10, 0}, c.end}, 0, 1, 0);
        // A shift of zero returns 0 and leaves the line alone, so the expected points come from
        // the second call only.
        EXPECT_EQ(TranslateContourEntities(contour, 0, 0), 0);
        EXPECT_EQ(TranslateContourEntities(contour, 1, 2), 1);
        auto* line = dynamic_cast<CTavLine*>(contour.GetMemberList().Entities().front().get());
        ASSERT_NE(line, nullptr);
        rxyzcoord_record s, e;
        line->GetStartPoint(s);
        line->GetEndPoint(e);
        EXPECT_NEAR(s.x, c.expectedStart.x, 1e-9);
        EXPECT_NEAR(s.y, c.expectedStart.y, 1e-9);
        EXPECT_NEAR(e.x, c.expectedEnd.x, 1e-9);
        EXPECT_NEAR(e.y, c.expectedEnd.y, 1e-9);
    }
    CContour contour;
    contour.AddLine(CLineRecord{{0, 10, 0}, {-50, 10, 0}}, 0, 1, 0);
    // A tiny distance and a negative one both return 1, yet the start stays at Y 10. The result
    // therefore does not tell whether anything moved; only a distance of exactly 0 or an empty
    // contour gives 0.
    for (double d : {0.000001, -1.0}) {
        EXPECT_EQ(OffsetContourEntities(contour, d, 0), 1);
        rxyzcoord_record s;
        contour.GetMemberList().Entities().front()->GetStartPoint(s);
        EXPECT_EQ(s.y, 10.0);
    }
    EXPECT_EQ(OffsetContourEntities(contour, 0.0, 0), 0);
    CContour empty;
    EXPECT_EQ(OffsetContourEntities(empty, 1.0, 0), 0);
    EXPECT_EQ(TranslateContourEntities(empty, 0, 0.5), 0);
}

// Drawn out along the first axis by 0.4 with the stock above: a wall moves
// the way it faces, a diameter stays and follows its walls, a ridge gets a
// flat, and where two walls come nearer than twice the distance the stock
// between them goes.
TEST(ContourHelpers, StretchAlongTheFirstAxis) {
    using Points = std::vector<rxyzcoord_record>;
    // In the wide groove the walls at -10 and -15 move to -10.4 and -14.6. In the narrow one they
    // would pass each other, at -10.4 and -10.2, so the groove goes and one point at -10.2 remains
    // on the diameter. The ridge at -5 splits into -4.6 and -5.4, with a flat of 0.8 between them.
    // The notch's flanks close in by 0.4 each and now meet at Y 8.8, still at X -1.
    struct Case {
        const char* what;
        Points chain, expected;
    } cases[] = {
        {"a groove wider than 0.8",
         {{0, 10, 0}, {-10, 10, 0}, {-10, 8, 0}, {-15, 8, 0}, {-15, 10, 0}, {-30, 10, 0}},
         {{0, 10, 0}, {-10.4, 10, 0}, {-10.4, 8, 0}, {-14.6, 8, 0}, {-14.6, 10, 0}, {-30, 10, 0}}},
        {"a groove narrower than 0.8",
         {{0, 10, 0}, {-10, 10, 0}, {-10, 8, 0}, {-10.6, 8, 0}, {-10.6, 10, 0}, {-30, 10, 0}},
         {{0, 10, 0}, {-10.2, 10, 0}, {-30, 10, 0}}},
        {"a ridge", {{0, 10, 0}, {-5, 15, 0}, {-10, 10, 0}},
         {{0.4, 10, 0}, {-4.6, 15, 0}, {-5.4, 15, 0}, {-10.4, 10, 0}}},
        {"a notch", {{0, 10, 0}, {-1, 8, 0}, {-2, 10, 0}}, {{-0.4, 10, 0}, {-1, 8.8, 0}, {-1.6, 10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CContour contour;
        for (std::size_t i = 0; i + 1 < c.chain.size(); ++i)
            contour.AddLine(CLineRecord{c.chain[i], c.chain[i + 1]}, 0, 1, 0);
        // The chains run towards negative X, so their right-hand side is the one above, where the
        // stock lies.
        ASSERT_EQ(StretchContourAlongFirstAxis(contour, 0.4, CContour::SIDE_RIGHT), 1);
        Points got;
        for (const auto& member : contour.GetMemberList().Entities()) {
            rxyzcoord_record s, e;
            member->GetStartPoint(s);
            member->GetEndPoint(e);
            // Only the first member adds its start. Every later start must equal the end before
            // it, which proves that the stretched contour has no gaps.
            if (got.empty())
                got.push_back(s);
            EXPECT_NEAR(s.x, got.back().x, 1e-9);
            EXPECT_NEAR(s.y, got.back().y, 1e-9);
            got.push_back(e);
        }
        // A different number of points ends the test here, before the loop could read past the
        // shorter list.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-9) << i;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-9) << i;
        }
    }
}
