/*
 * Gives the record its name id, 25538, as it is constructed.
 */
#include "machining/framework/CCLStartOfOperation.h"

CCLStartOfOperation::CCLStartOfOperation()
{
    SetNameId(25538);
}
