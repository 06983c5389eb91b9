#include "tools/editor/ui/CCopyProgressDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <QMetaObject>
#include <QPointer>
#include <QTreeWidget>

namespace detail_CCopyProgressDlg {

// Runs f on the window's thread, later; nothing when the window is gone.
template <class F>
void Queue(CCopyProgressDlg& dlg, F f)
{
    QPointer<CCopyProgressDlg> target(&dlg);
    QMetaObject::invokeMethod(
        &dlg,
        [target, f] {
            if (target)
                f(*target);
        },
        Qt::QueuedConnection);
}

}  // namespace detail_CCopyProgressDlg

CCopyProgressDlg::CCopyProgressDlg(const std::string& from, const std::string& to, QWidget* parent,
                                   const std::string& file)
    : platform::Dialog(parent, "Copying data from old database ....")
{
    using platform::LoadString;
    BeginGroup(5592, "");
    AddEdit(IDC_FILE, LoadString(25488), 5572);
    AddEdit(IDC_FROM, LoadString(25496), 5586);
    AddEdit(IDC_TO, LoadString(25497), 5597);
    AddEdit(IDC_STATUS, LoadString(25486), 5568);
    EndGroup();
    BeginGroup(5593, "");
    AddEdit(IDC_TABLE, LoadString(25487), 5566);
    AddEdit(IDC_COUNT, LoadString(25489), 5600);
    // The place of the file-copy animation.
    AddStatic(IDC_ANIMATION, "");
    EndGroup();
    AddStatic(5594, "List of records copied");
    AddListView(IDC_ROWS, {LoadString(25487), LoadString(25490), LoadString(25491)});
    AddButton(IDC_DONE, "&Done");
    for (int id : {IDC_FILE, IDC_FROM, IDC_TO, IDC_STATUS, IDC_TABLE, IDC_COUNT})
        SetReadOnly(id);
    SetDlgItemText(IDC_FILE, file);
    SetDlgItemText(IDC_FROM, from);
    SetDlgItemText(IDC_TO, to);
    EnableDlgItem(IDC_DONE, false);
    OnClicked(IDC_DONE, [this] {
        if (m_bFinished)
            EndDialog(platform::IDOK);
    });
}

void CCopyProgressDlg::QueuedSink::SetTable(const std::string& label)
{
    detail_CCopyProgressDlg::Queue(dlg_, [label](CCopyProgressDlg& d) { d.SetDlgItemText(IDC_TABLE, label); });
}

void CCopyProgressDlg::QueuedSink::SetCount(long row)
{
    detail_CCopyProgressDlg::Queue(dlg_, [row](CCopyProgressDlg& d) { d.SetDlgItemText(IDC_COUNT, std::to_string(row)); });
}

void CCopyProgressDlg::QueuedSink::AddRow(const std::string& label, long processed, long added)
{
    detail_CCopyProgressDlg::Queue(dlg_, [label, processed, added](CCopyProgressDlg& d) {
        const int row = d.InsertItem(IDC_ROWS, d.GetCount(IDC_ROWS), label);
        d.SetItemText(IDC_ROWS, row, 1, std::to_string(processed));
        d.SetItemText(IDC_ROWS, row, 2, std::to_string(added));
        if (auto* list = d.Item<QTreeWidget>(IDC_ROWS))
            list->scrollToItem(list->topLevelItem(row));
    });
}

void CCopyProgressDlg::Finish(const tooleditor::LibraryCopyResult& result)
{
    m_bFinished = true;
    EnableDlgItem(IDC_DONE, true);
    std::string text;
    for (const auto& m : result.messages)
        text += (text.empty() ? "" : "\n") + m;
    if (!text.empty())
        platform::DoMessageBox(text, platform::MB_OK | (result.committed ? platform::MB_ICONINFORMATION
                                                                          : platform::MB_ICONEXCLAMATION));
}

// The window has no other way out while the copy runs.
void CCopyProgressDlg::OnCancel()
{
    if (m_bFinished)
        EndDialog(platform::IDCANCEL);
}

void CCopyProgressDlg::OnOK()
{
    if (m_bFinished)
        EndDialog(platform::IDOK);
}
