/*
 * Constructs the call record, relying on declared initialisers for its members.
 */
#include "machining/framework/CCLSubprogramToolpathCall.h"

CCLSubprogramToolpathCall::CCLSubprogramToolpathCall()
{
}
