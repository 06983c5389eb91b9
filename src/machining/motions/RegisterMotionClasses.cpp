#include "machining/motions/RegisterMotionClasses.h"

#include "machining/motions/CSMCircularMotion.h"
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

void RegisterMotionClasses() {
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
}
