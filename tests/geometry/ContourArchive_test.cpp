// Archive layouts of the contour and the undercut contour (bytes of a store,
// values of a load, older schemas), and what construction, copying and
// cloning carry over.
#include <gtest/gtest.h>

#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "EntityTestSupport.h"

namespace contourarchive_test {

using enttest::Bytes;

// Pins down the stored bytes of contours and undercuts, and which fields survive each way of
// duplicating them. For the archive, FillStep sets up an object, StepBytes writes the expected
// stream by hand and ExpectStep checks what a load brings back; the three describe the same step,
// so a change to one needs the others changed too. Older schemas and old documents are fed in as
// handwritten streams. The construction tests start mostly from MakeArcStep, whose values differ
// from the defaults so that a field left behind shows up.
rxyzcoord_record Pt(double x, double y)
{
    return rxyzcoord_record{x, y, 0.0};
}

class ContourArchive : public ::testing::Test {
protected:
    // Streams identify their objects by class name, such as CTavLine inside a CContour, so both
    // sets of classes are registered before a load has to create them.
    void SetUp() override
    {
        RegisterEntityClasses();
        RegisterContourClasses();
    }
};

// A two-line step with its members numbered 1 and 2 and every stored field
// set to something other than its default.
template <class T>
void FillStep(T& c)
{
    // The lines have to be appended before SetColor, because LineBody expects the contour's colour
    // in each member.
    c.AppendLineFromPoints(Pt(0, 0), Pt(0, 5));
    c.AppendLineFromPoints(Pt(0, 5), Pt(10, 5));
    c.SetId(42);
    c.SetRefCount(3);
    c.SetLayerId(2);
    c.SetColor(0x00FF00);  // members take it too
    c.SetLineStyle(10);
    c.SetLineWidth(2);
    c.SetBlankCharacter(1);
    c.SetDeleted(1);  // never stored
    // Selection is not stored by the current schema either; ExpectStep wants 0 for both flags
    // after the load.
    c.SetSelected(1);
}

// Only the colour comes from the contour. Layer 0, style 0 and width 1 are the member's own
// values, although FillStep gives the contour layer 2, style 10 and width 2. Returning the buffer
// lets further writes be chained.
Bytes& LineBody(Bytes& b, int id, double x1, double y1, double x2, double y2)
{
    // A member line: id, points, reference count, layer, colour, style, width.
    return b.i32(id).f64(x1).f64(y1).f64(x2).f64(y2).i32(0).i32(0).u32(0x00FF00).i32(0).i32(1);
}

// The contour body after the class record, for the step of FillStep.
Bytes StepBytes(const char* className)
{
    Bytes b;
    b.newClass(className, 5);
    b.u16(2);
    b.newClass("CTavLine", 5);
    LineBody(b, 1, 0, 0, 0, 5);
    // Classes and objects share one running index: the contour class is 1, the contour 2 and the
    // line class 3. The high bit marks a class reference, which gives 0x8003. Another class or
    // object placed ahead of the first line would shift this number.
    b.u16(0x8003);  // the line class again, by its index
    LineBody(b, 2, 0, 5, 10, 5);
    b.u16(0).i32(3).i32(1);  // the member list's empty layer table
    b.u32(3);                // its next id
    // In order: id, reference count, layer, colour, line style, line width and blank character.
    // Schema 5 has no deleted or selected flag between the reference count and the layer.
    b.i32(42).i32(3).i32(2).u32(0x00FF00).i32(10).i32(2).i32(1);
    return b;
}

void ExpectStep(const CContour& c)
{
    EXPECT_EQ(c.GetId(), 42);
    EXPECT_EQ(c.GetRefCount(), 3);
    EXPECT_EQ(c.GetLayerId(), 2);
    EXPECT_EQ(c.GetColor(), 0x00FF00u);
    EXPECT_EQ(c.GetLineStyle(), 10);
    EXPECT_EQ(c.GetLineWidth(), 2);
    EXPECT_EQ(c.GetBlankCharacter(), 1);
    EXPECT_EQ(c.IsDeleted(), 0);
    EXPECT_EQ(c.IsSelected(), 0);
    // A failed ASSERT leaves only this helper, not the calling test. It still guards the end point
    // queries below against a contour with the wrong members.
    ASSERT_EQ(c.GetMemberCount(), 2);
    rxyzcoord_record s, e;
    c.GetStartPoint(s);
    c.GetEndPoint(e);
    EXPECT_EQ(s.y, 0.0);
    EXPECT_EQ(e.x, 10.0);
    EXPECT_EQ(c.GetNextId(), 3u);
}

TEST_F(ContourArchive, ContourBytesAndRoundTrip)
{
    CContour c;
    FillStep(c);
    const Bytes expected = StepBytes("CContour");
    // Once this holds, the handwritten buffer equals what the store wrote, so loading it below
    // completes a true round trip.
    ASSERT_EQ(enttest::StoreObject(c), expected.data);
    EXPECT_EQ(c.GetArchivedId(), 42);  // storing sets it

    auto loaded = enttest::LoadObject<CContour>(expected.data);
    ASSERT_TRUE(loaded);
    ExpectStep(*loaded);
    EXPECT_EQ(loaded->GetArchivedId(), 42);
    // The schema number 5 from the stream does not stay behind in the loaded object.
    EXPECT_EQ(loaded->GetLoadingSchema(), 0u);
}

TEST_F(ContourArchive, UndercutBytesAndRoundTrip)
{
    CContourUndercut u;
    FillStep(u);
    // Only the class name differs from the contour's stream; the body is the same byte for byte.
    const Bytes expected = StepBytes("CContourUndercut");
    ASSERT_EQ(enttest::StoreObject(u), expected.data);
    EXPECT_EQ(u.GetArchivedId(), 0);  // an undercut leaves it alone

    auto loaded = enttest::LoadObject<CContourUndercut>(expected.data);
    ASSERT_TRUE(loaded);
    ExpectStep(*loaded);
    EXPECT_EQ(loaded->GetArchivedId(), 0);
    EXPECT_EQ(loaded->GetType(), ENTITY_UNDERCUT);
    EXPECT_EQ(loaded->GetSubTypeCode(), 0x20000);
}

// Members of every kind come back in order; erased members are not stored.
TEST_F(ContourArchive, MixedMembersRoundTrip)
{
    CContour c;
    c.AppendLineFromPoints(Pt(0, 0), Pt(0, 5));
    arctype_record arc;
    arc.cx = 5;
    arc.cy = 5;
    arc.radius = 5;
    arc.start_angle = 90;
    arc.end_angle = 180;
    c.AppendArc(arc);
    // Clockwise, the arc runs from 180 to 90 degrees, that is from (0, 5) to (5, 10). It so
    // continues the first line and ends where the undercut begins.
    static_cast<CTavArc*>(c.GetLastMember())->SetOrientation(CTavArc::CLOCKWISE);
    auto undercut = std::make_unique<CContourUndercut>();
    undercut->AppendLineFromPoints(Pt(5, 10), Pt(6, 8));
    undercut->AppendLineFromPoints(Pt(6, 8), Pt(7, 10));
    c.AppendEntity(std::move(undercut));
    c.AppendLineFromPoints(Pt(7, 10), Pt(7, 0));
    // Deleting only marks the member. The store skips it, so three of the four members come back.
    c.GetLastMember()->SetDeleted(1);
    auto loaded = enttest::LoadObject<CContour>(enttest::StoreObject(c));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetMemberCount(), 3);
    auto it = loaded->GetMemberList().Entities().begin();
    EXPECT_EQ((*it++)->GetType(), ENTITY_LINE);
    // The type is asserted before the cast, because static_cast itself checks nothing.
    ASSERT_EQ((*it)->GetType(), ENTITY_ARC);
    EXPECT_EQ(static_cast<const CTavArc&>(**it++).GetOrientation(), CTavArc::CLOCKWISE);
    ASSERT_EQ((*it)->GetType(), ENTITY_UNDERCUT);
    EXPECT_EQ(static_cast<const CContour&>(**it).GetMemberCount(), 2);
    EXPECT_EQ(c.GetMemberCount(), 4);  // the erased member stays in the list
}

