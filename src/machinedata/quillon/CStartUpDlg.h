#pragma once
// The start-up dialog: new file, open a file, open the last file or exit.
#include "platform/ui/Dialog.h"

namespace quillon {
class CMainFrame;
}

class CStartUpDlg : public platform::Dialog {
public:
    enum : int { IDC_NEW = 1000, IDC_OPEN = 1001, IDC_OPEN_LAST = 1002, IDC_EXIT = 1003 };
    enum Choice : int { kNewFile = 0, kOpenFile = 1, kOpenLast = 2, kExit = 3 };

    CStartUpDlg(quillon::CMainFrame& frame, QWidget* parent = nullptr);

    int m_nChoice = kNewFile;

protected:
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    quillon::CMainFrame& m_frame;
};
