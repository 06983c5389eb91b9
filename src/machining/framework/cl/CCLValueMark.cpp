/*
 * Builds a value mark and makes drawing it an empty step that returns 1.
 */
#include "machining/framework/cl/CCLValueMark.h"

CCLValueMark::CCLValueMark()
{
}

int CCLValueMark::DrawGL(CLDrawState&)
{
    return 1;
}
