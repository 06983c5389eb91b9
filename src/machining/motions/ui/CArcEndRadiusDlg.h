#pragma once
// 'Arc : End and Radius': the end point of an arc with its input mode, the
// radius, the arc's own feed rate and a miscellaneous function. An arc whose
// end lies farther from its start than its diameter does not exist and is
// refused.
#include <functional>

#include "machining/motions/ui/CMotionDialog.h"

class CArcEndRadiusDlg : public CMotionDialog {
public:
    explicit CArcEndRadiusDlg(const MiscFunctionChoices* functions, QWidget* parent = nullptr);

    double m_dEndX = 0.0, m_dEndZ = 0.0;
    int m_nEndMode = -1;
    double m_dRadius = 0.0;
    double m_dFeedRate = 0.0;
    // Set by the command, which knows where the arc starts: whether the end
    // (as entered, with its mode) and the radius make an arc.
    std::function<bool(double endX, double endZ, int mode, double radius)> m_fits;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    PointFields m_end;
};
