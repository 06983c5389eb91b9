#pragma once
// 'Machining plane': XY (0), YZ (1) or ZX (2), and a miscellaneous function.
#include "machining/motions/ui/CChoiceMotionDlg.h"

class CMachiningPlaneDlg : public CChoiceMotionDlg {
public:
    explicit CMachiningPlaneDlg(const MiscFunctionChoices* functions, QWidget* parent = nullptr)
        : CChoiceMotionDlg(functions, "Machining plane", "Machining plane",
                           {{5788, "XY plane"}, {5817, "YZ plane"}, {5815, "ZX plane"}}, parent) { SetHelpContext(platform::kDialogHelpBase + 3114); }
};
