#pragma once
// 'Miscellaneous functions': one of the machine's standard (command 20194)
// or machine-dependent (20234) functions.
#include "machining/motions/ui/CMotionDialog.h"

class CMiscFunctionDlg : public CMotionDialog {
public:
    CMiscFunctionDlg(const MiscFunctionChoices* functions, int commandId, QWidget* parent = nullptr);

    int m_nListIndex = -1;
    int m_nFunction = -1;
    std::string m_strChosen;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const MiscFunctionChoices* m_pChoices;
    int m_nCommand;
};
