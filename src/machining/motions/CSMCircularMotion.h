#pragma once
// An arc, clockwise or counter-clockwise, given by centre and included
// angle, by centre and end point, or by end point and radius.
#include "machining/motions/CSingleMotion.h"

class CSMCircularMotion : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMCircularMotion)
public:
    enum Direction : int { kClockwise = 1, kCounterClockwise = 2 };
    enum InputType : int {
        kCentreAngleCw = 21, kCentreEndCw = 22, kEndRadiusCw = 23,
        kCentreAngleCcw = 24, kCentreEndCcw = 25, kEndRadiusCcw = 26
    };

    CSMCircularMotion();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 15; }
    // 1 when built; -8 (after a message) for an end-and-radius arc that has
    // no centre: a radius of 0, or a chord longer than the diameter.
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;
    rxyzcoord_record ComputeEndPoint(double px, double py, double pz) const override;
    double GetMotionFeedRate() const override { return m_dFeedRate; }

    // Whether an end-and-radius arc from start to end with this radius
    // exists: the dialog refuses one whose chord exceeds its diameter.
    static bool EndAndRadiusFits(const rxyzcoord_record& start, const rxyzcoord_record& end, double radius);

    void SetCenter(double x, double y, double z, int mode) {
        m_centre = rxyzcoord_record{x, y, z};
        m_nCentreMode = mode;
    }
    rxyzcoord_record GetCenter() const { return m_centre; }
    int GetCenterMode() const { return m_nCentreMode; }
    void SetRadius(double r) { m_dRadius = r; }
    double GetRadius() const { return m_dRadius; }
    void SetAngle(double a) { m_dAngle = a; }
    double GetAngle() const { return m_dAngle; }
    void SetDirection(int d) { m_nDirection = d; }
    int GetDirection() const { return m_nDirection; }
    void SetArcInputType(int t) { m_nInputType = t; }
    int GetArcInputType() const { return m_nInputType; }
    void SetFeedRate(double f) { m_dFeedRate = f; }
    double GetFeedRate() const { return m_dFeedRate; }
    void SetMiscFunction(int code) { m_nMiscFunction = code; }
    int GetMiscFunction() const { return m_nMiscFunction; }

protected:
    // The arc's CL record; the compensated arc appends its kind.
    virtual void AppendArc(double endX, double endY, double centreX, double centreY, int endMode, int centreMode) {
        AddCircularMotion(endX, endY, centreX, centreY, endMode, centreMode, m_nDirection);
    }

public:
    // The centre as an absolute point for an arc that starts at start.
    rxyzcoord_record AbsoluteCentre(const rxyzcoord_record& start) const;

private:
    rxyzcoord_record CentreAngleEnd(const rxyzcoord_record& start, const rxyzcoord_record& centre) const;

    rxyzcoord_record m_centre{0.0, 0.0, 0.0};
    int m_nCentreMode = 0;
    double m_dFeedRate = kUnsetCoordinate;
    double m_dRadius = 0.0;
    double m_dAngle = 0.0;
    int m_nDirection = kClockwise;
    int m_nMiscFunction = 0;
    int m_nInputType = kCentreEndCw;
};
