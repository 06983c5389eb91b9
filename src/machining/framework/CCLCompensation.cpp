/*
 * Adds no set-up of its own when the record is constructed.
 */
#include "machining/framework/CCLCompensation.h"

CCLCompensation::CCLCompensation()
{
}
