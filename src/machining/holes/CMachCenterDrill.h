#pragma once
// A centre drilling operation: the countersink with its own name, defaults
// and archive.
#include <cstdint>

#include "machining/holes/CMachCounterSink.h"

class CMachCenterDrill : public CMachCounterSink {
    TAVO_DECLARE_SERIAL(CMachCenterDrill)
public:
    enum : int { OPERATION_TYPE = 20436 };

    CMachCenterDrill();
    ~CMachCenterDrill() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;
};
