/*
 * Constructs the record with an empty body, leaving members as declared.
 */
#include "machining/framework/CCLToolChange.h"

#include "geometry/math/MathCore.h"

CCLToolChange::CCLToolChange()
{
}
