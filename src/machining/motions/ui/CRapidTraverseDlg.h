/*
 * Reuses the linear motion dialog for rapid moves by passing false where a feed motion passes
 * true.
 */
#pragma once
// 'Rapid traverse' (template 3131).
#include "machining/motions/ui/CLinearMotionDlg.h"

class CRapidTraverseDlg : public CLinearMotionDlg {
public:
    explicit CRapidTraverseDlg(const MiscFunctionChoices* functions, QWidget* parent = nullptr)
        : CLinearMotionDlg(functions, false, parent) { SetHelpContext(platform::kDialogHelpBase + 3131); }
};
