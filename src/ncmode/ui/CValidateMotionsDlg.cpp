#include "ncmode/ui/CValidateMotionsDlg.h"

#include <QCoreApplication>

CValidateMotionsDlg::CValidateMotionsDlg(QWidget* parent) : platform::Dialog(parent, "Validating tool motions")
{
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
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return !m_bAborted;
}
