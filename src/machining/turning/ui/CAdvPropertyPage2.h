#pragma once
// The 'Cutting motions' page of the advanced settings sheets: the shape of
// the machined area, how the tool enters the material at each cut of step
// turning, the contouring cut of roughing and the gouge prevention of the
// insert's cutting and trailing edges.
#include "platform/ui/PropertyPage.h"

class CAdvPropertyPage2 : public platform::PropertyPage {
public:
    CAdvPropertyPage2();

    double m_dCuttingEdgeClearance = 0.0;
    int m_nAreaShape = -1;
    int m_nPlungeMotion = -1;
    double m_dPlungeFeedFactor = 0.0;
    double m_dTrailingEdgeClearance = 0.0;
    int m_nContouringCut = 0;
    int m_nTrailingEdgeGougeCheck = 0;
    int m_nCuttingEdgeGougeCheck = 0;
    int m_nStartJoin = -1;
    int m_nEndJoin = -1;
    int m_nOmitUndercuts = 0;

    // The angle and ratio checks; 1 passed, 0 refused (already reported).
    int ValidateFields();
    // A shape chosen by hand: the joins for it, from the sheet's section.
    void OnShapeChanged();

    bool OnKillActive() override;
    bool OnSetActive() override;
    bool OnApply() override;

protected:
    bool OnInitDialog() override;

private:
    void WriteNumberFields();
    void RepaintShapePictures();
    int SheetCommandId() const;
};
