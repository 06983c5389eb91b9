// The job's settings in the profile and its defaults file in the working
// folder.
#include <filesystem>
#include <system_error>
#include <vector>

#include "job/CJob.h"
#include "machining/framework/defaults/DefaultsFile.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CTextShift.h"
#include "platform/base/Folders.h"
#include "platform/services/DatabasePassword.h"
#include "platform/services/Profile.h"

namespace detail_JobSettings {
namespace fs = std::filesystem;

const char* const kDefaultsName = "Tavo.dft";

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

}  // namespace detail_JobSettings

std::string CJob::DefaultsPath() const
{
    const std::string name = m_strDefaultsFile.empty() ? detail_JobSettings::kDefaultsName : m_strDefaultsFile;
    return (std::filesystem::path(platform::GetTempDirectory()) / name).string();
}

JobSettingsResult CJob::LoadSettings()
{
    namespace fs = std::filesystem;
    using namespace detail_JobSettings;
    JobSettingsResult result;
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
    result.defaultsFileFound = Exists(folder / name);
    if (result.defaultsFileFound) {
        result.defaults = ReadDefaultsFile((folder / name).string());
    } else {
        m_DefaultsList.CreateFactoryDefaults(0);
        result.newDefaultsWritten = WriteDefaultsFile() != 0;
    }
    m_DefaultsList.SetUnits(platform::GetProfileInt("Defaults", "Units", 0) != 0 ? 1 : 0);
    return result;
}

DefaultsFileResult CJob::ReadDefaultsFile(const std::string& path)
{
    using namespace detail_JobSettings;
    DefaultsFileResult result;
    std::vector<unsigned char> bytes;
    // A file too large to be a defaults file counts as one that cannot be
    // opened: it is not read, not copied, and never written over.
    result.opened = !platform::ReadWholeFile(path, bytes, DefaultsFile::kMaxFileBytes).Failed();
    if (result.opened && DefaultsFile::Load(bytes, m_DefaultsList, m_GeometryDefaults) == 1)
        return result;
    result.read = false;
    m_DefaultsList.CreateFactoryDefaults(0);
    // The unread file is kept: as a backup when one can be made, else it is
    // never written over.
    result.backup = result.opened ? KeepAsBackup(path) : std::string();
    if (result.backup.empty())
        m_strProtectedDefaults = path;
    return result;
}

int CJob::WriteDefaultsFile()
{
    const std::string path = DefaultsPath();
    if (!m_strProtectedDefaults.empty() && path == m_strProtectedDefaults)
        return 0;
    const std::vector<unsigned char> bytes = DefaultsFile::Store(m_DefaultsList, m_GeometryDefaults);
    return platform::WriteFileAtomically(path, bytes.data(), bytes.size()).Failed() ? 0 : 1;
}

int CJob::WriteDefaultsOnClose()
{
    if (m_strDefaultsFile.empty())
        m_strDefaultsFile = detail_JobSettings::kDefaultsName;
    const std::string path = DefaultsPath();
    const bool protectedFile = !m_strProtectedDefaults.empty() && path == m_strProtectedDefaults;
    return protectedFile || WriteDefaultsFile() ? 1 : 0;
}

void CJob::SaveSettings()
{
    // The built-in password is a setting of its own: only a changed one is kept.
    if (m_strDatabasePassword == platform::DefaultDatabasePassword())
        platform::RemoveProfileEntry("Config", "PWD");
    else
        platform::WriteProfileString(
            "Config", "PWD", platform::CTextShift(platform::DatabasePasswordShift()).Shift(m_strDatabasePassword));
    platform::WriteProfileString("Config", "Machine", m_strMachine);
    platform::WriteProfileString("Config", "Postprocessor", m_strPostprocessor);
    platform::WriteProfileString("Config", "OutputDirectory", m_strOutputDirectory);
    platform::WriteProfileString("Config", "Temp directory", platform::GetTempDirectorySetting());
    platform::WriteProfileString("Defaults", "Defaults file", m_strDefaultsFile);
    platform::WriteProfileInt("Defaults", "Units", m_WorkSetUp.m_nUnits);
}
