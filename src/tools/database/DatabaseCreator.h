#pragma once
// The creator object: makes the program's databases (TAVO.mdb with all its
// tables and default rows, MACHINES.mdb, TIMESTUDY.mdb, MACHSTD.mdb) and
// changes their password.
//
// A database is built in a temporary file beside its target and renamed
// into place only when every step succeeded, so a failed creation leaves
// nothing behind and never touches an existing file.
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Database;
struct DbTableDef;
}  // namespace platform

class CDatabaseCreator {
public:
    // Each returns 1 when the file was created, 0 otherwise (reported).
    int CreateToolDatabase(const std::string& path);
    int CreateMachinesDatabase(const std::string& path);
    int CreateTimeStudyDatabase(const std::string& path);
    int CreateMachineStandardsDatabase(const std::string& path);

    // The 41 tables of TAVO.mdb; 1 when all were made, 0 at the first
    // failure (reported).
    static int CreateAllTables(platform::Database& db);
    // The default tools of one tool class (class name id 25031 to 25057;
    // others add nothing) into a library and tool type. 0 after a reported
    // failure.
    static int AddDefaultToolsOfClass(unsigned classNameId, long libraryId, long toolTypeId, platform::Database* db);

    // Changes the password of TAVO.mdb, MACHINES.mdb and, when it exists,
    // MACHSTD.mdb from oldPassword to newPassword: all of them or none.
    // storeSetting (when given) records the new password in the settings
    // after the databases changed; when it fails, the databases go back to
    // the old password. 1 changed, 0 not (reported).
    int ChangeDatabasePasswords(const std::string& newPassword, const std::string& oldPassword,
                                const std::function<bool(const std::string&)>& storeSetting = {});
    int CheckDatabaseFiles();
    int ChangeToolDatabasePassword(const std::string& newPassword, const std::string& oldPassword);
    int ChangeMachinesDatabasePassword(const std::string& newPassword, const std::string& oldPassword);
    int ChangeMachineStandardsPassword(const std::string& newPassword, const std::string& oldPassword);

    static std::string MachinesDatabasePath();
    static std::string MachineStandardsDatabasePath();

private:
    using Builder = std::function<int(platform::Database&)>;
    // Creates `path` through a temporary file: builds it with `build`, sets
    // the password when `protect`, renames it into place.
    int CreateThroughTemporary(const std::string& path, const Builder& build, bool protect);
    static int ChangeOnePassword(const std::string& path, const std::string& newPassword,
                                 const std::string& oldPassword);
};
