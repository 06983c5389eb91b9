#pragma once
// "Points on arc - unequally spaced": radius, first hole angle and the list
// of angular pitches (adding up to a turn at most).
#include "commands/patterns/ui/CPPListPitchDlg.h"

class CPPArcUnEqualDlg : public CPPListPitchDlg {
public:
    enum : int { IDD = 3139, IDC_RADIUS = 5772, IDC_FIRST_ANGLE = 5919 };
    explicit CPPArcUnEqualDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
