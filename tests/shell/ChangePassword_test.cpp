// The document's Change password command: the databases there and the
// stored setting take the new password; a fresh installation's machines
// database, not made yet, is no question.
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
    void AnswerDialog(const std::string& old, const std::string& next, std::string retyped = std::string())
    {
        if (retyped.empty())
            retyped = next;
        drawtools::SetDialogRunner([old, next, retyped](QWidget& widget) {
            auto& dialog = dynamic_cast<CChangePasswordDlg&>(widget);
            dialog.Field(6819)->setText(QString::fromStdString(old));
            dialog.Field(6704)->setText(QString::fromStdString(next));
            dialog.Field(6705)->setText(QString::fromStdString(retyped));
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

// No machines database yet: nothing is asked, the tool database and the
// stored setting take the new password, and the machines database made
// later opens with it.
TEST_F(ChangePasswordTest, AFreshInstallationChangesWithoutAskingAndLaterMakesTheMachinesDatabaseWithIt)
{
    CTAVODoc doc;
    const std::string old = doc.Job().DatabasePassword();
    const std::string machines = tooldb::ToolDbLocation::DatabasePath("MACHINES.mdb");
    ASSERT_FALSE(fs::exists(machines));
    AnswerDialog(old, "Lathe-42");
    ncgenui::ChangeJobPassword(doc.Job(), nullptr);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(50234)});
    EXPECT_FALSE(fs::exists(machines));
    EXPECT_TRUE(Opens("TAVO.mdb", "Lathe-42"));
    EXPECT_EQ(doc.Job().DatabasePassword(), "Lathe-42");
    std::string stored;
    platform::GetDatabasePassword(stored);
    EXPECT_EQ(stored, "Lathe-42");

    ASSERT_EQ(CDatabaseCreator().CreateMachinesDatabase(machines), 1);
    EXPECT_TRUE(Opens("MACHINES.mdb", "Lathe-42"));
    EXPECT_FALSE(Opens("MACHINES.mdb", old));
}

// With a machines database both change together.
TEST_F(ChangePasswordTest, AMachinesDatabaseThereTakesTheNewPasswordToo)
{
    CTAVODoc doc;
    const std::string old = doc.Job().DatabasePassword();
    ASSERT_EQ(CDatabaseCreator().CreateMachinesDatabase(tooldb::ToolDbLocation::DatabasePath("MACHINES.mdb")), 1);
    AnswerDialog(old, "Lathe-42");
    ncgenui::ChangeJobPassword(doc.Job(), nullptr);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(50234));
    EXPECT_TRUE(Opens("TAVO.mdb", "Lathe-42"));
    EXPECT_TRUE(Opens("MACHINES.mdb", "Lathe-42"));
}

// The old password typed in other letter case, the new one retyped in
// other case: the change is made, the databases take the new password as
// typed in its own field and refuse the old one. A wrong old password is
// refused by the dialog and changes nothing.
TEST_F(ChangePasswordTest, LetterCaseIsNotAskedButAWrongPasswordChangesNothing)
{
    CTAVODoc doc;
    const std::string old = doc.Job().DatabasePassword();
    QString otherCase = QString::fromStdString(old);
    for (QChar& c : otherCase)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    ASSERT_NE(otherCase.toStdString(), old) << "the shipped password has no letters";
    AnswerDialog(otherCase.toStdString(), "Lathe-42", "LATHE-42");
    ncgenui::ChangeJobPassword(doc.Job(), nullptr);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(50234)});
    EXPECT_TRUE(Opens("TAVO.mdb", "Lathe-42"));
    EXPECT_FALSE(Opens("TAVO.mdb", "LATHE-42"));
    EXPECT_FALSE(Opens("TAVO.mdb", old));
    EXPECT_EQ(doc.Job().DatabasePassword(), "Lathe-42");

    messages->clear();
    AnswerDialog("Lathe-43", "Other-99");
    ncgenui::ChangeJobPassword(doc.Job(), nullptr);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40439)});
    EXPECT_TRUE(Opens("TAVO.mdb", "Lathe-42"));
    EXPECT_FALSE(Opens("TAVO.mdb", "Other-99"));
    EXPECT_EQ(doc.Job().DatabasePassword(), "Lathe-42");
}

}  // namespace detail_ChangePassword_test
