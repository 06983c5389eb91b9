#pragma once
// 'Feed rate mode': per revolution (0) or per minute (1), and a
// miscellaneous function.
#include "machining/motions/ui/CChoiceMotionDlg.h"

class CFeedModeDlg : public CChoiceMotionDlg {
public:
    explicit CFeedModeDlg(const MiscFunctionChoices* functions, QWidget* parent = nullptr)
        : CChoiceMotionDlg(functions, "Feed rate mode", "Feed rate mode",
                           {{5172, "Feed per revolution"}, {5167, "Feed per minute"}}, parent) { SetHelpContext(platform::kDialogHelpBase + 3061); }
};
