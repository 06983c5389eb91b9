/*
 * Runs the view's modal dialogs over tool data. OnConfigureToolDatabase goes from the password
 * through opening the database to the library sheet, whose m_readOldVersion callback leads to
 * ReadOldVersionFile. That function takes libraries over in a loop and then posts the configure
 * command, so the whole sequence starts again, password included. While a copy runs, the session's
 * callbacks open and finish a modeless window that copyprogress holds as its current one.
 * RunSelectToolDialog is independent of this and works on the document's own tools.
 */
#include "shell/ToolEditorGlue.h"

#include "machining/framework/operations/COperationList.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AskUser.h"
#include "platform/base/StringTable.h"
#include "platform/ui/BrowseFolder.h"
#include "shell/CTAVODoc.h"
#include "shell/CopyProgress.h"
#include "shell/CTAVOView.h"
#include "shell/ViewDrawingTools.h"
#include "tools/database/ToolDatabase.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/editor/ConfigurationPassword.h"
#include "tools/editor/Takeover.h"
#include "tools/editor/ui/CCopyProgressDlg.h"
#include "tools/editor/ui/CDbLibSheet.h"
#include "tools/editor/ui/CPasswordDlg.h"
#include "tools/editor/ui/CSelectToolDlg.h"
#include "tools/editor/ui/TakeoverDialogs.h"

#include <QCoreApplication>

namespace detail_ToolEditorGlue {

// This edition shows the libraries and their tools only.
constexpr bool kEditionFlag = true;
constexpr int kLathe = 12;
constexpr unsigned kSelectOldFolder = 50224;
constexpr int kConfigureToolDatabase = 20016;

}  // namespace detail_ToolEditorGlue

namespace tooleditorglue {

void OnConfigureToolDatabase(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    const std::string documentPassword = doc != nullptr ? doc->m_strDatabasePassword : std::string();
    // The check holds documentPassword by reference, so that string must outlive the dialog.
    CPasswordDlg password(
        [&](const std::string& typed) {
            return tooleditor::ConfigurationPasswordMatches(typed, documentPassword,
                                                            tooldb::ToolDbLocation::DatabasePath("TAVO.mdb"));
        },
        &view);
    if (drawtools::RunModalDialog(password) != platform::IDOK)
        return;
    {
        // Offers to make a missing database; the sheet opens either way.
        CToolDatabase database;
        database.OpenToolDatabase(platform::AskUser);
    }
    // The flag is up just for the sheet's modal run, and an early return in between would leave it
    // set. The database object above is already destroyed here, before the sheet is constructed.
    view.m_bGLReleased = 1;
    CDbLibSheet sheet(detail_ToolEditorGlue::kEditionFlag, &view);
    sheet.m_readOldVersion = [&view] { return ReadOldVersionFile(view); };
    drawtools::RunModalDialog(sheet);
    view.m_bGLReleased = 0;
    view.update();
}

int ReadOldVersionFile(CTAVOView& view)
{
    platform::CBrowseFolder browse;
    const std::string folder = browse.Browse(&view, platform::LoadString(detail_ToolEditorGlue::kSelectOldFolder));
    if (folder.empty())
        return 0;
    tooleditor::TakeoverSession session(nullptr, &copyprogress::WindowProgress());
    // Any result but 1 ends here with 0: no callback is set, no library is taken over and no
    // command is posted.
    if (session.Begin(tooleditor::OldDatabasePath(folder)) != 1)
        return 0;
    // Both callbacks must be in place before the first TakeOverNext. They may hold the view by
    // reference because the session ends with this function.
    session.onCopyStart = [&view](const std::string& from, const std::string& to, int mode) {
        OpenTakeoverProgress(&view, from, to, mode);
    };
    session.onCopyEnd = [](bool copied) { EndTakeoverProgress(copied); };
    DialogOldLibraryChooser chooser(&view);
    chooser.m_runDialog = [](platform::Dialog& dlg) { return drawtools::RunModalDialog(dlg); };
    // All the work is in the condition: each call is one takeover round, and 0 ends the loop.
    while (session.TakeOverNext(chooser) != 0) {
    }
    // The editor opens again on the changed database once this chain has closed.
    view.PostCommand(detail_ToolEditorGlue::kConfigureToolDatabase);
    return 1;
}

CCopyProgressDlg* OpenTakeoverProgress(QWidget* parent, const std::string& from, const std::string& to, int mode)
{
    auto* window = new CCopyProgressDlg(from, to, parent);
    // The window deletes itself once it is finished, so the returned pointer gives the caller no
    // ownership.
    QObject::connect(window, &QDialog::finished, window, &QObject::deleteLater);
    window->setModal(false);
    window->InitDialog();
    copyprogress::SetCurrentWindow(window);
    copyprogress::InitCopyProgress(mode);
    // The event run below leaves user input out, so a click cannot close the window before the
    // copy starts; such input waits in the queue.
    window->show();
    // The copy runs on this thread next: the window shows itself first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return window;
}

void EndTakeoverProgress(bool copied)
{
    if (CCopyProgressDlg* window = copyprogress::CurrentWindow())
        window->Finish({copied, {}});
    // The window stays until "&Done"; no later copy writes to it.
    copyprogress::SetCurrentWindow(nullptr);
}

int RunSelectToolDialog(CTAVOView& view, int commandId, int& toolNumber)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return platform::IDCANCEL;
    CSelectToolDlg dlg(commandId, detail_ToolEditorGlue::kLathe, &doc->m_OperationList.GetTools(), &view);
    const int result = drawtools::RunModalDialog(dlg);
    // Written whatever the result, on cancel too, so callers must look at the result first. Only
    // the return for a missing document leaves toolNumber untouched.
    toolNumber = dlg.m_nSelectedToolNumber;
    return result;
}

}  // namespace tooleditorglue
