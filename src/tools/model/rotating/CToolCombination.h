/*
 * Declares the step dimensions as numbered fields, with the queries that work on them. Step 1 is
 * at the tip and the numbers rise towards the holder. The tool diameter is that of the last step
 * in use, so it changes with nNumOfSteps.
 */
#pragma once
// The stepped combination tool: up to five coaxial steps.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolCombination : public CToolData {
    TAVO_DECLARE_SERIAL(CToolCombination)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 10; }
    double GetDiameter() const override;
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    double GetDepthWithPoint(double depth) const override;
    int GetHand() const override { return nHand; }
    int BuildView(int view) override;
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;
    // The diameter of step index + 1 (0.0 outside 0 to 4).
    double GetStepDiameter(int index) const;
    double GetTotalStepLength() const;
    // The number of steps in use when it is 1 to 5, else 0.
    int GetValidStepCount() const;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    virtual int GetExtraValue2() const { return 0; }

    // Full cone angles in degrees, from flank to flank; 0 stands for a flat step.
    double dStep1Angle = 0.0;
    double dStep2Angle = 0.0;
    double dStep3Angle = 0.0;
    double dStep4Angle = 0.0;
    double dStep5Angle = 0.0;
    double dStep1Diameter = 0.0;
    double dStep2Diameter = 0.0;
    double dStep3Diameter = 0.0;
    double dStep4Diameter = 0.0;
    double dStep5Diameter = 0.0;
    // Each length runs from the top of the step below, or from the tip for step 1, and includes
    // the step's own cone.
    double dStep1Length = 0.0;
    double dStep2Length = 0.0;
    double dStep3Length = 0.0;
    double dStep4Length = 0.0;
    double dStep5Length = 0.0;
    double dLengthFromHolderFace = 0.0;
    int nHand = 0;
    int nNumOfSteps = 1;
};
