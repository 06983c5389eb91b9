#include "shell/DocumentFile.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "interpreter/TAVOFanuc.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/FileException.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CommandIds.h"
#include "shell/model/JobFile.h"
#include "shell/model/JobToolpaths.h"

namespace detail_documentfile {

// The interpreter refuses exactly what the editor cannot hold.
static_assert(kNCProgramTextLimit == TAVOFANUC_PROGRAM_SIZE_LIMIT);

const char* const kTooLarge = "The NC program file should not be greater than 16 MB";

// The file's first bytes (up to n); false, with the file error shown, when
// it cannot be read (a folder included).
bool ReadHead(const std::string& path, unsigned char* head, std::size_t n, std::size_t& got)
{
    got = 0;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        platform::ShowFileException(platform::FileException::FromErrno(errno, path));
        return false;
    }
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    while (err == 0 && got < n) {
        const ssize_t r = ::read(fd, head + got, n - got);
        if (r > 0)
            got += static_cast<std::size_t>(r);
        else if (r == 0)
            break;
        else if (errno != EINTR)
            err = errno;
    }
    ::close(fd);
    if (err != 0) {
        platform::ShowFileException(platform::FileException::FromErrno(err, path));
        return false;
    }
    return true;
}

bool HasExtension(const std::string& path, const char* extension)
{
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == extension;
}

void ReportWithPath(unsigned id, const std::string& path)
{
    std::string text = platform::LoadString(id);
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// A job that ends before its last field is damaged (cut short on the way);
// any other failure means the bytes are no job of this program.
void ReportUnreadableJob(const platform::Archive& ar, const std::string& path)
{
    ReportWithPath(ar.GetStatus() == platform::Archive::endOfFile ? 46202 : 45956, path);
}

}  // namespace detail_documentfile

