#pragma once
// The compensation of a record of its own: left (0), right (1) or none (2).
#include "machining/motions/ui/CChoiceMotionDlg.h"

class CCompensationTypeDlg : public CChoiceMotionDlg {
public:
    explicit CCompensationTypeDlg(QWidget* parent = nullptr)
        : CChoiceMotionDlg(nullptr, "Compensation type", "Compensation type",
                           {{5214, "&Left"}, {5799, "&Right"}, {5189, "&No compensation"}}, parent) { SetHelpContext(platform::kDialogHelpBase + 3060); }
};
