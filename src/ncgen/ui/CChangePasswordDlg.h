#pragma once
// 'Change password': the old password, the new one and the new one again.
// The checks compare exactly; nothing reveals the password in force. The
// password is the one of the tool and the machines databases, which the job
// keeps a copy of.
#include <QDialog>

#include <string>

class QLineEdit;

class CChangePasswordDlg : public QDialog {
public:
    // `current` is the password the old one must match.
    explicit CChangePasswordDlg(const std::string& current, QWidget* parent = nullptr);

    int DoModal();
    // The checks of OK: true closes the dialog; false shows the message and
    // selects the field in error.
    bool OnOK();

    std::string m_strCurrent;
    std::string m_strOld;
    std::string m_strNew;
    std::string m_strRetyped;

    QLineEdit* Field(int id) const;

private:
    QLineEdit* m_pOld = nullptr;
    QLineEdit* m_pNew = nullptr;
    QLineEdit* m_pRetyped = nullptr;
};

class CJob;
class CommandRegistry;

namespace ncgenui {

// The Change password command: the dialog, then the passwords of the
// databases (all of them or none), the job and the profile.
void ChangeJobPassword(CJob& job, QWidget* parent);

void RegisterChangePasswordCommand(CommandRegistry& registry);

}  // namespace ncgenui
