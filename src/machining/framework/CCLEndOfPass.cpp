/*
 * Constructs the record with an empty body; declared initialisers do the rest.
 */
#include "machining/framework/CCLEndOfPass.h"

CCLEndOfPass::CCLEndOfPass()
{
}
