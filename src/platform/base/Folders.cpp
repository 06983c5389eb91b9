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
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::string();
}

}  // namespace detail_folders

std::string GetTempDirectory()
{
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

std::string GetTempDirectorySetting()
{
    std::lock_guard<std::mutex> lock(detail_folders::SettingMutex());
    return detail_folders::Setting();
}

bool GetAppDirectory(std::string& folder)
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty() || !exe.has_parent_path()) {
        folder.clear();
        return false;
    }
    folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return true;
}

bool GetPdfReaderPath(std::string& readerProgram)
{
    static const char* const viewers[] = {"evince", "okular",  "atril", "xreader",
                                          "qpdfview", "zathura", "mupdf", "xpdf"};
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
    int last = '\n';
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n')
                ++lines;
        }
        last = static_cast<unsigned char>(buffer[n - 1]);
    }
    std::fclose(file);
    if (last != '\n')
        ++lines;
    return lines;
}

}  // namespace platform
