/*
 * Checks how a machine gets from the catalogue into use: a catalogue entry is installed by copying
 * its post file into the program folder and adding a row to the table of selected machines, and
 * selecting that row then reads the file into a CPostProcessor. All tests share a fixture that
 * points the database at a temporary folder and records messages. Refusals matter as much as
 * successes here: after one, the tables, the files and the current machine have to be as they were
 * before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "ncgen/PostFixture.h"
#include "ncgen/machines/CMachinesDatabase.h"
#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/machines/MachineChoice.h"
#include "platform/services/Profile.h"
#include "platform/base/MessageService.h"
#include "platform/base/Question.h"
#include "platform/base/StringTable.h"
#include "tools/database/ToolDbLocation.h"

namespace ncgentest {

namespace detail_Machines_test {

// Each test gets its own temporary database folder, with a source and a program folder beside the
// database. The overrides are process-wide, so TearDown has to undo them for the tests that
// follow.
class MachinesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder and the password source have to be in place before the first table is opened,
        // since opening uses the database they describe. The callback answers true so that opening
        // can go ahead in the still empty folder; the tests can then open the tables without one.
        tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
        tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return std::string("secret"); });
        platform::SetMessageService(&messages);
        ncgen::CSelectedMachineTable create([](const std::string&) { return true; });
        ASSERT_TRUE(create.IsOpen());
        std::filesystem::create_directories(dir.path() / "source");
        std::filesystem::create_directories(dir.path() / "program");
    }
    void TearDown() override {
        // The service pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        platform::SetMessageService(nullptr);
        tooldb::ToolDbLocation::SetFolderForTesting("");
        tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
    }
    // Adds a row to the catalogue directly and returns its id, found as the highest one in the
    // table. That works because nothing else inserts in between. Tests use the returned id and do
    // not assume 1, as a new database already holds an entry.
    long long AddCatalogueEntry(const std::string& name, const std::string& file) {
        ncgen::CMachinesDatabase db;
        EXPECT_EQ(db.OpenMachinesDatabase(), 1);
        db.Db().Execute("INSERT INTO \"Configured machines\" (strMachineName, strGPTFilename, strDescription) "
                        "VALUES (?, ?, ?)",
                        {name, file, "A lathe"});
        std::vector<std::vector<platform::DbValue>> rows;
        db.Db().Query("SELECT max(nMachineId) FROM \"Configured machines\"", {}, rows);
        return rows[0][0].AsInt();
    }
    std::string Folder(const char* name) const { return (dir.path() / name).string(); }

    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
};

}  // namespace detail_Machines_test

using namespace detail_Machines_test;

// Two catalogue entries whose names differ in case alone count as the same machine. The second
// install returns 0 with a message, and the table keeps its single row.
TEST_F(MachinesFixture, InstallingTwiceIsRefusedWhateverTheCase) {
    const long long entry = AddCatalogueEntry("Lathe", "lathe.gpt");
    const long long other = AddCatalogueEntry("LATHE", "lathe.gpt");
    // The stream is a temporary, so the file is written and closed by the end of the statement,
    // before the install reads it.
    std::ofstream(dir.path() / "source" / "lathe.gpt") << "post";
    long long id = 0;
    std::string name;
    ASSERT_EQ(ncgen::InstallPostprocessor(entry, Folder("source"), Folder("program"), id, name), 1);
    EXPECT_EQ(name, "Lathe");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "program" / "lathe.gpt"));
    EXPECT_EQ(ncgen::InstallPostprocessor(other, Folder("source"), Folder("program"), id, name), 0);
    EXPECT_EQ(messages.last()->text, platform::LoadString(40433));
    ncgen::CSelectedMachineTable table;
    EXPECT_EQ(table.GetMachineCount(), 1);
}

// A post-processor file already in the program folder is replaced only on
// the caller's Yes; without anyone to decide it is kept.
TEST_F(MachinesFixture, AnInstalledFileIsReplacedOnlyWhenTheCallerSaysYes) {
    std::ofstream(dir.path() / "source" / "lathe.gpt") << "new";
    std::ofstream(dir.path() / "program" / "lathe.gpt") << "old";
    // The two refusing rows come first because they expect the old content; after the Yes row the
    // program folder holds the new file.
    struct Case {
        const char* what;
        bool give;
        bool answer;
        int result;
        const char* after;
    } cases[] = {
        {"nobody decides", false, false, 0, "old"},
        {"No", true, false, 0, "old"},
        {"Yes", true, true, 1, "new"},
    };
    for (const Case& c : cases) {
        // Every row installs under a name of its own, so a result of 0 comes from the existing
        // file and not from a machine that is already installed.
        const long long entry = AddCatalogueEntry(std::string("Lathe ") + c.what, "lathe.gpt");
        std::vector<platform::Question> asked;
        // Keeps each question before answering it, so the test can check how often it was asked as
        // well as what it said.
        const platform::Decision decide = [&](const platform::Question& q) {
            asked.push_back(q);
            return c.answer;
        };
        long long id = 0;
        std::string name;
        // Passing nullptr stands for a caller who cannot decide. The install then has to return 0
        // without asking and leave the file alone.
        EXPECT_EQ(ncgen::InstallPostprocessor(entry, Folder("source"), Folder("program"), id, name,
                                              c.give ? decide : nullptr),
                  c.result)
            << c.what;
        EXPECT_EQ(tavotest::ReadText(dir.path() / "program" / "lathe.gpt"), c.after) << c.what;
        ASSERT_EQ(asked.size(), c.give ? 1u : 0u) << c.what;
        if (c.give) {
            EXPECT_EQ(asked[0].stringId, 40436u);
            EXPECT_NE(asked[0].text.find("lathe.gpt"), std::string::npos) << asked[0].text;
        }
    }
    // The question goes to the callback and not to the message service, so refusing or agreeing
    // shows nothing to the user by itself.
    EXPECT_TRUE(messages.shown().empty());
}

// Two ways to fail before anything is stored: an id that is not in the catalogue, and a file name
// that would lead out of the source folder.
TEST_F(MachinesFixture, InstallStopsWithoutAnEntryOrAFileAndNeverLeavesTheFolders) {
    const long long escape = AddCatalogueEntry("Escape", "../escape.gpt");
    long long id = 0;
    std::string name;
    EXPECT_EQ(ncgen::InstallPostprocessor(999, Folder("source"), Folder("program"), id, name), 0);
    EXPECT_EQ(messages.last()->text, platform::LoadString(40428));
    EXPECT_EQ(ncgen::InstallPostprocessor(escape, Folder("source"), Folder("program"), id, name), 0);
    ncgen::CSelectedMachineTable table;
    EXPECT_EQ(table.GetMachineCount(), 0);  // nothing added after "Machine not found" or a bad name
    // A bare name has no folder part. Both kinds of slash count as separators, whatever the
    // platform, since the name may have been entered on another one.
    EXPECT_FALSE(ncgen::IsBareFileName("../escape.gpt"));
    EXPECT_FALSE(ncgen::IsBareFileName("a/b.gpt"));
    EXPECT_FALSE(ncgen::IsBareFileName("a\\b.gpt"));
    EXPECT_TRUE(ncgen::IsBareFileName("lathe.gpt"));
}

TEST_F(MachinesFixture, DeletesTheChosenRowsAndLooksNamesUpWithoutCase) {
    ncgen::CSelectedMachineTable table;
    long long a = 0, b = 0, c = 0;
    // The id of the new row comes back in the last argument, and the deletions below rely on it.
    ASSERT_EQ(table.AddMachine("One", "one.gpt", "", a), 1);
    ASSERT_EQ(table.AddMachine("Two", "two.gpt", "/out", b), 1);
    ASSERT_EQ(table.AddMachine("Three", "three.gpt", "", c), 1);
    EXPECT_EQ(table.DeleteMachineById(b), 1);
    EXPECT_EQ(table.DeleteMachineById(c), 1);
    // Deleting a row that is already gone returns 0 and leaves the reason in LastMessage, the same
    // string id that a missing catalogue entry gives.
    EXPECT_EQ(table.DeleteMachineById(c), 0);
    EXPECT_EQ(table.LastMessage(), 40428u);
    const auto rows = table.GetMachines();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "One");
    std::string folder, file;
    // Finding, changing and checking a machine all ignore case: ONE, one and UNO reach rows stored
    // as One and Uno.
    EXPECT_EQ(table.FindMachine("ONE", folder, file), 1);
    EXPECT_EQ(file, "one.gpt");
    EXPECT_EQ(table.ModifyMachine("one", {"Uno", "uno.gpt", "/nc", 0}), 1);
    EXPECT_EQ(table.MachineExists("UNO"), 1);
}

// Selecting has to be all or nothing: the post file is read first, and name, file and output
// folder of the job's machine change together once that has worked. The three rows cover a
// readable post, an unreadable one and a machine data file that holds no post at all.
TEST_F(MachinesFixture, ChoosingAMachineChangesTheJobOnlyAfterAGoodRead) {
    ncgen::CPostProcessor written;
    // A real post file is written from the fixture, so the successful case goes through the actual
    // reader.
    FillFixture(written);
    ASSERT_EQ(written.WritePostFile(Folder("program") + "/good.gpt"), 1);
    std::ofstream(dir.path() / "program" / "broken.gpt") << "not a post-processor";
    std::ofstream(dir.path() / "program" / "fanuc.tfg") << "machine data";
    ncgen::CSelectedMachineTable table;
    long long id = 0;
    table.AddMachine("Good", "good.gpt", "/nc", id);
    table.AddMachine("Broken", "broken.gpt", "/other", id);
    table.AddMachine("Data", "fanuc.tfg", "", id);

    ncgen::CPostProcessor post;
    ncgen::DocumentMachine machine;
    EXPECT_EQ(ncgen::SelectMachine(table, "good", Folder("program"), post, machine), 1);
    EXPECT_EQ(machine.fileName, "good.gpt");
    EXPECT_EQ(machine.outputFolder, "/nc");
    EXPECT_EQ(post.m_post.Text(ncgen::gpt::kExtension, 5), "NC");

    EXPECT_EQ(ncgen::SelectMachine(table, "Broken", Folder("program"), post, machine), 0);
    // The job keeps the name as the caller spelled it, good, and not the Good stored in the table.
    EXPECT_EQ(machine.name, "good");
    EXPECT_EQ(machine.outputFolder, "/nc");  // not half-set

    // A marker the post files do not contain. It would be overwritten by NC if selecting the data
    // file loaded a post, so finding XY afterwards shows that post was left alone.
    post.m_post.SetText(ncgen::gpt::kExtension, 5, "XY");
    EXPECT_EQ(ncgen::SelectMachine(table, "Data", Folder("program"), post, machine), 1);
    EXPECT_EQ(machine.fileName, "fanuc.tfg");
    EXPECT_EQ(post.m_post.Text(ncgen::gpt::kExtension, 5), "XY");  // a machine data file is no post-processor
}

}  // namespace ncgentest

namespace ncgentest {

// Follows the shipped post the whole way, from the entry a new database starts with, through the
// install, to a processor that has read it.
TEST_F(MachinesFixture, ANewDatabaseCataloguesTheShippedPostWhichInstallsFromTheProgramFolder) {
    ncgen::CConfiguredMachineTable catalogue;
    const auto entries = catalogue.GetMachines();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, ncgen::kFanucLathePostName);
    EXPECT_EQ(entries[0].fileName, "FanucLathe.gpt");
    EXPECT_NE(entries[0].description.find("G76"), std::string::npos);
    // The installation source is the folder gpost of the program folder,
    // wherever the settings name no other.
    platform::SetProfileFileForTesting((dir.path() / "profile.ini").string());
    // The profile file is an unused path in the temporary folder, so the default directories apply
    // and not the settings of the machine running the tests. It is reset straight after the call,
    // because the setting would otherwise reach later tests.
    std::string source, install;
    EXPECT_EQ(ncgen::GetPostInstallDirectories(tavotest::BinDir().string(), source, install), 1);
    platform::SetProfileFileForTesting(std::string());
    // The folder name is appended without a separator, so the source directory has to come back
    // with one at its end.
    EXPECT_EQ(std::filesystem::path(source + "gpost"), tavotest::BinDir() / "gpost");
    long long id = 0;
    std::string name;
    ASSERT_EQ(ncgen::InstallPostprocessor(entries[0].id, source + "gpost", Folder("program"), id, name), 1);
    EXPECT_EQ(name, ncgen::kFanucLathePostName);
    ncgen::CSelectedMachineTable selected;
    std::string folder, file;
    ASSERT_EQ(selected.FindMachine(name, folder, file), 1);
    EXPECT_EQ(file, "FanucLathe.gpt");
    ncgen::CPostProcessor post;
    ncgen::DocumentMachine machine;
    EXPECT_EQ(ncgen::SelectMachine(selected, name, Folder("program"), post, machine), 1);
    // A circular template that is not empty shows that the post's contents arrived, beyond the
    // return value of 1.
    EXPECT_EQ(post.m_post.Template(ncgen::gpt::kTplCircular).empty(), false);
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace ncgentest
