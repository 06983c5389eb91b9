// The tool list files of the document: the job reads and writes them, the
// document shows what went wrong and redraws a blank the job made again.
#include <filesystem>
#include <string>

#include "platform/base/FileException.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

namespace detail_toollistfile {

std::string Filled(std::string text, const std::string& first, const std::string& second)
{
    auto at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, first);
        at = text.find("%s", at + first.size());
        if (at != std::string::npos)
            text.replace(at, 2, second);
    }
    return text;
}

std::string DefaultToolListPath()
{
    return (std::filesystem::path(platform::GetTempDirectory()) / "zeza.ttl").string();
}

}  // namespace detail_toollistfile

void CTAVODoc::LoadDefaultToolList()
{
    m_job.ReadDefaultToolList(detail_toollistfile::DefaultToolListPath());
}

int CTAVODoc::SaveDefaultToolList()
{
    const platform::FileException error = m_job.WriteDefaultToolList(detail_toollistfile::DefaultToolListPath());
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    return 1;
}

void CTAVODoc::LoadToolList()
{
    const std::string path = CJob::ToolListPathFor(m_job.NCProgramPath());
    const ToolListResult result = m_job.ReadToolList(path);
    switch (result.status) {
    case ToolListResult::NO_FILE:
        return;
    case ToolListResult::FILE_ERROR:
        platform::ShowFileException(result.error);
        return;
    case ToolListResult::DAMAGED:
        ReportDamagedToolList(path, result.backup);
        return;
    case ToolListResult::READ:
        break;
    }
    // The job made a standard blank's contour again from its values.
    if (CTAVOView* view = GetFirstTAVOView(); view != nullptr && m_job.BlankKind() == CJob::BLANK_STANDARD)
        view->Invalidate();
}

// A damaged tool list file has been moved aside, never deleted: the user is told.
void CTAVODoc::ReportDamagedToolList(const std::string& path, const std::string& backup)
{
    const std::string text =
        detail_toollistfile::Filled(platform::LoadString(backup.empty() ? 45955 : 45951), path, backup);
    platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CTAVODoc::ToolListChanged()
{
    if (m_nDocumentKind == KIND_NC_PROGRAM && !m_job.NCProgramPath().empty() && SaveToolList())
        return;
    SetModifiedFlag(1);
}

void CTAVODoc::BlankChanged()
{
    if (m_nDocumentKind == KIND_NC_PROGRAM)
        ToolListChanged();
}

int CTAVODoc::SaveToolList()
{
    if (m_job.NCProgramPath().empty())
        return 1;
    const platform::FileException error = m_job.WriteToolList(CJob::ToolListPathFor(m_job.NCProgramPath()));
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    return 1;
}
