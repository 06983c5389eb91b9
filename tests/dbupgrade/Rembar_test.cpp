/*
 * Checks the table plan, then runs whole conversions on real database files in temporary
 * directories. Most tests build an old database with the fixture, call Convert, and compare its
 * result code, the recorded messages and the files left in the directory. Expected cell values are
 * not stored: ValueFor computes them again from the table's place in the plan and the column's
 * place in the old layout. The reading loops must therefore number tables and columns just as the
 * fixture did when it wrote them.
 */
#include "OldToolDbFixture.h"
#include "common/TestSupport.h"
#include "dbupgrade/RembarConversion.h"
#include "dbupgrade/TablePlan.h"
#include "platform/base/MessageService.h"
#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/database/ToolDbSchema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {
// The conversions get this password, and the copy test opens the new file with it.
const std::string kPassword = "Shop-Pw";
}

TEST(RembarPlan, NamesEveryTableOfTheCurrentLayoutOnce)
{
    std::set<std::string> planned;
    for (const auto& row : rembar::TablePlan::Rows()) {
        // A set's insert gives false in second when the name is already there, so a table planned
        // twice is reported by name.
        EXPECT_TRUE(planned.insert(row.table).second) << row.table;
        const bool hasCoolant = rembar::TablePlan::NewTable(row).columns.back().name == rembar::kCoolantColumn;
        // The oldLayout flag and the coolant column must agree both ways: a flagged row gains that
        // column as its last one, an unflagged row must not end with it. The next check then
        // allows exactly one extra column, so 12 old columns would mean 13 new ones, or 12 if the
        // row is not flagged.
        EXPECT_EQ(row.oldLayout, hasCoolant) << row.table;
        EXPECT_EQ(rembar::TablePlan::OldTable(row).columns.size() + (row.oldLayout ? 1 : 0),
                  rembar::TablePlan::NewTable(row).columns.size());
    }
    // A table added to the schema but not to the plan makes these two counts differ.
    EXPECT_EQ(planned.size(), 41u);
    EXPECT_EQ(tooldb::ToolDbSchema::ToolDatabaseTables().size(), 41u);
}

TEST(RembarConvert, CopiesEveryRowAndColumnWithItsIdsAndProtectsTheNewFile)
{
    tavotest::TempDir dir;
    const std::string oldPath = (dir / "old.mdb").string();
    ASSERT_TRUE(rembartest::MakeOldDatabase(oldPath));
    // Read before the conversion and compared after it, to show that converting does not change a
    // byte of the old file.
    const auto oldBytes = tavotest::ReadBytes(oldPath);
    platform::ScopedRecordingMessages messages;
    std::vector<int> positions;
    rembar::RembarConversion conversion(kPassword);
    const std::string newPath = (dir / "TAVO.mdb").string();
    ASSERT_EQ(conversion.Convert(oldPath, newPath, [&](int p) { positions.push_back(p); }),
              rembar::RembarConversion::Completed)
        << conversion.Reason();
    ASSERT_EQ(messages->texts(), std::vector<std::string>{"Convertion completed"});
    // Progress is reported once per table, the empty one included, and starts at 1 rather than 0.
    ASSERT_EQ(positions.size(), 41u);
    EXPECT_EQ(positions.front(), 1);
    EXPECT_EQ(positions.back(), 41);
    EXPECT_EQ(tavotest::ReadBytes(oldPath), oldBytes);

    platform::Database wrong;
    // A wrong password must be refused first; opening with the right one alone would not show that
    // the file is protected.
    EXPECT_NE(wrong.Open(newPath, "other"), platform::DB_OK);
    platform::Database db;
    ASSERT_EQ(db.Open(newPath, kPassword), platform::DB_OK);
    const auto& rows = rembar::TablePlan::Rows();
    for (size_t t = 0; t < rows.size(); ++t) {
        platform::Recordset rs(db);
        ASSERT_EQ(rs.Open(rows[t].table), platform::DB_OK) << rows[t].table;
        if (rows[t].table == rembartest::kEmptyTable) {
            EXPECT_TRUE(rs.IsEmpty());
            continue;
        }
        ASSERT_EQ(rs.RecordCount(), 1) << rows[t].table;
        // The loop runs over the old columns because only they have a source value; the added
        // coolant column is checked on its own below.
        const auto oldDef = rembar::TablePlan::OldTable(rows[t]);
        for (size_t c = 0; c < oldDef.columns.size(); ++c) {
            // For table 2 and column 3 the number is 2 * 100 + 3 + 7 = 210, so a text column holds
            // "t210" and a double 210.25. A value copied into the wrong column of these types
            // shows up as a mismatch.
            const auto expected = rembartest::ValueFor(oldDef.columns[c], t, c);
            const auto got = rs.GetField(oldDef.columns[c].name);
            if (expected.kind() == platform::DbValue::Kind::Text)
                EXPECT_EQ(got.AsText(), expected.AsText()) << rows[t].table << "." << oldDef.columns[c].name;
            else
                EXPECT_DOUBLE_EQ(got.AsDouble(), expected.AsDouble())
                    << rows[t].table << "." << oldDef.columns[c].name;
        }
        if (rows[t].oldLayout) {
            // The old row has nothing to give for this column, so the new row must hold a stored 0
            // and not a null.
            EXPECT_FALSE(rs.GetField(rembar::kCoolantColumn).IsNull());
            EXPECT_EQ(rs.GetLong(rembar::kCoolantColumn), 0);
        }
    }
    // Also catches a work file that the conversion might leave beside the two databases.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "old.mdb" || entry.path().filename() == "TAVO.mdb")
            << entry.path();
}

