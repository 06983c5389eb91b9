#pragma once
// An old-layout tool database ("Duze.mdb") made for a takeover test: the
// statements given run on a fresh file without the tool database's marks.
#include "platform/services/Database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tooleditortest {

inline std::string MakeOldToolDatabase(const std::filesystem::path& folder, const std::vector<const char*>& statements)
{
    const std::string path = (folder / "Duze.mdb").string();
    platform::Database old;
    EXPECT_EQ(platform::DB_OK, old.Create(path));
    EXPECT_EQ(platform::DB_OK, old.Execute("PRAGMA application_id = 0"));
    for (const char* sql : statements)
        EXPECT_EQ(platform::DB_OK, old.Execute(sql)) << sql;
    old.Close();
    return path;
}

}  // namespace tooleditortest
