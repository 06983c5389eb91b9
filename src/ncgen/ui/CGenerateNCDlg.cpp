/*
 * Shows the progress of an NC program generation that runs on a worker thread, and turns its
 * outcome into the dialog's result. OnInitDialog sets up the generator from the fields the caller
 * filled in and starts the worker. The worker's progress and its end come back as queued calls, so
 * the controls are touched on the window's thread. OnFinished joins the worker and either closes
 * the dialog or enables the buttons that fit the result.
 */
#include "ncgen/ui/CGenerateNCDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <filesystem>

#include "ncgen/generator/GenerationForms.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"

// Progress from the worker: queued to the window, never waited for.
class CGenerateNCDlg::Host : public ncgen::GenerationHost {
public:
    explicit Host(CGenerateNCDlg& dialog) : dialog_(&dialog) {}
    void ShowOperationName(const std::string& text) override { Post([text](CGenerateNCDlg& d) { d.SetDlgItemText(5721, text); }); }
    void ShowToolId(const std::string& text) override { Post([text](CGenerateNCDlg& d) { d.SetDlgItemText(5723, text); }); }
    void ShowBlockCount(int blocks) override {
        Post([blocks](CGenerateNCDlg& d) { d.SetDlgItemText(5733, std::to_string(blocks)); });
    }
    void AddSubprogramFile(const std::string& name) override {
        Post([name](CGenerateNCDlg& d) {
            d.AddString(5730, name);
            // The first subprogram stays selected, however many are added after it.
            d.SetCurSel(5730, 0);
        });
    }

private:
    // The texts and numbers are captured by value, since the worker goes on before the call runs.
    // The QPointer is tested when the call runs, so progress still queued after the dialog is gone
    // does nothing.
    template <class F>
    void Post(F f) {
        QPointer<CGenerateNCDlg> target = dialog_;
        QMetaObject::invokeMethod(
            dialog_, [target, f]() {
                if (target) f(*target);
            },
            Qt::QueuedConnection);
    }
    CGenerateNCDlg* dialog_;
};

CGenerateNCDlg::CGenerateNCDlg(ncgen::CNCProgramGenerator& generator, QWidget* parent)
    : platform::Dialog(parent, "Generating NC program"), generator_(generator), host_(std::make_unique<Host>(*this)) {
    SetHelpContext(platform::kDialogHelpBase + 3166);
    // Each value the generation shows stands after its caption.
    const auto value = [this](int id, const char* caption) { AddControl(id, new QLabel, caption); };
    value(5002, "Machine name");
    value(5728, "TAV file name");
    value(5732, "Output directory");
    value(5731, "Main program file name");
    AddComboBox(5730, "Sub program file names");
    value(5723, "Tool ID");
    value(5721, "Operation name");
    value(5733, "Blocks generated");
    BeginRow();
    AddButton(platform::IDOK, "OK");
    AddButton(platform::IDCANCEL, "&Cancel");
    AddButton(EDIT_RESULT, "&Edit");
    EndRow();
    OnClicked(EDIT_RESULT, [this] { OnEdit(); });
}

CGenerateNCDlg::~CGenerateNCDlg() {
    // The dialog ends only after the worker (see OnCancel); this is a last guard.
    thread_.Cancel();
    thread_.Join();
    // host_ dies with the dialog, so the generator must drop it, and only after Join, when the
    // worker can no longer report to it.
    generator_.SetHost(nullptr);
}

bool CGenerateNCDlg::OnInitDialog() {
    // Folder "/out" and file "part.nc" give "/out/part.nc". The numbering needs the full path,
    // while the controls show a shortened one.
    m_numbering.programPath = (std::filesystem::path(m_strOutputFolder) / m_strFileName).string();
    SetDlgItemText(5728, ncgen::ShortenPathText(m_strDocumentPath));
    SetDlgItemText(5002, m_strMachineName);
    SetDlgItemText(5732, ncgen::ShortenPathText(m_strOutputFolder));
    SetDlgItemText(5731, ncgen::ShortenPathText(m_numbering.programPath));
    EnableDlgItem(platform::IDOK, false);
    EnableDlgItem(EDIT_RESULT, false);
    // Cancel is available from the start only in step mode 0.
    EnableDlgItem(platform::IDCANCEL, generator_.GetStepMode() == 0);
    generator_.SetHost(host_.get());
    generator_.SetNumbering(m_numbering);
    generator_.SetWorkingFolder(m_strWorkingFolder.empty() ? platform::GetTempDirectory() : m_strWorkingFolder);
    cancelled_ = false;
    finished_ = false;
    result_ = 0;
    QPointer<CGenerateNCDlg> self = this;
    // OnFinished joins the worker and so must not run on it; the queued call moves it to the
    // window's thread.
    auto finished = [self](int result) {
        QMetaObject::invokeMethod(
            self, [self, result]() {
                if (self) self->OnFinished(result);
            },
            Qt::QueuedConnection);
    };
    // A function supplied by the caller takes the place of the thread's standard run.
    if (m_generate)
        thread_.Start(generator_, m_generate, finished);
    else
        thread_.Start(generator_, finished);
    return true;
}

void CGenerateNCDlg::OnFinished(int result) {
    thread_.Join();
    finished_ = true;
    result_ = result;
    // Checked before the result: a Cancel pressed just as the generation succeeds still ends as
    // cancelled.
    if (cancelled_) {
        generator_.ResetStepState();
        EndDialog(platform::IDCANCEL);
        return;
    }
    if (result == 1) {
        // In step mode 1 a success closes the dialog at once, without waiting for a click.
        if (generator_.GetStepMode() == 1) {
            EndDialog(platform::IDOK);
            return;
        }
        EnableDlgItem(platform::IDCANCEL, false);
        EnableDlgItem(EDIT_RESULT, true);
        EnableDlgItem(platform::IDOK, true);
        GotoDlgCtrl(platform::IDOK);
    } else {
        // After a failure the dialog stays open with OK and Edit disabled. Cancel is enabled, and
        // since finished_ is now true it closes at once.
        generator_.ResetStepState();
        EnableDlgItem(platform::IDCANCEL, true);
    }
}

void CGenerateNCDlg::OnOK() {
    if (!finished_) return;
    EndDialog(platform::IDOK);
}

void CGenerateNCDlg::OnCancel() {
    if (finished_) {
        EndDialog(platform::IDCANCEL);
        return;
    }
    // The worker closes its own files; the window waits for its end.
    cancelled_ = true;
    // A cancel during the run only asks the worker to end; OnFinished closes the dialog later. The
    // button is disabled so that the request is not repeated.
    EnableDlgItem(platform::IDCANCEL, false);
    thread_.Cancel();
}

void CGenerateNCDlg::OnEdit() {
    if (!finished_) return;
    // The program opens in the program's own NC program pane, where it is
    // edited and saved; its caller shows it there.
    generator_.CloseFiles();
    // The distinct result tells the caller to open the program for editing. The generator's files
    // are closed before that.
    EndDialog(EDIT_RESULT);
}
