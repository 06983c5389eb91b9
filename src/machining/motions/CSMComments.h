#pragma once
// The single motion "Comments": a modal setting or text for the NC program.
#include <string>

#include "machining/motions/CSingleMotion.h"

class CSMComments : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMComments)
public:
    CSMComments();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 8; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetComment(std::string value) { m_strText = std::move(value); }
    std::string GetComment() const { return m_strText; }

private:
    std::string m_strText;
};
