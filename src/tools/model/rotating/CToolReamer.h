/*
 * Holds the reamer's dimensions as public fields and serves the base class's queries from them.
 * Rotating views go through the shared BuildRotatingView. The number of teeth is not overridden,
 * so that query gets the base class's answer.
 */
#pragma once
// The reamer.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolReamer : public CToolData {
    TAVO_DECLARE_SERIAL(CToolReamer)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 3; }
    double GetDiameter() const override { return dDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    int GetHand() const override { return nHand; }
    // Changes the stored value only. An outline built earlier is not rebuilt here, so the new
    // diameter shows up at the next BuildOutline.
    void SetDiameter(double diameter) override { dDiameter = diameter; }
    int BuildCuttingProfile(CToolProfileList* profile, double depth) const override;
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    virtual int GetExtraValue2() const { return 0; }

    double dDiameter = 0.0;
    double dLengthFromHolderFace = 0.0;
    double dFluteLength = 0.0;
    int nHand = -1;
};
