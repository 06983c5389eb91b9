#pragma once
// 'Tool': tool number, tool offset number, diameter offset number and a
// miscellaneous function. No command opens it.
#include "machining/motions/ui/CMotionDialog.h"

class CToolNumberDlg : public CMotionDialog {
public:
    explicit CToolNumberDlg(const MiscFunctionChoices* functions, QWidget* parent = nullptr);

    int m_nTool = 0, m_nToolOffset = 0, m_nDiameterOffset = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const MiscFunctionChoices* m_pChoices;
};
