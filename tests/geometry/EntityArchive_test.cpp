// Archive layouts of the entities and the entity references: the bytes of a
// store, the values of a load, old schemas and the hand-over to the legacy
// reader.
#include <gtest/gtest.h>

#include "geometry/entities/CEntityNumber.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "geometry/entities/COmittedEntity.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CSelectedEntity.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/CTavText.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "EntityTestSupport.h"

using enttest::Bytes;
using enttest::LoadObject;
using enttest::StoreObject;

namespace entarchive_test {

class EntityArchive : public ::testing::Test {
protected:
    // An archive record names its class as text, so the classes have to be registered before a
    // load can create the object.
    void SetUp() override { RegisterEntityClasses(); }
};

// Attributes that every entity stores, and two that it never stores.
void GiveAttributes(CTavEntity& e, int id)
{
    // Each value differs from what a fresh line stores (id 0, no references, layer 0, white, style
    // 0, width 1), so a field that a store or load leaves out cannot pass unnoticed.
    e.SetId(id);
    e.SetRefCount(2);
    e.SetLayerId(3);
    e.SetColor(0x00FF00);
    e.SetLineStyle(10);
    e.SetLineWidth(2);
    e.SetHidden(1);
    e.SetAuxWord(9);
}

// Appends the tail that the entity records share, in stored order: reference count, layer, colour,
// line style, line width. The values have to match GiveAttributes. Text passes false, since its
// record has no reference count. Returning the buffer allows chaining.
Bytes& Attributes(Bytes& b, bool refCount = true)
{
    if (refCount)
        b.i32(2);
    return b.i32(3).u32(0x00FF00).i32(10).i32(2);
}

void ExpectAttributes(const CTavEntity& e, int id, int refCount = 2)
{
    EXPECT_EQ(e.GetId(), id);
    EXPECT_EQ(e.GetRefCount(), refCount);
    EXPECT_EQ(e.GetLayerId(), 3);
    EXPECT_EQ(e.GetColor(), 0x00FF00u);
    EXPECT_EQ(e.GetLineStyle(), 10);
    EXPECT_EQ(e.GetLineWidth(), 2);
    EXPECT_EQ(e.IsHidden(), 0);   // not stored
    EXPECT_EQ(e.GetAuxWord(), 0u);
    EXPECT_EQ(e.IsDeleted(), 0);
    // The schema number is held just for the duration of a load and is back to 0 afterwards.
    EXPECT_EQ(e.GetLoadingSchema(), 0u);
}

TEST_F(EntityArchive, LineBytesAndRoundTrip)
{
    // The arguments are x, y, z for each end. Giving both ends a z other than zero proves that it
    // is dropped in the record and comes back as 0.
    CTavLine line(1.5, -2.0, 5.0, 3.0, 4.25, 6.0);
    GiveAttributes(line, 7);
    Bytes expected;
    // A record opens with the class name and schema number, then the id, the geometry and the
    // shared attributes.
    expected.newClass("CTavLine", 5).i32(7).f64(1.5).f64(-2.0).f64(3.0).f64(4.25);
    Attributes(expected);
    ASSERT_EQ(StoreObject(line), expected.data);

    auto loaded = LoadObject<CTavLine>(expected.data);
    ASSERT_TRUE(loaded);
    ExpectAttributes(*loaded, 7);
    EXPECT_EQ(loaded->StartPoint().x, 1.5);
    EXPECT_EQ(loaded->StartPoint().y, -2.0);
    EXPECT_EQ(loaded->StartPoint().z, 0.0);  // z is not stored
    EXPECT_EQ(loaded->EndPoint().x, 3.0);
    EXPECT_EQ(loaded->EndPoint().y, 4.25);
    EXPECT_EQ(loaded->EndPoint().z, 0.0);
}

TEST_F(EntityArchive, ArcBytesKeepTheCachedPointsAsStored)
{
    arctype_record record;
    record.cx = 1.0;
    record.cy = 2.0;
    record.radius = 3.0;
    record.start_angle = 0.0;
    record.end_angle = 90.0;
    CTavArc arc(record);
    arc.SetOrientation(CTavArc::CLOCKWISE);
    GiveAttributes(arc, 11);
    // Clockwise orientation exchanges the cached end points while the angles stay 0 and 90. With
    // centre (1, 2) and radius 3 the start is therefore (1, 5) and the end (4, 2).
    const rxyzcoord_record start = arc.StartPoint();  // at 90 degrees
    const rxyzcoord_record end = arc.EndPoint();      // at 0 degrees
    EXPECT_NEAR(start.x, 1.0, 1e-9);
    EXPECT_NEAR(start.y, 5.0, 1e-9);
    EXPECT_NEAR(end.x, 4.0, 1e-9);
    Bytes expected;
    expected.newClass("CTavArc", 5).i32(11).f64(1.0).f64(2.0).f64(3.0).f64(0.0).f64(90.0);
    expected.i32(1).i32(1);  // unit, orientation
    // The points are taken from the arc itself and not typed in, because the comparison is byte
    // for byte and rounding in the last digit would break it.
    expected.f64(start.x).f64(start.y).f64(end.x).f64(end.y);
    Attributes(expected);
    ASSERT_EQ(StoreObject(arc), expected.data);

    // A load takes the cached points as they stand, without recomputing.
    Bytes odd;
    odd.newClass("CTavArc", 5).i32(11).f64(1.0).f64(2.0).f64(3.0).f64(0.0).f64(90.0).i32(1).i32(2);
    // These points lie nowhere near the circle, so finding them after the load shows that nothing
    // was derived from the angles.
    odd.f64(100.0).f64(200.0).f64(300.0).f64(400.0);
    Attributes(odd);
    auto loaded = LoadObject<CTavArc>(odd.data);
    ASSERT_TRUE(loaded);
    ExpectAttributes(*loaded, 11);
    EXPECT_EQ(loaded->StartPoint().x, 100.0);
    EXPECT_EQ(loaded->EndPoint().y, 400.0);
    EXPECT_EQ(loaded->GetOrientation(), 2);
    EXPECT_EQ(loaded->GetEndAngle(), 90.0);
}

TEST_F(EntityArchive, PointBytesAndRoundTrip)
{
    CTavPoint point(-4.0, 8.5, 3.0);
    GiveAttributes(point, 21);
    Bytes expected;
    expected.newClass("CTavPoint", 5).i32(21).f64(-4.0).f64(8.5);
    Attributes(expected);
    ASSERT_EQ(StoreObject(point), expected.data);
    auto loaded = LoadObject<CTavPoint>(expected.data);
    ASSERT_TRUE(loaded);
    ExpectAttributes(*loaded, 21);
    EXPECT_EQ(loaded->GetPoint().x, -4.0);
    EXPECT_EQ(loaded->GetPoint().y, 8.5);
    EXPECT_EQ(loaded->GetPoint().z, 0.0);
}

TEST_F(EntityArchive, TextBytesStoreEveryFieldButNoReferenceCount)
{
    CTavText text("Hi", rxyzcoord_record{1.0, 2.0, 0.0}, rxyzcoord_record{3.0, 4.0, 0.0});
    // This also sets a reference count of 2, which the text record leaves out; the loaded text
    // therefore reports 0.
    GiveAttributes(text, 5);
    text.SetFontName("Arial");
    text.SetStyle(2);
    text.SetHeight(6.5);
    text.SetCharSpacing(0.25);
    text.SetSize(20);
    text.SetStyleWord(4);
    text.SetTextColor(0x123456);
    // The angle is stored twice: cut to the whole number 30 among the text fields, and as the
    // exact 30.7 at the very end. Rounding would have given 31.
    text.SetAngle(30.7);
    Bytes expected;
    // Both corner points and the string precede the shared attributes; the font fields follow
    // them.
    expected.newClass("CTavText", 5).i32(5).f64(1.0).f64(2.0).f64(3.0).f64(4.0).str("Hi");
    Attributes(expected, false);
    expected.str("Arial").i32(2).f64(6.5).f64(0.25).i32(20).i32(4).u32(0x123456).i32(30);
    expected.f64(0.0).f64(0.0).f64(30.7);  // upper-left corner (not drawn yet), angle
    ASSERT_EQ(StoreObject(text), expected.data);

    auto loaded = LoadObject<CTavText>(expected.data);
    ASSERT_TRUE(loaded);
    ExpectAttributes(*loaded, 5, 0);
    EXPECT_EQ(loaded->GetText(), "Hi");
    EXPECT_EQ(loaded->GetFontName(), "Arial");
    // Style number 2 is reported by name.
    EXPECT_EQ(loaded->GetStyleName(), "Bold");
    EXPECT_EQ(loaded->GetHeight(), 6.5);
    EXPECT_EQ(loaded->GetSize(), 20);
    EXPECT_EQ(loaded->GetStyleWord(), 4);
    EXPECT_EQ(loaded->GetTextColor(), 0x123456u);
    EXPECT_EQ(loaded->GetAngleWhole(), 30);
    EXPECT_EQ(loaded->GetAngle(), 30.7);
}

// Before schema 5 the deleted and selected flags were stored after the
// geometry (and the reference count).
TEST_F(EntityArchive, OldSchemasCarryTheFlagsAndLackLaterFields)
{
    Bytes line;
    // Schema 4 still has the reference count, here 0, in front of the two flags. Layer, colour,
    // style and width follow as in the current layout.
    line.newClass("CTavLine", 4).i32(3).f64(0.0).f64(0.0).f64(1.0).f64(1.0).i32(0);
    line.i32(1).i32(1);  // deleted, selected
    line.i32(2).u32(0xFF).i32(0).i32(1);
    auto loadedLine = LoadObject<CTavLine>(line.data);
    ASSERT_TRUE(loadedLine);
    EXPECT_EQ(loadedLine->IsDeleted(), 1);
    EXPECT_EQ(loadedLine->IsSelected(), 1);
    EXPECT_EQ(loadedLine->GetLayerId(), 2);

    Bytes text;
    // Schema 1 of a text ends with the shared attributes and has no font fields.
    text.newClass("CTavText", 1).i32(8).f64(1.0).f64(1.0).f64(2.0).f64(2.0).str("old");
    // The two zeros are the deleted and selected flags, as a text has no reference count in front
    // of them.
    text.i32(0).i32(0).i32(3).u32(0xFF).i32(0).i32(1);
    auto loadedText = LoadObject<CTavText>(text.data);
    ASSERT_TRUE(loadedText);
    EXPECT_EQ(loadedText->GetText(), "old");
    // Fields the old record lacks get their defaults. The text colour becomes white and is not
    // taken from the entity colour 0xFF.
    EXPECT_EQ(loadedText->GetFontName(), "Courier New");
    EXPECT_EQ(loadedText->GetStyleName(), "Regular");
    EXPECT_EQ(loadedText->GetHeight(), 4.233);
    EXPECT_EQ(loadedText->GetSize(), 18);
    EXPECT_EQ(loadedText->GetTextColor(), 0xFFFFFFu);
    EXPECT_EQ(loadedText->GetLayerId(), 3);
}

TEST_F(EntityArchive, TruncatedRecordFailsCleanly)
{
    CTavArc arc(2.0, rxyzcoord_record{0.0, 0.0, 0.0});
    std::vector<unsigned char> bytes = StoreObject(arc);
    // The last field is the four-byte line width, so removing three bytes leaves it incomplete.
    // The load has to return null and not an arc with part of its values.
    bytes.resize(bytes.size() - 3);
    platform::Archive ar(bytes);
    EXPECT_EQ(ar.ReadOwnedObject<CTavArc>(), nullptr);
    EXPECT_TRUE(ar.Failed());
}

TEST_F(EntityArchive, ReferenceRecords)
{
    COmittedEntity omitted(42, 7);
    for (unsigned id : {5u, 9u, 12u})
        omitted.AddOmittedId(id);
    Bytes expected;
    // The order is entity id, second word, number of omitted ids, then the ids themselves.
    expected.newClass("COmittedEntity", 1).i32(42).i32(7).i32(3).u32(5).u32(9).u32(12);
    ASSERT_EQ(StoreObject(omitted), expected.data);
    auto loaded = LoadObject<COmittedEntity>(expected.data);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetEntityId(), 42);
    EXPECT_EQ(loaded->GetSecondWord(), 7);
    EXPECT_EQ(loaded->GetOmittedIds(), (std::vector<unsigned>{5, 9, 12}));

