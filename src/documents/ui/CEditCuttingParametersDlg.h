#pragma once
// 'Edit parameters for operation': the operation's own feed, cutting speed,
// depth of cut and cutter shift beside the values to compute its power with.
#include "documents/PowerChart.h"
#include "platform/ui/Dialog.h"

#include <string>

class CEditCuttingParametersDlg : public platform::Dialog {
public:
    explicit CEditCuttingParametersDlg(QWidget* parent = nullptr);

    std::string m_strOperation;
    powerchart::CuttingParameters m_fromOperation;
    powerchart::CuttingParameters m_current;
    int m_bFeedPerTooth = 1;
    int m_nUnits = 0;  // 0 metric, 1 inch

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
