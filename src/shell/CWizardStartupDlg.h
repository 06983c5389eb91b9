#pragma once
// "Wizard startup": the five steps from drawing to NC program, and a check
// box that turns the main frame's "Show wizard startup dialog" switch over
// on each click (the frame writes the switch to the profile when it closes).
#include "platform/ui/Dialog.h"

class CWizardStartupDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3304,
        IDC_HEADING = 6675,
        IDC_STEP1 = 5535,  // the labels of steps 1 to 5 are 5535 to 5539
        IDC_DO_NOT_SHOW = 7234
    };

    // showSwitch: the frame's switch; it must outlive the dialog.
    explicit CWizardStartupDlg(int& showSwitch, QWidget* parent = nullptr);

    void OnDoNotShowAgain();

private:
    int& m_showSwitch;
};
