/*
 * Shows how a copy from one database to another gets on, and stays open until the copy has ended.
 * The sink's methods wrap each report in a function that Qt runs later on the window's thread, so
 * the copying code does not touch a control itself. Finish sets m_bFinished, which Done, OK and
 * Cancel test before they close the window. The animation is started and stopped by separate calls
 * and does not depend on that flag.
 */
#include "tools/editor/ui/CCopyProgressDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/Folders.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/ColumnShares.h"
#include "platform/ui/Sketch.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

#include "tools/editor/ui/CopyProgress.h"

#include <QMetaObject>
#include <QPointer>
#include <QTreeWidget>

namespace detail_CCopyProgressDlg {

// Runs f on the window's thread, later; nothing when the window is gone.
template <class F>
void Queue(CCopyProgressDlg& dlg, F f)
{
    // The QPointer turns null when the window is destroyed, which covers the time a call waits in
    // the queue. The window still has to exist at the moment a sink method is called, since its
    // address is used right here.
    QPointer<CCopyProgressDlg> target(&dlg);
    // A queued connection waits for the event loop even when the caller is on the window's own
    // thread. The sink method has returned by the time f runs, so f has to hold its data by value,
    // as the lambdas below do.
    QMetaObject::invokeMethod(
        &dlg,
        [target, f] {
            if (target)
                f(*target);
        },
        Qt::QueuedConnection);
}

// The clip's still: a sheet of rows on its way from one database to the
// other.
void PaintFileCopy(QPainter& painter, const QRect& area, int bitmapId)
{
    if (bitmapId != CCopyProgressDlg::kFileCopyClip || area.isEmpty())
        return;
    platform::Sketch s(painter, area, 160.0, 80.0);
    s.Fill();
    // x is the left edge of a drum 30 units wide. The two calls cover 8 to 38 and 122 to 152,
    // which leaves 8 units free at either side of the 160.
    const auto drum = [&s](double x) {
        s.Area({{x, 24}, {x + 30, 24}, {x + 30, 66}, {x, 66}});
        s.Arc({x + 15, 24}, 15, 0, 180);
        s.Line({x, 34}, {x + 30, 34});
    };
    drum(8);
    drum(122);
    s.Tool({{68, 18}, {92, 18}, {92, 48}, {68, 48}});
    // Gives four lines, at 24, 30, 36 and 42, inside the sheet's 18 to 48. The steps are whole
    // numbers, so the comparison with 42 is exact.
    for (double y = 24; y <= 42; y += 6) s.Line({72, y}, {88, y}, true);
    s.Move({{44, 58}, {116, 58}});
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
    // The file-copy animation: its clip when installed, else its still.
    auto* clip = new platform::ClipControl(&detail_CCopyProgressDlg::PaintFileCopy, QSize(160, 80));
    AddControl(IDC_ANIMATION, clip);
    EndGroup();
    AddStatic(5594, "List of records copied");
    AddListView(IDC_ROWS, {LoadString(25487), LoadString(25490), LoadString(25491)});
    AddButton(IDC_DONE, "&Done");
    for (int id : {IDC_FILE, IDC_FROM, IDC_TO, IDC_STATUS, IDC_TABLE, IDC_COUNT})
        SetReadOnly(id);
    // The status field shows the whole of the longest text a copy can put
    // there, and the list's columns their whole headings ("Records
    // processed" in its quarter of the list).
    const QFontMetrics metrics(font());
    int widest = 0;
    // A mode with a text of its own has to be in this list, or its text is not measured and may
    // not fit the field.
    for (int mode : {0, 1, 2, -1})
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(
                                      LoadString(copyprogress::ModeTextId(mode)))));
    if (auto* status = Item<QLineEdit>(IDC_STATUS))
        status->setMinimumWidth(widest + 4 * metrics.averageCharWidth());
    if (auto* list = Item<QTreeWidget>(IDC_ROWS)) {
        // The wider of the two count headings decides. With 100 pixels for it and 7 for an average
        // character, the list gets at least 4 * (100 + 28) = 512 pixels.
        int heading = 0;
        for (unsigned id : {25490u, 25491u})
            heading = std::max(heading, metrics.horizontalAdvance(QString::fromStdString(LoadString(id))));
        // A quarter of the list per count, with the header's margins.
        list->setMinimumWidth(4 * (heading + 4 * metrics.averageCharWidth()));
    }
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
        // Inserting at the current count appends the row; the index returned is then used for the
        // two counts and the colouring.
        const int row = d.InsertItem(IDC_ROWS, d.GetCount(IDC_ROWS), label);
        d.SetItemText(IDC_ROWS, row, 1, std::to_string(processed));
        d.SetItemText(IDC_ROWS, row, 2, std::to_string(added));
        if (auto* list = d.Item<QTreeWidget>(IDC_ROWS)) {
            QTreeWidgetItem* item = list->topLevelItem(row);
            for (int column = 0; column < 3; ++column)
                item->setForeground(column, QColor(0, 0, 255));
            // Keeps the newest table in sight once the list is longer than its window.
            list->scrollToItem(item);
        }
    });
}

bool CCopyProgressDlg::OnInitDialog()
{
    // The columns share the list as the window lays it out: the table 45 per
    // cent, each count a quarter.
    if (auto* list = Item<QTreeWidget>(IDC_ROWS)) {
        platform::ShowGridLines(*list);
        platform::KeepColumnShares(*list, {45, 25, 25});
    }
    return true;
}

std::string CCopyProgressDlg::StartAnimation()
{
    // Without a clip control nothing is played and the result is empty. Otherwise the path is
    // returned whatever Show makes of it. kFileCopyClip serves twice: as the string id of the
    // clip's name and as the id PaintFileCopy tests before it draws.
    auto* clip = dynamic_cast<platform::ClipControl*>(GetDlgItem(IDC_ANIMATION));
    if (clip == nullptr)
        return std::string();
    std::string folder;
    platform::GetAppDirectory(folder);
    const std::string file = platform::ClipFile(folder, platform::LoadString(kFileCopyClip));
    clip->Show(file, kFileCopyClip);
    return file;
}

void CCopyProgressDlg::StopAnimation()
{
    if (auto* clip = dynamic_cast<platform::ClipControl*>(GetDlgItem(IDC_ANIMATION)))
        clip->Close();
}

void CCopyProgressDlg::Finish(const tooleditor::LibraryCopyResult& result)
{
    // The flag and the button come before the message box, so that the window can be left as soon
    // as the message is answered.
    m_bFinished = true;
    EnableDlgItem(IDC_DONE, true);
    std::string text;
    // The messages are joined one to a line, with no line break before the first. Without messages
    // no box appears; the icon follows result.committed, not the number of messages.
    for (const auto& m : result.messages)
        text += (text.empty() ? "" : "\n") + m;
    if (!text.empty())
        platform::DoMessageBox(text, platform::MB_OK | (result.committed ? platform::MB_ICONINFORMATION
                                                                          : platform::MB_ICONEXCLAMATION));
}

// The window has no other way out while the copy runs.
void CCopyProgressDlg::OnCancel()
{
    // Leaving this way gives IDCANCEL even after a copy that was committed, so the dialog's return
    // value does not tell how the copy went.
    if (m_bFinished)
        EndDialog(platform::IDCANCEL);
}

void CCopyProgressDlg::OnOK()
{
    if (m_bFinished)
        EndDialog(platform::IDOK);
}
