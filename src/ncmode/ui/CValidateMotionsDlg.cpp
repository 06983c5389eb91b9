/*
 * Reports the progress of a tool motion validation in a modeless window and carries the user's
 * Abort back to the validating code. Update does both: it shows the counts, lets Qt deliver
 * pending events and returns false once Abort was clicked. InstallValidationWindow registers a
 * factory that gives each validation its own clock and, if it lasts long enough, its own window.
 */
#include "ncmode/ui/CValidateMotionsDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <memory>

#include "machining/framework/operations/SimulationToolMotions.h"

CValidateMotionsDlg::CValidateMotionsDlg(QWidget* parent) : platform::Dialog(parent, "Validating tool motions")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddStatic(7206, "Total number of motions to validate");
    AddStatic(IDC_TOTAL, "Static");
    AddStatic(7208, "Number of motions validated");
    AddStatic(IDC_COUNT, "Static");
    AddProgress(IDC_PROGRESS);
    AddButton(IDC_ABORT, "&Abort");
    OnClicked(IDC_ABORT, [this] { m_bAborted = true; });
}

bool CValidateMotionsDlg::Update(int validated, int total)
{
    // Shown a few times a second and at the end: a repaint for every
    // motion would cost more than the validation itself.
    constexpr qint64 kShowEveryMs = 50;
    // A skipped update still returns the abort state. With validated equal to total the test
    // fails, so the final count is shown even if the last update was only 10 ms ago.
    if (IsInitialised() && validated < total && m_lastShown.isValid() && m_lastShown.elapsed() < kShowEveryMs)
        return !m_bAborted;
    m_lastShown.start();
    if (!IsInitialised()) {
        InitDialog();
        show();
    }
    SetDlgItemInt(IDC_TOTAL, total);
    SetDlgItemInt(IDC_COUNT, validated);
    SetRange(IDC_PROGRESS, 0, total > 0 ? total : 1);
    SetPos(IDC_PROGRESS, validated);
    // The click on Abort is handled inside this call, so the result must be computed after it.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return !m_bAborted;
}

namespace detail_CValidateMotionsDlg {

// One validation run: its clock, and the window once the run lasts.
struct Run {
    QElapsedTimer clock;
    std::unique_ptr<CValidateMotionsDlg> dialog;
};

}  // namespace detail_CValidateMotionsDlg

void ncmodeui::InstallValidationWindow(QWidget* parent, int showAfterMs)
{
    QPointer<QWidget> owner(parent);
    SetDefaultToolMotionProgress([owner, showAfterMs]() -> ToolMotionProgress {
        // Widgets may be used only on the application's own thread; elsewhere, or without an
        // application, the validation gets an empty progress function.
        if (QCoreApplication::instance() == nullptr ||
            QThread::currentThread() != QCoreApplication::instance()->thread())
            return {};
        // Run holds a unique_ptr and cannot be copied. Sharing it keeps the returned lambda
        // copyable, and its copies use the same clock and window.
        auto run = std::make_shared<detail_CValidateMotionsDlg::Run>();
        run->clock.start();
        return [run, owner, showAfterMs](int validated, int total) {
            // The last report closes the window at once, and does nothing if none was ever made.
            if (validated >= total) {
                run->dialog.reset();
                return true;
            }
            if (!run->dialog) {
                // With the default of 400, a report after 399 ms only lets the validation go on;
                // the first one from 400 ms on makes the window.
                if (run->clock.elapsed() < showAfterMs)
                    return true;
                // The QPointer becomes null when the parent is destroyed, so a later run falls
                // back to the active window and not to a dangling pointer.
                QWidget* parentWindow = owner ? owner.data() : QApplication::activeWindow();
                run->dialog = std::make_unique<CValidateMotionsDlg>(parentWindow);
            }
            return run->dialog->Update(validated, total);
        };
    });
}
