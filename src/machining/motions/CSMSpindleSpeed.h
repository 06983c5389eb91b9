/*
 * Holds the spindle's direction, its two speeds and the flag that says which of them governs. The
 * setters store values as given, without a range check.
 */
#pragma once
// The single motion "Spindle speed": a modal setting or text for the NC program.
#include <string>

#include "machining/motions/CSingleMotion.h"

class CSMSpindleSpeed : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMSpindleSpeed)
public:
    CSMSpindleSpeed();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 1; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetDirection(int value) { m_nDirection = value; }
    int GetDirection() const { return m_nDirection; }
    void SetSpeed(double value) { m_dSpeed = value; }
    double GetSpeed() const { return m_dSpeed; }
    void SetCuttingSpeed(double value) { m_dCuttingSpeed = value; }
    double GetCuttingSpeed() const { return m_dCuttingSpeed; }
    void SetConstantCuttingSpeed(int value) { m_nConstantCuttingSpeed = value; }
    int GetConstantCuttingSpeed() const { return m_nConstantCuttingSpeed; }

private:
    // 0 is clockwise, 1 counter-clockwise and 2 stop, as BuildDescription reads them.
    int m_nDirection = 0;
    // The spindle speed itself, or its upper limit while m_nConstantCuttingSpeed is 1.
    double m_dSpeed = 0.0;
    double m_dCuttingSpeed = 0.0;
    // Compared with exactly 1, so another non-zero value does not count as on.
    int m_nConstantCuttingSpeed = 0;
};
