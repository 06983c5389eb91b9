/*
 * Extends the circular motion with two heights and its own time and drawing. Computing an end
 * point changes the record, so the time and drawing methods change it too.
 */
#pragma once
// Circular motion with a change of z: the end height, and the start height
// that every end-point computation records.
#include "machining/framework/cl/CCLCircular.h"

class CCLHelical : public CCLCircular {
public:
    CCLHelical();
    int GetType() const override { return CL_HELICAL; }

    rxyzcoord_record ComputeEndPoint(rxyzcoord_record current) override;
    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;
    int DrawGL(CLDrawState& state) override;
    int DrawGDI(rxyzcoord_record& current, int unused, platform::DeviceContext& dc) override;
    std::string GetPropertyText(const CLPickContext& context) const override;
    void TestProximity(CLPickContext& context) override;

    double GetEndHeight() const { return m_endHeight; }
    void SetEndHeight(double value) { m_endHeight = value; }
    double GetStartHeight() const { return m_startHeight; }
    void SetStartHeight(double value) { m_startHeight = value; }

private:
    double m_endHeight = 0.0;
    // Holds the undefined coordinate until an end point is computed or a value is set; a later
    // computation overwrites a value set by hand.
    double m_startHeight;
};