    auto clone = loaded->Clone();
    // Clone is called through the loaded reference and has to keep the dynamic type, as the
    // omitted ids would be lost with a plainer one.
    auto* omittedClone = dynamic_cast<COmittedEntity*>(clone.get());
    ASSERT_NE(omittedClone, nullptr);
    EXPECT_EQ(omittedClone->GetOmittedIds(), (std::vector<unsigned>{5, 9, 12}));

    CSelectedEntity selected(17, -1);
    EXPECT_EQ(StoreObject(selected), Bytes().newClass("CSelectedEntity", 1).i32(17).i32(-1).data);
    CEntityNumber number;
    number.SetNumber(99);
    EXPECT_EQ(StoreObject(number), Bytes().newClass("CEntityNumber", 1).i32(99).data);

    // An omitted-id count beyond the data is refused, not trusted.
    Bytes damaged;
    damaged.newClass("COmittedEntity", 1).i32(1).i32(0).i32(1000000).u32(1);
    EXPECT_EQ(LoadObject<COmittedEntity>(damaged.data), nullptr);
}

TEST_F(EntityArchive, PointRecordKeepsOnlyXAndY)
{
    CPointList record;
    record.m_firstPoint = {1.0, 2.0, 3.0};
    record.m_secondPoint = {4.0, 5.0, 6.0};
    record.m_dKey = 7.0;
    record.m_nFirstId = 8;
    record.m_nSecondId = 9;
    Bytes expected;
    // Four doubles are the whole record. The z values, the key and both ids are absent, so the
    // loaded object has 0 for them.
    expected.newClass("CPointList", 1).f64(1.0).f64(2.0).f64(4.0).f64(5.0);
    ASSERT_EQ(StoreObject(record), expected.data);
    auto loaded = LoadObject<CPointList>(expected.data);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_secondPoint.y, 5.0);
    EXPECT_EQ(loaded->m_firstPoint.z, 0.0);
    EXPECT_EQ(loaded->m_dKey, 0.0);
    EXPECT_EQ(loaded->m_nFirstId, 0);
    EXPECT_EQ(loaded->m_nSecondId, 0);
}

