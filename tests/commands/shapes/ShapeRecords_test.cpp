/*
 * Pins down the stored form of each shape, byte for byte. A test sets up a shape, writes the
 * record it expects into an archive by hand and compares that with what the shape writes, then
 * reads the bytes back. Attributes and Head form a pair: the first sets the common values on the
 * shape, the second writes the same values to the archive. The old records go another way: in
 * legacy mode the object being read is only a receiver, and the finished shape is appended to a
 * target list. The last test builds an object header with an earlier schema number by hand.
 */
#include <gtest/gtest.h>

#include "geometry/objects/shapes/Circle.h"
#include "geometry/objects/shapes/CircRing.h"
#include "geometry/objects/shapes/Clamp.h"
#include "geometry/objects/shapes/Groove.h"
#include "geometry/objects/shapes/LegacyShapes.h"
#include "geometry/objects/shapes/Polygon.h"
#include "geometry/objects/shapes/Rect.h"
#include "geometry/objects/shapes/RectRing.h"
#include "geometry/objects/shapes/RegisterShapeClasses.h"
#include "commands/shapes/ShapesTestSupport.h"
#include "geometry/objects/shapes/Slot.h"
#include "geometry/objects/shapes/Track.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include <functional>

namespace detail_shapeRecordsTest {

// Entity attributes every record carries in its own order.
void Attributes(CShapeBase& shape)
{
    // These six values are the ones Head writes, in the same order, and the slot and the circle
    // repeat some of them in their own lambdas. Change them together.
    shape.SetId(7);
    shape.SetRefCount(2);
    shape.SetLayerId(3);
    shape.SetColor(0x00FF00);
    shape.SetLineStyle(1);
    shape.SetLineWidth(2);
}

// The record a shape writes: its boundary list as the list writes itself,
// then the fields the test writes in the documented order.
std::vector<unsigned char> Expected(CShapeBase& shape,
                                    const std::function<void(platform::Archive&)>& fields)
{
    platform::Archive ar;
    // The boundary bytes come from the list itself. The comparison therefore checks where the list
    // stands in the record, not how its members are written.
    shape.GetBoundary().Serialize(ar);
    fields(ar);
    return ar.GetBuffer();
}

std::vector<unsigned char> Stored(CShapeBase& shape)
{
    // A new archive for each call, so nothing written earlier can influence the bytes.
    platform::Archive ar;
    shape.Serialize(ar);
    return ar.GetBuffer();
}

void Head(platform::Archive& ar)
{
    // The order is id, reference count, layer, colour, line style, line width. The type of each
    // literal matters, because 7 is written as an int and 40.0 as a double; a double without its
    // decimal point would change the record. The slot and the circle have other orders and do not
    // use this.
    ar << 7 << 2 << 3 << 0x00FF00 << 1 << 2;
}

template <class T>
std::unique_ptr<T> Loaded(const std::vector<unsigned char>& bytes)
{
    platform::Archive in(bytes);
    auto shape = std::make_unique<T>();
    shape->Serialize(in);
    // Ok catches a reader that asks for more than the record holds, AtEnd one that leaves bytes
    // unread. Both are needed to show that reader and record agree in length.
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    return shape;
}

}  // namespace detail_shapeRecordsTest

class ShapeRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Boundary members and shapes are created by class name while reading, so the registration
        // has to come before any test body.
        RegisterEntityClasses();
        RegisterShapeClasses();
    }
};

TEST_F(ShapeRecordTest, RectangleAndClampRecordsAreByteExactAndReadBack)
{
    namespace d = detail_shapeRecordsTest;
    CFixtureClamp clamp;
    clamp.SetParameters(50.0, 20.0, 10.0, -5.0, 90.0, {1.5, 2.5, 0});
    clamp.BuildProfile(20118, 0xFFFFFF);
    d::Attributes(clamp);
    const auto expected = d::Expected(clamp, [](platform::Archive& ar) {
        d::Head(ar);
        // The order differs from SetParameters: the kind comes first, a corner radius of 0 follows
        // the two sizes, and height and bottom go last. The point stands there twice, because a
        // clamp is defined by its centre and both of its points are then the same.
        ar << 1 << 50.0 << 20.0 << 0.0 << 90.0 << 1.5 << 2.5 << 1.5 << 2.5 << 10.0 << -5.0;
    });
    ASSERT_EQ(d::Stored(clamp), expected);
    auto back = d::Loaded<CFixtureClamp>(expected);
    double l, w, h, z, a;
    rxyzcoord_record c{};
    back->GetParameters(l, w, h, z, a, c);
    // Gathering the values in one vector gives a single comparison that prints all of them when it
    // fails.
    EXPECT_EQ(std::vector<double>({l, w, h, z, a, c.x, c.y}),
              std::vector<double>({50, 20, 10, -5, 90, 1.5, 2.5}));
    EXPECT_EQ(Members(*back), Members(clamp));
    EXPECT_EQ(back->GetColor(), 0x00FF00u);
    EXPECT_EQ(back->GetRefCount(), 2);
}

