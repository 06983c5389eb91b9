/*
 * Collects the class descriptions of the storable entities and hands them to the global class
 * registry in one pass; it must run before an archive that names these classes is read.
 */
#include "geometry/entities/RegisterEntityClasses.h"

#include "geometry/entities/CEntityNumber.h"
#include "geometry/entities/COmittedEntity.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CSelectedEntity.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/contour/CTavSpline.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/ClassRegistry.h"

void RegisterEntityClasses()
{
    // The table holds addresses, so Register is given each class's own classInfo object.
    const platform::ClassInfo* classes[] = {
        &CTavLine::classInfo,        &CTavArc::classInfo,        &CTavPoint::classInfo,
        &CTavText::classInfo,        &CPointList::classInfo,     &CSelectedEntity::classInfo,
        &COmittedEntity::classInfo,  &CEntityNumber::classInfo,   &CTavSpline::classInfo,
    };
    for (const platform::ClassInfo* info : classes)
        platform::ClassRegistry::Global().Register(*info);
}
