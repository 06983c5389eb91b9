/*
 * Builds a tool selection whose tool number stays 0 until set.
 */
#include "machining/framework/cl/CCLTool.h"

CCLTool::CCLTool()
{
}
