#pragma once
// A countersinking operation; the base's hole depth holds the chamfer
// diameter that its page edits.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachCounterSink : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachCounterSink)
public:
    enum : int { OPERATION_TYPE = opkind::kCountersink };

    CMachCounterSink();
    ~CMachCounterSink() override;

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

    // The depth of the tool tip the cycle goes to: the tool tip depth, or,
    // where none is given, the depth at which the tool reaches the chamfer
    // diameter; 0 when neither gives one.
    double CycleTipDepth(const CToolData* tool) const;

protected:
    // The countersink's own values from the previous operation or the defaults.
    void TakeSinkValues(const CMachHoleMachining* previous, const CTavDefaults* defaults);

public:
    double m_dToolTipDepth = 0.0;
    double m_dDwellAtBottom = 0.0;
    std::int32_t m_nDwellUnit = 0;
    double m_dDwellSeconds = 0.0;
    // The depth of the last generation's cycle (not stored).
    double m_dCycleTipDepth = 0.0;
};
