#pragma once
// "About Rembar".
#include "platform/ui/Dialog.h"

namespace rembar {

class CAboutDlg : public platform::Dialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace rembar
