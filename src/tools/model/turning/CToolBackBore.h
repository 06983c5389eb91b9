#pragma once
// The back boring tool: a round bar with one insert near its front end,
// the cutting corner standing off the bar's axis. Its outline builders live
// in the turning outline files.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolBackBore : public CToolData {
    TAVO_DECLARE_SERIAL(CToolBackBore)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 22; }
    double GetNoseRadius() const override { return dToolNoseRadius; }
    void SetNoseRadius(double radius) override { dToolNoseRadius = radius; }
    int GetHand() const override { return iToolHand; }
    int GetInsertShape() const override { return nInsertShape; }
    std::string GetHolderStyle() const override { return strISOBarStyle; }
    double GetCuttingEdgeLength() const override { return dCutEdgeLength; }
    double GetCutterSize(int* kind) const override;
    int BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                               double z) override;
    double GetNoseAngle() const override { return dToolNoseAngle; }
    // The dispatch by insert shape and the builders: turning outline files.
    int BuildOutline() override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }

    int BuildRhombicC();
    int BuildRhombicDV();
    int BuildRound();
    int BuildSquare();
    int BuildTriangle();
    int BuildTrigon();

    double dBarDiameter = 0.0;
    double dBarLength = 0.0;
    double dCutEdgeAngle = 0.0;
    double dCutEdgeLength = 0.0;
    double dInscribedCircleDiameter = 0.0;
    double dToolNoseAngle = 0.0;
    double dToolNoseRadius = 0.0;
    double dTipDistanceFromEnd = 0.0;
    double dTipOffset = 0.0;
    int nInsertShape = 0;
    int iToolHand = 0;
    int nBarStyleCode = 0;
    std::string strISOBarStyle;
};
