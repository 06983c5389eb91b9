/*
 * Declares the tapping operation, which adds a dwell and a rigid tapping flag to the common hole
 * values; hand and pitch are not kept as fields here but come from the tool when the cycle is
 * written.
 */
#pragma once
// A tapping operation; it needs a tap (hand and pitch).
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachTap : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachTap)
public:
    enum : int { OPERATION_TYPE = opkind::kTap };

    CMachTap();
    ~CMachTap() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    PostObjectValues GetPostObjectValues() const override;
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;
    HoleOwnFields OwnFields() override;

protected:
    int WriteCycle(CToolpathContext& context) override;

public:
    void SetPostVariables(CMachineTimeData& post) const override;

    std::int32_t m_nDwellUnit = 0;
    double m_dDwellAtBottom = 0.0;
    std::int32_t m_bRigidTapping = 0;
    // Set by WriteCycle and not archived, so it is 0 in a loaded operation until a cycle has been
    // written.
    double m_dDwellSeconds = 0.0;
};