// Stands in for the legacy document reader: consumes an old line record.
class FakeLegacyReader : public CLegacyEntityReader {
public:
    // Has to consume exactly one old line: id, four doubles and one more integer. The test checks
    // AtEnd after the load, so reading more or less here would make it fail.
    void ReadOldLine(platform::Archive& ar) override
    {
        oldLineId = ar.ReadInt32();
        for (int i = 0; i < 4; ++i)
            ar.ReadDouble();
        ar.ReadInt32();
        ++calls;
    }
    void ReadOldArc(platform::Archive&) override { ++calls; }
    void ReadOldPoint(platform::Archive&) override { ++calls; }
    void ReadOldText(platform::Archive&) override { ++calls; }
    void ReadOldLayer(platform::Archive&, CLayer&) override { ++calls; }
    // Counts hand-overs of every kind, so a record sent to the wrong method still shows up.
    int calls = 0;
    int oldLineId = 0;
};

// The installed reader is a global pointer. Clearing it in the destructor keeps later tests from
// reaching a reader that lived on this test's stack, and it has to be declared after the reader so
// that it is destroyed first.
struct ReaderScope {
    explicit ReaderScope(CLegacyEntityReader* reader) { SetLegacyEntityReader(reader); }
    ~ReaderScope() { SetLegacyEntityReader(nullptr); }
};

