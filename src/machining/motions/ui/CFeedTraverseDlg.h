/*
 * Opens the shared straight-motion dialog with its feed flag set, which adds the feed rate field.
 */
#pragma once
// 'Feed traverse' (template 3132).
#include "machining/motions/ui/CLinearMotionDlg.h"

class CFeedTraverseDlg : public CLinearMotionDlg {
public:
    explicit CFeedTraverseDlg(const MiscFunctionChoices* functions, QWidget* parent = nullptr)
        : CLinearMotionDlg(functions, true, parent) { SetHelpContext(platform::kDialogHelpBase + 3132); }
};
