/*
 * Describes a motion by an axial value and the mode that says how to read it. Both have to be set
 * before an end point or time is asked for: a new record is absolute with value 0 and so ends at x
 * 0.
 */
#pragma once
// Cylindrical feed motion: moves x (the axial value) while the rotary axis
// turns; y and z stay.
#include "machining/framework/cl/CCLRecord.h"

class CCLCylindrical : public CCLRecord {
public:
    CCLCylindrical();
    int GetType() const override { return CL_CYLINDRICAL; }

    rxyzcoord_record ComputeEndPoint(rxyzcoord_record current) override;
    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;

    // The cylindrical end-point rule and time, shared with the rapid kind.
    static rxyzcoord_record CylindricalEnd(const rxyzcoord_record& current, double axial,
                                           int axialMode);
    // Takes offsets, feed and spindle speed from the state. Here current and distance are outputs
    // only, and both are written even when the returned time is 0.
    static double CylindricalTime(const rxyzcoord_record& from, const rxyzcoord_record& end,
                                  rxyzcoord_record& current, double& distance,
                                  const MotionState& state);

    double GetAxialValue() const { return m_axialValue; }
    void SetAxialValue(double value) { m_axialValue = value; }
    int GetAxialMode() const { return m_nAxialMode; }
    void SetAxialMode(int value) { m_nAxialMode = value; }
    double GetRotaryAngle() const { return m_rotaryAngle; }
    void SetRotaryAngle(double value) { m_rotaryAngle = value; }
    double GetOperationValue() const { return m_operationValue; }
    void SetOperationValue(double value) { m_operationValue = value; }

private:
    double m_axialValue = 0.0;
    int m_nAxialMode = CL_ABSOLUTE;
    // The end point and the time are worked out without this angle.
    double m_rotaryAngle = 0.0;
    double m_operationValue = 0.0;
};
