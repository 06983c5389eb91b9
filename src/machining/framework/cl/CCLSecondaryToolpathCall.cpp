/*
 * Builds a secondary toolpath call whose count stays 0 until set.
 */
#include "machining/framework/cl/CCLSecondaryToolpathCall.h"

CCLSecondaryToolpathCall::CCLSecondaryToolpathCall()
{
}
