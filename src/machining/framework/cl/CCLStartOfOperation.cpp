/*
 * Builds the start record and sets the string-table id that GetName loads.
 */
#include "machining/framework/cl/CCLStartOfOperation.h"

CCLStartOfOperation::CCLStartOfOperation()
{
    SetNameId(25538);
}
