/*
 * Turns shape records of old documents into current shape objects during a load. Each reader first
 * lets ReadOldMembers fill the new shape's boundary, then reads the numbers of the record in their
 * stored order, sets them on the shape and gives it to Append. The archive carries the shared
 * state: its legacy target is the shape's boundary while members are read, and must be the
 * receiving list again by the time Append looks it up. CTavRect and CTavCircRing go through the
 * same steps from their own Serialize, after a check that an old read is running.
 */
#include "geometry/objects/shapes/LegacyShapes.h"

#include <memory>
#include <vector>

#include "geometry/objects/shapes/Circle.h"
#include "geometry/objects/shapes/CircRing.h"
#include "geometry/objects/shapes/Rect.h"
#include "geometry/objects/shapes/Clamp.h"
#include "geometry/objects/shapes/Polygon.h"
#include "geometry/objects/shapes/RectRing.h"
#include "geometry/objects/shapes/Slot.h"
#include "geometry/objects/shapes/Track.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/ClassRegistry.h"

namespace detail_legacyShapes {

// Reads the old object list with the archive's target pointed at the new
// shape's boundary: old lines and arcs append their current forms there
// themselves, and the empty objects the archive made for them go with the
// archive. A member stored in its current form appends nothing: a copy of
// it is taken. The target is restored.
void ReadOldMembers(platform::Archive& ar, CShapeBase& shape)
{
    platform::Object* previous = ar.GetLegacyTarget();
    CEntityList& boundary = shape.GetBoundary();
    ar.SetLegacyTarget(&boundary);
    // The count is read once; a failed archive ends the loop early, and control still reaches the
    // line that restores the target.
    for (std::uint32_t n = ar.ReadCount(); n > 0 && ar.Ok(); --n) {
        // The count is taken anew for each object, because growth during ReadObject is the sign
        // that the object appended its own current form. Cloning it as well would put the same
        // line or arc in the boundary twice.
        const int before = boundary.GetCount();
        auto* entity = dynamic_cast<CTavEntity*>(ar.ReadObject());
        if (boundary.GetCount() != before || entity == nullptr ||
            (entity->GetType() != ENTITY_LINE && entity->GetType() != ENTITY_ARC))
            continue;
        auto member = entity->Clone();
        // The copy takes the boundary's next free id and the counter moves on: with a next id of 5
        // the member becomes 5 and the counter 6. This has to happen before Append, which takes
        // over the pointer.
        member->SetId(static_cast<int>(boundary.GetNextId()));
        boundary.SetNextId(boundary.GetNextId() + 1);
        boundary.Append(std::move(member));
    }
    // Without this the reader's own Append would find the shape's boundary as the target and put
    // the shape into itself instead of the receiving list.
    ar.SetLegacyTarget(previous);
}

void Append(platform::Archive& ar, std::unique_ptr<CShapeBase> shape)
{
    // The readers do not test the archive after their extractions; this is the one check. If a
    // read failed, or the target is null or no CEntityList, the shape is destroyed when the
    // pointer goes out of scope.
    auto* target = dynamic_cast<CEntityList*>(ar.GetLegacyTarget());
    if (ar.Ok() && target != nullptr)
        target->Append(std::move(shape));
}

}  // namespace detail_legacyShapes

bool IsLegacyShapeRead(const platform::Archive& ar)
{
    // A storing archive gives false whatever its mode, so saving takes the current path.
    return ar.IsLoading() && ar.GetLegacyMode() == 1;
}

void LegacyReadTrack(platform::Archive& ar)
{
    auto track = std::make_unique<CTavTrack>();
    detail_legacyShapes::ReadOldMembers(ar, *track);
    int id = 0, refCount = 0;
    double length = 0, radius = 0, angle = 0, x = 0, y = 0;
    ar >> id >> length >> radius >> angle >> x >> y >> refCount;
    track->SetId(id);
    // The old record has only x and y for the point, so z is set to 0 here and in the other
    // readers.
    track->SetParameters(length, radius, angle, rxyzcoord_record{x, y, 0.0});
    // The stored count is read only to keep the stream position right, and the track starts at 0.
    // The polygon and rectangular ring do the same, while the groove, circle, CTavRect and
    // CTavCircRing readers keep the stored count.
    track->SetRefCount(0);
    detail_legacyShapes::Append(ar, std::move(track));
}

void LegacyReadPolygon(platform::Archive& ar)
{
    auto polygon = std::make_unique<CTavPolygon>();
    detail_legacyShapes::ReadOldMembers(ar, *polygon);
    int id = 0, sides = 0, sizeFlag = 0, refCount = 0;
    double side = 0, diameter = 0, radius = 0, angle = 0, x = 0, y = 0;
    ar >> id >> side >> sides >> diameter >> radius >> angle >> sizeFlag >> x >> y >> refCount;
    polygon->SetId(id);
    // The record holds both the side length and the diameter, so the fields are set directly and
    // neither value is worked out from the other.
    polygon->m_nSides = sides;
    polygon->m_dSide = side;
    polygon->m_dRadius = radius;
    polygon->m_dAngle = angle;
    polygon->m_dDiameter = diameter;
    polygon->m_centre = rxyzcoord_record{x, y, 0.0};
    // Size flag 1: the polygon is defined by its side length.
    polygon->SetDefinitionMode(sizeFlag == 1 ? 0 : 1);
    polygon->SetRefCount(0);
    detail_legacyShapes::Append(ar, std::move(polygon));
}

