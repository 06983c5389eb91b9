/*
 * Builds the record without assigning any member in the constructor body.
 */
#include "machining/framework/CCLFeedMode.h"

CCLFeedMode::CCLFeedMode()
{
}
