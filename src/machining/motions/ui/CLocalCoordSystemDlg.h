/*
 * Passes no number list, so the base builds its local variant, without the combo box.
 */
#pragma once
// 'Local coordinate system' (template 3054).
#include "machining/motions/ui/CCoordSystemDlg.h"

class CLocalCoordSystemDlg : public CCoordSystemDlg {
public:
    explicit CLocalCoordSystemDlg(QWidget* parent = nullptr) : CCoordSystemDlg(nullptr, parent) { SetHelpContext(platform::kDialogHelpBase + 3054); }
};
