#include "machining/turning/RegisterTurningClasses.h"

#include "machining/turning/GrooveShapeRefresh.h"
#include "machining/turning/TurningKinds.h"

int RegisterTurningClasses()
{
    InstallGrooveShapeRefresh();
    // The kinds' rows name the classes.
    return turningkinds::RegisterFactories();
}
