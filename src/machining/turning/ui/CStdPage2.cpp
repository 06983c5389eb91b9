/*
 * Runs a property page that lists the threads of the type chosen on the first page, for editing or
 * as the last step of a choice. At each activation it takes the type id from the first page, reads
 * the type and rebuilds columns and rows to suit its units. The chosen thread is remembered by
 * record id and not by row, and Modify, Delete and CanFinish work from that id. Add, Modify and
 * Delete write to the database and then list the rows afresh from it.
 */
#include "machining/turning/ui/CStdPage2.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <cstdio>
#include <vector>

#include "machining/turning/ui/CStdPage1.h"
#include "machining/turning/ui/CThreadDataDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"
#include "platform/ui/PropertySheet.h"
#include "tools/database/ThreadStandards.h"

namespace detail_CStdPage2 {

constexpr int kList = 5042;
// A metric row rewritten by Modify keeps this mark instead of threads per inch.
constexpr double kNoThreadsPerInch = -999999.999;

// The format must take exactly one double: Number("%.4lf", 1.5) gives "1.5000". snprintf cuts
// anything beyond 63 characters instead of running past the buffer.
std::string Number(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace detail_CStdPage2

namespace dp2 = detail_CStdPage2;

// The first page is kept by reference, not copied, so that its current selection can be read
// later; it has to outlive this page.
CStdPage2::CStdPage2(platform::Database* db, int selectionMode, const CStdPage1& types)
    : platform::PropertyPage(platform::LoadString(25706)),
      db_(db),
      selectionMode_(selectionMode),
      types_(types)
{
    SetHelpContext(platform::kDialogHelpBase + 3294);
    AddStatic(5591, "");
    // Created without columns, since their number depends on the units of the type; RebuildList
    // sets them.
    AddListView(dp2::kList, {});
    BeginRow();
    AddButton(7089, "&Add");
    AddButton(7090, "&Modify");
    AddButton(7091, "&Delete");
    EndRow();
    SetControlTextColor(5591, platform::RGB(0, 0, 255));
    OnSelChange(dp2::kList, [this] { OnListClick(); });
    // The filter sits on the viewport because that is the widget which receives the mouse events
    // of a Qt item view.
    if (auto* view = Item<QTreeWidget>(dp2::kList))
        view->viewport()->installEventFilter(this);
    OnClicked(7089, [this] { OnAdd(); });
    OnClicked(7090, [this] { OnModify(); });
    OnClicked(7091, [this] { OnDelete(); });
    m_runDataDialog = [](CThreadDataDlg& dlg) { return dlg.DoModal(); };
}

bool CStdPage2::OnInitDialog()
{
    if (selectionMode_ != 0) {
        for (int id : {7089, 7090, 7091}) ShowDlgItem(id, false);
    }
    // Only the starting state is set here; the rows are filled in OnSetActive, which runs again
    // when the user returns with another type.
    m_nTypeId = types_.m_nSelectedTypeId;
    m_nSelectedThreadId = -1;
    if (auto* view = Item<QTreeWidget>(dp2::kList))
        platform::ShowGridLines(*view);
    return true;
}

bool CStdPage2::OnSetActive()
{
    if (selectionMode_ != 0 && GetSheet() != nullptr)
        GetSheet()->setWindowTitle(QString::fromStdString(platform::LoadString(25705)));
    m_nTypeId = types_.m_nSelectedTypeId;
    ThreadType type;
    if (CStdMachTable(db_).GetStandard(m_nTypeId, type) == 1) {
        m_strTypeName = type.name;
        // Has to be set before RebuildList, which decides by it whether there is a column for
        // threads per inch.
        m_nInchType = type.inch ? 1 : 0;
        SetDlgItemText(5591, type.name + " (" + platform::LoadString(type.inch ? 25085 : 25086) +
                                 ",  " + platform::LoadString(type.external ? 52180 : 52198) + ")");
    }
    RebuildList();
    // The rows are listed afresh with none chosen: a row chosen before (of
    // this type or the one chosen before it) is no longer what Modify,
    // Delete or Finish would take.
    m_nSelectedThreadId = -1;
    return true;
}

// Lists all threads of m_nTypeId anew. An inch type gets four columns, threads per inch first; a
// metric type gets the other three. Row positions and selection are lost, which is why a chosen
// thread is tracked by its id.
void CStdPage2::RebuildList()
{
    auto* view = Item<QTreeWidget>(dp2::kList);
    if (view == nullptr)
        return;
    QStringList headers;
    if (m_nInchType != 0)
        headers << QString::fromStdString(platform::LoadString(25698));
    for (unsigned id : {50070u, 25699u, 25700u})
        headers << QString::fromStdString(platform::LoadString(id));
    view->clear();
    // The column count is set explicitly because setHeaderLabels only adds columns: going from an
    // inch to a metric type would otherwise leave a fourth one behind.
    view->setColumnCount(headers.size());
    view->setHeaderLabels(headers);
    view->setAllColumnsShowFocus(true);
    // One share of 25 for each column, so the widths are equal with three columns as well as with
    // four.
    platform::KeepColumnShares(*view, std::vector<int>(static_cast<std::size_t>(headers.size()), 25));

    for (const ThreadRow& row : CThreadMachTable(db_).ListThreads(m_nTypeId, false)) {
        // The running column moves the cells along with the headers: pitch lands in column 1 for
        // an inch type and in column 0 for a metric one.
        int column = 0;
        const int index = InsertItem(dp2::kList, GetCount(dp2::kList), std::string());
        if (m_nInchType != 0)
            SetItemText(dp2::kList, index, column++, dp2::Number("%.4lf", row.threadsPerInch));
        SetItemText(dp2::kList, index, column++, dp2::Number("%.4lf", row.pitch));
        SetItemText(dp2::kList, index, column++, dp2::Number("%.4lf", row.depth));
        SetItemText(dp2::kList, index, column, std::to_string(row.cuts));
        SetItemData(dp2::kList, index, row.id);
    }
    platform::WidenForContents(*view);
}

// Swallows presses and double clicks that hit no row, so that a click on the blank area doesn't
// reach the list and the selection stays as it is. The event type is tested before the cast, since
// only mouse events may be treated as QMouseEvent.
bool CStdPage2::eventFilter(QObject* watched, QEvent* event)
{
    auto* view = Item<QTreeWidget>(dp2::kList);
    if (view != nullptr && watched == view->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        view->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr)
        return true;
    return platform::PropertyPage::eventFilter(watched, event);
}

// An empty selection leaves the remembered id unchanged; it is cleared by the methods that set it
// to -1 themselves.
void CStdPage2::OnListClick()
{
    const int index = GetCurSel(dp2::kList);
    if (index >= 0)
        m_nSelectedThreadId = static_cast<long>(GetItemData(dp2::kList, index));
}

void CStdPage2::OnAdd()
{
    CThreadDataDlg dlg(m_nInchType, this);
    if (m_runDataDialog(dlg) != platform::IDOK)
        return;
    ThreadRow row;
    row.typeId = m_nTypeId;
    row.depth = dlg.m_dDepth;
    row.pitch = dlg.m_dPitch;
    row.cuts = dlg.m_nCuts;
    // A metric row gets 0.0 when added but kNoThreadsPerInch once modified, so code that reads
    // metric rows can meet either value.
    row.threadsPerInch = m_nInchType != 0 ? dlg.m_dThreadsPerInch : 0.0;
    long id = 0;
    CThreadMachTable(db_).AddThread(row, id);
    RebuildList();
}

void CStdPage2::OnModify()
{
    if (m_nSelectedThreadId == -1) {
        platform::ShowMessageId(40019, platform::MB_OK);
        return;
    }
    CThreadMachTable rows(db_);
    // The stored row is read first and only the dialog's values are replaced in it, so that its
    // other members, such as the type id, go back unchanged.
    ThreadRow row;
    if (rows.GetThread(m_nSelectedThreadId, row) != 1)
        return;
    CThreadDataDlg dlg(m_nInchType, this);
    dlg.m_dDepth = row.depth;
    dlg.m_dPitch = row.pitch;
    dlg.m_nCuts = row.cuts;
    dlg.m_dThreadsPerInch = row.threadsPerInch;
    if (m_runDataDialog(dlg) != platform::IDOK)
        return;
    row.depth = dlg.m_dDepth;
    row.pitch = dlg.m_dPitch;
    row.cuts = dlg.m_nCuts;
    row.threadsPerInch = m_nInchType != 0 ? dlg.m_dThreadsPerInch : dp2::kNoThreadsPerInch;
    rows.ModifyThread(m_nSelectedThreadId, row);
    RebuildList();
    // The rebuilt list has no chosen row, so the id is cleared after the rebuild; the next Modify
    // or Delete then asks for a selection.
    m_nSelectedThreadId = -1;
}

void CStdPage2::OnDelete()
{
    if (m_nSelectedThreadId == -1) {
        platform::ShowMessageId(40019, platform::MB_OK);
        return;
    }
    // Any answer other than Yes leaves the record and the selection as they are.
    if (platform::ShowMessageId(50028, platform::MB_YESNO) != platform::IDYES)
        return;
    CThreadMachTable(db_).DeleteThread(m_nSelectedThreadId);
    RebuildList();
    m_nSelectedThreadId = -1;
}

// Refuses to finish, with a message, until a thread is chosen; after true, m_nSelectedThreadId
// holds a record id and not -1.
bool CStdPage2::CanFinish()
{
    if (m_nSelectedThreadId == -1) {
        platform::ShowMessageId(40019, platform::MB_OK);
        return false;
    }
    return true;
}
