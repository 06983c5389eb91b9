#pragma once
// 'Feed rate': a modal feed rate, shown with the unit of the feed mode.
#include "machining/motions/ui/CMotionDialog.h"

class CFeedRateDlg : public CMotionDialog {
public:
    explicit CFeedRateDlg(QWidget* parent = nullptr);

    double m_dFeedRate = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
