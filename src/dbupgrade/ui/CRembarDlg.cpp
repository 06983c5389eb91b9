/*
 * Lets the user pick an old database and an output folder, then runs the conversion and shows its
 * progress. The browse handlers store the choices in two members, and DoDataExchange ties these to
 * the edit fields. OnConvert checks that both are filled before ConvertDatabase hands them to
 * RembarConversion, which shows the outcome itself.
 */
#include "dbupgrade/ui/CRembarDlg.h"

#include "dbupgrade/RembarConversion.h"
#include "dbupgrade/ui/RembarIcon.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/BrowseFolder.h"
#include "platform/ui/DataExchange.h"
#include "tools/database/ToolDbLocation.h"

#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>

namespace rembar {

namespace detail_rembar_dlg {

enum : int {
    kDatabaseLocation = 1000,
    kBrowseDatabase = 1001,
    kSaveAs = 1002,
    kBrowseFolder = 1003,
    kConvert = 1004,
    kProgress = 1007,
};

}  // namespace detail_rembar_dlg

using namespace detail_rembar_dlg;

CRembarDlg::CRembarDlg(QWidget* parent) : platform::Dialog(parent, "Rembar")
{
    SetHelpContext(platform::kDialogHelpBase + 102);
    setWindowIcon(RembarIcon());
    BeginGroup(platform::IDC_STATIC, "Convert database");
    BeginRow();
    AddEdit(kDatabaseLocation, "Database location");
    AddButton(kBrowseDatabase, "...");
    EndRow();
    BeginRow();
    AddEdit(kSaveAs, "Save database as");
    AddButton(kBrowseFolder, "...");
    EndRow();
    EndGroup();
    BeginRow();
    AddButton(kConvert, "Convert");
    AddButton(platform::IDCANCEL, "Cancel");
    EndRow();
    AddProgress(kProgress);
    // Both fields are read-only, so a path can only come from the pickers and the members hold the
    // real state.
    SetReadOnly(kDatabaseLocation);
    SetReadOnly(kSaveAs);
    SetHighlightFocusedEdit(false);

    // The file the dialog ends with is the location, also a name typed
    // into its name box.
    pickDatabase_ = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Database files (*.mdb)"))
            .toStdString();
    };
    pickFolder_ = [this] { return platform::CBrowseFolder().Browse(this, "Select the Output Directory"); };

    // The handlers go through the members at click time, so a picker replaced after construction
    // takes effect.
    OnClicked(kBrowseDatabase, [this] { OnBrowseDatabase(); });
    OnClicked(kBrowseFolder, [this] { OnBrowseOutputFolder(); });
    OnClicked(kConvert, [this] { OnConvert(); });
    OnClicked(platform::IDCANCEL, [this] { EndDialog(platform::IDCANCEL); });
}

bool CRembarDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    // The plan has 41 tables, so the last reported position, 41, stops one step short of the full
    // bar.
    SetRange(kProgress, 0, 42);
    SetPos(kProgress, 0);
    return true;
}

void CRembarDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(kDatabaseLocation, databaseLocation_);
    dx.Text(kSaveAs, saveAsPath_);
}

void CRembarDlg::OnBrowseDatabase()
{
    // Calling an empty std::function would throw, so an unset picker is treated like a cancelled
    // one.
    const std::string chosen = pickDatabase_ ? pickDatabase_() : std::string();
    if (chosen.empty())
        return;
    databaseLocation_ = chosen;
    UpdateData(false);
}

void CRembarDlg::OnBrowseOutputFolder()
{
    const std::string folder = pickFolder_ ? pickFolder_() : std::string();
    // The file name is fixed and only the folder is chosen: /data becomes /data/TAVO.mdb.
    // Cancelling keeps the earlier path.
    if (!folder.empty())
        saveAsPath_ = (std::filesystem::path(folder) / "TAVO.mdb").string();
    UpdateData(false);
}

void CRembarDlg::OnConvert()
{
    if (databaseLocation_.empty()) {
        platform::DoMessageBox("Home directory not present", platform::MB_OK);
        return;
    }
    if (saveAsPath_.empty()) {
        platform::DoMessageBox("Target directory not present", platform::MB_OK);
        return;
    }
    // Asked only when both paths are the same text; Cancel leaves the choices as they are.
    if (databaseLocation_ == saveAsPath_ &&
        platform::DoMessageBox(platform::LoadString(102), platform::MB_OKCANCEL) == platform::IDCANCEL)
        return;
    ConvertDatabase();
}

void CRembarDlg::ConvertDatabase()
{
    // Convert does not return until the conversion is over and its message has been shown.
    // Disabling both buttons keeps a second run from starting, or the dialog from closing, in the
    // meantime.
    EnableDlgItem(kConvert, false);
    EnableDlgItem(platform::IDCANCEL, false);
    SetPos(kProgress, 0);
    RembarConversion conversion(tooldb::ToolDbLocation::Password());
    // Capturing this is sound because the callback is used only during this call, while the dialog
    // exists.
    const int result = conversion.Convert(databaseLocation_, saveAsPath_, [this](int position) {
        SetPos(kProgress, position);
    });
    SetPos(kProgress, 0);
    EnableDlgItem(kConvert, true);
    EnableDlgItem(platform::IDCANCEL, true);
    // A finished conversion starts the next one from fresh choices; a failed
    // one keeps them so the user can mend the cause and try again.
    if (result == RembarConversion::Completed) {
        databaseLocation_.clear();
        saveAsPath_.clear();
    }
    // Shows the members again, so after a completed run the two fields become empty.
    UpdateData(false);
}

}  // namespace rembar