// Older schemas: 1 has no blank-character flag, 1 to 4 carry the deleted
// and selected flags behind the reference count.
TEST_F(ContourArchive, OlderSchemas)
{
    struct Case {
        std::uint16_t schema;
        bool flags;
        bool blank;
    };
    // The schemas sit at the edges of the layout changes: 1 lacks the blank character, 4 is the
    // last with the two flags and 5 the first without them.
    for (const Case& k : {Case{1, true, false}, Case{4, true, true}, Case{5, false, true}}) {
        for (const char* name : {"CContour", "CContourUndercut"}) {
            SCOPED_TRACE(std::string(name) + " schema " + std::to_string(k.schema));
            Bytes b;
            // An empty contour: no members, the empty layer table as in StepBytes, and next id 1.
            b.newClass(name, k.schema).u16(0).u16(0).i32(3).i32(1).u32(1);
            b.i32(8).i32(1);
            if (k.flags)
                b.i32(1).i32(1);
            b.i32(1).u32(0xFF).i32(0).i32(1);
            if (k.blank)
                b.i32(1);
            platform::Archive ar(b.data);
            std::unique_ptr<CContour> c = ar.ReadOwnedObject<CContour>();
            ASSERT_TRUE(c);
            EXPECT_TRUE(ar.Ok());
            // Ok and AtEnd together prove that exactly this schema's fields were read. One field
            // too many would run past the data, and one too few would leave bytes over.
            EXPECT_TRUE(ar.AtEnd());
            EXPECT_EQ(c->GetId(), 8);
            EXPECT_EQ(c->GetLayerId(), 1);
            EXPECT_EQ(c->GetColor(), 0xFFu);
            // A deleted flag found in an old stream is still taken over, although the current
            // schema no longer writes it.
            EXPECT_EQ(c->IsDeleted(), k.flags ? 1 : 0);
            EXPECT_EQ(c->GetBlankCharacter(), k.blank ? 1 : 0);
        }
    }
}

