#include "machining/motions/RegisterMotionClasses.h"

#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMRapidMotion.h"

void RegisterMotionClasses() {
    // Naming each class keeps its registrar in a static link.
    (void)&CSMFeedMotion::classInfo;
    (void)&CSMRapidMotion::classInfo;
    (void)&CToolChangeMotion::classInfo;
    (void)&CSMCircularMotion::classInfo;
}
