/*
 * Enters the eight current point pattern classes in the global class registry and then has the old
 * record classes registered as well, so one start-up call covers both generations.
 */
#include "geometry/objects/patterns/RegisterPatterns.h"

#include "geometry/objects/patterns/PPArcEq.h"
#include "geometry/objects/patterns/PPArcUnEq.h"
#include "geometry/objects/patterns/PPCircle.h"
#include "geometry/objects/patterns/PPGrid.h"
#include "geometry/objects/patterns/PPLineEq.h"
#include "geometry/objects/patterns/PPLineUnEq.h"
#include "geometry/objects/patterns/PPParGram.h"
#include "geometry/objects/patterns/PPRandom.h"
#include "geometry/objects/patterns/PatternLegacy.h"
#include "platform/base/ClassRegistry.h"

void RegisterPatternClasses()
{
    // Naming every classInfo here ties its class into the program, so the linker cannot drop one
    // that no other code mentions. A new pattern class needs its entry in this list.
    const platform::ClassInfo* classes[] = {
        &CPointPatternLineEqual::classInfo, &CPointPatternLineUnEqual::classInfo,
        &CPointPatternParallelogram::classInfo, &CPointPatternGrid::classInfo,
        &CPointPatternCircle::classInfo,    &CPointPatternArcEqual::classInfo,
        &CPointPatternArcUnEqual::classInfo, &CPointPatternRandom::classInfo,
    };
    for (const platform::ClassInfo* info : classes)
        platform::ClassRegistry::Global().Register(*info);
    RegisterLegacyPatternClasses();
}
