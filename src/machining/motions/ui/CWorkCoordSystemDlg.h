/*
 * Presents the coordinate system dialog for the given work coordinate numbers, under its own help
 * topic.
 */
#pragma once
// 'Work coordinate system' (template 3053).
#include "machining/motions/ui/CCoordSystemDlg.h"

class CWorkCoordSystemDlg : public CCoordSystemDlg {
public:
    explicit CWorkCoordSystemDlg(const std::vector<int>& numbers, QWidget* parent = nullptr)
        : CCoordSystemDlg(&numbers, parent) { SetHelpContext(platform::kDialogHelpBase + 3053); }
};
