/*
 * Carries the centre, end and input modes of an arc between the caller, which sets them before the
 * dialog runs, and the user's input.
 */
#pragma once
// 'Arc : Center and End' of the NC-program mode.
#include "ncgen/ui/CNCMotionDialog.h"

class CNCArcCenterEndDlg : public CNCMotionDialog {
public:
    explicit CNCArcCenterEndDlg(QWidget* parent = nullptr);

    double m_dCenterX = 0.0, m_dCenterZ = 0.0;
    int m_nCenterMode = 0;
    double m_dEndX = 0.0, m_dEndZ = 0.0;
    int m_nEndMode = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    PointFields m_centre;
    PointFields m_end;
};
