#pragma once
// The single motion "Tool compensation": a modal setting or text for the NC program.
#include <string>

#include "machining/motions/CSingleMotion.h"

class CSMCompensationType : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMCompensationType)
public:
    CSMCompensationType();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 5; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetCompensationType(int value) { m_nCompensation = value; }
    int GetCompensationType() const { return m_nCompensation; }
    // The start-up and cancel option the NC-program reader takes from the
    // interpreter's record; not stored.
    void SetOption(int option) { m_nOption = option; }
    int GetOption() const { return m_nOption; }

private:
    int m_nCompensation = 0;
    int m_nOption = 0;
};
