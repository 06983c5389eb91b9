#pragma once
// The single motion "NC block": a modal setting or text for the NC program.
#include <string>

#include "machining/motions/CSingleMotion.h"

class CSMNCBlock : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMNCBlock)
public:
    CSMNCBlock();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 7; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetText(std::string value) { m_strText = std::move(value); }
    std::string GetText() const { return m_strText; }

private:
    std::string m_strText;
};
