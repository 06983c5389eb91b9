#pragma once
// Circular feed motion: end point, centre (with its own input mode) and
// direction (1 clockwise, 2 counter-clockwise).
#include <memory>

#include "machining/framework/cl/CCLRecord.h"

class CTavArc;

class CCLCircular : public CCLRecord {
public:
    enum : int { CLOCKWISE = 1, COUNTER_CLOCKWISE = 2 };

    CCLCircular();
    int GetType() const override { return CL_CIRCULAR; }

    std::string GetName() const override;
    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;
    int DrawGL(CLDrawState& state) override;
    int DrawGDI(rxyzcoord_record& current, int unused, platform::DeviceContext& dc) override;
    int AdvancePosition(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                        rxyzcoord_record& current) override;
    std::string GetPropertyText(const CLPickContext& context) const override;
    void TestProximity(CLPickContext& context) override;

    // The centre for an arc starting at start, rounded to four decimals.
    rxyzcoord_record ComputeCentre(const rxyzcoord_record& start) const;
    // The same without the rounding (drawing, extents, picking).
    rxyzcoord_record ComputeCentreUnrounded(const rxyzcoord_record& start) const;
    // End point and centre from start; the radius of the arc through them.
    double ComputeArcPoints(const rxyzcoord_record& start);

    void SetCentre(double x, double y, double z, int mode);
    const rxyzcoord_record& GetCentre() const { return m_centre; }
    int GetCentreMode() const { return m_nCentreMode; }
    int GetDirection() const { return m_nDirection; }
    void SetDirection(int direction) { m_nDirection = direction; }

protected:
    // The arc entity from start to end about the unrounded centre,
    // counter-clockwise; start and end exchanged for a clockwise arc.
    std::unique_ptr<CTavArc> BuildArc(const rxyzcoord_record& start,
                                      const rxyzcoord_record& end) const;

private:
    rxyzcoord_record m_centre;
    int m_nCentreMode = CL_ABSOLUTE;
    int m_nDirection = 0;
};
