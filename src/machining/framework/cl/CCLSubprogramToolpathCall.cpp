/*
 * Builds a subprogram toolpath call whose number stays 0 until set.
 */
#include "machining/framework/cl/CCLSubprogramToolpathCall.h"

CCLSubprogramToolpathCall::CCLSubprogramToolpathCall()
{
}
