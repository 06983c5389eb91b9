#pragma once
// The copy progress window: the file copied from, the libraries, what the
// copy does, the table being copied, the row being read, one list row per
// table with the rows processed and added, and "&Done" once the copy has
// ended. The copying thread reaches it only through
// queued calls (ProgressSink), never directly.
#include "platform/ui/Dialog.h"
#include "tools/editor/LibraryCopy.h"

class CCopyProgressDlg : public platform::Dialog {
public:
    enum : int {
        IDC_FILE = 5573,
        IDC_FROM = 5596,
        IDC_TO = 5598,
        IDC_STATUS = 5565,
        IDC_TABLE = 5570,
        IDC_COUNT = 5601,
        IDC_ROWS = 5587,
        IDC_DONE = 5588,
        IDC_ANIMATION = 6936
    };
    // The string of the file-copy clip, and the id of its still.
    static constexpr int kFileCopyClip = 25529;

    // file: the database file the rows come from.
    CCopyProgressDlg(const std::string& from, const std::string& to, QWidget* parent = nullptr,
                     const std::string& file = std::string());

    // What the copying thread calls; each call is queued to this window.
    tooleditor::LibraryCopyProgress& Sink() { return m_sink; }
    // The end of the copy, on the window's thread: the result is shown and
    // "&Done" enabled.
    void Finish(const tooleditor::LibraryCopyResult& result);
    bool Finished() const { return m_bFinished; }
    // The library copy plays the file-copy clip (its still when the clip is
    // not installed) while it runs; the file asked for.
    std::string StartAnimation();
    void StopAnimation();

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;

private:
    class QueuedSink : public tooleditor::LibraryCopyProgress {
    public:
        explicit QueuedSink(CCopyProgressDlg& dlg) : dlg_(dlg) {}
        void SetTable(const std::string& label) override;
        void SetCount(long row) override;
        void AddRow(const std::string& label, long processed, long added) override;

    private:
        CCopyProgressDlg& dlg_;
    };
    QueuedSink m_sink{*this};
    bool m_bFinished = false;
};
