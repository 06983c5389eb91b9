// Changing the database password: every database or none, the setting last.
#include "ToolDbTestFixture.h"

#include "platform/base/StringTable.h"

using tooldbtest::kPassword;
using tooldbtest::ToolDbTest;

namespace detail_tooldbpassword_test {

// Each test starts with three closed database files that share kPassword: the tool database of the
// base fixture and the two that SetUp creates. Results are judged by opening the files again, not
// by return values alone.
class ToolDbPasswordTest : public ToolDbTest {
protected:
    void SetUp() override
    {
        ToolDbTest::SetUp();
        db_.Close();  // a password change needs the files to itself
        CDatabaseCreator creator;
        ASSERT_EQ(1, creator.CreateMachinesDatabase(Machines()));
        ASSERT_EQ(1, creator.CreateMachineStandardsDatabase(Standards()));
    }
    std::string Machines() const { return (dir_ / "MACHINES.mdb").string(); }
    std::string Standards() const { return (dir_ / "MACHSTD.mdb").string(); }
    // Which of the three files open with the password.
    std::vector<bool> OpenWith(const std::string& password)
    {
        // The flags follow the order of the loop below: tool, machines, standards. So {true, true,
        // false} means that only the standards file refused the password.
        std::vector<bool> out;
        for (const auto& path : {Path(), Machines(), Standards()}) {
            // Declared inside the loop so that no handle outlives its pass; a later password
            // change needs the files closed.
            platform::Database db;
            out.push_back(db.Open(path, password) == platform::DB_OK);
        }
        return out;
    }
    const std::vector<bool> all_{true, true, true};
    const std::vector<bool> none_{false, false, false};
};

TEST_F(ToolDbPasswordTest, ChangesEveryDatabaseAndThenTheSetting)
{
    std::string stored;
    CDatabaseCreator creator;
    // The new password comes first and the old one second. The callback is handed the new password
    // and answers whether it could be stored.
    ASSERT_EQ(1, creator.ChangeDatabasePasswords("New-Pw", kPassword, [&](const std::string& p) {
        stored = p;
        return true;
    }));
    EXPECT_EQ("New-Pw", stored);
    EXPECT_EQ(all_, OpenWith("New-Pw"));
    EXPECT_EQ(none_, OpenWith(kPassword));
}

TEST_F(ToolDbPasswordTest, AFailureAnywhereChangesNothing)
{
    CDatabaseCreator creator;
    bool stored = false;
    // Shared by the three failing calls below, so one check at the end shows that none of them
    // reached the setting.
    auto store = [&](const std::string&) {
        stored = true;
        return true;
    };
    // Wrong old password.
    EXPECT_EQ(0, creator.ChangeDatabasePasswords("New-Pw", "wrong", store));
    EXPECT_EQ(platform::LoadString(40826), messages_->last()->text);
    // The machines database is open elsewhere.
    {
        // The block ends this handle's life before the next case, which has to get past the
        // machines database to fail at the standards one.
        platform::Database busy;
        ASSERT_EQ(platform::DB_OK, busy.Open(Machines(), kPassword));
        EXPECT_EQ(0, creator.ChangeDatabasePasswords("New-Pw", kPassword, store));
        EXPECT_EQ(platform::LoadString(40827), messages_->last()->text);
    }
    // The machine standards database is on another password.
    {
        platform::Database standards;
        ASSERT_EQ(platform::DB_OK, standards.Open(Standards(), kPassword, platform::Database::Exclusive));
        ASSERT_EQ(platform::DB_OK, standards.SetPassword("elsewhere"));
    }
    EXPECT_EQ(0, creator.ChangeDatabasePasswords("New-Pw", kPassword, store));
    EXPECT_EQ(platform::LoadString(40828), messages_->last()->text);
    EXPECT_FALSE(stored);
    // The standards file refuses kPassword because the block above moved it to "elsewhere". The
    // other two still open with it, so the failed call left no half-made change.
    EXPECT_EQ((std::vector<bool>{true, true, false}), OpenWith(kPassword));
    EXPECT_EQ(none_, OpenWith("New-Pw"));
}

TEST_F(ToolDbPasswordTest, AFaultWhileChangingOrStoringTheSettingRestoresTheOldPassword)
{
    CDatabaseCreator creator;
    EXPECT_EQ(0, creator.ChangeDatabasePasswords("New-Pw", kPassword, [](const std::string&) { return false; }));
    EXPECT_EQ(all_, OpenWith(kPassword));
    // Each pass lets the fault strike one write later, until a change gets through. Twelve is only
    // an upper bound, and reaching it fails the test.
    for (int writes = 0; writes < 12; ++writes) {
        SCOPED_TRACE(writes);
        platform::Database::InjectWriteFault(writes);
        const int changed = creator.ChangeDatabasePasswords("New-Pw", kPassword);
        // The fault is static state shared by all Database objects, so it is switched off before
        // the files are opened for checking.
        platform::Database::InjectWriteFault(-1);
        if (changed == 1) {
            EXPECT_EQ(all_, OpenWith("New-Pw"));
            return;
        }
        EXPECT_EQ(all_, OpenWith(kPassword));
    }
    ADD_FAILURE() << "the change never succeeded";
}

// A missing tool database is named; a machines database not made yet is
// left to be made with the new password.
TEST_F(ToolDbPasswordTest, AMissingToolDatabaseIsNamedAndAMissingMachinesDatabaseSkipped)
{
    std::filesystem::remove(Machines());
    CDatabaseCreator creator;
    EXPECT_EQ(1, creator.ChangeDatabasePasswords("New-Pw", kPassword));
    EXPECT_FALSE(std::filesystem::exists(Machines()));
    platform::Database db;
    EXPECT_EQ(platform::DB_OK, db.Open(Path(), "New-Pw"));
    db.Close();
    std::filesystem::remove(Path());
    // The first change succeeded, so "New-Pw" is the old password by now.
    EXPECT_EQ(0, creator.ChangeDatabasePasswords("Other-Pw", "New-Pw"));
    EXPECT_EQ("File not found at specified location " + Path() + ".", messages_->last()->text);
}

}  // namespace detail_tooldbpassword_test
