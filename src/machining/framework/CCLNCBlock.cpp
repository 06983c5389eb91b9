/*
 * Constructs the record; the constructor body sets no member itself.
 */
#include "machining/framework/CCLNCBlock.h"

CCLNCBlock::CCLNCBlock()
{
}
