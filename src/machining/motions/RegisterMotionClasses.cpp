/*
 * Makes the program keep the motion record classes that it may otherwise meet only in an archive.
 * The one function here first registers the legacy classes, then refers to the static classInfo of
 * each class it lists. The registrars of the listed classes do their own registering, so this code
 * only has to see that they are linked in.
 */
#include "machining/motions/RegisterMotionClasses.h"

#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CCRCMotions.h"
#include "machining/motions/CEndOfSubprogram.h"
#include "machining/motions/CSMEndOfOperation.h"
#include "machining/motions/CSMLocalCoordSystem.h"
#include "machining/motions/CSMStartOfOperation.h"
#include "machining/motions/CSMTableRotation.h"
#include "machining/motions/CSMWorkCoordSystem.h"
#include "machining/motions/CSMiscFunction.h"
#include "machining/motions/CStartOfSubprogram.h"
#include "machining/motions/CSubProgramHoles.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "machining/motions/CSMComments.h"
#include "machining/motions/CSMCompensationType.h"
#include "machining/motions/CSMFeedMode.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMNCBlock.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSMachiningPlane.h"
#include "machining/motions/LegacyMotionReader.h"

// A linker takes an object file out of a static library only when something refers to a symbol in
// it, and a class that is created from an archive alone gives no such reference. Taking an address
// calls nothing, so the order of the lines below does not matter. A record class added later needs
// its header above and a line of its own here.
void RegisterMotionClasses() {
    legacymotions::RegisterLegacyMotionClasses();
    // Naming each class keeps its registrar in a static link.
    (void)&CSMFeedMotion::classInfo;
    (void)&CSMRapidMotion::classInfo;
    (void)&CToolChangeMotion::classInfo;
    (void)&CSMCircularMotion::classInfo;
    (void)&CSMSpindleSpeed::classInfo;
    (void)&CSMFeedRate::classInfo;
    (void)&CSMFeedMode::classInfo;
    (void)&CSMCompensationType::classInfo;
    (void)&CSMToolOffSetNum::classInfo;
    (void)&CSMNCBlock::classInfo;
    (void)&CSMComments::classInfo;
    (void)&CSMachiningPlane::classInfo;
    (void)&CCRCSMFeedMotion::classInfo;
    (void)&CCRCSMRapidMotion::classInfo;
    (void)&CCRCSMCircularMotion::classInfo;
    (void)&CSMiscFunction::classInfo;
    (void)&CSMStartOfOperation::classInfo;
    (void)&CSMEndOfOperation::classInfo;
    (void)&CStartOfSubprogram::classInfo;
    (void)&CEndOfSubprogram::classInfo;
    (void)&CSMTableRotation::classInfo;
    (void)&CSMLocalCoordSystem::classInfo;
    (void)&CSMWorkCoordSystem::classInfo;
    (void)&CSubprogramCall::classInfo;
    (void)&CSubProgram::classInfo;
    (void)&CSubProgramMotions::classInfo;
    (void)&CSubProgramHoles::classInfo;
    (void)&CSubProgramList::classInfo;
}
