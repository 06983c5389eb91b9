#pragma once
// Dwell; the time is in seconds.
#include "machining/framework/cl/CCLRecord.h"

class CCLDwell : public CCLRecord {
public:
    CCLDwell();
    int GetType() const override { return 16; }
    double GetDwellTime() const { return m_dwellTime; }
    void SetDwellTime(double value) { m_dwellTime = value; }
    // The dwell in minutes.
    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;

private:
    double m_dwellTime = 0.0;
};
