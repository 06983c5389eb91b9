/*
 * Keeps the cone's dimensions and reports the large diameter as the tool diameter; SetDiameter is
 * not overridden here, so such a call reaches the inherited version.
 */
#pragma once
// The countersink: a cone from the small to the large diameter.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolCountersink : public CToolData {
    TAVO_DECLARE_SERIAL(CToolCountersink)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 8; }
    double GetDiameter() const override { return dLargeDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    int GetHand() const override { return nHand; }
    double GetNoseAngle() const override { return dNoseAngle; }
    int BuildCuttingProfile(CToolProfileList* profile, double depth) const override;
    // The depth at which the cone reaches diameter d.
    double GetDepthAtDiameter(double d) const;
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    virtual int GetExtraValue2() const { return 0; }

    double dLargeDiameter = 0.0;
    double dSmallDiameter = 0.0;
    // The full angle in degrees. At 0, GetDepthAtDiameter returns 0.0 and the silhouette has no
    // separate cone corner.
    double dNoseAngle = 0.0;
    // The height from the tip to the start of the shank; the cone may end below it, with a
    // straight side above.
    double dLength = 0.0;
    double dLengthFromHolderFace = 0.0;
    int nHand = 0;
};
