/*
 * Builds a tool change whose fields start from the header's initializers.
 */
#include "machining/framework/cl/CCLToolChange.h"

#include "geometry/math/MathCore.h"

CCLToolChange::CCLToolChange()
{
}
