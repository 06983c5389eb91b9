#pragma once
// The About box: the program's picture, its title and its version.
#include "platform/ui/Dialog.h"

class CAboutDlg : public platform::Dialog {
public:
    enum : int { IDC_PICTURE = 1010 };
    explicit CAboutDlg(QWidget* parent = nullptr);
};
