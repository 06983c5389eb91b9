/*
 * Builds the return marker, which adds no data to the base record.
 */
#include "machining/framework/cl/CCLSecondaryToolpathEnd.h"

CCLSecondaryToolpathEnd::CCLSecondaryToolpathEnd()
{
}
