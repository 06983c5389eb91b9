/*
 * Runs backups and restores of a program's files in a real temporary directory and checks the
 * copied contents, the row list and the stored settings. The fixture lays out a program folder
 * with databases, defaults and a post-processor file, next to an empty backup folder. A
 * BackupFiles is first initialised, which fills its folder and rows, and then run, which copies
 * and rewrites the status and path of the rows. A backup leaves its destination in the profile and
 * a later restore picks it up from there, so the tests that restore run a backup first.
 */
#include "shell/model/BackupFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/TestSupport.h"
#include "platform/services/Profile.h"

namespace detail_BackupFiles_test {

namespace fs = std::filesystem;

class BackupFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile is redirected before a BackupFiles exists, so the settings that Run stores
        // land in this test's own directory and are gone with it.
        platform::SetProfileFileForTesting((dir / "profile.ini").string());
        fs::create_directories(program);
        fs::create_directories(backupFolder);
        // MACHSTD.mdb is named in Make but not written here, which gives the tests one database
        // row whose file is missing.
        tavotest::WriteText(program / "TAVO.mdb", "tools");
        tavotest::WriteText(program / "MACHINES.mdb", "machines");
        tavotest::WriteText(program / "a.dft", "defaults a");
        tavotest::WriteText(program / "b.dft", "defaults b");
        tavotest::WriteText(program / "fanuc.gp", "post");
    }
    void TearDown() override { platform::SetProfileFileForTesting(""); }
    // The databases are passed with MACHINES first, yet the rows come out with Tavo first, so row
    // indexes in the tests do not follow this order.
    backup::BackupFiles Make(int mode, std::function<bool(const std::string&, const std::string&)> ask = nullptr)
    {
        backup::DatabaseFiles dbs{(program / "MACHINES.mdb").string(), (program / "TAVO.mdb").string(),
                                  (program / "MACHSTD.mdb").string()};
        return backup::BackupFiles(mode, program.string(), dbs, std::move(ask));
    }
    // Members are initialised in the order of declaration, and the two folders are built from dir,
    // so dir has to stay first.
    tavotest::TempDir dir;
    fs::path program = dir / "program";
    fs::path backupFolder = dir / "backup";
};

TEST_F(BackupFilesTest, BackupCopiesAndStoresTheSettingsWheneverAFileWasCopied)
{
    backup::BackupFiles b = Make(backup::kBackup);
    b.Initialise();
    // A new backup points at the program's own folder, so the destination is set below before Run.
    EXPECT_EQ(b.folder, program.string());
    // Three database rows, two defaults, one post-processor file.
    ASSERT_EQ(b.rows.size(), 6u);
    EXPECT_EQ(b.rows[2].status, "File not found");
    // The flags are cleared first and the two List calls then apply them, which takes out two
    // defaults and one post-processor file: 6 - 2 - 1 = 3 rows.
    b.defaults = false;
    b.postProcessors = false;
    b.ListDefaults();
    b.ListPostProcessors();
    ASSERT_EQ(b.rows.size(), 3u);
    b.folder = backupFolder.string();
    EXPECT_EQ(b.Run(), 0u);
    EXPECT_TRUE(b.copiedAny);
    EXPECT_EQ(tavotest::ReadText(backupFolder / "TAVO.mdb"), "tools");
    EXPECT_EQ(b.rows[0].status, "Backup completed");
    // A missing database changes its row's status but does not fail the run, which returned 0
    // above.
    EXPECT_EQ(b.rows[2].status, "Not backed up");
    // A backup's rows go on naming the program's files.
    EXPECT_EQ(fs::path(b.rows[0].path).parent_path(), program);
    EXPECT_EQ(fs::path(b.rows[1].path).parent_path(), program);
    // Only the two databases could be copied: the settings are stored anyway.
    EXPECT_EQ(platform::GetProfileString("Restore settings", "Destination folder"), backupFolder.string());
    // The fallback of -1 tells a setting that was never stored from a stored 0.
    EXPECT_EQ(platform::GetProfileInt("Restore settings", "Is Databases Backedup", -1), 1);
    EXPECT_EQ(platform::GetProfileInt("Restore settings", "Is Default Files Backedup", -1), 0);
    EXPECT_FALSE(fs::exists(backupFolder / "TAVO.mdb.copying"));
}

