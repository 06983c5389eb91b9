#pragma once
// 'Arc : Center and Angle': the centre of an arc with its input mode, the
// included angle, the arc's own feed rate and a miscellaneous function.
#include "machining/motions/ui/CMotionDialog.h"

class CArcCenterAngleDlg : public CMotionDialog {
public:
    explicit CArcCenterAngleDlg(const MiscFunctionChoices* functions, QWidget* parent = nullptr);

    double m_dCenterX = 0.0, m_dCenterZ = 0.0;
    int m_nCenterMode = -1;
    double m_dAngle = 0.0;
    double m_dFeedRate = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    PointFields m_centre;
};
