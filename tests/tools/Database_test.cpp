// The connection and recordset layer: what the table accessors rely on.
#include "common/TestSupport.h"
#include "platform/services/Database.h"
#include "platform/services/Recordset.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using platform::Database;
using platform::DbColumnDef;
using platform::DbTableDef;
using platform::DbType;
using platform::DbValue;
using platform::Recordset;

namespace detail_database_test {

// The column tests depend on two settings here: strToolId takes at most 10 characters, and only
// strNote has the last flag, which lets it keep empty text. The tests never set nToolId; the store
// numbers the rows itself, from 1.
DbTableDef ToolTable()
{
    return DbTableDef{"ToolTbl",
                      {DbColumnDef{"nToolId", DbType::Long, 60, true},
                       DbColumnDef{"strToolId", DbType::Text, 10},
                       DbColumnDef{"dDiameter", DbType::Double},
                       DbColumnDef{"nHand", DbType::Integer},
                       DbColumnDef{"bIsUnitsInInch", DbType::Boolean},
                       DbColumnDef{"strNote", DbType::Text, 20, false, true}}};
}

// Each test gets a fixture of its own, so it starts with a new file and an empty ToolTbl, and row
// ids or passwords from one test can't reach the next.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = (dir_ / "test.mdb").string();
        ASSERT_EQ(platform::DB_OK, db_.Create(path_));
        ASSERT_EQ(platform::DB_OK, db_.CreateTable(ToolTable()));
    }
    // Returns the id the store gave the new row. Columns other than the two set here stay without
    // a value.
    long long Add(Recordset& rs, const std::string& name, double dia)
    {
        EXPECT_EQ(platform::DB_OK, rs.AddNew());
        rs.SetField("strToolId", name);
        rs.SetField("dDiameter", dia);
        EXPECT_EQ(platform::DB_OK, rs.Update());
        return rs.LastModifiedId();
    }
    // Starts from the first row each time, so one recordset can be walked repeatedly; it is left
    // at EOF, without a current row.
    std::vector<std::string> Walk(Recordset& rs)
    {
        std::vector<std::string> names;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            names.push_back(rs.GetText("strToolId"));
        return names;
    }

    // Members are destroyed in reverse order, so db_ goes before the directory that holds its
    // file.
    tavotest::TempDir dir_;
    std::string path_;
    Database db_;
};

TEST_F(DatabaseTest, SortedWalkIgnoresCaseKeepsStoreOrderForTiesAndShowsOwnInserts)
{
    Recordset rs(db_);
    ASSERT_EQ(platform::DB_OK, rs.Open("ToolTbl"));
    EXPECT_TRUE(rs.IsEmpty());
    EXPECT_EQ(1, Add(rs, "b2", 5.0));
    EXPECT_EQ(2, Add(rs, "A1", 5.0));
    EXPECT_EQ(3, Add(rs, "a0", 1.0));
    EXPECT_EQ(4, Add(rs, "\xC3\x84x", 2.0));  // "Äx"
    // Own inserts join the walk at its end.
    EXPECT_EQ((std::vector<std::string>{"b2", "A1", "a0", "\xC3\x84x"}), Walk(rs));

    Recordset byName(db_);
    ASSERT_EQ(platform::DB_OK, byName.Open("ToolTbl", "strToolId"));
    // Without regard to case a0 comes before A1; a plain byte comparison would put A1 first, since
    // 'A' sorts before 'a'.
    EXPECT_EQ((std::vector<std::string>{"a0", "A1", "b2", "\xC3\x84x"}), Walk(byName));

    Recordset byDia(db_);
    ASSERT_EQ(platform::DB_OK, byDia.Open("ToolTbl", "dDiameter"));
    // b2 and A1 tie at 5.0 and keep the order in which they were stored, ids 1 and 2, although A1
    // comes first by name.
    EXPECT_EQ((std::vector<std::string>{"a0", "\xC3\x84x", "b2", "A1"}), Walk(byDia));

    EXPECT_TRUE(Database::EqualNoCase("\xC3\xA4X", "\xC3\x84x"));  // "äX" and "Äx"
}

