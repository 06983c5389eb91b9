#pragma once
// A straight cutting motion at its own feed rate (or the one in effect).
#include "machining/motions/CSingleMotion.h"

class CSMFeedMotion : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMFeedMotion)
public:
    CSMFeedMotion();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 13; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;
    double GetMotionFeedRate() const override { return m_dFeedRate; }

    void SetFeedRate(double feed) { m_dFeedRate = feed; }
    void SetMiscFunction(int code) { m_nMiscFunction = code; }
    int GetMiscFunction() const { return m_nMiscFunction; }
    void SetCompensation(int compensation) { m_nCompensation = compensation; }
    int GetCompensation() const { return m_nCompensation; }

protected:
    // The motion's own CL record; the compensated motion appends its kind.
    virtual void AppendMotion(const rxyzcoord_record& e) { AddLinearMotion(e.x, e.y, e.z, m_nInputMode); }

    double m_dFeedRate = kUnsetCoordinate;
    int m_nMiscFunction = 0;
    int m_nCompensation = 0;
};

// The value part of a feed or rapid motion's name.
std::string StraightMotionDescription(const rxyzcoord_record& end, int inputMode, bool diameterDisplay);
