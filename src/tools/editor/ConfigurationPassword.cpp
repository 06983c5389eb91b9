#include "tools/editor/ConfigurationPassword.h"

#include "platform/services/Database.h"

#include <filesystem>

namespace tooleditor {

bool ConfigurationPasswordMatches(const std::string& typed, const std::string& documentPassword,
                                  const std::string& databasePath)
{
    std::error_code ec;
    if (!std::filesystem::exists(databasePath, ec))
        return platform::Database::EqualNoCase(typed, documentPassword);
    auto opens = [&](const std::string& password) {
        platform::Database db;
        return db.Open(databasePath, password, platform::Database::ReadOnly) == platform::DB_OK;
    };
    if (opens(typed))
        return true;
    return platform::Database::EqualNoCase(typed, documentPassword) && opens(documentPassword);
}

PasswordCheck CheckPasswordChange(const std::string& current, const std::string& oldPassword,
                                  const std::string& newPassword, const std::string& retyped)
{
    // Letter case is not asked of the user, as the configuration password's
    // own dialog does not ask it; the databases still decide whether the
    // password in force is the one they keep.
    if (!platform::Database::EqualNoCase(oldPassword, current))
        return {40439, 6819};
    if (newPassword.size() < 5 || newPassword.size() > 15)
        return {40699, 6704};
    if (!platform::Database::EqualNoCase(retyped, newPassword))
        return {40700, 6705};
    return {};
}

}  // namespace tooleditor
