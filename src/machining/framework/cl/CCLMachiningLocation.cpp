/*
 * Defines the constructor; a new record has an empty location name.
 */
#include "machining/framework/cl/CCLMachiningLocation.h"

CCLMachiningLocation::CCLMachiningLocation()
{
}
