/*
 * Holds the values of a full-retract pecking cycle and plugs them into the shared hole code.
 * OwnFields exposes them to that code, and WriteCycle and SetPostVariables consume them.
 */
#pragma once
// A pecking drill operation that retracts to the approach level after each
// peck and re-enters just above the previous peck bottom.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachDeepDrill : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachDeepDrill)
public:
    enum : int { OPERATION_TYPE = opkind::kDeepDrill };

    CMachDeepDrill();
    ~CMachDeepDrill() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    PostObjectValues GetPostObjectValues() const override;
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;
    HoleOwnFields OwnFields() override;

protected:
    int WriteCycle(CToolpathContext& context) override;
    // WriteCycle in this class makes no AddFeedRate call of its own, unlike the finish bore's.
    int FeedBeforeCycle() const override { return 1; }

public:
    void SetPostVariables(CMachineTimeData& post) const override;

    double m_dToolTipDepth = 0.0;
    double m_dPeckDepth = 0.0;
    double m_dPeckReduction = 0.0;
    double m_dDwellAtStart = 0.0;
    double m_dDwellAtBottom = 0.0;
    // Passed to CycleDwellSeconds together with m_dDwellAtBottom; stored from schema 3 on.
    std::int32_t m_nDwellUnit = 0;
    std::int32_t m_nDwellAtStartUnit = 0;
    // Derived by WriteCycle from the dwell, its unit and the spindle speed; not stored.
    double m_dDwellSeconds = 0.0;
    double m_dDwellAtStartSeconds = 0.0;
};
