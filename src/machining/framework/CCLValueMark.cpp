/*
 * Draws nothing: DrawGL returns 1 without reading or changing the state.
 */
#include "machining/framework/CCLValueMark.h"

CCLValueMark::CCLValueMark()
{
}

int CCLValueMark::DrawGL(CLDrawState&)
{
    return 1;
}
