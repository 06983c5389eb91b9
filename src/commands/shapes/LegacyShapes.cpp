/*
 * Rebuilds current shapes from records in the old archive layout. Each reader makes an empty
 * shape, lets ReadOldMembers fill its boundary, reads the remaining numbers in stored order and
 * passes the shape to Append. The archive's legacy target is the shared state: it is the shape's
 * boundary during the member read and the receiving list again when Append asks for it. The
 * boundary comes from the archive, so no reader builds a profile.
 */
#include "commands/shapes/LegacyShapes.h"

#include <memory>
#include <vector>

#include "commands/shapes/Circle.h"
#include "commands/shapes/Clamp.h"
#include "commands/shapes/Polygon.h"
#include "commands/shapes/RectRing.h"
#include "commands/shapes/Slot.h"
#include "commands/shapes/Track.h"
#include "geometry/drawing/CEntityList.h"

namespace detail_legacyShapes {

// Reads the old object list with the archive's target pointed at the new
// shape's boundary: old entities that arrive in their current form are
// taken over as members; the old objects are then deleted and the target
// restored.
void ReadOldMembers(platform::Archive& ar, CShapeBase& shape)
{
    // Kept for the end of the read: if the target stayed on the boundary, Append would not find
    // the receiving list.
    platform::Object* previous = ar.GetLegacyTarget();
    ar.SetLegacyTarget(&shape.GetBoundary());
    std::vector<std::unique_ptr<platform::Object>> old;
    // The stored count drives the loop, but the first archive error ends it, so a damaged count
    // does not keep it running.
    for (std::uint32_t n = ar.ReadCount(); n > 0 && ar.Ok(); --n) {
        platform::Object* object = ar.ReadObject();
        auto* entity = dynamic_cast<CTavEntity*>(object);
        // The cast gives null for a null object and for one that is no entity; those are skipped,
        // as are entities other than lines and arcs.
        if (entity != nullptr &&
            (entity->GetType() == ENTITY_LINE || entity->GetType() == ENTITY_ARC)) {
            auto member = entity->Clone();
            // The member gets its id from the boundary's own counter, which then moves on: with 5
            // next, the member becomes 5 and the counter 6.
            member->SetId(static_cast<int>(shape.GetBoundary().GetNextId()));
            shape.GetBoundary().SetNextId(shape.GetBoundary().GetNextId() + 1);
            shape.GetBoundary().Append(std::move(member));
        }
    }
    ar.SetLegacyTarget(previous);
}

void Append(platform::Archive& ar, std::unique_ptr<CShapeBase> shape)
{
    // The readers do not check for errors themselves. After a failed read, or when the target is
    // no entity list, the shape is simply destroyed on return.
    auto* target = dynamic_cast<CEntityList*>(ar.GetLegacyTarget());
    if (ar.Ok() && target != nullptr)
        target->Append(std::move(shape));
}

}  // namespace detail_legacyShapes

bool IsLegacyShapeRead(const platform::Archive& ar)
{
    // A storing archive is ruled out first, so the old layout is used for reading only.
    return ar.IsLoading() && ar.GetLegacyMode() == 1;
}

void LegacyReadTrack(platform::Archive& ar)
{
    auto track = std::make_unique<CTavTrack>();
    detail_legacyShapes::ReadOldMembers(ar, *track);
    int id = 0, refCount = 0;
    double length = 0, radius = 0, angle = 0, x = 0, y = 0;
    // The extraction order is the record's layout; swapping two names would shift values silently,
    // as most are doubles.
    ar >> id >> length >> radius >> angle >> x >> y >> refCount;
    track->SetId(id);
    track->SetParameters(length, radius, angle, rxyzcoord_record{x, y, 0.0});
    // The stored count is read to get past it, but the track starts with 0; the circle, by
    // contrast, keeps its count.
    track->SetRefCount(0);
    detail_legacyShapes::Append(ar, std::move(track));
}

void LegacyReadPolygon(platform::Archive& ar)
{
    auto polygon = std::make_unique<CTavPolygon>();
    detail_legacyShapes::ReadOldMembers(ar, *polygon);
    int id = 0, sides = 0, mode = 1;
    double side = 0, radius = 0, angle = 0, diameter = 0, x = 0, y = 0;
    ar >> id >> sides >> side >> radius >> angle >> diameter >> x >> y >> mode;
    polygon->SetId(id);
    // The fields are assigned one by one, so side and diameter are both taken as recorded instead
    // of one being worked out from the other.
    polygon->m_nSides = sides;
    polygon->m_dSide = side;
    polygon->m_dRadius = radius;
    polygon->m_dAngle = angle;
    polygon->m_dDiameter = diameter;
    polygon->m_centre = rxyzcoord_record{x, y, 0.0};
    polygon->SetDefinitionMode(mode);
    detail_legacyShapes::Append(ar, std::move(polygon));
}

void LegacyReadGroove(platform::Archive& ar)
{
    // The old groove record becomes a slot, not a CTavGroove.
    auto slot = std::make_unique<CTavSlot>();
    detail_legacyShapes::ReadOldMembers(ar, *slot);
    int id = 0;
    double length = 0, breadth = 0, angle = 0, x = 0, y = 0;
    ar >> id >> length >> breadth >> angle >> x >> y;
    slot->SetId(id);
    slot->SetParameters(length, breadth, angle, rxyzcoord_record{x, y, 0.0});
    detail_legacyShapes::Append(ar, std::move(slot));
}

void LegacyReadRectRing(platform::Archive& ar)
{
    auto ring = std::make_unique<CTavRectRing>();
    detail_legacyShapes::ReadOldMembers(ar, *ring);
    int id = 0;
    double length = 0, breadth = 0, width = 0, angle = 0, x = 0, y = 0;
    ar >> id >> length >> breadth >> width >> angle >> x >> y;
    ring->SetId(id);
    ring->SetParameters(length, breadth, width, angle, rxyzcoord_record{x, y, 0.0});
    detail_legacyShapes::Append(ar, std::move(ring));
}

void LegacyReadClamp(platform::Archive& ar)
{
    auto clamp = std::make_unique<CFixtureClamp>();
    detail_legacyShapes::ReadOldMembers(ar, *clamp);
    int id = 0;
    double length = 0, breadth = 0, angle = 0, x = 0, y = 0, height = 0, bottom = 0;
    ar >> id >> length >> breadth >> angle >> x >> y >> height >> bottom;
    clamp->SetId(id);
    // Calls the rectangle's version by name, because the clamp's own SetParameters takes different
    // arguments. Height and bottom are therefore set separately below.
    clamp->CTavRectangle::SetParameters(length, breadth, 0.0, angle, rxyzcoord_record{x, y, 0.0},
                                        1);
    clamp->m_dHeight = height;
    clamp->m_dBottomZ = bottom;
    clamp->SetDefinitionKind(1);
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
    // The record holds no height, so z is set to 0, as in the other readers.
    circle->m_centre = rxyzcoord_record{x, y, 0.0};
    circle->SetRefCount(refCount);
    detail_legacyShapes::Append(ar, std::move(circle));
}
