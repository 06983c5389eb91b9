#include "machining/turning/RegisterTurningClasses.h"

#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/GrooveShapeRefresh.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/TurningKinds.h"
#include "platform/base/ClassRegistry.h"

int RegisterTurningClasses()
{
    const platform::ClassInfo* classes[] = {
        &CMachContourZeza::classInfo,
        &CMachPlainZeza::classInfo,
        &CMachMultipass::classInfo,
        &CMachThread::classInfo,
        &CMachParting::classInfo,
        &CMachGroove::classInfo,
        &CMachSinglePass::classInfo,
    };
    InstallGrooveShapeRefresh();
    turningkinds::RegisterFactories();
    for (const platform::ClassInfo* info : classes)
        platform::ClassRegistry::Global().Register(*info);
    return static_cast<int>(sizeof(classes) / sizeof(classes[0]));
}
