/*
 * Provides an empty constructor, so initial values come from the declarations.
 */
#include "machining/framework/CCLSecondaryToolpathCall.h"

CCLSecondaryToolpathCall::CCLSecondaryToolpathCall()
{
}
