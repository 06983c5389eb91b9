/*
 * Declares a hole operation that adds a tool tip depth and a dwell to the common hole values and
 * exposes them to the base class through OwnFields.
 */
#pragma once
// A counterboring operation.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachCounterBore : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachCounterBore)
public:
    enum : int { OPERATION_TYPE = opkind::kCounterbore };

    CMachCounterBore();
    ~CMachCounterBore() override;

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

    // The cycle feeds to this depth, not to the hole depth of the base class.
    double m_dToolTipDepth = 0.0;
    double m_dDwellAtBottom = 0.0;
    std::int32_t m_nDwellUnit = 0;
    // Derived from the two dwell fields above by WriteCycle and not passed to the archive, so it
    // is 0 in a new object.
    double m_dDwellSeconds = 0.0;
};