TEST_F(ShapeRecordTest, EachShapeRecordIsByteExact)
{
    namespace d = detail_shapeRecordsTest;
    // The lambda writes the fields after the boundary list. It runs later, in the loop at the end,
    // so it must not refer to locals of the block that made it.
    struct Case {
        std::unique_ptr<CShapeBase> shape;
        std::function<void(platform::Archive&)> fields;
    };
    std::vector<Case> cases;
    {
        auto s = std::make_unique<CTavSlot>(40.0, 10.0, rxyzcoord_record{1, 2, 0}, 30.0);
        s->BuildProfile(20023, 0);
        cases.push_back({std::move(s), [](platform::Archive& ar) {
                             // The slot splits the common values: only the id comes before its
                             // sizes, angle and centre, and the other five follow them.
                             ar << 7 << 40.0 << 10.0 << 30.0 << 1.0 << 2.0 << 2 << 3 << 0x00FF00
                                << 1 << 2;
                         }});
    }
    {
        auto t = std::make_unique<CTavTrack>();
        t->SetParameters(40.0, 10.0, 15.0, {1, 2, 0});
        t->BuildProfile(20039, 0);
        cases.push_back({std::move(t), [](platform::Archive& ar) {
                             d::Head(ar);
                             // Length, arc radius, angle, then the centre.
                             ar << 40.0 << 10.0 << 15.0 << 1.0 << 2.0;
                         }});
    }
    {
        auto p = std::make_unique<CTavPolygon>();
        p->SetBySideLength(6, 1.0, 0.0, 10.0, {1, 2, 0});
        p->SetDefinitionMode(0);
        p->BuildProfile(20038, 0);
        int n;
        double r, a, dia;
        // The record holds the outer diameter too. It is taken from the shape because it is
        // computed from the side length: 10 with six sides gives about 20, and a literal 20.0
        // might differ in the last bits and fail the byte comparison.
        p->GetByOuterDiameter(n, r, a, dia);
        // The diameter is captured by value, since the local is gone by the time the lambda runs.
        cases.push_back({std::move(p), [dia](platform::Archive& ar) {
                             d::Head(ar);
                             // Side count, side length, corner radius, angle, outer diameter,
                             // centre and last the definition mode.
                             ar << 6 << 10.0 << 1.0 << 0.0 << dia << 1.0 << 2.0 << 0;
                         }});
    }
    {
        auto r = std::make_unique<CTavCircularRing>();
        r->SetParameters(10.0, 2.0, {1, 2, 0});
        r->BuildProfile(20044, 0);
        cases.push_back({std::move(r), [](platform::Archive& ar) {
                             d::Head(ar);
                             ar << 10.0 << 2.0 << 1.0 << 2.0;
                         }});
    }
    {
        auto r = std::make_unique<CTavRectRing>();
        r->SetParameters(20.0, 10.0, 2.0, 30.0, {1, 2, 0});
        r->BuildProfile(20043, 0);
        cases.push_back({std::move(r), [](platform::Archive& ar) {
                             d::Head(ar);
                             ar << 20.0 << 10.0 << 2.0 << 30.0 << 1.0 << 2.0;
                         }});
    }
    {
        auto g = std::make_unique<CTavGroove>();
        g->SetStartPoint({10, 5, 0});
        g->SetGrooveType(1);
        g->SetDimensions(2.0, 3.0, 10.0, 0.5, 0.25);
        g->SetCornerKinds(0, 1);
        g->SetProfileOption(1);
        g->BuildProfile(20263, 0);
        cases.push_back({std::move(g), [](platform::Archive& ar) {
                             d::Head(ar);
                             // The groove starts with its start point and type, then come depth,
                             // width, side angle, top and base size, and the two corner kinds.
                             ar << 10.0 << 5.0 << 1 << 2.0 << 3.0 << 10.0 << 0.5 << 0.25 << 0
                                << 1;
                         }});
    }
    {
        auto r = std::make_unique<CTavRectangle>();
        r->SetParameters(100.0, 40.0, 5.0, 0.0, {1, 2, 0}, 20142);
        r->BuildProfile(20142, 0);
        cases.push_back({std::move(r), [](platform::Archive& ar) {
                             d::Head(ar);
                             // Kind 2 stores the corner and then the centre: from corner (1, 2)
                             // half of 100 by 40 leads to (51, 22).
                             ar << 2 << 100.0 << 40.0 << 5.0 << 0.0 << 1.0 << 2.0 << 51.0 << 22.0;
                         }});
    }
    for (Case& c : cases) {
        d::Attributes(*c.shape);
        // Names the class in each failure, as all cases go through the same checks.
        SCOPED_TRACE(c.shape->GetRuntimeClassName());
        const auto expected = d::Expected(*c.shape, c.fields);
        EXPECT_EQ(d::Stored(*c.shape), expected);
        // Read back into a fresh object of the class and stored again: the same bytes.
        platform::Archive in(expected);
        // Creating by name also proves that the class is registered. The unique_ptr takes over the
        // object the registry returns.
        auto fresh = std::unique_ptr<platform::Object>(
            platform::ClassRegistry::Global().Create(c.shape->GetRuntimeClassName()));
        ASSERT_TRUE(fresh);
        fresh->Serialize(in);
        EXPECT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(d::Stored(static_cast<CShapeBase&>(*dynamic_cast<CTavEntity*>(fresh.get()))),
                  expected);
    }
}

