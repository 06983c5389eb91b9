/*
 * Carries out the file commands on the view's machine data and keeps the path, title and modified
 * flag in step with them. New and Open first pass through SaveModified, which may itself save and
 * can stop the command. Path and title change only after a file was read or written successfully.
 * Saving needs the active page committed first, since typed fields reach the data only then, and
 * refreshed afterwards.
 */
#include "machinedata/quillon/CQuillonDoc.h"

#include "machinedata/quillon/CQuillonView.h"
#include "machinedata/quillon/CRecentFileList.h"
#include "platform/base/FileException.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <QCoreApplication>
#include <QFileDialog>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace detail_doc {

const char* const kLatheFilter = "Quillet files for lathe (*.tfg)";
const char* const kUntitled = "Untitled";

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Only the file's own name counts, not its folders.
bool HasMachineDataName(const std::string& path)
{
    // For "/data.tfg/notes.txt" the name is "notes.txt", which holds neither ending, so the file
    // is refused.
    const std::string name = FileNameOf(path);
    return name.find(".MFG") != std::string::npos || name.find(".tfg") != std::string::npos;
}

}  // namespace detail_doc

CQuillonDoc::CQuillonDoc(CQuillonView& view) : m_view(view) {}

void CQuillonDoc::SetPathName(const std::string& path, bool addToRecent)
{
    m_strPathName = path;
    if (addToRecent && !path.empty())
        quillon::AddRecentFile(path);
}

std::string CQuillonDoc::TitleFor(const std::string& name) const
{
    return name + " - " + platform::LoadString(5502);
}

bool CQuillonDoc::OnNewDocument()
{
    m_bModified = false;
    m_strPathName.clear();
    // With no callback set the window counts as missing, and the data stay as they are.
    if (m_mainWindowExists && m_mainWindowExists())
        m_view.Data().SetFanucDefaults();
    return true;
}

