#pragma once
// 'Arc : End and Radius' of the NC-program mode.
#include "ncgen/ui/CNCMotionDialog.h"

class CNCArcEndRadiusDlg : public CNCMotionDialog {
public:
    explicit CNCArcEndRadiusDlg(QWidget* parent = nullptr);

    double m_dEndX = 0.0, m_dEndZ = 0.0;
    int m_nEndMode = 0;
    double m_dRadius = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    PointFields m_end;
};
