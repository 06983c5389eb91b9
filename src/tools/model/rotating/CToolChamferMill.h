/*
 * Holds the dimensions as plain public fields; SetDiameter stores the tip diameter, while
 * GetDiameter computes the top of the cone from tip, angle and height.
 */
#pragma once
// The chamfer mill: a cone from the small tip diameter up to the shank.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolChamferMill : public CToolData {
    TAVO_DECLARE_SERIAL(CToolChamferMill)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 18; }
    double GetDiameter() const override;
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    int GetNumberOfTeeth() const override { return nNumOfTeeth; }
    int GetHand() const override { return nHand; }
    void SetDiameter(double diameter) override { dDiameter = diameter; }
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;
    // The diameter at the top of the cone.
    double GetLargeDiameter() const;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }

    double dDiameter = 0.0;
    double dShankDiameter = 0.0;
    // The full angle between opposite flanks, in degrees; the formulas halve it. It must stay
    // below 180 for the tool to be drawn.
    double dChamferAngle = 0.0;
    double dHeight = 0.0;
    // Measured from the tip, so it includes dHeight.
    double dLengthFromHolderFace = 0.0;
    int nNumOfTeeth = 0;
    int nHand = -1;
};
