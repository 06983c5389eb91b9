/*
 * Defines the constructor; a new record has feed mode 0.
 */
#include "machining/framework/cl/CCLFeedMode.h"

CCLFeedMode::CCLFeedMode()
{
}
