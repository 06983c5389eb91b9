/*
 * Lists the tool libraries and lets the user add, rename, delete, copy and configure them.
 * FillList stores each library's id in its row, SelectLibrary keeps the id and row of the choice,
 * and the commands work from these two, with -1 for none. A new library may start a copy job that
 * goes on beside the page and reports to a modeless progress window. While such a job runs, no
 * second copy starts and no library is deleted.
 */
#include "tools/editor/ui/CDbLibPage1.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"
#include "platform/ui/PropertySheet.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/editor/LibraryCopy.h"
#include "tools/editor/ui/CCopyProgressDlg.h"
#include "tools/editor/ui/CopyProgress.h"
#include "tools/editor/ui/CDbConfigPage.h"
#include "tools/editor/ui/CDbConfigSheet.h"
#include "tools/editor/ui/EditorDialogs.h"
#include "tools/editor/ui/EditorLists.h"

#include <QApplication>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QTreeWidget>

namespace detail_CDbLibPage1 {

constexpr unsigned kSelectLibrary = 50025;
constexpr unsigned kConfirmDelete = 50026;
constexpr unsigned kBusy = 40905;

void Message(unsigned id) { platform::DoMessageBox(platform::LoadString(id)); }

}  // namespace detail_CDbLibPage1

CDbLibPage1::CDbLibPage1(bool editionFlag)
    : platform::PropertyPage("Tool library"), m_bEditionFlag(editionFlag)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    QTreeWidget* list = AddListView(IDC_LIBRARIES, {platform::LoadString(25848)});
    platform::ShowGridLines(*list);
    platform::KeepColumnShares(*list, {100});
    BeginRow();
    AddButton(IDC_READ_OLD, "&Read old version file");
    AddButton(IDC_CONFIGURE, "&Configure tool library");
    EndRow();
    AddStatic(IDC_HINT, "Click right mouse button for options.");
    SetControlTextColor(IDC_HINT, platform::RGB(0, 0, 255));
    OnSelChange(IDC_LIBRARIES, [this] { SelectLibrary(GetCurSel(IDC_LIBRARIES)); });
    OnClicked(IDC_CONFIGURE, [this] { OnConfigure(); });
    OnClicked(IDC_READ_OLD, [this] { OnReadOldVersion(); });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, this, [this] { ShowMenu(); });
}

// The job holds a pointer to the sink of the progress window, which this page owns, so it has to
// end before the members are destroyed.
CDbLibPage1::~CDbLibPage1()
{
    if (m_pCopy)
        m_pCopy->Wait();
}

bool CDbLibPage1::OnInitDialog()
{
    FillList();
    m_nSelectedLibrary = -1;
    m_nSelectedIndex = -1;
    if (m_bEditionFlag) {
        ShowDlgItem(IDC_READ_OLD, false);
        ShowDlgItem(IDC_HINT, false);
    }
    return true;
}

// With the edition flag set there is no menu, and so no adding, modifying or deleting from here.
// Adding needs no selection; the other two do.
void CDbLibPage1::ShowMenu()
{
    if (m_bEditionFlag)
        return;
    const bool selected = GetCurSel(IDC_LIBRARIES) >= 0;
    QMenu menu(this);
    QObject::connect(menu.addAction("&Add a new library"), &QAction::triggered, this, [this] { OnAddLibrary(); });
    QAction* modify = menu.addAction("&Modify this library");
    QAction* remove = menu.addAction("&Delete this library");
    modify->setEnabled(selected);
    remove->setEnabled(selected);
    QObject::connect(modify, &QAction::triggered, this, [this] { OnModifyLibrary(); });
    QObject::connect(remove, &QAction::triggered, this, [this] { OnDeleteLibrary(); });
    menu.exec(QCursor::pos());
}

void CDbLibPage1::OnReadOldVersion()
{
    // A takeover that took libraries over ends the whole sheet: the editor
    // comes back with the changed database.
    if (m_readOldVersion && m_readOldVersion() != 0 && GetSheet() != nullptr)
        GetSheet()->EndDialog(platform::IDOK);
}

void CDbLibPage1::FillList()
{
    ResetContent(IDC_LIBRARIES);
    tooleditor::CollectedRows rows;
    {
        CToolMfrTable table;
        table.FillManufacturerList(IDC_LIBRARIES, 3, &rows, 0);
    }
    for (const auto& [text, id] : rows.rows)
        SetItemData(IDC_LIBRARIES, InsertItem(IDC_LIBRARIES, GetCount(IDC_LIBRARIES), text), id);
}

void CDbLibPage1::SelectLibrary(int row)
{
    m_nSelectedIndex = row;
    if (row >= 0 && row < GetCount(IDC_LIBRARIES))
        m_nSelectedLibrary = static_cast<long>(GetItemData(IDC_LIBRARIES, row));
}

void CDbLibPage1::OnConfigure()
{
    if (m_nSelectedLibrary == -1) {
        detail_CDbLibPage1::Message(detail_CDbLibPage1::kSelectLibrary);
        return;
    }
    CDbConfigSheet sheet(m_nSelectedLibrary, m_bEditionFlag, this);
    // Passes on the function that runs dialogs, so that the commands inside the sheet are answered
    // by the same one as those of this page.
    sheet.Page().m_runDialog = m_runDialog;
    Run(sheet);
}

bool CDbLibPage1::CopyRunning() const { return m_pCopy && m_pCopy->IsRunning(); }

