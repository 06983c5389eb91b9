#pragma once
// Spindle speed change: the speed (the limiting speed under constant surface
// speed), the surface speed, the constant-speed switch and the direction.
#include "machining/framework/cl/CCLRecord.h"

class CCLSpindleSpeed : public CCLRecord {
public:
    CCLSpindleSpeed();
    int GetType() const override { return 1; }
    double GetSpeed() const { return m_speed; }
    void SetSpeed(double value) { m_speed = value; }
    double GetSurfaceSpeed() const { return m_surfaceSpeed; }
    void SetSurfaceSpeed(double value) { m_surfaceSpeed = value; }
    int GetConstantSurfaceSpeed() const { return m_constantSurfaceSpeed; }
    void SetConstantSurfaceSpeed(int value) { m_constantSurfaceSpeed = value; }
    int GetDirection() const { return m_direction; }
    void SetDirection(int value) { m_direction = value; }
    CCLSpindleSpeed(double speed, double surfaceSpeed);

private:
    double m_speed = 0.0;
    double m_surfaceSpeed = 0.0;
    int m_constantSurfaceSpeed = 0;
    int m_direction = 0;
};
