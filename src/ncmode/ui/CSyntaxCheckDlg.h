#pragma once
// The progress window 'Checking syntax...' of the interpreter plug-in: the
// program's line count, the lines checked, the status text and Abort. The
// plug-in reaches it through its progress callbacks during the call.
#include "interpreter/TAVOFanuc.h"
#include "platform/ui/Dialog.h"

#include <QElapsedTimer>

class CSyntaxCheckDlg : public platform::Dialog {
public:
    enum : int { IDD = 1000, IDC_TOTAL = 1005, IDC_CHECKED = 1008, IDC_STATUS = 1004, IDC_PROGRESS = 1009,
                 IDC_ABORT = 1010 };
    explicit CSyntaxCheckDlg(QWidget* parent = nullptr);
    // The callbacks for the plug-in's call.
    const TAVOFanucProgress* Progress() const { return &m_progress; }

private:
    static void SetLineCount(void* context, int lines);
    static void SetLinesChecked(void* context, int lines);
    static void SetStatus(void* context, const char* text);
    static int AbortRequested(void* context);
    // The counts go to the window, and its events are seen, a few times a
    // second: the plug-in reports every line, and a window that repainted
    // for each would cost the check many times its own time.
    bool Due();
    void ShowLinesChecked();

    TAVOFanucProgress m_progress{};
    int m_nLines = 0;
    int m_nChecked = 0;
    int m_nShownChecked = -1;
    QElapsedTimer m_lastShown;
    unsigned m_nPolls = 0;
    bool m_bAborted = false;
};
