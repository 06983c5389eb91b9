#pragma once
// The About box: the program's title and its version.
#include "platform/ui/Dialog.h"

class CAboutDlg : public platform::Dialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
