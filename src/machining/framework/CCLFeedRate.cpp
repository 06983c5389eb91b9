/*
 * Constructs the record and leaves its starting values to the class declaration.
 */
#include "machining/framework/CCLFeedRate.h"

CCLFeedRate::CCLFeedRate()
{
}
