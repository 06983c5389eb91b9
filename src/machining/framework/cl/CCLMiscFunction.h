/*
 * Carries a function number, 0 until set, whose time depends on the machine data and on the lookup
 * mode in the motion state.
 */
#pragma once
// Miscellaneous (M) function.
#include "machining/framework/cl/CCLRecord.h"

class CCLMiscFunction : public CCLRecord {
public:
    CCLMiscFunction();
    int GetType() const override { return 10; }
    int GetFunction() const { return m_function; }
    void SetFunction(int value) { m_function = value; }
    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;

private:
    int m_function = 0;
};
