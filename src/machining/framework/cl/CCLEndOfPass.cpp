/*
 * Defines the constructor; a new record has pass kind -1.
 */
#include "machining/framework/cl/CCLEndOfPass.h"

CCLEndOfPass::CCLEndOfPass()
{
}
