/*
 * Defines the constructor and a DrawGL that leaves the state alone.
 */
#include "machining/framework/cl/CCLMachiningPlane.h"

CCLMachiningPlane::CCLMachiningPlane()
{
}

int CCLMachiningPlane::DrawGL(CLDrawState&)
{
    return 1;
}
