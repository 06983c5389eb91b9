#pragma once
// "Points on line - equally spaced": angle and two of pitch, length and
// number of holes.
#include "commands/patterns/ui/CPatternDlgBase.h"

class CPPLineEqualDlg : public CPatternDlgBase {
public:
    enum : int {
        IDD = 3137,
        IDC_ANGLE = 5991,
        IDC_PITCH = 5987,
        IDC_LENGTH = 5982,
        IDC_NUMBER = 5990,
    };
    explicit CPPLineEqualDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