TEST_F(ShapeRecordTest, CircleRecordKeepsOnlyIdDiameterCentreAndReferenceCount)
{
    namespace d = detail_shapeRecordsTest;
    CTavCircle circle(20.0, {3, 4, 0});
    circle.AddCircleArc();
    circle.SetId(9);
    circle.SetRefCount(1);
    const auto expected = d::Expected(circle, [](platform::Archive& ar) {
        // No layer, colour or line values are in this record, so they are lost on storing. The
        // reference count comes last here and not after the id.
        ar << 9 << 20.0 << 3.0 << 4.0 << 1;
    });
    EXPECT_EQ(d::Stored(circle), expected);
    auto back = d::Loaded<CTavCircle>(expected);
    EXPECT_TRUE(*back == circle);
}

// ---- old records -------------------------------------------------------------------

class LegacyShapeTest : public ShapeRecordTest {
protected:
    // An old record: one old line in the object list, then the fields.
    std::vector<unsigned char> OldRecord(const std::function<void(platform::Archive&)>& fields)
    {
        platform::Archive ar;
        CTavLine line({0, 0, 0}, {10, 0, 0});
        // Writes by hand what a list with one member looks like: the count, then the object.
        ar.WriteCount(1);
        ar.WriteObject(&line);
        fields(ar);
        return ar.GetBuffer();
    }

    template <class T>
    T* ReadOld(const std::vector<unsigned char>& bytes)
    {
        platform::Archive in(bytes);
        // Both settings are needed: the mode selects the old layout, and the target is the list
        // that receives the converted shape.
        in.SetLegacyMode(1);
        in.SetLegacyTarget(&target);
        T receiver;
        receiver.Serialize(in);
        EXPECT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(in.GetLegacyTarget(), &target);
        // The receiver stays empty, because the members went to the new shape in the target list.
        EXPECT_EQ(receiver.GetBoundary().GetCount(), 0);
        // Gives the entity added last, or null if the list is empty or that entity is of another
        // class. The target list owns it.
        return target.Entities().empty() ? nullptr
                                         : dynamic_cast<T*>(target.Entities().back().get());
    }

    // Collects the shapes of a whole test, so its count grows with each old record read.
    CEntityList target;
};

