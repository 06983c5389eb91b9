/*
 * Lets the user change the password that the job's databases share. The dialog collects three
 * entries and leaves the verdict to CheckPasswordChange; it closes with OK only when that reports
 * no message. ChangeJobPassword then hands the new password to the database creator, together with
 * a function that writes the stored setting, and updates the job's copy only after success. The
 * menu command leads there through OnChangePassword, which needs a job in its context.
 */
#include "ncgen/ui/CChangePasswordDlg.h"

#include "platform/ui/HelpWindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>


#include "job/CJob.h"
#include "ncgen/ui/NCGenerationUi.h"
#include "platform/base/CTextShift.h"
#include "platform/base/MessageService.h"
#include "platform/services/DatabasePassword.h"
#include "platform/services/Profile.h"
#include "ncgen/ui/NCGenerationCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"
#include "platform/ui/FocusHighlight.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/editor/ConfigurationPassword.h"

CChangePasswordDlg::CChangePasswordDlg(const std::string& current, QWidget* parent)
    : QDialog(parent), m_strCurrent(current)
{
    setWindowTitle(QStringLiteral("Change password"));
    platform::HelpOnF1(*this, 0x20CE7);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pOld = new QLineEdit(this);
    m_pNew = new QLineEdit(this);
    m_pRetyped = new QLineEdit(this);
    for (QLineEdit* e : {m_pOld, m_pNew, m_pRetyped}) {
        e->setEchoMode(QLineEdit::Password);
        platform::HighlightWhileFocused(*e);
    }
    form->addRow(QStringLiteral("Old password"), m_pOld);
    form->addRow(QStringLiteral("New password"), m_pNew);
    form->addRow(QStringLiteral("Confirm new password"), m_pRetyped);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // OK is not wired straight to accept, so a failed check leaves the dialog open with its
    // entries.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (OnOK())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Translates the field number of a failed check into its input. An unknown number gives null, and
// OnOK then shows the message without moving the focus.
QLineEdit* CChangePasswordDlg::Field(int id) const
{
    switch (id) {
    case 6819: return m_pOld;
    case 6704: return m_pNew;
    case 6705: return m_pRetyped;
    default: return nullptr;
    }
}

bool CChangePasswordDlg::OnOK()
{
    m_strOld = m_pOld->text().toStdString();
    m_strNew = m_pNew->text().toStdString();
    m_strRetyped = m_pRetyped->text().toStdString();
    const tooleditor::PasswordCheck check =
        tooleditor::CheckPasswordChange(m_strCurrent, m_strOld, m_strNew, m_strRetyped);
    // Message 0 means that the change passed.
    if (check.message != 0) {
        platform::ShowMessageId(check.message, platform::MB_OK);
        if (QLineEdit* field = Field(check.field)) {
            field->setFocus();
            // With the text selected, the next typing replaces the rejected entry.
            field->selectAll();
        }
        return false;
    }
    // From here the new password is the current one, so another OK on the same object would check
    // the old entry against it.
    m_strCurrent = m_strNew;
    return true;
}

int CChangePasswordDlg::DoModal() { return commandwindows::RunModalQDialog(*this); }

namespace detail_changepassword {

void OnChangePassword(CommandContext& context)
{
    // Without a job in the context the command does nothing.
    if (CJob* job = context.Service<CJob>())
        ncgenui::ChangeJobPassword(*job, context.DialogParent());
}

}  // namespace detail_changepassword

void ncgenui::ChangeJobPassword(CJob& job, QWidget* parent)
{
    // Copied before the dialog opens, because the dialog replaces its own m_strCurrent when OK
    // succeeds, while the databases still need the former password.
    const std::string inForce = job.DatabasePassword();
    CChangePasswordDlg dialog(inForce, parent);
    if (dialog.DoModal() != platform::IDOK)
        return;
    // The databases there and the stored setting change together or not at
    // all. A machines database that a fresh installation has not made yet is
    // no reason to ask anything here: it is made later with the stored, new
    // password.
    CDatabaseCreator creator;
    // Writes the password in shifted form under "PWD" in "Config" and returns the outcome of the
    // write. The creator receives it as a function so that it can make the setting part of its own
    // all-or-nothing change.
    const auto store = [](const std::string& password) {
        return platform::WriteProfileString(
            "Config", "PWD", platform::CTextShift(platform::DatabasePasswordShift()).Shift(password));
    };
    // The old password was typed in any letter case: the databases open with
    // the one in force, whose hash they keep, and refuse any other.
    if (creator.ChangeDatabasePasswords(dialog.m_strNew, inForce, store) == 1) {
        job.SetDatabasePassword(dialog.m_strNew);
        platform::ShowMessageId(50234, platform::MB_OK);
    } else {
        platform::ShowMessageId(50293, platform::MB_OK);
    }
}

void ncgenui::RegisterChangePasswordCommand(CommandRegistry& registry)
{
    // One registration appears in two menus, so both entries run the same handler.
    registry.Add(CommandRegistration{cmd::kChangePassword, "Change password", &detail_changepassword::OnChangePassword}
                     .InMenu({menuplace::kNCProgramMenu, "&Simulate/&Configure", "Change &password", 50})
                     .InMenu({menuplace::kJobMenu, "&NCprogram", "Change &password", 110}));
}
