#pragma once
// The single motion "Feed rate": a modal setting or text for the NC program.
#include <string>

#include "machining/motions/CSingleMotion.h"

class CSMFeedRate : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMFeedRate)
public:
    CSMFeedRate();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 3; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetFeedRate(double value) { m_dFeedRate = value; }
    double GetFeedRate() const { return m_dFeedRate; }

private:
    double m_dFeedRate = 0.0;
};
