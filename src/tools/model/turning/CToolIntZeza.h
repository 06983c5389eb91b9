#pragma once
// The internal turning tool (boring bar): an insert at the head of a round
// bar. Its outline builder is chosen by bar style letter and insert shape;
// the builders themselves live in the turning outline files.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolIntZeza : public CToolData {
    TAVO_DECLARE_SERIAL(CToolIntZeza)
public:
    CToolIntZeza();

    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 21; }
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
    double GetOffsetValue() const override { return dToolNoseRadius; }
    int BuildOutline() override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }

    // The builder the dispatch runs for the current style and shape; an
    // insert shape outside C .. W is built as a rhombus of its nose angle,
    // and nullptr only when that angle makes no insert.
    using Builder = int (CToolIntZeza::*)();
    Builder ChooseBuilder() const;

    // ---- outline builders (each appends the insert, head and bar) --------
    int BuildStyleFRhombicC();
    int BuildStyleFRhombicDV();
    int BuildStyleFTriangle();
    int BuildStyleJRhombic();
    int BuildStyleKRhombic();
    int BuildStyleKSquare();
    int BuildStyleKTriangle();
    int BuildStyleLRhombicC();
    int BuildStyleLRhombicDV();
    int BuildStyleLTriangle();
    int BuildStyleLTrigon();
    int BuildStyleQRhombic();
    int BuildStyleURhombic();
    int BuildStyleUTriangle();
    int BuildDefaultRhombicC();
    int BuildDefaultRhombicDV();
    int BuildDefaultRound();
    int BuildDefaultSquare();
    int BuildDefaultTriangle();
    int BuildDefaultTrigon();

    double dBarDiameter = 0.0;
    double dBarLength = 0.0;
    double dCutEdgeAngle = 0.0;
    double dCutEdgeLength = 0.0;
    double dInscribedCircleDiameter = 0.0;
    double dToolNoseAngle = 0.0;
    double dToolNoseRadius = 0.0;
    double dTipOffset = 0.0;
    int nInsertShape = 0;
    int iToolHand = 0;
    int nBarStyleCode = 0;
    std::string strISOBarStyle;
};
