/*
 * Leaves construction to the base class and the members' own initialisers.
 */
#include "machining/framework/CCLComment.h"

CCLComment::CCLComment()
{
}
