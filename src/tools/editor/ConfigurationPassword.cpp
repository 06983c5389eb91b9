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

}  // namespace tooleditor
