/*
 * Lays out a dialog with a blue heading, five numbered steps, a check box and a default OK button,
 * and flips an integer owned by the caller when the box is clicked. The constructor ties the click
 * to the handler, which writes straight through the stored reference, so a change holds however
 * the dialog ends.
 */
#include "shell/CWizardStartupDlg.h"

#include "platform/base/DeviceContext.h"
#include "platform/base/MessageService.h"

#include <QPushButton>

#include <string>

namespace detail_cwizardstartupdlg {

constexpr const char* kSteps[5] = {"Draw the part", "Draw the blank", "Machine the part", "View the toolpath",
                                   "Generate the NC program"};

}  // namespace detail_cwizardstartupdlg

CWizardStartupDlg::CWizardStartupDlg(int& showSwitch, QWidget* parent)
    : platform::Dialog(parent, "Wizard startup"), m_showSwitch(showSwitch)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    const platform::COLORREF blue = platform::RGB(0, 0, 255);
    AddStatic(IDC_HEADING, "5 steps to NC program");
    SetControlTextColor(IDC_HEADING, blue);
    for (int i = 0; i < 5; ++i) {
        const int id = IDC_STEP1 + i;
        BeginRow();
        AddStatic(id, "Step " + std::to_string(i + 1) + " :");
        AddStatic(platform::IDC_STATIC, detail_cwizardstartupdlg::kSteps[i]);
        EndRow();
        SetControlTextColor(id, blue);
    }
    AddCheckBox(IDC_DO_NOT_SHOW, "Do not show this screen again");
    BeginRow();
    QPushButton* ok = AddButton(platform::IDOK, "OK");
    ok->setDefault(true);
    EndRow();
    OnClicked(IDC_DO_NOT_SHOW, [this] { OnDoNotShowAgain(); });
}

void CWizardStartupDlg::OnDoNotShowAgain()
{
    // Works from the old value, not from the box: nonzero becomes 0, and 0 becomes 1.
    m_showSwitch = m_showSwitch ? 0 : 1;
}
