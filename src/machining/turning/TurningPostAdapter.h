#pragma once
// The generator's post variables taken as the sink of the threading and
// grooving operations.
#include "machining/framework/kinds/OperationPostVariables.h"
#include "machining/turning/TurningOperationSupport.h"

class TurningPostAdapter : public TurningPostVariables {
public:
    explicit TurningPostAdapter(OperationPostVariables& post) : post_(post) {}
    void SetSysVarValue(int id, double value) override { post_.SetSysVarValue(id, value); }
    void SetSysVarPointer(int id, int value) override { post_.SetSysVarPointer(id, value); }
    void SetGrooveCycleValues(int profileKind, int grooveType) override
    {
        post_.SetGrooveCycleValues(profileKind, grooveType);
    }

private:
    OperationPostVariables& post_;
};
