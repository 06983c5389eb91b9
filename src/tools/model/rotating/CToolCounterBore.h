/*
 * Keeps the dimensions as public fields and returns the stored diameter, holder length and hand
 * directly.
 */
#pragma once
// The back spotface tool (counterbore class): it cuts on its way back.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolCounterBore : public CToolData {
    TAVO_DECLARE_SERIAL(CToolCounterBore)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 9; }
    double GetDiameter() const override { return dDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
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
    // The height of the head, which the outline draws on the side of height 0 that faces away from
    // the holder.
    double dLength = 0.0;
    // Measured from the head face nearest the holder, so the tool in the outline is longer than
    // this by dLength.
    double dLengthFromHolderFace = 0.0;
    int nHand = 0;
};
