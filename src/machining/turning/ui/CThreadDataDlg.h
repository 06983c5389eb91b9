#pragma once
// 'Threading data': one row of a thread type (depth, pitch, number of cuts
// and, for an inch type, threads per inch kept in step with the pitch).
#include "platform/ui/Dialog.h"

class CThreadDataDlg : public platform::Dialog {
public:
    explicit CThreadDataDlg(int inchType, QWidget* parent = nullptr);

    double m_dThreadsPerInch = 0.0;
    double m_dPitch = 0.0;
    double m_dDepth = 0.0;
    int m_nCuts = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The other field as the reciprocal of the typed one.
    void FollowReciprocal(int typed, int other);

    int inchType_;
    bool following_ = false;
};
