/*
 * Prepares a database once per test suite in the static template folder and copies it for each
 * test, so that a test may change its data without another test seeing it. ToolDbLocation is
 * shared static state: SetUp points it at the copy before db_ opens, and TearDown points it back
 * at the template folder. Dump and Count read a database as text or as one number for the checks.
 */
#pragma once
// A fresh tool database in a private folder for each test: made once per
// test program by the creator and copied, with the databases' folder and
// password pointed at the test's own.
#include "common/TestSupport.h"
#include "platform/services/Database.h"
#include "platform/base/MessageService.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/database/ToolDatabase.h"
#include "tools/database/ToolDbLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tooldbtest {

inline const std::string kPassword = "Test-Pw";

// Every row of every table, as text, to compare a database before and after.
inline std::string Dump(platform::Database& db)
{
    std::ostringstream out;
    // The classic locale keeps grouping marks out of the numbers, and 17 significant digits are
    // enough to tell two different doubles apart, so even a tiny change shows.
    out.imbue(std::locale::classic());
    out.precision(17);
    for (const auto& table : db.TableNames()) {
        std::vector<std::vector<platform::DbValue>> rows;
        db.Query("SELECT * FROM " + platform::Database::QuoteName(table) + " ORDER BY rowid", {}, rows);
        out << "[" << table << "] " << rows.size() << "\n";
        for (const auto& row : rows) {
            for (const auto& v : row) {
                // Text goes in quotes so that it is not taken for another kind: the text 12 gives
                // "12"| while the integer 12 gives 12|.
                switch (v.kind()) {
                case platform::DbValue::Kind::Null: out << "null"; break;
                case platform::DbValue::Kind::Integer: out << v.AsInt(); break;
                case platform::DbValue::Kind::Real: out << v.AsDouble(); break;
                case platform::DbValue::Kind::Text: out << '"' << v.AsText() << '"'; break;
                }
                out << '|';
            }
            out << "\n";
        }
    }
    return out.str();
}

inline long Count(platform::Database& db, const std::string& sql, const std::vector<platform::DbValue>& params = {})
{
    std::vector<std::vector<platform::DbValue>> rows;
    // -1 means that the query failed or gave no row, which a caller can tell from a real count of
    // 0.
    if (db.Query(sql, params, rows) != platform::DB_OK || rows.empty())
        return -1;
    return static_cast<long>(rows[0][0].AsInt());
}

class ToolDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        templateDir_ = new tavotest::TempDir();
        tooldb::ToolDbLocation::SetFolderForTesting(templateDir_->path().string());
        tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return kPassword; });
        platform::ScopedRecordingMessages messages;
        CDatabaseCreator creator;
        ASSERT_EQ(1, creator.CreateToolDatabase((templateDir_->path() / "TAVO.mdb").string()));
        ASSERT_TRUE(messages->shown().empty());
    }
    static void TearDownTestSuite()
    {
        tooldb::ToolDbLocation::SetFolderForTesting(std::string());
        tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
        delete templateDir_;
        templateDir_ = nullptr;
    }
    void SetUp() override
    {
        // gtest builds a new fixture object for each test, so dir_ is new here; copy_file would
        // throw if the target already existed.
        std::filesystem::copy_file(templateDir_->path() / "TAVO.mdb", dir_ / "TAVO.mdb");
        tooldb::ToolDbLocation::SetFolderForTesting(dir_.path().string());
        tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return kPassword; });
        ASSERT_EQ(platform::DB_OK, db_.Open(Path(), kPassword));
    }
    void TearDown() override
    {
        // The fault setting is static, so it could outlast this test's db_ if it were not reset
        // here.
        platform::Database::InjectWriteFault(-1);
        db_.Close();
        tooldb::ToolDbLocation::SetFolderForTesting(templateDir_->path().string());
    }
    std::string Path() const { return (dir_ / "TAVO.mdb").string(); }
    long Count(const std::string& sql, const std::vector<platform::DbValue>& params = {})
    {
        return tooldbtest::Count(db_, sql, params);
    }

    // Owned by the suite: made in SetUpTestSuite, deleted in TearDownTestSuite.
    static tavotest::TempDir* templateDir_;
    tavotest::TempDir dir_;
    platform::ScopedRecordingMessages messages_;
    platform::Database db_;  // shares the accessors' connection
};

inline tavotest::TempDir* ToolDbTest::templateDir_ = nullptr;

}  // namespace tooldbtest
