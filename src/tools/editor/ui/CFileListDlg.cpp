/*
 * Fills a list with the names of the matching files in one folder and hands back one name as
 * m_strFileName. The caller sets the folder, extension, caption and mode before showing the
 * dialog, because OnInitDialog reads them once. A picked row is copied into the name field, and
 * that field, not the list, is what OnOK evaluates. filelist::CheckChoice then decides whether to
 * close, stay open, complain or ask.
 */
#include "tools/editor/ui/CFileListDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "tools/editor/FileList.h"
#include "tools/model/form/FormToolFile.h"

CFileListDlg::CFileListDlg(QWidget* parent) : platform::Dialog(parent)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddStatic(platform::IDC_STATIC, "File directory");
    AddStatic(IDC_FOLDER, "");
    AddListView(IDC_FILES, {"File name"});
    AddEdit(IDC_NAME, "File name");
    SetLimitText(IDC_NAME, kMaxName);
    AddStatic(platform::IDC_STATIC, "Do not enter extension");
    AddOkCancel();
    SetHighlightFocusedEdit(true);
    OnSelChange(IDC_FILES, [this] { OnListChanged(); });
    // The row is copied to the name field first, since the OK pressed next reads that field and
    // not the selection.
    OnDoubleClick(IDC_FILES, [this] {
        OnListChanged();
        PressButton(platform::IDOK);
    });
}

std::string CFileListDlg::GetFilePath() const
{
    return formtool::FilePathIn(m_strFolder, m_strFileName, m_strExtension);
}

bool CFileListDlg::OnInitDialog()
{
    // Qt stacks override cursors, so each set needs its restore; an early return in between would
    // leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (auto* list = Item<QTreeWidget>(IDC_FILES)) {
        list->clear();
        const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
        for (const std::string& name : filelist::ListNames(m_strFolder, m_strExtension)) {
            auto* item = new QTreeWidgetItem(list, QStringList{QString::fromStdString(name)});
            item->setIcon(0, icon);
        }
    }
    SetDlgItemText(IDC_FOLDER, m_strFolder);
    setWindowTitle(QString::fromStdString(m_strCaption));
    if (auto* ok = Item<QPushButton>(platform::IDOK))
        ok->setText(QString::fromStdString(m_bOpenMode ? platform::LoadString(25090) : std::string("OK")));
    // In open mode the name can only be picked from the list.
    EnableDlgItem(IDC_NAME, m_bOpenMode == 0);
    QApplication::restoreOverrideCursor();
    return platform::Dialog::OnInitDialog();
}

// UpdateData(true) in OnOK goes through here, so m_strFileName holds the typed name before it is
// checked.
void CFileListDlg::DoDataExchange(platform::DataExchange& dx) { dx.Text(IDC_NAME, m_strFileName); }

void CFileListDlg::OnListChanged()
{
    // A negative row means no selection; the name field then keeps what it shows.
    const int row = GetCurSel(IDC_FILES);
    if (row >= 0)
        SetDlgItemText(IDC_NAME, GetItemText(IDC_FILES, row));
}

void CFileListDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    switch (filelist::CheckChoice(m_bOpenMode != 0, m_strFolder, m_strFileName, m_strExtension)) {
    case filelist::Choice::kStay: return;
    case filelist::Choice::kAccept: EndDialog(platform::IDOK); return;
    case filelist::Choice::kNotFound: platform::ShowMessageId(40497, platform::MB_OK | platform::MB_ICONEXCLAMATION); return;
    case filelist::Choice::kBadName:
        platform::ShowMessageId(40597, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_NAME);
        return;
    case filelist::Choice::kAskOverwrite:
        // The file is replaced by the caller's write, never deleted here.
        if (platform::ShowMessageId(50133, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES)
            EndDialog(platform::IDOK);
        return;
    }
}