// An old document's contour goes to the legacy reader, which reads it.
TEST_F(ContourArchive, OldDocumentsGoToTheLegacyReader)
{
    Bytes b;
    // The body is a single number, which the normal contour layout could not be read from; the
    // load succeeds only if the legacy reader takes over.
    b.newClass("CContour", 5).i32(77);
    int seen = 0;
    SetLegacyContourReader([&](platform::Archive& ar) { ar >> seen; });
    {
        COldVersionReadScope old;
        platform::Archive ar(b.data);
        auto c = ar.ReadOwnedObject<CContour>();
        EXPECT_TRUE(ar.Ok());
        EXPECT_TRUE(ar.AtEnd());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->GetMemberCount(), 0);
    }
    EXPECT_EQ(seen, 77);
    // The reader holds a reference to the local variable seen, so it must be removed before this
    // test returns. Its removal also sets up the failing case below, which reads the same bytes
    // through a fresh archive.
    SetLegacyContourReader(nullptr);
    {
        COldVersionReadScope old;
        platform::Archive ar(b.data);
        ar.ReadOwnedObject<CContour>();
        EXPECT_TRUE(ar.Failed());  // nothing could read it
    }
}

// ---- construction, copying and cloning ----------------------------------------------------

std::unique_ptr<CContour> MakeArcStep()
{
    // The arguments are the orientation code 104 and the winding 1, both unlike those of a default
    // contour.
    auto owned = std::make_unique<CContour>(104, 1);
    CContour& c = *owned;
    c.AppendLineFromPoints(Pt(0, 0), Pt(0, 5));
    arctype_record arc;
    arc.cx = 5;
    arc.cy = 5;
    arc.radius = 5;
    arc.start_angle = 0;
    arc.end_angle = 180;
    c.AppendArc(arc);
    // Clockwise from 180 to 0 degrees, the arc leaves the line's end at (0, 5), passes (5, 10) and
    // ends at (10, 5).
    static_cast<CTavArc*>(c.GetLastMember())->SetOrientation(CTavArc::CLOCKWISE);
    c.SetId(9);
    c.SetLayerId(2);
    c.SetRefCount(4);
    c.SetColor(0x0000FF);
    c.SetLineStyle(20);
    c.SetLineWidth(3);
    c.SetArchivedId(6);
    c.SetBlankCharacter(1);
    rxyzcoord_record corner;
    // The returned corners are thrown away. The calls are made to fill the cached corners, whose
    // maximum x of 10 the copy test then looks for.
    c.GetMaxCorner(corner);
    c.GetMinCorner(corner);
    return owned;
}

