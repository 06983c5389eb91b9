/*
 * Defines the constructor; a new record holds compensation value 0.
 */
#include "machining/framework/cl/CCLCompensation.h"

CCLCompensation::CCLCompensation()
{
}
