// The document's Change password command on a fresh installation: the
// machines database that nothing made yet is created (after the question),
// then both databases and the stored setting take the new password.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/Database.h"
#include "platform/services/DatabasePassword.h"
#include "ncgen/ui/CChangePasswordDlg.h"
#include "shell/CTAVODoc.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewDrawingTools.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/database/ToolDbLocation.h"

namespace detail_ChangePassword_test {

namespace fs = std::filesystem;

class ChangePasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tooldb::ToolDbLocation::SetFolderForTesting(folders.work.string());
        ASSERT_EQ(CDatabaseCreator().CreateToolDatabase(tooldb::ToolDbLocation::DatabasePath("TAVO.mdb")), 1);
    }
    void TearDown() override
    {
        drawtools::SetDialogRunner(nullptr);
        tooldb::ToolDbLocation::SetFolderForTesting("");
    }
    // Fills the dialog as a user would and presses OK.
    void AnswerDialog(const std::string& old, const std::string& next)
    {
        drawtools::SetDialogRunner([old, next](QWidget& widget) {
            auto& dialog = dynamic_cast<CChangePasswordDlg&>(widget);
            dialog.Field(6819)->setText(QString::fromStdString(old));
            dialog.Field(6704)->setText(QString::fromStdString(next));
            dialog.Field(6705)->setText(QString::fromStdString(next));
            return dialog.OnOK() ? int(platform::IDOK) : int(platform::IDCANCEL);
        });
    }
    static bool Opens(const std::string& file, const std::string& password)
    {
        platform::Database db;
        return db.Open(tooldb::ToolDbLocation::DatabasePath(file), password) == platform::DB_OK;
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
};

TEST_F(ChangePasswordTest, AFreshInstallationGetsItsMachinesDatabaseAndTheNewPassword)
{
    CTAVODoc doc;
    const std::string old = doc.Job().DatabasePassword();
    ASSERT_FALSE(fs::exists(tooldb::ToolDbLocation::DatabasePath("MACHINES.mdb")));
    messages->QueueAnswer(platform::IDYES);  // create the machines database
    AnswerDialog(old, "Lathe-42");
    ncgenui::ChangeJobPassword(doc.Job(), nullptr);
    const std::vector<std::string> texts = messages->texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Machines database not present"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1], platform::LoadString(50234));
    EXPECT_TRUE(fs::exists(tooldb::ToolDbLocation::DatabasePath("MACHINES.mdb")));
    EXPECT_TRUE(Opens("TAVO.mdb", "Lathe-42"));
    EXPECT_TRUE(Opens("MACHINES.mdb", "Lathe-42"));
    EXPECT_FALSE(Opens("MACHINES.mdb", old));
    EXPECT_EQ(doc.Job().DatabasePassword(), "Lathe-42");
    std::string stored;
    platform::GetDatabasePassword(stored);
    EXPECT_EQ(stored, "Lathe-42");
}

TEST_F(ChangePasswordTest, NoMachinesDatabaseWantedChangesNothing)
{
    CTAVODoc doc;
    const std::string old = doc.Job().DatabasePassword();
    messages->QueueAnswer(platform::IDNO);
    AnswerDialog(old, "Lathe-42");
    ncgenui::ChangeJobPassword(doc.Job(), nullptr);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(50293));
    EXPECT_FALSE(fs::exists(tooldb::ToolDbLocation::DatabasePath("MACHINES.mdb")));
    EXPECT_TRUE(Opens("TAVO.mdb", old));
    EXPECT_EQ(doc.Job().DatabasePassword(), old);
}

}  // namespace detail_ChangePassword_test
