/*
 * Declares tool class 24, a grooving tool that adds no data to CToolGrooving, only its own
 * outline, copy and tool change motions.
 */
#pragma once
// The external grooving tool: plunges radially inwards.
#include <memory>

#include "tools/model/turning/CToolGrooving.h"

class CToolExtGroove : public CToolGrooving {
    TAVO_DECLARE_SERIAL(CToolExtGroove)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 24; }
    // The version in CToolGrooving returns 0.0 and leaves kind untouched, so the shared helper
    // must be called here to report the tip width.
    double GetCutterSize(int* kind) const override { return GroovingCutterSize(kind); }
    int BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                               double z) override;
    // Built in the turning outline files.
    int BuildOutline() override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }

    int BuildLeftHand();
    int BuildRightHand();
};
