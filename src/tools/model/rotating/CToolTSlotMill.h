/*
 * Holds the dimensions of a disc-shaped cutter and its shank as public fields, and answers the
 * base class's queries from them. Setting the diameter changes the disc alone, not the shank or
 * the width. The class does not override BuildCuttingProfile, so that call gets the base class's
 * behaviour.
 */
#pragma once
// The T-slot mill: a disc at the end of a shank.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolTSlotMill : public CToolData {
    TAVO_DECLARE_SERIAL(CToolTSlotMill)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 16; }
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

    double dDiameter = 0.0;
    double dShankDiameter = 0.0;
    double dWidth = 0.0;
    int nNumTeeth = 0;
    double dLengthFromHolderFace = 0.0;
    // The one field here that starts at -1 instead of 0.
    int nHand = -1;
};
