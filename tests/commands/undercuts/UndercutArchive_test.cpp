// The undercut record byte for byte, older schemas, the fields a record does
// not carry, construction, clones and the drawing's questions.
#include <gtest/gtest.h>

#include "geometry/objects/undercuts/CTavUndercut.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "geometry/EntityTestSupport.h"
#include "platform/base/Archive.h"

namespace undercutarchive_test {

using enttest::Bytes;

// Records start with a class name, so the classes are registered before a test loads one.
class UndercutArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEntityClasses();
        RegisterContourClasses();
        RegisterUndercutClasses();
    }
};

// The bytes of an empty member list, as the list writes them.
std::vector<unsigned char> EmptyMemberList()
{
    // Taken from a real list, so the expected records follow the list's own format instead of
    // repeating it here.
    CEntityList list;
    platform::Archive ar;
    list.Serialize(ar);
    return ar.GetBuffer();
}

// Gives the base fields the values Head writes. The reference point's z of 3.5 and the modify flag
// of 1 are extra: the record has no place for them, and a loaded object must show 0 for both.
template <class T>
void Fill(T& u)
{
    u.SetId(42);
    u.SetRefCount(3);
    u.SetLayerId(2);
    u.SetColor(0x00FF00);
    u.SetLineStyle(1);
    u.SetLineWidth(2);
    u.SetEntityIds(7, 8, 9);
    u.SetDialogState(1);
    u.SetLinkFields(1, 2);
    u.SetReferencePoint({1.5, 2.5, 3.5});
    u.SetModifyFlag(1);
}

// Class record, members, then the fields of the undercut base.
Bytes Head(const char* className, std::uint16_t schema, int quadrant, int orientation)
{
    Bytes b;
    b.newClass(className, schema);
    const std::vector<unsigned char> members = EmptyMemberList();
    b.data.insert(b.data.end(), members.begin(), members.end());
    // In order: id, reference count, layer, colour, line style and width; the three entity ids;
    // dialog state, quadrant and orientation; the two link fields; x and y of the reference point.
    // These must match Fill, while quadrant and orientation follow from the object's constructor
    // argument.
    b.i32(42).i32(3).i32(2).u32(0x00FF00).i32(1).i32(2);
    b.i32(7).i32(8).i32(9);
    b.i32(1).i32(quadrant).i32(orientation);
    b.i32(1).i32(2);
    b.f64(1.5).f64(2.5);
    return b;
}

TEST_F(UndercutArchive, ShoulderRecordBytesAndRoundTrip)
{
    CTavUndercutTypeA1 u(2);
    Fill(u);
    const double p[6] = {20, 1, 2, 45, 3, 34};
    u.SetParameters(p, 6);
    // Quadrant 2 goes with orientation 102; the tests below pair 0 with 101 and 1 with 103.
    Bytes expected = Head("CTavUndercutTypeA1", 5, 2, 102);
    for (double v : p)
        expected.f64(v);
    ASSERT_EQ(enttest::StoreObject(u), expected.data);
    auto loaded = enttest::LoadObject<CTavUndercutTypeA1>(expected.data);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetId(), 42);
    EXPECT_EQ(loaded->GetRefCount(), 3);
    EXPECT_EQ(loaded->GetQuadrant(), 2);
    EXPECT_EQ(loaded->GetUndercutOrientation(), 102);
    EXPECT_EQ(loaded->GetLinkId(3), 9);
    EXPECT_EQ(loaded->GetDialogState(), 1);
    EXPECT_EQ(loaded->GetReferencePoint().x, 1.5);
    EXPECT_EQ(loaded->GetReferencePoint().z, 0.0);
    EXPECT_EQ(loaded->GetModifyFlag(), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(loaded->Parameter(i), p[i]);
}

TEST_F(UndercutArchive, UnarchivedParametersComeBackZero)
{
    // S3 does not store L1, S9 not D2: the loaded object has 0 there,
    // whatever it held.
    CTavUndercutTypeA3 s3(0);
    const double p3[5] = {5, 2, 45, 3, 34};
    s3.SetParameters(p3, 5);
    Bytes expected = Head("CTavUndercutTypeA3", 5, 0, 101);
    // Four values for five parameters: the leading 5 is left out, so index 0 loads as 0 and index
    // 1 as 2.
    expected.f64(2).f64(45).f64(3).f64(34);
    Fill(s3);
    ASSERT_EQ(enttest::StoreObject(s3), expected.data);
    auto loaded = enttest::LoadObject<CTavUndercutTypeA3>(expected.data);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Parameter(0), 0.0);
    EXPECT_EQ(loaded->Parameter(1), 2.0);

    CTavUndercutTypeA9 s9(0);
    const double p9[5] = {4, 1, 3, 8, 7};
    s9.SetParameters(p9, 5);
    auto back = enttest::LoadObject<CTavUndercutTypeA9>(enttest::StoreObject(s9));
    ASSERT_TRUE(back);
    // Here the gap is at the end: 8 at index 3 survives, 7 at index 4 does not.
    EXPECT_EQ(back->Parameter(3), 8.0);
    EXPECT_EQ(back->Parameter(4), 0.0);
}

