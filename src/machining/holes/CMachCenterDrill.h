/*
 * Reuses the countersink's tip depth and dwell fields and its cycle, and replaces the operation
 * type, archive layout, starting values and post object values.
 */
#pragma once
// A centre drilling operation: the countersink with its own name, defaults
// and archive.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachCounterSink.h"

class CMachCenterDrill : public CMachCounterSink {
    TAVO_DECLARE_SERIAL(CMachCenterDrill)
public:
    enum : int { OPERATION_TYPE = opkind::kCentreDrill };

    CMachCenterDrill();
    ~CMachCenterDrill() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    PostObjectValues GetPostObjectValues() const override;
    // Differs from the countersink's version in also carrying over the safe approach distance of a
    // previous centre drilling.
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;
};