TEST(ContourConstruction, Defaults)
{
    CContour plain;
    EXPECT_EQ(plain.GetWinding(), 2);
    EXPECT_EQ(plain.GetOrientationCode(), 0);
    CContour loop(103);
    // A contour built from a code alone has winding 0, not the 2 of the default constructor.
    EXPECT_EQ(loop.GetWinding(), 0);
    EXPECT_EQ(loop.GetOrientationCode(), 103);
    CContourUndercut undercut;
    EXPECT_EQ(undercut.GetWinding(), 2);
    EXPECT_EQ(undercut.GetType(), ENTITY_UNDERCUT);
    EXPECT_EQ(plain.GetType(), ENTITY_CONTOUR);
    EXPECT_EQ(plain.GetSubTypeCode(), 0x400);
}

TEST(ContourConstruction, CopyConstructorKeepsColourOnlyOfTheBase)
{
    auto sourceOwned = MakeArcStep();
    CContour& source = *sourceOwned;
    CContour copy(source);
    EXPECT_EQ(copy.GetColor(), 0x0000FFu);
    // The source has id 9, layer 2 and line style 20, so these zeros show that the fields were
    // left at their defaults rather than copied.
    EXPECT_EQ(copy.GetId(), 0);
    EXPECT_EQ(copy.GetLayerId(), 0);
    EXPECT_EQ(copy.GetLineStyle(), 0);
    EXPECT_EQ(copy.GetOrientationCode(), 104);
    EXPECT_EQ(copy.GetWinding(), 1);
    EXPECT_EQ(copy.GetArchivedId(), 6);
    EXPECT_EQ(copy.GetBlankCharacter(), 1);
    EXPECT_EQ(copy.GetCachedMaxCorner().x, 10.0);
    ASSERT_EQ(copy.GetMemberCount(), 2);
    EXPECT_EQ(copy.GetFirstMember()->GetId(), 1);  // the line is cloned
    const auto* arc = static_cast<const CTavArc*>(copy.GetLastMember());
    EXPECT_EQ(arc->GetOrientation(), CTavArc::CLOCKWISE);
    EXPECT_EQ(arc->GetId(), 0);  // the arc is rebuilt
    // Equal although ids and line styles differ, so IsEqual does not take those fields into
    // account.
    EXPECT_EQ(copy.IsEqual(source), 1);
}

TEST(ContourConstruction, AssignmentKeepsTheTargetsEntityFields)
{
    auto sourceOwned = MakeArcStep();
    CContour& source = *sourceOwned;
    CContour target;
    target.SetId(3);
    target.SetLayerId(1);
    target.AppendLineFromPoints(Pt(1, 1), Pt(2, 2));
    target.Copy(source);
    EXPECT_EQ(target.GetId(), 3);
    EXPECT_EQ(target.GetLayerId(), 1);
    EXPECT_EQ(target.GetColor(), 0x0000FFu);
    EXPECT_EQ(target.GetOrientationCode(), 104);
    EXPECT_EQ(target.GetArchivedId(), 6);
    // Copy leaves the blank character out, whereas the copy constructor takes it along.
    EXPECT_EQ(target.GetBlankCharacter(), 0);
    // The target's own line is replaced; appending would have given three members.
    EXPECT_EQ(target.GetMemberCount(), 2);
    EXPECT_EQ(target.IsEqual(source), 1);
}

