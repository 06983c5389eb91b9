#pragma once
// 'Regular contour (Track)': length, arc radius and rotation angle.
#include "commands/shapes/ui/CShapeDlgBase.h"

class CTrackDlg : public CShapeDlgBase {
public:
    enum : int { IDC_LENGTH = 5850, IDC_RADIUS = 5856, IDC_ANGLE = 5864 };
    explicit CTrackDlg(QWidget* parent = nullptr);

    double m_dRadius = 0.0;
    double m_dLength = 0.0;
    double m_dAngle = 0.0;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;
};
