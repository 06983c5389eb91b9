/*
 * Builds spindle records; both constructors leave the constant-speed switch and direction at 0.
 */
#include "machining/framework/cl/CCLSpindleSpeed.h"

CCLSpindleSpeed::CCLSpindleSpeed()
{
}

CCLSpindleSpeed::CCLSpindleSpeed(double speed, double surfaceSpeed)
    : m_speed(speed), m_surfaceSpeed(surfaceSpeed)
{
}
