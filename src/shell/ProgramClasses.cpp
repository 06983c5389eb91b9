#include "shell/ProgramClasses.h"

#include <mutex>

#include "commands/ModifyObject.h"
#include "job/CJob.h"
#include "curves/fitting/CCurveSplineFitting.h"
#include "shell/RegisteredCompletions.h"

namespace detail_programclasses {

void RegisterOnce()
{
    // Every class a job file can hold; then what the program's windows add.
    RegisterJobClasses();
    // The drawing's own modifiers first: the object families built on lines,
    // arcs and contours (shapes, patterns, undercuts) register theirs with
    // their commands.
    modifyobject::RegisterDrawingModifiers();
    // The ends of the registered commands' selections (the registry is made
    // here, and with it every subsystem's commands).
    registeredcompletions::Install();
    InstallCurveSplineFitting();
}

}  // namespace detail_programclasses

void RegisterProgramClasses()
{
    static std::once_flag once;
    std::call_once(once, &detail_programclasses::RegisterOnce);
}