TEST(RembarConvert, ARowThatCannotBeWrittenLeavesNothingBehind)
{
    tavotest::TempDir dir;
    const std::string oldPath = (dir / "old.mdb").string();
    // The long tool id fits the fixture's 255-character column but not the new DrillTbl column, so
    // the failure comes while rows are being written and not when the old file is opened.
    ASSERT_TRUE(rembartest::MakeOldDatabase(oldPath, true));
    platform::ScopedRecordingMessages messages;
    rembar::RembarConversion conversion(kPassword);
    // The empty progress function is allowed; Convert must run without a listener.
    EXPECT_EQ(conversion.Convert(oldPath, (dir / "TAVO.mdb").string(), {}), rembar::RembarConversion::Failed);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->texts()[0].rfind("Convertion failed\n", 0), 0u);
    EXPECT_NE(messages->texts()[0].find("DrillTbl"), std::string::npos);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    // Comparing the whole listing rules out a half-written target as well as any other leftover.
    EXPECT_EQ(left, std::vector<std::string>{"old.mdb"});
}

TEST(RembarConvert, StopsWhenTheOldDatabaseIsMissingOrTheTargetExists)
{
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    rembar::RembarConversion conversion(kPassword);
    const std::string missing = (dir / "none.mdb").string();
    // A source that cannot be opened has its own result code, apart from Failed, and its message
    // gives the path.
    EXPECT_EQ(conversion.Convert(missing, (dir / "TAVO.mdb").string(), {}),
              rembar::RembarConversion::OldNotOpened);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->texts()[0].find(missing), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "TAVO.mdb"));

    // Without this the count of one message below would include the one from the first call.
    messages->clear();
    const std::string oldPath = (dir / "old.mdb").string();
    ASSERT_TRUE(rembartest::MakeOldDatabase(oldPath));
    // The target need not be a database: its mere presence stops the conversion, and the text read
    // back shows it was not overwritten.
    tavotest::WriteText(dir / "TAVO.mdb", "mine");
    EXPECT_EQ(conversion.Convert(oldPath, (dir / "TAVO.mdb").string(), {}), rembar::RembarConversion::Failed);
    EXPECT_EQ(tavotest::ReadText(dir / "TAVO.mdb"), "mine");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->texts()[0].rfind("Convertion failed", 0), 0u);
}

TEST(RembarConvert, AnOldFileWithoutATableConvertsNothing)
{
    tavotest::TempDir dir;
    const std::string oldPath = (dir / "old.mdb").string();
    ASSERT_TRUE(rembartest::MakeOldDatabase(oldPath));
    {
        // The inner block ends this object's life before Convert opens the same file.
        platform::Database db;
        ASSERT_EQ(db.Open(oldPath, ""), platform::DB_OK);
        ASSERT_EQ(db.Execute("DROP TABLE " + platform::Database::QuoteName("TapTbl")), platform::DB_OK);
    }
    platform::ScopedRecordingMessages messages;
    rembar::RembarConversion conversion(kPassword);
    EXPECT_EQ(conversion.Convert(oldPath, (dir / "TAVO.mdb").string(), {}), rembar::RembarConversion::Failed);
    const auto texts = messages->texts();
    // The missing table gives its own message, and the closing message repeats that text as the
    // reason after a line break.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Failed to update tap table");
    EXPECT_EQ(texts[2], "Convertion failed\nFailed to update tap table");
    EXPECT_FALSE(fs::exists(dir / "TAVO.mdb"));
}

// A database that already has the present layout (the one TAVO made) is
// not "converted": Rembar says there is nothing to do and writes nothing.
TEST(RembarConvert, ADatabaseOfThePresentLayoutIsLeftAlone)
{
    tavotest::TempDir dir;
    const std::string current = (dir / "current.mdb").string();
    {
        platform::Database db;
        ASSERT_EQ(db.Create(current), platform::DB_OK);
        ASSERT_EQ(CDatabaseCreator::CreateAllTables(db), 1);
        // The conversion gets the same password, so the file can be opened and its layout decides
        // the result.
        ASSERT_EQ(db.SetPassword(kPassword), platform::DB_OK);
    }
    platform::ScopedRecordingMessages messages;
    rembar::RembarConversion conversion(kPassword);
    EXPECT_EQ(conversion.Convert(current, (dir / "TAVO.mdb").string(), {}), rembar::RembarConversion::AlreadyCurrent);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_NE(messages->texts()[0].find("nothing to convert"), std::string::npos) << messages->texts()[0];
    EXPECT_EQ(messages->texts()[0].find("Convertion completed"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "TAVO.mdb"));
}
