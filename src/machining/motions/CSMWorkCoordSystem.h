#pragma once
// The single motion "Work coordinate system": a work offset number and the
// coordinates that go with it.
#include "machining/motions/CSingleMotion.h"

class CSMWorkCoordSystem : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMWorkCoordSystem)
public:
    CSMWorkCoordSystem();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 34; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetNumber(int n) { m_nNumber = n; }
    int GetNumber() const { return m_nNumber; }

private:
    int m_nNumber = 0;
};
