#pragma once
// 'Arc : Center and End': centre and end point of an arc, each with its
// input mode, the arc's own feed rate and a miscellaneous function.
#include "machining/motions/ui/CMotionDialog.h"

class CArcCenterEndDlg : public CMotionDialog {
public:
    explicit CArcCenterEndDlg(const MiscFunctionChoices* functions, QWidget* parent = nullptr);

    double m_dCenterX = 0.0, m_dCenterZ = 0.0;
    int m_nCenterMode = -1;
    double m_dEndX = 0.0, m_dEndZ = 0.0;
    int m_nEndMode = -1;
    double m_dFeedRate = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    PointFields m_centre;
    PointFields m_end;
};
