#pragma once
// The internal grooving tool: a blade on a boring bar, plunging outwards.
#include <memory>

#include "tools/model/turning/CToolGrooving.h"

class CToolIntGroove : public CToolGrooving {
    TAVO_DECLARE_SERIAL(CToolIntGroove)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 25; }
    double GetCutterSize(int* kind) const override { return GroovingCutterSize(kind); }
    int BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                               double z) override;
    // Built in the turning outline files.
    int BuildOutline() override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    double GetTipOffset() const override { return dTipOffset; }

    double dTipOffset = 0.0;
};
