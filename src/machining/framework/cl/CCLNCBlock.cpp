/*
 * Defines the constructor, which leaves the block text empty.
 */
#include "machining/framework/cl/CCLNCBlock.h"

CCLNCBlock::CCLNCBlock()
{
}
