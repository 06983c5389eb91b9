#pragma once
// Feed motion along a straight line. Also holds the speed rules that the
// other feed motions share: the spindle speed limited by the machine and the
// time of a straight cut under constant surface speed.
#include "machining/framework/cl/CCLRecord.h"

class CCLLinear : public CCLRecord {
public:
    CCLLinear();
    int GetType() const override { return CL_LINEAR; }

    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;
    double GetPlanarDistance(rxyzcoord_record p) const override;
    int DrawGL(CLDrawState& state) override;
    int DrawGDI(rxyzcoord_record& current, int unused, platform::DeviceContext& dc) override;
    std::string GetPropertyText(const CLPickContext& context) const override;
    void TestProximity(CLPickContext& context) override;

    // The state's spindle speed held between the machine's minimum and
    // maximum and snapped to its speed table when it has one.
    static double EffectiveSpindleSpeed(const CMachineTimeData& machine, const MotionState& state);
    // Time of the planar cut from a to b under constant surface speed
    // (feed per revolution); distance receives the cut's length.
    static double SurfaceSpeedTime(const rxyzcoord_record& a, const rxyzcoord_record& b,
                                   const CMachineTimeData& machine, const MotionState& state,
                                   double& distance);
    // d / feed (per minute) or d / (n * feed); a zero divisor is reported
    // and gives 0, never an infinite time.
    static double FeedTime(double length, double speed, const MotionState& state);
};
