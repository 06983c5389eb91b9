#pragma once
// "Points on arc - equally spaced": radius, first hole angle and two of
// angular pitch, last hole angle and number of holes.
#include "commands/patterns/ui/CPatternDlgBase.h"

class CPPArcEqualDlg : public CPatternDlgBase {
public:
    enum : int {
        IDD = 3140,
        IDC_PITCH = 5911,
        IDC_FIRST_ANGLE = 6065,
        IDC_LAST_ANGLE = 6077,
        IDC_RADIUS = 6056,
        IDC_NUMBER = 6072,
    };
    explicit CPPArcEqualDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
