#pragma once
// The common base of the grooving tools: a blade with a straight cutting
// edge whose two corners are rounded. Never a tool of its own (class -1).
#include <memory>

#include "tools/model/CToolData.h"

class CToolGrooving : public CToolData {
    TAVO_DECLARE_SERIAL(CToolGrooving)
public:
    void Serialize(platform::Archive& ar) override;
    double GetNoseRadius() const override { return dToolNoseRadius; }
    double GetOffsetValue() const override { return dToolNoseRadius; }
    void SetNoseRadius(double radius) override { dToolNoseRadius = radius; }
    int GetHand() const override { return iToolHand; }
    double GetTipWidth() const override { return dToolTipWidth; }
    double GetMaxCutDepth() const override { return dEffectiveCutLength; }
    int GetToolClass() const override { return -1; }
    double GetCutterSize(int*) const override { return 0.0; }
    virtual double GetShankWidth() const { return dShankWidth; }

    double dToolTipWidth = 0.0;
    double dShankWidth = 0.0;
    double dShankLength = 0.0;
    double dEffectiveCutLength = 0.0;
    double dToolNoseRadius = 0.0;
    int nReferenceCorner = 0;
    int iToolHand = -1;

protected:
    void CopyGroovingTo(CToolGrooving& target) const;
    double GroovingCutterSize(int* kind) const;
};
