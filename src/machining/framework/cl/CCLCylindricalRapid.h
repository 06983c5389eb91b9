/*
 * Replaces the end point, time and property text of CCLRapid and inherits its drawing and pick
 * test. Those call ComputeEndPoint through the record, so they treat the motion as a straight line
 * to the end point computed here. The axial value is absolute until the mode is changed.
 */
#pragma once
// Rapid counterpart of the cylindrical motion.
#include "machining/framework/cl/CCLRapid.h"

class CCLCylindricalRapid : public CCLRapid {
public:
    CCLCylindricalRapid();
    int GetType() const override { return CL_CYLINDRICAL_RAPID; }

    rxyzcoord_record ComputeEndPoint(rxyzcoord_record current) override;
    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;
    std::string GetPropertyText(const CLPickContext& context) const override;

    double GetAxialValue() const { return m_axialValue; }
    void SetAxialValue(double value) { m_axialValue = value; }
    int GetAxialMode() const { return m_nAxialMode; }
    void SetAxialMode(int value) { m_nAxialMode = value; }
    double GetRotaryAngle() const { return m_rotaryAngle; }
    void SetRotaryAngle(double value) { m_rotaryAngle = value; }

private:
    double m_axialValue = 0.0;
    int m_nAxialMode = CL_ABSOLUTE;
    double m_rotaryAngle = 0.0;
};
