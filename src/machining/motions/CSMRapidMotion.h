#pragma once
// A rapid positioning motion.
#include "machining/motions/CSingleMotion.h"

class CSMRapidMotion : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMRapidMotion)
public:
    CSMRapidMotion();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 14; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetMiscFunction(int code) { m_nMiscFunction = code; }
    int GetMiscFunction() const { return m_nMiscFunction; }
    void SetCompensation(int compensation) { m_nCompensation = compensation; }
    int GetCompensation() const { return m_nCompensation; }

protected:
    // The motion's own CL record; the compensated motion appends its kind.
    virtual void AppendMotion(const rxyzcoord_record& e) { AddRapidMotion(e.x, e.y, e.z, m_nInputMode); }

    int m_nMiscFunction = 0;
    int m_nCompensation = 0;
};

// The tool's move to its change position, made only by old documents and
// cloning; it appends nothing of its own.
class CToolChangeMotion : public CSMRapidMotion {
    TAVO_DECLARE_SERIAL(CToolChangeMotion)
public:
    int GetMotionType() const override { return 29; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool) override {}
};
