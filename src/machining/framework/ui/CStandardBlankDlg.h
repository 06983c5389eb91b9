#pragma once
// 'Standard blank': diameter, length and start face Z of a cylindrical bar.
#include "platform/ui/Dialog.h"

class CStandardBlankDlg : public platform::Dialog {
public:
    explicit CStandardBlankDlg(QWidget* parent = nullptr);

    double m_dDiameter = 0.0;
    double m_dLength = 0.0;
    double m_dStartZ = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
