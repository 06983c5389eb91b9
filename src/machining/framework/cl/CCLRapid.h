#pragma once
// Rapid motion. The derived rapid kinds (tool change motion, table rotation,
// the compensated and the cylindrical rapid) share its drawing and picking.
#include "machining/framework/cl/CCLRecord.h"

class CCLRapid : public CCLRecord {
public:
    CCLRapid();
    int GetType() const override { return CL_RAPID; }

    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;
    int DrawGL(CLDrawState& state) override;
    int DrawGDI(rxyzcoord_record& current, int unused, platform::DeviceContext& dc) override;
    int AdvancePosition(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                        rxyzcoord_record& current) override;
    std::string GetPropertyText(const CLPickContext& context) const override;
    void TestProximity(CLPickContext& context) override;
};
