#pragma once
// The dialogs of the straight motions ('Rapid traverse', 'Feed traverse'):
// the end point with its input mode, the compensation and a miscellaneous
// function; the feed dialog adds the motion's own feed rate. The third
// coordinate's field is always hidden and empty.
#include "machining/motions/ui/CMotionDialog.h"

class CLinearMotionDlg : public CMotionDialog {
public:
    CLinearMotionDlg(const MiscFunctionChoices* functions, bool feed, QWidget* parent);

    double m_dEndX = 0.0, m_dEndZ = 0.0, m_dEndThird = 0.0;
    int m_nEndMode = -1;
    int m_nCompensation = 2;
    double m_dFeedRate = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EndModeAction();

    bool m_bFeed;
    PointFields m_end;
};
