#include "shell/ProgramClasses.h"

#include <mutex>

#include "curves/fitting/CCurveSplineFitting.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "commands/patterns/RegisterPatterns.h"
#include "shell/PatternCommandGlue.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/operations/RegisterMachiningFrameworkClasses.h"
#include "machining/motions/RegisterMotionClasses.h"
#include "machining/turning/RegisterTurningClasses.h"
#include "shell/NCAssignRecords.h"
#include "tools/model/ToolFactory.h"

namespace detail_programclasses {

void RegisterOnce()
{
    RegisterEntityClasses();
    RegisterTextTTFClass();
    RegisterContourClasses();
    RegisterPatternClasses();
    RegisterPatternModifiers();
    patternglue::Install();
    RegisterMachiningFrameworkClasses();
    RegisterTurningClasses();
    RegisterMotionClasses();
    RegisterSetUpClasses();
    RegisterDefaultsClasses();
    RegisterToolClasses();
    RegisterNCAssignClasses();
    InstallCurveSplineFitting();
}

}  // namespace detail_programclasses

void RegisterProgramClasses()
{
    static std::once_flag once;
    std::call_once(once, &detail_programclasses::RegisterOnce);
}
