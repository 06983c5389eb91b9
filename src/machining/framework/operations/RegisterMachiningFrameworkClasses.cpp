/*
 * Enters the framework's archive classes in the global class registry and counts them. Naming each
 * classInfo here makes the linker bring in the object files that define them, which it could
 * otherwise leave out of a static library. A new archive class of this group needs an entry in the
 * array.
 */
#include "machining/framework/operations/RegisterMachiningFrameworkClasses.h"

#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/CMachiningLocationId.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/CPointInfo.h"
#include "machining/framework/operations/CRelativePointInfo.h"
#include "machining/framework/operations/CSideFinishInfo.h"
#include "platform/base/ClassRegistry.h"

int RegisterMachiningFrameworkClasses()
{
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
