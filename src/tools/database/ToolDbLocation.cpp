/*
 * Answers where the database files are and which password opens them, with a test override for
 * both. The override folder and the password source are function-local statics guarded by one
 * mutex; while they are empty, the platform layer decides. The setters can switch the answers at
 * run time, but a path already handed out does not change.
 */
#include "tools/database/ToolDbLocation.h"

#include "platform/base/Folders.h"
#include "platform/services/DatabasePassword.h"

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

}  // namespace detail_location

std::string ToolDbLocation::ProgramFolder()
{
    std::string folder;
    platform::GetAppDirectory(folder);
    // Cuts trailing slashes, so "/opt/app//" becomes "/opt/app"; the size test keeps a bare "/"
    // whole.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string ToolDbLocation::DatabaseFolder()
{
    {
        std::lock_guard<std::mutex> lock(detail_location::StateMutex());
        if (!detail_location::TestFolder().empty())
            return detail_location::TestFolder();
    }
    return platform::GetWritableDataFolder();
}

std::string ToolDbLocation::DatabasePath(const std::string& fileName)
{
    {
        std::lock_guard<std::mutex> lock(detail_location::StateMutex());
        if (!detail_location::TestFolder().empty()) {
            // Given an error code, create_directories reports a failed creation there instead of
            // throwing; the path is returned either way.
            std::error_code ec;
            std::filesystem::create_directories(detail_location::TestFolder(), ec);
            return (std::filesystem::path(detail_location::TestFolder()) / fileName).string();
        }
    }
    return platform::GetWritableDataPath(fileName);
}

std::string ToolDbLocation::Password()
{
    {
        std::lock_guard<std::mutex> lock(detail_location::StateMutex());
        // The source runs with the mutex held, so it must not call a method of this class that
        // takes the same lock.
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