TEST_F(UndercutArchive, S4KeepsL2UnderSchema6AndReadsSchema5)
{
    CTavUndercutTypeA4 u(1);
    Fill(u);
    const double p[4] = {10, 21, 10, 30};
    u.SetParameters(p, 4);
    Bytes six = Head("CTavUndercutTypeA4", 6, 1, 103);
    // Parameter 0 is written last: 21, 10, 30 and then the 10. The parameters of a schema 5 record
    // are therefore the same without the final number, and the remaining values keep their places.
    six.f64(21).f64(10).f64(30).f64(10);
    ASSERT_EQ(enttest::StoreObject(u), six.data);
    auto loaded = enttest::LoadObject<CTavUndercutTypeA4>(six.data);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Parameter(0), 10.0);
    // A schema 5 record has no L2.
    Bytes five = Head("CTavUndercutTypeA4", 5, 1, 103);
    five.f64(21).f64(10).f64(30);
    auto old = enttest::LoadObject<CTavUndercutTypeA4>(five.data);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Parameter(0), 0.0);
    EXPECT_EQ(old->Parameter(1), 21.0);
}

TEST_F(UndercutArchive, Schema4CarriesTheDeletedAndSelectedFlags)
{
    Bytes b;
    b.newClass("CTavUndercutTypeB3", 4);
    const std::vector<unsigned char> members = EmptyMemberList();
    b.data.insert(b.data.end(), members.begin(), members.end());
    // The two 1s after the reference count are the flags, which the schema 5 records above do not
    // have. A reader that took no account of them would read the layer as 1 and shift what
    // follows, which the checks for layer 2 and parameter 5 would catch.
    b.i32(42).i32(3).i32(1).i32(1).i32(2).u32(0x00FF00).i32(1).i32(2);
    b.i32(7).i32(8).i32(9).i32(0).i32(-1).i32(0).i32(1).i32(1).f64(1.5).f64(2.5);
    b.f64(5).f64(2).f64(30);
    auto loaded = enttest::LoadObject<CTavUndercutTypeB3>(b.data);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetLayerId(), 2);
    EXPECT_EQ(loaded->Parameter(0), 5.0);
    EXPECT_EQ(loaded->GetUndercutKind(), 2);
}

TEST_F(UndercutArchive, FactoryTypesAndClones)
{
    // No type has button 1234, so the factory returns an empty pointer.
    EXPECT_FALSE(CreateUndercut(1234, 0));
    for (int i = 0; i < 15; ++i) {
        const UndercutTypeInfo& info = GetUndercutTypeInfo(i);
        // Kind 1 types take a quadrant; the others are created with -1 and must report orientation
        // 0.
        auto u = CreateUndercut(info.button, info.kind == 1 ? 2 : -1);
        ASSERT_TRUE(u);
        EXPECT_STREQ(u->GetRuntimeClassName(), info.className);
        EXPECT_EQ(u->GetType(), ENTITY_UNDERCUT);
        EXPECT_EQ(u->GetUndercutKind(), info.kind);
        EXPECT_EQ(u->GetDialogState(), 0);
        int first = -5, second = -5;
        u->GetLinkFields(first, second);
        EXPECT_EQ(first, info.kind == 2 ? 1 : 0);
        EXPECT_EQ(u->GetUndercutOrientation(), info.kind == 1 ? 102 : 0);
        for (int k = 0; k < info.count; ++k)
            EXPECT_EQ(u->Parameter(k), 0.0);
    }
    auto d4 = CreateUndercut(6458, -1);
    d4->SetLayerId(2);
    EXPECT_EQ(d4->GetNameStringId(), 25817u);
    auto s1 = CreateUndercut(6444, 0);
    s1->SetLayerId(2);
    EXPECT_EQ(s1->GetNameStringId(), 25028u);
    const double p[6] = {20, 2, 3, 45, 3, 34};
    s1->SetParameters(p, 6);
    // One member line, so the clone check shows that members are copied along with the parameters.
    s1->AppendLineFromPoints({0, 0, 0}, {1, 1, 0});
    s1->SetEntityIds(4, 5, 6);
    auto clone = s1->Clone();
    auto* c = dynamic_cast<CTavUndercut*>(clone.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Parameter(1), 2.0);
    EXPECT_EQ(c->Parameter(2), 3.0);
    EXPECT_EQ(c->GetMemberCount(), 1);
    EXPECT_EQ(c->GetFirstEntityId(), 0);  // ids are not copied
}

}  // namespace undercutarchive_test
