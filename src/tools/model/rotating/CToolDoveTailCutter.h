/*
 * Keeps the dimensions of head and tool length as public fields; the diameter it returns and sets
 * is the one at the tip.
 */
#pragma once
// The dovetail cutter: an inverted cone at the tip of a thin neck.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolDoveTailCutter : public CToolData {
    TAVO_DECLARE_SERIAL(CToolDoveTailCutter)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 19; }
    double GetDiameter() const override { return dDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    int GetNumberOfTeeth() const override { return nNumTeeth; }
    int GetHand() const override { return nHand; }
    void SetDiameter(double diameter) override { dDiameter = diameter; }
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    virtual int GetExtraValue2() const { return 0; }

    double dDiameter = 0.0;
    // The full angle in degrees; each flank leans in by half of it.
    double dAngle = 0.0;
    // The height of the head alone; the neck takes up the rest of dLengthFromHolderFace.
    double dHeight = 0.0;
    int nNumTeeth = 0;
    double dLengthFromHolderFace = 0.0;
    // A new tool starts at -1, not at 0 as the drill does.
    int nHand = -1;
};
