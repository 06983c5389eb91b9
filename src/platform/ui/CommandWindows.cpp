/*
 * Runs the file, colour and modal dialog questions of commands, each through a replaceable
 * function held in a file-wide variable. When such a function is set, it answers in place of the
 * window; otherwise the Qt or platform dialog opens. The file question also reads its starting
 * folder and filter from the profile and writes both back after a successful choice. A replacement
 * file asker returns before any of that, so it neither reads nor changes the remembered values.
 */
#include "platform/ui/CommandWindows.h"

#include <filesystem>
#include <utility>

#include <QColor>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QString>

#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TypedFileNames.h"

namespace detail_commandwindows {

// All three start empty, which selects the real dialogs; setting an empty function later brings
// them back.
commandwindows::FileAsker g_fileAsker;
commandwindows::DialogRunner g_dialogRunner;
commandwindows::ColourAsker g_colourAsker;

}  // namespace detail_commandwindows

void commandwindows::SetFileAsker(FileAsker asker) { detail_commandwindows::g_fileAsker = std::move(asker); }

void commandwindows::SetColourAsker(ColourAsker asker) { detail_commandwindows::g_colourAsker = std::move(asker); }

bool commandwindows::AskForColour(QWidget* parent, unsigned& colour)
{
    if (detail_commandwindows::g_colourAsker)
        return detail_commandwindows::g_colourAsker(colour);
    // Red sits in the lowest byte: 0x00FF8000 unpacks to red 0, green 128, blue 255, and the same
    // shifts pack the choice again below.
    const QColor start(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, parent);
    // Cancelling yields an invalid QColor, so the caller's colour keeps its value.
    if (!chosen.isValid())
        return false;
    colour = static_cast<unsigned>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return true;
}

bool commandwindows::AskForFile(const FileRequest& request, std::string& path)
{
    namespace d = detail_commandwindows;
    if (d::g_fileAsker)
        return d::g_fileAsker(request, path);
    const QString title = QString::fromStdString(request.title);
    const QString filter = QString::fromStdString(request.filter);
    const QString folder = QString::fromStdString(RememberedFolder(request));
    const QString remembered = QString::fromStdString(RememberedFilter(request));
    QFileDialog dialog(nullptr, title, folder, filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet, while opening insists on an existing
    // file.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // An empty string means there is no remembered filter still on offer, and the dialog keeps its
    // own default.
    if (!remembered.isEmpty())
        dialog.selectNameFilter(remembered);
    platform::AcceptTypedFileNames(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().front();
    const QString selected = dialog.selectedNameFilter();
    if (chosen.isEmpty())
        return false;
    // From here on the question has succeeded; every cancelled return above leaves the caller's
    // path untouched.
    path = chosen.toStdString();
    // With extension "nc", "part1" becomes "part1.nc", while "part1.txt" keeps the extension it
    // has.
    if (request.save && !request.extension.empty() && std::filesystem::path(path).extension().empty())
        path += "." + request.extension;
    Remember(request, path, selected.toStdString());
    return true;
}

namespace detail_commandwindows {

constexpr const char* kSection = "Setting";
constexpr const char* kFolderEntry = "Last file folder";

// One filter is remembered per kind of file the dialog asks for.
std::string FilterEntry(const commandwindows::FileRequest& request)
{
    // Extension "nc" gives the entry "Last file filter nc", and an empty one ends in "*". Saving
    // and opening share an entry when their extensions match. The folder entry, in contrast, is
    // common to all requests.
    return "Last file filter " + (request.extension.empty() ? std::string("*") : request.extension);
}

}  // namespace detail_commandwindows

std::string commandwindows::RememberedFolder(const FileRequest& request)
{
    // A folder named by the request wins and is returned without checking that it exists.
    if (!request.folder.empty())
        return request.folder;
    const std::string folder = platform::GetProfileString(detail_commandwindows::kSection,
                                                          detail_commandwindows::kFolderEntry);
    // The error_code overload reports failure as false instead of throwing, so a stored folder on
    // a removed drive simply falls back to the empty string.
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

std::string commandwindows::RememberedFilter(const FileRequest& request)
{
    const std::string filter =
        platform::GetProfileString(detail_commandwindows::kSection, detail_commandwindows::FilterEntry(request));
    // Only a filter the dialog still offers.
    for (const QString& offered : QString::fromStdString(request.filter).split(QStringLiteral(";;"))) {
        // The whole filter text must match, description and patterns alike, so a reworded filter
        // is no longer restored.
        if (offered.toStdString() == filter)
            return filter;
    }
    return std::string();
}

void commandwindows::Remember(const FileRequest& request, const std::string& path, const std::string& filter)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path; skipping empty values keeps the previous entry in the
    // profile.
    if (!folder.empty())
        platform::WriteProfileString(detail_commandwindows::kSection, detail_commandwindows::kFolderEntry, folder);
    if (!filter.empty())
        platform::WriteProfileString(detail_commandwindows::kSection, detail_commandwindows::FilterEntry(request),
                                     filter);
}

void commandwindows::SetDialogRunner(DialogRunner runner)
{
    detail_commandwindows::g_dialogRunner = std::move(runner);
}

bool commandwindows::HasDialogRunner() { return static_cast<bool>(detail_commandwindows::g_dialogRunner); }

bool commandwindows::RunWithRunner(QWidget& dialog, int& result)
{
    // On false the result is left unwritten, which tells the caller to run the dialog itself.
    if (!detail_commandwindows::g_dialogRunner)
        return false;
    result = detail_commandwindows::g_dialogRunner(dialog);
    return true;
}

int commandwindows::RunModal(platform::Dialog& dialog)
{
    int result = 0;
    if (RunWithRunner(dialog, result))
        return result;
    return dialog.DoModal();
}

int commandwindows::RunModalQDialog(QDialog& dialog)
{
    int result = 0;
    if (RunWithRunner(dialog, result))
        return result;
    // Any code other than Accepted becomes IDCANCEL. A runner's result skips this mapping, so a
    // runner must answer in IDOK and IDCANCEL terms itself.
    return dialog.exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}