void CDbLibPage1::OnAddLibrary()
{
    tooldb::ManufacturerFields fields;
    fields.caption = platform::LoadString(25063);
    fields.units = 1;
    CManufacturerDlg dlg(fields, this);
    if (Run(dlg) != platform::IDOK)
        return;
    // Both are needed, the flag and a real source: a set flag with source 0 creates an empty
    // library.
    const bool copy = dlg.m_fields.copyFlag != 0 && dlg.m_nCopySource > 0;
    // Tested before the record is added, so a refused copy leaves no new library behind.
    if (copy && (CopyRunning() || tooleditor::ExclusiveLibraryWork::IsRunning())) {
        detail_CDbLibPage1::Message(detail_CDbLibPage1::kBusy);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    long id = 0;
    int added = 0;
    {
        CToolMfrTable table;
        added = table.AddManufacturer(id, dlg.m_fields);
    }
    // Restored before the result is tested; otherwise the return below would leave the wait cursor
    // on Qt's stack.
    QApplication::restoreOverrideCursor();
    if (added != 1)
        return;
    if (copy)
        StartCopy(id, dlg.m_nCopySource);
    SetItemData(IDC_LIBRARIES, InsertItem(IDC_LIBRARIES, GetCount(IDC_LIBRARIES), dlg.m_fields.name), id);
}

// Opens the progress window, then starts the job that copies source into target. The target must
// already be in the table, because its name is read from there.
void CDbLibPage1::StartCopy(long target, long source)
{
    std::string from, to;
    {
        CToolMfrTable table;
        table.GetManufacturerName(target, to);
        table.GetManufacturerName(source, from);
    }
    // Assigning a new window below destroys the old one, whose sink the earlier job may still use,
    // so that job must be finished first.
    if (m_pCopy)
        m_pCopy->Wait();
    const std::string path = tooldb::ToolDbLocation::DatabasePath("TAVO.mdb");
    m_pProgress = std::make_unique<CCopyProgressDlg>(from, to, this, path);
    // The window is shown without DoModal, so InitDialog is called by hand, and before any text is
    // set in its controls.
    m_pProgress->setModal(false);
    m_pProgress->InitDialog();
    const std::string copying = platform::LoadString(copyprogress::ModeTextId(-1));
    m_pProgress->setWindowTitle(QString::fromStdString(copying));
    m_pProgress->SetDlgItemText(CCopyProgressDlg::IDC_STATUS, copying);
    m_pProgress->show();
    m_pProgress->StartAnimation();
    m_pCopy = std::make_unique<tooleditor::LibraryCopyJob>();
    // Becomes null when the window is destroyed, so a late result finds no window instead of a
    // dangling pointer.
    QPointer<CCopyProgressDlg> window(m_pProgress.get());
    const bool started = m_pCopy->Start(
        path, tooldb::ToolDbLocation::Password(), target, source,
        &m_pProgress->Sink(), [window](const tooleditor::LibraryCopyResult& result) {
            if (!window)
                return;
            // The queued call runs in the event loop of the window's own thread, as Qt requires
            // for widgets. The result is captured by value because the reference is gone by then,
            // and the window is tested again because it may have closed in between.
            QMetaObject::invokeMethod(
                window.data(),
                [window, result] {
                    if (window) {
                        window->StopAnimation();
                        window->Finish(result);
                    }
                },
                Qt::QueuedConnection);
        });
    // The window is already on the screen, so a refused start is reported in it as a failed result
    // with the busy text.
    if (!started) {
        m_pProgress->Finish({false, {platform::LoadString(detail_CDbLibPage1::kBusy)}});
    }
}

void CDbLibPage1::OnModifyLibrary()
{
    if (m_nSelectedLibrary == -1) {
        detail_CDbLibPage1::Message(detail_CDbLibPage1::kSelectLibrary);
        return;
    }
    tooldb::ManufacturerFields fields;
    {
        CToolMfrTable table;
        table.ReadManufacturer(m_nSelectedLibrary, fields);
    }
    // These values are set after the read, which fills the same record. The old name is kept
    // before the dialog can change it.
    fields.caption = platform::LoadString(25062);
    fields.editFlag = 1;
    fields.copyFlag = 0;
    fields.oldName = fields.name;
    CManufacturerDlg dlg(fields, this);
    if (Run(dlg) != platform::IDOK)
        return;
    int stored = 0;
    {
        CToolMfrTable table;
        stored = table.ModifyManufacturer(m_nSelectedLibrary, dlg.m_fields);
    }
    // The row shows the new name only once the table has confirmed one changed record.
    if (stored == 1 && m_nSelectedIndex >= 0)
        SetItemText(IDC_LIBRARIES, m_nSelectedIndex, 0, dlg.m_fields.name);
}

void CDbLibPage1::OnDeleteLibrary()
{
    if (m_nSelectedLibrary == -1) {
        detail_CDbLibPage1::Message(detail_CDbLibPage1::kSelectLibrary);
        return;
    }
    // A copy reads and writes libraries until it ends.
    if (CopyRunning() || tooleditor::ExclusiveLibraryWork::IsRunning()) {
        detail_CDbLibPage1::Message(detail_CDbLibPage1::kBusy);
        return;
    }
    if (platform::DoMessageBox(platform::LoadString(detail_CDbLibPage1::kConfirmDelete),
                               platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    int deleted = 0;
    {
        CToolMfrTable table;
        deleted = table.DeleteManufacturer(m_nSelectedLibrary);
    }
    // Id and index are cleared with the row, so Configure and Modify ask for a selection instead
    // of using the deleted library.
    if (deleted == 1 && m_nSelectedIndex >= 0) {
        DeleteString(IDC_LIBRARIES, m_nSelectedIndex);
        m_nSelectedLibrary = -1;
        m_nSelectedIndex = -1;
    }
}
