#pragma once
// 'Face ring (Circular)': outer diameter and ring width.
#include "commands/shapes/ui/CShapeDlgBase.h"

class CCircularRingDlg : public CShapeDlgBase {
public:
    enum : int { IDC_DIAMETER = 5962, IDC_WIDTH = 5967 };
    explicit CCircularRingDlg(QWidget* parent = nullptr);

    double m_dDiameter = 0.0;
    double m_dWidth = 0.0;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;
};