TEST(ContourConstruction, CloneKeepsIdentityButNotLook)
{
    auto sourceOwned = MakeArcStep();
    CContour& source = *sourceOwned;
    std::unique_ptr<CTavEntity> clone = source.Clone();
    const auto& c = static_cast<const CContour&>(*clone);
    EXPECT_EQ(c.GetId(), 9);
    EXPECT_EQ(c.GetLayerId(), 2);
    EXPECT_EQ(c.GetRefCount(), 4);
    // Colour, style and width fall back to the defaults, while id, layer and reference count are
    // kept: the reverse of the copy constructor.
    EXPECT_EQ(c.GetColor(), 0xFFFFFFu);
    EXPECT_EQ(c.GetLineStyle(), 0);
    EXPECT_EQ(c.GetLineWidth(), 1);
    EXPECT_EQ(c.GetWinding(), 1);
    EXPECT_EQ(c.GetArchivedId(), 6);
    EXPECT_EQ(c.GetBlankCharacter(), 1);
    EXPECT_EQ(c.IsEqual(source), 1);
}

TEST(ContourConstruction, Equality)
{
    CContour a, b;
    EXPECT_EQ(a.IsEqual(b), 0);  // two empty contours are not equal
    a.AppendLineFromPoints(Pt(0, 0), Pt(1, 0));
    b.AppendLineFromPoints(Pt(0, 0), Pt(1, 0));
    EXPECT_EQ(a.IsEqual(b), 1);
    b.SetWinding(1);
    EXPECT_EQ(a.IsEqual(b), 0);
    // Winding goes back to the default 2, so the extra member is the only difference left for the
    // last check.
    b.SetWinding(2);
    b.AppendLineFromPoints(Pt(1, 0), Pt(1, 1));
    EXPECT_EQ(a.IsEqual(b), 0);
}

TEST(ContourUndercutCopy, CopyFromAndClone)
{
    auto sourceOwned = MakeArcStep();
    CContour& source = *sourceOwned;
    source.AppendLineFromPoints(Pt(10, 5), Pt(10, 0));
    CContourUndercut u;
    u.SetColor(0x123456);
    u.SetId(5);
    // Members, orientation code and winding come from the source; the colour and id set beforehand
    // stay.
    u.CopyFrom(source);
    EXPECT_EQ(u.GetMemberCount(), 3);
    EXPECT_EQ(u.GetOrientationCode(), 104);
    EXPECT_EQ(u.GetWinding(), 1);
    EXPECT_EQ(u.GetColor(), 0x123456u);
    EXPECT_EQ(u.GetId(), 5);

    u.SetArchivedId(12);
    u.SetLineStyle(10);
    std::unique_ptr<CTavEntity> clone = u.Clone();
    ASSERT_EQ(clone->GetType(), ENTITY_UNDERCUT);
    const auto& c = static_cast<const CContourUndercut&>(*clone);
    // An undercut's clone loses the winding, orientation code and archived id it had (1, 104 and
    // 12) but keeps colour and line style, the opposite of a contour's clone.
    EXPECT_EQ(c.GetWinding(), 2);
    EXPECT_EQ(c.GetArchivedId(), 0);
    EXPECT_EQ(c.GetOrientationCode(), 0);
    EXPECT_EQ(c.GetId(), 5);
    EXPECT_EQ(c.GetColor(), 0x123456u);
    EXPECT_EQ(c.GetLineStyle(), 10);
    EXPECT_EQ(c.GetMemberCount(), 3);

    // A part contour holding it has a member of type 0x20.
    CContour part;
    part.AppendEntity(u.Clone());
    EXPECT_EQ(part.CountMembersOfType(ENTITY_UNDERCUT), 1);
}

}  // namespace contourarchive_test
