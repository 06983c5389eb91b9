/*
 * Finds the folders the program works with: its own, the working folder and a writable place for
 * its data files. The working folder setting and two test overrides are static strings behind one
 * mutex, and an empty string means not set. GetAppDirectory is the base that the other lookups
 * fall back on, and GetWritableDataPath adds the copying of shipped files to the choice made by
 * GetWritableDataFolder. The PDF viewer search and the line count stand apart.
 */
#include "platform/base/Folders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#include <unistd.h>

namespace platform {
namespace detail_folders {

std::mutex& SettingMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& Setting()
{
    static std::string folder;
    return folder;
}

// Stops at one character so that the root folder "/" does not become empty.
std::string WithoutTrailingSeparators(std::string folder)
{
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

std::string FindOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return std::string();
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty())
            continue;  // an empty entry would mean the current folder: not trusted
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        std::error_code ec;
        // The file type is tested too, because X_OK also succeeds for a folder that may be
        // entered.
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::string();
}

std::string& WritableDataTestFolder()
{
    static std::string folder;
    return folder;
}

std::string& AppDirectoryTestFolder()
{
    static std::string folder;
    return folder;
}

// The result of GetAppDirectory can be ignored: on failure it clears the text, and callers get an
// empty path.
std::string ProgramFolderPath()
{
    std::string app;
    GetAppDirectory(app);
    return WithoutTrailingSeparators(app);
}

std::string UserDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // A relative or empty XDG_DATA_HOME is ignored. With HOME=/home/u the result is
    // "/home/u/.local/share/VARNE/Lorvo_Zeza 8.1"; without HOME, /tmp takes its place.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr && home[0] != '\0' ? home : "/tmp") / ".local" / "share";
    }
    return (base / "VARNE" / "Lorvo_Zeza 8.1").string();
}

}  // namespace detail_folders

std::string GetTempDirectory()
{
    // Takes no lock here, because the getters called lock the mutex themselves and it is not
    // recursive.
    std::string setting = GetTempDirectorySetting();
    if (!setting.empty())
        return setting;
    std::string app;
    GetAppDirectory(app);
    return detail_folders::WithoutTrailingSeparators(app);
}

void SetTempDirectory(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(detail_folders::SettingMutex());
    detail_folders::Setting() = folder;
}

// Returns a copy made under the lock, so a later SetTempDirectory cannot change it in the caller's
// hands.
std::string GetTempDirectorySetting()
{
    std::lock_guard<std::mutex> lock(detail_folders::SettingMutex());
    return detail_folders::Setting();
}

bool GetAppDirectory(std::string& folder)
{
    {
        std::lock_guard<std::mutex> lock(detail_folders::SettingMutex());
        const std::string& test = detail_folders::AppDirectoryTestFolder();
        if (!test.empty()) {
            folder = test;
            if (folder.back() != '/')
                folder += '/';
            return true;
        }
    }
    std::error_code ec;
    // On Linux this link leads to the running executable, whatever the current folder or the
    // command line says.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty() || !exe.has_parent_path()) {
        folder.clear();
        return false;
    }
    folder = exe.parent_path().string();
    // An executable directly in the root has the parent "/", which must not get a second
    // separator.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return true;
}

std::string GetWritableDataFolder()
{
    {
        // The inner block releases the mutex before ProgramFolderPath is called, which locks it
        // again through GetAppDirectory. Holding it across that call would hang the program.
        std::lock_guard<std::mutex> lock(detail_folders::SettingMutex());
        if (!detail_folders::WritableDataTestFolder().empty())
            return detail_folders::WritableDataTestFolder();
    }
    const std::string program = detail_folders::ProgramFolderPath();
    if (!program.empty() && ::access(program.c_str(), W_OK) == 0)
        return program;
    return detail_folders::UserDataFolder();
}

std::string GetWritableDataPath(const std::string& fileName)
{
    namespace fs = std::filesystem;
    const fs::path folder = GetWritableDataFolder();
    const fs::path program = detail_folders::ProgramFolderPath();
    const fs::path target = folder / fileName;
    std::error_code ec;
    // The shipped file is already in place here, so there is no folder to make and nothing to
    // copy.
    if (folder == program)
        return target.string();
    fs::create_directories(folder, ec);
    const fs::path shipped = program / fileName;
    // An existing target is never replaced, so the user's changes survive. The path is returned
    // even when making the folder or copying fails; the caller notices when opening the file.
    if (!fs::exists(target, ec) && fs::exists(shipped, ec)) {
        // First use from the data folder: start from the shipped file.
        const fs::path temp = folder / (fileName + ".seed");
        // Copying under another name and then renaming within the same folder keeps a half-copied
        // file from appearing as the target. Overwriting clears a ".seed" file left by an
        // interrupted copy.
        if (fs::copy_file(shipped, temp, fs::copy_options::overwrite_existing, ec))
            fs::rename(temp, target, ec);
    }
    return target.string();
}

void SetWritableDataFolderForTesting(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(detail_folders::SettingMutex());
    detail_folders::WritableDataTestFolder() = folder;
}

void SetAppDirectoryForTesting(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(detail_folders::SettingMutex());
    detail_folders::AppDirectoryTestFolder() = folder;
}

bool GetPdfReaderPath(std::string& readerProgram)
{
    // The desktop's own choice of viewer first; a known viewer where the
    // desktop has no opener.
    static const char* const viewers[] = {"xdg-open", "evince",  "okular", "atril", "xreader",
                                          "qpdfview", "zathura", "mupdf",  "xpdf"};
    for (const char* viewer : viewers) {
        const std::string found = detail_folders::FindOnPath(viewer);
        if (!found.empty()) {
            readerProgram = found;
            return true;
        }
    }
    return false;
}

int CountFileLines(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    int lines = 0;
    // Starting with a line end makes an empty file count 0 lines.
    int last = '\n';
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n')
                ++lines;
        }
        // Carried from block to block, so after the loop it holds the file's last byte. "a\nb" has
        // one line end and finishes with 'b', which makes 2 lines; "a\nb\n" also gives 2.
        last = static_cast<unsigned char>(buffer[n - 1]);
    }
    std::fclose(file);
    if (last != '\n')
        ++lines;
    return lines;
}

}  // namespace platform
