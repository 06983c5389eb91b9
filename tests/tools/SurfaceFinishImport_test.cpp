// The roughness tables of an old tool database replace the current rows,
// all or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "platform/services/Database.h"
#include "tools/database/SurfaceFinishTables.h"

TEST(SurfaceFinishImport, OldRowsReplaceTheRowsAndAFailureKeepsTheTableAsItWas)
{
    tavotest::TempDir dir;
    platform::Database source, target;
    ASSERT_EQ(platform::DB_OK, source.Create((dir.path() / "old.mdb").string()));
    ASSERT_EQ(platform::DB_OK, target.Create((dir.path() / "new.mdb").string()));
    // The old table has other names for itself and its columns than the new one: A ends up in Ra
    // and B in Rmax.
    ASSERT_EQ(platform::DB_OK, source.Execute("CREATE TABLE SurfaceFinishMM (A REAL, B REAL)"));
    ASSERT_EQ(platform::DB_OK, source.Execute("INSERT INTO SurfaceFinishMM VALUES (0.8, 3.2), (8.8, 40)"));
    ASSERT_EQ(platform::DB_OK, target.Execute("CREATE TABLE SurfaceFinishMMTbl (Ra REAL, Rmax REAL)"));
    ASSERT_EQ(platform::DB_OK, target.Execute("INSERT INTO SurfaceFinishMMTbl VALUES (1.6, 6.3)"));

    // The import answers 1 for success and 0 for failure. The 1.6 row already in the target has to
    // go, so two rows remain and not three.
    EXPECT_EQ(CSurfaceFinishMMTable::ImportOldTable(target, source), 1);
    std::vector<std::vector<platform::DbValue>> rows;
    // Ordering by rowid gives the order of insertion, which must be the order of the old table.
    ASSERT_EQ(platform::DB_OK, target.Query("SELECT Ra, Rmax FROM SurfaceFinishMMTbl ORDER BY rowid", {}, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0][0].AsDouble(), 0.8);
    EXPECT_DOUBLE_EQ(rows[0][1].AsDouble(), 3.2);
    EXPECT_DOUBLE_EQ(rows[1][0].AsDouble(), 8.8);
    EXPECT_DOUBLE_EQ(rows[1][1].AsDouble(), 40.0);

    // No old inch table, or no target table: failure.
    EXPECT_EQ(CSurfaceFinishINCHTable::ImportOldTable(target, source), 0);
    ASSERT_EQ(platform::DB_OK, source.Execute("CREATE TABLE SurfaceFinishInch (A REAL, B REAL)"));
    ASSERT_EQ(platform::DB_OK, source.Execute("INSERT INTO SurfaceFinishInch VALUES (32, 0.1), (500, 200)"));
    // The source now has its inch table, but the target still lacks SurfaceFinishINCHTbl.
    EXPECT_EQ(CSurfaceFinishINCHTable::ImportOldTable(target, source), 0);

    // A row the target refuses halfway: the rows already there stay.
    ASSERT_EQ(platform::DB_OK,
              target.Execute("CREATE TABLE SurfaceFinishINCHTbl (Ra REAL, Rmax REAL CHECK (Rmax < 100))"));
    ASSERT_EQ(platform::DB_OK, target.Execute("INSERT INTO SurfaceFinishINCHTbl VALUES (63, 0.25)"));
    // The row (32, 0.1) passes the CHECK, then (500, 200) breaks it because 200 is not below 100.
    // By then the old row may be deleted and one new row inserted, so both steps have to be undone
    // together.
    EXPECT_EQ(CSurfaceFinishINCHTable::ImportOldTable(target, source), 0);
    rows.clear();
    ASSERT_EQ(platform::DB_OK, target.Query("SELECT Ra, Rmax FROM SurfaceFinishINCHTbl", {}, rows));
    // One row with 63 shows that the old row is back and that the row of 32 did not stay.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0][0].AsDouble(), 63.0);
}
