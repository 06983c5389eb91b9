/*
 * Defines the constructor, which leaves the text empty.
 */
#include "machining/framework/cl/CCLComment.h"

CCLComment::CCLComment()
{
}
