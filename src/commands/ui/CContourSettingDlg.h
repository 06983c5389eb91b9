#pragma once
// 'Contour setting': the tolerance of the contour commands (0.0001 to 0.1)
// and the two options "Remove loop back after offset" and "Update end
// points".
#include "platform/ui/Dialog.h"

class CContourSettingDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3072,
        IDC_TOLERANCE = 5098,
        IDC_REMOVE_LOOPS = 5713,
        IDC_UPDATE_ENDS = 5714,
        IDC_HELP = 5735
    };

    explicit CContourSettingDlg(QWidget* parent = nullptr);

    double m_dTolerance = 0.0;
    int m_bUpdateEndPoints = 1;
    int m_bRemoveLoopBack = 1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
