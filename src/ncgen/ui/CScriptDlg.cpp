/*
 * Lets the user pick a script by name and then holds a modal window open while a runner executes
 * it. The end of the script reaches the run window as a queued call, which joins the runner, keeps
 * the error text and closes the window. Stop only requests the end, so a stopped script closes the
 * window by that same path.
 */
#include "ncgen/ui/CScriptDlg.h"

#include <QMetaObject>
#include <QPointer>
#include <filesystem>

#include "ncgen/script/ScriptLimits.h"
#include "platform/base/FileException.h"
#include "platform/base/MessageService.h"

CScriptDlg::CScriptDlg(const std::string& folder, QWidget* parent)
    : platform::Dialog(parent, "Select script"), folder_(folder) {
    SetHelpContext(platform::kDialogHelpBase + 450);
    AddListBox(7245, "", true);
    AddOkCancel();
    OnSelChange(7245, [this] {
        const int i = GetCurSel(7245);
        if (i >= 0) m_strFileName = GetItemText(7245, i);
    });
    OnDoubleClick(7245, [this] {
        const int i = GetCurSel(7245);
        if (i < 0) return;
        m_strFileName = GetItemText(7245, i);
        EndDialog(platform::IDOK);
    });
}

bool CScriptDlg::OnInitDialog() {
    for (const std::string& name : ncgen::ListScripts(folder_)) AddString(7245, name);
    return true;
}

void CScriptDlg::OnOK() {
    // Without a chosen script OK does nothing and the list stays open.
    if (m_strFileName.empty()) return;
    EndDialog(platform::IDOK);
}

CScriptRunDlg::CScriptRunDlg(const std::string& path, ncgen::ScriptHost& host, QWidget* parent)
    : platform::Dialog(parent, "Script"), path_(path), host_(host) {
    AddStatic(7246, std::filesystem::path(path).filename().string());
    AddButton(platform::IDCANCEL, "Stop");
}

CScriptRunDlg::~CScriptRunDlg() {
    // The runner is stopped and joined before the members are destroyed, since it was started with
    // a reference to the host and a callback to this window.
    runner_.Stop();
    runner_.Join();
}

bool CScriptRunDlg::OnInitDialog() {
    // Cleared before the start so that IsRunning stays true until the queued handler has run, even
    // if the runner itself has already finished.
    ended_ = false;
    QPointer<CScriptRunDlg> self = this;
    runner_.SetLimits(ncgen::ScriptLimits::FromProfile());
    platform::FileException readError;
    const bool started = runner_.Start(path_, host_, [self](const std::string& error) {
        // Queued to the window's own thread because the handler joins the runner, and a thread
        // cannot join itself. The QPointer turns null if the window is destroyed first.
        QMetaObject::invokeMethod(
            self, [self, error]() {
                if (!self) return;
                self->runner_.Join();
                self->ended_ = true;
                self->error_ = error;
                if (!error.empty()) platform::DoMessageBox(error, platform::MB_OK | platform::MB_ICONEXCLAMATION);
                self->EndDialog(platform::IDOK);
            },
            Qt::QueuedConnection);
    }, &readError);
    if (!started) {
        ended_ = true;
        platform::ShowFileException(readError);
        EndDialog(platform::IDCANCEL);
    }
    return true;
}

void CScriptRunDlg::OnCancel() {
    // The window closes when the script has ended.
    if (ended_) {
        EndDialog(platform::IDCANCEL);
        return;
    }
    // Disabled so that Stop is requested once; the queued handler closes the window later.
    EnableDlgItem(platform::IDCANCEL, false);
    runner_.Stop();
}
