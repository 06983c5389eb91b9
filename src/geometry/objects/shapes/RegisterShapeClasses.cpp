#include "commands/shapes/RegisterShapeClasses.h"

#include "commands/shapes/Circle.h"
#include "commands/shapes/CircRing.h"
#include "commands/shapes/Clamp.h"
#include "commands/shapes/Groove.h"
#include "commands/shapes/Polygon.h"
#include "commands/shapes/Rect.h"
#include "commands/shapes/RectRing.h"
#include "commands/shapes/Slot.h"
#include "commands/shapes/Track.h"
#include "platform/base/ClassRegistry.h"

void RegisterShapeClasses()
{
    const platform::ClassInfo* classes[] = {
        &CTavRectangle::classInfo, &CFixtureClamp::classInfo, &CTavCircle::classInfo,
        &CTavSlot::classInfo,      &CTavTrack::classInfo,     &CTavGroove::classInfo,
        &CTavPolygon::classInfo,   &CTavCircularRing::classInfo, &CTavRectRing::classInfo,
    };
    for (const platform::ClassInfo* info : classes)
        platform::ClassRegistry::Global().Register(*info);
}
