// The messages of the job's settings and defaults file, the defaults
// commands of the File menu and the messages of the machine's tool change
// position.
#include <filesystem>
#include <system_error>
#include <vector>

#include "machining/framework/defaults/DefaultsFile.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileException.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"

namespace detail_docsettings {
namespace fs = std::filesystem;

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
    const JobSettingsResult result = CJob::LoadSettings();
    if (result.defaultsFileFound)
        ReportDefaultsFile(result.defaults, DefaultsPath());
    else if (!result.newDefaultsWritten)
        platform::ShowMessageId(40818, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// A defaults file that could not be read: why, and where it was kept.
void CTAVODoc::ReportDefaultsFile(const DefaultsFileResult& result, const std::string& path)
{
    using namespace detail_docsettings;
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

void CTAVODoc::OnCloseDocument()
{
    if (!WriteDefaultsOnClose())
        platform::ShowMessageId(40679, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CTAVODoc::OnLoadDefaults()
{
    CTAVOFrameServices* frame = GetFrameServices();
    std::string path;
    if (frame == nullptr || !frame->PromptDefaultsFile(path, 1, 25626))
        return;
    // A file that does not read leaves the defaults in use and the remembered
    // name alone, so closing never writes built-in values over the user's file.
    DefaultsFile file;
    file.SetName(m_strDefaultsFile);
    if (file.LoadFrom(path, m_DefaultsList, m_GeometryDefaults) == 1)
        m_strDefaultsFile = file.GetName();
}

// File/Save defaults: the name with the defaults extension (the user told
// when it changed), the question before a file is replaced, and a write that
// fails is reported as every other save of the document reports it.
void CTAVODoc::OnSaveDefaults()
{
    using namespace detail_docsettings;
    CTAVOFrameServices* frame = GetFrameServices();
    std::string chosen;
    if (frame == nullptr || !frame->PromptDefaultsFile(chosen, 2, 25625))
        return;
    bool changed = false;
    const std::string path = DefaultsFile::WithDefaultsExtension(chosen, changed);
    if (changed)
        platform::DoMessageBox(WithArgument(45903, "%s", path), platform::MB_OK | platform::MB_ICONINFORMATION);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) &&
        platform::DoMessageBox(WithArgument(50140, "%1", path), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
        return;
    const std::vector<unsigned char> bytes = DefaultsFile::Store(m_DefaultsList, m_GeometryDefaults);
    const platform::FileException error = platform::WriteFileAtomically(path, bytes.data(), bytes.size());
    if (error.Failed())
        platform::ShowFileException(error);
}

void CTAVODoc::LoadToolChangePosition(int showMessages)
{
    const ToolChangeResult result = ReadToolChangePosition();
    if (!showMessages)
        return;
    if (result == TOOL_CHANGE_NO_MACHINE_FILE)
        platform::ShowMessageId(40431, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    else if (result == TOOL_CHANGE_NO_FUNCTION)
        detail_docsettings::Warn(platform::LoadString(45953));
}
