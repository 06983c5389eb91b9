/*
 * Hands the class records of nine shapes to the global registry. It has to run before code looks
 * one of these classes up there by name.
 */
#include "geometry/objects/shapes/RegisterShapeClasses.h"

#include "geometry/objects/shapes/Circle.h"
#include "geometry/objects/shapes/CircRing.h"
#include "geometry/objects/shapes/Clamp.h"
#include "geometry/objects/shapes/Groove.h"
#include "geometry/objects/shapes/Polygon.h"
#include "geometry/objects/shapes/Rect.h"
#include "geometry/objects/shapes/RectRing.h"
#include "geometry/objects/shapes/Slot.h"
#include "geometry/objects/shapes/Track.h"
#include "platform/base/ClassRegistry.h"

void RegisterShapeClasses()
{
    // A new shape class needs its own entry here, as nothing else in this function finds it.
    const platform::ClassInfo* classes[] = {
        &CTavRectangle::classInfo, &CFixtureClamp::classInfo, &CTavCircle::classInfo,
        &CTavSlot::classInfo,      &CTavTrack::classInfo,     &CTavGroove::classInfo,
        &CTavPolygon::classInfo,   &CTavCircularRing::classInfo, &CTavRectRing::classInfo,
    };
    for (const platform::ClassInfo* info : classes)
        platform::ClassRegistry::Global().Register(*info);
}