TEST_F(LegacyShapeTest, OldTrackPolygonRingAndClampBecomeCurrentShapesInTheTargetList)
{
    auto* track = ReadOld<CTavTrack>(OldRecord([](platform::Archive& ar) {
        ar << 11 << 40.0 << 10.0 << 0.0 << 1.0 << 2.0 << 5;
    }));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetId(), 11);
    // The record ends in 5, but that number does not become the reference count of the track.
    EXPECT_EQ(track->GetRefCount(), 0);
    // The boundary is the one stored line. It is not rebuilt from the sizes, which would have
    // given four members.
    EXPECT_EQ(Members(*track), std::vector<std::string>{"(0, 0)-(10, 0)"});

    auto* polygon = ReadOld<CTavPolygon>(OldRecord([](platform::Archive& ar) {
        ar << 12 << 10.0 << 6 << 20.0 << 0.0 << 0.0 << 1 << 1.0 << 2.0 << 4;
    }));
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetDefinitionMode(), 0);

    auto* ring = ReadOld<CTavRectRing>(OldRecord([](platform::Archive& ar) {
        ar << 13 << 20.0 << 10.0 << 2.0 << 30.0 << 1.0 << 2.0 << 4;
    }));
    ASSERT_NE(ring, nullptr);
    double l, b, w, a;
    ring->GetParameters(l, b, w, a);
    EXPECT_DOUBLE_EQ(a, 30.0);

    auto* clamp = ReadOld<CFixtureClamp>(OldRecord([](platform::Archive& ar) {
        ar << 14 << 50.0 << 20.0 << 0.0 << 90.0 << 1.0 << 2.0 << 0 << 10.0 << -5.0;
    }));
    ASSERT_NE(clamp, nullptr);
    // The old record goes straight from the id to the sizes, and the clamp comes out as kind 1, by
    // centre.
    EXPECT_EQ(clamp->GetDefinitionKind(), 1);
    EXPECT_DOUBLE_EQ(clamp->GetBottomZ(), -5.0);

    // An old groove record describes a slot.
    platform::Archive in(OldRecord([](platform::Archive& ar) {
        ar << 15 << 40.0 << 10.0 << 0.0 << 1.0 << 2.0 << 4;
    }));
    // ReadOld would cast the result to the class of the receiver. Here a groove receives but a
    // slot is made, so the archive is set up by hand.
    in.SetLegacyMode(1);
    in.SetLegacyTarget(&target);
    CTavGroove groove;
    groove.Serialize(in);
    ASSERT_NE(dynamic_cast<CTavSlot*>(target.Entities().back().get()), nullptr);
    EXPECT_TRUE(in.AtEnd());
    // Unlike the track above, this shape does take the last number of its record as the reference
    // count.
    EXPECT_EQ(target.Entities().back()->GetRefCount(), 4);
    // Four shapes came through ReadOld and the slot is the fifth.
    EXPECT_EQ(target.GetCount(), 5);
}

TEST_F(LegacyShapeTest, WithoutTheOldModeTheCurrentRecordIsRead)
{
    CTavTrack track;
    track.SetParameters(40.0, 10.0, 0.0, {});
    track.BuildProfile(20039, 0);
    platform::Archive out;
    track.Serialize(out);
    platform::Archive in(out.GetBuffer());
    // A target alone must not switch to the old layout. The shape is read into the object itself,
    // with its four members, and the list stays empty.
    in.SetLegacyTarget(&target);  // mode 0
    CTavTrack back;
    back.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.GetBoundary().GetCount(), 4);
    EXPECT_EQ(target.GetCount(), 0);
}

TEST_F(ShapeRecordTest, RecordsBeforeSchemaFiveCarryTheDeletedAndSelectedFlags)
{
    platform::Archive out;
    const std::string name = "CTavTrack";
    // A header as ReadObject expects it for a class met for the first time: the marker 0xFFFF, the
    // schema number 4, the name length 9 and the name, with each number in 16 bits.
    out.WriteUInt16(0xFFFF);
    out.WriteUInt16(4);
    out.WriteUInt16(static_cast<std::uint16_t>(name.size()));
    out.Write(name.data(), name.size());
    CEntityList empty;
    // An empty list stands in the place of the boundary, so the fields follow at once.
    empty.Serialize(out);
    // After id 21 and reference count 3 come the two flags, deleted 0 and selected 1, and only
    // then layer, colour, line style and width. Read in the current order, the deleted flag would
    // be taken for the layer and all that follows would shift.
    out << 21 << 3 << 0 << 1 << 2 << 0x0000FF << 0 << 1 << 40.0 << 10.0 << 15.0 << 1.0 << 2.0;
    platform::Archive in(out.GetBuffer());
    auto* track = dynamic_cast<CTavTrack*>(in.ReadObject());
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(track->GetId(), 21);
    EXPECT_EQ(track->GetRefCount(), 3);
    EXPECT_EQ(track->IsSelected(), 1);
    EXPECT_EQ(track->GetLayerId(), 2);
    double length, radius, angle;
    rxyzcoord_record centre{};
    track->GetParameters(length, radius, angle, centre);
    EXPECT_DOUBLE_EQ(angle, 15.0);
    EXPECT_DOUBLE_EQ(centre.y, 2.0);
    // The schema number is back at 0 after the read, so it does not linger on the object.
    EXPECT_EQ(track->GetLoadingSchema(), 0u);
}
