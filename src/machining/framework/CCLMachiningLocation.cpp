/*
 * Supplies a constructor that does nothing beyond the default member set-up.
 */
#include "machining/framework/CCLMachiningLocation.h"

CCLMachiningLocation::CCLMachiningLocation()
{
}
