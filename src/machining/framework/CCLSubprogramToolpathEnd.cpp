/*
 * Constructs the record that reports type 20; no further set-up happens.
 */
#include "machining/framework/CCLSubprogramToolpathEnd.h"

CCLSubprogramToolpathEnd::CCLSubprogramToolpathEnd()
{
}
