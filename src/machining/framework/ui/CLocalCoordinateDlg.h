#pragma once
// 'Local coordinate system': origin X, Y, Z and whether absolute
// coordinates are output instead of the controller's local system command.
#include "platform/ui/Dialog.h"

class CLocalCoordinateDlg : public platform::Dialog {
public:
    explicit CLocalCoordinateDlg(bool modify, QWidget* parent = nullptr);

    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
    int m_nOutputAbsolute = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
