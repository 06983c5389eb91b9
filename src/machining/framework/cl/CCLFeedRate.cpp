/*
 * Defines the constructor; a new record has feed 0.
 */
#include "machining/framework/cl/CCLFeedRate.h"

CCLFeedRate::CCLFeedRate()
{
}
