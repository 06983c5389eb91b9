#pragma once
// Rotation of the machine table: the angle and the retract Z (which the
// producer also puts into the end point's z).
#include "machining/framework/cl/CCLRapid.h"

class CCLTableRotation : public CCLRapid {
public:
    CCLTableRotation() = default;
    int GetType() const override { return CL_TABLE_ROTATION; }

    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;
    int DrawGL(CLDrawState& state) override;

    double GetAngle() const { return m_angle; }
    void SetAngle(double value) { m_angle = value; }
    double GetSecondValue() const { return m_secondValue; }
    void SetSecondValue(double value) { m_secondValue = value; }

private:
    double m_angle = 0.0;
    double m_secondValue = 0.0;
};
