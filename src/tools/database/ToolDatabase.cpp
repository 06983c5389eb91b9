/*
 * Locates the tool database, creates it when the caller agrees, and opens it. OpenToolDatabase
 * first has MakeToolDatabaseIfMissing see to the file, then opens the connection held in this
 * object and returns a pointer to it, which must not be used after the object is gone.
 */
#include "tools/database/ToolDatabase.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/database/ToolDbText.h"

#include <filesystem>

std::string CToolDatabase::GetDatabasePath()
{
    return tooldb::ToolDbLocation::DatabasePath("TAVO.mdb");
}

bool CToolDatabase::MakeToolDatabaseIfMissing(const platform::Decision& create)
{
    const std::string path = GetDatabasePath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return true;
    const platform::Question question{40104, tooldb::FormatWithPath(platform::LoadString(40104), path)};
    if (!platform::Decide(create, question, false))
        return false;
    CDatabaseCreator creator;
    return creator.CreateToolDatabase(path) == 1;
}

platform::Database* CToolDatabase::OpenToolDatabase(const platform::Decision& create)
{
    if (!MakeToolDatabaseIfMissing(create))
        return nullptr;
    const std::string path = GetDatabasePath();
    // An existing file and one just created both come through here, so they are opened with the
    // same password and mode.
    if (db_.Open(path, tooldb::ToolDbLocation::Password(), platform::Database::Shared) != platform::DB_OK) {
        platform::DoMessageBox(platform::LoadString(40750), platform::MB_OK | platform::MB_ICONERROR);
        return nullptr;
    }
    return &db_;
}
