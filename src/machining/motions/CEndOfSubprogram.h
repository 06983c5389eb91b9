#pragma once
// The closing bracket of a subprogram body; it generates nothing and stores
// nothing.
#include "machining/motions/CSingleMotion.h"

class CEndOfSubprogram : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CEndOfSubprogram)
public:
    // Stores nothing; documents of earlier versions hand their record over.
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 20; }
    int GenerateToolpath(CToolpathContext&) override { return 0; }
    std::unique_ptr<CMachiningBase> Clone() const override;
};
