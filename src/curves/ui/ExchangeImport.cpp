/*
 * Runs the DXF and IGES imports around their readers: the options dialog comes first, its answers
 * go to the reader, and then the file is read. The reader gets a handler for its Yes/No questions
 * before Import is called, so it needs no window code of its own.
 */
#include "curves/ui/ExchangeImport.h"

#include "curves/exchange/CDxfReader.h"
#include "curves/exchange/CIgesReader.h"
#include "curves/ui/CDxfImportDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <QApplication>
#include <QCursor>

namespace detail_exchangeImport {

// The wait cursor for the time of the read, when there is a screen.
class WaitCursor {
public:
    // Override cursors need a QApplication; a plain QCoreApplication or none leaves this object
    // idle. active_ remembers the decision, so the destructor takes back only a cursor that was
    // set.
    WaitCursor()
        : active_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (active_)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and upset Qt's stack of override cursors.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_;
};

int RunDialog(CDxfImportDlg& dialog, const ImportDialogRunner& runDialog)
{
    return runDialog ? runDialog(dialog) : dialog.DoModal();
}

}  // namespace detail_exchangeImport

int RunDxfImport(CDxfReader& reader, CEntityList* list, const std::string& path,
                 platform::DeviceContext* dc, int documentUnits, const ImportDialogRunner& runDialog)
{
    CDxfImportDlg dialog;
    dialog.m_nMode = CDxfImportDlg::MODE_DXF;
    // Cancelling returns 1, the same as a finished read, so the caller reports no error.
    if (detail_exchangeImport::RunDialog(dialog, runDialog) != platform::IDOK)
        return 1;
    reader.SetOptions(dialog.m_nInsertPoints, dialog.m_nConvertPolylines, dialog.m_nIgnoreText);
    reader.SetQuestionHandler([](unsigned id) {
        return platform::DoMessageBox(platform::LoadString(id),
                                      platform::MB_YESNO | platform::MB_ICONINFORMATION) ==
               platform::IDYES;
    });
    // Created after the options dialog has closed and kept until Import returns, on each way out.
    detail_exchangeImport::WaitCursor wait;
    return reader.Import(list, path, dc, documentUnits);
}

int RunIgesImport(CIgesReader& reader, CEntityList* list, const std::string& path,
                  platform::DeviceContext* dc, int documentUnits, const ImportDialogRunner& runDialog)
{
    CDxfImportDlg dialog;
    dialog.m_nMode = CDxfImportDlg::MODE_IGES;
    if (detail_exchangeImport::RunDialog(dialog, runDialog) != platform::IDOK)
        return 1;
    // IGES has no text option, so m_nIgnoreText is not passed on.
    reader.SetOptions(dialog.m_nInsertPoints, dialog.m_nConvertPolylines);
    reader.SetQuestionHandler([](unsigned id) {
        return platform::DoMessageBox(platform::LoadString(id), platform::MB_YESNO) == platform::IDYES;
    });
    return reader.Import(list, path, dc, documentUnits);
}

int ImportIges(CEntityList& list, const std::string& path, platform::DeviceContext* dc,
               int documentUnits)
{
    CIgesReader reader;
    // Without a runner the options dialog is opened with DoModal.
    return RunIgesImport(reader, &list, path, dc, documentUnits);
}
