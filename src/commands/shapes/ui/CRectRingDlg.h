#pragma once
// 'Face ring (Rectangular)': length, breadth, ring width and rotation angle.
#include "commands/shapes/ui/CShapeDlgBase.h"

class CRectRingDlg : public CShapeDlgBase {
public:
    enum : int { IDC_BREADTH = 5948, IDC_LENGTH = 5149, IDC_WIDTH = 5967, IDC_ANGLE = 5824 };
    explicit CRectRingDlg(QWidget* parent = nullptr);

    double m_dBreadth = 0.0;
    double m_dLength = 0.0;
    double m_dWidth = 0.0;
    double m_dAngle = 0.0;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;
};
