#pragma once
// A boring operation in the milling style (along the third coordinate).
#include <cstdint>

#include "machining/holes/CMachHoleMachining.h"

class CMachBore : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachBore)
public:
    enum : int { OPERATION_TYPE = 20087 };

    CMachBore();
    ~CMachBore() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;

protected:
    int WriteCycle(CToolpathContext& context) override;

public:
    void SetPostVariables(CMachineTimeData& post) const override;

    double m_dDwellAtBottom = 0.0;
    std::int32_t m_nDwellUnit = 0;
    double m_dDwellSeconds = 0.0;
};
