#pragma once
// Closes a group of single motions opened by a start of operation.
#include "machining/motions/CSingleMotion.h"

class CSMEndOfOperation : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMEndOfOperation)
public:
    CSMEndOfOperation();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 12; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
};
