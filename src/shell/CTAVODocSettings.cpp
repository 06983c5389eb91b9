// The document's settings in the profile, the defaults file and the
// messages of the machine's tool change position.
#include <filesystem>
#include <system_error>
#include <vector>

#include "machining/framework/defaults/DefaultsFile.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CTextShift.h"
#include "platform/base/FileException.h"
#include "platform/services/DatabasePassword.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"

namespace detail_docsettings {
namespace fs = std::filesystem;

const char* const kDefaultsName = "Tavo.dft";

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

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Copies an unreadable file to a free "<file>.bak" name; the backup's path,
// or "" when it could not be made.
std::string KeepAsBackup(const std::string& path)
{
    std::error_code ec;
    std::string backup = path + ".bak";
    for (int n = 2; fs::exists(backup, ec); ++n)
        backup = path + ".bak" + std::to_string(n);
    fs::copy_file(path, backup, ec);
    return ec ? std::string() : backup;
}

}  // namespace detail_docsettings

std::string CTAVODoc::DefaultsPath() const
{
    const std::string name =
        m_strDefaultsFile.empty() ? detail_docsettings::kDefaultsName : m_strDefaultsFile;
    return (std::filesystem::path(platform::GetTempDirectory()) / name).string();
}

void CTAVODoc::LoadSettings()
{
    namespace fs = std::filesystem;
    using namespace detail_docsettings;
    platform::GetDatabasePassword(m_strDatabasePassword);
    m_strMachine = platform::GetProfileString("Config", "Machine");
    m_strPostprocessor = platform::GetProfileString("Config", "Postprocessor");
    m_strOutputDirectory = platform::GetProfileString("Config", "OutputDirectory");
    platform::SetTempDirectory(platform::GetProfileString("Config", "Temp directory"));

    // The file the profile names, else an existing "Tavo.dft": a file that
    // is there is always read, never replaced by the built-in values.
    const fs::path folder(platform::GetTempDirectory());
    std::string name = platform::GetProfileString("Defaults", "Defaults file");
    if (name.empty() || !Exists(folder / name))
        name = kDefaultsName;
    m_strDefaultsFile = name;
    if (Exists(folder / name)) {
        ReadDefaultsFile((folder / name).string());
    } else {
        m_DefaultsList.CreateFactoryDefaults(0);
        if (!WriteDefaultsFile())
            platform::ShowMessageId(40818, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    m_DefaultsList.SetUnits(platform::GetProfileInt("Defaults", "Units", 0) != 0 ? 1 : 0);
}

int CTAVODoc::ReadDefaultsFile(const std::string& path)
{
    using namespace detail_docsettings;
    std::vector<unsigned char> bytes;
    const bool opened = !platform::ReadWholeFile(path, bytes).Failed();
    if (opened && DefaultsFile::Load(bytes, m_DefaultsList, m_GeometryDefaults) == 1)
        return 1;
    if (!opened)
        platform::ShowMessageId(40679, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    else
        Warn(WithArgument(40897, "%s", path));
    m_DefaultsList.CreateFactoryDefaults(0);
    // The unread file is kept: as a backup when one can be made, else it is
    // never written over.
    const std::string backup = opened ? KeepAsBackup(path) : std::string();
    if (backup.empty()) {
        m_strProtectedDefaults = path;
        Warn(WithArgument(45902, "%s", path));
    } else {
        platform::DoMessageBox(WithArgument(45901, "%s", backup),
                               platform::MB_OK | platform::MB_ICONINFORMATION);
    }
    return 0;
}

int CTAVODoc::WriteDefaultsFile()
{
    const std::string path = DefaultsPath();
    if (!m_strProtectedDefaults.empty() && path == m_strProtectedDefaults)
        return 0;
    const std::vector<unsigned char> bytes = DefaultsFile::Store(m_DefaultsList, m_GeometryDefaults);
    return platform::WriteFileAtomically(path, bytes.data(), bytes.size()).Failed() ? 0 : 1;
}

void CTAVODoc::SaveSettings()
{
    // The built-in password is a setting of its own: only a changed one is kept.
    if (m_strDatabasePassword == platform::DefaultDatabasePassword())
        platform::RemoveProfileEntry("Config", "PWD");
    else
        platform::WriteProfileString(
            "Config", "PWD",
            platform::CTextShift(platform::DatabasePasswordShift()).Shift(m_strDatabasePassword));
    platform::WriteProfileString("Config", "Machine", m_strMachine);
    platform::WriteProfileString("Config", "Postprocessor", m_strPostprocessor);
    platform::WriteProfileString("Config", "OutputDirectory", m_strOutputDirectory);
    platform::WriteProfileString("Config", "Temp directory", platform::GetTempDirectorySetting());
    platform::WriteProfileString("Defaults", "Defaults file", m_strDefaultsFile);
    platform::WriteProfileInt("Defaults", "Units", m_WorkSetUp.m_nUnits);
}

void CTAVODoc::OnCloseDocument()
{
    if (m_strDefaultsFile.empty())
        m_strDefaultsFile = detail_docsettings::kDefaultsName;
    const std::string path = DefaultsPath();
    const bool protectedFile = !m_strProtectedDefaults.empty() && path == m_strProtectedDefaults;
    if (!protectedFile && !WriteDefaultsFile())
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
