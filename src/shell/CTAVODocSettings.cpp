// The messages of the job's settings and defaults file and the messages of
// the machine's tool change position.
#include <string>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"

namespace detail_docsettings {
// Only the first marker is replaced: "Cannot read %s" with the value "a.def" becomes "Cannot read
// a.def". A text without the marker comes back unchanged, so the value is then not shown.
std::string WithArgument(unsigned id, const char* marker, const std::string& value)
{
    std::string text = platform::LoadString(id);
    const auto at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, std::char_traits<char>::length(marker), value);
    return text;
}

void Warn(const std::string& text)
{
    platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

}  // namespace detail_docsettings

void CTAVODoc::LoadSettings()
{
    using namespace detail_docsettings;
    const JobSettingsResult result = m_job.LoadSettings();
    // A file that was found is judged by ReportDefaultsFile, which stays silent when it was read.
    // With no file, the message appears only if no new defaults could be written either.
    if (result.defaultsFileFound)
        ReportDefaultsFile(result.defaults, m_job.DefaultsPath());
    else if (!result.newDefaultsWritten)
        platform::ShowMessageId(40818, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// A defaults file that could not be read: why, and where it was kept.
void CTAVODoc::ReportDefaultsFile(const DefaultsFileResult& result, const std::string& path)
{
    using namespace detail_docsettings;
    // Otherwise the user gets two messages in a row: first whether the file could not be opened or
    // was opened but not read, then what became of it. An empty backup path means no copy was
    // kept, so the second message names the file itself instead of the backup.
    if (result.read)
        return;
    if (!result.opened)
        platform::ShowMessageId(40679, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    else
        Warn(WithArgument(40897, "%s", path));
    if (result.backup.empty())
        Warn(WithArgument(45902, "%s", path));
    else
        platform::DoMessageBox(WithArgument(45901, "%s", result.backup), platform::MB_OK | platform::MB_ICONINFORMATION);
}

void CTAVODoc::ReloadDefaultsFile()
{
    const std::string path = m_job.DefaultsPath();
    ReportDefaultsFile(m_job.ReadDefaultsFile(path), path);
}

void CTAVODoc::OnCloseDocument()
{
    // A failed write is reported and nothing more: there is no return value through which closing
    // could be stopped.
    if (!m_job.WriteDefaultsOnClose())
        platform::ShowMessageId(40679, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// The position is read whatever the flag says; showMessages decides only whether a missing machine
// file or a missing function is told to the user.
void CTAVODoc::LoadToolChangePosition(int showMessages)
{
    const CJob::ToolChangeResult result = m_job.ReadToolChangePosition();
    if (!showMessages)
        return;
    if (result == CJob::TOOL_CHANGE_NO_MACHINE_FILE)
        platform::ShowMessageId(40431, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    else if (result == CJob::TOOL_CHANGE_NO_FUNCTION)
        detail_docsettings::Warn(platform::LoadString(45953));
}
