/*
 * Describes a centre drill by its dimensions and derives its drawings and cutting profile from
 * them on request. No derived point is stored, so a changed field takes effect at the next build.
 */
#pragma once
// The centre drill: a tip, one or two chamfers and the shank.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolCenterDrill : public CToolData {
    TAVO_DECLARE_SERIAL(CToolCenterDrill)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 1; }
    // The tip counts as the tool's diameter, not the shank; SetDiameter changes the same field and
    // leaves the shank alone.
    double GetDiameter() const override { return dTipDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    double GetDepthWithPoint(double depth) const override;
    int GetHand() const override { return nHand; }
    double GetNoseAngle() const override { return dTipAngle; }
    void SetDiameter(double diameter) override { dTipDiameter = diameter; }
    int BuildCuttingProfile(CToolProfileList* profile, double depth) const override;
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;

private:
    // The points of the tip, the chamfers and the shank (x along the axis).
    struct Points;
    // Points is only declared here and defined in the source file, so calls have to stay there.
    Points ComputePoints() const;

public:
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    virtual int GetExtraValue2() const { return 0; }

    double dTipDiameter = 0.0;
    double dLengthFromHolderFace = 0.0;
    double dTipLength = 0.0;
    double dTipAngle = 0.0;
    // 0 is listed as form A and 1 as form B; the shape does not depend on it.
    int nDrillType = 0;
    double dPriChamferAngle = 0.0;
    // A usable value here selects the shape with two chamfers, whatever the primary angle is.
    double dSecChamferAngle = 0.0;
    double dShankDiameter = 0.0;
    int nHand = 0;
};
