#pragma once
// "Points on circle": diameter, first hole angle and either the number of
// holes or the angular pitch.
#include "commands/patterns/ui/CPatternDlgBase.h"

class CPPCircleDlg : public CPatternDlgBase {
public:
    enum : int {
        IDD = 3138,
        IDC_PITCH = 5977,
        IDC_DIAMETER = 5965,
        IDC_FIRST_ANGLE = 5970,
        IDC_NUMBER = 5973,
    };
    explicit CPPCircleDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
