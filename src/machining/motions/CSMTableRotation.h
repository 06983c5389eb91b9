/*
 * Holds the angle and retract height of a table rotation, which the implementation stores, clones
 * and generates as a pair.
 */
#pragma once
// The single motion "Table rotation": an angle and the Z to retract to first.
#include "machining/motions/CSingleMotion.h"

class CSMTableRotation : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMTableRotation)
public:
    CSMTableRotation();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 32; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetAngle(double a) { m_dAngle = a; }
    double GetAngle() const { return m_dAngle; }
    void SetRetractZ(double z) { m_dRetractZ = z; }
    double GetRetractZ() const { return m_dRetractZ; }

private:
    // Starts at 0.0 rather than kUnsetCoordinate, so a new motion shows a real angle and height in
    // its name instead of blanks.
    double m_dAngle = 0.0;
    double m_dRetractZ = 0.0;
};
