#pragma once
// Adds or modifies one table position: retract Z and rotation angle.
#include "platform/ui/Dialog.h"

class CTableRotationDlg : public platform::Dialog {
public:
    // modify: caption "Modify" instead of "Add".
    explicit CTableRotationDlg(bool modify, QWidget* parent = nullptr);

    double m_dRetractZ = 0.0;
    double m_dAngle = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
