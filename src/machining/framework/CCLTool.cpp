/*
 * Constructs the tool record without setting any member in the body.
 */
#include "machining/framework/CCLTool.h"

CCLTool::CCLTool()
{
}
