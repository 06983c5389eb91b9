#pragma once
// The modeless dialog 'Validating tool motions': the total, the count so
// far, a progress bar and Abort, shown while the tool motions are validated.
#include "platform/ui/Dialog.h"

#include <QElapsedTimer>

class CValidateMotionsDlg : public platform::Dialog {
public:
    enum : int { IDD = 437, IDC_TOTAL = 7207, IDC_COUNT = 7209, IDC_PROGRESS = 7203, IDC_ABORT = 7212 };
    explicit CValidateMotionsDlg(QWidget* parent = nullptr);
    // Shows the counts and lets the window take the user's clicks; false
    // once Abort was pressed.
    bool Update(int validated, int total);
    bool IsAborted() const { return m_bAborted; }

private:
    bool m_bAborted = false;
    QElapsedTimer m_lastShown;
};

namespace ncmodeui {
// Every validation of tool motions that names no progress of its own (the
// regeneration after an edit, the NC generation, the simulation's entry)
// shows the window once it has run for `showAfterMs` (a short run, which
// would only flash it, shows nothing); Abort stops the validation. Runs off
// the user-interface thread show nothing. Without a parent the window
// belongs to the active window.
void InstallValidationWindow(QWidget* parent = nullptr, int showAfterMs = 400);
}  // namespace ncmodeui
