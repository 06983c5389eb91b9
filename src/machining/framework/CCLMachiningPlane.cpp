/*
 * Draws nothing: DrawGL returns 1 and leaves the draw state alone.
 */
#include "machining/framework/CCLMachiningPlane.h"

CCLMachiningPlane::CCLMachiningPlane()
{
}

int CCLMachiningPlane::DrawGL(CLDrawState&)
{
    return 1;
}
