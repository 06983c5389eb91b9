/*
 * Shows how far a syntax check has come while the checking call is still running. The constructor
 * fills a table of static callbacks whose context is this dialog, and the plug-in reports line
 * counts and status texts and polls for an abort through it. Counts are mostly just stored when
 * they arrive; the abort poll brings them to the window and lets it handle its events. Nothing
 * resets the abort flag, so each check needs a dialog of its own.
 */
#include "ncmode/ui/CSyntaxCheckDlg.h"

#include <QCoreApplication>

CSyntaxCheckDlg::CSyntaxCheckDlg(QWidget* parent) : platform::Dialog(parent, "Checking syntax...")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddStatic(1006, "Total number of lines to be checked");
    AddStatic(IDC_TOTAL, "");
    AddStatic(1007, "Number of lines checked");
    AddStatic(IDC_CHECKED, "");
    AddStatic(IDC_STATUS, "Please wait !!");
    AddProgress(IDC_PROGRESS);
    AddButton(IDC_ABORT, "&Abort");
    SetControlTextColor(IDC_STATUS, platform::RGB(0, 0, 255));
    OnClicked(IDC_ABORT, [this] { m_bAborted = true; });
    // The table holds a bare pointer to this dialog, so the dialog must stay alive and in place
    // until the plug-in's call has returned.
    m_progress.context = this;
    m_progress.setLineCount = &SetLineCount;
    m_progress.setLinesChecked = &SetLinesChecked;
    m_progress.setStatus = &SetStatus;
    m_progress.abortRequested = &AbortRequested;
    m_progress.pauses = 0;
}

void CSyntaxCheckDlg::SetLineCount(void* context, int lines)
{
    auto* self = static_cast<CSyntaxCheckDlg*>(context);
    // The window first appears when the line count is known; a check that ends before that shows
    // none.
    if (!self->IsInitialised()) {
        self->InitDialog();
        self->show();
    }
    self->m_nLines = lines;
    self->SetDlgItemInt(IDC_TOTAL, lines);
    self->SetRange(IDC_PROGRESS, 0, lines > 0 ? lines : 1);
}

void CSyntaxCheckDlg::SetLinesChecked(void* context, int lines)
{
    auto* self = static_cast<CSyntaxCheckDlg*>(context);
    self->m_nChecked = lines;
    // Only the first count is shown at once, while m_nShownChecked is still -1. Later ones wait
    // for the abort poll or a status text.
    if (self->m_nShownChecked < 0)
        self->ShowLinesChecked();
}

void CSyntaxCheckDlg::ShowLinesChecked()
{
    if (m_nShownChecked == m_nChecked)
        return;
    m_nShownChecked = m_nChecked;
    SetDlgItemInt(IDC_CHECKED, m_nChecked);
    SetPos(IDC_PROGRESS, m_nChecked);
}

void CSyntaxCheckDlg::SetStatus(void* context, const char* text)
{
    auto* self = static_cast<CSyntaxCheckDlg*>(context);
    self->ShowLinesChecked();
    self->SetDlgItemText(IDC_STATUS, text != nullptr ? text : "");
}

bool CSyntaxCheckDlg::Due()
{
    constexpr qint64 kShowEveryMs = 50;
    // The plug-in asks once a line: the clock is read every few hundred.
    constexpr unsigned kPollsPerLook = 256;
    // The first poll is due at once, since the timer is not yet running. After that the clock is
    // read at every 256th poll: if poll 256 comes after 30 ms nothing is shown, and if poll 512
    // comes after 60 ms the window is updated and the 50 ms start again.
    if (m_lastShown.isValid() && ++m_nPolls % kPollsPerLook != 0)
        return false;
    if (m_lastShown.isValid() && m_lastShown.elapsed() < kShowEveryMs)
        return false;
    m_lastShown.start();
    return true;
}

int CSyntaxCheckDlg::AbortRequested(void* context)
{
    auto* self = static_cast<CSyntaxCheckDlg*>(context);
    if (self->Due()) {
        self->ShowLinesChecked();
        // A click on Abort waits in the event queue until this call delivers it, so the flag is
        // read only afterwards.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
    return self->m_bAborted ? 1 : 0;
}