int ReadNCProgramFile(const std::string& path, std::string& text)
{
    std::string bytes;
    const platform::FileException error =
        platform::ReadWholeFile(path, bytes, static_cast<std::uint64_t>(kNCProgramTextLimit - 1));
    if (error.cause == platform::FileException::tooLarge) {
        platform::DoMessageBox(detail_documentfile::kTooLarge,
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    text.swap(bytes);
    return 1;
}

int WriteNCProgramFile(const std::string& path, const std::string& text)
{
    const platform::FileException error = platform::WriteFileAtomically(path, text);
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    return 1;
}

int CTAVODoc::DetectDocumentKind(const std::string& path)
{
    if (detail_documentfile::HasExtension(path, ".tav"))
        return KIND_JOB;
    unsigned char head[8] = {};
    std::size_t got = 0;
    if (!detail_documentfile::ReadHead(path, head, sizeof head, got))
        return -1;
    return JobFile::LooksLikeJobFile(head, got) ? KIND_JOB : KIND_NC_PROGRAM;
}

int CTAVODoc::OpenDocumentFile(const std::string& path)
{
    if (CTAVOFrameServices* frame = GetFrameServices()) {
        if (frame->IsNCProgramModified() == 1) {
            SetModifiedFlag(1);
            frame->SetNCProgramModified(0);
        }
    }
    if (!SaveModified())
        return 0;
    if (!OnOpenDocument(path))
        return 0;
    SetPathName(path);
    return 1;
}

int CTAVODoc::OnOpenDocument(const std::string& path)
{
    // The simulation worker reads the job: it stops and is joined first.
    if (!StopActiveSimulationWorker())
        return 0;
    const int kind = DetectDocumentKind(path);
    if (kind < 0)
        return 0;
    const int opened = kind == KIND_JOB ? OpenJob(path) : OpenNCProgram(path);
    if (opened) {
        m_nDocumentKind = kind;
        m_bModified = 0;
        // The units of the job read decide the views' unit factor.
        ResetViewsForNewContents();
    }
    return opened;
}

void CTAVODoc::ClearJobForOpen()
{
    ReleaseJobWindows();
    if (CTAVOView* view = GetActiveTAVOView()) {
        view->m_nBlankKind = 0;
        view->ClearToolpathDisplay();
        view->EndSolidSimulation();
    }
    m_ProgramToolNumbers.clear();
    m_EntityList.RemoveAll();
    m_OperationList.DeleteAll();
    ResetViewsForNewContents();
}

int CTAVODoc::OpenNCProgram(const std::string& path)
{
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame == nullptr)
        return 0;
    std::string text;
    if (!ReadNCProgramFile(path, text))
        return 0;
    ClearJobForOpen();
    frame->EnableMenuItem(cmd::kTools, false);
    m_strNCProgramPath = path;
    LoadToolList();
    platform::WriteErrorLog("TAVODoc", 838, "Opening file " + path);
    // The caption names the program as every other title does, also while
    // the automatic check below runs and asks its questions.
    SetTitle(std::filesystem::path(path).filename().string());
    frame->SetNCProgramText(text);
    frame->SetNCProgramModified(0);
    if (frame->GetAfterOpeningFile() == 1)
        frame->SendCommand(cmd::kSyntax);
    return 1;
}

int CTAVODoc::OpenJob(const std::string& path)
{
    platform::FileException error;
    auto probe = platform::Archive::OpenForLoading(path, &error);
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    // A first reading into fresh objects: the document changes only when
    // the whole file reads cleanly.
    CWorkSetUp setUp;
    CEntityList entities;
    COperationList operations;
    const unsigned kindRead = probe->ReadUInt32();
    const int layout = kindRead > 10 ? probe->ReadInt32() : -1;
    if (probe->Failed() || !CheckJobKind(kindRead)) {
        if (!m_bKindMismatch)
            detail_documentfile::ReportUnreadableJob(*probe, path);
        return 0;
    }
    JobFile::SerializeBody(*probe, JobFileParts{setUp, entities, operations}, kindRead, layout);
    if (probe->Failed()) {
        detail_documentfile::ReportUnreadableJob(*probe, path);
        return 0;
    }
    ClearJobForOpen();
    m_EntityList.RemoveAllLayers();
    m_WorkSetUp.m_machiningLocations.DeleteAll();
    m_WorkSetUp.m_workOffsets.RemoveAll();
    m_WorkSetUp.m_localCoordinates.RemoveAll();
    m_WorkSetUp.m_tablePositions.RemoveAll();
    auto archive = platform::Archive::OpenForLoading(path, &error);
    Serialize(*archive);
    if (archive->Failed()) {
        if (error.Failed())
            platform::ShowFileException(error);
        else
            detail_documentfile::ReportUnreadableJob(*archive, path);
        return 0;
    }
    m_dXFactor = m_WorkSetUp.m_nProgramMode == 1 ? 2.0 : 1.0;
    m_WorkSetUp.m_nDefined = 1;
    m_strNCProgramPath.clear();
    // The file holds no toolpaths: preview, simulation, shop documents and
    // the NC output need them as they stood when the job was saved.
    RestoreJobToolpaths(m_OperationList, m_WorkSetUp, m_EntityList);
    m_EntityList.SetModified(0);
    // A job just read keeps its shop-document data and display to build.
    m_OperationList.ClearModified();
    platform::WriteErrorLog("TAVODoc", 838, "Opening file " + path);
    return 1;
}

int CTAVODoc::OnSaveDocument(const std::string& path)
{
    SaveSettings();
    if (m_nDocumentKind == KIND_JOB)
        return SaveJob(path);
    if (GetFrameServices() == nullptr)
        return 0;
    return SaveNCProgram(path);
}

int CTAVODoc::SaveNCProgram(const std::string& path)
{
    CTAVOFrameServices* frame = GetFrameServices();
    if (!WriteNCProgramFile(path, frame->GetNCProgramText()))
        return 0;
    m_strNCProgramPath = path;
    if (!SaveToolList())
        return 0;
    m_bModified = 0;
    frame->SetNCProgramModified(0);
    return 1;
}

int CTAVODoc::SaveJob(const std::string& path)
{
    platform::Archive ar;
    Serialize(ar);
    const platform::FileException error = ar.SaveToFile(path);
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    m_bModified = 0;
    m_EntityList.SetModified(0);
    m_OperationList.ClearModified();
    return 1;
}

void CTAVODoc::OnOpenLastFile()
{
    const std::string path = platform::GetProfileString("Recent File List", "File1");
    if (path.empty()) {
        platform::ShowFileException(
            platform::FileException{platform::FileException::fileNotFound, path, 0});
        return;
    }
    if (OnOpenDocument(path))
        SetPathName(path);
}

void CTAVODoc::Serialize(platform::Archive& ar)
{
    m_bKindMismatch = 0;
    m_bVersion71File = 0;
    JobFileParts parts{m_WorkSetUp, m_EntityList, m_OperationList};
    if (ar.IsStoring()) {
        ar.WriteUInt32(static_cast<std::uint32_t>(m_nMachineKind));
        ar.WriteInt32(JOB_LAYOUT);
        JobFile::SerializeBody(ar, parts, static_cast<unsigned>(m_nMachineKind), JOB_LAYOUT);
        return;
    }
    const unsigned kindRead = ar.ReadUInt32();
    const int layout = kindRead > 10 ? ar.ReadInt32() : -1;
    if (ar.Failed() || !CheckJobKind(kindRead)) {
        ar.SetError(platform::Archive::badClass);
        return;
    }
    JobFile::SerializeBody(ar, parts, kindRead, layout);
}

int CTAVODoc::CheckJobKind(unsigned kindRead)
{
    const unsigned kind = kindRead < 5 ? kindRead + 10 : kindRead;
    if (kind == static_cast<unsigned>(m_nMachineKind))
        return 1;
    const char* other = kind == KIND_MILL       ? "TAVOmill"
                        : kind == KIND_TURNMILL ? "TAVOturnmill"
                        : kind == KIND_KELVAD   ? "Kelvad"
                                                : nullptr;
    if (other != nullptr) {
        platform::DoMessageBox(std::string("Current application is TAVOturn\nCannot open ") + other +
                               " application ");
        m_bKindMismatch = 1;
    }
    return 0;
}
