#pragma once
// A drilling operation that enters the hole in pecks, each smaller than the
// one before by the reduction factor (never below the reduction times the
// first peck), retracting a short distance after each.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachPeckDrill : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachPeckDrill)
public:
    enum : int { OPERATION_TYPE = opkind::kPeckDrill };

    CMachPeckDrill();
    ~CMachPeckDrill() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    PostObjectValues GetPostObjectValues() const override;
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;
    HoleOwnFields OwnFields() override;

protected:
    int WriteCycle(CToolpathContext& context) override;
    int FeedBeforeCycle() const override { return 1; }

public:
    void SetPostVariables(CMachineTimeData& post) const override;

    double m_dToolTipDepth = 0.0;
    double m_dPeckDepth = 0.0;
    double m_dPeckReduction = 0.0;
    double m_dDwellAtBottom = 0.0;
    double m_dRetractAfterPeck = 0.0;
    std::int32_t m_nDwellUnit = 0;
    double m_dDwellSeconds = 0.0;
};
