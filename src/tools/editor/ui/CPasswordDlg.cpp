#include "tools/editor/ui/CPasswordDlg.h"

#include "platform/base/MessageService.h"
#include "platform/services/DatabasePassword.h"
#include "platform/ui/FieldEntry.h"

#include <QLineEdit>

CPasswordDlg::CPasswordDlg(std::function<bool(const std::string&)> check, QWidget* parent)
    : platform::Dialog(parent, "Enter the password"), m_check(std::move(check))
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddEdit(IDC_PASSWORD, "Password")->setEchoMode(QLineEdit::Password);
    // The help a new user needs to get in at all: the password a new
    // installation has and where it is changed. The one now in use is never
    // shown.
    AddStatic(IDC_HELP_TEXT, "A new installation's configuration password is \"" +
                                 platform::ShippedDatabasePassword() +
                                 "\".\nChange it with Simulate > Configure > Change password (NCprogram > Change password\n"
                                 "while a job is open).");
    AddOkCancel();
}

void CPasswordDlg::OnOK()
{
    if (m_check && m_check(GetDlgItemText(IDC_PASSWORD))) {
        EndDialog(platform::IDOK);
        return;
    }
    platform::ShowFieldErrorId(*this, IDC_PASSWORD, 40439);
}
