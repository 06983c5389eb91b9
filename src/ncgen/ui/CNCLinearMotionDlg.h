#pragma once
// 'Rapid traverse' / 'Feed traverse' of the NC-program mode: the end point
// in X and Z with its input mode and the compensation.
#include "ncgen/ui/CNCMotionDialog.h"

class CNCLinearMotionDlg : public CNCMotionDialog {
public:
    CNCLinearMotionDlg(const std::string& caption, QWidget* parent = nullptr);

    double m_dEndX = 0.0, m_dEndZ = 0.0;
    int m_nEndMode = 0;
    int m_nCompensation = 2;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    PointFields m_end;
};
