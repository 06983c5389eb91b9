#pragma once
// 'Regular contour (Polygon)': the number of sides, the diameter of the
// enclosing circle or the length of a side (typing one disables the other),
// corner radius and rotation angle.
#include "commands/shapes/ui/CShapeDlgBase.h"

class CPolygonDlg : public CShapeDlgBase {
public:
    enum : int {
        IDC_RADIUS = 5888, IDC_SIDE = 5878, IDC_DIAMETER = 5873, IDC_ANGLE = 5890,
        IDC_SIDES = 5882,
    };
    explicit CPolygonDlg(QWidget* parent = nullptr);

    double m_dRadius = 0.0;
    double m_dSide = 0.0;
    double m_dDiameter = 0.0;
    double m_dAngle = 0.0;
    int m_nSides = 0;
    int m_nMode = 1;
    int m_nModify = 0;

private:
    // Set once the dialog has filled its fields.
    bool m_bOpened = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;
};
