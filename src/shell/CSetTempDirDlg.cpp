/*
 * Lets the user pick the program's temporary directory and saves the choice. The edit field is
 * read-only, so a new path arrives through OnBrowse, which puts it there after TestFolder has
 * created a file in the folder. OnOK hands the path to the platform, and OnSetWorkingFolder then
 * writes the platform's setting to the profile.
 */
#include "shell/CSetTempDirDlg.h"

#include <QLineEdit>
#include <QMouseEvent>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/base/FileException.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/ErrorLogViewer.h"
#include "platform/services/Profile.h"
#include "platform/ui/BrowseFolder.h"
#include "platform/ui/DataExchange.h"
#include "shell/CTAVOView.h"
#include "shell/ViewDrawingTools.h"

namespace detail_csettempdirdlg {

constexpr unsigned kBrowseTitle = 50282;

}  // namespace detail_csettempdirdlg

CSetTempDirDlg::CSetTempDirDlg(QWidget* parent) : platform::Dialog(parent, "Set temporary directory")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    BeginGroup(platform::IDC_STATIC, "");
    BeginRow();
    AddEdit(IDC_TEMP_DIR, "Temporary directory");
    AddButton(IDC_BROWSE, "...");
    EndRow();
    EndGroup();
    AddOkCancel();
    SetReadOnly(IDC_TEMP_DIR, true);
    OnClicked(IDC_BROWSE, [this] { OnBrowse(); });
    m_browse = [](QWidget* owner, const std::string& title) { return platform::CBrowseFolder().Browse(owner, title); };
}

void CSetTempDirDlg::DoDataExchange(platform::DataExchange& dx) { dx.Text(IDC_TEMP_DIR, m_strTempDir); }

bool CSetTempDirDlg::OnInitDialog()
{
    m_strTempDir = platform::GetTempDirectory();
    SetDlgItemText(IDC_TEMP_DIR, m_strTempDir);
    return true;
}

void CSetTempDirDlg::OnOK()
{
    // When the exchange fails the dialog stays open and the directory is unchanged.
    if (!UpdateData(true))
        return;
    platform::SetTempDirectory(m_strTempDir);
    EndDialog(platform::IDOK);
}

std::string CSetTempDirDlg::WithoutTrailingSeparators(std::string folder)
{
    // "/home/tmp//" becomes "/home/tmp", while "/" stays because the last character is never
    // removed. An empty text stays empty.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

platform::FileException CSetTempDirDlg::TestFolder(const std::string& folder)
{
    // mkstemp replaces the six X in place, so it needs a writable buffer, and afterwards pattern
    // holds the real name for the removal below. It creates the file exclusively and cannot open
    // an existing one.
    std::string pattern = (std::filesystem::path(folder) / "tavo-write-test-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return platform::FileException::FromErrno(errno, WithoutTrailingSeparators(folder));
    ::close(fd);
    // The error code overload does not throw. A file that could not be removed does not count
    // against the folder, since writing worked.
    std::error_code ec;
    std::filesystem::remove(pattern, ec);
    return {};
}

void CSetTempDirDlg::OnBrowse()
{
    // A refused folder shows its error and brings the browser up again. Cancelling leaves
    // m_strTempDir and the field as they were.
    for (;;) {
        const std::string folder = m_browse(this, platform::LoadString(detail_csettempdirdlg::kBrowseTitle));
        if (folder.empty())
            return;
        const platform::FileException failure = TestFolder(folder);
        if (!failure.Failed()) {
            m_strTempDir = WithoutTrailingSeparators(folder);
            // The field has to follow the member, because OnOK reads the field back through
            // DoDataExchange.
            SetDlgItemText(IDC_TEMP_DIR, m_strTempDir);
            return;
        }
        platform::ShowFileException(failure);
    }
}

void CSetTempDirDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the dialog's own surface: the controls take their own clicks.
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr)
        platform::ShowErrorLog();
    platform::Dialog::mouseDoubleClickEvent(event);
}

void OnSetWorkingFolder(CTAVOView& view)
{
    CSetTempDirDlg dialog(&view);
    if (drawtools::RunModalDialog(dialog) == platform::IDCANCEL)
        return;
    // The value is asked from the platform rather than from the dialog, so it relies on OnOK
    // having called SetTempDirectory.
    platform::WriteProfileString("Config", "Temp directory", platform::GetTempDirectorySetting());
}
