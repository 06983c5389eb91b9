/*
 * Pins the archive format of the point patterns and checks that older records still load. The byte
 * tests build a record by hand from literal fields and compare it with what the pattern writes, so
 * a change of order, width or derived value shows up. The other tests read records back through a
 * whole drawing, from a schema 4 object and from old class names, whose patterns go into a target
 * list given to the archive. The fixture registers the classes first, because objects are stored
 * under their class names and must be created from them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "geometry/objects/patterns/PPArcEq.h"
#include "geometry/objects/patterns/PPArcUnEq.h"
#include "geometry/objects/patterns/PPCircle.h"
#include "geometry/objects/patterns/PPGrid.h"
#include "geometry/objects/patterns/PPLineEq.h"
#include "geometry/objects/patterns/PPLineUnEq.h"
#include "geometry/objects/patterns/PPParGram.h"
#include "geometry/objects/patterns/PPRandom.h"
#include "geometry/objects/patterns/PatternLegacy.h"
#include "geometry/objects/patterns/RegisterPatterns.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "platform/base/Archive.h"

namespace detail_patternArchiveTest {

// Three different coordinates, so exchanged ones show up in a comparison. The records below hold x
// and y but no z.
const rxyzcoord_record kStart{2.5, -1.0, 0.0};

// The bytes of a pattern record as the layout fixes them: the member list
// (as the container writes it), the id, the kind's fields, the reference
// count, layer, colour, style, width, and what follows them.
std::vector<unsigned char> Expected(CPointPattern& pattern,
                                    const std::function<void(platform::Archive&)>& fields,
                                    const std::function<void(platform::Archive&)>& tail)
{
    // The kind's own fields come as literals from the caller, while the shared ones come from the
    // pattern's getters. The tail is for the kinds with a pitch list, which stands behind the line
    // width and not with the other fields.
    platform::Archive ar;
    pattern.GetMemberList().Serialize(ar);
    ar.WriteInt32(pattern.GetId());
    fields(ar);
    ar.WriteInt32(pattern.GetRefCount());
    ar.WriteInt32(pattern.GetLayerId());
    ar.WriteUInt32(pattern.GetColor());
    ar.WriteInt32(pattern.GetLineStyle());
    ar.WriteInt32(pattern.GetLineWidth());
    tail(ar);
    return ar.GetBuffer();
}

std::vector<unsigned char> Written(CPointPattern& pattern)
{
    platform::Archive ar;
    pattern.Serialize(ar);
    return ar.GetBuffer();
}

// Gives the shared fields non-zero values, so a field that is left out or moved changes the bytes.
// The points are generated last, after the caller has set the parameters, so the member list at
// the head of the record is filled too.
void Dress(CPointPattern& pattern)
{
    pattern.SetId(17);
    pattern.SetRefCount(2);
    pattern.SetLayerId(3);
    pattern.SetColor(0x00FF00);
    pattern.SetLineStyle(1);
    pattern.SetLineWidth(2);
    pattern.GeneratePoints(0, 0x0000FF);
}

void NoTail(platform::Archive&) {}

class PointPatternArchive : public ::testing::Test {
protected:
    // Runs before each test, so both registrations have to bear being repeated within one process.
    void SetUp() override
    {
        RegisterEntityClasses();
        RegisterPatternClasses();
    }
};

}  // namespace detail_patternArchiveTest

using namespace detail_patternArchiveTest;

TEST_F(PointPatternArchive, RecordsOfEveryKindByteForByte)
{
    {
        CPointPatternLineEqual p;
        // The length 10 is spread over the two gaps between 3 points, which gives the pitch 5.0
        // expected as the third double.
        p.SetByCountAndLength(3, 30.0, 10.0, kStart);
        p.SetInputMode(2);
        Dress(p);
        EXPECT_EQ(Written(p), Expected(p, [](platform::Archive& a) {
            a.WriteInt32(3); a.WriteInt32(2); a.WriteDouble(30.0); a.WriteDouble(10.0);
            a.WriteDouble(5.0); a.WriteDouble(2.5); a.WriteDouble(-1.0); }, NoTail));
    }
    {
        // Two pitches describe three points. The record stores the number of pitches, 2, as a
        // 16-bit value ahead of the list.
        std::vector<double> pitches{1.5, 2.5};
        CPointPatternLineUnEqual p;
        p.SetParameters(pitches, 45.0, kStart, 0);
        Dress(p);
        EXPECT_EQ(Written(p), Expected(p, [](platform::Archive& a) {
            a.WriteDouble(45.0); a.WriteDouble(2.5); a.WriteDouble(-1.0); },
            [](platform::Archive& a) { a.WriteUInt16(2); a.WriteDouble(1.5); a.WriteDouble(2.5); }));
    }
    // Both kinds are filled through their common base and must write the same field layout, so one
    // expectation serves for the two.
    for (int grid = 0; grid < 2; ++grid) {
        std::unique_ptr<CPointPatternSides> p;
        if (grid)
            p = std::make_unique<CPointPatternGrid>();
        else
            p = std::make_unique<CPointPatternParallelogram>();
        p->SetParameters(10.0, 80.0, 20.0, 8.0, 3, 2);
        p->SetStartPoint(kStart);
        Dress(*p);
        EXPECT_EQ(Written(*p), Expected(*p, [](platform::Archive& a) {
            a.WriteDouble(10.0); a.WriteDouble(80.0); a.WriteDouble(20.0); a.WriteDouble(8.0);
            a.WriteInt32(3); a.WriteInt32(2); a.WriteDouble(2.5); a.WriteDouble(-1.0); }, NoTail));
    }
    {
        CPointPatternCircle p;
        // The angle between holes is derived: 360 / 4 = 90, stored after the diameter 30. The
        // input mode is set separately and stands right behind the count.
        p.SetByNumberOfHoles(5.0, 4, 30.0, kStart);
        p.SetInputMode(1);
        Dress(p);
        EXPECT_EQ(Written(p), Expected(p, [](platform::Archive& a) {
            a.WriteInt32(4); a.WriteInt32(1); a.WriteDouble(5.0); a.WriteDouble(30.0);
            a.WriteDouble(90.0); a.WriteDouble(2.5); a.WriteDouble(-1.0); }, NoTail));
    }
    {
        CPointPatternArcEqual p;
        // The end angle is derived and stored too: from 10, two steps of 20 lead to 50. Here the
        // input mode stands before the count, the reverse of the line and circle records.
        p.SetByCountAndPitch(3, 20.0, 7.0, 10.0, kStart);
        p.SetInputMode(1);
        Dress(p);
        EXPECT_EQ(Written(p), Expected(p, [](platform::Archive& a) {
            a.WriteInt32(1); a.WriteInt32(3); a.WriteDouble(20.0); a.WriteDouble(10.0);
            a.WriteDouble(50.0); a.WriteDouble(7.0); a.WriteDouble(2.5); a.WriteDouble(-1.0); }, NoTail));
    }
    {
        std::vector<double> pitches{30.0};
        CPointPatternArcUnEqual p;
        // In this record the start point comes before the other fields, unlike in the other kinds
        // that have parameters.
        p.SetParameters(pitches, 15.0, 6.0, kStart, 0);
        Dress(p);
        EXPECT_EQ(Written(p), Expected(p, [](platform::Archive& a) {
            a.WriteDouble(2.5); a.WriteDouble(-1.0); a.WriteDouble(15.0); a.WriteDouble(6.0); },
            [](platform::Archive& a) { a.WriteUInt16(1); a.WriteDouble(30.0); }));
    }
    {
        CPointPatternRandom p(kStart);
        Dress(p);
        EXPECT_EQ(Written(p), Expected(p, [](platform::Archive& a) {
            a.WriteDouble(2.5); a.WriteDouble(-1.0); }, NoTail));
    }
}

TEST_F(PointPatternArchive, ReadBackKeepsTheStoredPointsAndTheClassName)
{
    CEntityList drawing;
    // Gives the drawing a current layer, which the calls that add entities on the current layer
    // depend on.
    drawing.ResetLayers();
    std::vector<double> pitches{10.0, 20.0};
    auto line = std::make_unique<CPointPatternLineUnEqual>();
    line->SetParameters(pitches, 0.0, kStart, 0);
    line->GeneratePoints(0, 0xFF);
    // The stored points are the pattern's points, whatever the parameters say.
    line->GetMemberList().Entities().back()->Move(0.0, 3.0);
    drawing.AddEntityOnCurrentLayer(std::move(line), 20030, 0xFF, 0, 0);
    drawing.AddEntityOnCurrentLayer(std::make_unique<CPointPatternRandom>(rxyzcoord_record{1, 2, 9}),
                                    20028, 0xFF, 0, 0);
    platform::Archive out;
    drawing.Serialize(out);
    const std::string bytes(out.GetBuffer().begin(), out.GetBuffer().end());
    // The name in the bytes is what the reader uses to find the class, so renaming a class in the
    // archive would break existing drawings.
    EXPECT_NE(bytes.find("CPointPatternLineUnEqual"), std::string::npos);

    platform::Archive in(out.GetBuffer());
    CEntityList read;
    read.Serialize(in);
    ASSERT_TRUE(in.Ok());
    ASSERT_EQ(read.GetCount(), 2);
    auto* back = dynamic_cast<CPointPatternLineUnEqual*>(read.Entities().front().get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPitchList(), (std::vector<double>{10.0, 20.0}));
    // Two pitches give three points, and all three have to come from the stored member list.
    ASSERT_EQ(back->GetMemberList().GetCount(), 3);
    auto* last = dynamic_cast<CTavPoint*>(back->GetMemberList().Entities().back().get());
    EXPECT_DOUBLE_EQ(last->GetPoint().y, 2.0);
    EXPECT_EQ(back->GetRotationTracking(), 0);
    auto* random = dynamic_cast<CPointPatternRandom*>(read.Entities().back().get());
    ASSERT_NE(random, nullptr);
    // The pattern was made with z 9, but its record has room for x and y only, so z reads as 0.
    EXPECT_EQ(random->GetPoint().z, 0.0);
    // No points were generated for this pattern before writing, and reading must not add any.
    EXPECT_EQ(random->GetMemberList().GetCount(), 0);
}

TEST_F(PointPatternArchive, SchemaFourCarriesTheFlagsAfterTheReferenceCount)
{
    CPointPatternRandom p(kStart);
    Dress(p);
    std::vector<unsigned char> bytes = Written(p);
    // Schema 4: the deleted and selected flags follow the reference count.
    platform::Archive four;
    p.GetMemberList().Serialize(four);
    four.WriteInt32(17);
    four.WriteDouble(2.5);
    four.WriteDouble(-1.0);
    four.WriteInt32(2);
    // The deleted and the selected flag, both set. If the reader did not take them out here, the
    // layer would read as 1 instead of 3 and the fields after it would shift as well.
    four.WriteInt32(1);
    four.WriteInt32(1);
    four.WriteInt32(3);
    four.WriteUInt32(0x00FF00);
    four.WriteInt32(1);
    four.WriteInt32(2);
    // A whole object of schema 4 under the class name.
    platform::Archive wrapped;
    // The object header is the marker 0xFFFF, the schema number, the length of the class name in
    // 16 bits and the name without a terminator. The schema number decides how the record after it
    // is read.
    wrapped.WriteUInt16(0xFFFF);
    wrapped.WriteUInt16(4);
    wrapped.WriteUInt16(static_cast<std::uint16_t>(std::string("CPointPatternRandom").size()));
    for (char c : std::string("CPointPatternRandom"))
        wrapped.WriteUInt8(static_cast<unsigned char>(c));
    wrapped.Write(four.GetBuffer().data(), four.GetBuffer().size());
    platform::Archive in(wrapped.GetBuffer());
    auto read = in.ReadOwnedObject<CPointPatternRandom>();
    ASSERT_TRUE(in.Ok()) << in.GetStatus();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->IsDeleted(), 1);
    EXPECT_EQ(read->GetLayerId(), 3);
    EXPECT_EQ(read->GetColor(), 0x00FF00u);
    // Nothing may be left over, which shows that the two flags were consumed and no field was read
    // with the wrong width.
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(PointPatternArchive, OldRecordsBuildCurrentPatternsIntoTheArchivesTarget)
{
    // Builds a schema 1 object under an old class name: header, a member count of 0, then the
    // fields supplied by the caller. An old class name leads to a pattern of a current class.
    auto oldRecord = [](const char* name, const std::function<void(platform::Archive&)>& body) {
        platform::Archive a;
        a.WriteUInt16(0xFFFF);
        a.WriteUInt16(1);
        a.WriteUInt16(static_cast<std::uint16_t>(std::string(name).size()));
        for (const char* c = name; *c; ++c)
            a.WriteUInt8(static_cast<unsigned char>(*c));
        a.WriteUInt16(0);  // no old members
        body(a);
        return a.GetBuffer();
    };
    // This list gets no layer reset, unlike the drawings above, so placing old patterns must not
    // depend on a current layer.
    CEntityList target;
    {
        platform::Archive in(oldRecord("CPointCircle", [](platform::Archive& a) {
            a.WriteInt32(41);
            a.WriteDouble(0.0); a.WriteDouble(100.0); a.WriteDouble(30.0);
            a.WriteInt32(5); a.WriteInt32(2); a.WriteDouble(1.0); a.WriteDouble(2.0);
            a.WriteInt32(3);
        }));
        in.SetLegacyMode(1);
        in.SetLegacyTarget(&target);
        // The return value is not needed: the finished pattern is handed to the target list, where
        // it is looked up below.
        in.ReadObject();
        ASSERT_TRUE(in.Ok());
    }
    {
        platform::Archive in(oldRecord("CPointLineEqual", [](platform::Archive& a) {
            a.WriteInt32(42);
            a.WriteDouble(0.0); a.WriteDouble(1.0); a.WriteDouble(10.0);
            a.WriteInt32(3); a.WriteInt32(4); a.WriteDouble(0.0); a.WriteDouble(0.0);
            a.WriteInt32(1);
        }));
        in.SetLegacyTarget(&target);
        in.ReadObject();
        ASSERT_TRUE(in.Ok());
    }
    ASSERT_EQ(target.GetCount(), 2);
    auto* circle = dynamic_cast<CPointPatternCircle*>(target.Entities().front().get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetId(), 41);
    EXPECT_EQ(circle->GetRefCount(), 3);
    EXPECT_EQ(circle->GetInputMode(), 2);
    EXPECT_DOUBLE_EQ(circle->GetDiameter(), 100.0);
    // The count follows from the angle between holes, 360 / 30 = 12, and not from the 5 in the
    // record.
    EXPECT_EQ(circle->GetCount(), 12);
    auto* line = dynamic_cast<CPointPatternLineEqual*>(target.Entities().back().get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetId(), 42);
    // The record carries 3 and 4 as its integers after the doubles, yet the pattern ends up with
    // the count 0 and the input mode -1.
    EXPECT_EQ(line->GetCount(), 0);
    EXPECT_EQ(line->GetInputMode(), -1);

    // Without a target an old record cannot be placed: the read fails.
    platform::Archive orphan(oldRecord("CPointRandom", [](platform::Archive& a) {
        a.WriteInt32(1); a.WriteDouble(1.0); a.WriteDouble(1.0); a.WriteInt32(0); }));
    orphan.ReadObject();
    EXPECT_TRUE(orphan.Failed());
}

TEST_F(PointPatternArchive, TheDrawingsOwnPointCreationMakesARandomPattern)
{
    CEntityList drawing;
    drawing.ResetLayers();
    // The drawing drops the z of 6, generates the single member point itself and takes the second
    // colour of the current layer, not the first.
    CTavEntity* made = drawing.AddPointPattern(rxyzcoord_record{4, 5, 6}, 0.0, 0);
    auto* random = dynamic_cast<CPointPatternRandom*>(made);
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->GetPoint().z, 0.0);
    ASSERT_EQ(random->GetMemberList().GetCount(), 1);
    EXPECT_EQ(random->GetColor(), drawing.GetCurrentLayer()->GetColor2());
}