bool CQuillonDoc::OnOpenDocument(const std::string& path)
{
    std::error_code ec;
    // On some systems fopen succeeds on a folder, so folders are turned away before it. The
    // error_code form does not throw; a failed query gives false and leaves the report to fopen.
    if (std::filesystem::is_directory(path, ec)) {
        platform::ShowFileException(platform::FileException::FromErrno(EISDIR, path));
        return false;
    }
    // Opened only to learn whether the file can be read and to get errno for the message; ReadFile
    // works from the path.
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
    } else {
        platform::ShowFileException(platform::FileException::FromErrno(errno, path));
        return false;
    }
    if (!detail_doc::HasMachineDataName(path) || !m_view.Data().ReadFile(path)) {
        // A damaged or foreign file leaves the data as they were.
        platform::DoMessageBox(platform::LoadString(5020), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    // SetUp would otherwise run the setup dialog and could replace the data just read with lathe
    // defaults, so this has to come first.
    m_view.SetFromFile(true);
    m_view.SetUp();
    SetModifiedFlag(true);
    m_view.SetKeepControls(true);
    return true;
}

bool CQuillonDoc::OnSaveDocument(const std::string& path)
{
    // A field its page refuses stops the save: the page shows why.
    if (!m_view.CommitActivePage())
        return false;
    const bool written = m_view.Data().WriteFile(path);
    // Committing ran the page's OnKillActive, so the page is activated again whether or not the
    // file was written.
    m_view.RefreshActivePage();
    if (!written)
        platform::DoMessageBox("Failed to save document.", platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return written;
}

bool CQuillonDoc::SaveModified()
{
    // Fields typed on the page shown count as changes too.
    if (m_view.Sheet()) {
        // Pages store their fields when committed, so comparing the bytes before and after shows
        // whether something typed there changed the data.
        const std::vector<unsigned char> before = m_view.Data().ToBytes();
        if (!m_view.CommitActivePage())
            return false;
        if (m_view.Data().ToBytes() != before)
            m_bModified = true;
        m_view.RefreshActivePage();
    }
    if (!m_bModified)
        return true;
    const std::string name = m_strPathName.empty() ? detail_doc::kUntitled : detail_doc::FileNameOf(m_strPathName);
    const int answer = platform::DoMessageBox("Save changes to " + name + "?",
                                              platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION);
    if (answer == platform::IDCANCEL)
        return false;
    // Yes counts only when the file was really written: cancelling Save As also returns false and
    // stops the command that asked. No falls through to true, and the changes are given up.
    if (answer == platform::IDYES)
        return OnFileSave();
    return true;
}

void CQuillonDoc::OnFileNew()
{
    if (!SaveModified())
        return;
    // Clears the path, so the next Save asks for a name instead of writing over the former file.
    OnNewDocument();
    m_view.SetUp();
    // Cleared again so that nothing done during SetUp counts as an edit by the user.
    m_bModified = false;
    if (m_setTitle)
        m_setTitle(TitleFor(detail_doc::kUntitled));
}

void CQuillonDoc::OnFileOpen()
{
    if (!SaveModified())
        return;
    const std::string path = AskOpenPath();
    if (!path.empty())
        OpenFile(path);
}

// Does not ask about unsaved changes; callers run SaveModified first.
bool CQuillonDoc::OpenFile(const std::string& path)
{
    if (!OnOpenDocument(path))
        return false;
    // A file that failed to open never gets here, so the former path, title and recent list
    // remain.
    SetPathName(path);
    if (m_setTitle)
        m_setTitle(TitleFor(detail_doc::FileNameOf(path)));
    return true;
}

bool CQuillonDoc::SaveTo(const std::string& path)
{
    if (!OnSaveDocument(path))
        return false;
    // After a failed save the old path and the modified flag stay, and the user is asked again
    // later.
    SetPathName(path);
    m_bModified = false;
    if (m_setTitle)
        m_setTitle(TitleFor(detail_doc::FileNameOf(path)));
    return true;
}

bool CQuillonDoc::OnFileSave()
{
    if (m_strPathName.empty())
        return OnFileSaveAs();
    return SaveTo(m_strPathName);
}

bool CQuillonDoc::OnFileSaveAs()
{
    // "/jobs/shaft.tfg" offers "shaft", and AskSavePath adds the extension again.
    const std::string first =
        m_strPathName.empty() ? "*.tfg" : std::filesystem::path(m_strPathName).stem().string();
    const std::string path = AskSavePath(first);
    return !path.empty() && SaveTo(path);
}

std::string CQuillonDoc::AskOpenPath()
{
    if (m_askOpenPath)
        return m_askOpenPath();
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open"), QCoreApplication::applicationDirPath(),
                                        QString::fromUtf8(detail_doc::kLatheFilter), nullptr,
                                        QFileDialog::ReadOnly)
        .toStdString();
}

std::string CQuillonDoc::SaveAsStartPath(const std::string& firstName) const
{
    // A file that has a name is saved again beside itself; the name alone
    // would open the dialog in the process's current folder.
    if (m_strPathName.empty())
        return firstName;
    // With "/jobs/shaft.tfg" open, the name "shaft" gives "/jobs/shaft".
    return (std::filesystem::path(m_strPathName).parent_path() / firstName).string();
}

std::string CQuillonDoc::AskSavePath(const std::string& firstName)
{
    // Both ways of asking end at the extension step: "shaft" becomes "shaft.tfg", "shaft.MFG"
    // stays, and an empty path stays empty to mean Cancel.
    std::string path;
    if (m_askSavePath) {
        path = m_askSavePath(firstName);
    } else {
        path = QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save As"),
                                            QString::fromStdString(SaveAsStartPath(firstName)),
                                            QString::fromUtf8(detail_doc::kLatheFilter))
                   .toStdString();
    }
    // The default extension.
    if (!path.empty() && std::filesystem::path(path).extension().empty())
        path += ".tfg";
    return path;
}
