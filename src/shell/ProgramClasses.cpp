#include "shell/ProgramClasses.h"

#include <mutex>

#include "commands/ModifyObject.h"
#include "job/CJob.h"
#include "curves/fitting/CCurveSplineFitting.h"
#include "commands/shapes/ui/ShapeCommandsUi.h"
#include "commands/patterns/ui/PatternCommandsUi.h"
#include "commands/patterns/PatternCommands.h"
#include "shell/RegisteredCompletions.h"
#include "commands/undercuts/UndercutCommand.h"
#include "commands/undercuts/ui/UndercutCommands.h"

namespace detail_programclasses {

void RegisterOnce()
{
    // Every class a job file can hold; then what the program's windows add.
    RegisterJobClasses();
    // The drawing's own modifiers first: later registrations are asked first,
    // so the object families built on lines, arcs and contours come after.
    modifyobject::RegisterDrawingModifiers();
    shapeui::InstallShapeModifiers();
    RegisterPatternModifiers();
    patternui::Install();
    // The ends of the registered commands' selections.
    registeredcompletions::Install();
    InstallCurveSplineFitting();
    RegisterUndercutModifiers();
    undercutui::InstallUndercutDialogs();
}

}  // namespace detail_programclasses

void RegisterProgramClasses()
{
    static std::once_flag once;
    std::call_once(once, &detail_programclasses::RegisterOnce);
}