TEST_F(DatabaseTest, FieldsByNameAndPositionLastModifiedAndEdit)
{
    Recordset rs(db_);
    ASSERT_EQ(platform::DB_OK, rs.Open("ToolTbl", "strToolId"));
    ASSERT_EQ(platform::DB_OK, rs.AddNew());
    rs.SetField("STRTOOLID", std::string("T1"));  // names match without regard to case
    // Positions count from 0, so 2 is dDiameter.
    rs.SetField(2, 12.5);
    rs.SetField("nHand", 2.0);  // converted to the column's type
    rs.SetField("bIsUnitsInInch", true);
    ASSERT_EQ(platform::DB_OK, rs.Update());
    // The getters read the current row, so the cursor has to be moved to the new row first.
    ASSERT_EQ(platform::DB_OK, rs.MoveLastModified());
    EXPECT_EQ(6, rs.FieldCount());
    EXPECT_EQ("nToolId", rs.FieldName(0));
    EXPECT_EQ(rs.LastModifiedId(), rs.GetLong("nToolId"));
    EXPECT_EQ("T1", rs.GetField(1).AsText());
    EXPECT_EQ(12.5, rs.GetDouble("dDiameter"));
    EXPECT_EQ(DbValue(2LL), rs.GetField("nHand"));
    EXPECT_TRUE(rs.GetBool("bIsUnitsInInch"));
    EXPECT_EQ(-1, rs.FieldIndex("nothing"));

    // Edit changes the current row in place: the cursor stays on it after Update, so 7.0 is read
    // without a move, and the count is still 1.
    ASSERT_EQ(platform::DB_OK, rs.Edit());
    rs.SetField("dDiameter", 7.0);
    ASSERT_EQ(platform::DB_OK, rs.Update());
    EXPECT_EQ(7.0, rs.GetDouble("dDiameter"));
    EXPECT_EQ(1, rs.RecordCount());
}

TEST_F(DatabaseTest, DeleteInAWalkGoesOnWithTheNextRow)
{
    Recordset rs(db_);
    ASSERT_EQ(platform::DB_OK, rs.Open("ToolTbl"));
    for (const char* n : {"a", "b", "c", "d"})
        Add(rs, n, 1.0);
    // The two deleted rows are neighbours on purpose. Delete must leave the step to MoveNext; if
    // it moved on to "c" itself, MoveNext would go to "d" and "c" would survive.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const std::string n = rs.GetText("strToolId");
        if (n == "b" || n == "c") {
            ASSERT_EQ(platform::DB_OK, rs.Delete());
        }
    }
    Recordset again(db_);
    ASSERT_EQ(platform::DB_OK, again.Open("ToolTbl"));
    EXPECT_EQ((std::vector<std::string>{"a", "d"}), Walk(again));
    // A row deleted through another recordset is passed over.
    ASSERT_EQ(platform::DB_OK, rs.Open("ToolTbl"));
    // rs was opened while "a" still existed, so its walk has to notice that the row has gone
    // since.
    ASSERT_EQ(platform::DB_OK, again.MoveFirst());
    ASSERT_EQ(platform::DB_OK, again.Delete());
    EXPECT_EQ((std::vector<std::string>{"d"}), Walk(rs));
}

TEST_F(DatabaseTest, ColumnsRefuseOverlongTextAndStoreEmptyTextAsNoValue)
{
    Recordset rs(db_);
    ASSERT_EQ(platform::DB_OK, rs.Open("ToolTbl"));
    ASSERT_EQ(platform::DB_OK, rs.AddNew());
    // One character over the limit of 10; the row below with exactly 10 is accepted.
    rs.SetField("strToolId", std::string(11, 'x'));
    EXPECT_EQ(platform::DB_CONSTRAINT, rs.Update());
    EXPECT_FALSE(rs.LastError().empty());
    // Drops the refused row, so that the next AddNew starts from a clean one.
    rs.CancelUpdate();
    EXPECT_TRUE(rs.IsEmpty());

    ASSERT_EQ(platform::DB_OK, rs.AddNew());
    rs.SetField("strToolId", std::string(10, 'x'));
    rs.SetField("strNote", std::string());
    ASSERT_EQ(platform::DB_OK, rs.Update());
    ASSERT_EQ(platform::DB_OK, rs.AddNew());
    rs.SetField("strToolId", std::string());
    ASSERT_EQ(platform::DB_OK, rs.Update());
    ASSERT_EQ(platform::DB_OK, rs.MoveLastModified());
    // The recordset turned the empty text into null before storing it, as strToolId doesn't allow
    // empty text; GetText still gives an empty string for null.
    EXPECT_TRUE(rs.GetField("strToolId").IsNull());
    EXPECT_EQ("", rs.GetText("strToolId"));

    // Raw SQL meets the same rules.
    EXPECT_EQ(platform::DB_CONSTRAINT, db_.Execute("INSERT INTO ToolTbl (strToolId) VALUES (?)", {DbValue("")}));
    // 40000 doesn't fit a signed 16-bit value, and the Integer column refuses it instead of
    // cutting it down.
    EXPECT_EQ(platform::DB_CONSTRAINT, db_.Execute("INSERT INTO ToolTbl (nHand) VALUES (?)", {DbValue(40000)}));
    std::vector<std::vector<DbValue>> rows;
    ASSERT_EQ(platform::DB_OK, db_.Query("SELECT strNote FROM ToolTbl WHERE strToolId = ?",
                                         {DbValue(std::string(10, 'x'))}, rows));
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(DbValue(""), rows[0][0]);  // this column allows empty text
}

