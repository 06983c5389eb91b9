#include "commands/patterns/RegisterPatterns.h"

#include "commands/ObjectModifiers.h"
#include "commands/patterns/PPArcEq.h"
#include "commands/patterns/PPArcUnEq.h"
#include "commands/patterns/PPCircle.h"
#include "commands/patterns/PPGrid.h"
#include "commands/patterns/PPLineEq.h"
#include "commands/patterns/PPLineUnEq.h"
#include "commands/patterns/PPParGram.h"
#include "commands/patterns/PPRandom.h"
#include "commands/patterns/PatternCommands.h"
#include "commands/patterns/PatternLegacy.h"
#include "platform/base/ClassRegistry.h"

namespace detail_registerPatterns {
bool IsPattern(const CTavEntity* object)
{
    return dynamic_cast<const CPointPattern*>(object) != nullptr;
}
}  // namespace detail_registerPatterns

void RegisterPatternClasses()
{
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

void RegisterPatternModifiers()
{
    modifyobject::RegisterModifier(&detail_registerPatterns::IsPattern,
                                   &patterncommands::ModifyPattern);
}
