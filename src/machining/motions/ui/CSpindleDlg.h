#pragma once
// 'Spindle': constant cutting speed on or off, the cutting speed, the
// spindle speed (the limiting speed under constant cutting speed) and the
// direction (2: stopped, no button set).
#include "machining/motions/ui/CMotionDialog.h"

class CSpindleDlg : public CMotionDialog {
public:
    explicit CSpindleDlg(QWidget* parent = nullptr);

    int m_nConstantSpeed = -1;  // radio index: 0 on, 1 off
    double m_dCuttingSpeed = 0.0;
    double m_dSpindleSpeed = 0.0;
    int m_nDirection = -1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void On();
    void Off();
    void Direction(int direction);
    void ShowValues();
};
