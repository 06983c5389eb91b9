#pragma once
// 'Clamp': length, width, height, the z of the bottom face and the
// orientation, 0 or 90 degrees.
#include "platform/ui/Dialog.h"

class CClampDlg : public platform::Dialog {
public:
    enum : int {
        IDC_HEIGHT = 6844, IDC_LENGTH = 6842, IDC_WIDTH = 6843, IDC_BOTTOM_Z = 6062,
        IDC_ANGLE_0 = 6845, IDC_ANGLE_90 = 6846,
    };
    explicit CClampDlg(QWidget* parent = nullptr);

    double m_dBottomZ = 0.0;
    double m_dHeight = 0.0;
    double m_dLength = 0.0;
    double m_dWidth = 0.0;
    int m_nOrientation = 0;
    double m_dAngle = 0.0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;
};
