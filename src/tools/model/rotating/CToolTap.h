/*
 * Holds the tap's dimensions as public fields and answers the base class's queries from them. The
 * pitch is independent of the diameter, so SetDiameter leaves the thread data as it was. There is
 * no override for the number of teeth, so that query falls to the base class.
 */
#pragma once
// The tap, with a lead chamfer two pitches long.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolTap : public CToolData {
    TAVO_DECLARE_SERIAL(CToolTap)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 4; }
    double GetDiameter() const override { return dDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    int GetHand() const override { return nHand; }
    void SetDiameter(double diameter) override { dDiameter = diameter; }
    int BuildCuttingProfile(CToolProfileList* profile, double depth) const override;
    // The view number is passed on unchanged; this class adds no views of its own.
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    virtual int GetExtraValue2() const { return 0; }

    double dDiameter = 0.0;
    double dLengthFromHolderFace = 0.0;
    double dThreadLength = 0.0;
    double dThreadPitch = 0.0;
    int nHand = -1;
};
