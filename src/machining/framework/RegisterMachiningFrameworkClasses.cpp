/*
 * Registers the framework's serialisable classes in the global class registry and returns how many
 * it passed on, here 7.
 */
#include "machining/framework/RegisterMachiningFrameworkClasses.h"

#include "machining/framework/CMachiningData.h"
#include "machining/framework/CMachiningLocationId.h"
#include "machining/framework/COperationList.h"
#include "machining/framework/CPointInfo.h"
#include "machining/framework/CRelativePointInfo.h"
#include "machining/framework/CSideFinishInfo.h"
#include "machining/framework/CSubProgCall.h"
#include "platform/base/ClassRegistry.h"

int RegisterMachiningFrameworkClasses()
{
    // A class added to this array is registered and counted without further change. The count
    // tells how many Register calls were made, not what came of them.
    const platform::ClassInfo* classes[] = {
        &CMachiningData::classInfo, &CMachiningLocationId::classInfo,
        &COperationList::classInfo, &CPointInfo::classInfo,
        &CRelativePointInfo::classInfo, &CSideFinishInfo::classInfo,
        &CSubProgCall::classInfo,
    };
    int count = 0;
    for (const platform::ClassInfo* info : classes) {
        platform::ClassRegistry::Global().Register(*info);
        ++count;
    }
    return count;
}
