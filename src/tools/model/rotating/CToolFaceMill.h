/*
 * Holds the cutter's dimensions as public fields and answers the base class's queries straight
 * from them. The diameter that callers read and set through the base class is the inside one, so
 * SetDiameter leaves the outside diameter alone and thereby changes the width of the sloped edge
 * between the two.
 */
#pragma once
// The face mill: a body of inserts between an inside and an outside diameter.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolFaceMill : public CToolData {
    TAVO_DECLARE_SERIAL(CToolFaceMill)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 11; }
    double GetDiameter() const override { return dInsideDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    int GetNumberOfTeeth() const override { return nNumTeeth; }
    int GetHand() const override { return nHand; }
    void SetDiameter(double diameter) override { dInsideDiameter = diameter; }
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }

    double dInsideDiameter = 0.0;
    double dOutsideDiameter = 0.0;
    double dShankDiameter = 0.0;
    double dApproachAngle = 0.0;
    double dBodyHeight = 0.0;
    int nNumTeeth = 0;
    double dMaxCuttingLength = 0.0;
    double dLengthFromHolderFace = 0.0;
    // Starts at -1 rather than 0, so a new object differs from one whose hand was set to 0.
    int nHand = -1;
};
