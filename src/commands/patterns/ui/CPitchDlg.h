#pragma once
// One pitch of an unequal pattern's list ("degrees" shown for the arc).
#include "platform/ui/Dialog.h"

class CPitchDlg : public platform::Dialog {
public:
    enum : int { IDD = 3120, IDC_PITCH = 5912, IDC_DEGREES = 6528 };

    explicit CPitchDlg(QWidget* parent = nullptr);

    double m_dPitch = 0.0;
    int m_nAngular = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