void LegacyReadGroove(platform::Archive& ar)
{
    auto slot = std::make_unique<CTavSlot>();
    detail_legacyShapes::ReadOldMembers(ar, *slot);
    int id = 0, refCount = 0;
    double length = 0, breadth = 0, angle = 0, x = 0, y = 0;
    ar >> id >> length >> breadth >> angle >> x >> y >> refCount;
    slot->SetId(id);
    slot->SetParameters(length, breadth, angle, rxyzcoord_record{x, y, 0.0});
    slot->SetRefCount(refCount);
    detail_legacyShapes::Append(ar, std::move(slot));
}

void LegacyReadRectRing(platform::Archive& ar)
{
    auto ring = std::make_unique<CTavRectRing>();
    detail_legacyShapes::ReadOldMembers(ar, *ring);
    int id = 0, refCount = 0;
    double length = 0, breadth = 0, width = 0, angle = 0, x = 0, y = 0;
    ar >> id >> length >> breadth >> width >> angle >> x >> y >> refCount;
    ring->SetId(id);
    ring->SetParameters(length, breadth, width, angle, rxyzcoord_record{x, y, 0.0});
    ring->SetRefCount(0);
    detail_legacyShapes::Append(ar, std::move(ring));
}

void LegacyReadClamp(platform::Archive& ar)
{
    auto clamp = std::make_unique<CFixtureClamp>();
    detail_legacyShapes::ReadOldMembers(ar, *clamp);
    int id = 0, skipped = 0;
    double size[4] = {}, x = 0, y = 0, height = 0, bottom = 0;
    // The four sizes are length, breadth, radius and angle, in the order SetParameters takes them.
    // The integer after y is dropped, but must be read for height and bottom to come from the
    // right place.
    ar >> id >> size[0] >> size[1] >> size[2] >> size[3] >> x >> y >> skipped >> height >> bottom;
    clamp->SetId(id);
    // Kind argument 1 is no command: the definition kind keeps its default.
    clamp->CTavRectangle::SetParameters(size[0], size[1], size[2], size[3], rxyzcoord_record{x, y, 0.0}, 1);
    clamp->m_dHeight = height;
    clamp->m_dBottomZ = bottom;
    detail_legacyShapes::Append(ar, std::move(clamp));
}

void LegacyReadCircle(platform::Archive& ar)
{
    auto circle = std::make_unique<CTavCircle>();
    detail_legacyShapes::ReadOldMembers(ar, *circle);
    int id = 0, refCount = 0;
    double diameter = 0, x = 0, y = 0;
    ar >> id >> diameter >> x >> y >> refCount;
    circle->SetId(id);
    circle->m_dDiameter = diameter;
    circle->m_centre = rxyzcoord_record{x, y, 0.0};
    circle->SetRefCount(refCount);
    detail_legacyShapes::Append(ar, std::move(circle));
}

TAVO_IMPLEMENT_SERIAL_NAMED(CTavRect, "CTavRect", platform::VERSIONABLE_SCHEMA | 1)
TAVO_IMPLEMENT_SERIAL_NAMED(CTavCircRing, "CTavCircRing", platform::VERSIONABLE_SCHEMA | 1)

namespace detail_legacyShapes {

// The old-only records are read only inside an old read; they start like
// every shape record, with the members of the new shape.
template <class Shape>
std::unique_ptr<Shape> BeginOldOnly(platform::Archive& ar)
{
    // These classes have no current record layout, so storing or a current read marks the archive
    // as failed before anything is read. Callers return on the null pointer.
    if (!IsLegacyShapeRead(ar)) {
        ar.SetError(platform::Archive::badClass);
        return nullptr;
    }
    auto shape = std::make_unique<Shape>();
    // A failure in here still returns a shape; Append discards it later.
    ReadOldMembers(ar, *shape);
    return shape;
}

}  // namespace detail_legacyShapes

void CTavRect::Serialize(platform::Archive& ar)
{
    auto rectangle = detail_legacyShapes::BeginOldOnly<CTavRectangle>(ar);
    if (!rectangle)
        return;
    int id = 0, refCount = 0;
    double size[4] = {}, x = 0, y = 0;
    ar >> id >> size[0] >> size[1] >> size[2] >> size[3] >> x >> y >> refCount;
    rectangle->SetId(id);
    // As for the clamp, 1 matches no command number, so the rectangle keeps its default kind, and
    // both of its points become x, y.
    rectangle->SetParameters(size[0], size[1], size[2], size[3], rxyzcoord_record{x, y, 0.0}, 1);
    rectangle->SetRefCount(refCount);
    detail_legacyShapes::Append(ar, std::move(rectangle));
}

void CTavCircRing::Serialize(platform::Archive& ar)
{
    auto ring = detail_legacyShapes::BeginOldOnly<CTavCircularRing>(ar);
    if (!ring)
        return;
    int id = 0, refCount = 0;
    double diameter = 0, width = 0, x = 0, y = 0;
    ar >> id >> diameter >> width >> x >> y >> refCount;
    ring->SetId(id);
    ring->SetParameters(diameter, width, rxyzcoord_record{x, y, 0.0});
    ring->SetRefCount(refCount);
    detail_legacyShapes::Append(ar, std::move(ring));
}

void RegisterLegacyShapeClasses()
{
    // Both classes have to be in the registry before a document that contains their records is
    // read.
    platform::ClassRegistry::Global().Register(CTavRect::classInfo);
    platform::ClassRegistry::Global().Register(CTavCircRing::classInfo);
}
