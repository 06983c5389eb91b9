#pragma once
// 'Table rotation': the rotation angle and the Z to retract to.
#include "machining/motions/ui/CMotionDialog.h"

class CTableRotationDlg : public CMotionDialog {
public:
    explicit CTableRotationDlg(QWidget* parent = nullptr);

    double m_dAngle = 0.0;
    double m_dRetractZ = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
