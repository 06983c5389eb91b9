#pragma once
// The external turning tool: an indexable insert in a holder. Its outline
// builder is chosen by hand, holder style letter and insert shape; the
// builders themselves live in the turning outline files.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolExtZeza : public CToolData {
    TAVO_DECLARE_SERIAL(CToolExtZeza)
public:
    CToolExtZeza();

    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 20; }
    double GetNoseRadius() const override { return dToolNoseRadius; }
    void SetNoseRadius(double radius) override { dToolNoseRadius = radius; }
    int GetHand() const override { return iToolHand; }
    int GetInsertShape() const override { return nInsertShape; }
    std::string GetHolderStyle() const override { return strISOHolderStyle; }
    double GetCuttingEdgeLength() const override { return dCuttingLength; }
    double GetApproachAngle() const override { return dCuttingAngle; }
    double GetCutterSize(int* kind) const override;
    int BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                               double z) override;
    double GetNoseAngle() const override { return dToolNoseAngle; }
    double GetOffsetValue() const override { return dToolNoseRadius; }
    int BuildOutline() override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }

    // The builder the dispatch runs for the current hand, style and shape;
    // an insert shape outside C .. W is built as a rhombus of its nose
    // angle, and nullptr only when that angle makes no insert.
    using Builder = int (CToolExtZeza::*)();
    Builder ChooseBuilder() const;

    // ---- outline builders (each appends the insert and holder) ------------
    int BuildNeutralRhombic();
    int BuildNeutralSquare();
    int BuildNeutralRound();
    int BuildNeutralTrigon();
    int BuildNeutralTriangle();
    int BuildStyleARhombic();
    int BuildStyleARound();
    int BuildStyleATriangle();
    int BuildStyleBRhombic();
    int BuildStyleBSquare();
    int BuildStyleBTriangle();
    int BuildStyleC();
    int BuildStyleDRound();
    int BuildStyleDSquare();
    int BuildStyleDTriangle();
    int BuildStyleE();
    int BuildStyleFRhombic();
    int BuildStyleFTriangle();
    int BuildStyleGRhombic();
    int BuildStyleGRound();
    int BuildStyleGTriangle();
    int BuildStyleHRhombic();
    int BuildStyleJRhombic();
    int BuildStyleKRhombic();
    int BuildStyleKSquare();
    int BuildStyleNRhombic();
    int BuildStyleNTriangle();
    int BuildStyleQRhombic();
    int BuildStyleRRhombic();
    int BuildStyleRSquare();
    int BuildStyleRTriangle();
    int BuildStyleSRound();
    int BuildStyleTSquare();
    int BuildStyleTTriangle();
    int BuildStyleURhombic();
    int BuildStyleVRhombic();
    int BuildDefaultRhombic();
    int BuildDefaultRound();
    int BuildDefaultSquare();
    int BuildDefaultTriangle();
    int BuildDefaultTrigon();

    double dToolNoseRadius = 0.0;
    double dToolNoseAngle = 0.0;
    double dCuttingLength = 0.0;
    double dCuttingAngle = 0.0;
    double dHolderWidth = 0.0;
    double dHolderLength = 0.0;
    double dRotationAngle = 0.0;
    double dReserved = 0.0;
    int nInsertShape = 0;
    int iToolHand = 0;
    int nReserved2 = 0;
    std::string strISOHolderStyle;
};
