#include "tools/database/ToolDbLocation.h"

#include "platform/services/DatabasePassword.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <unistd.h>

#include <filesystem>
#include <mutex>

namespace tooldb {

namespace detail_location {

std::mutex& StateMutex()
{
    static std::mutex m;
    return m;
}
std::string& TestFolder()
{
    static std::string folder;
    return folder;
}
std::function<std::string()>& PasswordSource()
{
    static std::function<std::string()> source;
    return source;
}

bool IsWritableFolder(const std::string& folder)
{
    return !folder.empty() && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace detail_location

std::string ToolDbLocation::ProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path().string() : exe.parent_path().string();
}

std::string ToolDbLocation::DatabaseFolder()
{
    {
        std::lock_guard<std::mutex> lock(detail_location::StateMutex());
        if (!detail_location::TestFolder().empty())
            return detail_location::TestFolder();
    }
    const std::string program = ProgramFolder();
    if (detail_location::IsWritableFolder(program))
        return program;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

std::string ToolDbLocation::DatabasePath(const std::string& fileName)
{
    namespace fs = std::filesystem;
    const fs::path folder = DatabaseFolder();
    const fs::path target = folder / fileName;
    std::error_code ec;
    const fs::path shipped = fs::path(ProgramFolder()) / fileName;
    if (folder != fs::path(ProgramFolder()))
        fs::create_directories(folder, ec);
    if (!fs::exists(target, ec) && folder != fs::path(ProgramFolder()) && fs::exists(shipped, ec)) {
        // First use from the data folder: start from the shipped file.
        const fs::path temp = folder / (fileName + ".seed");
        if (fs::copy_file(shipped, temp, fs::copy_options::overwrite_existing, ec))
            fs::rename(temp, target, ec);
    }
    return target.string();
}

std::string ToolDbLocation::Password()
{
    {
        std::lock_guard<std::mutex> lock(detail_location::StateMutex());
        if (detail_location::PasswordSource())
            return detail_location::PasswordSource()();
    }
    std::string password;
    platform::GetDatabasePassword(password);
    return password;
}

void ToolDbLocation::SetFolderForTesting(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(detail_location::StateMutex());
    detail_location::TestFolder() = folder;
}

void ToolDbLocation::SetPasswordSourceForTesting(std::function<std::string()> source)
{
    std::lock_guard<std::mutex> lock(detail_location::StateMutex());
    detail_location::PasswordSource() = std::move(source);
}

}  // namespace tooldb
