#pragma once
// The single motion "Local coordinate system": its end point is the origin.
#include "machining/motions/CSingleMotion.h"

class CSMLocalCoordSystem : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMLocalCoordSystem)
public:
    CSMLocalCoordSystem();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 33; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    // X and Y as stored: no lathe axis names, no diameter doubling.
    void BuildDescription(bool diameterDisplay) override;
};
