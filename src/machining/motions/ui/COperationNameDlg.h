#pragma once
// 'Operation name' (template 3064): the name of an operation made of single motions.
#include "machining/motions/ui/CTextMotionDlg.h"

class COperationNameDlg : public CTextMotionDlg {
public:
    explicit COperationNameDlg(QWidget* parent = nullptr)
        : CTextMotionDlg("Operation name", 5208, 5210, "Operation", 40728,
                         "Note: This will disable all machininig operations. You can perform only single motions. "
                         "To come back to the normal mode click on End of operation.",
                         parent) { SetHelpContext(platform::kDialogHelpBase + 3064); }
};