TEST_F(EntityArchive, OldVersionReadsGoToTheLegacyReaderOnlyWhileTheReadLasts)
{
    FakeLegacyReader reader;
    ReaderScope installed(&reader);
    Bytes old;
    // The record carries the current schema number 5, so it is the old-version flag and not the
    // schema that sends it to the legacy reader. It stops after a single integer where the current
    // layout has five.
    old.newClass("CTavLine", 5).i32(44).f64(1.0).f64(2.0).f64(3.0).f64(4.0).i32(0);
    {
        // Raises the old-version flag until the end of the block.
        COldVersionReadScope oldRead;
        EXPECT_EQ(GetOldVersionFlag(), 1);
        platform::Archive in(old.data);
        auto line = in.ReadOwnedObject<CTavLine>();
        ASSERT_TRUE(line);
        EXPECT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(reader.oldLineId, 44);
        EXPECT_EQ(line->GetId(), 0);  // the object that handed over stays empty

        // Storing never consults the flag: a save in the middle writes the current layout.
        CTavLine current(1.0, 2.0, 3.0, 4.0);
        current.SetId(3);
        Bytes expected;
        expected.newClass("CTavLine", 5).i32(3).f64(1.0).f64(2.0).f64(3.0).f64(4.0).i32(0);
        expected.i32(0).u32(0xFFFFFF).i32(0).i32(1);
        EXPECT_EQ(StoreObject(current), expected.data);

        // References read their old layout: second word first.
        platform::Archive ref(Bytes().newClass("CSelectedEntity", 1).i32(6).i32(31).data);
        auto selected = ref.ReadOwnedObject<CSelectedEntity>();
        ASSERT_TRUE(selected);
        // The current layout puts the entity id first, so the same two integers would otherwise
        // come out exchanged.
        EXPECT_EQ(selected->GetSecondWord(), 6);
        EXPECT_EQ(selected->GetEntityId(), 31);
    }
    // The flag went with the read.
    EXPECT_EQ(GetOldVersionFlag(), 0);
    EXPECT_EQ(reader.calls, 1);
    // Afterwards the same bytes are read as a current record (and are too short for one).
    EXPECT_EQ(LoadObject<CTavLine>(old.data), nullptr);
    // The failed load went through the current path and did not reach the reader again.
    EXPECT_EQ(reader.calls, 1);
}

TEST_F(EntityArchive, OldVersionReadWithoutAReaderFails)
{
    COldVersionReadScope oldRead;
    // The bytes form a complete current point record, so the failure comes from the raised flag
    // with no reader installed and not from missing data.
    platform::Archive in(Bytes().newClass("CTavPoint", 5).i32(1).f64(0).f64(0).i32(0).i32(3)
                             .u32(0).i32(0).i32(1).data);
    in.ReadOwnedObject<CTavPoint>();
    EXPECT_TRUE(in.Failed());
}

}  // namespace entarchive_test
