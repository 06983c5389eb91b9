#include "tools/editor/ui/ToolDatabaseCommand.h"

#include <QCoreApplication>
#include <QDialog>

#include "platform/base/MessageService.h"
#include "platform/ui/AskUser.h"
#include "platform/base/StringTable.h"
#include "platform/ui/BrowseFolder.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"
#include "platform/ui/OfferedWindows.h"
#include "tools/database/ToolDatabase.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/editor/ConfigurationPassword.h"
#include "tools/editor/Takeover.h"
#include "tools/editor/ui/CCopyProgressDlg.h"
#include "tools/editor/ui/CDbLibPage1.h"
#include "tools/editor/ui/CDbLibSheet.h"
#include "tools/editor/ui/CPasswordDlg.h"
#include "tools/editor/ui/CSelectToolDlg.h"
#include "tools/editor/ui/CopyProgress.h"
#include "tools/editor/ui/SheetToolGeometry.h"
#include "tools/editor/ui/TakeoverDialogs.h"

namespace detail_tooldatabasecommand {

// This edition shows the libraries and their tools only.
constexpr bool kEditionFlag = true;
constexpr int kLathe = 12;
constexpr unsigned kSelectOldFolder = 50224;

// "&Read old version file": libraries taken over from an old database, one
// after another, then the editor opened again; 1 when a takeover ran (the
// library sheet then closes), 0 when no old database was found.
int ReadOldVersionFile(CommandContext& context)
{
    QWidget* parent = context.DialogParent();
    platform::CBrowseFolder browse;
    const std::string folder = browse.Browse(parent, platform::LoadString(kSelectOldFolder));
    if (folder.empty())
        return 0;
    tooleditor::TakeoverSession session(nullptr, &copyprogress::WindowProgress());
    const std::string oldDatabase = tooleditor::OldDatabasePath(folder);
    if (session.Begin(oldDatabase) != 1)
        return 0;
    session.onCopyStart = [parent, oldDatabase](const std::string& from, const std::string& to, int mode) {
        tooleditorui::OpenTakeoverProgress(parent, from, to, mode, oldDatabase);
    };
    session.onCopyEnd = [](bool copied) { tooleditorui::EndTakeoverProgress(copied); };
    DialogOldLibraryChooser chooser(parent);
    chooser.m_runDialog = [](platform::Dialog& dlg) { return commandwindows::RunModal(dlg); };
    while (session.TakeOverNext(chooser) != 0) {
    }
    // The editor opens again on the changed database once this chain has closed.
    context.PostCommand(tooleditorui::kConfigureToolDatabase);
    return 1;
}

void OnConfigureToolDatabase(CommandContext& context)
{
    const CJobDatabasePassword* job = context.Service<CJobDatabasePassword>();
    const std::string documentPassword = job != nullptr ? job->Password() : std::string();
    CPasswordDlg password(
        [&](const std::string& typed) {
            return tooleditor::ConfigurationPasswordMatches(typed, documentPassword,
                                                            tooldb::ToolDbLocation::DatabasePath("TAVO.mdb"));
        },
        context.DialogParent());
    if (commandwindows::RunModal(password) != platform::IDOK)
        return;
    {
        // Offers to make a missing database; the sheet opens either way.
        CToolDatabase database;
        database.OpenToolDatabase(platform::AskUser);
    }
    context.HoldDrawing(true);
    CDbLibSheet sheet(kEditionFlag, context.DialogParent());
    sheet.Page().m_readOldVersion = [&context] { return ReadOldVersionFile(context); };
    commandwindows::RunModal(sheet);
    context.HoldDrawing(false);
}

// The choice of one of the job's tools as the registry offers it.
class ExistingToolChoice : public CExistingToolChoice {
public:
    int ChooseExistingTool(QWidget* parent, int commandId, std::vector<std::unique_ptr<CToolData>>& tools,
                           int& toolNumber) override
    {
        return tooleditorui::RunSelectToolDialog(parent, commandId, tools, toolNumber);
    }
};

}  // namespace detail_tooldatabasecommand

namespace tooleditorui {

void RegisterToolEditorCommands(CommandRegistry& registry)
{
    using detail_tooldatabasecommand::OnConfigureToolDatabase;
    // The tool sheets edit a sheet tool's geometry in this library's window.
    InstallSheetToolGeometryEditor();
    static detail_tooldatabasecommand::ExistingToolChoice toolChoice;
    registry.AddService<CExistingToolChoice>(toolChoice);
    registry.Add(CommandRegistration{kConfigureToolDatabase, "Tool database", &OnConfigureToolDatabase}
                     .InMenu({menuplace::kNCProgramMenu, "&Simulate/&Configure", "&Tool database", 20})
                     .InMenu({menuplace::kJobMenu, "&NCprogram/&Utilities", "Tools and &FS database", 40}));
}

CCopyProgressDlg* OpenTakeoverProgress(QWidget* parent, const std::string& from, const std::string& to, int mode,
                                       const std::string& file)
{
    auto* window = new CCopyProgressDlg(from, to, parent, file);
    QObject::connect(window, &QDialog::finished, window, &QObject::deleteLater);
    window->setModal(false);
    window->InitDialog();
    copyprogress::SetCurrentWindow(window);
    copyprogress::InitCopyProgress(mode);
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

int RunSelectToolDialog(QWidget* parent, int commandId, std::vector<std::unique_ptr<CToolData>>& tools,
                        int& toolNumber)
{
    CSelectToolDlg dlg(commandId, detail_tooldatabasecommand::kLathe, &tools, parent);
    const int result = commandwindows::RunModal(dlg);
    toolNumber = dlg.m_nSelectedToolNumber;
    return result;
}

}  // namespace tooleditorui
