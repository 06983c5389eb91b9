#pragma once
// Where the program's databases live and which password opens them.
//
// The databases belong in the program folder (the executable's folder). When
// that folder cannot be written, they live in the per-user data folder
// instead, seeded from the program folder on first use.
#include <functional>
#include <string>

namespace tooldb {

class ToolDbLocation {
public:
    // The folder of the running executable.
    static std::string ProgramFolder();
    // The folder that holds the databases (see above).
    static std::string DatabaseFolder();
    // Full path of a database file of the program ("TAVO.mdb", "MACHINES.mdb" ...).
    static std::string DatabasePath(const std::string& fileName);

    // The configured database password (the shell's setting, default the
    // shipped one).
    static std::string Password();

    // Tests: keep the databases in this folder ("" restores the normal
    // choice) and take the password from this source (empty: the setting).
    static void SetFolderForTesting(const std::string& folder);
    static void SetPasswordSourceForTesting(std::function<std::string()> source);
};

}  // namespace tooldb
