/*
 * Declares tool class 23, the grooving tool that keeps a direction and a groove diameter range on
 * top of the blade data.
 */
#pragma once
// The face grooving tool: plunges along the lathe's Z axis.
#include <memory>

#include "tools/model/turning/CToolGrooving.h"

class CToolFaceGroove : public CToolGrooving {
    TAVO_DECLARE_SERIAL(CToolFaceGroove)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 23; }
    double GetCutterSize(int* kind) const override { return GroovingCutterSize(kind); }
    int BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                               double z) override;
    // Built in the turning outline files.
    int BuildOutline() override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    int GetToolDirection() const override { return iToolDirection; }

    int BuildRightFace();
    int BuildLeftFace();

    double dMaxGrooveDiaRange = 0.0;
    double dMinGrooveDiaRange = 0.0;
    // Starts at -1, so BuildToolChangeMotions takes the radial retreat until this is set to 1,
    // which selects the one along Z.
    int iToolDirection = -1;
};