TEST_F(BackupFilesTest, RestoreReplacesThroughATemporaryNameAndAsksFirst)
{
    backup::BackupFiles b = Make(backup::kBackup);
    b.Initialise();
    b.folder = backupFolder.string();
    ASSERT_EQ(b.Run(), 0u);
    // The copies are altered after the backup, so that a file that was really restored differs
    // from one left alone.
    tavotest::WriteText(backupFolder / "TAVO.mdb", "tools from backup");
    tavotest::WriteText(backupFolder / "a.dft", "defaults a from backup");

    int asked = 0;
    // The callback gets the bare file name first. Refusing a.dft keeps that file, and the run
    // still returns 0.
    backup::BackupFiles r = Make(backup::kRestore, [&](const std::string& name, const std::string&) {
        ++asked;
        return name != "a.dft";
    });
    r.Initialise();
    EXPECT_EQ(r.folder, backupFolder.string());
    EXPECT_TRUE(r.databases && r.defaults && r.postProcessors);
    EXPECT_EQ(r.Run(), 0u);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(tavotest::ReadText(program / "TAVO.mdb"), "tools from backup");
    EXPECT_EQ(tavotest::ReadText(program / "a.dft"), "defaults a");  // the user kept it
    // A restore's rows name the files it wrote into the program.
    for (const backup::Row& row : r.rows)
        if (row.status == "Restore completed")
            EXPECT_EQ(fs::path(row.path).parent_path(), program) << row.path;
    // The loop above also passes on an empty list, so the list and its first row are checked by
    // themselves.
    ASSERT_FALSE(r.rows.empty());
    EXPECT_EQ(r.rows[0].status, "Restore completed");
    EXPECT_FALSE(fs::exists(program / "TAVO.mdb.copying"));

    // Run refuses with a different non-zero code for each cause. The folder is set again before
    // the second call, so that just the cleared choices can be the reason.
    r.folder.clear();
    EXPECT_EQ(r.Run(), 40843u);
    r.folder = backupFolder.string();
    r.databases = r.defaults = r.postProcessors = false;
    EXPECT_EQ(r.Run(), 50231u);
}

// The list names the databases "Tavo.mdb", "Machines.mdb" and "Machstd.mdb"
// in their folder, as they stand, and finds them whatever the case of the
// files; a restore's rows keep those names for the files it wrote.
TEST_F(BackupFilesTest, TheListNamesTheDatabasesAsTheyStand)
{
    backup::BackupFiles b = Make(backup::kBackup);
    b.Initialise();
    ASSERT_GE(b.rows.size(), 3u);
    const struct {
        const char* name;
        const char* status;
    } expected[] = {{"Tavo.mdb", "File found"}, {"Machines.mdb", "File found"}, {"Machstd.mdb", "File not found"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.rows[i].path, (program / expected[i].name).string()) << i;
        EXPECT_EQ(b.rows[i].status, expected[i].status) << i;
    }
    b.folder = backupFolder.string();
    ASSERT_EQ(b.Run(), 0u);
    EXPECT_EQ(b.rows[0].path, (program / "Tavo.mdb").string());

    backup::BackupFiles r = Make(backup::kRestore, [](const std::string&, const std::string&) { return true; });
    r.Initialise();
    ASSERT_GE(r.rows.size(), 3u);
    // Until Run the rows of a restore name the files in the backup folder; afterwards row 0 names
    // the file in the program folder.
    EXPECT_EQ(r.rows[0].path, (backupFolder / "Tavo.mdb").string());
    EXPECT_EQ(r.rows[0].status, "File found");
    ASSERT_EQ(r.Run(), 0u);
    EXPECT_EQ(r.rows[0].path, (program / "Tavo.mdb").string());
    EXPECT_EQ(r.rows[0].status, "Restore completed");
}

TEST_F(BackupFilesTest, PatternsAndFailedCopies)
{
    EXPECT_TRUE(backup::MatchesPattern("x.gp", "*.gp"));
    // The pattern has to match the whole name, not its beginning, and the star stands for at least
    // one character, so ".gp" alone fails.
    EXPECT_FALSE(backup::MatchesPattern("x.gpt", "*.gp"));
    EXPECT_FALSE(backup::MatchesPattern(".gp", "*.gp"));
    // A destination folder that does not exist: nothing replaced, reported false.
    EXPECT_FALSE(backup::CopyThroughTemporary((program / "TAVO.mdb").string(), (dir / "none" / "x.mdb").string()));
    // Here the folder exists but the source does not; the next check makes sure that no empty
    // destination is left behind.
    EXPECT_FALSE(backup::CopyThroughTemporary((program / "missing.mdb").string(), (backupFolder / "x.mdb").string()));
    EXPECT_FALSE(fs::exists(backupFolder / "x.mdb"));
}

}  // namespace detail_BackupFiles_test
