#pragma once
// "About Rembar": the program's icon and version.
#include "platform/ui/Dialog.h"

namespace rembar {

class CAboutDlg : public platform::Dialog {
public:
    enum : int { kIcon = 128 };
    // What a title bar takes beside its caption: the window's icon and its
    // three buttons.
    static constexpr int kTitleBarRoom = 160;

    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace rembar
