#pragma once
// The opening bracket of a subprogram body in documents of earlier versions;
// it generates nothing and stores nothing.
#include "machining/motions/CSingleMotion.h"

class CStartOfSubprogram : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CStartOfSubprogram)
public:
    // Stores nothing; documents of earlier versions hand their record over.
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 19; }
    int GenerateToolpath(CToolpathContext&) override { return 0; }
    std::unique_ptr<CMachiningBase> Clone() const override;

    void SetSubprogramNumber(int n) { m_nSubprogramNumber = n; }
    int GetSubprogramNumber() const { return m_nSubprogramNumber; }

private:
    int m_nSubprogramNumber = 0;
};