TEST_F(DatabaseTest, PasswordIsCheckedAndNeverStoredInTheClear)
{
    const std::string secret = "Zebra-Secret-42";
    ASSERT_EQ(platform::DB_OK, db_.SetPassword(secret));
    db_.Close();
    // Searches the raw bytes of the closed file for the password text.
    EXPECT_EQ(std::string::npos, tavotest::ReadText(path_).find(secret));

    Database other;
    EXPECT_EQ(platform::DB_WRONG_PASSWORD, other.Open(path_, "wrong"));
    // A refused open must leave the handle closed, so that it can be used for the next attempt.
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(platform::DB_WRONG_PASSWORD, other.Open(path_, ""));
    ASSERT_EQ(platform::DB_OK, other.Open(path_, secret));
    EXPECT_EQ(std::vector<std::string>{"ToolTbl"}, other.TableNames());  // the store's own table is hidden
    other.Close();

    // An unprotected file accepts any password.
    const std::string plain = (dir_ / "plain.mdb").string();
    Database p;
    ASSERT_EQ(platform::DB_OK, p.Create(plain));
    p.Close();
    EXPECT_EQ(platform::DB_OK, p.Open(plain, "anything"));
}

TEST(DatabaseFiles, MissingForeignAndExistingFilesAreRefused)
{
    tavotest::TempDir dir;
    Database db;
    EXPECT_EQ(platform::DB_NO_FILE, db.Open((dir / "none.mdb").string(), ""));
    tavotest::WriteText(dir / "text.mdb", "this is not a database, just some text that is long enough");
    EXPECT_EQ(platform::DB_NOT_DATABASE, db.Open((dir / "text.mdb").string(), ""));
    // Create must refuse an existing file, whatever it holds; the read below shows that neither
    // call changed its content.
    EXPECT_EQ(platform::DB_EXISTS, db.Create((dir / "text.mdb").string()));
    EXPECT_EQ("this is not a database, just some text that is long enough", tavotest::ReadText(dir / "text.mdb"));
}

TEST_F(DatabaseTest, HandlesShareOneConnectionPerThreadAndItsTransaction)
{
    // The fixture's own handle would otherwise keep the file open, and the exclusive open at the
    // end would be refused.
    db_.Close();
    Database a;
    Database b;
    ASSERT_EQ(platform::DB_OK, a.Open(path_, ""));
    ASSERT_EQ(platform::DB_OK, b.Open(path_, ""));
    EXPECT_EQ(a.connection(), b.connection());

    Database ex;
    // The exclusive open is refused even on the same thread, as a and b hold the file open in
    // shared mode.
    EXPECT_EQ(platform::DB_BUSY, ex.Open(path_, "", Database::Exclusive));

    {
        platform::DbTransaction t(a);
        ASSERT_TRUE(t.Begun());
        // The transaction was begun through a, but the row is added through b. Both use one
        // connection, so the rollback takes the row away as well.
        Recordset rs(b);  // works inside a's transaction
        ASSERT_EQ(platform::DB_OK, rs.Open("ToolTbl"));
        Add(rs, "x", 1.0);
        // destroyed without Commit: rolled back
    }
    Recordset rs(a);
    ASSERT_EQ(platform::DB_OK, rs.Open("ToolTbl"));
    EXPECT_TRUE(rs.IsEmpty());

    // Another thread gets a connection of its own.
    const Database::Connection* other = nullptr;
    std::thread worker([&] {
        Database c;
        if (c.Open(path_, "") == platform::DB_OK)
            other = c.connection();
    });
    // The join makes the write to other visible here. Handle c is destroyed when the lambda ends,
    // so the pointer serves only for comparison.
    worker.join();
    EXPECT_NE(nullptr, other);
    EXPECT_NE(a.connection(), other);

    a.Close();
    b.Close();
    // With both shared handles closed the exclusive open succeeds, and now it is a that is kept
    // out.
    EXPECT_EQ(platform::DB_OK, ex.Open(path_, "", Database::Exclusive));
    EXPECT_EQ(platform::DB_BUSY, a.Open(path_, ""));
}

TEST_F(DatabaseTest, InjectedFaultFailsTheWriteAndTheTransactionRollsBack)
{
    Recordset rs(db_);
    ASSERT_EQ(platform::DB_OK, rs.Open("ToolTbl"));
    {
        platform::DbTransaction t(db_);
        Add(rs, "kept", 1.0);
        // Set only after "kept" has been written, so the fault hits the next write, the Update
        // below.
        Database::InjectWriteFault(0);
        ASSERT_EQ(platform::DB_OK, rs.AddNew());
        rs.SetField("strToolId", std::string("y"));
        EXPECT_EQ(platform::DB_ERROR, rs.Update());
    }
    // Leaving the block destroyed t without a commit, so "kept" has to be gone too, although its
    // own write succeeded.
    Recordset check(db_);
    ASSERT_EQ(platform::DB_OK, check.Open("ToolTbl"));
    EXPECT_TRUE(check.IsEmpty());
}

}  // namespace detail_database_test
