/*
 * Keeps the drill's dimensions and returns the stored ones directly; the two length queries depend
 * on both nose angle and diameter, so changing either field changes their results.
 */
#pragma once
// The twist drill.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolDrill : public CToolData {
    TAVO_DECLARE_SERIAL(CToolDrill)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 2; }
    double GetDiameter() const override { return dDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    double GetDepthWithPoint(double depth) const override;
    int GetHand() const override { return nHand; }
    double GetNoseAngle() const override { return dNoseAngle; }
    void SetDiameter(double diameter) override { dDiameter = diameter; }
    int BuildCuttingProfile(CToolProfileList* profile, double depth) const override;
    // The axial length of the point up to diameter d.
    double GetTipLengthAtDiameter(double d) const;
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    virtual int GetExtraValue2() const { return 0; }

    double dDiameter = 0.0;
    // Measured from the tip, so it includes the point. It places a cross line in the outline and
    // has no effect on the silhouette.
    double dFluteLength = 0.0;
    // The full angle of the point in degrees. It starts at 0 and has to be set before the outline
    // can find the corner of the point.
    double dNoseAngle = 0.0;
    double dLengthFromHolderFace = 0.0;
    int nHand = 0;
};
