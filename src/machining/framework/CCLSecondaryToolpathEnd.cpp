/*
 * Constructs the end record with no work in the constructor body.
 */
#include "machining/framework/CCLSecondaryToolpathEnd.h"

CCLSecondaryToolpathEnd::CCLSecondaryToolpathEnd()
{
}
