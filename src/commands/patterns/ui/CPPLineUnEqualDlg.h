#pragma once
// "Points on line - unequally spaced": the angle and the list of pitches.
#include "commands/patterns/ui/CPPListPitchDlg.h"

class CPPLineUnEqualDlg : public CPPListPitchDlg {
public:
    enum : int { IDD = 3119, IDC_ANGLE = 5908 };
    explicit CPPLineUnEqualDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
