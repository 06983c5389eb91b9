/*
 * Declares the reaming operation, which adds a dwell and a retract factor to the common hole
 * values and supplies its own cycle, defaults, archive data and post variables.
 */
#pragma once
// A reaming operation; the retract feed is a multiple of the feed.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachReam : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachReam)
public:
    enum : int { OPERATION_TYPE = opkind::kReam };

    CMachReam();
    ~CMachReam() override;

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

    double m_dDwellAtBottom = 0.0;
    // A factor on m_dFeedRate, not a feed itself: 1 retracts as fast as the tool went in.
    double m_dRetractFeedRate = 0.0;
    std::int32_t m_nDwellUnit = 0;
    // Worked out by WriteCycle from the dwell, its unit and the spindle speed; not archived.
    double m_dDwellSeconds = 0.0;
};
