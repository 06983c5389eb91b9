/*
 * Adds a tool tip depth to the shared hole operation and feeds to it in one stroke, with no peck
 * or dwell values.
 */
#pragma once
// A drilling operation: one feed to the tool tip depth and out.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachDrill : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachDrill)
public:
    enum : int { OPERATION_TYPE = opkind::kDrill };

    CMachDrill();
    ~CMachDrill() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    PostObjectValues GetPostObjectValues() const override;
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;
    HoleOwnFields OwnFields() override;

protected:
    int WriteCycle(CToolpathContext& context) override;
    // The cycle of this class does not call AddFeedRate itself.
    int FeedBeforeCycle() const override { return 1; }

public:
    void SetPostVariables(CMachineTimeData& post) const override;

    // Measured down from the work surface, so a positive value lies below it.
    double m_dToolTipDepth = 0.0;
};
