/*
 * Builds the end marker, which adds no data to the base record.
 */
#include "machining/framework/cl/CCLSubprogramToolpathEnd.h"

CCLSubprogramToolpathEnd::CCLSubprogramToolpathEnd()
{
}
