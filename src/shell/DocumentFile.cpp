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
#include "simulation/scene/SimulationBlank.h"
#include "platform/base/StringTable.h"

#include <filesystem>
#include <fstream>
#include "shell/CTAVODoc.h"

#include "machining/framework/setup/CWorkSetUp.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"
#include "job/JobFile.h"
#include "documents/ui/Version71FileUi.h"

namespace detail_documentfile {

// The interpreter refuses exactly what the editor cannot hold.
static_assert(kNCProgramTextLimit == TAVOFANUC_PROGRAM_SIZE_LIMIT);

const char* const kTooLarge = "The NC program file should not be greater than 16 MB";
const char* const kShownInPart =
    "The NC program is larger than the editor holds (16 MB): the editor shows its first part and "
    "cannot change it. Syntax and simulation read the whole program from its file.";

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

// The name the document and the recent file list keep: absolute, so that a
// file named on the command line is the same entry as when it is chosen.
std::string AbsolutePath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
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

int ReadNCProgramHead(const std::string& path, std::string& text, bool& cut)
{
    cut = false;
    std::string bytes;
    const platform::FileException error =
        platform::ReadWholeFile(path, bytes, static_cast<std::uint64_t>(kNCProgramTextLimit - 1));
    if (error.cause != platform::FileException::tooLarge) {
        if (error.Failed()) {
            platform::ShowFileException(error);
            return 0;
        }
        text.swap(bytes);
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(kNCProgramTextLimit - 1));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t lastEnd = bytes.find_last_of('\n');
    if (!in && bytes.empty()) {
        platform::DoMessageBox("Unable to read " + path, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    text.swap(bytes);
    cut = true;
    return 1;
}

int CopyNCProgramFile(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    const fs::path target(to);
    const fs::path temporary = target.parent_path() / ("~" + target.filename().string() + ".tmp");
    std::error_code ec;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        platform::DoMessageBox("Unable to write " + to, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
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

int CTAVODoc::OpenDocumentFile(const std::string& named)
{
    const std::string path = detail_documentfile::AbsolutePath(named);
    if (detail_documentfile::HasExtension(path, ".tvt"))
        return OpenVersion71File(path);
    if (!NoteNCProgramChanges())
        return 0;
    NoteJobChanges();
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
        if (kind == KIND_NC_PROGRAM) {
            for (CTAVOView* view : m_views)
                view->ShowNCProgramMode();
        }
        // An automatic check runs on the program as opened: tools the user
        // assigns in its Configure sheet mark the document modified from here on.
        CTAVOFrameServices* frame = GetFrameServices();
        if (kind == KIND_NC_PROGRAM && frame != nullptr)
            frame->ProgramOpened();
    }
    return opened;
}

void CTAVODoc::ClearJobForOpen()
{
    ReleaseJobWindows();
    m_job.SetBlankKind(CJob::BLANK_NONE);
    if (CTAVOView* view = GetActiveTAVOView()) {
        view->ClearToolpathDisplay();
        view->EndSolidSimulation();
    }
    m_job.ProgramToolNumbers().clear();
    m_job.Drawing().RemoveAll();
    m_job.Operations().DeleteAll();
    // The NC program in the pane and its syntax status were the old
    // document's (the pane's changes were offered for saving before).
    if (CTAVOFrameServices* frame = GetFrameServices()) {
        if (CTAVOView* view = GetActiveTAVOView())
            commands::Registry().RunJobHooks(JobEvent::kProgramReplaced, view->Context());
        frame->SetNCProgramText(std::string());
        frame->SetNCProgramModified(0);
    }
    ResetViewsForNewContents();
}

int CTAVODoc::OpenNCProgram(const std::string& path)
{
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame == nullptr)
        return 0;
    std::string text;
    bool cut = false;
    if (!ReadNCProgramHead(path, text, cut))
        return 0;
    ClearJobForOpen();
    if (CTAVOView* view = GetActiveTAVOView())
        commands::Registry().RunJobHooks(JobEvent::kProgramReplaced, view->Context());
    m_job.SetNCProgramPath(path);
    // The blank's values are the program's own, from its tool list or from
    // its check: none of the program before is offered for it. Until then
    // Define blank offers the bar the simulation shows for a program
    // without a toolpath.
    const simulation::BlankStock bar = simulation::DefaultBlankStock();
    m_job.WorkSetUp().m_dBlankDiameter = bar.diameter;
    m_job.WorkSetUp().m_dBlankLength = bar.length;
    m_job.WorkSetUp().m_dBlankFaceZ = bar.position;
    LoadToolList();
    platform::WriteErrorLog("TAVODoc", 838, "Opening file " + path);
    // The caption names the program as every other title does, also while
    // the automatic check below runs and asks its questions.
    SetTitle(std::filesystem::path(path).filename().string());
    frame->SetNCProgramText(text);
    frame->SetNCProgramModified(0);
    if (cut) {
        // The editor holds the first part only: it says so and stays read
        // only, and Syntax reads the whole program from its file.
        frame->SetNCProgramWholeFile(path);
        platform::DoMessageBox(detail_documentfile::kShownInPart, platform::MB_OK | platform::MB_ICONINFORMATION);
    }
    return 1;
}

int CTAVODoc::ReportJobFileResult(const JobFileResult& result, const std::string& path)
{
    switch (result.status) {
    case JobFileResult::OK:
        return 1;
    case JobFileResult::TOOLPATHS_MISSING:
        // Each operation that could not be generated again said why.
        return 1;
    case JobFileResult::FILE_ERROR:
        platform::ShowFileException(result.error);
        return 0;
    case JobFileResult::OTHER_APPLICATION:
        platform::DoMessageBox(std::string("Current application is TAVOturn\nCannot open ") +
                               result.otherApplication + " application ");
        return 0;
    case JobFileResult::DAMAGED:
    case JobFileResult::NOT_A_JOB:
        // A job that ends before its last field is damaged (cut short on the
        // way); any other failure means the bytes are no job of this program.
        detail_documentfile::ReportWithPath(result.status == JobFileResult::DAMAGED ? 46202 : 45956, path);
        return 0;
    }
    return 0;
}

int CTAVODoc::OpenJob(const std::string& path)
{
    // A first reading into fresh objects: the document changes only when
    // the whole file reads cleanly.
    if (!ReportJobFileResult(m_job.ProbeJobFile(path), path))
        return 0;
    ClearJobForOpen();
    if (!ReportJobFileResult(m_job.LoadJobFile(path), path))
        return 0;
    platform::WriteErrorLog("TAVODoc", 838, "Opening file " + path);
    return 1;
}

int CTAVODoc::OnSaveDocument(const std::string& path)
{
    m_job.SaveSettings();
    // Tool defaults saved in this session must not wait for the program's
    // end: a crash after this save would lose them.
    if (!m_job.WriteDefaultsOnClose())
        platform::ShowMessageId(40679, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    if (m_nDocumentKind == KIND_JOB)
        return SaveJob(path);
    if (GetFrameServices() == nullptr)
        return 0;
    return SaveNCProgram(path);
}

int CTAVODoc::SaveNCProgram(const std::string& path)
{
    CTAVOFrameServices* frame = GetFrameServices();
    // A program the editor shows in part is the file's: it is never
    // written from the part, only copied when saved under another name.
    const std::string whole = frame->NCProgramWholeFile();
    if (!whole.empty()) {
        std::error_code ec;
        if (!std::filesystem::equivalent(whole, path, ec)) {
            if (!CopyNCProgramFile(whole, path))
                return 0;
            frame->SetNCProgramWholeFile(path);
        }
    } else if (!WriteNCProgramFile(path, frame->GetNCProgramText())) {
        return 0;
    }
    m_job.SetNCProgramPath(path);
    if (!SaveToolList())
        return 0;
    m_bModified = 0;
    frame->SetNCProgramModified(0);
    return 1;
}

int CTAVODoc::SaveJob(const std::string& path)
{
    const JobFileResult result = m_job.WriteJobFile(path);
    if (result.status != JobFileResult::OK) {
        platform::ShowFileException(result.error);
        return 0;
    }
    m_bModified = 0;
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
    if (detail_documentfile::HasExtension(path, ".tvt")) {
        OpenVersion71File(path);
        return;
    }
    if (OnOpenDocument(path))
        SetPathName(path);
}

int CTAVODoc::OpenVersion71File(const std::string& path)
{
    CTAVOView* view = GetActiveTAVOView();
    if (view == nullptr)
        return 0;
    if (!NoteNCProgramChanges())
        return 0;
    NoteJobChanges();
    if (!AskSaveVersion71())
        return 0;
    if (version71fileui::ReadVersion71Into(view->Context(), path) != 1)
        return 0;
    view->OnZoomAll();
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->AddToRecentFileList(path);
    return 1;
}
