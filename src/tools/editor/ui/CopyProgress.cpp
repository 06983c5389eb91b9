/*
 * Passes the progress of a tool library copy to the one current progress window. SetCurrentWindow
 * must name that window first; while there is none, the calls do nothing. Row, table and count
 * updates go through the window's sink, and the status text is posted to its event queue.
 */
#include "tools/editor/ui/CopyProgress.h"

#include <QMetaObject>
#include <QPointer>

#include "platform/base/StringTable.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/editor/ui/CCopyProgressDlg.h"

namespace detail_CopyProgress {

// A QPointer turns null when the window is destroyed, so later calls find no window instead of a
// dangling pointer.
QPointer<CCopyProgressDlg>& Current()
{
    static QPointer<CCopyProgressDlg> window;
    return window;
}

// Holds no window of its own: each call looks up the current one, so one sink serves successive
// copies.
class WindowSink : public tooldb::ToolDbProgress {
public:
    void SetCopyProgressTable(const std::string& caption) override { copyprogress::SetCopyProgressTable(caption); }
    void SetCopyProgressCount(long row) override
    {
        copyprogress::SetCopyProgressCount(static_cast<unsigned long>(row));
    }
    void AddCopyProgressRow(const std::string& caption, long read, long added) override
    {
        copyprogress::AddCopyProgressRow(caption, read, added);
    }
};

}  // namespace detail_CopyProgress

namespace copyprogress {

namespace d = detail_CopyProgress;

unsigned ModeTextId(int mode)
{
    switch (mode) {
    case 0: return 25492;
    case 1: return 25493;
    case 2: return 25494;
    default: return 25528;
    }
}

void SetCurrentWindow(CCopyProgressDlg* window) { d::Current() = window; }

CCopyProgressDlg* CurrentWindow() { return d::Current().data(); }

void InitCopyProgress(int mode)
{
    CCopyProgressDlg* window = CurrentWindow();
    if (window == nullptr)
        return;
    const std::string text = platform::LoadString(ModeTextId(mode));
    QPointer<CCopyProgressDlg> target(window);
    // The queued call runs later in the window's thread. The window may be gone by then, hence the
    // second check through the QPointer; the text is captured by value.
    QMetaObject::invokeMethod(
        window, [target, text] {
            if (target)
                target->SetDlgItemText(CCopyProgressDlg::IDC_STATUS, text);
        },
        Qt::QueuedConnection);
}

void AddCopyProgressRow(const std::string& table, long processed, long added)
{
    if (CCopyProgressDlg* window = CurrentWindow())
        window->Sink().AddRow(table, processed, added);
}

void SetCopyProgressTable(const std::string& table)
{
    if (CCopyProgressDlg* window = CurrentWindow())
        window->Sink().SetTable(table);
}

void SetCopyProgressCount(unsigned long record)
{
    if (CCopyProgressDlg* window = CurrentWindow())
        window->Sink().SetCount(static_cast<long>(record));
}

tooldb::ToolDbProgress& WindowProgress()
{
    // One shared object that lives until the program ends, so callers must not delete it.
    static d::WindowSink sink;
    return sink;
}

}  // namespace copyprogress
