/*
 * Gives the hole kinds their factories, then enters the class descriptions of the hole operations
 * in the global class registry. The array is the single list behind both the registration and the
 * returned count, so a new class is added there and nowhere else in this function.
 */
#include "machining/holes/RegisterHoleClasses.h"

#include "machining/holes/CMachBore.h"
#include "machining/holes/CMachCenterDrill.h"
#include "machining/holes/CMachCombinationHole.h"
#include "machining/holes/CMachCounterBore.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachHoleMachining.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"
#include "machining/holes/CMachTap.h"
#include "machining/holes/HoleKinds.h"
#include "platform/base/ClassRegistry.h"

int RegisterHoleClasses()
{
    const platform::ClassInfo* classes[] = {
        &CMachHoleMachining::classInfo, &CMachDrill::classInfo,
        &CMachPeckDrill::classInfo,     &CMachDeepDrill::classInfo,
        &CMachBore::classInfo,          &CMachCombinationHole::classInfo,
        &CMachCounterBore::classInfo,   &CMachCounterSink::classInfo,
        &CMachCenterDrill::classInfo,   &CMachFinishBore::classInfo,
        &CMachReam::classInfo,          &CMachTap::classInfo,
    };
    // The factories are in place before the first class enters the registry.
    holekinds::RegisterFactories();
    for (const platform::ClassInfo* info : classes)
        platform::ClassRegistry::Global().Register(*info);
    // Taken from the array itself, now 12, so it can't drift from the list.
    return static_cast<int>(sizeof(classes) / sizeof(classes[0]));
}
